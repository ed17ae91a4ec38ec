/*
 * Turns a recording into JSON text and back. The writer lets Qt format the head and appends the
 * samples by hand; the reader checks the resolution, then the applied curve, then the samples, and
 * returns the first problem as text. That order matters, because the curve values are bounded by
 * the resolution and the curve rules run on a pen built from both. Both directions walk
 * CurveFields, so a value's place in Applied always means the same field.
 */
#include "pressure_recording.h"

#include "curve_file.h"
#include "curve_rule.h"
#include "curve_values.h"
#include "input_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace {
const QString Format = QStringLiteral("stylarix-recording");
const QString Tip = QStringLiteral("tip");
const QString EraserEnd = QStringLiteral("eraser");

QString Key(const CurveField& f)
{
    return QString::fromLatin1(f.Name);
}

QString NotARecording(const QString& why)
{
    return QStringLiteral("not a recording: ") + why;
}

// Why sample number i (counted from 1) is not [time, pressure, stroke, tool], or empty.
QString SampleProblem(const QJsonValue& value, qsizetype i, TPressureSample& sample)
{
    const QString where = QStringLiteral("sample %1 ").arg(i + 1);
    if (!value.isArray() || value.toArray().size() != 4)
        return where + QStringLiteral("is not [time, pressure, stroke, \"tip\" or \"eraser\"]");
    const QJsonArray a = value.toArray();
    if (!a[0].isDouble() || !std::isfinite(a[0].toDouble()) || a[0].toDouble() < 0)
        return where + QStringLiteral("has no time in milliseconds from 0 on");
    // Negating the in-range test also turns away a NaN, for which both comparisons are false.
    if (!a[1].isDouble() || !(a[1].toDouble() >= 0.0 && a[1].toDouble() <= 1.0))
        return where + QStringLiteral("has a pressure outside 0..1");
    if (!IsJsonInt32(a[2]) || a[2].toInt() < 0)
        return where + QStringLiteral("has no stroke number from 0 on");
    // toString() gives an empty string for a value that is not a string, which matches neither
    // name, so the type needs no test of its own.
    if (a[3].toString() != Tip && a[3].toString() != EraserEnd)
        return where + QStringLiteral("names neither \"tip\" nor \"eraser\"");
    // Written only once all four parts have passed, so a refused row leaves the caller's sample
    // untouched.
    sample = TPressureSample{a[0].toDouble(), a[1].toDouble(), a[2].toInt(), a[3].toString() == EraserEnd};
    return {};
}
} // namespace

Pen TPressureRecording::AppliedPen() const
{
    Pen pen;
    pen.PressureResolution = Resolution;
    // Applied is matched to the fields by position alone, while the file stores them by name:
    // reordering CurveFields changes the array's meaning in memory but not that of files already
    // written.
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        pen.*CurveFields[i].Member = Applied[i];
    return pen;
}

QByteArray RecordingFileText(const TPressureRecording& recording)
{
    QJsonObject applied;
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        applied.insert(Key(CurveFields[i]), recording.Applied[i]);
    const QJsonObject head{{QStringLiteral("format"), Format},
                           {QStringLiteral("version"), RecordingFileVersion},
                           {QStringLiteral("resolution"), recording.Resolution},
                           {QStringLiteral("applied"), applied}};
    // One sample a line: the document stays readable and diffable at thousands of samples.
    QByteArray text = QJsonDocument(head).toJson(QJsonDocument::Indented);
    // Cutting the end leaves the object open after its last member, so that "samples" can follow
    // as one more.
    text.chop(3); // the closing "\n}\n"
    text += ",\n    \"samples\": [";
    for (qsizetype i = 0; i < recording.Samples.size(); ++i) {
        const TPressureSample& s = recording.Samples.at(i);
        const QJsonArray row{s.Time, s.Pressure, s.Stroke, s.Eraser ? EraserEnd : Tip};
        // The comma goes before each row except the first, since JSON allows none after the last.
        text += i == 0 ? "\n        " : ",\n        ";
        // Compact gives a row without blanks or line breaks, such as [12.5,0.4,1,"tip"].
        text += QJsonDocument(row).toJson(QJsonDocument::Compact);
    }
    text += recording.Samples.isEmpty() ? "]\n}\n" : "\n    ]\n}\n";
    return text;
}

std::variant<TPressureRecording, QString> ReadRecording(const QByteArray& text)
{
    std::variant<QJsonObject, QString> read = ReadJsonDocument(text, Format, RecordingFileVersion, QStringLiteral("recording"));
    if (const QString* problem = std::get_if<QString>(&read))
        return *problem;
    const QJsonObject o = std::get<QJsonObject>(std::move(read));
    TPressureRecording recording;
    const QJsonValue resolution = o.value(QStringLiteral("resolution"));
    if (!IsJsonInt32(resolution) || resolution.toInt() < 1)
        return NotARecording(QStringLiteral("its \"resolution\" is not a whole number above 0"));
    recording.Resolution = resolution.toInt();
    const QJsonValue applied = o.value(QStringLiteral("applied"));
    if (!applied.isObject())
        return NotARecording(QStringLiteral("it has no \"applied\" curve"));
    for (size_t i = 0; i < std::size(CurveFields); ++i) {
        const QString key = Key(CurveFields[i]);
        const QJsonValue v = applied.toObject().value(key);
        if (!IsJsonInt32(v))
            return NotARecording(QStringLiteral("\"applied\" has no whole number %1").arg(key));
        if (v.toInt() < 0 || v.toInt() > recording.Resolution)
            return QStringLiteral("applied %1 is %2, outside 0..%3").arg(key).arg(v.toInt()).arg(recording.Resolution);
        recording.Applied[i] = v.toInt();
    }
    // The rules look at the curve as a whole, so they wait until the loop has filled every value.
    if (const QList<TCurveBreak> breaks = CurveRuleBreaks(recording.AppliedPen()); !breaks.isEmpty())
        return QStringLiteral("applied curve: ") + CurveBreakText(breaks);
    const QJsonValue samples = o.value(QStringLiteral("samples"));
    if (!samples.isArray())
        return NotARecording(QStringLiteral("it has no \"samples\" list"));
    const QJsonArray list = samples.toArray();
    recording.Samples.reserve(list.size());
    // Each sample is checked by itself: times may run backwards, stroke numbers may skip, and an
    // empty list passes. Code that uses a recording cannot count on order; MeasureHand looks for
    // the earliest time in each stroke.
    for (qsizetype i = 0; i < list.size(); ++i) {
        TPressureSample sample;
        if (const QString problem = SampleProblem(list.at(i), i, sample); !problem.isEmpty())
            return NotARecording(problem);
        recording.Samples.append(sample);
    }
    return recording;
}

std::variant<QByteArray, QString> ReadRecordingBytes(const QString& path)
{
    return ReadInput(path, InputLimit::Recording);
}
