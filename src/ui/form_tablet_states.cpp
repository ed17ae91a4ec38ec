// The window's states: loaded (system file or other file) and no tablet.
#include "form_tablet.h"

#include "label_text.h"
#include "window_states.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

namespace {
const QString GraphCaption = QStringLiteral("Pressure graph");
const QString NoTablet = QStringLiteral("No Tablet available");
} // namespace

void TTabletForm::EnableControls()
{
    ui->GroupBox1->setTitle(GraphCaption);
    ApplyWindowState(this, TWindowState::Loaded);
    SetLabelText(ui->LabelPt, QStringLiteral("Info"));
    SetLabelText(ui->LabelPX, QStringLiteral("-"));
    SetLabelText(ui->LabelPY, QStringLiteral("-"));
    SetLabelText(ui->LabelOP, QStringLiteral("Opacity:"));
    SetLabelText(ui->LabelIP, QStringLiteral("Force:"));
    RepaintScales();
    ui->BtFileSave->setDefault(false);
    ui->BtApply->setDefault(true);
    ui->BtApply->setFocus();
}

void TTabletForm::DisableControls()
{
    ui->ComboBox->clear();
    ui->CBoxTablet->clear();
    ui->CBoxTablet->addItem(NoTablet);
    ui->CBoxTablet->setCurrentIndex(0);
    ActiveTablet = -1;
    ActivePen = -1;
    ui->GroupBox1->setTitle(GraphCaption);
    ApplyWindowState(this, TWindowState::NoTablet);
    SetLabelText(ui->LabelPt, QStringLiteral("Info"));
    SetLabelText(ui->LabelPX, QStringLiteral("-"));
    SetLabelText(ui->LabelPY, QStringLiteral("-"));
    SetLabelText(ui->LabelOP, QStringLiteral("Opacity:"));
    SetLabelText(ui->LabelIP, QStringLiteral("Force:"));
    // No pen either: a stale selection must not come back with the next drawing.
    Graph->SelectPen(-1);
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
