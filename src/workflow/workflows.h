#pragma once
// The commands that write the preference file, as ordered steps: Apply, Save, Quick save,
// Restore backup point and Create backup point. No widgets here: the main window runs these
// behind its progress window, and a tool without windows can run the very same steps.
//
// What the user must confirm, and the messages that close a command, stay with the caller;
// the texts are here so that every caller uses the same words.

#include "tt_typedef.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>

class ServiceManager;
class TFileHandler;

// What the commands take from outside the program: the driver's services and the clock that
// names the backups. The window and the tool pass the real ones, tests pass fakes.
struct TCommandEnv {
    ServiceManager* Services; // never null
    std::function<QDateTime()> Clock;
};
// The computer's service manager and the local clock.
TCommandEnv SystemCommandEnv();

// How a running command shows its steps, waits between them and asks its one question.
class TProgress {
public:
    virtual ~TProgress();
    // The step now under way, shown before its work starts. The first call begins the display.
    virtual void Step(const QString& text) = 0;
    // The fixed pause after a step.
    virtual void Pause(int milliseconds) = 0;
    // No backup of the file could be made before the write (reason says why): write without
    // one? By default, no: nothing is written.
    virtual bool ContinueWithoutBackup(const QString& reason);
};

// Shows nothing and never waits: for the commands that run without a progress window.
class TSilentProgress : public TProgress {
public:
    void Step(const QString&) override {}
    void Pause(int) override {}
};

// How a command that guards its work ended. On failure, Error is the failed step's own text;
// the window shows only the command's fixed message, a tool may show both.
struct TOutcome {
    bool Ok = true;
    QString Error;
    bool Unchanged = false; // the file already held these curves: nothing was written or backed up
    QString Backup;         // the backup taken before the write; empty when none was
};

// Every command that writes first places the new values into the file as it is on disk (the
// handler's SetPens): values another program changed meanwhile stay, and where it changed one the
// edit changes too, the command fails naming the pens, before anything is backed up or written.
// A write that changes nothing ends there (TOutcome::Unchanged). Otherwise the file, byte for
// byte as it is on disk right then, is copied to a new timestamped backup, which stays only when
// the write happened. When that copy cannot be made, progress is asked whether to go on without
// one; by default nothing is written.

// Apply: asks the driver's services to stop, places pens, takes the backup and saves the file as
// fileName, asks the services to start. When a step after the stop
// fails, the services are still asked to start before this returns.
TOutcome ApplyChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                      const TCommandEnv& env);

// Save: pens placed, the backup, the file saved as fileName; services untouched.
TOutcome SaveChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                     const TCommandEnv& env);

// Quick save: the writes of Save with no steps shown and no pauses; progress only answers.
TOutcome QuickSave(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress,
                   const TCommandEnv& env);

// Restore needs fileName's own backup point (backup_point.h); the file itself may be missing.
bool CanRestoreBackupPoint(const QString& fileName);

enum class TRestore {
    Restored,
    Unreadable, // the backup point is not a preference file: nothing was written
    NoBackup,   // no backup of the file could be made and progress said not to go on
};

// Restore: asks the services to stop, reads fileName's backup point into the handler, takes the
// backup of fileName (the handler's own file, when it exists) and writes the point's bytes, exactly,
// over fileName, asks the services to start. Errors are not caught: they reach the caller unchanged, after the services
// were asked to start again if they had been asked to stop. Either way the handler no longer
// holds what the caller showed: read the file again.
TRestore RestoreBackupPoint(TFileHandler& file, const QString& fileName, TProgress& progress, const TCommandEnv& env);

// The same steps with any backup of fileName (a timestamped one from its history) in place of
// its backup point.
TRestore RestoreBackup(TFileHandler& file, const QString& fileName, const QString& backup, TProgress& progress,
                       const TCommandEnv& env);

// The words the commands use.
namespace WorkflowText {
inline QString ApplyQuestion() { return QCoreApplication::translate("WorkflowText", "Apply new settings?\r\n\r\n(Please close all tablet-related applications)"); }
inline QString ApplyCaption() { return QCoreApplication::translate("WorkflowText", "Apply changes"); }
inline QString ApplyTitle() { return QCoreApplication::translate("WorkflowText", "Applying changes"); }
inline QString ApplyFailed() { return QCoreApplication::translate("WorkflowText", "Unable to write new preference file..."); }
inline QString SaveQuestion() { return QCoreApplication::translate("WorkflowText", "Save changes?"); }
inline QString SaveCaption() { return QCoreApplication::translate("WorkflowText", "Save preference file"); }
inline QString SaveTitle() { return QCoreApplication::translate("WorkflowText", "Saving changes..."); }
inline QString SaveFailed() { return QCoreApplication::translate("WorkflowText", "Save file error..."); }
inline QString BackupPointQuestion() { return QCoreApplication::translate("WorkflowText", "Overwrite last backup point?"); }
inline QString BackupPointCaption() { return QCoreApplication::translate("WorkflowText", "Backup preference file"); }
inline QString BackupPointCreated() { return QCoreApplication::translate("WorkflowText", "Backup point created..."); }
inline QString RestoreQuestion() { return QCoreApplication::translate("WorkflowText", "Restore and Apply backup point?\r\n\r\n(Please close all tablet-related aplications!)"); }
inline QString RestoreCaption() { return QCoreApplication::translate("WorkflowText", "Restore preference file"); }
inline QString RestoreTitle() { return QCoreApplication::translate("WorkflowText", "Applying changes"); }
inline QString RestoreFailed() { return QCoreApplication::translate("WorkflowText", "Unable to restore backup..."); }
inline QString NothingWritten() { return QCoreApplication::translate("WorkflowText", "Nothing was written."); }
inline QString BackupFailed() { return QCoreApplication::translate("WorkflowText", "Unable to create backup: "); }
inline QString WriteWithoutBackupQuestion(const QString& reason)
{
    return BackupFailed() + reason + QCoreApplication::translate("WorkflowText", "\r\n\r\nWrite the file without a backup?");
}
} // namespace WorkflowText
