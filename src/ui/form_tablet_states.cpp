// The window's states: loaded (system file or other file) and no tablet.
#include "form_tablet.h"

#include "graph_view.h"
#include "ui_form_tablet.h"

// For a file that is not the driver's own, LoadPreferences calls this with Loaded and then
// FileMode, so the FileMode branch relies on Loaded having set the title and cleared the readout.
void TTabletForm::ShowState(TWindowState state)
{
    const QString graphCaption = tr("Pressure graph");
    switch (state) {
    case TWindowState::Loaded:
        ui->GroupBox1->setTitle(graphCaption);
        ApplyWindowState(this, TWindowState::Loaded);
        View->ClearReadout();
        ui->BtFileSave->setDefault(false);
        ui->BtApply->setDefault(true);
        ui->BtApply->setFocus();
        break;
    case TWindowState::FileMode:
        ApplyWindowState(this, TWindowState::FileMode);
        // Loaded has just made Apply the default, so it is taken back before Save gets it.
        ui->BtApply->setDefault(false);
        ui->BtFileSave->setDefault(true);
        ui->BtFileSave->setFocus();
        break;
    case TWindowState::NoTablet:
        ui->ComboBox->clear();
        ui->CBoxTablet->clear();
        // The list was just emptied, so this text is its sole entry, at index 0.
        ui->CBoxTablet->addItem(tr("No Tablet available"));
        ui->CBoxTablet->setCurrentIndex(0);
        ui->GroupBox1->setTitle(graphCaption);
        ApplyWindowState(this, TWindowState::NoTablet);
        View->ShowNothing();
        break;
    }
    // Queued for every state, so both paint after the switch has finished.
    ui->Image_Right->update();
    ui->Image_Bottom->update();
}
