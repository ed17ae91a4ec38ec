// Drawing on the 500 x 500 image: the grid, the corner labels, the curve layer and its
// NOT-XOR mix, and what SelectPen shows.
#include "curve_points.h"
#include "graph_fixture.h"

#include <QTest>
#include <limits>

namespace {

const QColor White(255, 255, 255);
const QColor Grey(208, 208, 208);
const QColor Black(0, 0, 0);

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// The smallest rectangle around every pixel inside area that is not white.
QRect MarkedBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (At(image, x, y) != White)
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

} // namespace

Q_DECLARE_METATYPE(Pen)

class TestGraphRender : public QObject {
    Q_OBJECT
private slots:
    void gridPixels_data();
    void gridPixels();
    void curveLayerTwiceRestoresThePicture_data();
    void curveLayerTwiceRestoresThePicture();
    void curveLayerColoursOnWhite();
    void straightCurveSamples();
    void cornerLabels_data();
    void cornerLabels();
    void selectNoPenShowsTheEmptyGrid_data();
    void selectNoPenShowsTheEmptyGrid();
    void optionsLeaveThePicture();
    void imageWithoutAreaDrawsNothing();
};

void TestGraphRender::gridPixels_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("colour");
    QTest::newRow("band, top left") << 500 << 0 << 0 << "band";
    QTest::newRow("band, inner edge") << 500 << 15 << 300 << "band";
    QTest::newRow("band, bottom right") << 500 << 499 << 499 << "band";
    QTest::newRow("plot") << 500 << 17 << 17 << "white";
    QTest::newRow("plot, last pixel") << 500 << 483 << 483 << "white";
    QTest::newRow("left border") << 500 << 16 << 300 << "black";
    QTest::newRow("top border") << 500 << 300 << 16 << "black";
    QTest::newRow("right border, first band column") << 500 << 484 << 300 << "black";
    QTest::newRow("bottom border, first band row") << 500 << 300 << 484 << "black";
    // A line covers its start but not its end.
    QTest::newRow("right border ends above row 484") << 500 << 484 << 483 << "black";
    QTest::newRow("bottom border ends left of column 484") << 500 << 483 << 484 << "black";
    QTest::newRow("corner not covered") << 500 << 484 << 484 << "band";
    QTest::newRow("vertical line 94") << 500 << 94 << 300 << "grey";
    QTest::newRow("vertical line 172") << 500 << 172 << 300 << "grey";
    QTest::newRow("vertical line 250") << 500 << 250 << 300 << "grey";
    QTest::newRow("vertical line 328") << 500 << 328 << 300 << "grey";
    QTest::newRow("vertical line 406") << 500 << 406 << 300 << "grey";
    QTest::newRow("horizontal line 406") << 500 << 300 << 406 << "grey";
    QTest::newRow("horizontals drawn last") << 500 << 94 << 16 << "black";
    QTest::newRow("between lines") << 500 << 95 << 300 << "white";
    // 520 x 520: plot 488, step 81; the last black lines fall 2 pixels inside the plot.
    QTest::newRow("520: last vertical") << 520 << 502 << 300 << "black";
    QTest::newRow("520: last horizontal") << 520 << 300 << 502 << "black";
    QTest::newRow("520: plot beyond it") << 520 << 503 << 300 << "white";
    QTest::newRow("520: no line on the edge") << 520 << 504 << 300 << "band";
    QTest::newRow("520: grey at 421") << 520 << 421 << 300 << "grey";
}

void TestGraphRender::gridPixels()
{
    QFETCH(int, size);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, colour);
    GraphFixture f(size, size);
    f.graph->DrawGrid();
    const QColor expected = colour == "band"    ? f.graph->GetBackgroundColor()
                            : colour == "white" ? White
                            : colour == "grey"  ? Grey
                                                : Black;
    QCOMPARE(At(f.Picture(), x, y), expected);
}

void TestGraphRender::curveLayerTwiceRestoresThePicture_data()
{
    constexpr int32_t Max = std::numeric_limits<int32_t>::max();
    constexpr int32_t Min = std::numeric_limits<int32_t>::min();
    QTest::addColumn<Pen>("pen");
    QTest::newRow("bent curve") << BentPen();
    QTest::newRow("straight curve") << LinearPen();
    QTest::newRow("thresholds on one row") << MakePen(1023, 0, 300, 500, 600, 1023, 1023, 300, 300);
    QTest::newRow("everything on one spot") << MakePen(1023, 0, 0, 0, 0, 0, 0, 0, 0);
    QTest::newRow("points on the plot's edges") << MakePen(255, 0, 255, 255, 0, 255, 255, 255, 0);
    QTest::newRow("values far out") << MakePen(1023, Max, Min, -5000, 9000, Min, Max, Max, Min);
    QTest::newRow("resolution 0") << MakePen(0, 0, 10, 20, -30, 40, 50, 60, 0);
}

void TestGraphRender::curveLayerTwiceRestoresThePicture()
{
    QFETCH(Pen, pen);
    GraphFixture f;
    f.Show({pen});
    const QImage shown = f.Picture();
    f.graph->DrawCurve();
    const QImage erased = f.Picture();
    f.graph->DrawCurve();
    QCOMPARE(f.Picture(), shown);

    // Erasing the layer leaves exactly the grid and labels: draw those alone to compare.
    GraphFixture plain;
    plain.Show({MakePen(pen.PressureResolution, 0, 0, 0, 0, 0, 0, 0, 0)});
    plain.graph->DrawCurve();
    QCOMPARE(erased, plain.Picture());
}

void TestGraphRender::curveLayerColoursOnWhite()
{
    GraphFixture f;
    f.Show({LinearPen()});
    const QImage picture = f.Picture();
    const int32_t up = f.graph->GetUpperThresholdY();
    const int32_t low = f.graph->GetLowerThresholdY();
    QCOMPARE(up, 393);
    QCOMPARE(low, 457);
    QCOMPARE(At(picture, 35, 465), QColor(42, 114, 160)); // on the curve
    QCOMPARE(At(picture, 253, 253), QColor(208, 0, 0));   // the middle point's ring
    QCOMPARE(At(picture, 300, up), QColor(0, 128, 0));
    QCOMPARE(At(picture, 483, up), QColor(0, 128, 0));
    QCOMPARE(At(picture, 484, up), Black); // the line stops before the plot's right edge
    QCOMPARE(At(picture, 300, low), QColor(0, 0, 255));
    // NOT-XOR of blue over the black border gives its complement's partner: yellow.
    QCOMPARE(At(picture, 16, low), QColor(255, 255, 0));
    QCOMPARE(At(picture, 15, low), f.graph->GetBackgroundColor());
}

void TestGraphRender::straightCurveSamples()
{
    const auto points = CurvePoints(QPoint(16, 484), QPoint(250, 250), QPoint(484, 16));
    QCOMPARE(int(points.size()), 27);
    for (const QPoint& p : points)
        QCOMPARE(p.x() + p.y(), 500);
    QCOMPARE(points[0], QPoint(16, 484));
    QCOMPARE(points[1], QPoint(16, 484));
    QCOMPARE(points[2], QPoint(35, 465));
    QCOMPARE(points[25], QPoint(465, 35));
    QCOMPARE(points[26], QPoint(484, 16));
}

void TestGraphRender::cornerLabels_data()
{
    QTest::addColumn<int32_t>("res");
    QTest::newRow("1023") << 1023;
    QTest::newRow("2047") << 2047;
    QTest::newRow("five digits") << 16383;
}

void TestGraphRender::cornerLabels()
{
    QFETCH(int32_t, res);
    GraphFixture f;
    f.Show({MakePen(res, 0, 0, 0, 0, 0, 0, 0, 0)});
    f.graph->DrawCurve(); // leave grid and labels only
    const QImage picture = f.Picture();

    // Both labels run along the top and bottom borders, a few rows off them (where the threshold
    // lines rest), and 18 columns along from the corners: clear of the handles there (the keys'
    // ring around one reaches 9 pixels out) and of a straight curve leaving a corner. The range
    // label ends left of column 466 and starts below row 20, the origin label starts at
    // column 34 and ends above row 480.
    const QRect range = MarkedBox(picture, QRect(QPoint(407, 17), QPoint(479, 80))); // between a grid line and the dot
    QVERIFY(!range.isEmpty());
    QVERIFY2(range.right() < 466 && range.top() >= 21, qPrintable(QStringLiteral("%1 %2").arg(range.right()).arg(range.top())));
    QVERIFY2(range.left() <= 420, qPrintable(QString::number(range.left()))); // five digits too, shrunk to fit
    for (int y = 21; y < 36; ++y)
        QCOMPARE(At(picture, 484, y), Black);
    const QRect origin = MarkedBox(picture, QRect(QPoint(20, 440), QPoint(93, 479)));
    QVERIFY(!origin.isEmpty());
    QVERIFY2(origin.left() >= 34 && origin.left() <= 36 && origin.bottom() < 480,
             qPrintable(QStringLiteral("%1 %2").arg(origin.left()).arg(origin.bottom())));

    // Dots on both corners: black rings with white insides.
    QCOMPARE(At(picture, 16, 484), White);
    QCOMPARE(At(picture, 484, 16), White);
    QCOMPARE(At(picture, 13, 484), Black);
    QCOMPARE(At(picture, 487, 16), Black);
}

void TestGraphRender::selectNoPenShowsTheEmptyGrid_data()
{
    QTest::addColumn<int32_t>("index");
    QTest::addColumn<int32_t>("selected");
    QTest::newRow("none") << -1 << -1;
    QTest::newRow("any negative") << -7 << -7;
    // Past the end counts as no pen, so nobody is handed an index the array lacks.
    QTest::newRow("past the end") << 1 << -1;
    QTest::newRow("far past the end") << 1000 << -1;
}

void TestGraphRender::selectNoPenShowsTheEmptyGrid()
{
    QFETCH(int32_t, index);
    QFETCH(int32_t, selected);
    GraphFixture f;
    f.Show({BentPen()});
    const QPoint middle = f.graph->GetPoint(1);
    const int32_t up = f.graph->GetUpperThresholdY();
    f.graph->MouseDown(middle.x(), middle.y());
    QVERIFY(f.graph->IsDragging());

    f.graph->SelectPen(index);
    QCOMPARE(f.graph->GetSelectedPen(), selected);
    QVERIFY(!f.graph->IsDragging());
    QCOMPARE(f.graph->GetPoint(1), middle); // the last pen's positions stay
    QCOMPARE(f.graph->GetUpperThresholdY(), up);
    GraphFixture grid;
    grid.graph->DrawGrid();
    QCOMPARE(f.Picture(), grid.Picture());

    // An empty array shows the empty grid for any index.
    GraphFixture empty;
    empty.Show({}, 0);
    QCOMPARE(empty.graph->GetSelectedPen(), -1);
    QCOMPARE(empty.Picture(), grid.Picture());
}

void TestGraphRender::optionsLeaveThePicture()
{
    GraphFixture f;
    f.Show({BentPen()});
    const QImage before = f.Picture();
    const QPoint middle = f.graph->GetPoint(1);
    f.graph->SetThresholdLock(false);
    f.graph->SetMaintainLinear(true);
    f.graph->SetRestrictPoints(false);
    QCOMPARE(f.Picture(), before);
    QCOMPARE(f.graph->GetPoint(1), middle); // the middle point is not pulled to the midpoint yet
}

void TestGraphRender::imageWithoutAreaDrawsNothing()
{
    GraphFixture f(0, 0);
    f.Show({BentPen()});
    f.graph->DrawCurve();
    f.graph->MouseDown(f.graph->GetPoint(1).x(), f.graph->GetPoint(1).y());
    f.graph->MouseMove(100, 100);
    QVERIFY(f.Picture().isNull());
    QCOMPARE(f.graph->GetSelectedPen(), 0);
}

QTEST_MAIN(TestGraphRender)
#include "tst_graph_render.moc"
