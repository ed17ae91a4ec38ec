#pragma once
// Everything that waits for a person goes through one object, so that tests answer the
// questions and dialogs themselves instead of running a modal loop.

#include <QString>
#include <QStringList>
#include <optional>

class QDialog;
class QFileDialog;
class QWidget;

class TModalSeam {
public:
    virtual ~TModalSeam();
    // Yes and No buttons, question icon; true on Yes.
    virtual bool AskYesNo(QWidget* parent, const QString& text, const QString& caption);
    // A question with the given buttons, left to right; the index of the one chosen. Enter
    // chooses defaultButton, Escape and closing the box escapeButton.
    virtual int AskChoice(QWidget* parent, const QString& text, const QString& caption, const QStringList& buttons,
                          int defaultButton, int escapeButton);
    // Error icon, one OK button.
    virtual void ShowError(QWidget* parent, const QString& text, const QString& caption);
    // The plain message window: the text and one OK button under the application's title.
    virtual void ShowPlain(const QString& text);
    // The open dialog: the chosen file, or nothing when it was cancelled.
    virtual std::optional<QString> RunOpenDialog(QFileDialog& dialog);
    // A save dialog: the file name chosen, or nothing when it was cancelled.
    virtual std::optional<QString> RunSaveDialog(QFileDialog& dialog);
    // A designed dialog shown modally; its modal result.
    virtual int RunDialog(QDialog& dialog);
};

// The seam in force; the real dialogs unless SetModalSeam installed another.
TModalSeam& ModalSeam();
// Installs a seam (not owned); nullptr restores the real dialogs.
void SetModalSeam(TModalSeam* seam);

// Routes the core's ShowMessage to the seam's plain message window.
void InstallMessageWindow();
