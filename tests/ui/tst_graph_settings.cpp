// The three graph options in "Stylarix.ini": read once when the main window is created,
// written back when it is destroyed, everything else in the file kept.
#include "graph_view.h"
#include "graph_settings.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QAction>

using namespace ui_fixture;

namespace {

// The checked state of the three menu actions, in the order in which MarksOf fills them by
// position: a field moved here must be moved there too.
struct Marks {
    bool restrict, disable, maintain;
};

Marks MarksOf(const TTabletForm& form)
{
    return {Child<QAction>(&form, "PNMRestrict")->isChecked(), Child<QAction>(&form, "PNMDisable")->isChecked(),
            Child<QAction>(&form, "PNMMaintain")->isChecked()};
}

} // namespace

// Qt Test runs these private slots in the order declared. reading_data is not a test itself: it
// supplies the rows for reading, which runs once for each row.
class TestGraphSettings : public QObject {
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void writingKeepsTheRest();
    void firstRunWithoutFile();
    void thresholdOffAndToggled();
    void unwritableFileIsIgnored();
};

// Each row holds the file's text and the three values expected from it. The defaults are on, on,
// off, so a row proves something where its expectation differs from them or where the text tries
// to change them.
void TestGraphSettings::reading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("point");
    QTest::addColumn<bool>("threshold");
    QTest::addColumn<bool>("middle");
    QTest::newRow("no file") << QByteArray() << true << true << false;
    // A key missing from the section keeps its own default, even when a neighbour is set: on, off,
    // off.
    QTest::newRow("threshold 0 only") << QByteArray("[Stylarix]\nThreshold Limiter=0\n") << true << false << false;
    QTest::newRow("all flipped") << QByteArray("[Stylarix]\nPoint Limiter=0\nThreshold Limiter=0\nMiddlePoint Limiter=1\n")
                                 << false << false << true;
    QTest::newRow("leading 1 is on") << QByteArray("[Stylarix]\nMiddlePoint Limiter=12\n") << true << true << true;
    // Both options are on by default, so the off results show that these words are read and count
    // as off, not skipped as unknown.
    QTest::newRow("words are off") << QByteArray("[Stylarix]\nPoint Limiter=true\nThreshold Limiter=yes\n")
                                   << false << false << false;
    // The two empty keys have opposite defaults, on and off. A reader that took empty text for a
    // plain 0 or 1 would fail on one of them.
    QTest::newRow("empty is default") << QByteArray("[Stylarix]\nPoint Limiter=\nMiddlePoint Limiter=\n")
                                      << true << true << false;
    QTest::newRow("other section") << QByteArray("[Other]\nPoint Limiter=0\n") << true << true << false;
}

void TestGraphSettings::reading()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, point);
    QFETCH(bool, threshold);
    QFETCH(bool, middle);
    Place place;
    // Empty text means that no file is written, so the reader is given a path where nothing
    // exists.
    if (!text.isEmpty())
        QVERIFY(fixture::Write(place.Settings(), text));
    const TGraphSettings s = ReadGraphSettings(place.Settings());
    QCOMPARE(s.PointLimiter, point);
    QCOMPARE(s.ThresholdLimiter, threshold);
    QCOMPARE(s.MiddlePointLimiter, middle);
}

void TestGraphSettings::writingKeepsTheRest()
{
    Place place;
    QVERIFY(fixture::Write(place.Settings(), "; kept\n[Window]\nLeft=10\n\n[Stylarix]\nPoint Limiter=1\nColour=red\n"));
    // The values go in as Point, Threshold, MiddlePoint: 0, 1, 1. Point changes an existing line,
    // while the other two keys are new to the section.
    QVERIFY(WriteGraphSettings(place.Settings(), TGraphSettings{false, true, true}));
    const QByteArray text = fixture::Read(place.Settings());
    for (const char* kept : {"; kept", "[Window]", "Left=10", "Colour=red"})
        QVERIFY2(text.contains(kept), kept);
    // SimpleIni ends lines as the system does.
#ifdef Q_OS_WIN
    const QByteArray newline = "\r\n";
#else
    const QByteArray newline = "\n";
#endif
    // The line end is part of the search, so a longer value such as "=10" cannot pass for "=1".
    for (const char* written : {"Point Limiter=0", "Threshold Limiter=1", "MiddlePoint Limiter=1"})
        QVERIFY2(text.contains(written + newline), written);
    // "MiddlePoint Limiter" contains "Point Limiter" as well, so one line of each gives 2. A
    // second Point line would make it 3.
    QCOMPARE(text.count("Point Limiter"), 2); // replaced in place, not added twice
}

void TestGraphSettings::firstRunWithoutFile()
{
    Place place;
    Modals modals;
    {
        // The inner block ends the form's life before the file is read below, because the settings
        // are written on destruction.
        TTabletForm form;
        const Marks m = MarksOf(form);
        QVERIFY(m.restrict && m.disable && !m.maintain);
        QVERIFY(form.GraphView()->Graph()->GetRestrictPoints());
        QVERIFY(form.GraphView()->Graph()->GetThresholdLock());
        QVERIFY(!form.GraphView()->Graph()->GetMaintainLinear());
        QVERIFY(!QFile::exists(place.Settings())); // read only: nothing written until the end
    }
    const TGraphSettings s = ReadGraphSettings(place.Settings());
    QVERIFY(s.PointLimiter && s.ThresholdLimiter && !s.MiddlePointLimiter);
    const QByteArray text = fixture::Read(place.Settings());
    QVERIFY(text.contains("[Stylarix]"));
    QVERIFY(text.contains("MiddlePoint Limiter=0"));
}

void TestGraphSettings::thresholdOffAndToggled()
{
    Place place;
    Modals modals;
    QVERIFY(fixture::Write(place.Settings(), "[Stylarix]\nThreshold Limiter=0\n"));
    // A tablet with a pen is loaded here, so the graph has a curve and threshold markers to drag.
    place.System("Wacom_Tablet.dat", fixture::Prefs(fixture::Tablet("Pad", fixture::Entry(0, fixture::Tip("0 0 511 511 1023 1023")))));
    {
        auto form = ShowForm();
        const Marks m = MarksOf(*form);
        QVERIFY(m.restrict && !m.disable && !m.maintain);
        // The threshold markers can be dragged: press on the upper one's handle, move it.
        TDrawClass& graph = *form->GraphView()->Graph();
        // Taken before the drag, as the check after it asks just that the marker moved, not how
        // far.
        const int upper = graph.GetUpperThresholdY();
        graph.MouseMove(9, upper);
        graph.MouseDown(9, upper);
        graph.MouseMove(9, upper + 40);
        graph.MouseUp();
        QVERIFY(graph.GetUpperThresholdY() != upper);

        // Both options are off at this point, so one trigger each turns them on, and the graph
        // must follow at once.
        Child<QAction>(form.get(), "PNMMaintain")->trigger();
        Child<QAction>(form.get(), "PNMDisable")->trigger();
        QVERIFY(graph.GetMaintainLinear());
        QVERIFY(graph.GetThresholdLock());
    }
    // A second window in the same place reads what the first wrote when it was destroyed. The file
    // began with Threshold Limiter=0, so a checked PNMDisable proves the write.
    TTabletForm next;
    const Marks m = MarksOf(next);
    QVERIFY(m.restrict && m.disable && m.maintain);
    QVERIFY(next.GraphView()->Graph()->GetMaintainLinear());
}

void TestGraphSettings::unwritableFileIsIgnored()
{
    Place place;
    Modals modals;
    // The program's folder is a plain file: nothing can be written beneath it.
    const QString blocked = place.Root() + QStringLiteral("/blocked");
    QVERIFY(fixture::Write(blocked, "x"));
    SetAppDir(blocked);
    // The function reports the failure by returning false. The window below meets the same failure
    // in its destructor, where it has to stay silent.
    QVERIFY(!WriteGraphSettings(GraphSettingsFileName(), TGraphSettings{}));
    {
        TTabletForm form;
        Child<QAction>(&form, "PNMMaintain")->trigger();
    } // destroyed without a message or a crash
    // Checked after the block, since the attempt to write comes with the form's destruction.
    QVERIFY(modals.Plain.isEmpty() && modals.Errors.isEmpty());
    QCOMPARE(fixture::Read(blocked), QByteArray("x"));
}

QTEST_MAIN(TestGraphSettings)
#include "tst_graph_settings.moc"
