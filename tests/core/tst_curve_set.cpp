// Curve sets: written and read back, refused with a reason, matched onto another file by names
// (renumbered profiles, reordered tablets, repeated names, another resolution, another tablet),
// and the record of what was last written that tells a reset from our own write.
#include "app_dir.h"
#include "applied_sets.h"
#include "curve_rule.h"
#include "curve_set.h"
#include "curve_values.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(QJsonObject&)>)

namespace {
using Values = std::array<int32_t, 8>;

// app is the profile's number, not a position in the list of profiles; the tests below renumber
// profiles while their names stay.
Pen MakePen(int tablet, int app, const char* button, int res, Values v)
{
    Pen p;
    p.TabletIndex = tablet;
    p.ApplicationAssociated = app;
    p.ButtonName = QLatin1String(button);
    p.PressureResolution = res;
    for (size_t i = 0; i < v.size(); ++i)
        p.*CurveFields[i].Member = v[i];
    return p;
}

Values ValuesOf(const Pen& p)
{
    Values v{};
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = p.*CurveFields[i].Member;
    return v;
}

constexpr Values Linear1023{0, 0, 511, 511, 1023, 1023, 1023, 0};
constexpr Values Soft1023{0, 0, 300, 700, 1023, 1023, 1000, 20};
constexpr Values Hard1023{0, 0, 700, 300, 1023, 1023, 900, 100};
// Both thresholds at 1023 are the closest pair the rule allows, and they sit at the very top of
// the range.
constexpr Values Ink1023{10, 0, 400, 600, 1000, 1023, 1023, 1023};

// The file a set is taken from: tablet "Pad" with All (tip, eraser), Paint (tip, eraser) and two
// transducers on Ink (two tips); tablet "Display" with All (tip).
struct Source {
    // Tablets pair a name with its index, while profiles below pair a number with a name.
    ATabletInfo Tablets{{QStringLiteral("Pad"), 0}, {QStringLiteral("Display"), 1}};
    AAppInfo Apps{{0, QStringLiteral("All")}, {1, QStringLiteral("Paint")}, {2, QStringLiteral("Ink")}};
    // The tests refer to these pens, and to the set's curves, by position: 0 and 1 are Pad's All,
    // 2 and 3 its Paint, 4 and 5 its two Ink tips, 6 Display's All. Pens 4 and 5 share tablet,
    // profile and tool end, so only their order tells them apart. Adding or moving a pen shifts
    // the indices expected below.
    APen Pens{MakePen(0, 0, "Tip", 1023, Soft1023),  MakePen(0, 0, "Eraser", 1023, Hard1023),
              MakePen(0, 1, "Tip", 1023, Hard1023),  MakePen(0, 1, "Eraser", 1023, Linear1023),
              MakePen(0, 2, "Tip", 1023, Linear1023), MakePen(0, 2, "Tip", 1023, Ink1023),
              MakePen(1, 0, "Tip", 1023, Soft1023)};
    TCurveSet Set() const { return CurveSetOf(Pens, Tablets, Apps); }
};

// Starts from what the writer really gives, so a row differs from a valid set only by its edit.
QByteArray Edited(const std::function<void(QJsonObject&)>& edit)
{
    const Source source;
    QJsonObject o = QJsonDocument::fromJson(CurveSetText(source.Set())).object();
    edit(o);
    return QJsonDocument(o).toJson();
}

// Edits the first curve of the set.
std::function<void(QJsonObject&)> FirstCurve(const std::function<void(QJsonObject&)>& edit)
{
    // Captures edit by value, because the returned function outlives the argument. Qt's JSON
    // objects and arrays are handed out as copies, so the changed curve has to go back into the
    // list and the list back into o; without either step the edit would be lost.
    return [edit](QJsonObject& o) {
        QJsonArray curves = o[QStringLiteral("curves")].toArray();
        QJsonObject first = curves[0].toObject();
        edit(first);
        curves[0] = first;
        o[QStringLiteral("curves")] = curves;
    };
}

// The reason a read or an import gives, or nothing.
template <typename T>
QString Why(const std::variant<T, QString>& result)
{
    // get_if gives null when the variant holds a T, where std::get would throw.
    const QString* why = std::get_if<QString>(&result);
    return why ? *why : QString();
}

// For tests that expect the import to go through. qFatal ends the whole program, so an unexpected
// refusal stops the run instead of failing one row.
TImportPreview Preview(const std::variant<TImportPreview, QString>& result)
{
    if (const QString* refused = std::get_if<QString>(&result))
        qFatal("refused: %s", qPrintable(*refused));
    return std::get<TImportPreview>(result);
}

// The row of pen index.
const TImportRow& RowOf(const TImportPreview& preview, int pen)
{
    // The reference points into preview.Rows, so the preview must outlive it: keep it in a named
    // variable and do not pass a temporary. qFatal does not return, so no return follows the loop.
    for (const TImportRow& row : preview.Rows)
        if (row.PenIndex == pen)
            return row;
    qFatal("no row for pen %d", pen);
}
} // namespace

// Most slots take the curves of Source, send them through CurveSetOf and import them onto a
// hand-made list of pens; the preview's rows tell what happened to each pen. The last slot works
// on recorded files instead and needs an application folder of its own.
class TestCurveSet : public QObject {
    Q_OBJECT
private slots:
    void roundTrip();
    void leavesOutWhatNoSetMayHold();
    void refused_data();
    void refused();
    void matchesByNames();
    void scalesKeepingTheRule_data();
    void scalesKeepingTheRule();
    void tabletMapping();
    void oneToolEnd_data();
    void oneToolEnd();
    void refusesWhatHasNoPlace();
    void resetFinding();
};

void TestCurveSet::roundTrip()
{
    const Source source;
    TCurveSet set = source.Set();
    set.Source = QStringLiteral("C:\\Users\\me\\Wacom_Tablet.dat");
    // Quotes, a tab, letters beyond ASCII and stray brackets in a name must survive. A reader that
    // finds the end of a curve by counting brackets has to pass over those inside strings.
    set.Curves[6].Place.Application = QStringLiteral("\"Quoted\"\tand\u00e9\u4e2d ]}, [{\\");
    // Whole seconds, so a time stored without milliseconds still compares equal.
    set.Written = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    const auto read = ReadCurveSet(CurveSetText(set));
    QVERIFY2(std::holds_alternative<TCurveSet>(read), qPrintable(Why(read)));
    const TCurveSet back = std::get<TCurveSet>(read);
    QCOMPARE(back.Source, set.Source);
    QCOMPARE(back.Written, set.Written);
    QCOMPARE(back.Curves.size(), source.Pens.size());
    for (qsizetype i = 0; i < back.Curves.size(); ++i) {
        const TSetCurve& c = back.Curves.at(i);
        QCOMPARE(c.Curve.Values, ValuesOf(source.Pens.at(i)));
        QCOMPARE(c.Curve.Resolution, 1023);
        // Compared with the set, not the source, because the profile name of curve 6 was changed
        // above.
        QCOMPARE(PlaceText(c.Place), PlaceText(set.Curves.at(i).Place));
    }
    // Occurrences count from 0, so the second tip has 1.
    QCOMPARE(back.Curves.at(5).Place.Occurrence, 1); // the second tip of Ink
    // Compact, without the fractions: the same set.
    const auto compact = ReadCurveSet(CurveSetText(set, TSetLayout::Compact));
    QVERIFY2(std::holds_alternative<TCurveSet>(compact), qPrintable(Why(compact)));
    // Writing both sets in the default layout turns the comparison into one of texts, which covers
    // whatever that layout holds, names and dates included.
    QCOMPARE(CurveSetText(std::get<TCurveSet>(compact)), CurveSetText(set));
    // The same set onto the same file changes nothing.
    const TCurveSet own = std::get<TCurveSet>(ReadCurveSet(CurveSetText(source.Set())));
    // Uses a fresh set: the one above carries the altered profile name, which would no longer
    // match a profile here.
    const TImportPreview same = Preview(PreviewImport(own, source.Pens, source.Tablets, source.Apps));
    QCOMPARE(same.Count[TImportRow::Unchanged], source.Pens.size());
    // No more rows than pens means that no curve of the set was skipped.
    QCOMPARE(same.Rows.size(), source.Pens.size());
}

void TestCurveSet::leavesOutWhatNoSetMayHold()
{
    Source source;
    // Pen 2 holds Hard1023 with an upper threshold of 900, so 1010 crosses it while staying within
    // the range.
    source.Pens[2].LowerPressureThreshold = 1010; // above its upper threshold, as a file may hold
    // The values still run up to 1023, and a resolution of 0 gives them nothing to be scaled by.
    source.Pens[3].PressureResolution = 0;
    QList<int32_t> leftOut;
    const TCurveSet set = CurveSetOf(source.Pens, source.Tablets, source.Apps, &leftOut);
    // The indices are positions in the pens passed in, in rising order, not positions in the set.
    QCOMPARE(leftOut, (QList<int32_t>{2, 3}));
    QCOMPARE(set.Curves.size(), source.Pens.size() - 2);
    // What is left must be a set the reader accepts.
    QVERIFY(std::holds_alternative<TCurveSet>(ReadCurveSet(CurveSetText(set))));
}

void TestCurveSet::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("told");
    QTest::newRow("not JSON") << QByteArray("{\"format\": ") << "not a curve set";
    // The two formats differ by the final s alone, so a single curve must be told apart by its
    // whole format name.
    QTest::newRow("a single curve") << QByteArray(R"({"format": "stylarix-curve", "version": 1})") << "\"format\": \"stylarix-curves\"";
    QTest::newRow("newer version") << Edited([](QJsonObject& o) { o["version"] = 2; }) << "version 2; this Stylarix reads version 1";
    QTest::newRow("no curves") << Edited([](QJsonObject& o) { o.remove("curves"); }) << "no list \"curves\"";
    // The reason counts curves from 1, so the first in the JSON array is curve 1.
    QTest::newRow("no tablet") << Edited(FirstCurve([](QJsonObject& c) { c.remove("tablet"); })) << "curve 1: it has no text \"tablet\"";
    QTest::newRow("no occurrence") << Edited(FirstCurve([](QJsonObject& c) { c.remove("occurrence"); })) << "\"occurrence\"";
    QTest::newRow("negative occurrence") << Edited(FirstCurve([](QJsonObject& c) { c["occurrence"] = -1; })) << "\"occurrence\"";
    QTest::newRow("no values") << Edited(FirstCurve([](QJsonObject& c) { c.remove("values"); })) << "\"values\" has no whole number P1X";
    // The fractions go too, so that 2000 is judged by the range and not by a fraction that still
    // describes the old value. The reason also names the place.
    QTest::newRow("out of range") << Edited(FirstCurve([](QJsonObject& c) {
        QJsonObject v = c["values"].toObject();
        v["P2Y"] = 2000;
        c["values"] = v;
        c.remove("fractions");
    })) << "curve 1 (Pad / All (Tip)): P2Y is 2000, outside 0..1023";
    // 1010 is within 0..1023 but above the first curve's upper threshold of 1000.
    QTest::newRow("thresholds crossed") << Edited(FirstCurve([](QJsonObject& c) {
        QJsonObject v = c["values"].toObject();
        v["LowerPressureThreshold"] = 1010;
        c["values"] = v;
        c.remove("fractions");
    })) << "LowerPressureThreshold: 1010 is above UpperPressureThreshold (1000)";
    // P2X is 300 of 1023, about 0.29, so 0.9 cannot describe it.
    QTest::newRow("fraction disagrees") << Edited(FirstCurve([](QJsonObject& c) {
        QJsonObject f = c["fractions"].toObject();
        f["P2X"] = 0.9;
        c["fractions"] = f;
    })) << "fraction of P2X";
    // Curve 2 is the eraser of the same tablet and profile. Calling it a tip puts it where curve 1
    // already stands.
    QTest::newRow("two curves at one place") << Edited([](QJsonObject& o) {
        QJsonArray curves = o["curves"].toArray();
        QJsonObject second = curves[1].toObject();
        second["toolEnd"] = "Tip";
        curves[1] = second;
        o["curves"] = curves;
    }) << "curves 1 and 2 both stand at Pad / All (Tip)";
    QTest::newRow("bad date") << Edited([](QJsonObject& o) { o["written"] = "yesterday"; }) << "\"written\"";
    // The list is read a curve at a time; what breaks the text anywhere is still told as the
    // parser of the whole document tells it.
    const QByteArray head = R"({"format": "stylarix-curves", "version": 1, "curves": )";
    QTest::newRow("a curve that is no JSON") << head + R"([{"tablet": }]})" << "not a curve set: object is missing after a comma at character";
    // Both objects are complete; the text ends before the list and the document are closed.
    QTest::newRow("list not closed") << head + R"([{}, {})" << "not a curve set";
    // The set itself is whole, so the reader has to look past its end to refuse this.
    QTest::newRow("text after the set") << head + R"([]} [])" << "not a curve set: garbage at the end of the document";
    // The brackets are inside a string, so this must not pass for an empty list.
    QTest::newRow("curves not a list") << head + R"("[]"})" << "no list \"curves\"";
    // The later value of a repeated key counts: 5 replaces the empty list, leaving no list.
    QTest::newRow("curves twice") << head + R"([], "curves": 5})" << "no list \"curves\"";
    QTest::newRow("a number for a curve") << head + R"([7]})" << "curve 1: it is not an object";
    // The object inside the inner list must not be taken for the curve itself.
    QTest::newRow("a list for a curve") << head + R"([[{}]]})" << "curve 1: it is not an object";
}

void TestCurveSet::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, told);
    const auto read = ReadCurveSet(text);
    // Also fails when the set was accepted: Why then gives an empty text, which contains none of
    // the expected fragments.
    QVERIFY2(Why(read).contains(told), qPrintable(Why(read)));
}

void TestCurveSet::matchesByNames()
{
    const Source source;
    // After a reinstall on a new computer: the tablets listed the other way round, the profiles
    // numbered anew, Paint not created yet, a profile the set does not know, the pens at 8191.
    const ATabletInfo tablets{{QStringLiteral("Display"), 0}, {QStringLiteral("Pad"), 1}};
    // Ink was 2 in the source and is 4 here, so matching by number would miss it or hit the wrong
    // profile.
    const AAppInfo apps{{0, QStringLiteral("All")}, {4, QStringLiteral("Ink")}, {7, QStringLiteral("Sculpt")}};
    // Takes its argument by value and returns the changed copy. 300 at 1023 becomes 2402.05 at
    // 8191, rounded to 2402.
    const auto scaled = [](Values v) {
        for (int32_t& x : v)
            x = int32_t(std::nearbyint(double(x) * 8191 / 1023));
        return v;
    };
    const Values linear{0, 0, 4095, 4095, 8191, 8191, 8191, 0};
    // Pen 2 already holds the scaled curve, where 511 became 4091; the others have 4095 there.
    // That is why pen 2 alone comes out as Unchanged.
    const APen pens{MakePen(0, 0, "Tip", 8191, linear),   MakePen(1, 7, "Tip", 8191, linear),
                    MakePen(1, 4, "Tip", 8191, scaled(Linear1023)), MakePen(1, 4, "Tip", 8191, linear),
                    MakePen(1, 0, "Tip", 8191, linear),   MakePen(1, 0, "Eraser", 8191, linear)};
    const TImportPreview preview = Preview(PreviewImport(source.Set(), pens, tablets, apps));

    QCOMPARE(RowOf(preview, 0).What, TImportRow::Changed);
    QCOMPARE(RowOf(preview, 0).New, scaled(Soft1023)); // Display's All tip
    QCOMPARE(RowOf(preview, 0).Old, linear);
    // Kept marks a pen for which the set has no curve; it stays in the preview with its own
    // values.
    QCOMPARE(RowOf(preview, 1).What, TImportRow::Kept); // Sculpt: not in the set
    QCOMPARE(RowOf(preview, 2).What, TImportRow::Unchanged); // Ink's first tip: the same curve already
    QCOMPARE(RowOf(preview, 3).New, scaled(Ink1023)); // Ink's second tip by its occurrence
    QCOMPARE(RowOf(preview, 4).New, scaled(Soft1023));
    QCOMPARE(RowOf(preview, 5).New, scaled(Hard1023));
    // Pens 0, 3, 4 and 5. With the one unchanged and the two skipped, all seven curves of the set
    // are accounted for.
    QCOMPARE(preview.Count[TImportRow::Changed], 4);
    QCOMPARE(preview.Count[TImportRow::Skipped], 2); // Paint's tip and eraser
    // The rows of the pens come first, in the order of the pens, and the curves that found no
    // place follow, so the rest of the list is the skipped ones.
    for (const TImportRow& row : preview.Rows.mid(pens.size())) {
        QCOMPARE(row.What, TImportRow::Skipped);
        QCOMPARE(row.Place.Application, QStringLiteral("Paint"));
    }
    for (qsizetype i = 0; i < pens.size(); ++i) {
        // Holds for kept and unchanged pens as well: New is what the pen will have, whether or not
        // it came from the set.
        QCOMPARE(ValuesOf(preview.Pens.at(i)), preview.Rows.at(i).New);
        // Only values move. The pen keeps the profile number of its own file, such as 4 for Ink.
        QCOMPARE(preview.Pens.at(i).ApplicationAssociated, pens.at(i).ApplicationAssociated);
    }
}

void TestCurveSet::scalesKeepingTheRule_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("1023 to 8191") << 1023 << 8191;
    QTest::newRow("8191 to 1023") << 8191 << 1023;
    QTest::newRow("2047 to 255") << 2047 << 255;
}

void TestCurveSet::scalesKeepingTheRule()
{
    QFETCH(int, from);
    QFETCH(int, to);
    // Thresholds one step apart everywhere in the range: rounding never crosses them.
    const ATabletInfo tablets{{QStringLiteral("Pad"), 0}};
    AAppInfo apps;
    APen source, target;
    // Takes about 500 steps through the range: 2 at a time for 1023, 16 for 8191. std::max keeps
    // the step at 1 for a resolution below 500, where the division gives 0 and the loop would not
    // end.
    for (int i = 0; i < from; i += std::max(1, from / 500)) {
        apps.append({i, QStringLiteral("App %1").arg(i)});
        // The upper threshold is i + 1 and the lower i. From 2047 to 255, 9 and 8 both round to 1,
        // which is still allowed; rounding may make them equal but must not swap them.
        source.append(MakePen(0, i, "Tip", from, {0, 0, i, from - i, from, from, i + 1 <= from ? i + 1 : i, i}));
        target.append(MakePen(0, i, "Tip", to, {0, 0, 0, 0, to, to, to, 0}));
    }
    // Source and target share tablets and profiles, so each curve finds the pen at its own index,
    // as the loop below expects.
    const TImportPreview preview = Preview(PreviewImport(CurveSetOf(source, tablets, apps), target, tablets, apps));
    for (qsizetype i = 0; i < target.size(); ++i) {
        const Pen& pen = preview.Pens.at(i);
        QVERIFY2(KeepsCurveRule(pen), qPrintable(CurveBreakText(CurveRuleBreaks(pen))));
        QCOMPARE(pen.P2X, int32_t(std::nearbyint(double(source.at(i).P2X) * to / from)));
        // The end of the range has to land exactly on the new end, neither short of it nor beyond.
        QCOMPARE(pen.P3X, to);
    }
}

void TestCurveSet::tabletMapping()
{
    const Source source;
    // A new model: other name, other resolution, the same profiles.
    const ATabletInfo tablets{{QStringLiteral("Pad Pro"), 0}, {QStringLiteral("Display"), 1}};
    const Values linear{0, 0, 2047, 2047, 4095, 4095, 4095, 0};
    const APen pens{MakePen(0, 0, "Tip", 4095, linear), MakePen(0, 2, "Tip", 4095, linear), MakePen(1, 0, "Tip", 4095, linear)};
    TImportOptions options;
    // Maps a tablet name in the set to one in the file. Without it nothing in the set would match
    // Pad Pro.
    options.TabletMap = {{QStringLiteral("Pad"), QStringLiteral("Pad Pro")}};
    const TImportPreview preview = Preview(PreviewImport(source.Set(), pens, tablets, source.Apps, options));
    QCOMPARE(RowOf(preview, 0).What, TImportRow::Changed);
    QCOMPARE(RowOf(preview, 0).SetIndex, 0); // Pad's All tip
    // There is one Ink tip here, so it takes occurrence 0, curve 4; the second, curve 5, finds no
    // pen.
    QCOMPARE(RowOf(preview, 1).SetIndex, 4); // Pad's first Ink tip
    QCOMPARE(RowOf(preview, 2).SetIndex, 6); // Display keeps taking its own
    // 700 at 1023 becomes 2802.05 at 4095, rounded to 2802.
    QCOMPARE(preview.Pens.at(0).P2Y, int32_t(std::nearbyint(700.0 * 4095 / 1023)));

    // Onto a tablet that has its own curves in the set: the mapped ones win.
    options.TabletMap = {{QStringLiteral("Pad"), QStringLiteral("Display")}};
    const TImportPreview onto = Preview(PreviewImport(source.Set(), pens, tablets, source.Apps, options));
    // Curve 0 is Pad's All tip; without the mapping this pen took Display's own, curve 6.
    QCOMPARE(RowOf(onto, 2).SetIndex, 0);
    QCOMPARE(RowOf(onto, 0).What, TImportRow::Kept); // Pad Pro is not in the set

    // A mapping that names what is not there.
    const std::pair<QString, QString> wrong[] = {{QStringLiteral("Nope"), QStringLiteral("Pad Pro")},
                                                 {QStringLiteral("Pad"), QStringLiteral("Nope")}};
    // The first pair names a tablet the set lacks, the second one the file lacks. Either is
    // refused by name, so a mistyped mapping does not pass as a mapping that matched nothing.
    for (const auto& map : wrong) {
        options.TabletMap = {map};
        const auto result = PreviewImport(source.Set(), pens, tablets, source.Apps, options);
        QVERIFY2(Why(result).contains(QStringLiteral("no tablet \"Nope\"")), qPrintable(Why(result)));
    }
    // Two tablets of the set mapped onto one would give a pen two curves to choose from, so it is
    // refused.
    options.TabletMap = {{QStringLiteral("Pad"), QStringLiteral("Pad Pro")}, {QStringLiteral("Display"), QStringLiteral("Pad Pro")}};
    QVERIFY(std::holds_alternative<QString>(PreviewImport(source.Set(), pens, tablets, source.Apps, options)));
}

void TestCurveSet::oneToolEnd_data()
{
    // The choice travels as an int and is cast back in the test, so the enum needs no metatype of
    // its own.
    QTest::addColumn<int>("only");
    QTest::addColumn<QList<int>>("changed");
    QTest::newRow("both") << int(TImportOptions::BothEnds) << QList<int>{0, 1, 2, 3};
    QTest::newRow("tip only") << int(TImportOptions::TipOnly) << QList<int>{0, 2};
    QTest::newRow("eraser only") << int(TImportOptions::EraserOnly) << QList<int>{1, 3};
}

void TestCurveSet::oneToolEnd()
{
    QFETCH(int, only);
    QFETCH(QList<int>, changed);
    const Source source;
    // The first four pens are tip, eraser, tip, eraser on Pad, which is why the expected indices
    // are even for tips and odd for erasers.
    APen pens = source.Pens.mid(0, 4);
    // Gives each pen a curve that none of the set's first four has, so each one the import may
    // touch has to change. Copying values alone leaves the pen's place as it was, which the
    // matching needs.
    for (Pen& pen : pens)
        CopyCurveValues(MakePen(0, 0, "", 1023, {0, 0, 100, 100, 1023, 1023, 1023, 0}), pen);
    TImportOptions options;
    options.Only = TImportOptions::Ends(only);
    const TImportPreview preview = Preview(PreviewImport(source.Set(), pens, source.Tablets, source.Apps, options));
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(RowOf(preview, i).What, changed.contains(i) ? TImportRow::Changed : TImportRow::Kept);
        // Checks the pens themselves as well as the rows: an end that was not asked for keeps its
        // curve.
        QCOMPARE(SameCurve(preview.Pens.at(i), pens.at(i)), !changed.contains(i));
    }
}

void TestCurveSet::refusesWhatHasNoPlace()
{
    const Source source;
    const ATabletInfo other{{QStringLiteral("Another"), 0}};
    const APen pens{MakePen(0, 0, "Tip", 1023, Linear1023)};
    const auto result = PreviewImport(source.Set(), pens, other, source.Apps);
    // Source holds seven pens and all keep the rule, so the set has seven curves.
    QVERIFY2(Why(result).contains(QStringLiteral("none of the set's 7 curves")), qPrintable(Why(result)));
    QVERIFY(Why(result).contains(QStringLiteral("\"Another\"")));
    // Only tips there, and erasers asked for.
    TImportOptions erasers;
    // The lone tip matches by name, but the filter rules it out. With nothing left to import, the
    // answer is a refusal and not an empty preview.
    erasers.Only = TImportOptions::EraserOnly;
    const ATabletInfo pad{{QStringLiteral("Pad"), 0}};
    QVERIFY(std::holds_alternative<QString>(PreviewImport(source.Set(), pens, pad, source.Apps, erasers)));
}

void TestCurveSet::resetFinding()
{
    QTemporaryDir dir;
    // Has to come before the first call that looks for a record, so that records are read and
    // written in the temporary folder.
    SetAppDir(dir.path());
    const QString file = dir.filePath(QStringLiteral("Wacom_Tablet.dat"));
    const Source source;
    QVERIFY(!FindReset(file, source.Pens, source.Tablets, source.Apps)); // nothing recorded

    // A fixed time, so the finding's text can be compared as a whole below.
    const QDateTime when(QDate(2026, 5, 6), QTime(7, 8));
    RecordApplied(file, source.Pens, source.Tablets, source.Apps, when);
    QVERIFY(QFileInfo(AppliedRecordName(file)).isFile());
    QVERIFY(AppliedRecordName(file).startsWith(AppliedFolder()));
    QVERIFY(!FindReset(file, source.Pens, source.Tablets, source.Apps)); // as written

    // The driver reset two curves and dropped a profile's pens.
    APen reset = source.Pens.mid(0, 6);
    CopyCurveValues(MakePen(0, 0, "", 1023, Linear1023), reset[0]);
    CopyCurveValues(MakePen(0, 0, "", 1023, Linear1023), reset[5]);
    const std::optional<TResetFinding> finding = FindReset(file, reset, source.Tablets, source.Apps);
    QVERIFY(finding);
    QCOMPARE(finding->Text(), QStringLiteral("The driver's curves differ from what Stylarix applied on 2026-05-06 07:08 (2 curves)"));
    QCOMPARE(finding->Rows.size(), 2);
    // Old is what the file holds now and New what was applied, so the rows read in the direction
    // of putting the curves back.
    QCOMPARE(finding->Rows.at(0).Old, Linear1023);
    QCOMPARE(finding->Rows.at(0).New, Soft1023);
    QCOMPARE(finding->Rows.at(1).PenIndex, 5);

    // Kept: this state is not reported again, another one is.
    KeepDriversCurves(file, *finding);
    QVERIFY(!FindReset(file, reset, source.Tablets, source.Apps));
    CopyCurveValues(MakePen(0, 0, "", 1023, Linear1023), reset[2]);
    // With pen 2 changed too, the state is no longer the one that was kept, so all three
    // differences are reported, including the two kept before.
    QCOMPARE(FindReset(file, reset, source.Tablets, source.Apps)->Rows.size(), 3);
    // A new write is the new reference.
    RecordApplied(file, reset, source.Tablets, source.Apps);
    QVERIFY(!FindReset(file, reset, source.Tablets, source.Apps));
    // Another file has its own record.
    QVERIFY(!FindReset(dir.filePath(QStringLiteral("Pen_Tablet.dat")), source.Pens, source.Tablets, source.Apps));
    // dir deletes its folder when it goes out of scope, so the application folder must not stay
    // pointed at it.
    SetAppDir(QString());
}

// Runs without an application object, so the code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestCurveSet)
#include "tst_curve_set.moc"
