// Finding, choosing and reading the preference file; the backup point taken at the first load.
#include "form_tablet.h"

#include "app_dir.h"
#include "backup_point.h"
#include "data_class.h"
#include "desktop_tablets.h"
#include "form_choose_conf.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "save_target.h"
#include "system_files.h"
#include "ui_form_tablet.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QString NotFoundText() { return TTabletForm::tr("Wacom preference file not found..."); }
// After the file's name.
QString InvalidSentence()
{
    return TTabletForm::tr("preference file does not contain necessary values. Try to run Wacom Tablet Properties first.");
}
QString InvalidCaption() { return TTabletForm::tr("Preference file error"); }

// The system file to read: the one found, or the one chosen among several; empty with none.
// desktop: the desktop's tablets were chosen instead, or are all there is.
QString ChooseSystemFile(TFormChoose* dialog, bool& desktop)
{
    QString chosen;
    int found = 0;
    const bool offerDesktop = DesktopHasStyluses();
    if (dialog)
        dialog->SetDesktopChoice(offerDesktop);
    for (int i = 0; i < SystemFileCount; ++i) {
        const QString name = SystemFileName(i);
        const bool exists = QFileInfo(name).isFile();
        if (exists) {
            chosen = name;
            ++found;
        }
        if (dialog)
            dialog->SetChoiceEnabled(i, exists);
    }
    desktop = offerDesktop && found == 0;
    if (found + (offerDesktop ? 1 : 0) > 1 && dialog) {
        const int choice = ModalSeam().RunDialog(*dialog);
        // Any other result keeps the last file found.
        if (choice >= TFormChoose::Wacom && choice <= TFormChoose::Isd)
            chosen = SystemFileName(choice - TFormChoose::Wacom);
        desktop = choice == TFormChoose::Desktop;
    }
    return chosen;
}

void TakeBackupPoint(TFileHandler& file, const QString& name)
{
    const QString folder = BackupFolder();
    if (!QDir().mkpath(folder)) {
        ShowMessage(TTabletForm::tr("Unable to create directory for backup: ") + QDir::toNativeSeparators(folder));
        return;
    }
    try {
        // Taken once per file; only the create-backup-point command replaces it.
        TakeFirstBackupPoint(file, name);
    } catch (...) {
        ShowMessage(TTabletForm::tr("Unable to write backup point: ") + QDir::toNativeSeparators(BackupPointName()));
    }
}
} // namespace

void TTabletForm::BtOpenClick()
{
    LoadPreferences(true, false);
}

void TTabletForm::BtOpenFIleClick()
{
    if (!SettleUnsavedChanges())
        return;
    LoadPreferences(false, false);
}

void TTabletForm::BtResetClick()
{
    if (!SettleUnsavedChanges())
        return;
    LoadPreferences(false, Doc->IsValid());
}

void TTabletForm::LoadPreferences(bool useDialog, bool reload)
{
    QString name = Doc->FileName();
    // Read again, the desktop's tablets are the desktop's once more.
    bool desktop = reload && Doc->IsDirect();
    if (!reload) {
        if (useDialog) {
            if (!OpenDialogWindow) {
                OpenDialogWindow = new QFileDialog(this);
                OpenDialogWindow->setObjectName(QStringLiteral("OpenDialog"));
                OpenDialogWindow->setAcceptMode(QFileDialog::AcceptOpen);
                OpenDialogWindow->setFileMode(QFileDialog::ExistingFile);
                // The list shows the filters' names only: the kinds of file.
                OpenDialogWindow->setOption(QFileDialog::HideNameFilterDetails);
                const QString prefs = tr("Dat (*.dat)");
                OpenDialogWindow->setNameFilters({prefs, AllFilesFilter()});
                OpenDialogWindow->selectNameFilter(prefs);
                OpenDialogWindow->setFilter(OpenDialogWindow->filter() | QDir::Hidden);
                OpenDialogWindow->setSizeGripEnabled(true);
            }
            OpenDialogWindow->setDirectory(FolderOrDocuments(LastFolder));
            const std::optional<QString> chosen = ModalSeam().RunOpenDialog(*OpenDialogWindow);
            // Cancel means no change: the file in use and its unsaved edits stay as they are.
            if (!chosen || !SettleUnsavedChanges())
                return;
            LastFolder = QFileInfo(*chosen).absolutePath();
            name = QDir::toNativeSeparators(*chosen);
        } else {
            name = ChooseSystemFile(Dialogs.Choose, desktop);
        }
    }

    // Lists, graph and mark follow the document; the window's state follows the outcome.
    if (desktop)
        name = DesktopTabletsName();
    switch (desktop ? OpenDesktopTablets(*Doc) : Doc->Load(name)) {
    case TPenDocument::TLoad::Missing:
        ShowState(TWindowState::NoTablet);
        StatusText = NotFoundText();
        break;
    case TPenDocument::TLoad::Invalid: {
        ShowState(TWindowState::NoTablet);
        const QString text = desktop ? tr("%1 could not be read.").arg(name)
                                     : QFileInfo(name).fileName() + QLatin1Char(' ') + InvalidSentence();
        // The reader's own words after the user's, for whoever looks into the file.
        const QString detail = Doc->ReadProblem();
        ModalSeam().ShowError(this, detail.isEmpty() ? text : text + QStringLiteral("\r\n\r\n") + tr("Detail: %1").arg(detail),
                              InvalidCaption());
        StatusText = text;
        break;
    }
    case TPenDocument::TLoad::Loaded:
        if (desktop) {
            // No driver file and no services: Apply writes the desktop's settings, after a desktop
            // backup of each value it replaces.
            ShowState(TWindowState::Loaded);
            ShowDesktopState(this);
            DriverFile = true;
            if (ui->CBoxTablet->count() > 0)
                ui->CBoxTablet->setEnabled(true);
            StatusText = name;
            break;
        }
        TakeBackupPoint(*Doc->File(), Doc->FileName());
        ShowState(TWindowState::Loaded);
        // The driver's own file however it is spelled (a link, another letter case where the file
        // system ignores it): Apply stops the driver's services around every write to it.
        DriverFile = IsSystemFileOnDisk(name);
        if (!DriverFile)
            ShowState(TWindowState::FileMode);
        if (ui->CBoxTablet->count() > 0)
            ui->CBoxTablet->setEnabled(true);
        StatusText = name;
        break;
    }
    StatusPanel->setText(StatusText);
}
