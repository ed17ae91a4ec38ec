#include "backup_history.h"

#include "data_class.h"
#include "file_io.h"
#include "input_file.h"
#include "system_files.h"

#include <QDir>
#include <QDirIterator>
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

// The log keeps at most this much of its end in view: backups older than that are listed as
// unrecorded, and a huge or damaged log costs no more than this to read.
constexpr qint64 LogTail = InputLimit::BackupLogTail;


// Backup name -> the file it was taken from, from the end of the log.
QHash<QString, QString> ReadLog()
{
    QHash<QString, QString> sources;
    bool partial = false;
    QList<QByteArray> lines;
    try {
        // Only the log itself: a link standing at its name, or anything but a regular file, is no log.
        lines = ReadInputTail(LogName(), LogTail, partial, TInputFile::NoLinks).split('\n');
    } catch (const FileError&) {
        return sources;
    }
    if (partial && !lines.isEmpty())
        lines.removeFirst(); // the rest of a record that began before the tail
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            sources.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(line.left(tab))),
                           QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(tab + 1))));
    }
    return sources;
}

bool IsBackupFile(const QFileInfo& info)
{
    const QString name = info.fileName();
    return info.isFile() && !name.startsWith(QLatin1Char('.')) && !name.startsWith(QStringLiteral("FirstRunBackup"))
        && name.endsWith(QStringLiteral(".bak"), Qt::CaseInsensitive);
}

// The time and number of a name matched as Prefix_mm-dd-yyyy_hh-nn-ss[-N].ext.
bool ParseStamped(const QRegularExpressionMatch& m, QDateTime& when, int& number)
{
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

// Newest first by the time and number in their names; those whose names do not parse last, by name.
QList<TBackupEntry> NewestFirst(QList<TBackupEntry> list)
{
    // Sorted on plain numbers: comparing local date-times goes through the time zone every time.
    struct Key {
        bool Valid;
        qint64 Seconds;
        int Number;
        qsizetype Index;
    };
    QList<Key> keys;
    keys.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QDateTime& when = list.at(i).When;
        const qint64 seconds = when.isValid() ? when.date().toJulianDay() * 86400 + when.time().msecsSinceStartOfDay() / 1000 : 0;
        keys.append({when.isValid(), seconds, list.at(i).Number, i});
    }
    std::sort(keys.begin(), keys.end(), [&list](const Key& a, const Key& b) {
        if (a.Valid != b.Valid)
            return a.Valid;
        if (!a.Valid)
            return list.at(a.Index).Path < list.at(b.Index).Path;
        if (a.Seconds != b.Seconds)
            return a.Seconds > b.Seconds;
        return a.Number > b.Number;
    });
    QList<TBackupEntry> sorted;
    sorted.reserve(list.size());
    for (const Key& k : keys)
        sorted.append(std::move(list[k.Index]));
    return sorted;
}
} // namespace

void RecordBackup(const QString& backup, const QString& source)
{
    // One short write: appends of a few bytes do not interleave with another writer's. A record
    // that cannot be written only leaves the backup listed as unrecorded.
    const QByteArray record = EscapedField(QFileInfo(backup).fileName()) + '\t'
        + EscapedField(QDir::toNativeSeparators(QFileInfo(source).absoluteFilePath())) + '\n';
    AppendToFile(LogName(), std::string_view(record.constData(), size_t(record.size())));
}

bool ParseBackupName(const QString& fileName, QDateTime& when, int& number)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Tablet_(\\d\\d)-(\\d\\d)-(\\d{4})_(\\d\\d)-(\\d\\d)-(\\d\\d)(?:-(\\d+))?\\.bak$"));
    return ParseStamped(pattern.match(fileName), when, number);
}

QList<TBackupEntry> ListBackups(const QString& prefFile)
{
    const QHash<QString, QString> sources = ReadLog();
    // The log names the same few files over and over: each is compared with prefFile once.
    QHash<QString, bool> sameFile;
    QList<TBackupEntry> list;
    // Unsorted: the sort below orders by time and, for the names that do not parse, by name.
    QDirIterator files(BackupFolder(), QDir::Files | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        const QFileInfo info = files.fileInfo();
        if (!IsBackupFile(info))
            continue;
        TBackupEntry entry;
        entry.Path = info.filePath();
        entry.Size = info.size();
        const auto source = sources.constFind(info.fileName());
        if (source != sources.cend()) {
            auto same = sameFile.constFind(*source);
            if (same == sameFile.cend())
                same = sameFile.insert(*source, IsSameFile(*source, prefFile));
            if (!*same)
                continue;
            entry.SourceKnown = true;
        }
        ParseBackupName(info.fileName(), entry.When, entry.Number);
        list.append(entry);
    }
    return NewestFirst(std::move(list));
}

QString DesktopBackupName(const QDateTime& local)
{
    const QDate d = local.date();
    const QTime t = local.time();
    return BackupFolder()
        + QString::asprintf("/Desktop_%02d-%02d-%04d_%02d-%02d-%02d.txt", d.month(), d.day(), d.year(), t.hour(),
                            t.minute(), t.second());
}

bool ParseDesktopBackupName(const QString& fileName, QDateTime& when, int& number)
{
    static const QRegularExpression pattern(
        QStringLiteral("^Desktop_(\\d\\d)-(\\d\\d)-(\\d{4})_(\\d\\d)-(\\d\\d)-(\\d\\d)(?:-(\\d+))?\\.txt$"));
    return ParseStamped(pattern.match(fileName), when, number);
}

QList<TBackupEntry> ListDesktopBackups()
{
    QList<TBackupEntry> list;
    QDirIterator files(BackupFolder(), QDir::Files | QDir::NoDotAndDotDot);
    while (files.hasNext()) {
        files.next();
        const QFileInfo info = files.fileInfo();
        TBackupEntry entry;
        if (!info.isFile() || !ParseDesktopBackupName(info.fileName(), entry.When, entry.Number))
            continue;
        entry.Path = info.filePath();
        entry.Size = info.size();
        entry.SourceKnown = true; // its name says whose it is
        entry.Desktop = true;
        list.append(entry);
    }
    return NewestFirst(std::move(list));
}

QByteArray EscapedField(const QString& text)
{
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (c == '%' || c == '\t' || c == '\n' || c == '\r')
            out += '%' + QByteArray::number(uchar(c), 16).rightJustified(2, '0').toUpper();
        else
            out += c;
    }
    return out;
}
