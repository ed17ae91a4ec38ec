#include "backup_point.h"

#include "backup_files.h"
#include "data_class.h"
#include "file_io.h"
#include "input_file.h"
#include "system_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>


namespace {
QString Absolute(const QString& path)
{
    const QFileInfo info(QDir::fromNativeSeparators(path));
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The recorded file, or empty when the point has no record.
QString RecordedFile(const QString& point)
{
    const std::variant<QByteArray, QString> read = ReadInput(BackupPointRecordName(point), InputLimit::BackupPointRecord);
    const QByteArray* bytes = std::get_if<QByteArray>(&read);
    return bytes ? QString::fromUtf8(*bytes).trimmed() : QString();
}

bool BelongsTo(const QString& point, const QString& prefFile)
{
    const QString recorded = RecordedFile(point);
    return !recorded.isEmpty() && IsSameFile(recorded, prefFile);
}

// Where prefFile's own point goes when FirstRunBackup.bak is another file's: named after the
// file, with a digest of its full path telling apart files of one name in different folders.
QString NamedPoint(const QString& prefFile)
{
    QString key = Absolute(prefFile);
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    key = key.toLower();
#endif
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(8);
    QString name = QFileInfo(prefFile).completeBaseName();
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
            c = QLatin1Char('_');
    return BackupFolder() + QStringLiteral("/FirstRunBackup_%1_%2.bak").arg(name, QString::fromLatin1(digest));
}

void WriteRecord(const QString& point, const QString& prefFile)
{
    const QByteArray text = QDir::toNativeSeparators(Absolute(prefFile)).toUtf8() + '\n';
    ReplaceWithNewFile(BackupPointRecordName(point), [&](ByteSink& out) { out.Append(std::string_view(text.constData(), size_t(text.size()))); });
}

// The document takes the point's name in one step (file_io.h): a link planted at the name is
// replaced, never written through.
void WritePoint(TFileHandler& file, const QString& point, const QString& prefFile)
{
    MakeBackupFolder();
    file.SaveToFile(point);
    WriteRecord(point, prefFile);
}
} // namespace

QString BackupPointRecordName(const QString& point)
{
    return point + QStringLiteral(".source");
}

QString BackupPointOf(const QString& prefFile)
{
    for (const QString& point : {BackupPointName(), NamedPoint(prefFile)})
        if (QFileInfo(point).isFile() && BelongsTo(point, prefFile))
            return point;
    return {};
}

bool HasUnrecordedBackupPoint()
{
    return QFileInfo(BackupPointName()).isFile() && !QFileInfo::exists(BackupPointRecordName(BackupPointName()));
}

void ClaimUnrecordedBackupPoint(const QString& prefFile)
{
    if (HasUnrecordedBackupPoint())
        WriteRecord(BackupPointName(), prefFile);
}

void TakeFirstBackupPoint(TFileHandler& file, const QString& prefFile)
{
    if (!BackupPointOf(prefFile).isEmpty() || HasUnrecordedBackupPoint())
        return;
    CreateBackupPoint(file, prefFile);
}

void CreateBackupPoint(TFileHandler& file, const QString& prefFile)
{
    QString point = BackupPointOf(prefFile);
    if (point.isEmpty())
        point = QFileInfo::exists(BackupPointName()) ? NamedPoint(prefFile) : BackupPointName();
    WritePoint(file, point, prefFile);
}
