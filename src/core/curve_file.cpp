/*
 * Turns the eight curve values of a pen into a small JSON document and back, and fits a curve read
 * that way to a pen of another resolution. Reading goes in stages: ReadJsonDocument checks the
 * format and version, ReadCurveFile the name, ReadCurveJson the numbers and the curve rule; the
 * first stage that fails ends it with its reason as text. For an export, CurveTargetProblem judges
 * the destination without writing, and WriteCurveFile writes without asking it.
 */
#include "curve_file.h"

#include "curve_rule.h"
#include "curve_values.h"
#include "data_class.h"
#include "file_io.h"
#include "input_file.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <filesystem>
#include <system_error>

namespace {
const QString Format = QStringLiteral("stylarix-curve");

QString Key(const CurveField& f)
{
    return QString::fromLatin1(f.Name);
}

} // namespace

bool IsJsonInt32(const QJsonValue& v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Comparing with floor tests for wholeness: 3.0 passes, 3.5 does not. Callers test this before
    // toInt(), which would quietly give 0 for a number that is not whole.
    return std::isfinite(d) && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0;
}

void InsertCurveJson(QJsonObject& o, int32_t resolution, const std::array<int32_t, 8>& values)
{
    QJsonObject raw, fractions;
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        raw.insert(Key(CurveFields[i]), values[i]);
        // 512 at resolution 2048 gives 0.25. A resolution of 0 or less gives 0.0 instead of a
        // division by zero.
        fractions.insert(Key(CurveFields[i]), resolution > 0 ? double(values[i]) / resolution : 0.0);
    }
    o.insert(QStringLiteral("resolution"), resolution);
    o.insert(QStringLiteral("values"), raw);
    o.insert(QStringLiteral("fractions"), fractions);
}

QByteArray CurveFileText(const Pen& pen, const QString& name)
{
    const std::array<int32_t, 8> values = CurveValuesOf(pen);
    QJsonObject o{{QStringLiteral("format"), Format}, {QStringLiteral("version"), CurveFileVersion}};
    InsertCurveJson(o, pen.PressureResolution, values);
    // An unnamed curve has no "name" member at all; ReadCurveFile takes its absence as an empty
    // name.
    if (!name.isEmpty())
        o.insert(QStringLiteral("name"), name);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::variant<QJsonObject, QString> ReadJsonDocument(const QByteArray& text, const QString& format, int newest,
                                                    const QString& what)
{
    const QString notA = QStringLiteral("not a %1: ").arg(what);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return notA + QStringLiteral("%1 at character %2").arg(error.errorString()).arg(error.offset);
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.value(QStringLiteral("format")).toString() != format)
        return notA + QStringLiteral("it does not say \"format\": \"%1\"").arg(format);
    // Checked after the format, so that some other JSON file is reported as another kind of
    // document and not as one with a bad version.
    const QJsonValue version = o.value(QStringLiteral("version"));
    if (!IsJsonInt32(version) || version.toInt() < 1)
        return notA + QStringLiteral("its \"version\" is not a positive whole number");
    // No notA here: the document is of the right kind, only too new.
    if (version.toInt() > newest)
        return QStringLiteral("the %1 is of format version %2; this Stylarix reads version %3 and older: update Stylarix")
            .arg(what)
            .arg(version.toInt())
            .arg(newest);
    return o;
}

std::variant<TCurveFile, QString> ReadCurveFile(const QByteArray& text)
{
    std::variant<QJsonObject, QString> read = ReadJsonDocument(text, Format, CurveFileVersion, QStringLiteral("curve"));
    if (const QString* problem = std::get_if<QString>(&read))
        return *problem;
    const QJsonObject o = std::get<QJsonObject>(std::move(read));
    TCurveFile curve;
    const QJsonValue name = o.value(QStringLiteral("name"));
    // A missing name is undefined and allowed; a null or a number is present but not text, and is
    // refused.
    if (!name.isUndefined() && !name.isString())
        return QStringLiteral("not a curve: its \"name\" is not text");
    curve.Name = name.toString();
    if (QString problem = ReadCurveJson(o, curve, QStringLiteral("not a curve: ")); !problem.isEmpty())
        return problem;
    return curve;
}

// Fills curve as it goes, so after a non-empty result curve may hold only some of the values.
QString ReadCurveJson(const QJsonObject& o, TCurveFile& curve, const QString& notA)
{
    const QJsonValue resolution = o.value(QStringLiteral("resolution"));
    // A resolution of at least 1 also makes the divisions by it below valid.
    if (!IsJsonInt32(resolution) || resolution.toInt() < 1)
        return notA + QStringLiteral("its \"resolution\" is not a whole number above 0");
    curve.Resolution = resolution.toInt();
    // A "values" that is missing or no object becomes an empty object, and the first key then
    // fails the number check. Missing "fractions" likewise leave each fraction undefined, which
    // skips its comparison.
    const QJsonObject values = o.value(QStringLiteral("values")).toObject();
    const QJsonObject fractions = o.value(QStringLiteral("fractions")).toObject();
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        const QString key = Key(CurveFields[i]);
        const QJsonValue v = values.value(key);
        if (!IsJsonInt32(v))
            return notA + QStringLiteral("\"values\" has no whole number %1").arg(key);
        if (v.toInt() < 0 || v.toInt() > curve.Resolution)
            return QStringLiteral("%1 is %2, outside 0..%3").arg(key).arg(v.toInt()).arg(curve.Resolution);
        curve.Values[i] = v.toInt();
        // The fractions are for people and other programs; where given they must agree.
        const QJsonValue f = fractions.value(key);
        // The tolerance allows for rounded decimals: for value 1 at resolution 3, 0.333333 is
        // about 3.3e-7 off and passes, while 0.3333 is about 3.3e-5 off and fails.
        if (!f.isUndefined() && (!f.isDouble() || std::abs(f.toDouble() - double(v.toInt()) / curve.Resolution) > 1e-6))
            return notA + QStringLiteral("the fraction of %1 does not match its value").arg(key);
    }
    // A scratch pen lets the shared rule judge the values. Their range was checked above, so only
    // crossed thresholds can still be found.
    Pen pen;
    pen.PressureResolution = curve.Resolution;
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        pen.*CurveFields[i].Member = curve.Values[i];
    if (const QList<TCurveBreak> breaks = CurveRuleBreaks(pen); !breaks.isEmpty())
        return CurveBreakText(breaks);
    return {};
}

void ApplyCurveFile(const TCurveFile& curve, Pen& pen)
{
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        // Computed in double because the product of two 32-bit values can overflow int32_t. 512 at
        // resolution 2048, set in a pen of 1023, is 255.75 and becomes 256. The curve's resolution
        // must not be 0, which ReadCurveJson ensures.
        const double scaled = double(curve.Values[i]) * double(pen.PressureResolution) / double(curve.Resolution);
        pen.*CurveFields[i].Member = ClampToResolution(int32_t(std::nearbyint(scaled)), pen.PressureResolution);
    }
}

namespace {
// Whether path (which need not exist) lies in folder or below, links resolved.
bool IsInside(const QString& path, const QString& folder)
{
    // The canonical path is empty when the folder does not exist, and then nothing can lie in it.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo info(path);
    // Two places are tried: the parent folder, which resolves even when the file is yet to be
    // created, and the file itself, which may be a link leading into folder from elsewhere.
    for (const QString& place : {QFileInfo(info.absolutePath()).canonicalFilePath(), info.canonicalFilePath()}) {
        if (place.isEmpty())
            continue;
        // The added slash keeps a sibling such as "Backup2" from counting as inside "Backup".
        if (place.compare(root, FileNameCase) == 0 || place.startsWith(root + QLatin1Char('/'), FileNameCase))
            return true;
    }
    return false;
}
} // namespace

std::variant<QByteArray, QString> ReadCurveFileBytes(const QString& path, qint64 largest)
{
    return ReadInput(path, largest);
}

QString CurveTargetProblem(const QString& out, const QString& loadedFile)
{
    std::error_code error;
    const std::filesystem::path target = FsPath(out);
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // something standing there; status then finds no regular file behind it, and it is refused.
    if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found) {
        // Whatever stands there, followed through links, must be a plain file.
        if (!std::filesystem::is_regular_file(std::filesystem::status(target, error)))
            return QStringLiteral("it is not a regular file");
        // Compares the files and not their paths, so a hard link or another spelling of the path
        // is recognised too.
        if (!loadedFile.isEmpty() && std::filesystem::equivalent(target, FsPath(loadedFile), error))
            return QStringLiteral("it is the preference file being edited");
    }
    if (IsInside(out, BackupFolder()))
        return QStringLiteral("it is in the Backup folder, which holds only backups");
    return {};
}

void WriteCurveFile(const QString& out, const QByteArray& text, bool replace)
{
    const auto produce = [&](ByteSink& sink) { sink.Append(std::string_view(text.constData(), size_t(text.size()))); };
    if (replace)
        WriteFileAtomically(out, produce);
    else
        WriteFileUnderFreeName(out, produce); // a file that appeared meanwhile is not replaced
}
