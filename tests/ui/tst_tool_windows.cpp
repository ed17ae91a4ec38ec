// The tester and the backup history as tool windows: whole on the main window's screen, beside
// the main window where there is room, at their place again when opened again, closed by Escape.
#include "dpi_scaling.h"
#include "window_position.h"
#include "ui_fixture.h"

#include <QAction>
#include <QApplication>
#include <QScreen>

using namespace ui_fixture;

Q_DECLARE_METATYPE(QRect)

namespace {
// The main window's frame at a scale, centred on the work area as the program puts it.
QRect CentredMain(const QRect& area, int dpi)
{
    const QSize size(ScaleForDpi(757, dpi, 96), ScaleForDpi(591 + 30, dpi, 96)); // with its caption
    return QRect(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                 size.width(), size.height());
}
} // namespace

class TestToolWindows : public QObject {
    Q_OBJECT
private slots:
    void place_data();
    void place();
    void openWholeAndCloseOnEscape_data();
    void openWholeAndCloseOnEscape();
};

void TestToolWindows::place_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QString>("side"); // right, left, below, above, or over: no room anywhere
    QTest::addColumn<bool>("narrowed");
    const QRect wide(0, 0, 1920, 1040), square(0, 0, 1280, 994), panelLeft(64, 0, 1856, 1080);
    QTest::newRow("1920x1080 at 96") << wide << CentredMain(wide, 96) << 96 << "right" << false;
    QTest::newRow("1920x1080 at 144") << wide << CentredMain(wide, 144) << 144 << "over" << false;
    QTest::newRow("1600x900 at 96, narrower") << QRect(0, 0, 1600, 860) << CentredMain(QRect(0, 0, 1600, 860), 96) << 96
                                              << "right" << true;
    QTest::newRow("1280x1024 at 96") << square << CentredMain(square, 96) << 96 << "over" << false;
    QTest::newRow("1280x1024 at 144") << square << CentredMain(square, 144) << 144 << "over" << false;
    QTest::newRow("1280x1024 at 96, main at the left") << square << QRect(0, 0, 757, 621) << 96 << "right" << false;
    QTest::newRow("1280x1024 at 96, main at the right") << square << QRect(523, 100, 757, 621) << 96 << "left" << false;
    QTest::newRow("panel on the left, main at its edge") << panelLeft << QRect(64, 0, 757, 621) << 96 << "right" << false;
    QTest::newRow("1280x1024 at 96, main at the top") << square << QRect(261, 0, 757, 520) << 96 << "below" << false;
}

void TestToolWindows::place()
{
    QFETCH(QRect, area);
    QFETCH(QRect, main);
    QFETCH(int, dpi);
    QFETCH(QString, side);
    QFETCH(bool, narrowed);
    // The tester's designed size and a minimum it still works at, both scaled.
    const QSize size(ScaleForDpi(448, dpi, 96), ScaleForDpi(450, dpi, 96));
    const QSize minimum(ScaleForDpi(280, dpi, 96), ScaleForDpi(300, dpi, 96));
    const QRect place = ToolWindowPlace(main, size, minimum, area);

    QVERIFY2(area.contains(place), "whole on the screen");
    QCOMPARE(place.size() != size, narrowed);
    QVERIFY(place.width() >= minimum.width() || !narrowed);
    if (side == QLatin1String("over")) {
        // Some of the main window is covered, but no more than at any corner of the screen.
        for (const QPoint& at : {area.topLeft(), QPoint(area.right() + 1 - size.width(), area.top()),
                                 QPoint(area.left(), area.bottom() + 1 - size.height()),
                                 QPoint(area.right() + 1 - size.width(), area.bottom() + 1 - size.height())}) {
            const QRect other = QRect(at, size).intersected(main), here = place.intersected(main);
            QVERIFY(qint64(here.width()) * here.height() <= qint64(other.width()) * other.height());
        }
        return;
    }
    QVERIFY2(!place.intersects(main), "beside the main window, not over it");
    if (side == QLatin1String("right"))
        QVERIFY(place.left() > main.right());
    else if (side == QLatin1String("left"))
        QVERIFY(place.right() < main.left());
    else if (side == QLatin1String("below"))
        QVERIFY(place.top() > main.bottom());
}

namespace {
QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

void TestToolWindows::openWholeAndCloseOnEscape_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("tester") << "PMTestPressure";
    QTest::newRow("history") << "MenuMHistory";
}

void TestToolWindows::openWholeAndCloseOnEscape()
{
    QFETCH(QString, item);
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    QAction* open = Child<QAction>(form.get(), item.toLatin1().constData());
    open->trigger();
    QWidget* tool = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w != form.get() && w->parentWidget() == form.get())
            tool = w;
    QVERIFY(tool);
    const QRect screen = form->screen()->availableGeometry();
    QVERIFY2(screen.contains(tool->frameGeometry()),
             qPrintable(QStringLiteral("%1 not within %2").arg(RectText(tool->frameGeometry()), RectText(screen))));

    // Moved by the user, closed, opened again: where it was left. Sideways and inward: on the
    // small screen here the tester takes the screen's whole height, and a window may sit at
    // either edge.
    tool->move(tool->pos() + QPoint(tool->frameGeometry().center().x() < screen.center().x() ? 3 : -3, 0));
    const QPoint left = tool->pos();
    QTest::keyClick(tool, Qt::Key_Escape);
    QVERIFY(!tool->isVisible());
    open->trigger();
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->pos(), left);
}

QTEST_MAIN(TestToolWindows)
#include "tst_tool_windows.moc"
