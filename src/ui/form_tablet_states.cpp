// The window's states: loaded (system file or other file) and no tablet.
#include "form_tablet.h"

#include "label_text.h"
#include "window_states.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"
#include "value_names.h"

#include <QCoreApplication>

namespace {
QString GraphCaption() { return TTabletForm::tr("Pressure graph"); }
QString NoTablet() { return TTabletForm::tr("No Tablet available"); }
} // namespace

// The readout above the graph naming nothing.
void TTabletForm::ClearReadout()
{
    SetLabelText(ui->LabelPt, QCoreApplication::translate("TDrawClass", "Info"));
    SetLabelText(ui->LabelPX, QStringLiteral("-"));
    SetLabelText(ui->LabelPY, QStringLiteral("-"));
    SetLabelText(ui->LabelOP, OpacityWord() + QLatin1Char(':'));
    SetLabelText(ui->LabelIP, ForceWord() + QLatin1Char(':'));
    KeepReadoutApart();
}

void TTabletForm::EnableControls()
{
    ui->GroupBox1->setTitle(GraphCaption());
    ApplyWindowState(this, TWindowState::Loaded);
    ClearReadout();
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
    ClearReadout();
    // No pen either: a stale selection must not come back with the next drawing, nor its
    // values with the next readout.
    Graph->SelectPen(-1);
    RefreshReadout();
    Graph->DrawGrid();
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
