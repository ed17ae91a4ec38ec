#pragma once
// Each preference file's backup point: one copy of the file kept in the Backup folder, with a
// record of the file it was taken from, so that a restore never writes one file's point into
// another. Backup/FirstRunBackup.bak stays the point of the file it was first taken from (users
// of earlier versions have it under that name); every other file gets a point named after it.

#include <QString>

class TFileHandler;

// The file beside a point that records which preference file it belongs to.
QString BackupPointRecordName(const QString& point);

// The point recorded for prefFile, or empty when it has none.
QString BackupPointOf(const QString& prefFile);

// FirstRunBackup.bak from an earlier version, which recorded nothing: whose it is, only the
// user can say.
bool HasUnrecordedBackupPoint();
// The user said it is prefFile's: record it so.
void ClaimUnrecordedBackupPoint(const QString& prefFile);

// At a load: writes the handler's document as prefFile's point when it has none yet. An
// unrecorded point waits for the user to claim it; nothing is written meanwhile. Throws.
void TakeFirstBackupPoint(TFileHandler& file, const QString& prefFile);

// The create-backup-point command: writes the handler's document, as last read or written, as
// prefFile's point, replacing its old one. Throws.
void CreateBackupPoint(TFileHandler& file, const QString& prefFile);
