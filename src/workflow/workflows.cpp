#include "workflows.h"

#include "data_class.h"
#include "tablet_services.h"

#include <QFileInfo>

#include <exception>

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
void StartAgain(TProgress& progress) noexcept
{
    try {
        progress.Step(Restarting);
        StartTabletServices();
    } catch (...) {
    }
}

void WritePens(TFileHandler& file, const QString& fileName, const APen& pens)
{
    // After a SetPens that could not place every value, SaveToFile refuses to write.
    file.SetPens(pens);
    file.SaveToFile(fileName);
}
} // namespace

TProgress::~TProgress() = default;

TOutcome ApplyChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress)
{
    bool stopped = false; // asked to stop and not yet asked to start
    try {
        progress.Step(Stopping);
        StopTabletServices();
        stopped = true;
        progress.Pause(2000);

        progress.Step(BackingUp);
        file.CreateBackup();
        progress.Pause(300);

        progress.Step(QStringLiteral("Saving new settings..."));
        WritePens(file, fileName, pens);
        progress.Pause(300);

        progress.Step(Restarting);
        stopped = false;
        StartTabletServices();
        progress.Pause(300);

        progress.Step(QStringLiteral("Changes applied..."));
        progress.Pause(1200);
        return {};
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (stopped)
            StartAgain(progress);
        return {false, TextOf(error)};
    }
}

TOutcome SaveChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress)
{
    try {
        progress.Step(QStringLiteral("Saving changes..."));
        file.CreateBackup();
        WritePens(file, fileName, pens);
        progress.Pause(300);

        progress.Step(QStringLiteral("Changes saved..."));
        progress.Pause(1200);
        return {};
    } catch (...) {
        return {false, TextOf(std::current_exception())};
    }
}

TOutcome QuickSave(TFileHandler& file, const QString& fileName, const APen& pens)
{
    try {
        file.CreateBackup();
        WritePens(file, fileName, pens);
        return {};
    } catch (...) {
        return {false, TextOf(std::current_exception())};
    }
}

bool CanRestoreBackupPoint(const QString& fileName)
{
    return QFileInfo(BackupPointName()).isFile() && QFileInfo(fileName).isFile();
}

TRestore RestoreBackupPoint(TFileHandler& file, TProgress& progress)
{
    progress.Step(Stopping);
    StopTabletServices(); // a refusal goes to the caller before anything was touched
    progress.Pause(2000);

    TRestore result = TRestore::Restored;
    try {
        progress.Step(BackingUp);
        file.CreateBackup();
        progress.Pause(300);

        progress.Step(QStringLiteral("Restoring settings..."));
        file.LoadFromFile(BackupPointName());
        // A backup point that is not a preference file would leave an empty or partial
        // document in the handler: the file in use stays as it is.
        if (file.IsValid())
            file.Save();
        else
            result = TRestore::Unreadable;
        progress.Pause(300);
    } catch (...) {
        StartAgain(progress);
        throw;
    }

    progress.Step(Restarting);
    StartTabletServices();
    progress.Pause(300);

    if (result == TRestore::Restored) {
        progress.Step(QStringLiteral("Backup restored..."));
        progress.Pause(1200);
    }
    return result;
}

void CreateBackupPoint(TFileHandler& file)
{
    file.SaveToFile(BackupPointName());
}
