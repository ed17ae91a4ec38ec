#pragma once
// The timestamped backup taken right before a write: the file's bytes as they are on disk.

#include "file_io.h"

#include <QDateTime>
#include <QString>

// Creates the Backup folder if needed; throws FileError saying why it cannot be had.
void MakeBackupFolder();

// Copies file, byte for byte, to a new timestamped backup named by the local time now (numbered
// when the name is taken) and returns its name. The backup is a file of its own (file_io.h,
// CopyToNewFile): no later write to file changes it. It is not yet in the history: the caller
// records it once the write it guards has happened (backup_history.h), or removes it when the
// write did not. Throws FileError with the reason when no backup could be made.
// seen, if given, gets what the copy was made from (file_io.h).
QString CopyToTimestampedBackup(const QString& file, const QDateTime& now, TSeenFile* seen = nullptr);
