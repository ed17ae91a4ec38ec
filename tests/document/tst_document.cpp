// Editing without a window: every kind of edit is one undo step with exact values, the shown pen
// follows undo, the unsaved state is judged by value, and refusals change nothing.
#include "app_dir.h"
#include "curve_file.h"
#include "document_writes.h"
#include "curve_shapes.h"
#include "curve_values.h"
#include "data_class_xml.h"
#include "pen_document.h"
#include "pref_lock.h"
#include "prefs_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

using namespace fixture;

namespace {
using Values = std::array<int32_t, 8>;

// Two tablets: "Pad" with profiles 0 and 1 (tip and eraser each, resolution 1023) and "Big" with
// one tip of resolution 2047 whose thresholds the file already holds crossed.
QByteArray TwoTablets()
{
    const QByteArray big = Settings("TransducerTipButtonSettings", "Tip", "0 0 1023 1023 2047 2047", 100, 200, 2047);
    return Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip() + Eraser())) + Tablet("Big", Entry(0, big)),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}

struct Loaded {
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("prefs.xml"));
    TPenDocument doc;
    Messages messages;
    explicit Loaded(const QByteArray& bytes = TwoTablets())
    {
        Write(file, bytes);
        doc.Load(file);
    }
    QUndoStack& Stack() { return *doc.UndoStack(); }
    Pen At(int i) const { return doc.Pens().at(i); }
};
} // namespace

class TestDocument : public QObject {
    Q_OBJECT
private slots:
    void loadsAndShowsTheFirstRow();
    void loadRefusals_data();
    void loadRefusals();
    void everyEditIsOneStep_data();
    void everyEditIsOneStep();
    void undoShowsThePenItChanged();
    void unsavedIsJudgedByValue();
    void copyToAllClampsToSmallerRanges();
    void refusedEditsChangeNothing();
    void continuousEditIsOneStep();
    void toolEndAndRows();
    void writesSettleChangesOnDisk_data();
    void writesSettleChangesOnDisk();
};

void TestDocument::loadsAndShowsTheFirstRow()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prefs.xml"));
    Write(file, TwoTablets());
    TPenDocument doc;
    QSignalSpy loaded(&doc, &TPenDocument::Loaded), shown(&doc, &TPenDocument::ShownPenChanged);
    QCOMPARE(doc.Load(file), TPenDocument::TLoad::Loaded);
    QVERIFY(doc.IsValid());
    QCOMPARE(doc.Pens().size(), 5);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(shown.last().at(0).toInt(), 0);
    QCOMPARE(doc.ShownTablet(), 0);
    QCOMPARE(doc.ShownRowText(), QStringLiteral("All (Tip)"));
    QCOMPARE(doc.ShownTabletRows().size(), 4);
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.UndoStack()->count(), 0);
}

void TestDocument::loadRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    QTest::newRow("missing") << QByteArray() << int(TPenDocument::TLoad::Missing);
    QTest::newRow("not a preference file") << QByteArray("<root/>") << int(TPenDocument::TLoad::Invalid);
}

void TestDocument::loadRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, expected);
    Loaded l;
    QVERIFY(l.doc.SetCurve(0, WithCurveValues(l.At(0), {1, 1, 2, 2, 3, 3, 900, 10}), QStringLiteral("edit")));
    QFile::remove(l.file);
    if (!bytes.isEmpty())
        Write(l.file, bytes);
    QCOMPARE(int(l.doc.Load(l.file)), expected);
    // What was read before is gone with its history: nothing can write it back.
    QVERIFY(!l.doc.IsValid());
    QVERIFY(l.doc.Pens().isEmpty());
    QCOMPARE(l.doc.ShownPen(), -1);
    QCOMPARE(l.doc.UndoStack()->count(), 0);
    QVERIFY(!l.doc.IsModified());
    QCOMPARE(l.doc.File() != nullptr, expected == int(TPenDocument::TLoad::Invalid));
}

// Each kind of edit on the shown pen (All, Tip): the values it gives, one step that undoes to the
// exact values before and redoes to the exact values after.
void TestDocument::everyEditIsOneStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Values>("after");
    QTest::addColumn<QString>("text");
    QTest::newRow("set curve") << "set" << Values{10, 20, 300, 400, 1000, 1010, 1000, 5} << "edit";
    QTest::newRow("paste") << "paste" << Values{0, 0, 100, 900, 1023, 1023, 1023, 0} << "paste";
    // Linear at 1023: the driver's own half, 511.
    QTest::newRow("shape") << "shape" << Values{0, 0, 511, 511, 1023, 1023, 1023, 0} << "curve shape Linear";
    // A curve of resolution 2047 scaled to 1023.
    QTest::newRow("curve file") << "file" << Values{0, 0, 1023, 1023, 2047, 2047, 2047, 0} << "import curve";
}

void TestDocument::everyEditIsOneStep()
{
    QFETCH(QString, kind);
    QFETCH(Values, after);
    QFETCH(QString, text);
    Loaded l(Prefs(Tablet("Pad", Entry(0, Tip("100 50 600 300 1000 900") + Eraser()))));
    const APen before = l.doc.Pens();
    QSignalSpy changed(&l.doc, &TPenDocument::PensChanged);
    bool done = false;
    if (kind == "set")
        done = l.doc.SetCurve(0, WithCurveValues(l.At(0), after), QStringLiteral("edit"));
    else if (kind == "paste")
        done = l.doc.PasteCurve(WithCurveValues(l.At(1), after));
    else if (kind == "shape")
        done = l.doc.ApplyShape(CurveShapes()[0]);
    else {
        TCurveFile curve;
        curve.Resolution = 2047;
        curve.Values = after;
        done = l.doc.TakeCurve(curve, QStringLiteral("import curve"), QStringLiteral("a file"));
        after = {0, 0, 511, 511, 1023, 1023, 1023, 0};
    }
    QVERIFY(done);
    QCOMPARE(CurveValuesOf(l.At(0)), after);
    QCOMPARE(CurveValuesOf(l.At(1)), CurveValuesOf(before.at(1)));
    QCOMPARE(l.Stack().count(), 1);
    QCOMPARE(l.Stack().undoText(), text);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QList<int>>(), QList<int>{0});
    l.Stack().undo();
    QCOMPARE(CurveValuesOf(l.At(0)), CurveValuesOf(before.at(0)));
    QVERIFY(!l.doc.IsModified());
    l.Stack().redo();
    QCOMPARE(CurveValuesOf(l.At(0)), after);
    // Names, resolution, profile and tablet are never an edit's.
    QCOMPARE(l.At(0).ButtonName, before.at(0).ButtonName);
    QCOMPARE(l.At(0).PressureResolution, before.at(0).PressureResolution);
}

void TestDocument::undoShowsThePenItChanged()
{
    Loaded l;
    l.doc.ShowPen(3); // Paint (Eraser)
    QVERIFY(l.doc.SetCurve(3, WithCurveValues(l.At(3), {0, 0, 9, 9, 1023, 1023, 1023, 0}), QStringLiteral("edit")));
    l.doc.ShowPen(4); // the other tablet
    QCOMPARE(l.doc.ShownTablet(), 1);
    l.Stack().undo();
    QCOMPARE(l.doc.ShownPen(), 3);
    QCOMPARE(l.doc.ShownTablet(), 0);
    QCOMPARE(l.doc.ShownRowText(), QStringLiteral("Paint (Eraser)"));
}

void TestDocument::unsavedIsJudgedByValue()
{
    Loaded l;
    QSignalSpy modified(&l.doc, &TPenDocument::ModifiedChanged);
    const Pen original = l.At(0);
    QVERIFY(l.doc.SetCurve(0, WithCurveValues(original, {0, 0, 9, 9, 1023, 1023, 1023, 0}), QStringLiteral("edit")));
    QVERIFY(l.doc.IsModified());
    // Back to the file's values by another edit: nothing unsaved, though two steps stand.
    QVERIFY(l.doc.SetCurve(0, original, QStringLiteral("edit")));
    QVERIFY(!l.doc.IsModified());
    QCOMPARE(modified.size(), 2);
    QCOMPARE(l.Stack().count(), 2);

    l.Stack().undo();
    l.doc.MarkWritten(l.doc.Pens());
    QVERIFY(!l.doc.IsModified());
    QCOMPARE(l.doc.SavedPens().at(0).P2X, 9);
    l.Stack().undo(); // back past what was written
    QVERIFY(l.doc.IsModified());
}

void TestDocument::copyToAllClampsToSmallerRanges()
{
    // Tablet "Pad": profile 0's tip has resolution 2047, profile 1's 1023.
    const QByteArray wide = Settings("TransducerTipButtonSettings", "Tip", "0 0 1500 1500 2047 2047", 2047, 0, 2047);
    Loaded l(Prefs(Tablet("Pad", Entry(0, wide + Eraser()) + Entry(1, Tip() + Eraser()) + Entry(2, Tip() + Eraser())),
                   Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                        "<AppID1><ApplicationName>A</ApplicationName></AppID1>"
                        "<AppID2><ApplicationName>B</ApplicationName></AppID2>")));
    const TCopyToAll copied = l.doc.CopyToAllApplications();
    QVERIFY(copied.Done);
    QCOMPARE(copied.Changed, 2);
    QCOMPARE(copied.Clamped, 2);
    QCOMPARE(copied.Tool, QStringLiteral("Tip"));
    QCOMPARE(CurveValuesOf(l.At(2)), (Values{0, 0, 1023, 1023, 1023, 1023, 1023, 0}));
    QCOMPARE(CurveValuesOf(l.At(1)), CurveValuesOf(l.At(3))); // erasers untouched
    QCOMPARE(l.Stack().count(), 1);
    l.Stack().undo();
    QCOMPARE(CurveValuesOf(l.At(2)), (Values{0, 0, 511, 511, 1023, 1023, 1023, 0}));
    QCOMPARE(CurveValuesOf(l.At(4)), (Values{0, 0, 511, 511, 1023, 1023, 1023, 0}));
}

void TestDocument::refusedEditsChangeNothing()
{
    Loaded l;
    const APen before = l.doc.Pens();
    // Lower threshold above the upper one.
    QVERIFY(!l.doc.SetCurve(0, WithCurveValues(l.At(0), {0, 0, 511, 511, 1023, 1023, 100, 200}), QStringLiteral("edit")));
    QCOMPARE(l.messages.Shown.size(), 1);
    QVERIFY(l.messages.Shown[0].endsWith(QStringLiteral("Nothing was changed.")));
    TCurveFile crossed;
    crossed.Resolution = 1023;
    crossed.Values = {0, 0, 511, 511, 1023, 1023, 10, 20}; // upper below lower
    QVERIFY(!l.doc.TakeCurve(crossed, QStringLiteral("import curve"), QStringLiteral("a.stylarix-curve")));
    QVERIFY(l.messages.Shown.last().startsWith(QStringLiteral("a.stylarix-curve")));
    QCOMPARE(l.Stack().count(), 0);
    for (qsizetype i = 0; i < before.size(); ++i)
        QCOMPARE(CurveValuesOf(l.At(int(i))), CurveValuesOf(before.at(i)));
    QVERIFY(!l.doc.IsModified());

    // The file's own crossed thresholds ("Big") do not block an edit of the middle point; an edit
    // of a threshold that keeps them crossed is refused.
    l.doc.ShowPen(4);
    QVERIFY(l.doc.SetCurve(4, WithCurveValues(l.At(4), {0, 0, 700, 900, 2047, 2047, 100, 200}), QStringLiteral("edit")));
    QVERIFY(!l.doc.SetCurve(4, WithCurveValues(l.At(4), {0, 0, 700, 900, 2047, 2047, 150, 200}), QStringLiteral("edit")));
    QCOMPARE(l.Stack().count(), 1);
}

// A held key is a run of steps, one a press, shown at once and merged into one step.
void TestDocument::continuousEditIsOneStep()
{
    Loaded l;
    QSignalSpy changed(&l.doc, &TPenDocument::PensChanged);
    Pen moved = l.At(0);
    moved.P2X = 300;
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("key move"), 1));
    QCOMPARE(l.At(0).P2X, 300); // the step's own redo made the change
    moved.P2Y = 700;
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("key move"), 1)); // a repeat of the same key
    QCOMPARE(l.Stack().count(), 1);
    QCOMPARE(l.Stack().undoText(), QStringLiteral("key move"));
    QCOMPARE(changed.size(), 2);
    l.Stack().undo();
    QCOMPARE(l.At(0).P2X, 511);
    QCOMPARE(l.At(0).P2Y, 511);
    l.Stack().redo();
    QCOMPARE(l.At(0).P2Y, 700);

    // Another press is a step of its own; one that moved nothing is no step.
    QVERIFY(l.doc.SetCurve(0, l.At(0), QStringLiteral("key move"), 2));
    QCOMPARE(l.Stack().count(), 1);
    moved.P2X = 310;
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("key move"), 2));
    QCOMPARE(l.Stack().count(), 2);
    // A run that comes back where it began leaves no step.
    moved.P2X = 300;
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("key move"), 2));
    QCOMPARE(l.Stack().count(), 1);
    QCOMPARE(l.Stack().index(), 1);
    // What was written is a step's end: the run goes on in a new one.
    l.doc.MarkWritten(l.doc.Pens());
    moved.P2X = 320;
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("key move"), 2));
    QCOMPARE(l.Stack().count(), 2);

    // While a drag holds the shown pen, nothing else changes it.
    l.doc.HoldShownPen(true);
    moved.P2X = 330;
    QVERIFY(!l.doc.SetCurve(0, moved, QStringLiteral("drag")));
    l.doc.HoldShownPen(false);
    QVERIFY(l.doc.SetCurve(0, moved, QStringLiteral("drag")));
    QCOMPARE(l.Stack().count(), 3);
}

void TestDocument::toolEndAndRows()
{
    Loaded l;
    QVERIFY(l.doc.ShowToolEnd(true));
    QCOMPARE(l.doc.ShownRowText(), QStringLiteral("All (Eraser)"));
    QVERIFY(l.doc.ShowToolEnd(true)); // shown already
    l.doc.ShowRow(2);
    QCOMPARE(l.doc.ShownPen(), 2);
    l.doc.ShowTablet(1);
    QCOMPARE(l.doc.ShownPen(), 4);
    QVERIFY(!l.doc.ShowToolEnd(true)); // "Big" has no eraser
    QCOMPARE(l.doc.ShownPen(), 4);
    // A drag under way keeps its pen.
    l.doc.ShowPen(0);
    l.doc.HoldShownPen(true);
    QVERIFY(!l.doc.ShowToolEnd(true));
    QCOMPARE(l.doc.ShownPen(), 0);
}

Q_DECLARE_METATYPE(TConflictAnswer)

namespace {
// Answers the conflict question as told, and remembers being asked.
struct Answers final : TWriteQuestions {
    TConflictAnswer Answer = TConflictAnswer::Cancel;
    QStringList Asked;
    TConflictAnswer ConflictingPens(const QString&, const QStringList& pens) override
    {
        Asked += pens;
        return Answer;
    }
};
} // namespace

// A save after another program changed the same value: the lock first, then the question, and
// only a written file marks the document as saved.
void TestDocument::writesSettleChangesOnDisk_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<TConflictAnswer>("answer");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("overwrite") << false << TConflictAnswer::Overwrite << true << false;
    QTest::newRow("reload") << false << TConflictAnswer::Reload << false << true;
    QTest::newRow("cancel") << false << TConflictAnswer::Cancel << false << false;
    QTest::newRow("held by another writer") << true << TConflictAnswer::Overwrite << false << false;
}

void TestDocument::writesSettleChangesOnDisk()
{
    QFETCH(bool, locked);
    QFETCH(TConflictAnswer, answer);
    QFETCH(bool, written);
    QFETCH(bool, readAgain);
    Loaded l;
    SetAppDir(l.dir.filePath(QStringLiteral("app")));
    QVERIFY(l.doc.SetCurve(0, WithCurveValues(l.At(0), {0, 0, 300, 511, 1023, 1023, 1023, 0}), QStringLiteral("edit")));
    QByteArray theirs = TwoTablets();
    theirs.replace("0 0 511 511 1023 1023", "0 0 511 400 1023 1023"); // P2X of every pen, the shown one too
    QVERIFY(Write(l.file, theirs));
    TPrefFileLock other(l.file);
    QVERIFY(!locked || other.Acquire(0));

    Answers questions;
    questions.Answer = answer;
    TSilentProgress progress;
    const TWriteEnd end = WriteDocument(l.doc, TWriteKind::Save, progress, questions, SystemCommandEnv());
    SetAppDir(QString());
    QCOMPARE(end.Written, written);
    QCOMPARE(end.ReadAgain, readAgain);
    QCOMPARE(end.Message.isEmpty(), !locked);
    QCOMPARE(questions.Asked.size(), locked ? 0 : 1);
    QCOMPARE(l.doc.IsModified(), !written);
    const APen onDisk = TXMLHandler(l.file).GetPens();
    QCOMPARE(onDisk.at(0).P2X, written ? 300 : 400);
    QCOMPARE(onDisk.at(1).P2X, 400); // the other program's change to a pen left here stays
}

QTEST_GUILESS_MAIN(TestDocument)
#include "tst_document.moc"
