// The marks over the curve layer: where the pressure marker sits on the curve, and that every
// mark leaves the picture exactly as SelectPen draws it once it is gone, through pen changes,
// drags and a second curve.
#include "curve_points.h"
#include "graph_fixture.h"
#include "pressure_model.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(Pen)

class TestGraphOverlay : public QObject {
    Q_OBJECT
private slots:
    void pointAtRow_data();
    void pointAtRow();
    void markerOnTheCurve_data();
    void markerOnTheCurve();
    void markerAtTheOutputsForce_data();
    void markerAtTheOutputsForce();
    void marksEraseExactly();
    void marksStayThroughSelectPenAndDrags();
    void noPenNoMarks();
};

void TestGraphOverlay::pointAtRow_data()
{
    QTest::addColumn<QPoint>("lower");
    QTest::addColumn<QPoint>("middle");
    QTest::addColumn<QPoint>("upper");
    QTest::addColumn<int>("row");
    QTest::addColumn<QPoint>("expected");
    const QPoint a(16, 484), m(250, 250), b(484, 16);
    QTest::newRow("straight, middle") << a << m << b << 250 << QPoint(250, 250);
    QTest::newRow("straight, a quarter up") << a << m << b << 367 << QPoint(133, 367);
    QTest::newRow("at the lower point") << a << m << b << 484 << a;
    QTest::newRow("at the upper point") << a << m << b << 16 << b;
    // A curve that starts at output 120 of 1023: a lower output lies below it, on its start.
    QTest::newRow("below the curve's start") << QPoint(16, 427) << m << b << 470 << QPoint(16, 427);
    QTest::newRow("above the curve's end") << a << m << QPoint(484, 100) << 40 << QPoint(484, 100);
    // Bent: the middle point pulls the curve right, so row 250 lies far right of x = 250.
    QTest::newRow("bent") << a << QPoint(484, 484) << b << 250 << QPoint(444, 250);
    QTest::newRow("flat on the row") << QPoint(16, 300) << QPoint(200, 300) << QPoint(484, 300) << 300 << QPoint(16, 300);
}

void TestGraphOverlay::pointAtRow()
{
    QFETCH(QPoint, lower);
    QFETCH(QPoint, middle);
    QFETCH(QPoint, upper);
    QFETCH(int, row);
    QFETCH(QPoint, expected);
    QCOMPARE(CurvePointAtRow(lower, middle, upper, row), expected);
}

void TestGraphOverlay::markerOnTheCurve_data()
{
    QTest::addColumn<int>("res");
    QTest::addColumn<int>("value");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("1023, none") << 1023 << 0 << QPoint(16, 484);
    QTest::newRow("1023, half") << 1023 << 511 << QPoint(250, 250);
    QTest::newRow("2047, full") << 2047 << 2047 << QPoint(484, 16);
    QTest::newRow("8191, a quarter") << 8191 << 2048 << QPoint(133, 367);
    QTest::newRow("above the range stays on the plot") << 1023 << 5000 << QPoint(484, 16);
}

void TestGraphOverlay::markerOnTheCurve()
{
    QFETCH(int, res);
    QFETCH(int, value);
    QFETCH(QPoint, expected);
    GraphFixture f;
    f.Show({MakePen(res, 0, 0, res / 2, res / 2, res, res, res, 0)});
    f.graph->SetPressureMarker(value);
    QCOMPARE(f.graph->GetPressureMarkerPoint(), std::optional<QPoint>(expected));
    QCOMPARE(f.graph->GetPressureMarker(), value);
}

void TestGraphOverlay::markerAtTheOutputsForce_data()
{
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("force");
    // Soft: halfway along the curve lies output 600 at force 400; a row of 600 would be elsewhere.
    const Pen soft = MakePen(1000, 0, 0, 700, 300, 1000, 1000, 1000, 0);
    QTest::newRow("soft, bent part") << soft << 600 << 400;
    QTest::newRow("soft, none") << soft << 0 << 0;
    // Nothing comes out below 300 and everything from 800 on: the marker waits where the
    // curve starts to rise, and stands where it reaches the full range.
    const Pen cut = MakePen(1000, 0, 0, 500, 500, 1000, 1000, 800, 300);
    QTest::newRow("below the lower threshold") << cut << 0 << 300;
    QTest::newRow("above the upper threshold") << cut << 1000 << 800;
    QTest::newRow("between") << cut << 500 << 500;
}

void TestGraphOverlay::markerAtTheOutputsForce()
{
    QFETCH(Pen, pen);
    QFETCH(int, value);
    QFETCH(int, force);
    GraphFixture f;
    f.Show({pen});
    f.graph->SetPressureMarker(value);
    const QPoint at = f.graph->GetPressureMarkerPoint().value();
    const int res = pen.PressureResolution;
    QVERIFY2(std::abs(at.y() - f.graph->ValueToY(res, force)) <= 1, qPrintable(QString::number(at.y())));
    QCOMPARE(at, CurvePointAtRow(f.graph->GetPoint(0), f.graph->GetPoint(1), f.graph->GetPoint(2), at.y()));
}

void TestGraphOverlay::marksEraseExactly()
{
    GraphFixture f;
    f.Show({BentPen()});
    const QImage clean = f.Picture();
    // Over the curve, over a handle, over the thresholds and the band, and a second curve
    // crossing the first: every mark goes on and off again.
    for (int value : {0, 90, 260, 300, 700, 1023, 400}) {
        f.graph->SetPressureMarker(value);
        QVERIFY(f.Picture() != clean);
    }
    f.graph->SetComparePen(MakePen(2047, 0, 0, 1800, 200, 2047, 2047, 2000, 10));
    f.graph->SetPressureMarker(30);
    f.graph->SetProposalPen(MakePen(1023, 0, 60, 300, 700, 1023, 950, 950, 60));
    const QImage proposed = f.Picture();
    f.graph->SetComparePen(MakePen(1023, 100, 0, 200, 900, 1023, 1000, 1000, 0));
    f.graph->SetProposalPen(MakePen(1023, 0, 60, 400, 600, 1023, 950, 950, 60));
    QVERIFY(f.Picture() != proposed);
    f.graph->SetPressureMarker(-1);
    f.graph->SetComparePen(std::nullopt);
    f.graph->SetProposalPen(std::nullopt);
    QCOMPARE(f.Picture(), clean);
    QCOMPARE(f.graph->GetPressureMarkerPoint(), std::nullopt);
}

void TestGraphOverlay::marksStayThroughSelectPenAndDrags()
{
    GraphFixture f;
    const Pen other = MakePen(2047, 0, 0, 1500, 500, 2047, 2047, 1900, 40);
    f.Show({LinearPen(), other});
    f.graph->SetComparePen(other);
    f.graph->SetPressureMarker(511);
    const QImage marked = f.Picture();
    const std::optional<QPoint> before = f.graph->GetPressureMarkerPoint();

    // A drag of the middle point erases and redraws only the curve layer; the marks stay put.
    f.graph->SetRestrictPoints(false);
    f.graph->MouseDown(250, 250);
    f.graph->MouseMove(300, 200);
    f.graph->MouseMove(320, 260);
    f.graph->MouseUp();
    QCOMPARE(f.graph->GetPressureMarkerPoint(), before);
    f.graph->SetPressureMarker(-1);
    f.graph->SetComparePen(std::nullopt);
    GraphFixture plain;
    plain.Show(f.graph->GetPens());
    QCOMPARE(f.Picture(), plain.Picture());

    // SelectPen draws the marks again over the pen it shows, the marker on its curve.
    f.graph->SetPens({LinearPen(), other});
    f.graph->SelectPen(0);
    f.graph->SetComparePen(other);
    f.graph->SetPressureMarker(511);
    QCOMPARE(f.Picture(), marked);
    f.graph->SelectPen(1);
    const QPoint onOther = f.graph->GetPressureMarkerPoint().value();
    QCOMPARE(onOther.y(), f.graph->ValueToY(2047, int32_t(std::lround(TPressureModel(other).ShownForce(511)))));
    f.graph->SetPressureMarker(-1);
    f.graph->SetComparePen(std::nullopt);
    GraphFixture second;
    second.Show({LinearPen(), other}, 1);
    QCOMPARE(f.Picture(), second.Picture());
}

void TestGraphOverlay::noPenNoMarks()
{
    GraphFixture f;
    f.Show({LinearPen()});
    f.graph->SetPressureMarker(300);
    f.graph->SetComparePen(LinearPen(2047));
    f.graph->SetProposalPen(LinearPen(2047));
    f.graph->SelectPen(-1);
    GraphFixture empty;
    empty.Show({LinearPen()}, -1);
    QCOMPARE(f.Picture(), empty.Picture());
    QCOMPARE(f.graph->GetPressureMarkerPoint(), std::nullopt);
    // Back on a pen, the marks come back with it.
    f.graph->SelectPen(0);
    QVERIFY(f.graph->GetPressureMarkerPoint().has_value());
}

QTEST_MAIN(TestGraphOverlay)
#include "tst_graph_overlay.moc"
