#include "curve_file.h"

#include "curve_values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace {
const QString Format = QStringLiteral("stylarix-curve");

QString Key(const CurveField& f)
{
    return QString::fromLatin1(f.Name);
}

// A whole number in the 32-bit range, as JSON gives it (a double).
bool IsInt32(const QJsonValue& v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d == std::floor(d) && d >= -2147483648.0 && d <= 2147483647.0;
}
} // namespace

QByteArray CurveFileText(const Pen& pen, const QString& name)
{
    QJsonObject values, fractions;
    for (const CurveField& f : CurveFields) {
        values.insert(Key(f), pen.*f.Member);
        fractions.insert(Key(f), pen.PressureResolution > 0 ? double(pen.*f.Member) / pen.PressureResolution : 0.0);
    }
    QJsonObject o{{QStringLiteral("format"), Format},
                  {QStringLiteral("version"), CurveFileVersion},
                  {QStringLiteral("resolution"), pen.PressureResolution},
                  {QStringLiteral("values"), values},
                  {QStringLiteral("fractions"), fractions}};
    if (!name.isEmpty())
        o.insert(QStringLiteral("name"), name);
    return QJsonDocument(o).toJson(QJsonDocument::Indented);
}

std::variant<TCurveFile, QString> ReadCurveFile(const QByteArray& text)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("not a curve: %1 (at character %2)").arg(error.errorString()).arg(error.offset);
    const QJsonObject o = doc.object();
    if (!doc.isObject() || o.value(QStringLiteral("format")).toString() != Format)
        return QStringLiteral("not a curve: it does not say \"format\": \"%1\"").arg(Format);
    const QJsonValue version = o.value(QStringLiteral("version"));
    if (!IsInt32(version) || version.toInt() < 1)
        return QStringLiteral("not a curve: its \"version\" is not a positive whole number");
    if (version.toInt() > CurveFileVersion)
        return QStringLiteral("the curve is of format version %1; this Stylarix reads version %2 and older: update Stylarix")
            .arg(version.toInt())
            .arg(CurveFileVersion);
    TCurveFile curve;
    const QJsonValue name = o.value(QStringLiteral("name"));
    if (!name.isUndefined() && !name.isString())
        return QStringLiteral("not a curve: its \"name\" is not text");
    curve.Name = name.toString();
    const QJsonValue resolution = o.value(QStringLiteral("resolution"));
    if (!IsInt32(resolution) || resolution.toInt() < 1)
        return QStringLiteral("not a curve: its \"resolution\" is not a whole number above 0");
    curve.Resolution = resolution.toInt();
    const QJsonObject values = o.value(QStringLiteral("values")).toObject();
    const QJsonObject fractions = o.value(QStringLiteral("fractions")).toObject();
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        const QString key = Key(CurveFields[i]);
        const QJsonValue v = values.value(key);
        if (!IsInt32(v))
            return QStringLiteral("not a curve: \"values\" has no whole number %1").arg(key);
        if (v.toInt() < 0 || v.toInt() > curve.Resolution)
            return QStringLiteral("%1 is %2, outside 0..%3").arg(key).arg(v.toInt()).arg(curve.Resolution);
        curve.Values[i] = v.toInt();
        // The fractions are for people and other programs; where given they must agree.
        const QJsonValue f = fractions.value(key);
        if (!f.isUndefined() && (!f.isDouble() || std::abs(f.toDouble() - double(v.toInt()) / curve.Resolution) > 1e-6))
            return QStringLiteral("not a curve: the fraction of %1 does not match its value").arg(key);
    }
    return curve;
}

void ApplyCurveFile(const TCurveFile& curve, Pen& pen)
{
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        const double scaled = double(curve.Values[i]) * double(pen.PressureResolution) / double(curve.Resolution);
        pen.*CurveFields[i].Member = ClampToResolution(int32_t(std::nearbyint(scaled)), pen.PressureResolution);
    }
}
