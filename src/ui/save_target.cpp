/*
 * Runs the file dialogs for saving and opening, both through ModalSeam. A save goes from the
 * dialog to CurveTargetProblem and then, only if the file exists, to the replace question;
 * stopping at any of these gives nullopt. The caller's folder string is both input and output: it
 * sets where the dialog opens and takes the folder of the choice.
 */
#include "save_target.h"

#include "curve_file.h"
#include "messages.h"
#include "modal_seam.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString FolderOrDocuments(const QString& last)
{
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    // A folder a dialog cannot open would have it show the program's own folder instead.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The home folder also serves when Documents has a path but no directory exists there.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString AllFilesFilter()
{
    return QCoreApplication::translate("FileDialogs", "All Fles (*)");
}

std::optional<TSaveTarget> ChooseSaveTarget(QWidget* parent, const char* dialogName, const TSaveTexts& texts,
                                            const QString& loadedFile, QString& folder)
{
    QFileDialog dialog(parent, texts.Caption);
    dialog.setObjectName(QLatin1String(dialogName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({texts.Filter, AllFilesFilter()});
    dialog.setDirectory(FolderOrDocuments(folder));
    // Drops the dot: ".dat" is handed over as "dat".
    dialog.setDefaultSuffix(texts.Suffix.mid(1));
    dialog.setOption(QFileDialog::DontConfirmOverwrite); // asked below, after the checks
    dialog.selectFile(texts.ProposedName);
    const std::optional<QString> chosen = ModalSeam().RunSaveDialog(dialog);
    if (!chosen)
        return std::nullopt;
    // Set before the checks, so the next dialog opens here even if this choice is refused or the
    // replacement declined.
    folder = QFileInfo(*chosen).absolutePath();
    const QString shown = QDir::toNativeSeparators(*chosen);
    const QString refused = CurveTargetProblem(*chosen, loadedFile);
    if (!refused.isEmpty()) {
        ShowMessage(texts.Refused.arg(shown, refused));
        return std::nullopt;
    }
    const bool exists = QFileInfo::exists(*chosen);
    // A new file skips the question, so Exists being true in the result means that the user agreed
    // to replace it.
    if (exists && !ModalSeam().AskYesNo(parent, texts.ReplaceQuestion.arg(shown), texts.Caption))
        return std::nullopt;
    return TSaveTarget{*chosen, exists};
}

std::optional<QString> ChooseFileToOpen(QWidget* parent, const char* dialogName, const QString& title,
                                        const QString& filter, QString& folder)
{
    QFileDialog dialog(parent, title);
    dialog.setObjectName(QLatin1String(dialogName));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({filter, AllFilesFilter()});
    dialog.setDirectory(FolderOrDocuments(folder));
    std::optional<QString> chosen = ModalSeam().RunOpenDialog(dialog);
    if (chosen)
        folder = QFileInfo(*chosen).absolutePath();
    return chosen;
}
