// The window's states: loaded (system file or other file) and no tablet.
#include "form_tablet.h"

#include "graph_view.h"
#include "window_states.h"
#include "ui_form_tablet.h"


namespace {
QString GraphCaption() { return TTabletForm::tr("Pressure graph"); }
QString NoTablet() { return TTabletForm::tr("No Tablet available"); }
} // namespace

void TTabletForm::EnableControls()
{
    ui->GroupBox1->setTitle(GraphCaption());
    ApplyWindowState(this, TWindowState::Loaded);
    View->ClearReadout();
    RepaintScales();
    ui->BtFileSave->setDefault(false);
    ui->BtApply->setDefault(true);
    ui->BtApply->setFocus();
}

void TTabletForm::DisableControls()
{
    ui->ComboBox->clear();
    ui->CBoxTablet->clear();
    ui->CBoxTablet->addItem(NoTablet());
    ui->CBoxTablet->setCurrentIndex(0);
    ui->GroupBox1->setTitle(GraphCaption());
    ApplyWindowState(this, TWindowState::NoTablet);
    View->ShowNothing();
    RepaintScales();
}

void TTabletForm::SwitchToFileMode()
{
    ApplyWindowState(this, TWindowState::FileMode);
    ui->BtApply->setDefault(false);
    ui->BtFileSave->setDefault(true);
    ui->BtFileSave->setFocus();
}

void TTabletForm::RepaintScales()
{
    ui->Image_Right->update();
    ui->Image_Bottom->update();
}
