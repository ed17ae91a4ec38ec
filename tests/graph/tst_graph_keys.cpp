// Editing from the keyboard on the 500 x 500 image with pens of resolution 1023: the current
// handle and its ring on the curve layer, moves under each option, and the grab areas at a
// higher DPI.
#include "graph_fixture.h"

#include <QTest>

namespace {

enum Option { None = 0, Lock = 1, Linear = 2, Restrict = 4 };

void SetOptions(TDrawClass& graph, int options)
{
    graph.SetThresholdLock(options & Lock);
    graph.SetMaintainLinear(options & Linear);
    graph.SetRestrictPoints(options & Restrict);
}

// Where the five handles are: the three points, then the two threshold rows.
QList<QPoint> Handles(const TDrawClass& g)
{
    return {g.GetPoint(0), g.GetPoint(1), g.GetPoint(2), QPoint(0, g.GetUpperThresholdY()),
            QPoint(0, g.GetLowerThresholdY())};
}

QList<int> Values(const Pen& p)
{
    return {p.P1X, p.P1Y, p.P2X, p.P2Y, p.P3X, p.P3Y, p.UpperPressureThreshold, p.LowerPressureThreshold};
}

// LinearPen: points (16, 484), (250, 250), (484, 16); thresholds on rows 393 and 457.
const QList<QPoint> Start{{16, 484}, {250, 250}, {484, 16}, {0, 393}, {0, 457}};

} // namespace

class TestGraphKeys : public QObject {
    Q_OBJECT
private slots:
    void moves_data();
    void moves();
    void handleOrder_data();
    void handleOrder();
    void ringErasesExactly();
    void grabAreas_data();
    void grabAreas();
};

void TestGraphKeys::moves_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<QPoint>>("after"); // the five handles

    auto with = [](int i, QPoint p, QList<QPoint> h = Start) {
        h[i] = p;
        return h;
    };
    QTest::newRow("free point, one pixel right") << int(None) << 0 << QPoint(1, 0) << true << with(0, {17, 484});
    QTest::newRow("free point, ten with Shift") << int(None) << 1 << QPoint(-10, 0) << true << with(1, {240, 250});
    QTest::newRow("clamped at the plot's edge") << int(None) << 0 << QPoint(0, 1) << false << Start;
    QTest::newRow("restricted lower point keeps its column") << int(Restrict) << 0 << QPoint(1, 0) << false << Start;
    QTest::newRow("restricted lower point rises") << int(Restrict) << 0 << QPoint(0, -1) << true << with(0, {16, 483});
    QTest::newRow("restricted upper point keeps its column") << int(Restrict) << 2 << QPoint(-10, 0) << false << Start;
    {
        QList<QPoint> h = with(2, {484, 26});
        h[1] = {250, 255}; // halfway, leaning to the upper point
        QTest::newRow("maintain linear moves the middle along") << int(Linear) << 2 << QPoint(0, 10) << true << h;
    }
    {
        QList<QPoint> h = with(0, {16, 474});
        h[3] = {0, 474};
        h[4] = {0, 478};
        QTest::newRow("thresholds follow the locked lower point") << int(Lock | Restrict) << 0 << QPoint(0, -10) << true << h;
    }
    // At the bottom the lock would push the point back up by five rows: against the key.
    QTest::newRow("lock's push-back is refused") << int(Lock | Restrict) << 0 << QPoint(0, 1) << false << Start;
    QTest::newRow("locked threshold does not move") << int(Lock) << 3 << QPoint(0, 1) << false << Start;
    QTest::newRow("upper threshold down") << int(None) << 3 << QPoint(0, 10) << true << with(3, {0, 403});
    QTest::newRow("threshold ignores left and right") << int(None) << 4 << QPoint(10, 0) << false << Start;
    QTest::newRow("middle point held halfway") << int(Linear) << 1 << QPoint(0, 10) << false << Start;
}

void TestGraphKeys::moves()
{
    QFETCH(int, options);
    QFETCH(int, handle);
    QFETCH(QPoint, step);
    QFETCH(bool, changed);
    QFETCH(QList<QPoint>, after);
    GraphFixture f;
    f.Show({LinearPen()});
    SetOptions(*f.graph, options);
    f.graph->SetKeyboardFocus(true);
    f.graph->SetCurrentHandle(handle);
    const Pen before = f.Shown();
    QCOMPARE(Handles(*f.graph), Start);

    QCOMPARE(f.graph->KeyMove(step.x(), step.y()), changed);
    QCOMPARE(Handles(*f.graph), after);
    if (!changed)
        QCOMPARE(Values(f.Shown()), Values(before));
    // The pen holds what a fresh SelectPen would show at those pixels, and so does the picture.
    const QImage moved = f.Picture();
    const Pen pen = f.Shown();
    f.graph->SelectPen(0);
    QCOMPARE(Values(f.Shown()), Values(pen));
    if (changed && handle < 3) {
        // Labels as a drag gives them, with the point's name.
        const TCaptions c = f.graph->GetCaptions();
        QCOMPARE(c.OpacityCaption, QStringLiteral("Opacity:"));
        QVERIFY(c.OpacityValue.startsWith(QLatin1Char('~')));
    }
    if (f.graph->GetPoint(0) == after[0] && f.graph->GetPoint(1) == after[1] && f.graph->GetPoint(2) == after[2])
        QCOMPARE(f.Picture(), moved);
}

void TestGraphKeys::handleOrder_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QList<int>>("forward"); // the handles Tab visits from the first
    QTest::newRow("no option") << int(None) << QList<int>{0, 1, 2, 3, 4};
    QTest::newRow("thresholds locked") << int(Lock) << QList<int>{0, 1, 2};
    QTest::newRow("locked and linear") << int(Lock | Linear) << QList<int>{0, 2};
}

void TestGraphKeys::handleOrder()
{
    QFETCH(int, options);
    QFETCH(QList<int>, forward);
    GraphFixture f;
    f.Show({LinearPen()});
    SetOptions(*f.graph, options);
    f.graph->SetKeyboardFocus(true);
    QList<int> seen{f.graph->GetCurrentHandle()};
    while (f.graph->NextHandle(true))
        seen << f.graph->GetCurrentHandle();
    QCOMPARE(seen, forward);
    // Off the end the focus leaves; the next visit starts at the first handle again.
    QCOMPARE(f.graph->GetCurrentHandle(), 0);
    // Backwards from the far end.
    f.graph->SetCurrentHandle(forward.last());
    QList<int> back{f.graph->GetCurrentHandle()};
    while (f.graph->NextHandle(false))
        back << f.graph->GetCurrentHandle();
    std::reverse(back.begin(), back.end());
    QCOMPARE(back, forward);
}

void TestGraphKeys::ringErasesExactly()
{
    GraphFixture f;
    f.Show({BentPen()});
    SetOptions(*f.graph, None);
    const QImage plain = f.Picture();
    f.graph->SetKeyboardFocus(true);
    QVERIFY(f.Picture() != plain); // the ring shows
    QList<QImage> ringed;
    for (int h = 0; h < 5; ++h) {
        f.graph->SetCurrentHandle(h);
        ringed << f.Picture();
    }
    for (int h = 1; h < 5; ++h)
        QVERIFY(ringed[h] != ringed[h - 1]);
    // Moving and moving back, then leaving: the picture without a ring, exactly.
    f.graph->SetCurrentHandle(1);
    QVERIFY(f.graph->KeyMove(10, -10));
    QVERIFY(f.graph->KeyMove(-10, 10));
    f.graph->SetKeyboardFocus(false);
    QCOMPARE(f.Picture(), plain);
    // With the focus, SelectPen draws the ring as the keys leave it.
    f.graph->SetKeyboardFocus(true);
    const QImage focused = f.Picture();
    f.graph->SelectPen(0);
    QCOMPARE(f.Picture(), focused);
}

void TestGraphKeys::grabAreas_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<bool>("grabbed");
    QTest::addColumn<int>("target");
    // The middle point at (250, 250): 4 pixels off is in at 96, 7 only at 144 (reach 8).
    QTest::newRow("96, 4 off") << 96 << QPoint(254, 246) << true << 1;
    QTest::newRow("96, 5 off") << 96 << QPoint(255, 250) << false << 0;
    QTest::newRow("144, 7 off") << 144 << QPoint(257, 243) << true << 1;
    QTest::newRow("144, 8 off") << 144 << QPoint(258, 250) << false << 0;
    // The upper marker at row 393, columns 7..11 at 96, 5..13 at 144.
    QTest::newRow("96, marker column 12") << 96 << QPoint(12, 393) << false << 0;
    QTest::newRow("144, marker column 13") << 144 << QPoint(13, 393) << true << 3;
    QTest::newRow("144, marker 7 rows off") << 144 << QPoint(9, 400) << true << 3;
    // The lower point at (16, 484) reaches no marker column even when grown.
    QTest::newRow("144, lower point's area ends at column 14") << 144 << QPoint(13, 480) << false << 0;
    QTest::newRow("144, lower point from column 14") << 144 << QPoint(14, 480) << true << 0;
}

void TestGraphKeys::grabAreas()
{
    QFETCH(int, dpi);
    QFETCH(QPoint, press);
    QFETCH(bool, grabbed);
    QFETCH(int, target);
    GraphFixture f;
    f.Show({LinearPen()});
    SetOptions(*f.graph, None);
    f.graph->SetGrabDpi(dpi);
    f.graph->MouseDown(press.x(), press.y());
    QCOMPARE(f.graph->IsDragging(), grabbed);
    if (grabbed)
        QCOMPARE(f.graph->GetDragTarget(), target);
}

QTEST_MAIN(TestGraphKeys)
#include "tst_graph_keys.moc"
