#include "backup_history.h"

#include "data_class.h"
#include "system_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace {
QString LogName()
{
    return BackupFolder() + QStringLiteral("/Backups.log");
}

// Backup name -> the file it was taken from.
QHash<QString, QString> ReadLog()
{
    QHash<QString, QString> sources;
    QFile log(LogName());
    if (!log.open(QIODevice::ReadOnly))
        return sources;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            sources.insert(QString::fromUtf8(line.left(tab)), QString::fromUtf8(line.mid(tab + 1)).trimmed());
    }
    return sources;
}

bool IsBackupFile(const QFileInfo& info)
{
    const QString name = info.fileName();
    return info.isFile() && !name.startsWith(QLatin1Char('.')) && !name.startsWith(QStringLiteral("FirstRunBackup"))
        && name.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive);
}
} // namespace

void RecordBackup(const QString& backup, const QString& source)
{
    QFile log(LogName());
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // the backup itself is what matters; the history then lists it as unrecorded
    // One short write: appends of a few bytes do not interleave with another writer's.
    log.write(QFileInfo(backup).fileName().toUtf8() + '\t'
              + QDir::toNativeSeparators(QFileInfo(source).absoluteFilePath()).toUtf8() + '\n');
}

bool ParseBackupName(const QString& fileName, QDateTime& when, int& number)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Tablet_(\\d\\d)-(\\d\\d)-(\\d{4})_(\\d\\d)-(\\d\\d)-(\\d\\d)(?:-(\\d+))?\\.bak$"));
    const QRegularExpressionMatch m = pattern.match(fileName);
    if (!m.hasMatch())
        return false;
    const QDate date(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!date.isValid() || !time.isValid())
        return false;
    when = QDateTime(date, time);
    number = m.captured(7).isEmpty() ? 1 : m.captured(7).toInt();
    return true;
}

QList<TBackupEntry> ListBackups(const QString& prefFile)
{
    const QHash<QString, QString> sources = ReadLog();
    QList<TBackupEntry> list;
    const QFileInfoList files = QDir(BackupFolder()).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : files) {
        if (!IsBackupFile(info))
            continue;
        TBackupEntry entry;
        entry.Path = info.filePath();
        entry.Size = info.size();
        const auto source = sources.constFind(info.fileName());
        if (source != sources.cend()) {
            if (!IsSameFile(*source, prefFile))
                continue;
            entry.SourceKnown = true;
        }
        ParseBackupName(info.fileName(), entry.When, entry.Number);
        list.append(entry);
    }
    std::stable_sort(list.begin(), list.end(), [](const TBackupEntry& a, const TBackupEntry& b) {
        if (a.When.isValid() != b.When.isValid())
            return a.When.isValid();
        if (!a.When.isValid())
            return false; // by name, as listed
        if (a.When != b.When)
            return a.When > b.When;
        return a.Number > b.Number;
    });
    return list;
}
