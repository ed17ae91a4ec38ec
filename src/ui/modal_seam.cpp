/*
 * Runs message boxes and file dialogs behind virtual methods and hands out the object that callers
 * should ask. ModalSeam() looks up the installed pointer at each call, so a replacement takes
 * effect at once and must stay alive until it is uninstalled. Without one, a function-static real
 * instance answers.
 */
#include "modal_seam.h"

#include "dialog_frame.h"
#include "messages.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

TModalSeam::~TModalSeam() = default;

// Escape or closing the box counts as No, the only button with a rejecting role.
bool TModalSeam::AskYesNo(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    SetMessageBoxFrame(box);
    return box.exec() == QMessageBox::Yes;
}

int TModalSeam::AskChoice(QWidget* parent, const QString& text, const QString& caption, const QStringList& buttons,
                          int defaultButton, int escapeButton)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        added << box.addButton(buttons[i], i == escapeButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    // An index out of range, such as -1, sets no default button. The cast holds because addButton
    // with a text creates a QPushButton.
    if (defaultButton >= 0 && defaultButton < added.size())
        box.setDefaultButton(static_cast<QPushButton*>(added[defaultButton]));
    if (escapeButton >= 0 && escapeButton < added.size())
        box.setEscapeButton(added[escapeButton]);
    SetMessageBoxFrame(box);
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    // With no known button clicked, indexOf gives -1 and the caller gets escapeButton back, even
    // when that is itself out of range.
    return chosen < 0 ? escapeButton : int(chosen);
}

void TModalSeam::ShowError(QWidget* parent, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
    SetMessageBoxFrame(box);
    box.exec();
}

void TModalSeam::ShowPlain(const QString& text)
{
    // With no parent passed in, the active window takes that part; it may be null, which leaves
    // the box without a parent.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    SetMessageBoxFrame(box);
    box.exec();
}

std::optional<QString> TModalSeam::RunOpenDialog(QFileDialog& dialog)
{
    // An accepted dialog with an empty selection counts as cancelled, so constFirst() always has
    // an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> TModalSeam::RunSaveDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

int TModalSeam::RunDialog(QDialog& dialog)
{
    return dialog.exec();
}

namespace {
// Returns a reference to the pointer, so that SetModalSeam can assign through it; it starts out
// null.
TModalSeam*& Installed()
{
    static TModalSeam* seam = nullptr;
    return seam;
}
} // namespace

TModalSeam& ModalSeam()
{
    static TModalSeam real;
    return Installed() ? *Installed() : real;
}

void SetModalSeam(TModalSeam* seam)
{
    Installed() = seam;
}

void InstallMessageWindow()
{
    // The seam is looked up for each message, so one installed after this call still receives
    // them.
    SetMessageHandler([](const QString& text) { ModalSeam().ShowPlain(text); });
}
