#include "workflows.h"

#include "backup_files.h"
#include "backup_point.h"
#include "data_class.h"
#include "messages.h"
#include "tablet_services.h"

#include <QDir>
#include <QFileInfo>

#include <exception>
#include <optional>
#include <stdexcept>

namespace {
const QString Stopping = QStringLiteral("Stopping service...");
const QString BackingUp = QStringLiteral("Creating a backup...");
const QString Restarting = QStringLiteral("Restarting service...");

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

// Asks the driver's services to start again after a step that followed their stop failed:
// a failed write must not leave the tablet without its driver. The step's own error is what
// the caller reports, so a failure here adds nothing to it.
void StartAgain(TProgress& progress, const TCommandEnv& env) noexcept
{
    try {
        progress.Step(Restarting);
        StartTabletServices(*env.Services);
    } catch (...) {
    }
}

// The user chose to write nothing rather than write without a backup.
struct NoBackup : std::runtime_error {
    explicit NoBackup(const QString& reason)
        : std::runtime_error((WorkflowText::BackupFailed() + reason + QStringLiteral(". Nothing was written.")).toStdString())
    {
    }
};

// The copy of what the write is about to replace. Throws NoBackup when there is none and the
// user does not want to go on without it. The copy may share its bytes with the file until the
// write replaces it; when the write does not happen, it gets bytes of its own as it goes.
class TakenBackup {
public:
    TakenBackup(const QString& fileName, TProgress& progress, const TCommandEnv& env)
        : FileName(fileName)
    {
        try {
            Name = CopyToTimestampedBackup(fileName, env.Clock());
        } catch (const std::exception& e) {
            const QString reason = QString::fromUtf8(e.what());
            if (!progress.ContinueWithoutBackup(reason))
                throw NoBackup(reason);
        }
    }
    ~TakenBackup()
    {
        try {
            if (!Name.isEmpty())
                KeepBackupApart(Name, FileName);
        } catch (...) {
            // The backup stays as it is: still the file's bytes, shared.
        }
    }
    TakenBackup(const TakenBackup&) = delete;
    TakenBackup& operator=(const TakenBackup&) = delete;

private:
    QString FileName;
    QString Name;
};

void WritePens(TFileHandler& file, const QString& fileName, const APen& pens)
{
    // After a SetPens that could not place every value, SaveToFile refuses to write and says
    // why: that is the one message the caller shows, instead of SetPens' own and then its own.
    TMessageCapture reported;
    file.SetPens(pens);
    file.SaveToFile(fileName);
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
        progress.Step(Stopping);
        StopTabletServices(*env.Services);
        stopped = true;
        progress.Pause(2000);

        progress.Step(BackingUp);
        {
            const TakenBackup backup(fileName, progress, env);
            progress.Pause(300);

            progress.Step(QStringLiteral("Saving new settings..."));
            WritePens(file, fileName, pens);
        }
        progress.Pause(300);

        progress.Step(Restarting);
        stopped = false;
        StartTabletServices(*env.Services);
        progress.Pause(300);

        progress.Step(QStringLiteral("Changes applied..."));
        progress.Pause(1200);
        return {};
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (stopped)
            StartAgain(progress, env);
        return {false, TextOf(error)};
    }
}

TOutcome SaveChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                     const TCommandEnv& env)
{
    try {
        progress.Step(QStringLiteral("Saving changes..."));
        {
            const TakenBackup backup(fileName, progress, env);
            WritePens(file, fileName, pens);
        }
        progress.Pause(300);

        progress.Step(QStringLiteral("Changes saved..."));
        progress.Pause(1200);
        return {};
    } catch (...) {
        return {false, TextOf(std::current_exception())};
    }
}

TOutcome QuickSave(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                   const TCommandEnv& env)
{
    try {
        const TakenBackup backup(fileName, progress, env);
        WritePens(file, fileName, pens);
        return {};
    } catch (...) {
        return {false, TextOf(std::current_exception())};
    }
}

bool CanRestoreBackupPoint(const QString& fileName)
{
    return QFileInfo(fileName).isFile() && !BackupPointOf(fileName).isEmpty();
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
    progress.Step(Stopping);
    StopTabletServices(*env.Services); // a refusal goes to the caller before anything was touched
    progress.Pause(2000);

    TRestore result = TRestore::Restored;
    try {
        progress.Step(BackingUp);
        std::optional<TakenBackup> taken;
        try {
            taken.emplace(fileName, progress, env);
        } catch (const NoBackup&) {
            result = TRestore::NoBackup;
        }
        progress.Pause(300);

        if (result == TRestore::Restored) {
            progress.Step(QStringLiteral("Restoring settings..."));
            file.LoadFromFile(backup);
            // A backup that is not a preference file would leave an empty or partial document
            // in the handler: the file in use stays as it is.
            if (file.IsValid())
                file.Save();
            else
                result = TRestore::Unreadable;
            progress.Pause(300);
        }
    } catch (...) {
        StartAgain(progress, env);
        throw;
    }

    progress.Step(Restarting);
    StartTabletServices(*env.Services);
    progress.Pause(300);

    if (result == TRestore::Restored) {
        progress.Step(QStringLiteral("Backup restored..."));
        progress.Pause(1200);
    }
    return result;
}
