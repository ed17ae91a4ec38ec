// The image control: it shows its picture and relays pointer events in client coordinates.
#include "canvas_memory.h"
#include "graph_fixture.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

void Send(QWidget* widget, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestGraphImage : public QObject {
    Q_OBJECT
private slots:
    void pictureIsMadeOnFirstUse();
    void canvasBehavesAsAnImage();
    void preparedCanvasIsTakenOnceAtItsSize();
    void paintsThePicture();
    void relaysPointerEvents();
};

void TestGraphImage::pictureIsMadeOnFirstUse()
{
    TImage image;
    QCOMPARE(image.cursor().shape(), Qt::CrossCursor);
    image.resize(0, 0);
    QVERIFY(image.Picture().isNull()); // no area, no picture yet
    image.resize(320, 240);
    QCOMPARE(image.Picture().size(), QSize(320, 240));
    image.Picture().fill(Qt::red);
    image.resize(500, 500);
    // Kept as it was: what was drawn stays until it is drawn over.
    QCOMPARE(image.Picture().size(), QSize(320, 240));
    QCOMPARE(QColor(image.Picture().pixel(10, 10)), QColor(Qt::red));
}

// The picture's memory is the program's own: a copy must keep what it showed when the
// original is drawn on, and outlive it.
void TestGraphImage::canvasBehavesAsAnImage()
{
    for (const QSize size : {QSize(500, 500), QSize(1000, 1000), QSize(3, 7)}) {
        auto canvas = std::make_unique<QImage>(NewCanvas(size, QImage::Format_RGB32));
        QCOMPARE(canvas->size(), size);
        QCOMPARE(canvas->format(), QImage::Format_RGB32);
        canvas->fill(Qt::white);
        const QImage copy = *canvas;
        QPainter(canvas.get()).fillRect(QRect(QPoint(0, 0), size), Qt::blue);
        QCOMPARE(QColor(canvas->pixel(size.width() - 1, size.height() - 1)), QColor(Qt::blue));
        canvas.reset();
        QCOMPARE(QColor(copy.pixel(size.width() - 1, size.height() - 1)), QColor(Qt::white));
    }
    QVERIFY(NewCanvas(QSize(0, 10), QImage::Format_RGB32).isNull());
}

// Made on another thread before it is needed: given only to the size and format it was made
// for, and once.
void TestGraphImage::preparedCanvasIsTakenOnceAtItsSize()
{
    const QSize size(500, 500);
    PrepareCanvas(size, QImage::Format_RGB32, Qt::white);
    QVERIFY(TakePreparedCanvas(QSize(600, 500), QImage::Format_RGB32).isNull());
    QVERIFY(TakePreparedCanvas(size, QImage::Format_ARGB32).isNull());
    const QImage canvas = TakePreparedCanvas(size, QImage::Format_RGB32);
    QCOMPARE(canvas.size(), size);
    QCOMPARE(canvas.format(), QImage::Format_RGB32);
    QImage white(size, QImage::Format_RGB32);
    white.fill(Qt::white);
    QCOMPARE(canvas, white);
    QVERIFY(TakePreparedCanvas(size, QImage::Format_RGB32).isNull());

    PrepareCanvas(size, QImage::Format_RGB32, Qt::white);
    DropPreparedCanvas();
    QVERIFY(TakePreparedCanvas(size, QImage::Format_RGB32).isNull());

    // The graph's picture takes it: it shows white where nothing was drawn yet.
    PrepareCanvas(size, QImage::Format_RGB32, Qt::white);
    TImage image;
    image.resize(size);
    QCOMPARE(image.Picture(), white);
    QVERIFY(TakePreparedCanvas(size, QImage::Format_RGB32).isNull());
}

void TestGraphImage::paintsThePicture()
{
    GraphFixture f;
    f.Show({BentPen()});
    const QImage shown = f.image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown, f.Picture());
}

void TestGraphImage::relaysPointerEvents()
{
    TImage image;
    image.resize(500, 500);
    QVERIFY(image.hasMouseTracking()); // hovering moves arrive without a button
    QSignalSpy down(&image, &TImage::MouseDown);
    QSignalSpy move(&image, &TImage::MouseMove);
    QSignalSpy up(&image, &TImage::MouseUp);

    Send(&image, QEvent::MouseMove, QPointF(40.7, 30.2), Qt::NoButton, Qt::NoButton);
    Send(&image, QEvent::MouseButtonPress, QPointF(250, 250), Qt::RightButton, Qt::RightButton);
    Send(&image, QEvent::MouseMove, QPointF(-20.5, 700), Qt::NoButton, Qt::RightButton);
    Send(&image, QEvent::MouseButtonRelease, QPointF(10, 10), Qt::RightButton, Qt::NoButton);

    QCOMPARE(down.count(), 1);
    QCOMPARE(down.at(0), (QVariantList{250, 250}));
    QCOMPARE(move.count(), 2);
    QCOMPARE(move.at(0), (QVariantList{40, 30}));
    QCOMPARE(move.at(1), (QVariantList{-21, 700})); // the pixel under the pointer, outside too
    QCOMPARE(up.count(), 1);
    QCOMPARE(up.at(0), (QVariantList{10, 10}));
}

QTEST_MAIN(TestGraphImage)
#include "tst_graph_image.moc"
