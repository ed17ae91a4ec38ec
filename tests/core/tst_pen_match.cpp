// Finding the same row elsewhere: the other tool end of the shown application, and the pen of a
// backup that stands where a shown pen stands when profiles were renumbered or added since.
#include "pen_match.h"

#include <QTest>

namespace {

Pen MakePen(int tablet, int app, const char* button)
{
    Pen p;
    p.TabletIndex = tablet;
    p.ApplicationAssociated = app;
    p.ButtonName = QLatin1String(button);
    return p;
}

} // namespace

class TestPenMatch : public QObject {
    Q_OBJECT
private slots:
    void toolEnds_data();
    void toolEnds();
    void samePlaceInAnotherFile();
};

void TestPenMatch::toolEnds_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("eraser");
    QTest::addColumn<int>("expected");
    // Tablet 0: app 0 tip, eraser; app 1 tip, eraser; a second transducer for app 1: tip, eraser.
    // Tablet 1: app 1 tip only.
    QTest::newRow("tip to its eraser") << 0 << true << 1;
    QTest::newRow("eraser to its tip") << 1 << false << 0;
    QTest::newRow("already that end") << 2 << false << 2;
    QTest::newRow("the nearer of two erasers") << 4 << true << 5;
    QTest::newRow("the nearer of two tips") << 3 << false << 2;
    QTest::newRow("another tablet has none") << 6 << true << -1;
    QTest::newRow("no pen shown") << -1 << true << -1;
}

void TestPenMatch::toolEnds()
{
    QFETCH(int, shown);
    QFETCH(bool, eraser);
    QFETCH(int, expected);
    const APen pens{MakePen(0, 0, "Tip"), MakePen(0, 0, "Eraser"), MakePen(0, 1, "Tip"), MakePen(0, 1, "Eraser"),
                    MakePen(0, 1, "Tip"),  MakePen(0, 1, "eraser"), MakePen(1, 1, "Tip")};
    QCOMPARE(ToolEndPen(pens, shown, eraser), expected);
}

void TestPenMatch::samePlaceInAnotherFile()
{
    const ATabletInfo tablets{{QStringLiteral("Pad"), 0}, {QStringLiteral("Big"), 1}};
    const AAppInfo apps{{0, QStringLiteral("All")}, {1, QStringLiteral("Paint")}};
    const APen now{MakePen(0, 0, "Tip"), MakePen(0, 1, "Tip"), MakePen(1, 1, "Tip"), MakePen(1, 1, "Tip")};

    // The backup: tablets listed the other way round, Paint numbered 5, an app and pens more.
    const ATabletInfo thenTablets{{QStringLiteral("Big"), 0}, {QStringLiteral("Pad"), 1}};
    const AAppInfo thenApps{{0, QStringLiteral("All")}, {3, QStringLiteral("Ink")}, {5, QStringLiteral("Paint")}};
    const APen then{MakePen(0, 5, "Tip"), MakePen(0, 5, "Tip"), MakePen(1, 3, "Tip"), MakePen(1, 5, "Tip"),
                    MakePen(1, 0, "Tip")};

    const int expected[] = {4, 3, 0, 1};
    const QList<TPenPlace> places = PlacesOf(now, tablets, apps);
    for (int i = 0; i < now.size(); ++i) {
        QCOMPARE(PenAt(then, thenTablets, thenApps, PlaceOf(now, tablets, apps, i)), expected[i]);
        QCOMPARE(PenAt(then, thenTablets, thenApps, places.at(i)), expected[i]); // all at once, the same places
    }
    // Gone from the backup: no pen.
    const APen fewer{MakePen(0, 5, "Tip")};
    QCOMPARE(PenAt(fewer, thenTablets, thenApps, PlaceOf(now, tablets, apps, 3)), -1);
    QCOMPARE(PenAt(fewer, thenTablets, thenApps, PlaceOf(now, tablets, apps, 0)), -1);
}

QTEST_APPLESS_MAIN(TestPenMatch)
#include "tst_pen_match.moc"
