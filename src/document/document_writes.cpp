#include "document_writes.h"

#include "data_class.h"
#include "direct_handler.h"
#include "messages.h"
#include "pen_document.h"
#include "pref_lock.h"

namespace T = WorkflowText;

namespace {
// The fixed message, then the reason in the failed step's own words.
QString WithReason(const QString& message, const QString& reason)
{
    return reason.isEmpty() ? message : message + QStringLiteral("\r\n\r\n") + reason;
}

// Holds the lock and settles a change on disk before a write; false: write nothing.
bool ReadyToWrite(TPenDocument& document, TPrefFileLock& lock, TWriteQuestions& questions, TWriteEnd& end)
{
    if (!lock.Acquire()) {
        end.Message = lock.Problem();
        return false;
    }
    // Another program's changes to curves the user left are kept by the write itself; only
    // curves both changed, each otherwise, need the user's word.
    TFileHandler& file = *document.File();
    file.SetOverwriteConflicts(false);
    const QStringList conflicts = file.ConflictingPens(document.Pens());
    if (conflicts.isEmpty())
        return true;
    switch (questions.ConflictingPens(document.FileName(), conflicts)) {
    case TConflictAnswer::Overwrite:
        file.SetOverwriteConflicts(true);
        return true;
    case TConflictAnswer::Reload:
        end.ReadAgain = true; // once the lock is released
        return false;
    case TConflictAnswer::Cancel:
        return false;
    }
    return false;
}
QString DirectWriteFailed()
{
    return QCoreApplication::translate("DocumentWrites", "Unable to write the curves into %1...");
}

// The pens straight into the place that keeps them, after the question about what it cannot keep.
TWriteEnd WriteDirectly(TPenDocument& document, TDirectHandler& place, TProgress& progress, TWriteQuestions& questions)
{
    TWriteEnd end;
    const APen pens = document.Pens();
    const QStringList differences = place.Differences(pens);
    if (!differences.isEmpty() && !questions.WriteNearest(document.FileName(), differences))
        return end;
    // Another program's change of an edited end is the user's to settle, as for a file.
    if (const QStringList changed = place.ConflictingPens(pens); !changed.isEmpty()) {
        switch (questions.ConflictingPens(document.FileName(), changed)) {
        case TConflictAnswer::Overwrite:
            place.SetOverwriteConflicts(true);
            break;
        case TConflictAnswer::Reload:
            end.ReadAgain = true;
            return end;
        case TConflictAnswer::Cancel:
            return end;
        }
    }
    TDirectHandler::TWrite written;
    try {
        written = place.WriteDirect(pens, [&progress](const QString& reason) { return progress.ContinueWithoutBackup(reason); });
    } catch (const std::exception& e) {
        // What was written before the failure is in the place now: read it again to see it.
        place.SetOverwriteConflicts(false);
        end.Message = WithReason(DirectWriteFailed().arg(document.FileName()), QString::fromUtf8(e.what()));
        return end;
    }
    place.SetOverwriteConflicts(false); // the answer was for this write only
    document.MarkWritten(pens);
    end.Written = true;
    end.Unchanged = written.Unchanged;
    end.Backup = written.Backup;
    return end;
}
} // namespace

TWriteQuestions::~TWriteQuestions() = default;

bool TWriteQuestions::WriteNearest(const QString&, const QStringList&)
{
    return false;
}

TWriteEnd WriteDocument(TPenDocument& document, TWriteKind kind, TProgress& progress, TWriteQuestions& questions,
                        const TCommandEnv& env)
{
    TWriteEnd end;
    if (!document.IsValid())
        return end;
    if (auto* direct = dynamic_cast<TDirectHandler*>(document.File()))
        return WriteDirectly(document, *direct, progress, questions);
    TPrefFileLock lock(document.FileName());
    if (!ReadyToWrite(document, lock, questions, end))
        return end;
    TFileHandler& file = *document.File();
    const APen pens = document.Pens();
    const auto command = kind == TWriteKind::Apply ? ApplyChanges : kind == TWriteKind::Save ? SaveChanges : QuickSave;
    const TOutcome outcome = command(file, document.FileName(), pens, progress, env);
    file.SetOverwriteConflicts(false); // the answer was for this write only
    if (!outcome.Ok) {
        end.Message = WithReason(kind == TWriteKind::Apply ? T::ApplyFailed() : T::SaveFailed(), outcome.Error);
        return end;
    }
    // The file holds these curves now: nothing is unsaved, and undoing back to here marks none.
    document.MarkWritten(pens);
    end.Written = true;
    end.Unchanged = outcome.Unchanged;
    end.Backup = outcome.Backup;
    return end;
}

TWriteEnd WriteDocumentAs(TPenDocument& document, const QString& target, TWriteQuestions& questions)
{
    TWriteEnd end;
    if (!document.IsValid())
        return end;
    if (document.IsDirect()) {
        // There is no file to place them into; curve files and sets carry them elsewhere.
        end.Message = WithReason(T::SaveFailed(), QCoreApplication::translate("DocumentWrites", "%1 is not a file.").arg(document.FileName()));
        return end;
    }
    TPrefFileLock lock(document.FileName());
    if (!ReadyToWrite(document, lock, questions, end))
        return end;
    TFileHandler& file = *document.File();
    // The pens go into the file as it is on disk now, as for Save; only the place written differs.
    // The refusal is the one message shown, in place of SetPens' own and then this one.
    {
        TMessageCapture reported;
        file.SetPens(document.Pens());
    }
    file.SetOverwriteConflicts(false);
    QString reason = file.UpdateRefusal();
    bool written = false;
    if (reason.isEmpty()) {
        try {
            file.SaveToFile(target);
            written = true;
        } catch (const std::exception& e) {
            reason = QString::fromUtf8(e.what());
        } catch (...) {
        }
    }
    if (!written) {
        end.Message = WithReason(T::SaveFailed(), reason);
        return end;
    }
    end.Written = true;
    return end;
}

TWriteEnd RestoreDocument(TPenDocument& document, const QString& backup, TProgress& progress, const TCommandEnv& env)
{
    TWriteEnd end;
    if (!document.File() || document.IsDirect())
        return end;
    TPrefFileLock lock(document.FileName());
    if (!lock.Acquire()) {
        end.Message = lock.Problem();
        return end;
    }
    const TRestore result = RestoreBackup(*document.File(), document.FileName(), backup, progress, env);
    // The handler no longer holds what was shown, whatever the end.
    end.ReadAgain = true;
    end.Written = result == TRestore::Restored;
    if (result == TRestore::Unreadable)
        end.Message = T::RestoreFailed();
    else if (result == TRestore::NoBackup)
        end.Message = WithReason(T::RestoreFailed(), T::NothingWritten());
    return end;
}
