// Pressure value <-> pixel on the 500 x 500 image (margin 16, plot 468), and the graph's
// state before any pen is shown.
#include "graph_fixture.h"

#include <QTest>
#include <limits>

namespace {
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();
} // namespace

class TestGraphMapping : public QObject {
    Q_OBJECT
private slots:
    void freshGraph();
    void valueToPixel_data();
    void valueToPixel();
    void pixelToValue_data();
    void pixelToValue();
    void pixelRoundTripWhenResolutionExceedsPlot_data();
    void pixelRoundTripWhenResolutionExceedsPlot();
    void followsTheImageSize();
};

void TestGraphMapping::freshGraph()
{
    GraphFixture f;
    QCOMPARE(f.graph->GetSelectedPen(), -1);
    QVERIFY(f.graph->GetPens().isEmpty());
    const TCaptions c = f.graph->GetCaptions();
    QVERIFY(c.OpacityCaption.isEmpty() && c.ForceCaption.isEmpty() && c.OpacityValue.isEmpty()
            && c.ForceValue.isEmpty() && c.Info.isEmpty());
    QVERIFY(!f.graph->IsDragging());
    QCOMPARE(f.graph->GetDragTarget(), 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.graph->GetPoint(i), QPoint(0, 0));
    QCOMPARE(f.graph->GetUpperThresholdY(), 0);
    QCOMPARE(f.graph->GetLowerThresholdY(), 0);
    QVERIFY(f.graph->GetThresholdLock());
    QVERIFY(!f.graph->GetMaintainLinear());
    QVERIFY(f.graph->GetRestrictPoints());
}

void TestGraphMapping::valueToPixel_data()
{
    QTest::addColumn<int32_t>("res");
    QTest::addColumn<int32_t>("value");
    QTest::addColumn<int32_t>("x");
    QTest::addColumn<int32_t>("y");
    QTest::newRow("zero") << 1023 << 0 << 16 << 484;
    QTest::newRow("zero at resolution 0") << 0 << 0 << 16 << 484;
    QTest::newRow("full 255") << 255 << 255 << 484 << 16;
    QTest::newRow("full 1023") << 1023 << 1023 << 484 << 16;
    QTest::newRow("full 2047") << 2047 << 2047 << 484 << 16;
    QTest::newRow("full 8191") << 8191 << 8191 << 484 << 16;
    QTest::newRow("half 1023") << 1023 << 511 << 250 << 250;
    QTest::newRow("half 255") << 255 << 127 << 249 << 251;
    QTest::newRow("100 of 1023") << 1023 << 100 << 62 << 438;
    // Outside 0..res: outside the plot, no clamping.
    QTest::newRow("twice the range") << 1023 << 2046 << 952 << -452;
    QTest::newRow("negative") << 1023 << -511 << -218 << 718;
    QTest::newRow("negative resolution") << -1023 << 511 << -218 << 718;
    // Resolution 0 leaves no range: a value past its end sits on the plot's far edge.
    QTest::newRow("resolution 0, positive") << 0 << 5 << 484 << 16;
    QTest::newRow("resolution 0, negative") << 0 << -5 << 16 << 484;
    QTest::newRow("resolution 0, largest") << 0 << Max << 484 << 16;
    // Far beyond the image, the position saturates instead of overflowing.
    QTest::newRow("largest value") << 1 << Max << Max << Min;
    QTest::newRow("smallest value") << 1 << Min << Min << Max;
    QTest::newRow("largest resolution") << Max << 1 << 16 << 484;
    QTest::newRow("smallest resolution") << Min << Max << 16 - 468 << 484 + 468;
}

void TestGraphMapping::valueToPixel()
{
    QFETCH(int32_t, res);
    QFETCH(int32_t, value);
    QFETCH(int32_t, x);
    QFETCH(int32_t, y);
    GraphFixture f;
    QCOMPARE(f.graph->ValueToX(res, value), x);
    QCOMPARE(f.graph->ValueToY(res, value), y);
}

void TestGraphMapping::pixelToValue_data()
{
    QTest::addColumn<int32_t>("res");
    QTest::addColumn<int32_t>("x");
    QTest::addColumn<int32_t>("xValue");
    QTest::addColumn<int32_t>("y");
    QTest::addColumn<int32_t>("yValue");
    QTest::newRow("origin") << 1023 << 16 << 0 << 484 << 0;
    QTest::newRow("far corner") << 1023 << 484 << 1023 << 16 << 1023;
    // 511.5 rounds up to the even 512, 510.5 down to the even 510.
    QTest::newRow("tie to even, up") << 1023 << 250 << 512 << 250 << 511;
    QTest::newRow("tie to even, down") << 1021 << 250 << 510 << 250 << 511;
    // Value 100 lies on pixel 62 (row 438), which reads back as 101.
    QTest::newRow("not exact back") << 1023 << 62 << 101 << 438 << 101;
    QTest::newRow("outside the plot") << 1023 << 0 << -35 << 500 << -35;
    QTest::newRow("largest pixel") << 1023 << Max << Max << Max << Min;
    QTest::newRow("smallest pixel") << 1023 << Min << Min << Min << Max;
    QTest::newRow("resolution 0") << 0 << 300 << 0 << 300 << 0;
}

void TestGraphMapping::pixelToValue()
{
    QFETCH(int32_t, res);
    QFETCH(int32_t, x);
    QFETCH(int32_t, xValue);
    QFETCH(int32_t, y);
    QFETCH(int32_t, yValue);
    GraphFixture f;
    QCOMPARE(f.graph->XToValue(res, x), xValue);
    QCOMPARE(f.graph->YToValue(res, y), yValue);
}

void TestGraphMapping::pixelRoundTripWhenResolutionExceedsPlot_data()
{
    QTest::addColumn<int32_t>("res");
    QTest::newRow("1023") << 1023;
    QTest::newRow("2047") << 2047;
    QTest::newRow("8191") << 8191;
}

// A drag writes the value of a pixel; showing that value again must land on the same pixel,
// or the picture after a drag would differ from the pen's own.
void TestGraphMapping::pixelRoundTripWhenResolutionExceedsPlot()
{
    QFETCH(int32_t, res);
    GraphFixture f;
    for (int32_t p = 16; p <= 484; ++p) {
        QCOMPARE(f.graph->ValueToX(res, f.graph->XToValue(res, p)), p);
        QCOMPARE(f.graph->ValueToY(res, f.graph->YToValue(res, p)), p);
    }
}

void TestGraphMapping::followsTheImageSize()
{
    GraphFixture f(700, 300); // plots 668 wide, 268 high
    QCOMPARE(f.graph->ValueToX(1023, 1023), 684);
    QCOMPARE(f.graph->ValueToY(1023, 1023), 16);
    QCOMPARE(f.graph->ValueToY(1023, 0), 284);
    f.image->resize(500, 500);
    QCOMPARE(f.graph->ValueToX(1023, 1023), 484);

    // An image with no room for a plot reads every pixel as 0.
    GraphFixture tiny(32, 32);
    QCOMPARE(tiny.graph->XToValue(1023, 20), 0);
    QCOMPARE(tiny.graph->YToValue(1023, 20), 1023);
}

QTEST_MAIN(TestGraphMapping)
#include "tst_graph_mapping.moc"
