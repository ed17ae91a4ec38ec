#include "form_choose_conf.h"

#include "form_fonts.h"
#include "project_pictures.h"
#include "window_position.h"
#include "ui_form_choose_conf.h"
#include "window_list.h"

#include <QApplication>

TFormChoose::TFormChoose(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TFormChoose>())
{
    UseDesignedFont(this, QStringLiteral("Tahoma"), 11);
    ui->setupUi(this);
    // Small caption bar, no system menu, no close box: one of the buttons answers.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    connect(ui->WB, &QPushButton::clicked, this, &TFormChoose::WBClick);
    connect(ui->PB, &QPushButton::clicked, this, &TFormChoose::PBClick);
    connect(ui->IB, &QPushButton::clicked, this, &TFormChoose::IBClick);
    connect(ui->DB, &QPushButton::clicked, this, &TFormChoose::DBClick);
    ui->DB->hide();
    ListWindow(this);
}

TFormChoose::~TFormChoose() = default;

void TFormChoose::showEvent(QShowEvent* event)
{
    // Asked before the main window's first frame, when the program's icon is not given yet.
    if (QApplication::windowIcon().isNull())
        setWindowIcon(ProgramIcon());
    CenterOnScreen(this);
    QDialog::showEvent(event);
}

void TFormChoose::SetChoiceEnabled(int index, bool enabled)
{
    QPushButton* const buttons[] = {ui->WB, ui->PB, ui->IB};
    if (index >= 0 && index < 3)
        buttons[index]->setEnabled(enabled);
}

void TFormChoose::SetDesktopChoice(bool offered)
{
    ui->DB->setVisible(offered);
    ui->DB->setEnabled(offered);
    // The margins as the three buttons have them, scaled as they are.
    const int margin = ui->WB->x();
    setFixedWidth((offered ? ui->DB : ui->IB)->geometry().right() + 1 + margin);
}

void TFormChoose::WBClick() { done(Wacom); }
void TFormChoose::PBClick() { done(Pen); }
void TFormChoose::IBClick() { done(Isd); }
void TFormChoose::DBClick() { done(Desktop); }
