/*
 * Names the backup files and keeps the state that preference file handlers share. A derived class
 * fills the protected members as it loads or takes new pens, and the getters hand them out.
 * CreateBackup picks the name and leaves the writing to WriteBackup, which by default goes through
 * the derived SaveToFile. The other virtuals answer for a format that refuses nothing and finds no
 * conflicts.
 */
#include "data_class.h"

#include "app_dir.h"
#include "messages.h"

#include <QCoreApplication>
#include <QDir>


QString BackupFolder()
{
    return AppDir() + QStringLiteral("Backup");
}

QString BackupPointName()
{
    return BackupFolder() + QStringLiteral("/FirstRunBackup.bak");
}

QString TimestampedBackupName(const QDateTime& local)
{
    // Fixed digits, whatever the locale says.
    const QDate d = local.date();
    const QTime t = local.time();
    // The month comes first: 5 March 2024, 14:07:09 gives "/Tablet_03-05-2024_14-07-09.bak".
    return BackupFolder()
        + QString::asprintf("/Tablet_%02d-%02d-%04d_%02d-%02d-%02d.bak", d.month(), d.day(), d.year(),
                            t.hour(), t.minute(), t.second());
}

TFileHandler::TFileHandler(const QString& fileName)
    : FileName(fileName)
{
}

TFileHandler::~TFileHandler() = default;

bool TFileHandler::IsValid() const
{
    return Valid;
}

void TFileHandler::CreateBackup()
{
    if (!Valid)
        return;
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(BackupFolder()))
        return;
    // Formed once: the message names the file that was actually tried.
    const QString name = TimestampedBackupName(BackupTime());
    // Whatever type WriteBackup throws ends here as a message.
    try {
        WriteBackup(name);
    } catch (...) {
        ShowMessage(QCoreApplication::translate("TFileHandler", "Unable to create backup: ") + QDir::toNativeSeparators(name));
    }
}

void TFileHandler::WriteBackup(const QString& backupName)
{
    SaveToFile(backupName);
}

APen TFileHandler::GetPens() const
{
    return Pens;
}

ATabletInfo TFileHandler::GetTablets() const
{
    return Tablets;
}

AAppInfo TFileHandler::GetApps() const
{
    return Apps;
}

QDateTime TFileHandler::BackupTime() const
{
    return QDateTime::currentDateTime();
}

QString TFileHandler::UpdateRefusal() const
{
    return {};
}

bool TFileHandler::UpdateChangesFile() const
{
    return true;
}

QStringList TFileHandler::ConflictingPens(const APen&)
{
    return {};
}

void TFileHandler::SetOverwriteConflicts(bool) {}

void TFileHandler::SetBeforeReplace(std::function<std::optional<TSeenFile>()> hook)
{
    BeforeReplace = std::move(hook);
}

void TFileHandler::SetAskedValues(const QList<TCurveFieldSet>& asked)
{
    // TXMLHandler::SetPens empties this list when it ends, even on failure, so it must be set
    // again before each call.
    Asked = asked;
}

APen TFileHandler::WrittenPens() const
{
    return Pens;
}
