#include "applied_sets.h"

#include "app_dir.h"
#include "curve_values.h"
#include "file_io.h"
#include "input_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <xxhash.h>

namespace {
QString Hex(XXH64_hash_t hash)
{
    return QStringLiteral("%1").arg(quint64(hash), 16, 16, QLatin1Char('0'));
}

QString KeptName(const QString& prefFile)
{
    QString name = AppliedRecordName(prefFile);
    name.chop(qsizetype(qstrlen(CurveSetSuffix)));
    return name + QStringLiteral(".kept");
}

// The bytes of one of the program's own notes, or none: a note that is not a regular file of its
// own, or is over its limit, counts as no note (a link is never followed).
QByteArray ReadNote(const QString& path, qint64 limit)
{
    std::variant<QByteArray, QString> read = ReadInput(path, limit, TInputFile::NoLinks);
    return std::holds_alternative<QByteArray>(read) ? std::get<QByteArray>(std::move(read)) : QByteArray();
}

void Write(const QString& path, const std::function<void(ByteSink&)>& produce)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw FileError(QStringLiteral("Unable to create the folder of \"%1\"").arg(QDir::toNativeSeparators(path)).toStdString());
    // The program's own file: whatever stands at its name is replaced, never followed or opened.
    ReplaceWithNewFile(path, produce);
}

// The differing rows, their names and values, as one hash.
QString StateOf(const QList<TImportRow>& rows)
{
    XXH3_state_t* state = XXH3_createState();
    XXH3_64bits_reset(state);
    for (const TImportRow& row : rows) {
        const QByteArray names = (row.Place.Tablet + QChar(0) + row.Place.Application + QChar(0) + row.Place.Button).toUtf8();
        XXH3_64bits_update(state, names.constData(), size_t(names.size()) + 1); // with its NUL: no two joinings agree
        XXH3_64bits_update(state, &row.Place.Occurrence, sizeof row.Place.Occurrence);
        XXH3_64bits_update(state, row.Old.data(), sizeof row.Old);
    }
    const XXH64_hash_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return Hex(hash);
}
} // namespace

QString AppliedFolder()
{
    return AppDir() + QStringLiteral("Applied");
}

QString AppliedRecordName(const QString& prefFile)
{
    const QFileInfo info(prefFile);
    QString path = info.canonicalFilePath();
    if (path.isEmpty())
        path = info.absoluteFilePath();
#ifdef Q_OS_WIN
    path = path.toLower(); // one file, whatever the letter case it was named with
#endif
    const QByteArray bytes = path.toUtf8();
    return AppliedFolder() + QLatin1Char('/') + Hex(XXH3_64bits(bytes.constData(), size_t(bytes.size())))
        + QLatin1String(CurveSetSuffix);
}

void RecordApplied(const QString& prefFile, const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps,
                   const QDateTime& when) noexcept
{
    try {
        TCurveSet set = CurveSetOf(pens, tablets, apps);
        set.Source = QDir::toNativeSeparators(QFileInfo(prefFile).absoluteFilePath());
        set.Written = when;
        Write(AppliedRecordName(prefFile),
              [&](ByteSink& sink) { WriteCurveSet(set, [&](std::string_view piece) { sink.Append(piece); }, TSetLayout::Compact); });
        // A new state written: whatever the user kept before no longer stands.
        QFile::remove(KeptName(prefFile));
    } catch (...) {
    }
}

std::optional<TCurveSet> AppliedSet(const QString& prefFile)
{
    const QByteArray bytes = ReadNote(AppliedRecordName(prefFile), InputLimit::AppliedRecord);
    if (bytes.isEmpty())
        return std::nullopt;
    try {
        std::variant<TCurveSet, QString> read = ReadCurveSet(bytes);
        if (!std::holds_alternative<TCurveSet>(read))
            return std::nullopt;
        return std::get<TCurveSet>(std::move(read));
    } catch (const std::bad_alloc&) {
        return std::nullopt; // a record beyond this computer's memory costs only the notice
    }
}

QString TResetFinding::Text() const
{
    return QStringLiteral("The driver's curves differ from what Stylarix applied on %1 (%2 %3)")
        .arg(Applied.toString(QStringLiteral("yyyy-MM-dd HH:mm")))
        .arg(Rows.size())
        .arg(Rows.size() == 1 ? QStringLiteral("curve") : QStringLiteral("curves"));
}

std::optional<TResetFinding> FindReset(const QString& prefFile, const APen& pens, const ATabletInfo& tablets,
                                       const AAppInfo& apps)
{
    const std::optional<TCurveSet> applied = AppliedSet(prefFile);
    if (!applied)
        return std::nullopt;
    // What an import of the recorded set would change is what differs from it.
    const std::variant<TImportPreview, QString> preview = PreviewImport(*applied, pens, tablets, apps);
    if (!std::holds_alternative<TImportPreview>(preview))
        return std::nullopt;
    TResetFinding finding;
    finding.Applied = applied->Written;
    for (const TImportRow& row : std::get<TImportPreview>(preview).Rows)
        if (row.What == TImportRow::Changed)
            finding.Rows.append(row);
    if (finding.Rows.isEmpty())
        return std::nullopt;
    finding.State = StateOf(finding.Rows);
    if (ReadNote(KeptName(prefFile), InputLimit::KeptState).trimmed() == finding.State.toLatin1())
        return std::nullopt;
    return finding;
}

void KeepDriversCurves(const QString& prefFile, const TResetFinding& finding)
{
    const QByteArray state = finding.State.toLatin1() + '\n';
    Write(KeptName(prefFile), [&](ByteSink& sink) { sink.Append(std::string_view(state.constData(), size_t(state.size()))); });
}
