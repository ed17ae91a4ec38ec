// The corner labels drawn on another thread and copied into the first picture: the picture
// is the same, pixel for pixel, as one that draws its own, and the thread draws only the
// first labels asked for.
#include "canvas_ops.h"
#include "corner_labels.h"
#include "graph_fixture.h"

#include <QGuiApplication>
#include <QThread>
#include <QtTest>

Q_DECLARE_METATYPE(Pen)

namespace {
// What the start of the program expects: the application's font, a picture at 96 DPI.
TCornerLabelKey Expected(QSize size, const QFont& base = QGuiApplication::font())
{
    const QImage kind(1, 1, QImage::Format_RGB32);
    TCornerLabelKey key = CornerLabelKeyOf(kind, CornerLabelFont(base), size, 16, 0);
    key.PictureSize = size;
    return key;
}

QImage OwnLabelsPicture(QSize size, const Pen& pen)
{
    GraphFixture f(size.width(), size.height());
    f.Show({pen});
    return f.Picture().copy();
}
} // namespace

class TestCornerLabels : public QObject {
    Q_OBJECT
private slots:
    void preparedLabelsGiveTheSamePicture_data();
    void preparedLabelsGiveTheSamePicture();
    void threadServesOnlyTheFirstLabels();
    void dismissedThreadLeavesTheLabelsToThePicture();
};

void TestCornerLabels::preparedLabelsGiveTheSamePicture_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Pen>("pen");
    QTest::addColumn<bool>("otherFontExpected");
    QTest::newRow("1023") << QSize(500, 500) << LinearPen(1023) << false;
    QTest::newRow("8191") << QSize(500, 500) << LinearPen(8191) << false;
    // The range label is narrowed to fit its room: another face of the font.
    QTest::newRow("ten digits, narrowed") << QSize(500, 500) << LinearPen(2147483647) << false;
    // A flat curve just under the top border runs through the range label: the curve layer goes
    // over the labels, never under them.
    QTest::newRow("curve across the label") << QSize(500, 500) << MakePen(1023, 0, 0, 60, 1000, 1023, 1000, 1010, 5)
                                            << false;
    // At 120 DPI the graph is larger; the thread expected the designed size.
    QTest::newRow("larger graph") << QSize(625, 625) << LinearPen(2047) << false;
    // The thread looked up another font than the picture asks for: it draws the one asked for.
    QTest::newRow("other font expected") << QSize(500, 500) << LinearPen(1023) << true;
}

void TestCornerLabels::preparedLabelsGiveTheSamePicture()
{
    QFETCH(QSize, size);
    QFETCH(Pen, pen);
    QFETCH(bool, otherFontExpected);
    const QImage own = OwnLabelsPicture(size, pen);

    QFont other = QGuiApplication::font();
    other.setBold(true);
    std::unique_ptr<QThread> thread =
        BeginPreparingCornerLabels(Expected(QSize(500, 500), otherFontExpected ? other : QGuiApplication::font()));
    QVERIFY(thread);
    GraphFixture f(size.width(), size.height());
    f.Show({pen});
    // The picture took the thread's labels: nobody is left waiting for them.
    QVERIFY(!TakePreparedCornerLabels(Expected(size)).has_value());
    thread->wait();
    QCOMPARE(f.Picture(), own);
}

void TestCornerLabels::threadServesOnlyTheFirstLabels()
{
    const TCornerLabelKey first = [] {
        TCornerLabelKey key = Expected(QSize(500, 500));
        key.Res = 1023;
        return key;
    }();
    std::unique_ptr<QThread> thread = BeginPreparingCornerLabels(Expected(QSize(500, 500)));
    QVERIFY(thread);
    QVERIFY(!BeginPreparingCornerLabels(Expected(QSize(500, 500)))); // one at a time

    const std::optional<QList<TCornerLabelBox>> prepared = TakePreparedCornerLabels(first);
    QVERIFY(prepared.has_value());
    const QList<TCornerLabelBox> here = DrawCornerLabelText(first);
    QCOMPARE(prepared->size(), 2);
    QCOMPARE(prepared->size(), here.size());
    for (qsizetype i = 0; i < here.size(); ++i) {
        QCOMPARE(prepared->at(i).Box, here.at(i).Box);
        QCOMPARE(prepared->at(i).Pixels, here.at(i).Pixels);
    }
    thread->wait();

    // The next labels are drawn by whoever asks; then another thread may begin.
    QVERIFY(!TakePreparedCornerLabels(first).has_value());
    thread = BeginPreparingCornerLabels(Expected(QSize(500, 500)));
    QVERIFY(thread);
    DismissCornerLabelPreparation();
    thread->wait();
}

void TestCornerLabels::dismissedThreadLeavesTheLabelsToThePicture()
{
    const QImage own = OwnLabelsPicture(QSize(500, 500), LinearPen(1023));
    std::unique_ptr<QThread> thread = BeginPreparingCornerLabels(Expected(QSize(500, 500)));
    QVERIFY(thread);
    DismissCornerLabelPreparation();
    thread->wait(); // it ends without being asked
    QVERIFY(!TakePreparedCornerLabels(Expected(QSize(500, 500))).has_value());
    GraphFixture f;
    f.Show({LinearPen(1023)});
    QCOMPARE(f.Picture(), own);
}

QTEST_MAIN(TestCornerLabels)
#include "tst_corner_labels.moc"
