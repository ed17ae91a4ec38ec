// Editing with the pointer on the 500 x 500 image (margin 16, threshold gap 4) with pens of
// resolution 1023: hit areas, dragging with its clamps and options, captions, pointer shapes.
#include "graph_fixture.h"

#include <QTest>
#include <limits>

namespace {

// The two ends of int32_t serve as pointer coordinates far outside the image. A step that offsets
// such a coordinate before clamping it would overflow, so the rows using them also check that
// clamping comes first.
constexpr int32_t Max = std::numeric_limits<int32_t>::max();
constexpr int32_t Min = std::numeric_limits<int32_t>::min();

// Bits, so that one int column can hold a combination. Rows write int(None) or int(Lock) because
// Qt Test wants the data to be of exactly the column's type, and a bare enumerator would be an
// Option.
enum Option { None = 0, Lock = 1, Linear = 2, Restrict = 4 };

// Sets all three switches on each call, so an option left out of the mask is turned off, whatever
// the graph had before.
void SetOptions(TDrawClass& graph, int options)
{
    graph.SetThresholdLock(options & Lock);
    graph.SetMaintainLinear(options & Linear);
    graph.SetRestrictPoints(options & Restrict);
}

// Hover over the start, press there, move along the path, release.
void Drag(TDrawClass& graph, QPoint from, const QList<QPoint>& path, bool release = true)
{
    // The hover is more than realism: it puts the name of the handle into Info, and a point drag
    // then keeps that name. The start must lie in a handle's hit area, or the press begins no
    // drag.
    graph.MouseMove(from.x(), from.y());
    graph.MouseDown(from.x(), from.y());
    for (const QPoint& p : path)
        graph.MouseMove(p.x(), p.y());
    // Without the release the drag stays open, which lets a test read the captions and positions
    // that hold only while dragging.
    if (release)
        graph.MouseUp();
}

// Flattens the captions to one list in a fixed order, captions first, then values, then Info. The
// expected lists in the tables rely on this order.
QStringList Texts(const TCaptions& c)
{
    return {c.OpacityCaption, c.ForceCaption, c.OpacityValue, c.ForceValue, c.Info};
}

// What the captions say when the pointer is over no handle, and again right after a release.
const QStringList Rest{"Opacity:", "Force:", "-", "-", "Info"};

// LinearPen on the 500 x 500 image: points (16, 484), (250, 250), (484, 16); the upper
// threshold on row 393, the lower on row 457.
constexpr int UpperRow = 393;
// A value v lies on row 484 - v * 468 / 1023, rounded: 200 gives 392.5, so 393, and 60 gives
// 456.6, so 457. Reading the rows back gives 199 and 59, so a test can tell a value kept in the
// pen from one taken from a pixel.
constexpr int LowerRow = 457;

} // namespace

// Lets a Pen travel through QVariant, which addColumn<Pen> and QFETCH need. It has to stand
// outside any namespace and ahead of the first use as a column type.
Q_DECLARE_METATYPE(Pen)

class TestGraphEditing : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a test with its table by name: the slot with the _data suffix runs first, then
    // the test once for each row. Renaming one of the two alone would leave the test without its
    // columns.
    void pressAreas_data();
    void pressAreas();
    void laterTargetWinsAndMissesKeepTheDrag();
    void hover_data();
    void hover();
    void dragPoint_data();
    void dragPoint();
    void thresholdsFollowTheLowerPoint_data();
    void thresholdsFollowTheLowerPoint();
    void dragMarker_data();
    void dragMarker();
    void markersNeverCross();
    void captionsDuringAndAfterADrag();
    void wholeDragEqualsAFreshSelect_data();
    void wholeDragEqualsAFreshSelect();
    void noPenSelected();
};

void TestGraphEditing::pressAreas_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("dragging");
    // Targets 0, 1 and 2 are the lower, middle and upper point, 3 and 4 the upper and lower
    // threshold. As 0 is also what a miss leaves on a fresh graph, the target means something only
    // next to the dragging column.
    QTest::addColumn<int>("target");
    QTest::newRow("point, 4 right and 4 above") << true << QPoint(254, 246) << true << 1;
    QTest::newRow("point, 4 left and 4 below") << true << QPoint(246, 254) << true << 1;
    QTest::newRow("point, 5 right") << true << QPoint(255, 250) << false << 0;
    QTest::newRow("point, 5 above") << true << QPoint(250, 245) << false << 0;
    QTest::newRow("upper marker, column 7") << false << QPoint(7, UpperRow) << true << 3;
    QTest::newRow("upper marker, column 11, 4 below") << false << QPoint(11, UpperRow + 4) << true << 3;
    QTest::newRow("upper marker, 4 above") << false << QPoint(9, UpperRow - 4) << true << 3;
    QTest::newRow("upper marker, 5 above") << false << QPoint(9, UpperRow - 5) << false << 0;
    QTest::newRow("upper marker, column 6") << false << QPoint(6, UpperRow) << false << 0;
    QTest::newRow("upper marker, column 12") << false << QPoint(12, UpperRow) << false << 0;
    // A locked marker is still recognised as the target, but no drag starts. Code that looks at
    // the target alone would take this for a drag.
    QTest::newRow("upper marker, locked") << true << QPoint(9, UpperRow) << false << 3;
    // The lower marker sits on the right side and is grabbed at columns 489 to 493, the mirror
    // image of columns 7 to 11 for the upper one.
    QTest::newRow("lower marker, column 489") << false << QPoint(489, LowerRow) << true << 4;
    QTest::newRow("lower marker, column 493") << false << QPoint(493, LowerRow - 4) << true << 4;
    QTest::newRow("lower marker, column 488") << false << QPoint(488, LowerRow) << false << 0;
    QTest::newRow("lower marker, column 494") << false << QPoint(494, LowerRow) << false << 0;
    QTest::newRow("lower marker, locked") << true << QPoint(491, LowerRow) << false << 4;
    QTest::newRow("empty plot") << false << QPoint(100, 300) << false << 0;
}

void TestGraphEditing::pressAreas()
{
    QFETCH(bool, lock);
    QFETCH(QPoint, at);
    QFETCH(bool, dragging);
    QFETCH(int, target);
    GraphFixture f;
    f.Show({LinearPen()});
    f.graph->SetThresholdLock(lock);
    // A QImage copy shares its pixels only until one side is drawn on, so this keeps the picture
    // as it was before the press.
    const QImage before = f.Picture();
    const TCaptions captions = f.graph->GetCaptions();
    f.graph->MouseDown(at.x(), at.y());
    QCOMPARE(f.graph->IsDragging(), dragging);
    QCOMPARE(f.graph->GetDragTarget(), target);
    QCOMPARE(f.Picture(), before); // a press draws nothing
    QCOMPARE(Texts(f.graph->GetCaptions()), Texts(captions));

    if (!dragging) {
        // Without a drag, a move only hovers: nothing is moved or written.
        f.graph->MouseMove(at.x() + 1, at.y() + 30);
        QCOMPARE(f.Shown().UpperPressureThreshold, 200);
        QCOMPARE(f.Picture(), before);
    }
}

void TestGraphEditing::laterTargetWinsAndMissesKeepTheDrag()
{
    GraphFixture f;
    // Both points are at (16, 484), so the press matches targets 0 and 1, and the one tested
    // later, 1, has to win. Otherwise the middle point could not be pulled off the lower one.
    f.Show({MakePen(1023, 0, 0, 0, 0, 1023, 1023, 0, 0)}); // lower and middle on one spot
    f.graph->MouseDown(16, 484);
    QVERIFY(f.graph->IsDragging());
    QCOMPARE(f.graph->GetDragTarget(), 1);
    f.graph->MouseDown(300, 300); // a press elsewhere keeps the drag going
    QVERIFY(f.graph->IsDragging());
    QCOMPARE(f.graph->GetDragTarget(), 1);
    f.graph->MouseDown(484, 16); // a press on another point while dragging changes the target
    QCOMPARE(f.graph->GetDragTarget(), 2);
}

void TestGraphEditing::hover_data()
{
    QTest::addColumn<bool>("lock");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("shape");
    const int cross = Qt::CrossCursor, hand = Qt::PointingHandCursor, split = Qt::SplitVCursor;
    QTest::newRow("empty plot") << false << QPoint(100, 300) << Rest << cross;
    // Hover values come from the pixels: row 393 reads 199 although the pen holds 200.
    const QStringList upper{"Value:", "", "~199", "", "Upper Threshold"};
    // The pointer is on row 395, which would read about 195, yet ~199 is expected: the value
    // belongs to the marker's row, not the pointer's. Hovering reaches 2 rows either way, less
    // than the 4 rows of a press.
    QTest::newRow("upper marker, unlocked") << false << QPoint(9, UpperRow + 2) << upper << split;
    // Locking changes only the pointer shape here: the captions still tell the value, but the
    // split cursor that promises a drag is withheld.
    QTest::newRow("upper marker, locked") << true << QPoint(11, UpperRow - 2) << upper << cross;
    QTest::newRow("upper marker, 3 rows off") << false << QPoint(9, UpperRow + 3) << Rest << cross;
    const QStringList lower{"Value:", "", "~59", "", "Lower Threshold"};
    QTest::newRow("lower marker, unlocked") << false << QPoint(489, LowerRow) << lower << split;
    QTest::newRow("lower marker, 3 rows off") << false << QPoint(491, LowerRow - 3) << Rest << cross;
    // Pixel 250 is exactly halfway, 234 * 1023 / 468 = 511.5. The column reads 512 and the row
    // 511, so the two axes settle the half differently and XToValue and YToValue are not
    // interchangeable.
    QTest::newRow("middle point") << true << QPoint(252, 246)
                                  << QStringList{"Opacity:", "Force:", "~512", "~511", "Middle Point"} << hand;
    QTest::newRow("lower point") << true << QPoint(16, 484)
                                 << QStringList{"Opacity:", "Force:", "~0", "~0", "Lower Point"} << hand;
    QTest::newRow("upper point") << true << QPoint(480, 20)
                                 << QStringList{"Opacity:", "Force:", "~1023", "~1023", "Upper Point"} << hand;
}

void TestGraphEditing::hover()
{
    QFETCH(bool, lock);
    QFETCH(QPoint, at);
    QFETCH(QStringList, captions);
    QFETCH(int, shape);
    GraphFixture f;
    f.Show({LinearPen()});
    f.graph->SetThresholdLock(lock);
    const QImage before = f.Picture();
    f.graph->MouseMove(at.x(), at.y());
    QCOMPARE(Texts(f.graph->GetCaptions()), captions);
    QCOMPARE(int(f.image->cursor().shape()), shape);
    QCOMPARE(f.Picture(), before);
    QCOMPARE(f.Shown().UpperPressureThreshold, 200);
}

void TestGraphEditing::dragPoint_data()
{
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("target");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("lower");
    QTest::addColumn<QPoint>("middle");
    QTest::addColumn<QPoint>("upper");
    const Pen linear = LinearPen();
    const QPoint low(16, 484), mid(250, 250), up(484, 16);
    // Pointers outside the image stop on the plot's edges.
    QTest::newRow("free, inside") << linear << int(None) << 1 << QPoint(300, 100) << low << QPoint(300, 100) << up;
    QTest::newRow("free, past top left") << linear << int(None) << 1 << QPoint(-1000, -5) << low << QPoint(16, 16) << up;
    QTest::newRow("free, past bottom right") << linear << int(None) << 1 << QPoint(5000, 900) << low << QPoint(484, 484) << up;
    // Both coordinates are clamped on their own: the smallest int gives column 16 and the largest
    // gives row 484, so the point ends where it began.
    QTest::newRow("free, extreme") << linear << int(None) << 0 << QPoint(Min, Max) << QPoint(16, 484) << mid << up;
    QTest::newRow("free, lower point anywhere") << linear << int(None) << 0 << QPoint(300, 100) << QPoint(300, 100) << mid << up;
    // The lower point keeps to the left edge, the upper to the right, and neither passes the other's row.
    QTest::newRow("restrict, lower") << linear << int(Restrict) << 0 << QPoint(300, 100) << QPoint(16, 100) << mid << up;
    QTest::newRow("restrict, lower above the plot") << linear << int(Restrict) << 0 << QPoint(300, 10) << QPoint(16, 16) << mid << up;
    // Value 600 is 274.5 pixels above row 484, which rounds to row 210. The pointer asks for row
    // 100, so the lower point has to stop there.
    const Pen lowUpper = MakePen(1023, 0, 0, 511, 511, 1023, 600, 0, 0); // upper point on row 210
    QTest::newRow("restrict, lower stops at the upper's row") << lowUpper << int(Restrict) << 0 << QPoint(50, 100)
                                                             << QPoint(16, 210) << mid << QPoint(484, 210);
    // Value 500 is 228.7 pixels above row 484, hence row 255. This is the opposite limit: the
    // upper point is pulled down to row 400 and may not sink past the lower one.
    const Pen highLower = MakePen(1023, 0, 500, 511, 511, 1023, 1023, 0, 0); // lower point on row 255
    QTest::newRow("restrict, upper stops at the lower's row") << highLower << int(Restrict) << 2 << QPoint(100, 400)
                                                             << QPoint(16, 255) << mid << QPoint(484, 255);
    QTest::newRow("restrict, upper") << linear << int(Restrict) << 2 << QPoint(300, 100) << low << mid << QPoint(484, 100);
    QTest::newRow("restrict, middle is free") << linear << int(Restrict) << 1 << QPoint(20, 30) << low << QPoint(20, 30) << up;
    // The middle point sits halfway, half a pixel towards the upper point on odd distances.
    const Pen bent = BentPen();
    QTest::newRow("linear, corners") << bent << int(Linear) << 0 << QPoint(16, 484) << low << mid << up;
    const Pen leftUpper = MakePen(1023, 0, 0, 511, 511, 0, 1023, 0, 0); // upper point at (16, 16)
    // The columns 16 and 33 have their middle at 24.5. The upper point is on the right, so it
    // becomes 25; in the next row the upper point is on the left and the same 24.5 becomes 24.
    QTest::newRow("linear, odd distance right") << linear << int(Linear) << 2 << QPoint(33, 16)
                                                << low << QPoint(25, 250) << QPoint(33, 16);
    QTest::newRow("linear, odd distance left") << leftUpper << int(Linear) << 0 << QPoint(33, 484)
                                               << QPoint(33, 484) << QPoint(24, 250) << QPoint(16, 16);
    // The middle point can be grabbed and the drag is under way, but its place is worked out again
    // from the two ends, so the pointer has no effect on it.
    QTest::newRow("linear, middle dragged") << linear << int(Linear) << 1 << QPoint(100, 400) << low << mid << up;
    // Restrict holds the lower point at column 16, and only then is the middle taken: rows 200 and
    // 16 give 108. Halving with the pointer's column 200 would put it at column 342 instead of
    // 250.
    QTest::newRow("all options, lower point") << linear << int(Lock | Linear | Restrict) << 0 << QPoint(200, 200)
                                              << QPoint(16, 200) << QPoint(250, 108) << up;
}

void TestGraphEditing::dragPoint()
{
    QFETCH(Pen, pen);
    QFETCH(int, options);
    QFETCH(int, target);
    QFETCH(QPoint, to);
    QFETCH(QPoint, lower);
    QFETCH(QPoint, middle);
    QFETCH(QPoint, upper);
    GraphFixture f;
    f.Show({pen});
    SetOptions(*f.graph, options);
    // The stop at (200, 200) makes the last move start from a place other than the handle's own,
    // so a result that adds up from step to step would show. The drag is left open because the
    // captions are read below.
    Drag(*f.graph, f.graph->GetPoint(target), {QPoint(200, 200), to}, false);
    QVERIFY(f.graph->IsDragging());
    QCOMPARE(f.graph->GetPoint(0), lower);
    QCOMPARE(f.graph->GetPoint(1), middle);
    QCOMPARE(f.graph->GetPoint(2), upper);

    // The pen holds the values of the pixels at every step.
    const Pen shown = f.Shown();
    const int32_t xs[3] = {shown.P1X, shown.P2X, shown.P3X};
    const int32_t ys[3] = {shown.P1Y, shown.P2Y, shown.P3Y};
    // Only points that were moved are compared with their pixels. An untouched point keeps the
    // value it came with, which may differ: 511 lies on column 250, and that column reads 512.
    // With Linear the middle point moves along, so it is checked too.
    const int changed[2] = {target, (options & Linear) ? 1 : target};
    for (int i : changed) {
        QCOMPARE(xs[i], f.graph->XToValue(1023, f.graph->GetPoint(i).x()));
        QCOMPARE(ys[i], f.graph->YToValue(1023, f.graph->GetPoint(i).y()));
    }
    const TCaptions c = f.graph->GetCaptions();
    // The caption repeats the pen's value after clamping, so a pointer at column -1000 shows ~0.
    QCOMPARE(c.OpacityValue, QStringLiteral("~%1").arg(xs[target]));
    QCOMPARE(c.ForceValue, QStringLiteral("~%1").arg(ys[target]));
}

void TestGraphEditing::thresholdsFollowTheLowerPoint_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("pointRow");
    QTest::addColumn<int>("upperRow");
    QTest::addColumn<int>("lowerRow");
    QTest::addColumn<int>("pointValue");
    QTest::addColumn<int>("upperValue");
    QTest::addColumn<int>("lowerValue");
    const int both = Lock | Restrict;
    // The upper threshold takes the point's row and the lower one sits 4 rows below. Both values
    // are read from their rows: 300 gives 402 and 304 gives 393.
    QTest::newRow("row 300") << both << 300 << 300 << 300 << 304 << 402 << 402 << 393;
    // Near the bottom edge the point moves up by the gap plus one to make room.
    QTest::newRow("bottom row") << both << 484 << 479 << 479 << 483 << 11 << 11 << 2;
    QTest::newRow("below the image") << both << 9000 << 479 << 479 << 483 << 11 << 11 << 2;
    // Row 481 is too close to the edge as well, so the point goes up five rows to 476. The
    // thresholds end on 479 and 483 as they do from the bottom row, so the upper one need not
    // share the point's row.
    QTest::newRow("row 481") << both << 481 << 476 << 479 << 483 << 17 << 11 << 2;
    // Lock alone makes the thresholds follow; Restrict plays no part in it.
    QTest::newRow("without restrict") << int(Lock) << 300 << 300 << 300 << 304 << 402 << 402 << 393;
}

void TestGraphEditing::thresholdsFollowTheLowerPoint()
{
    QFETCH(int, options);
    QFETCH(int, row);
    QFETCH(int, pointRow);
    QFETCH(int, upperRow);
    QFETCH(int, lowerRow);
    QFETCH(int, pointValue);
    QFETCH(int, upperValue);
    QFETCH(int, lowerValue);
    GraphFixture f;
    f.Show({LinearPen()});
    SetOptions(*f.graph, options);
    // This drag is released, so the rows and values checked below are the ones that remain after
    // the edit.
    Drag(*f.graph, f.graph->GetPoint(0), {QPoint(16, row)});
    QCOMPARE(f.graph->GetPoint(0).y(), pointRow);
    QCOMPARE(f.graph->GetUpperThresholdY(), upperRow);
    QCOMPARE(f.graph->GetLowerThresholdY(), lowerRow);
    const Pen pen = f.Shown();
    QCOMPARE(pen.P1Y, pointValue);
    QCOMPARE(pen.UpperPressureThreshold, upperValue);
    QCOMPARE(pen.LowerPressureThreshold, lowerValue);
}

void TestGraphEditing::dragMarker_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("upperRow");
    QTest::addColumn<int>("lowerRow");
    QTest::addColumn<int>("value"); // of the dragged threshold
    QTest::addColumn<QStringList>("captions");
    // Only the pointer's row counts once a marker is held; column 300 is far from the marker and
    // changes nothing. Row 100 is 384 pixels above the bottom, which reads 839.
    QTest::newRow("upper, up") << 3 << QPoint(300, 100) << 100 << LowerRow << 839
                               << QStringList{"Value:", "", "~839", "", "Upper Threshold"};
    QTest::newRow("upper, above the image") << 3 << QPoint(9, Min) << 16 << LowerRow << 1023
                                            << QStringList{"Value:", "", "~1023", "", "Upper Threshold"};
    // Neither marker passes the other: they meet on one row and one value, although the row
    // itself reads 59 and 199.
    QTest::newRow("upper, below the lower") << 3 << QPoint(9, 470) << LowerRow << LowerRow << 60
                                            << QStringList{"Value:", "", "~60", "", "Upper Threshold"};
    QTest::newRow("lower, above the upper") << 4 << QPoint(491, 20) << UpperRow << UpperRow << 200
                                            << QStringList{"Value:", "", "~200", "", "Lower Threshold"};
    // The row is clamped to 484, the bottom of the plot, where the value is 0.
    QTest::newRow("lower, below the image") << 4 << QPoint(491, Max) << UpperRow << 484 << 0
                                            << QStringList{"Value:", "", "~0", "", "Lower Threshold"};
}

void TestGraphEditing::dragMarker()
{
    QFETCH(int, target);
    QFETCH(QPoint, to);
    QFETCH(int, upperRow);
    QFETCH(int, lowerRow);
    QFETCH(int, value);
    QFETCH(QStringList, captions);
    GraphFixture f;
    // The middle point off the midpoint: options that shape point drags play no part here.
    f.Show({MakePen(1023, 0, 0, 300, 700, 1023, 1023, 200, 60)});
    // Lock has to be off, as a locked marker cannot be grabbed.
    SetOptions(*f.graph, Linear | Restrict);
    const QPoint middle = f.graph->GetPoint(1);
    // Columns 9 and 491 are the centres of the two markers' grab areas. No hover comes first, so
    // the name expected in Info must come from the marker drag itself.
    f.graph->MouseDown(target == 3 ? 9 : 491, target == 3 ? UpperRow : LowerRow);
    QVERIFY(f.graph->IsDragging());
    f.graph->MouseMove(to.x(), to.y());
    QCOMPARE(f.graph->GetUpperThresholdY(), upperRow);
    QCOMPARE(f.graph->GetLowerThresholdY(), lowerRow);
    QCOMPARE(Texts(f.graph->GetCaptions()), captions);
    const Pen pen = f.Shown();
    QCOMPARE(target == 3 ? pen.UpperPressureThreshold : pen.LowerPressureThreshold, value);
    // The marker left alone keeps its exact 60 or 200. Had it been read again from its row it
    // would have become 59 or 199.
    QCOMPARE(target == 3 ? pen.LowerPressureThreshold : pen.UpperPressureThreshold, target == 3 ? 60 : 200);
    QCOMPARE(f.graph->GetPoint(1), middle);
    // Value 300 lies on column 153, which reads 299, so an unchanged 300 shows that the middle
    // point was not written back from its pixel during a marker drag.
    QCOMPARE(pen.P2X, 300);
    QCOMPARE(pen.P2Y, 700);
}

void TestGraphEditing::markersNeverCross()
{
    // Whatever value the other marker holds, a marker pushed against it ends level with it.
    GraphFixture f;
    // The options belong to the graph and outlast each Show in the loop. Unlocking once is enough
    // for all the presses that follow.
    SetOptions(*f.graph, None);
    // There are 1024 values but only 469 rows, so two or three values share a row. Trying each
    // value catches a marker that takes the row's reading instead of the other marker's value.
    for (int other = 0; other <= 1023; ++other) {
        f.Show({MakePen(1023, 0, 0, 511, 511, 1023, 1023, 1023, other)});
        f.graph->MouseDown(9, f.graph->GetUpperThresholdY());
        f.graph->MouseMove(9, 484);
        // The release is needed before the next round: a press that misses keeps an open drag
        // going, so a stale target could pass unnoticed.
        f.graph->MouseUp();
        QCOMPARE(f.Shown().UpperPressureThreshold, other);

        f.Show({MakePen(1023, 0, 0, 511, 511, 1023, 1023, other, 0)});
        f.graph->MouseDown(491, f.graph->GetLowerThresholdY());
        f.graph->MouseMove(491, 16);
        f.graph->MouseUp();
        QCOMPARE(f.Shown().LowerPressureThreshold, other);
    }
    // The keys move a marker through the same steps.
    f.graph->SetKeyboardFocus(true);
    // Values 1 and 3 lie on rows 484 and 483, which read 0 and 2, so stepping by rows alone would
    // never arrive at them.
    for (int other : {1, 3, 60, 500}) {
        f.Show({MakePen(1023, 0, 0, 511, 511, 1023, 1023, 1023, other)});
        f.graph->SetCurrentHandle(3);
        // KeyMove returns false when a step changes nothing, which here means that the marker has
        // met the other one. The loop needs no body, and it ends only because of that result.
        while (f.graph->KeyMove(0, 1)) {
        }
        QCOMPARE(f.Shown().UpperPressureThreshold, other);
    }
    // A pair already crossed in the file comes level at the first step of either marker.
    f.Show({MakePen(1023, 0, 0, 511, 511, 1023, 1023, 100, 500)});
    f.graph->MouseDown(9, f.graph->GetUpperThresholdY());
    f.graph->MouseMove(9, 300);
    // Row 300 reads 402, still below the lower threshold's 500, so the upper one is lifted to 500
    // rather than left crossed.
    QCOMPARE(f.Shown().UpperPressureThreshold, 500);
}

void TestGraphEditing::captionsDuringAndAfterADrag()
{
    GraphFixture f;
    f.Show({LinearPen()});
    SetOptions(*f.graph, None);
    // Column 300 is 284 pixels into the plot, 284 * 1023 / 468 = 620.8, hence ~621; row 100 gives
    // ~839.
    Drag(*f.graph, QPoint(250, 250), {QPoint(300, 100)}, false);
    // Info keeps the name from the hover before the press.
    QCOMPARE(Texts(f.graph->GetCaptions()), (QStringList{"Opacity:", "Force:", "~621", "~839", "Middle Point"}));
    f.graph->MouseUp();
    QVERIFY(!f.graph->IsDragging());
    QCOMPARE(Texts(f.graph->GetCaptions()), Rest);
    // The release resets the captions but not the cursor. The hand stays until the next move finds
    // out what is under the pointer.
    QCOMPARE(f.image->cursor().shape(), Qt::PointingHandCursor);
    f.graph->MouseMove(100, 400); // now idle over empty plot
    QCOMPARE(Texts(f.graph->GetCaptions()), Rest);
    QCOMPARE(f.image->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(f.graph->GetPoint(1), QPoint(300, 100));

    // Releasing after a marker drag gives the rest captions too.
    f.graph->SetThresholdLock(false);
    Drag(*f.graph, QPoint(9, UpperRow), {QPoint(9, 200)}, false);
    QCOMPARE(f.graph->GetCaptions().Info, QStringLiteral("Upper Threshold"));
    f.graph->MouseUp();
    QCOMPARE(Texts(f.graph->GetCaptions()), Rest);
}

void TestGraphEditing::wholeDragEqualsAFreshSelect_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int32_t>("res");
    QTest::newRow("middle, free") << int(None) << QPoint(250, 250) << 1023;
    QTest::newRow("lower, all options") << int(Lock | Linear | Restrict) << QPoint(16, 484) << 1023;
    QTest::newRow("upper, restricted and linear") << int(Linear | Restrict) << QPoint(484, 16) << 2047;
    QTest::newRow("upper marker") << int(None) << QPoint(9, UpperRow) << 1023;
    QTest::newRow("lower marker") << int(None) << QPoint(491, LowerRow) << 1023;
}

// Erasing by drawing the layer again must be exact: after a long drag the picture is the
// one that showing the edited pen from scratch draws.
void TestGraphEditing::wholeDragEqualsAFreshSelect()
{
    QFETCH(int, options);
    QFETCH(QPoint, from);
    QFETCH(int32_t, res);
    GraphFixture f;
    // At 1023 and at 2047 there are more than two values to a pixel, so each value read from a
    // pixel leads back to the same pixel. The comparison with a fresh graph depends on that.
    f.Show({LinearPen(res)});
    SetOptions(*f.graph, options);
    QList<QPoint> path;
    // The strides 37 and 53 scatter the pointer over a range larger than the plot, so it jumps and
    // is often clamped. The path has no random part, and a failure comes back on each run.
    for (int i = 0; i < 200; ++i)
        path << QPoint(from.x() + (i * 37) % 600 - 300, from.y() + (i * 53) % 560 - 280);
    // Ends inside the plot, so the result is not just a clamped corner. For the lower marker, row
    // 330 is above the upper one on row 393, so that drag ends with both level.
    path << QPoint(180, 330);
    Drag(*f.graph, from, path);

    GraphFixture fresh;
    // The new graph gets only the pens. Its positions all come from the stored values, so a pixel
    // position that the pen does not reflect would show up as a difference.
    fresh.Show(f.graph->GetPens());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fresh.graph->GetPoint(i), f.graph->GetPoint(i));
    QCOMPARE(fresh.graph->GetUpperThresholdY(), f.graph->GetUpperThresholdY());
    QCOMPARE(fresh.graph->GetLowerThresholdY(), f.graph->GetLowerThresholdY());
    QCOMPARE(f.Picture(), fresh.Picture());
}

void TestGraphEditing::noPenSelected()
{
    // Fresh graph: positions all 0, nothing selected.
    GraphFixture f;
    f.graph->SetPens({LinearPen()});
    // With all positions at 0 this press hits the points exactly, so only the lack of a selected
    // pen can keep a drag from starting.
    f.graph->MouseDown(0, 0);
    QVERIFY(!f.graph->IsDragging());
    f.graph->MouseMove(0, 0);
    QCOMPARE(Texts(f.graph->GetCaptions()), Rest);
    QCOMPARE(f.image->cursor().shape(), Qt::CrossCursor);

    // A drag whose pen went away with a shorter array: moves reach no pen and draw nothing.
    GraphFixture g;
    // The middle point of this pen is at value 100, far from that of the pen being dragged, so a
    // move written to the wrong pen would be seen in P2X.
    const Pen first = MakePen(1023, 0, 0, 100, 100, 1023, 1023, 0, 0);
    g.Show({first, LinearPen()}, 1);
    g.graph->SetThresholdLock(false);
    g.graph->MouseDown(250, 250);
    QVERIFY(g.graph->IsDragging());
    const QImage before = g.Picture();
    // The selected index 1 is now past the end of the array while the drag is still open. The
    // moves below must neither use that index nor fall back to the pen that is left.
    g.graph->SetPens({first});
    g.graph->MouseMove(300, 100);
    g.graph->MouseDown(9, UpperRow);
    g.graph->MouseMove(9, 100);
    QCOMPARE(g.graph->GetPens().at(0).P2X, 100);
    QCOMPARE(g.graph->GetPoint(1), QPoint(250, 250));
    QCOMPARE(g.graph->GetUpperThresholdY(), UpperRow);
    QCOMPARE(g.Picture(), before);
    // The drag outlives its pen, and the release still has to end it, or the graph would go on
    // dragging when pens return.
    g.graph->MouseUp();
    QVERIFY(!g.graph->IsDragging());
}

// Supplies main(). Built with Qt Widgets it creates a QApplication, without which the fixture's
// image widget could not exist.
QTEST_MAIN(TestGraphEditing)
#include "tst_graph_editing.moc"
