// Tool windows on a screen of a given size and DPI (tst_screen_fit --dpi N --screen WxH, 96 and
// 1280x800 unless told), in English and German: sized from their layout, whole inside the work
// area, nothing in them drawn over anything else and no text cut, also after they grow.
#include "app_start.h"
#include "dpi_scaling.h"
#include "hand_generator.h"
#include "pressure_pad.h"
#include "ui_fixture.h"
#include "window_position.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace ui_fixture;

namespace {
int Dpi = 96;
QSize ScreenSize(1280, 800);

QString RectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString NameOf(const QWidget* w)
{
    const QString text = w->property("text").toString();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(), text.isEmpty() ? w->property("title").toString() : text);
}

// What a person reads or presses: the widgets that must neither cover one another nor be cut.
QList<QWidget*> Parts(QWidget* window)
{
    QList<QWidget*> parts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QTableWidget*>(w)
            || qobject_cast<TPressurePad*>(w)) {
            // The table's own headers and corner are its inside.
            if (w->parentWidget() && qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()))
                continue;
            if (qobject_cast<QAbstractItemView*>(w->parentWidget()))
                continue;
            parts << w;
        }
    }
    return parts;
}

QRect InWindow(QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Every part whole inside the window and beside every other; no text cut short.
QStringList Faults(QWidget* window)
{
    QStringList faults;
    const QList<QWidget*> parts = Parts(window);
    const QRect inside = window->rect();
    for (int i = 0; i < parts.size(); ++i) {
        QWidget* a = parts[i];
        const QRect ra = InWindow(a);
        if (!inside.contains(ra))
            faults << QStringLiteral("%1 at %2 is cut by the window's edge").arg(NameOf(a), RectText(ra));
        for (int j = i + 1; j < parts.size(); ++j) {
            QWidget* b = parts[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (ra.intersects(InWindow(b)))
                faults << QStringLiteral("%1 at %2 overlaps %3 at %4")
                              .arg(NameOf(a), RectText(ra), NameOf(b), RectText(InWindow(b)));
        }
        if (auto* label = qobject_cast<QLabel*>(a)) {
            const bool cut = label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                               : label->width() < label->sizeHint().width();
            if (cut && !label->text().isEmpty())
                faults << QStringLiteral("%1 is cut: %2 for %3x%4")
                              .arg(NameOf(a), RectText(ra))
                              .arg(label->sizeHint().width())
                              .arg(label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height());
        } else if (qobject_cast<QAbstractButton*>(a) && a->width() < a->sizeHint().width()) {
            faults << QStringLiteral("%1 is cut: %2 for %3").arg(NameOf(a), RectText(ra)).arg(a->sizeHint().width());
        }
    }
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        faults << QStringLiteral("the window at %1 is not within the screen's %2")
                      .arg(RectText(window->frameGeometry()), RectText(area));
    return faults;
}

// The events a change posts (a new text, a shown label) carried out, as a running program would.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}
} // namespace

#define QVERIFY_NO_FAULTS(window)                                                                                   \
    do {                                                                                                           \
        Settle();                                                                                                  \
        const QStringList faults = Faults(window);                                                                 \
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));                                 \
    } while (false)

class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { InstallTranslations(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void screen();
    void keptInside_data();
    void keptInside();
    void largerThanTheScreen();
    void tester_data();
    void tester();
};

void TestScreenFit::screen()
{
    QCOMPARE(ScreenDpi().X, Dpi);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), ScreenSize);
}

void TestScreenFit::keptInside_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("kept");
    const QRect wide(0, 0, 1920, 1040);
    QTest::newRow("inside: stays") << QRect(100, 100, 400, 300) << wide << QRect(100, 100, 400, 300);
    QTest::newRow("caption above the screen") << QRect(900, -60, 670, 900) << wide << QRect(900, 0, 670, 900);
    QTest::newRow("past the right edge") << QRect(1500, 50, 589, 700) << wide << QRect(1331, 50, 589, 700);
    // The tester as Windows opened it at 144 DPI: cut to the screen's height, from its top.
    QTest::newRow("taller than the screen") << QRect(1248, 10, 670, 1218) << wide << QRect(1248, 0, 670, 1040);
    QTest::newRow("work area beside a panel") << QRect(0, 0, 300, 200) << QRect(64, 30, 1856, 1050)
                                              << QRect(64, 30, 300, 200);
}

void TestScreenFit::keptInside()
{
    QFETCH(QRect, frame);
    QFETCH(QRect, area);
    QFETCH(QRect, kept);
    QCOMPARE(KeptInside(frame, area), kept);
}

// A layout that asks for more than the screen holds gets the screen, and keeps to it when it grows.
void TestScreenFit::largerThanTheScreen()
{
    struct Big : QWidget {
        QSize sizeHint() const override { return ScreenSize * 2; }
    };
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* big = new Big;
    big->setMinimumSize(100, 100);
    layout->addWidget(big);
    auto* wide = new QLabel(QStringLiteral("wide"));
    layout->addWidget(wide);
    FitOnScreen(&window);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(window.width() <= area.width() && window.height() <= area.height());
    window.show();
    window.move(area.right() - window.width() / 2, area.bottom() - window.height() / 2);
    // A longer text widens it past the screen's edge: it moves back.
    wide->setMinimumWidth(area.width() * 3 / 4);
    Settle();
    QVERIFY2(area.contains(window.frameGeometry()), qPrintable(RectText(window.frameGeometry())));
}

void TestScreenFit::tester_data()
{
    QTest::addColumn<bool>("german");
    QTest::newRow("English") << false;
    QTest::newRow("German") << true;
}

void TestScreenFit::tester()
{
    QFETCH(bool, german);
    if (german)
        QVERIFY(InstallTranslations(QLocale(QLocale::German, QLocale::Germany)));
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", TipAndEraser());
    auto form = ShowForm();
    Child<QAction>(form.get(), "PMTestPressure")->trigger();
    auto* tester = Child<QWidget>(form.get(), "PressureTester");
    QVERIFY(tester->isVisible());
    QVERIFY_NO_FAULTS(tester);

    // Recording: the button's text is longer, in German much longer; the window keeps its width.
    const int width = tester->width();
    Child<QAbstractButton>(tester, "TesterRecord")->click();
    QVERIFY_NO_FAULTS(tester);
    QCOMPARE(tester->width(), width);
    // Stopped with nothing recorded: the reason.
    Child<QAbstractButton>(tester, "TesterRecord")->click();
    QVERIFY_NO_FAULTS(tester);
    // A recording read from a file: its path, the proposal and what it says of the hand.
    THand hand;
    hand.Strokes = 8;
    hand.SamplesPerStroke = 40;
    const TPenDocument& doc = *form->GetDocument();
    modals.OpenAnswer = place.Other("a recording of some ordinary strokes.stylarix-recording",
                                    RecordingFileText(RecordHand(hand, doc.SavedPens().at(doc.ShownPen()))));
    Child<QAbstractButton>(tester, "TesterOpenRecording")->click();
    QVERIFY(Child<QTableWidget>(tester, "ProposalTable")->item(0, 1)->text() != QStringLiteral("-"));
    QVERIFY_NO_FAULTS(tester);
    // At the narrowest the window allows.
    tester->resize(tester->minimumSize());
    QVERIFY_NO_FAULTS(tester);
}

int main(int argc, char** argv)
{
    QStringList rest;
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--dpi" && i + 1 < argc) {
            Dpi = QByteArray(argv[++i]).toInt();
        } else if (arg == "--screen" && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            ScreenSize = QSize(wh.value(0).toInt(), wh.value(1).toInt());
        } else {
            rest << QString::fromLocal8Bit(arg);
        }
    }
    // An offscreen screen of that size and DPI; the program scales its windows itself, as it does.
    // Beside the test and named relative to it: the platform's arguments are split at colons, which a
    // Windows path has.
    QTemporaryDir dir(QStringLiteral("screen_fit-XXXXXX"));
    const QString config = QDir::current().relativeFilePath(dir.filePath(QStringLiteral("screen.json")));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(QStringLiteral("{\"screens\": [{\"name\": \"Screen\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                              "\"logicalDpi\": %3, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                   .arg(ScreenSize.width())
                   .arg(ScreenSize.height())
                   .arg(Dpi)
                   .toUtf8());
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    DisableToolkitScaling();
    std::vector<QByteArray> kept;
    std::vector<char*> args;
    for (const QString& a : rest)
        kept.push_back(a.toLocal8Bit());
    for (QByteArray& a : kept)
        args.push_back(a.data());
    int count = int(args.size());
    QApplication app(count, args.data());
    TestScreenFit test;
    return QTest::qExec(&test, count, args.data());
}

#include "tst_screen_fit.moc"
