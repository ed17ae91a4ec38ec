// The commands that write the preference file, as the window has them: the confirmation, the
// progress window and the questions it asks, and how the write ended (document_writes.h).
#include "form_tablet.h"

#include "backup_point.h"
#include "data_class.h"
#include "desktop_tablets.h"
#include "document_writes.h"
#include "error_box.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "progress_window.h"
#include "ui_form_tablet.h"
#include "workflows.h"
#include "write_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <optional>

namespace T = WorkflowText;

namespace {
// Lets the user say whose an unrecorded backup point from an earlier version is; false: not the
// file's.
bool ClaimOldBackupPoint(QWidget* parent, const QString& file)
{
    if (!BackupPointOf(file).isEmpty() || !HasUnrecordedBackupPoint() || !QFileInfo(file).isFile())
        return true;
    const QString text =
        TTabletForm::tr("%1 was made by an earlier version of Stylarix, which did not record the file it was taken "
           "from.\r\n\r\nIs it the backup point of %2?")
            .arg(QDir::toNativeSeparators(BackupPointName()), QDir::toNativeSeparators(file));
    const QStringList buttons{TTabletForm::tr("&Yes"), TTabletForm::tr("&No")};
    if (ModalSeam().AskChoice(parent, text, T::RestoreCaption(), buttons, 1, 1) != 0)
        return false;
    try {
        ClaimUnrecordedBackupPoint(file);
    } catch (...) {
        ShowErrorBox(parent, CurrentErrorText());
        return false;
    }
    return true;
}
} // namespace

void TTabletForm::SetCommandEnv(const TCommandEnv& env, std::function<void(int)> pauses)
{
    Env = env;
    Pauses = std::move(pauses);
}

void TTabletForm::BtApplyClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, Doc->IsDirect() ? DesktopApplyQuestion() : T::ApplyQuestion(), T::ApplyCaption()))
        return;
    WriteNow(TWriteKind::Apply);
}

void TTabletForm::BtFileSaveClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    WriteNow(TWriteKind::Save);
}

void TTabletForm::BtSaveFileMClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    WriteNow(TWriteKind::QuickSave);
}

bool TTabletForm::WriteNow(TWriteKind kind)
{
    if (!Doc->IsValid())
        return false;
    TWriteEnd end;
    {
        TWindowQuestions questions(this);
        TQuietProgress quiet(this);
        std::optional<TProgressWindow> shown;
        if (kind != TWriteKind::QuickSave)
            shown.emplace(kind == TWriteKind::Apply ? T::ApplyTitle() : T::SaveTitle(), this, Pauses);
        end = WriteDocument(*Doc, kind, shown ? static_cast<TProgress&>(*shown) : quiet, questions, Env);
        // The message comes over the progress window, which goes afterwards.
        if (!end.Message.isEmpty())
            ShowMessage(end.Message);
    }
    if (end.ReadAgain)
        LoadPreferences(false, true);
    if (!end.Written)
        return false;
    // Says where the curves went and where the file as it was is kept; stays until the next message.
    const QString file = QDir::toNativeSeparators(Doc->FileName());
    if (end.Unchanged) {
        ui->StatusBar->showMessage(Doc->IsDirect() ? tr("Nothing to write: this desktop's tablets hold these curves already.")
                                                   : tr("Nothing to write: the file already holds these curves."),
                                   10000);
        return true;
    }
    QString text = kind == TWriteKind::Apply ? tr("Applied to %1.").arg(file) : tr("Saved to %1.").arg(file);
    text += QLatin1Char(' ');
    text += end.Backup.isEmpty() ? tr("No backup was taken.") : tr("Backup: %1").arg(QDir::toNativeSeparators(end.Backup));
    ui->StatusBar->showMessage(text);
    return true;
}

void TTabletForm::MenuMBCreateClick()
{
    if (!Doc->IsValid() || !ModalSeam().AskYesNo(this, T::BackupPointQuestion(), T::BackupPointCaption()))
        return;
    try {
        CreateBackupPoint(*Doc->File(), Doc->FileName());
    } catch (...) {
        ShowErrorBox(this, CurrentErrorText()); // its own words tell what went wrong
        return;
    }
    ShowMessage(T::BackupPointCreated());
}


void TTabletForm::MenuMBRestoreClick()
{
    if (!Doc->File() || !ClaimOldBackupPoint(this, Doc->FileName()) || !CanRestoreBackupPoint(Doc->FileName())) {
        ShowMessage(T::RestoreFailed());
        return;
    }
    if (!ModalSeam().AskYesNo(this, T::RestoreQuestion(), T::RestoreCaption()) || !SettleUnsavedChanges())
        return;
    RunRestore(BackupPointOf(Doc->FileName()));
}

// Shared by the backup point and the backup history.
bool TTabletForm::RunRestore(const QString& backup)
{
    TWriteEnd end;
    try {
        TProgressWindow progress(T::RestoreTitle(), this, Pauses);
        end = RestoreDocument(*Doc, backup, progress, Env);
        if (!end.Message.isEmpty())
            ShowMessage(end.Message);
    } catch (...) {
        // The progress window is gone; the rest of the command, the reload too, is skipped.
        ShowErrorBox(this, CurrentErrorText());
        return false;
    }
    if (end.ReadAgain)
        LoadPreferences(false, true);
    return end.Written;
}
