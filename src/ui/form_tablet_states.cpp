// The window's states: loaded (system file or other file) and no tablet.
#include "form_tablet.h"

#include "label_text.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

namespace {
const QString GraphCaption = QStringLiteral("Pressure graph");
const QString NoTablet = QStringLiteral("No Tablet available");
} // namespace

void TTabletForm::EnableControls()
{
    ui->GroupBox1->setTitle(GraphCaption);
    ui->PMCopy->setEnabled(true);
    ui->PMPaste->setEnabled(false);
    ui->PMAll->setEnabled(true);
    ui->ComboBox->setEnabled(true);
    ui->CBoxTablet->setEnabled(false); // enabled again once the tablets are listed
    ui->BtApply->setEnabled(true);
    ui->BtApply->setVisible(true);
    ui->BtFileSave->setVisible(false);
    ui->Image->setEnabled(true);
    ui->BtReset->setEnabled(true);
    SetLabelText(ui->LabelPt, QStringLiteral("Info"));
    SetLabelText(ui->LabelPX, QStringLiteral("-"));
    SetLabelText(ui->LabelPY, QStringLiteral("-"));
    SetLabelText(ui->LabelOP, QStringLiteral("Opacity:"));
    SetLabelText(ui->LabelIP, QStringLiteral("Force:"));
    ui->PMEditor->setEnabled(true);
    ui->PNMRestrict->setEnabled(true);
    ui->PNMMaintain->setEnabled(true);
    ui->PNMDisable->setEnabled(true);
    ui->MenuMBCreate->setEnabled(true);
    ui->BtSaveFileM->setEnabled(true);
    ui->MenuMBRestore->setEnabled(true);
    RepaintScales();
    ui->BtFileSave->setDefault(false);
    ui->BtApply->setDefault(true);
    ui->BtApply->setFocus();
}

void TTabletForm::DisableControls()
{
    ui->ComboBox->clear();
    ui->ComboBox->setEnabled(false);
    ui->PMCopy->setEnabled(false);
    ui->PMPaste->setEnabled(false);
    ui->PMAll->setEnabled(false);
    ui->CBoxTablet->clear();
    ui->CBoxTablet->addItem(NoTablet);
    ui->CBoxTablet->setCurrentIndex(0);
    ui->CBoxTablet->setEnabled(false);
    ActiveTablet = -1;
    ActivePen = -1;
    ui->GroupBox1->setTitle(GraphCaption);
    ui->BtApply->setEnabled(false);
    ui->BtApply->setVisible(true);
    ui->BtFileSave->setVisible(false);
    ui->BtFileSave->setEnabled(false);
    ui->Image->setEnabled(false);
    ui->BtReset->setEnabled(false);
    SetLabelText(ui->LabelPt, QStringLiteral("Info"));
    ui->PMEditor->setEnabled(false);
    ui->PNMRestrict->setEnabled(false);
    ui->PNMMaintain->setEnabled(false);
    ui->PNMDisable->setEnabled(false);
    SetLabelText(ui->LabelPX, QStringLiteral("-"));
    SetLabelText(ui->LabelPY, QStringLiteral("-"));
    SetLabelText(ui->LabelOP, QStringLiteral("Opacity:"));
    SetLabelText(ui->LabelIP, QStringLiteral("Force:"));
    ui->MenuMBCreate->setEnabled(false);
    ui->BtSaveFileM->setEnabled(false);
    ui->MenuMBRestore->setEnabled(false);
    // No pen either: a stale selection must not come back with the next drawing.
    Graph->SelectPen(-1);
    Graph->DrawGrid();
    RepaintScales();
}

void TTabletForm::SwitchToFileMode()
{
    ui->BtApply->setEnabled(false);
    ui->BtApply->setVisible(false);
    ui->BtFileSave->setEnabled(true);
    ui->BtFileSave->setVisible(true);
    ui->BtApply->setDefault(false);
    ui->BtFileSave->setDefault(true);
    ui->BtFileSave->setFocus();
    ui->MenuMBCreate->setEnabled(false);
    ui->MenuMBRestore->setEnabled(false);
}

void TTabletForm::RepaintScales()
{
    ui->Image_Right->update();
    ui->Image_Bottom->update();
}
