#pragma once
// The commands that write the preference file, as ordered steps: Apply, Save, Quick save,
// Restore backup point and Create backup point. No widgets here: the main window runs these
// behind its progress window, and a tool without windows can run the very same steps.
//
// What the user must confirm, and the messages that close a command, stay with the caller;
// the texts are here so that every caller uses the same words.

#include "tt_typedef.h"

#include <QString>

class TFileHandler;

// How a running command shows its steps and waits between them.
class TProgress {
public:
    virtual ~TProgress();
    // The step now under way, shown before its work starts. The first call begins the display.
    virtual void Step(const QString& text) = 0;
    // The fixed pause after a step.
    virtual void Pause(int milliseconds) = 0;
};

// How a command that guards its work ended. On failure, Error is the failed step's own text;
// the window shows only the command's fixed message, a tool may show both.
struct TOutcome {
    bool Ok = true;
    QString Error;
};

// Apply: asks the driver's services to stop, takes a timestamped backup, writes pens into the
// handler's document and saves it as fileName, asks the services to start. When a step after
// the stop fails, the services are still asked to start before this returns.
TOutcome ApplyChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress);

// Save: a timestamped backup, then pens written and saved as fileName; services untouched.
TOutcome SaveChanges(TFileHandler& file, const QString& fileName, const APen& pens, TProgress& progress);

// Quick save: the writes of Save with no steps shown and no pauses.
TOutcome QuickSave(TFileHandler& file, const QString& fileName, const APen& pens);

// Restore needs both the backup point and the file in use (fileName).
bool CanRestoreBackupPoint(const QString& fileName);

enum class TRestore {
    Restored,
    Unreadable, // the backup point is not a preference file: nothing was written
};

// Restore: asks the services to stop, takes a timestamped backup, reads the backup point into
// the handler and writes it over the handler's own file, asks the services to start. Errors
// are not caught: they reach the caller unchanged, after the services were asked to start
// again if they had been asked to stop. Either way the handler no longer holds what the
// caller showed: read the file again.
TRestore RestoreBackupPoint(TFileHandler& file, TProgress& progress);

// Writes the handler's document, as last read or written, to the backup point. Throws.
void CreateBackupPoint(TFileHandler& file);

// The words the commands use.
namespace WorkflowText {
inline QString ApplyQuestion() { return QStringLiteral("Apply new settings?\r\n\r\n(Please close all tablet-related applications)"); }
inline QString ApplyCaption() { return QStringLiteral("Apply changes"); }
inline QString ApplyTitle() { return QStringLiteral("Applying changes"); }
inline QString ApplyFailed() { return QStringLiteral("Unable to write new preference file..."); }
inline QString SaveQuestion() { return QStringLiteral("Save changes?"); }
inline QString SaveCaption() { return QStringLiteral("Save preference file"); }
inline QString SaveTitle() { return QStringLiteral("Saving changes..."); }
inline QString SaveFailed() { return QStringLiteral("Save file error..."); }
inline QString BackupPointQuestion() { return QStringLiteral("Overwrite last backup point?"); }
inline QString BackupPointCaption() { return QStringLiteral("Backup preference file"); }
inline QString BackupPointCreated() { return QStringLiteral("Backup point created..."); }
inline QString RestoreQuestion() { return QStringLiteral("Restore and Apply backup point?\r\n\r\n(Please close all tablet-related aplications!)"); }
inline QString RestoreCaption() { return QStringLiteral("Restore preference file"); }
inline QString RestoreTitle() { return QStringLiteral("Applying changes"); }
inline QString RestoreFailed() { return QStringLiteral("Unable to restore backup..."); }
} // namespace WorkflowText
