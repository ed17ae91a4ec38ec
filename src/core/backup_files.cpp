/*
 * Ensures the backup folder exists before copying into it, so a folder problem is reported with
 * its own reason.
 */
#include "backup_files.h"

#include "data_class.h"
#include "file_io.h"

#include <QDir>
#include <QFileInfo>

void MakeBackupFolder()
{
    const QString folder = BackupFolder();
    // mkpath also succeeds when the folder already exists, so calling this before every backup is
    // fine.
    if (QDir().mkpath(folder))
        return;
    const QString shown = QDir::toNativeSeparators(folder);
    if (QFileInfo(folder).exists() && !QFileInfo(folder).isDir())
        throw FileError(QStringLiteral("%1 is a file, not a folder").arg(shown).toStdString());
    throw FileError(QStringLiteral("the folder %1 cannot be created").arg(shown).toStdString());
}

QString CopyToTimestampedBackup(const QString& file, const QDateTime& now, TSeenFile* seen)
{
    MakeBackupFolder();
    return CopyToNewFile(file, TimestampedBackupName(now), seen);
}
