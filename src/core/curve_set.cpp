#include "curve_set.h"

#include "curve_rule.h"
#include "curve_values.h"
#include "json_items.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace {
const QString Format = QStringLiteral("stylarix-curves");

// The fewest bytes a whole curve takes in a set's text: its names empty, every value one digit.
constexpr qsizetype SmallestCurveText = 150;

// The names of a place, NUL apart (XML holds no NUL), with its occurrence.
QString KeyOf(const QString& tablet, const TPenPlace& place)
{
    return tablet + QChar(0) + place.Application + QChar(0) + place.Button + QChar(0) + QString::number(place.Occurrence);
}

// The text of a member, or why it is none.
QString TextMember(const QJsonObject& o, const char* key, QString& value)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return QStringLiteral("it has no text \"%1\"").arg(QLatin1String(key));
    value = v.toString();
    return {};
}

QString ReadSetCurve(const QJsonValue& item, TSetCurve& curve)
{
    if (!item.isObject())
        return QStringLiteral("it is not an object");
    const QJsonObject o = item.toObject();
    for (const auto& [key, value] : {std::pair{"tablet", &curve.Place.Tablet}, std::pair{"application", &curve.Place.Application},
                                     std::pair{"toolEnd", &curve.Place.Button}})
        if (QString problem = TextMember(o, key, *value); !problem.isEmpty())
            return problem;
    const QJsonValue occurrence = o.value(QStringLiteral("occurrence"));
    if (!IsJsonInt32(occurrence) || occurrence.toInt() < 0)
        return QStringLiteral("its \"occurrence\" is not a whole number from 0");
    curve.Place.Occurrence = occurrence.toInt();
    return ReadCurveJson(o, curve.Curve, QString());
}

bool EndWanted(const QString& button, TImportOptions::Ends only)
{
    const bool eraser = IsEraserEnd(Pen{button});
    return only == TImportOptions::BothEnds || eraser == (only == TImportOptions::EraserOnly);
}

QString Listed(QStringList names)
{
    names.removeDuplicates();
    for (QString& name : names)
        name = QLatin1Char('"') + name + QLatin1Char('"');
    return names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "));
}
} // namespace

QString ValuesText(const std::array<int32_t, 8>& values)
{
    QStringList words;
    for (int32_t v : values)
        words << QString::number(v);
    return words.join(QLatin1Char(' '));
}

QString PlaceText(const TPenPlace& place)
{
    QString text = place.Tablet + QStringLiteral(" / ")
        + (place.Application.isEmpty() ? QStringLiteral("(no profile)") : place.Application) + QStringLiteral(" (")
        + place.Button + QLatin1Char(')');
    if (place.Occurrence > 0)
        text += QStringLiteral(" #%1").arg(place.Occurrence + 1);
    return text;
}

TCurveSet CurveSetOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, QList<int32_t>* leftOut)
{
    TCurveSet set;
    const QList<TPenPlace> places = PlacesOf(pens, tablets, apps);
    set.Curves.reserve(pens.size());
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        if (pen.PressureResolution < 1 || !KeepsCurveRule(pen)) {
            if (leftOut)
                leftOut->append(int32_t(i));
            continue;
        }
        set.Curves.append({places.at(i), TCurveFile{QString(), pen.PressureResolution, CurveValuesOf(pen)}});
    }
    return set;
}

namespace {
// The set's text, piece by piece: a driver file of a hundred thousand pens is recorded after
// every write, and building it as JSON objects first takes seconds.
class SetWriter {
public:
    explicit SetWriter(const std::function<void(std::string_view)>& pass)
        : Pass(pass)
    {
    }
    ~SetWriter() { Flush(); }
    void Flush()
    {
        Pass(Text);
        Text.clear();
    }
    SetWriter& operator<<(std::string_view text)
    {
        Text += text;
        if (Text.size() > (1 << 20))
            Flush();
        return *this;
    }
    SetWriter& operator<<(const char* text) { return *this << std::string_view(text); }
    SetWriter& operator<<(int32_t value)
    {
        char digits[16];
        return *this << std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    }
    SetWriter& operator<<(double value)
    {
        char digits[32]; // the shortest text that reads back as the same double, as QJsonDocument writes it
        return *this << std::string_view(digits, size_t(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    }
    // A JSON string: quotes, backslashes and control characters escaped.
    SetWriter& operator<<(const QString& value)
    {
        const QByteArray utf8 = value.toUtf8();
        Text += '"';
        for (const char c : utf8) {
            if (c == '"' || c == '\\')
                (Text += '\\') += c;
            else if (uchar(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                Text += escaped;
            } else
                Text += c;
        }
        Text += '"';
        return *this;
    }

private:
    const std::function<void(std::string_view)>& Pass;
    std::string Text;
};
} // namespace

void WriteCurveSet(const TCurveSet& set, const std::function<void(std::string_view)>& pass, TSetLayout layout)
{
    const bool full = layout == TSetLayout::ForPeople;
    // A line break and the indent of a level, where people read the text.
    static constexpr std::string_view indents[] = {"\n", "\n    ", "\n        ", "\n            ", "\n                "};
    const auto at = [&](int level) { return full ? indents[level] : level == 2 ? indents[0] : std::string_view(); };
    const std::string_view colon = full ? ": " : ":";
    SetWriter out(pass);
    out << "{" << at(1) << "\"format\"" << colon << Format << "," << at(1) << "\"version\"" << colon << int32_t(CurveSetVersion);
    if (!set.Source.isEmpty())
        out << "," << at(1) << "\"source\"" << colon << set.Source;
    if (set.Written.isValid())
        out << "," << at(1) << "\"written\"" << colon << set.Written.toString(Qt::ISODate);
    out << "," << at(1) << "\"curves\"" << colon << "[";
    for (qsizetype i = 0; i < set.Curves.size(); ++i) {
        const TSetCurve& c = set.Curves.at(i);
        out << (i ? "," : "") << at(2) << "{" << at(3) << "\"tablet\"" << colon << c.Place.Tablet << "," << at(3) << "\"application\""
            << colon << c.Place.Application << "," << at(3) << "\"toolEnd\"" << colon << c.Place.Button << "," << at(3)
            << "\"occurrence\"" << colon << c.Place.Occurrence << "," << at(3) << "\"resolution\"" << colon << c.Curve.Resolution;
        // The fractions are for people and other programs; a set read back needs only the values.
        for (const bool fractions : {false, true}) {
            if (fractions && !full)
                break;
            out << "," << at(3) << (fractions ? "\"fractions\"" : "\"values\"") << colon << "{";
            for (size_t f = 0; f < std::size(CurveFields); ++f) {
                out << (f ? "," : "") << at(4) << "\"" << CurveFields[f].Name << "\"" << colon;
                if (fractions)
                    out << double(c.Curve.Values[f]) / c.Curve.Resolution;
                else
                    out << c.Curve.Values[f];
            }
            out << at(3) << "}";
        }
        out << at(2) << "}";
    }
    out << (set.Curves.isEmpty() ? std::string_view() : at(1)) << "]" << indents[0] << "}" << indents[0];
}

QByteArray CurveSetText(const TCurveSet& set, TSetLayout layout)
{
    QByteArray text;
    WriteCurveSet(set, [&](std::string_view piece) { text.append(piece.data(), qsizetype(piece.size())); }, layout);
    return text;
}

namespace {
// The curves of a set as they are read, each checked on its own and against those before it.
class SetCurves {
public:
    SetCurves(TCurveSet& set, qsizetype textSize)
        : Set(set)
    {
        // Room for as many curves as the text can hold whole, not as many items as it lists: a
        // list of empty items costs a few bytes each, a curve read from one far more.
        Set.Curves.reserve(textSize / SmallestCurveText);
    }
    // Item i (from 0); the problem with it, if any.
    QString Add(const QJsonValue& item, qsizetype i)
    {
        TSetCurve curve;
        if (QString problem = ReadSetCurve(item, curve); !problem.isEmpty())
            return QStringLiteral("curve %1%2: %3")
                .arg(i + 1)
                .arg(curve.Place.Button.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(PlaceText(curve.Place)))
                .arg(problem);
        // Two curves for one pen: which one was meant cannot be told.
        const QString key = KeyOf(curve.Place.Tablet, curve.Place);
        if (const auto at = Seen.constFind(key); at != Seen.cend())
            return QStringLiteral("curves %1 and %2 both stand at %3").arg(*at + 1).arg(i + 1).arg(PlaceText(curve.Place));
        Seen.insert(key, i);
        Set.Curves.append(std::move(curve));
        return {};
    }

private:
    TCurveSet& Set;
    QHash<QString, qsizetype> Seen;
};

// The set's members but its curves; the problem with them, if any.
QString ReadSetHeader(const QByteArray& text, TCurveSet& set, QJsonObject& o)
{
    std::variant<QJsonObject, QString> read = ReadJsonDocument(text, Format, CurveSetVersion, QStringLiteral("curve set"));
    if (const QString* problem = std::get_if<QString>(&read))
        return *problem;
    o = std::get<QJsonObject>(std::move(read));
    const QJsonValue source = o.value(QStringLiteral("source"));
    if (!source.isUndefined() && !source.isString())
        return QStringLiteral("not a curve set: its \"source\" is not text");
    set.Source = source.toString();
    const QJsonValue written = o.value(QStringLiteral("written"));
    if (!written.isUndefined()) {
        set.Written = QDateTime::fromString(written.toString(), Qt::ISODate);
        if (!set.Written.isValid())
            return QStringLiteral("not a curve set: its \"written\" is not a date and time");
    }
    if (!o.value(QStringLiteral("curves")).isArray())
        return QStringLiteral("not a curve set: it has no list \"curves\"");
    return {};
}

// The set read as one document: what it costs is what Qt's document costs, but every problem is
// told as the parser tells it.
std::variant<TCurveSet, QString> ReadWholeSet(const QByteArray& text)
{
    TCurveSet set;
    QJsonObject o;
    if (QString problem = ReadSetHeader(text, set, o); !problem.isEmpty())
        return problem;
    const QJsonArray list = o.value(QStringLiteral("curves")).toArray();
    o = QJsonObject();
    SetCurves curves(set, std::min(text.size(), list.size() * SmallestCurveText));
    for (qsizetype i = 0; i < list.size(); ++i)
        if (QString problem = curves.Add(list.at(i), i); !problem.isEmpty())
            return problem;
    return set;
}
} // namespace

std::variant<TCurveSet, QString> ReadCurveSet(const QByteArray& text)
{
    // The curves are read one at a time, each from its own text (json_items.h), the rest of the
    // set with an empty list in their place. Whatever does not scan or parse that way is read
    // whole, so that its problem is told the same way.
    const std::optional<TJsonSpan> list = JsonMemberSpan(text, "curves");
    if (!list || text[list->Begin] != '[')
        return ReadWholeSet(text);
    TCurveSet set;
    QJsonObject o;
    const QByteArray header = text.left(list->Begin) + "[]" + text.mid(list->End);
    if (QString problem = ReadSetHeader(header, set, o); !problem.isEmpty())
        return problem;
    SetCurves curves(set, text.size());
    QString problem;
    qsizetype i = 0;
    const bool scanned = ForEachJsonItem(text, *list, [&](TJsonSpan item) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(
            QByteArray::fromRawData(text.constData() + item.Begin, item.End - item.Begin), &error);
        if (error.error != QJsonParseError::NoError)
            return false;
        problem = curves.Add(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), i++);
        return problem.isEmpty();
    });
    if (!problem.isEmpty())
        return problem;
    if (!scanned)
        return ReadWholeSet(text);
    return set;
}

std::variant<TImportPreview, QString> PreviewImport(const TCurveSet& set, const APen& pens, const ATabletInfo& tablets,
                                                    const AAppInfo& apps, const TImportOptions& options)
{
    QStringList setTablets, fileTablets;
    for (const TSetCurve& c : set.Curves)
        setTablets << c.Place.Tablet;
    for (const TabletInfo& t : tablets)
        fileTablets << t.TabletName;
    setTablets.removeDuplicates();

    QHash<QString, QString> mapped; // the set's tablet -> the file's
    QSet<QString> targets;
    for (const auto& [from, to] : options.TabletMap) {
        if (!setTablets.contains(from))
            return QStringLiteral("the set has no tablet \"%1\" (its tablets: %2)").arg(from, Listed(setTablets));
        if (!fileTablets.contains(to))
            return QStringLiteral("the file has no tablet \"%1\" (its tablets: %2)").arg(to, Listed(fileTablets));
        if (mapped.contains(from) || targets.contains(to))
            return QStringLiteral("\"%1\" is mapped twice").arg(mapped.contains(from) ? from : to);
        mapped.insert(from, to);
        targets.insert(to);
    }

    const QList<TPenPlace> places = PlacesOf(pens, tablets, apps);
    QHash<QString, int32_t> penAt;
    penAt.reserve(places.size());
    for (qsizetype i = 0; i < places.size(); ++i)
        penAt.insert(KeyOf(places.at(i).Tablet, places.at(i)), int32_t(i));

    // The reasons a row takes nothing, looked up once rather than for each of thousands of rows.
    const QString notInFile = QCoreApplication::translate("CurveSet", "not in the file");
    const QString notInSet = QCoreApplication::translate("CurveSet", "not in the set");
    const QString onlyEnd = options.Only == TImportOptions::TipOnly
        ? QCoreApplication::translate("CurveSet", "only tip curves are imported")
        : QCoreApplication::translate("CurveSet", "only eraser curves are imported");

    TImportPreview preview;
    preview.Pens = pens;
    QList<int32_t> from(pens.size(), -1); // the set's curve each pen takes
    QList<TImportRow> skipped;
    int placed = 0; // curves with a place in the file, whatever the options
    for (qsizetype i = 0; i < set.Curves.size(); ++i) {
        const TSetCurve& c = set.Curves.at(i);
        const auto skip = [&](const QString& why) {
            skipped.append({TImportRow::Skipped, c.Place, -1, int32_t(i), c.Curve.Resolution, c.Curve.Values, c.Curve.Values, why});
        };
        const auto to = mapped.constFind(c.Place.Tablet);
        if (to == mapped.cend() && targets.contains(c.Place.Tablet)) {
            // The mapping gives this tablet another's curves: its own in the set are not used.
            skip(QCoreApplication::translate("CurveSet", "tablet \"%1\" takes the curves of another tablet").arg(c.Place.Tablet));
            continue;
        }
        const int32_t pen = penAt.value(KeyOf(to == mapped.cend() ? c.Place.Tablet : *to, c.Place), -1);
        if (pen < 0) {
            skip(to == mapped.cend() ? notInFile : QCoreApplication::translate("CurveSet", "not in the file's tablet \"%1\"").arg(*to));
            continue;
        }
        ++placed;
        if (!EndWanted(c.Place.Button, options.Only))
            continue; // the pen's own row says it is kept
        from[pen] = int32_t(i);
    }
    if (placed == 0)
        return QStringLiteral("none of the set's %1 curves has a place in this file (the set's tablets: %2; the file's: %3)")
            .arg(set.Curves.size())
            .arg(Listed(setTablets), Listed(fileTablets));
    if (std::all_of(from.cbegin(), from.cend(), [](int32_t i) { return i < 0; }))
        return QStringLiteral("the set has no %1 curves for this file").arg(options.Only == TImportOptions::TipOnly ? QStringLiteral("tip")
                                                                                                                    : QStringLiteral("eraser"));

    preview.Rows.reserve(pens.size() + skipped.size());
    for (qsizetype p = 0; p < pens.size(); ++p) {
        Pen& pen = preview.Pens[p];
        TImportRow row{TImportRow::Kept, places.at(p), int32_t(p), from.at(p), pen.PressureResolution, CurveValuesOf(pen), {}, {}};
        if (from.at(p) < 0)
            row.Why = !EndWanted(pen.ButtonName, options.Only) ? onlyEnd
                : mapped.contains(row.Place.Tablet)
                ? QCoreApplication::translate("CurveSet", "the set's curves of this tablet go to \"%1\"").arg(mapped.value(row.Place.Tablet))
                : notInSet;
        else if (pen.PressureResolution <= 0) {
            row.Why = QCoreApplication::translate("CurveSet", "its pressure resolution is %1").arg(pen.PressureResolution);
            row.SetIndex = -1;
        } else {
            ApplyCurveFile(set.Curves.at(from.at(p)).Curve, pen);
            // Rounding is monotonic, so ordered thresholds stay ordered; this only makes sure.
            pen.LowerPressureThreshold = std::min(pen.LowerPressureThreshold, pen.UpperPressureThreshold);
            row.What = SameCurve(pen, pens.at(p)) ? TImportRow::Unchanged : TImportRow::Changed;
        }
        row.New = CurveValuesOf(pen);
        preview.Rows.append(row);
    }
    preview.Rows += skipped;
    for (const TImportRow& row : preview.Rows)
        ++preview.Count[row.What];
    return preview;
}
