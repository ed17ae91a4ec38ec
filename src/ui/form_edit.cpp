#include "form_edit.h"

#include "dialog_frame.h"
#include "form_fonts.h"
#include "label_text.h"
#include "ui_form_edit.h"
#include "window_list.h"
#include "window_position.h"

TFormEdit::TFormEdit(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::TFormEdit>())
{
    ui->setupUi(this);
    SetDialogFrame(this);
    SetFontPixelHeight(this, 11);
    FitAutoSizeLabels(this);
    ListWindow(this);
}

TFormEdit::~TFormEdit() = default;

void TFormEdit::showEvent(QShowEvent* event)
{
    CenterOnScreen(this);
    QDialog::showEvent(event);
}
