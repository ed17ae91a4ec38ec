#pragma once
// The timestamped backup taken right before a write: the file's bytes as they are on disk.

#include <QDateTime>
#include <QString>

// Creates the Backup folder if needed; throws FileError saying why it cannot be had.
void MakeBackupFolder();

// Copies file, byte for byte, to a new timestamped backup named by the local time now (numbered
// when the name is taken) and returns its name. Throws FileError with the reason when no backup
// could be made.
//
// Where the system allows, the backup is a second name for the file's bytes rather than a copy of
// them: every write replaces the file with a new one and leaves those bytes as they are. Until a
// write has done so, the two share their bytes; a caller whose write did not happen calls
// KeepBackupApart.
QString CopyToTimestampedBackup(const QString& file, const QDateTime& now);

// Gives a backup that still shares its bytes with file a copy of its own. Throws FileError.
void KeepBackupApart(const QString& backup, const QString& file);
