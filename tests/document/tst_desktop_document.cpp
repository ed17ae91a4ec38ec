// The desktop's styluses as the document's pens: how they load, what a write sends and saves
// first, the question about what the desktop cannot keep, and GNOME's thresholds.
#include "curve_values.h"
#include "desktop_fixture.h"
#include "document_writes.h"
#include "pen_document.h"
#include "prefs_fixture.h"

#include <QTest>
#include <QUndoStack>

using namespace desktop_fixture;
using fixture::WithCurveValues;

namespace {
using Values = std::array<int32_t, 8>;

// Stands in for the person at the questions a write may ask. A test sets the answers before the
// write and reads afterwards what was asked.
class TAnswers final : public TWriteQuestions {
public:
    // Appends the names one by one, so the size of Conflicts counts pens named over all questions,
    // not questions asked.
    TConflictAnswer ConflictingPens(const QString&, const QStringList& pens) override
    {
        Conflicts << pens;
        return Conflict;
    }
    // Cancel by default: a conflict question that a test does not expect stops its write, and the
    // check on Written fails.
    TConflictAnswer Conflict = TConflictAnswer::Cancel;
    QStringList Conflicts;
    // Place and Asked hold the last question only, as each call replaces them. Times is what tells
    // whether it was asked at all, or more than once.
    bool WriteNearest(const QString& place, const QStringList& differences) override
    {
        Place = place;
        Asked = differences;
        ++Times;
        return Answer;
    }
    bool Answer = true;
    int Times = 0;
    QString Place;
    QStringList Asked;
};

// Answers whether to go on when the backup fails. The default is no, so a write without a backup
// has to be asked for by the test.
class TAnswering final : public TSilentProgress {
public:
    bool ContinueWithoutBackup(const QString& reason) override
    {
        Reasons << reason;
        return Answer;
    }
    bool Answer = false;
    QStringList Reasons;
};

// The fake desktop and a document opened on it. The desktop is declared before the document and so
// outlives it, and tests change it after the opening to play another program. Pens 0 and 1 are the
// tip and eraser of the GNOME stylus, pens 2 and 3 those of the KDE one.
struct Opened {
    TDesktop desktop = TwoStyluses();
    TPenDocument doc;
    fixture::Messages messages;
    TAnswers questions;
    TAnswering progress;
    Opened() { doc.Open(Handler(desktop), QStringLiteral("This desktop's tablets")); }
    // The write sees the desktop as it is at this moment, with whatever a test changed in it since
    // the load.
    TWriteEnd Apply() { return WriteDocument(doc, TWriteKind::Apply, progress, questions, SystemCommandEnv()); }
    // Returns a copy, so a pen taken before an edit keeps its old values and can be given back to
    // SetCurve later.
    Pen At(int i) const { return doc.Pens().at(i); }
};
} // namespace

// Each slot builds its own desktop and document, so the order of the tests does not matter. A slot
// named with _data fills the rows for the slot of the same name, which then runs once a row.
class TestDesktopDocument : public QObject {
    Q_OBJECT
private slots:
    void loadsEachStylusAsATablet();
    void noStylusIsNoDocument();
    void oneCurveForBothEndsIsOnePen();
    void writesOnlyTheChangedEndAfterItsBackup();
    void anotherProgramsChangeOfTheEditedEndIsAsked_data();
    void anotherProgramsChangeOfTheEditedEndIsAsked();
    void uneditedCurvesGoBackWithTheirOwnNumbers();
    void askedBeforeWritingWhatTheDesktopCannotKeep_data();
    void askedBeforeWritingWhatTheDesktopCannotKeep();
    void backupAndWriteFailures_data();
    void backupAndWriteFailures();
    void gnomeKeepsNoThresholds();
    void noFileToSaveAsOrRestore();
};

void TestDesktopDocument::loadsEachStylusAsATablet()
{
    Opened o;
    QVERIFY(o.doc.IsValid());
    QVERIFY(o.doc.IsDirect());
    QCOMPARE(o.doc.FileName(), QStringLiteral("This desktop's tablets"));
    const ATabletInfo tablets = o.doc.Tablets();
    QCOMPARE(tablets.size(), 2);
    // Its name where the desktop keeps one, its target otherwise.
    QCOMPARE(tablets.at(0).TabletName, QStringLiteral("Pro Pen 2"));
    QCOMPARE(tablets.at(1).TabletName, QStringLiteral("kde:Libinput/1386/914/Pen"));
    QCOMPARE(o.doc.Pens().size(), 4);
    // Each tablet shows its own two rows only, although the document holds four pens in one list.
    for (int tablet = 0; tablet < 2; ++tablet) {
        o.doc.ShowTablet(tablet);
        QCOMPARE(o.doc.ShownTabletRows().size(), 2);
        QCOMPARE(o.doc.ShownTabletRows().at(0).Text, QStringLiteral("All applications (Tip)"));
        QCOMPARE(o.doc.ShownTabletRows().at(1).Text, QStringLiteral("All applications (Eraser)"));
    }
    for (const Pen& pen : o.doc.Pens())
        QCOMPARE(pen.PressureResolution, DesktopResolution);
    // The values are the conversion's, each desktop's its own.
    QCOMPARE(CurveValuesOf(o.At(0)), CurveValuesOf(FromGnome(Gnome(10, 60, 40, 90))));
    QCOMPARE(CurveValuesOf(o.At(1)), CurveValuesOf(FromGnome(Gnome(0, 0, 100, 100))));
    QCOMPARE(CurveValuesOf(o.At(2)), CurveValuesOf(FromKde(Kde("0.25,0.5;0.75,1;", "0.05", "0.9"))));
    QCOMPARE(o.At(2).TabletIndex, 1);
    QCOMPARE(o.At(3).ButtonName, QStringLiteral("Eraser"));
    // Converting the desktop's numbers into a pen is not an edit, even where the pen only comes
    // near the curve.
    QVERIFY(!o.doc.IsModified());
}

// A stylus whose two ends share one curve gives a single pen, shown as the tip: two pens from the
// first stylus and one from the second make three, and the shared one is pen 2.
void TestDesktopDocument::oneCurveForBothEndsIsOnePen()
{
    Opened o;
    o.desktop.Styluses[1].Eraser = o.desktop.Styluses[1].Tip;
    o.desktop.Styluses[1].OneCurve = true;
    // The fixture has already opened the desktop with four pens. Opening again replaces them, so
    // the flag set above takes effect.
    o.doc.Open(Handler(o.desktop), QStringLiteral("This desktop's tablets"));
    QCOMPARE(o.doc.Pens().size(), 3);
    o.doc.ShowTablet(1);
    QCOMPARE(o.doc.ShownTabletRows().size(), 1);
    QCOMPARE(o.doc.ShownTabletRows().at(0).Text, QStringLiteral("All applications (Tip)"));

    Pen edited = o.At(2);
    edited.P2X += 400;
    QVERIFY(o.doc.SetCurve(2, edited, QStringLiteral("drag")));
    const TWriteEnd end = o.Apply();
    QVERIFY2(end.Written, qPrintable(end.Message));
    // One write under the tip's name is enough for both ends; a second one for the eraser would
    // show here.
    QCOMPARE(o.desktop.Writes.size(), 1);
    QCOMPARE(o.desktop.Writes.at(0).End, TStylusEnd::Tip);
    QVERIFY(!o.doc.IsModified());
}

// A desktop without any stylus is refused like an unreadable file: the document stays invalid, but
// it has a reason to show.
void TestDesktopDocument::noStylusIsNoDocument()
{
    TDesktop empty;
    TPenDocument doc;
    QCOMPARE(doc.Open(Handler(empty), QStringLiteral("This desktop's tablets")), TPenDocument::TLoad::Invalid);
    QVERIFY(!doc.IsValid());
    QVERIFY(!doc.ReadProblem().isEmpty());
    QVERIFY(doc.Tablets().isEmpty());
}

void TestDesktopDocument::anotherProgramsChangeOfTheEditedEndIsAsked_data()
{
    QTest::addColumn<TConflictAnswer>("answer");
    QTest::newRow("write over it") << TConflictAnswer::Overwrite;
    QTest::newRow("read again") << TConflictAnswer::Reload;
    QTest::newRow("cancel") << TConflictAnswer::Cancel;
}

// The edited end changed on the desktop after the load, so the write must ask before it replaces a
// curve the user has not seen.
void TestDesktopDocument::anotherProgramsChangeOfTheEditedEndIsAsked()
{
    QFETCH(TConflictAnswer, answer);
    Opened o;
    o.questions.Conflict = answer;
    const TGnomeCurve meanwhile = Gnome(30, 10, 70, 90);
    o.desktop.Styluses[0].Tip = meanwhile;
    Values v = CurveValuesOf(o.At(0));
    // Halves P2X. The edit has to differ from what was read, or there would be nothing to write
    // and no question.
    v[2] = v[2] / 2;
    QVERIFY(o.doc.SetCurve(0, WithCurveValues(o.At(0), v), QStringLiteral("edit")));

    const TWriteEnd end = o.Apply();
    QCOMPARE(o.questions.Conflicts, QStringList{QStringLiteral("Pro Pen 2 (Tip)")});
    // Both other answers leave the desktop alone. The question comes before the backup, so not
    // even a backup is made, and the edit stays unsaved; only Reload also tells the caller to read
    // again.
    if (answer != TConflictAnswer::Overwrite) {
        QVERIFY(!end.Written);
        QCOMPARE(end.ReadAgain, answer == TConflictAnswer::Reload);
        QVERIFY(o.desktop.Writes.isEmpty());
        QVERIFY(o.desktop.Backups.isEmpty());
        QVERIFY(o.desktop.Styluses[0].Tip == TDesktopCurve(meanwhile));
        QVERIFY(o.doc.IsModified());
        return;
    }
    QVERIFY2(end.Written, qPrintable(end.Message));
    // Written over, the other program's curve is what the backup keeps.
    QCOMPARE(o.desktop.Backups.size(), 1);
    QVERIFY(o.desktop.Backups.at(0).at(0).Curve == TDesktopCurve(meanwhile));
    QVERIFY(o.desktop.Styluses[0].Tip == TDesktopCurve(ToGnome(o.At(0)).Desktop));
    // The answer was for that write: the next change elsewhere is asked again.
    o.desktop.Styluses[0].Tip = meanwhile;
    v[2] = v[2] / 2;
    QVERIFY(o.doc.SetCurve(0, WithCurveValues(o.At(0), v), QStringLiteral("edit")));
    // Had the earlier Overwrite been remembered, this write would go through without asking. The
    // second name in Conflicts shows that the question came again.
    o.questions.Conflict = TConflictAnswer::Cancel;
    QVERIFY(!o.Apply().Written);
    QCOMPARE(o.questions.Conflicts.size(), 2);
}

// Ends are judged one at a time. The tip changed by another program is not edited here, so it
// raises no question, is not sent, and is not in the backup, which holds the eraser alone.
void TestDesktopDocument::writesOnlyTheChangedEndAfterItsBackup()
{
    Opened o;
    // Another program changed the KDE tip since the load: the backup keeps that, not what was read.
    const TKdeCurve meanwhile = Kde("0.2,0.4;0.8,0.9;", "0", "1");
    o.desktop.Styluses[1].Tip = meanwhile;
    Values v = CurveValuesOf(o.At(3));
    v[2] = v[2] * 3 / 4; // the eraser's middle point along
    QVERIFY(o.doc.SetCurve(3, WithCurveValues(o.At(3), v), QStringLiteral("edit")));
    QVERIFY(o.doc.IsModified());

    const TWriteEnd end = o.Apply();
    QVERIFY2(end.Written, qPrintable(end.Message));
    QVERIFY(!end.Unchanged);
    QCOMPARE(end.Backup, QStringLiteral("Backup/Desktop_1.txt"));
    // Events logs backups and writes in one list, which proves the order: the old curve is kept
    // before the new one replaces it.
    QCOMPARE(o.desktop.Events, (QStringList{"backup", "write kde:Libinput/1386/914/Pen eraser"}));
    QCOMPARE(o.desktop.Backups.size(), 1);
    const QList<TDesktopKept>& kept = o.desktop.Backups.at(0);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.at(0).Target, QStringLiteral("kde:Libinput/1386/914/Pen"));
    QCOMPARE(kept.at(0).End, TStylusEnd::Eraser);
    // The backup holds the curve in the desktop's own form, not a pen converted back, which might
    // only come near it.
    QVERIFY(kept.at(0).Curve == TDesktopCurve(Kde("0,0;1,1;")));
    // The nearest KDE curve to the edited pen, and nothing of the tip's.
    QVERIFY(o.desktop.Writes.at(0).Curve == TDesktopCurve(ToKde(o.At(3)).Desktop));
    QVERIFY(o.desktop.Styluses[1].Tip == TDesktopCurve(meanwhile));
    QVERIFY(!o.doc.IsModified());
    QVERIFY(o.doc.UndoStack()->isClean());

    // Undone, the edit is unsaved again, and the next write takes the desktop back.
    o.doc.UndoStack()->undo();
    QVERIFY(o.doc.IsModified());
    // The saved state is now the edited curve, so the undone one counts as a change and is sent.
    // The eraser ends with exactly the numbers it had at the start.
    QVERIFY(o.Apply().Written);
    QCOMPARE(o.desktop.Writes.size(), 2);
    QVERIFY(o.desktop.Styluses[1].Eraser == TDesktopCurve(Kde("0,0;1,1;")));
}

// Guards against drift: sending a converted pen where nothing changed would replace the desktop's
// exact curve with one merely near it.
void TestDesktopDocument::uneditedCurvesGoBackWithTheirOwnNumbers()
{
    Opened o;
    // The GNOME tip is no quadratic: its pen only comes near it. Edited and edited back, the
    // desktop keeps it as it is, and a write has nothing to send.
    const Pen read = o.At(0);
    Values v = CurveValuesOf(read);
    v[3] += 200;
    QVERIFY(o.doc.SetCurve(0, WithCurveValues(read, v), QStringLiteral("edit")));
    QVERIFY(o.doc.SetCurve(0, read, QStringLiteral("edit back")));
    // Two steps stand in the history, yet nothing is unsaved, because the values are compared and
    // not the steps.
    QVERIFY(!o.doc.IsModified());
    TWriteEnd end = o.Apply();
    QVERIFY(end.Written);
    // Nothing to send still counts as written; Unchanged tells the two apart. The empty event list
    // shows that no backup was made either.
    QVERIFY(end.Unchanged);
    QVERIFY(o.desktop.Events.isEmpty());

    // Written once, the new values come back with the numbers just written: the next write of
    // the same pen after an edit and its undo sends nothing either.
    QVERIFY(o.doc.SetCurve(0, WithCurveValues(read, v), QStringLiteral("edit")));
    QVERIFY(o.Apply().Written);
    QCOMPARE(o.desktop.Writes.size(), 1);
    const TDesktopCurve sent = o.desktop.Writes.at(0).Curve;
    // Going back to the first values makes the pen differ from what was just written, and the next
    // edit makes it equal again. The write must then recognise the curve it sent itself.
    QVERIFY(o.doc.SetCurve(0, read, QStringLiteral("edit back")));
    QVERIFY(o.doc.SetCurve(0, WithCurveValues(read, v), QStringLiteral("edit again")));
    end = o.Apply();
    QVERIFY(end.Written);
    QVERIFY(end.Unchanged);
    QCOMPARE(o.desktop.Writes.size(), 1);
    QVERIFY(o.desktop.Styluses[0].Tip == sent);
}

void TestDesktopDocument::askedBeforeWritingWhatTheDesktopCannotKeep_data()
{
    QTest::addColumn<int>("pen");
    QTest::addColumn<bool>("thresholds"); // the edit moves them in from their ends, else the middle point
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    // The answer is no although no question is expected. If one came after all, the write would
    // stop and the row would fail.
    QTest::newRow("GNOME, middle point: near enough") << 1 << false << false << false << true;
    QTest::newRow("GNOME, thresholds, yes") << 1 << true << true << true << true;
    QTest::newRow("GNOME, thresholds, no") << 1 << true << false << true << false;
    // KDE's range carries the thresholds.
    QTest::newRow("KDE, thresholds") << 3 << true << false << false << true;
}

void TestDesktopDocument::askedBeforeWritingWhatTheDesktopCannotKeep()
{
    QFETCH(int, pen);
    QFETCH(bool, thresholds);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    Opened o;
    o.questions.Answer = answer;
    const int32_t res = DesktopResolution;
    Values v = CurveValuesOf(o.At(pen));
    // The multiplication comes first because these are integers: 7 / 10 alone would be 0. With a
    // resolution of 1000 the upper threshold and P3Y would be 700, the lower threshold and P1Y
    // 200.
    if (thresholds) {
        // The end points on the thresholds: no jump in the output, which no cubic could follow.
        v[6] = v[5] = res * 7 / 10; // upper, P3Y
        v[7] = v[1] = res * 2 / 10; // lower, P1Y
    } else {
        v[2] = res * 3 / 10;
    }
    QVERIFY(o.doc.SetCurve(pen, WithCurveValues(o.At(pen), v), QStringLiteral("edit")));
    const TWriteEnd end = o.Apply();
    QCOMPARE(o.questions.Times, asked ? 1 : 0);
    if (asked) {
        QCOMPARE(o.questions.Place, QStringLiteral("This desktop's tablets"));
        QCOMPARE(o.questions.Asked.size(), 1);
        // Works for both answers, as the pen keeps the edit whether or not it was written. ToGnome
        // suits every row that asks, since only the GNOME eraser does.
        const double difference = LargestDifference(o.At(pen), ToGnome(o.At(pen)).Desktop);
        // Both values go in with one call, so a percent sign in the tablet's name is not taken for
        // a place marker. The last percent sign has no digit after it and stays as text: a
        // difference of 3.46 reads "3.5 %".
        QCOMPARE(o.questions.Asked.at(0),
                 QStringLiteral("%1 (Eraser): %2 %").arg(o.doc.Tablets().at(0).TabletName, QString::number(difference, 'f', 1)));
    }
    QCOMPARE(end.Written, written);
    QCOMPARE(o.desktop.Writes.size(), written ? 1 : 0);
    // A refused question leaves the edit in the document, still unsaved, so it can be changed or
    // written later.
    QCOMPARE(o.doc.IsModified(), !written);
    // A write not wanted says nothing more.
    QVERIFY(end.Message.isEmpty());
}

void TestDesktopDocument::backupAndWriteFailures_data()
{
    QTest::addColumn<bool>("backupFails");
    QTest::addColumn<bool>("writeAnyway");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("written");
    QTest::newRow("no backup, stop") << true << false << false << false;
    QTest::newRow("no backup, write") << true << true << false << true;
    // The backup works in this row, so the answer to its failure is never asked for and plays no
    // part.
    QTest::newRow("desktop refuses") << false << true << true << false;
}

void TestDesktopDocument::backupAndWriteFailures()
{
    QFETCH(bool, backupFails);
    QFETCH(bool, writeAnyway);
    QFETCH(bool, refused);
    QFETCH(bool, written);
    Opened o;
    if (backupFails)
        o.desktop.BackupFails = QStringLiteral("disk full");
    if (refused)
        o.desktop.RefuseWrites = QStringLiteral("the key is not writable");
    o.progress.Answer = writeAnyway;
    Values v = CurveValuesOf(o.At(1));
    v[2] = DesktopResolution / 3;
    QVERIFY(o.doc.SetCurve(1, WithCurveValues(o.At(1), v), QStringLiteral("edit")));
    const TWriteEnd end = o.Apply();
    // The reason for the failed backup reaches the question word for word, once, and the question
    // does not come up when the backup was made.
    QCOMPARE(o.progress.Reasons, backupFails ? QStringList{"disk full"} : QStringList());
    QCOMPARE(end.Written, written);
    QCOMPARE(o.desktop.Writes.size(), written ? 1 : 0);
    QCOMPARE(o.doc.IsModified(), !written);
    // After a failed backup no backup may be named in the result, even when the write itself went
    // through.
    QVERIFY(end.Backup.isEmpty() || !backupFails);
    // Unlike a no to the question about the nearest curve, which ends without a message, both
    // failures here are reported. A refusal also names the pen and gives the desktop's own reason.
    if (!written) {
        QVERIFY(end.Message.startsWith(QStringLiteral("Unable to write the curves into This desktop's tablets...")));
        if (refused)
            QVERIFY2(end.Message.endsWith(QStringLiteral("Pro Pen 2 (Eraser): the key is not writable")), qPrintable(end.Message));
    }
}

// The answer depends on the pen and not on the document: one document holds GNOME pens that cannot
// keep thresholds and KDE pens that can.
void TestDesktopDocument::gnomeKeepsNoThresholds()
{
    Opened o;
    QVERIFY(!o.doc.KeepsThresholds(0));
    QVERIFY(!o.doc.KeepsThresholds(1));
    QVERIFY(o.doc.KeepsThresholds(2));
    QVERIFY(o.doc.KeepsThresholds(3));
    // Read from GNOME, the thresholds sit at their ends.
    const Pen tip = o.At(0);
    QCOMPARE(tip.LowerPressureThreshold, 0);
    QCOMPARE(tip.UpperPressureThreshold, DesktopResolution);
    // A driver file keeps them.
    TPenDocument file;
    // This document has loaded nothing, so keeping thresholds is the answer even without a pen at
    // that index.
    QVERIFY(file.KeepsThresholds(0));
}

// A desktop has no file behind it, so saving under another name and restoring are both refused,
// and neither may touch the disk or the desktop.
void TestDesktopDocument::noFileToSaveAsOrRestore()
{
    Opened o;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("copy.dat"));
    TWriteEnd end = WriteDocumentAs(o.doc, target, o.questions);
    QVERIFY(!end.Written);
    QVERIFY(!end.Message.isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    end = RestoreDocument(o.doc, target, o.progress, SystemCommandEnv());
    QVERIFY(!end.Written);
    // An empty list means that the refused restore neither made a backup nor sent a curve.
    QVERIFY(o.desktop.Events.isEmpty());
    // Nothing beside the place's name either, such as a lock.
    QVERIFY(!QFileInfo::exists(QStringLiteral("This desktop's tablets")));
}

// Runs without a window system, which these tests do not need. The include after it brings in the
// code moc generates for a Q_OBJECT class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestDesktopDocument)
#include "tst_desktop_document.moc"
