#include "workflows.h"

#include "applied_sets.h"
#include "backup_files.h"
#include "backup_history.h"
#include "backup_point.h"
#include "data_class.h"
#include "file_io.h"
#include "messages.h"
#include "run_beside.h"
#include "tablet_services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>
#include <optional>
#include <stdexcept>

namespace {
// Read at each use: the language is chosen after the program starts.
QString Stopping() { return QCoreApplication::translate("WorkflowText", "Stopping service..."); }
QString BackingUp() { return QCoreApplication::translate("WorkflowText", "Creating a backup..."); }
QString Restarting() { return QCoreApplication::translate("WorkflowText", "Restarting service..."); }
QString NothingChanged() { return QCoreApplication::translate("WorkflowText", "Nothing to write..."); }

QString TextOf(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

TOutcome FailedOutcome(const QString& error)
{
    TOutcome outcome;
    outcome.Ok = false;
    outcome.Error = error;
    return outcome;
}

TOutcome UnchangedOutcome()
{
    TOutcome outcome;
    outcome.Unchanged = true;
    return outcome;
}

// Asks the driver's services to start again after a step that followed their stop failed:
// a failed write must not leave the tablet without its driver. The step's own error is what
// the caller reports, so a failure here adds nothing to it.
void StartAgain(TProgress& progress, const TCommandEnv& env) noexcept
{
    try {
        progress.Step(Restarting());
        StartTabletServices(*env.Services);
    } catch (...) {
    }
}

// The user chose to write nothing rather than write without a backup.
struct NoBackup : std::runtime_error {
    explicit NoBackup(const QString& reason)
        : std::runtime_error((WorkflowText::BackupFailed() + reason + QCoreApplication::translate("WorkflowText", ". Nothing was written.")).toStdString())
    {
    }
};

// The copy of what the write is about to replace, taken once the write is known to change the
// file. It joins the history when the write happened; otherwise it goes again, so that a refused
// or failed write leaves no backup behind. A file that is not there has nothing to keep.
//
// The copy may be made beside the caller while the new file is written (the two wait on the
// disk side by side); Finish waits for it, and the new file replaces the old one only after.
class TakenBackup {
public:
    TakenBackup(const QString& fileName, TProgress& progress, const TCommandEnv& env, bool beside = false)
        : FileName(fileName)
        , Progress(progress)
    {
        if (!QFileInfo::exists(fileName))
            return;
        const auto copy = [this, fileName, clock = env.Clock] { return CopyToTimestampedBackup(fileName, clock(), &Seen); };
        if (beside)
            Copying = RunBeside(copy);
        else
            Finish(copy);
    }
    ~TakenBackup()
    {
        Copying.Wait();
        if (Copying.Started()) {
            try {
                Name = Copying.Get();
            } catch (...) {
            }
        }
        if (!Name.isEmpty())
            QFile::remove(Name);
    }
    TakenBackup(const TakenBackup&) = delete;
    TakenBackup& operator=(const TakenBackup&) = delete;

    // Waits for the copy. Throws NoBackup when there is none and the user does not want to go on
    // without it.
    void Finish()
    {
        if (Copying.Started())
            Finish([this] { return Copying.Get(); });
    }

    // Waits for the copy, and says what it was copied from; nothing when there is no backup.
    std::optional<TSeenFile> Copied()
    {
        Finish();
        if (Name.isEmpty())
            return std::nullopt;
        return Seen;
    }

    // The write happened: the backup stays. Returns its name (empty without one).
    QString Keep()
    {
        const QString kept = Name;
        if (!Name.isEmpty())
            RecordBackup(Name, FileName);
        Name.clear();
        return kept;
    }

private:
    template <class Copy>
    void Finish(const Copy& copy)
    {
        try {
            Name = copy();
        } catch (const std::exception& e) {
            const QString reason = QString::fromUtf8(e.what());
            if (!Progress.ContinueWithoutBackup(reason))
                throw NoBackup(reason);
        }
    }

    QString FileName;
    TProgress& Progress;
    QString Name;
    TSeenFile Seen;
    Beside<QString> Copying;
};

// The write of file as fileName, which its backup guards: the file is replaced only when what
// the backup was copied from is what the new values were placed into (TFileHandler::SetBeforeReplace).
void WriteGuarded(TFileHandler& file, TakenBackup& backup, const std::function<void()>& write)
{
    file.SetBeforeReplace([&backup] { return backup.Copied(); });
    const struct Unhook {
        TFileHandler& File;
        ~Unhook() { File.SetBeforeReplace({}); }
    } unhook{file};
    write();
    backup.Finish(); // a handler that writes no file of its own runs no hook
}

// Places pens into the file as it is on disk now, before anything is backed up or written;
// false when that changes nothing. Throws the reason when they cannot be placed.
bool PrepareWrite(TFileHandler& file, const APen& pens)
{
    // The refusal is the one message the caller shows, instead of SetPens' own and then its own.
    TMessageCapture reported;
    file.SetPens(pens);
    const QString refusal = file.UpdateRefusal();
    if (!refusal.isEmpty())
        throw std::runtime_error(refusal.toStdString());
    return file.UpdateChangesFile();
}
// The writes of Save: the pens placed, then the backup made while the new file is written,
// which replaces the old one once the backup is complete.
TOutcome WriteChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                      const TCommandEnv& env)
{
    if (!PrepareWrite(file, pens))
        return UnchangedOutcome();
    TakenBackup backup(fileName, progress, env, true);
    WriteGuarded(file, backup, [&] { file.SaveToFile(fileName); });
    TOutcome outcome;
    outcome.Backup = backup.Keep();
    RecordApplied(fileName, file.WrittenPens(), file.GetTablets(), file.GetApps());
    return outcome;
}
} // namespace

TProgress::~TProgress() = default;

TCommandEnv SystemCommandEnv()
{
    return {&SystemServiceManager(), [] { return QDateTime::currentDateTime(); }};
}

bool TProgress::ContinueWithoutBackup(const QString&)
{
    return false;
}

TOutcome ApplyChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                      const TCommandEnv& env)
{
    bool stopped = false; // asked to stop and not yet asked to start
    try {
        progress.Step(Stopping());
        StopTabletServices(*env.Services);
        stopped = true;
        progress.Pause(2000);

        progress.Step(BackingUp());
        TOutcome outcome;
        if (PrepareWrite(file, pens)) {
            TakenBackup backup(fileName, progress, env);
            progress.Pause(300);

            progress.Step(QCoreApplication::translate("WorkflowText", "Saving new settings..."));
            WriteGuarded(file, backup, [&] { file.SaveToFile(fileName); });
            outcome.Backup = backup.Keep();
            RecordApplied(fileName, file.WrittenPens(), file.GetTablets(), file.GetApps());
        } else {
            outcome.Unchanged = true;
        }
        progress.Pause(300);

        progress.Step(Restarting());
        stopped = false;
        StartTabletServices(*env.Services);
        progress.Pause(300);

        progress.Step(outcome.Unchanged ? NothingChanged() : QCoreApplication::translate("WorkflowText", "Changes applied..."));
        progress.Pause(1200);
        return outcome;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (stopped)
            StartAgain(progress, env);
        return FailedOutcome(TextOf(error));
    }
}

TOutcome SaveChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                     const TCommandEnv& env)
{
    try {
        progress.Step(QCoreApplication::translate("WorkflowText", "Saving changes..."));
        const TOutcome outcome = WriteChanges(file, fileName, pens, progress, env);
        progress.Pause(300);

        progress.Step(outcome.Unchanged ? NothingChanged() : QCoreApplication::translate("WorkflowText", "Changes saved..."));
        progress.Pause(1200);
        return outcome;
    } catch (...) {
        return FailedOutcome(TextOf(std::current_exception()));
    }
}

TOutcome QuickSave(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                   const TCommandEnv& env)
{
    try {
        return WriteChanges(file, fileName, pens, progress, env);
    } catch (...) {
        return FailedOutcome(TextOf(std::current_exception()));
    }
}

bool CanRestoreBackupPoint(const QString& fileName)
{
    // A file the driver's reinstall removed is restored all the same.
    return (QFileInfo(fileName).isFile() || !QFileInfo::exists(fileName)) && !BackupPointOf(fileName).isEmpty();
}

TRestore RestoreBackupPoint(TFileHandler& file, const QString& fileName, TProgress& progress, const TCommandEnv& env)
{
    // Only the file's own point: another file's is never written over it.
    const QString point = BackupPointOf(fileName);
    if (point.isEmpty())
        throw std::runtime_error("There is no backup point of " + QDir::toNativeSeparators(fileName).toStdString() + ".");
    return RestoreBackup(file, fileName, point, progress, env);
}

TRestore RestoreBackup(TFileHandler& file, const QString& fileName, const QString& backup, TProgress& progress,
                       const TCommandEnv& env)
{
    progress.Step(Stopping());
    StopTabletServices(*env.Services); // a refusal goes to the caller before anything was touched
    progress.Pause(2000);

    TRestore result = TRestore::Restored;
    try {
        progress.Step(BackingUp());
        // The backup is read first: one that is not a preference file leaves the file in use,
        // and no backup of it, as they were.
        file.LoadFromFile(backup);
        std::optional<TakenBackup> taken;
        if (!file.IsValid()) {
            result = TRestore::Unreadable;
        } else {
            try {
                taken.emplace(fileName, progress, env);
            } catch (const NoBackup&) {
                result = TRestore::NoBackup;
            }
        }
        progress.Pause(300);

        if (result == TRestore::Restored) {
            progress.Step(QCoreApplication::translate("WorkflowText", "Restoring settings..."));
            WriteGuarded(file, *taken, [&] { file.Save(); }); // the backup's bytes, exactly
            taken->Keep();
            RecordApplied(fileName, file.WrittenPens(), file.GetTablets(), file.GetApps());
            progress.Pause(300);
        }
    } catch (...) {
        StartAgain(progress, env);
        throw;
    }

    progress.Step(Restarting());
    StartTabletServices(*env.Services);
    progress.Pause(300);

    if (result == TRestore::Restored) {
        progress.Step(QCoreApplication::translate("WorkflowText", "Backup restored..."));
        progress.Pause(1200);
    }
    return result;
}
