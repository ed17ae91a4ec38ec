#pragma once
// The timestamped backups as a history: which file each was taken from, and the list of one
// file's backups, newest first.

#include <QDateTime>
#include <QList>
#include <QString>

// Notes in the Backup folder's log that backup was taken from source.
void RecordBackup(const QString& backup, const QString& source);

struct TBackupEntry {
    QString Path;
    QDateTime When;      // from the name; invalid when the name does not parse
    int Number = 1;      // 2, 3, ... for the later backups of one second
    qint64 Size = 0;
    bool SourceKnown = false; // recorded as the file's; backups of earlier versions are not
    bool Desktop = false;     // a desktop's stylus values, not a preference file
};

// The backups of prefFile in the Backup folder, newest first; those whose names do not parse
// come last, by name. Backups recorded as another file's are left out; those with no record
// (from earlier versions) are listed.
QList<TBackupEntry> ListBackups(const QString& prefFile);

// The time and number a backup name stands for; false when it does not parse.
bool ParseBackupName(const QString& fileName, QDateTime& when, int& number);

// Where a backup of a desktop's stylus values taken at local goes:
// BackupFolder() + "/Desktop_mm-dd-yyyy_hh-nn-ss.txt" (a later one of the same second is numbered).
QString DesktopBackupName(const QDateTime& local);
// The time and number a desktop backup's name stands for; false when it is not one.
bool ParseDesktopBackupName(const QString& fileName, QDateTime& when, int& number);
// The desktop backups in the Backup folder, newest first.
QList<TBackupEntry> ListDesktopBackups();

// A field of a one-line record (the backup log's, a desktop backup's) with its line breaks, tabs
// and '%' written as %XX, so that the record stays one line whatever the field holds;
// QByteArray::fromPercentEncoding reads it back.
QByteArray EscapedField(const QString& text);
