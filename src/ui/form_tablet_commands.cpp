// The commands that write the preference file: confirmation, the lock and the changed-file
// question, the progress window and the closing message around the steps of workflows.h.
#include "form_tablet.h"

#include "backup_point.h"
#include "data_class.h"
#include "error_box.h"
#include "messages.h"
#include "modal_seam.h"
#include "pref_lock.h"
#include "pen_document.h"
#include "progress_window.h"
#include "ui_form_tablet.h"
#include "workflows.h"
#include "write_questions.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

namespace T = WorkflowText;

namespace {
// The fixed message, then the reason in the failed step's own words.
QString WithReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + reason;
}
} // namespace

void TTabletForm::SetCommandEnv(const TCommandEnv& env, std::function<void(int)> pauses)
{
    Env = env;
    Pauses = std::move(pauses);
}

bool TTabletForm::ReadyToWrite(TPrefFileLock& lock)
{
    if (!lock.Acquire()) {
        ShowMessage(lock.Problem());
        return false;
    }
    // Another program's changes to curves the user left are kept by the write itself; only
    // curves both changed, each otherwise, need the user's word.
    Doc->File()->SetOverwriteConflicts(false);
    const QStringList conflicts = Doc->File()->ConflictingPens(Doc->Pens());
    if (conflicts.isEmpty())
        return true;
    switch (AskFileChanged(this, Doc->FileName(), conflicts)) {
    case TChangedAnswer::Overwrite:
        Doc->File()->SetOverwriteConflicts(true);
        return true;
    case TChangedAnswer::Reload:
        lock.Release();
        LoadPreferences(false, true);
        return false;
    case TChangedAnswer::Cancel:
        return false;
    }
    return false;
}

void TTabletForm::BtApplyClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, T::ApplyQuestion(), T::ApplyCaption()))
        return;
    ApplyNow();
}

bool TTabletForm::ApplyNow()
{
    TProgressWindow progress(T::ApplyTitle(), this, Pauses);
    // The message comes over the progress window, which goes afterwards.
    return WriteCurves(ApplyChanges, progress, T::ApplyFailed());
}

void TTabletForm::BtFileSaveClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    SaveNow();
}

bool TTabletForm::SaveNow()
{
    TProgressWindow progress(T::SaveTitle(), this, Pauses);
    return WriteCurves(SaveChanges, progress, T::SaveFailed());
}

void TTabletForm::BtSaveFileMClick()
{
    if (!Doc->File() || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    QuickSaveNow();
}

bool TTabletForm::QuickSaveNow()
{
    TQuietProgress progress(this);
    return WriteCurves(QuickSave, progress, T::SaveFailed());
}

bool TTabletForm::WriteCurves(TWriteCommand command, TProgress& progress, const QString& failed)
{
    if (!Doc->IsValid())
        return false;
    TPrefFileLock lock(Doc->FileName());
    if (!ReadyToWrite(lock))
        return false;
    const APen pens = Doc->Pens();
    const TOutcome outcome = command(*Doc->File(), Doc->FileName(), pens, progress, Env);
    Doc->File()->SetOverwriteConflicts(false); // the answer was for this write only
    if (!outcome.Ok) {
        ShowMessage(WithReason(failed, outcome.Error));
        return false;
    }
    MarkWritten(pens);
    if (outcome.Unchanged)
        ui->StatusBar->showMessage(tr("Nothing to write: the file already holds these curves."), 10000);
    else
        ShowWrittenStatus(command == ApplyChanges, outcome.Backup);
    return true;
}

// Says where the curves went and where the file as it was is kept; stays until the next message.
void TTabletForm::ShowWrittenStatus(bool applied, const QString& backup)
{
    const QString file = QDir::toNativeSeparators(Doc->FileName());
    QString text = applied ? tr("Applied to %1.").arg(file) : tr("Saved to %1.").arg(file);
    text += QLatin1Char(' ');
    text += backup.isEmpty() ? tr("No backup was taken.") : tr("Backup: %1").arg(QDir::toNativeSeparators(backup));
    ui->StatusBar->showMessage(text);
}

// The file holds these curves now: nothing is unsaved, and undoing back to here marks none.
void TTabletForm::MarkWritten(const APen& pens)
{
    Doc->MarkWritten(pens);
    CheckForReset(); // what was just written is what Stylarix applied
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

bool TTabletForm::ClaimOldBackupPoint()
{
    if (!BackupPointOf(Doc->FileName()).isEmpty() || !HasUnrecordedBackupPoint() || !QFileInfo(Doc->FileName()).isFile())
        return true;
    const QString text =
        tr("%1 was made by an earlier version of Stylarix, which did not record the file it was taken "
           "from.\r\n\r\nIs it the backup point of %2?")
            .arg(QDir::toNativeSeparators(BackupPointName()), QDir::toNativeSeparators(Doc->FileName()));
    const QStringList buttons{tr("&Yes"), tr("&No")};
    if (ModalSeam().AskChoice(this, text, T::RestoreCaption(), buttons, 1, 1) != 0)
        return false;
    try {
        ClaimUnrecordedBackupPoint(Doc->FileName());
    } catch (...) {
        ShowErrorBox(this, CurrentErrorText());
        return false;
    }
    return true;
}

void TTabletForm::MenuMBRestoreClick()
{
    if (!Doc->File() || !ClaimOldBackupPoint() || !CanRestoreBackupPoint(Doc->FileName())) {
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
    TPrefFileLock lock(Doc->FileName());
    if (!lock.Acquire()) {
        ShowMessage(lock.Problem());
        return false;
    }
    TRestore result = TRestore::Restored;
    try {
        TProgressWindow progress(T::RestoreTitle(), this, Pauses);
        result = RestoreBackup(*Doc->File(), Doc->FileName(), backup, progress, Env);
        if (result == TRestore::Unreadable)
            ShowMessage(T::RestoreFailed());
        else if (result == TRestore::NoBackup)
            ShowMessage(WithReason(T::RestoreFailed(), tr("Nothing was written.")));
    } catch (...) {
        // The progress window is gone; the rest of the command, the reload too, is skipped.
        ShowErrorBox(this, CurrentErrorText());
        return false;
    }
    lock.Release();
    LoadPreferences(false, true);
    return result == TRestore::Restored;
}
