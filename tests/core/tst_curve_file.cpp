// Curve files: written from one pen, read back into pens of any resolution, and every kind of
// document that is not a curve refused with a reason.
#include "curve_file.h"
#include "curve_values.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {
// Values go in by CurveFields order, with the upper threshold at index 6 and the lower at 7.
Pen PenAt(int32_t res, std::array<int32_t, 8> values)
{
    Pen pen;
    pen.PressureResolution = res;
    for (size_t i = 0; i < 8; ++i)
        pen.*CurveFields[i].Member = values[i];
    return pen;
}

std::array<int32_t, 8> ValuesOf(const Pen& pen)
{
    std::array<int32_t, 8> v{};
    for (size_t i = 0; i < 8; ++i)
        v[i] = pen.*CurveFields[i].Member;
    return v;
}

// A valid document with one change made to its JSON object.
QByteArray Edited(const std::function<void(QJsonObject&)>& change)
{
    // The unchanged document is a curve that keeps the rules at 1023, with upper 1000 over lower
    // 12, so a refusal should come from the change alone.
    QJsonObject o = QJsonDocument::fromJson(CurveFileText(PenAt(1023, {0, 0, 400, 600, 1023, 1023, 1000, 12}))).object();
    change(o);
    return QJsonDocument(o).toJson();
}
} // namespace

// Qt Test runs each slot once for every row its _data slot adds. QFETCH finds a column by its name
// and type, so both must match what addColumn declared.
class TestCurveFile : public QObject {
    Q_OBJECT
private slots:
    void roundTripAcrossResolutions_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Nine pairs: scaling up, scaling down, and the three where nothing scales.
        for (int from : {1023, 2047, 8191})
            for (int to : {1023, 2047, 8191})
                QTest::addRow("%d to %d", from, to) << from << to;
    }
    void roundTripAcrossResolutions()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // At 1023 these are 0, 1, 341, 511, 1022, 1023, 1023 and 7: both ends, their neighbours
        // and values that do not scale evenly.
        const Pen source = PenAt(from, {0, 1, from / 3, from / 2, from - 1, from, from, 7});
        const auto read = ReadCurveFile(CurveFileText(source, QStringLiteral("Painter (Tip)")));
        // get_if gives null for the other alternative where std::get would throw. A failed check
        // returns from the slot, so the std::get below meets only a curve.
        QVERIFY2(std::holds_alternative<TCurveFile>(read), qPrintable(std::get_if<QString>(&read) ? *std::get_if<QString>(&read) : QString()));
        const TCurveFile& curve = std::get<TCurveFile>(read);
        QCOMPARE(curve.Name, QStringLiteral("Painter (Tip)"));
        // Starts from zeros, so a value that ApplyCurveFile failed to set would show.
        Pen target = PenAt(to, {});
        ApplyCurveFile(curve, target);
        for (size_t i = 0; i < 8; ++i) {
            // Rounds to the nearest, not down: 1022 from 1023 to 2047 is 2044.999 and must become
            // 2045. Casting to double first keeps the division from cutting the fraction off.
            const int32_t expected = int32_t(std::nearbyint(double(ValuesOf(source)[i]) * to / from));
            QCOMPARE(ValuesOf(target)[i], expected);
            QVERIFY(ValuesOf(target)[i] >= 0 && ValuesOf(target)[i] <= to);
        }
        if (from == to)
            QCOMPARE(ValuesOf(target), ValuesOf(source)); // the same resolution: exactly
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("text");
        // A fragment the reason has to contain, so the wording around it is free to change.
        QTest::addColumn<QString>("told");
        QTest::newRow("not JSON") << QByteArray("P1X=3") << "not a curve";
        QTest::newRow("empty") << QByteArray() << "not a curve";
        QTest::newRow("an array") << QByteArray("[1, 2]") << "format";
        QTest::newRow("another format") << Edited([](QJsonObject& o) { o["format"] = "something-else"; }) << "format";
        QTest::newRow("newer version") << Edited([](QJsonObject& o) { o["version"] = 2; }) << "version 2";
        QTest::newRow("version not a number") << Edited([](QJsonObject& o) { o["version"] = "1"; }) << "version";
        QTest::newRow("no resolution") << Edited([](QJsonObject& o) { o.remove("resolution"); }) << "resolution";
        QTest::newRow("resolution 0") << Edited([](QJsonObject& o) { o["resolution"] = 0; }) << "resolution";
        QTest::newRow("a value missing") << Edited([](QJsonObject& o) {
            QJsonObject v = o["values"].toObject();
            v.remove("P2Y");
            o["values"] = v;
        }) << "P2Y";
        // 400.5 lies within 0..1023, so a range check alone would let it pass.
        QTest::newRow("a value not whole") << Edited([](QJsonObject& o) {
            QJsonObject v = o["values"].toObject();
            v["P2X"] = 400.5;
            o["values"] = v;
        }) << "P2X";
        // The fraction of P3X goes as well. Left in, it would contradict 5000 and could bring a
        // different refusal than the range one expected here.
        QTest::newRow("a value above the resolution") << Edited([](QJsonObject& o) {
            QJsonObject v = o["values"].toObject();
            v["P3X"] = 5000;
            o["values"] = v;
            QJsonObject f = o["fractions"].toObject();
            f.remove("P3X");
            o["fractions"] = f;
        }) << "outside 0..1023";
        QTest::newRow("a negative value") << Edited([](QJsonObject& o) {
            QJsonObject v = o["values"].toObject();
            v["LowerPressureThreshold"] = -1;
            o["values"] = v;
        }) << "outside";
        // 501 over 500 is the smallest crossing, and both values fit the range, so only the
        // comparison of the two can refuse it.
        QTest::newRow("lower threshold above the upper") << Edited([](QJsonObject& o) {
            QJsonObject v = o["values"].toObject();
            v["UpperPressureThreshold"] = 500;
            v["LowerPressureThreshold"] = 501;
            o["values"] = v;
            o.remove("fractions");
        }) << "LowerPressureThreshold: 501 is above UpperPressureThreshold (500)";
        // P2X stays 400 of 1023, about 0.39, which 0.9 contradicts.
        QTest::newRow("fraction disagrees") << Edited([](QJsonObject& o) {
            QJsonObject f = o["fractions"].toObject();
            f["P2X"] = 0.9;
            o["fractions"] = f;
        }) << "fraction of P2X";
        QTest::newRow("name not text") << Edited([](QJsonObject& o) { o["name"] = 5; }) << "name";
    }
    void refusals()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, told);
        const auto read = ReadCurveFile(text);
        // On failure this returns from the slot, so std::get below cannot throw on a document that
        // was accepted.
        QVERIFY(std::holds_alternative<QString>(read));
        QVERIFY2(std::get<QString>(read).contains(told), qPrintable(std::get<QString>(read)));
    }
};

QTEST_GUILESS_MAIN(TestCurveFile)
#include "tst_curve_file.moc"
