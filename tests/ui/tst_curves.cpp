// Whole curves: copy and paste between rows, the advanced editor, the graph option toggles.
#include "graph_view.h"
#include "pen_document.h"
#include "curve_file.h"
#include "form_edit.h"
#include "image.h"
#include "ui_draw.h"
#include "curve_shapes.h"
#include "graph_colors.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace ui_fixture;
using namespace fixture;

namespace {

// setCurrentIndex() alone does not emit activated(), which Qt keeps for a choice made by the user,
// so it is emitted by hand. The index is set first, so that a slot that reads the box finds the
// new row.
void Choose(QComboBox* box, int row)
{
    box->setCurrentIndex(row);
    emit box->activated(row);
}

// The order matters by position: Texts() lists the boxes in it, and
// incorrectInputKeepsTheDialogOpen() types its i-th text into the i-th box. The upper threshold
// comes before the lower one.
const char* const Boxes[] = {"P1X", "P1Y", "P2X", "P2Y", "P3X", "P3Y", "UT", "LT"}; // in Values() order

// Reads the boxes as they stand, unparsed, so a test can tell what was typed from what GetPens()
// holds.
QStringList Texts(const TFormEdit& edit)
{
    QStringList texts;
    for (const char* box : Boxes)
        texts << Child<QLineEdit>(&edit, box)->text();
    return texts;
}

// setText() goes past the filtering of keys that boxesTakeNumbersOnly() checks. That is how texts
// such as "abc" reach the OK button's own check.
void Type(TFormEdit& edit, const char* box, const QString& text)
{
    Child<QLineEdit>(&edit, box)->setText(text);
}

// The main window over one preference file, with the editor a test can fill in. Members are
// destroyed in reverse order, so the form goes first, while the editor whose address it was given
// still exists. Keep the form last.
struct Window {
    Place place;
    Modals modals;
    TFormEdit editor;
    std::unique_ptr<TTabletForm> form;
    Window()
    {
        // The file has to be there before ShowForm(): the tests read its pens straight after
        // construction, with no loading step of their own.
        place.System("Wacom_Tablet.dat", TipAndEraser());
        form = ShowForm();
        form->SetDialogs({nullptr, &editor, nullptr});
    }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    // Returns a copy, so a pen taken before an edit keeps its old values for the comparison
    // afterwards.
    Pen Shown() { return form->GetDocument()->Pens().value(form->GetDocument()->ShownPen()); }
    QImage Picture() { return Child<TImage>(form.get(), "Image")->Picture(); }
};

} // namespace

// Qt Test runs a slot once for each row that the function of the same name ending in _data adds.
// Every test builds its own form or editor, so none depends on what another left behind.
class TestCurves : public QObject {
    Q_OBJECT
private slots:
    void cornerLabelsStayClear();
    void copyAndPaste();
    void curvesAPenCannotHold_data();
    void curvesAPenCannotHold();
    void clamping_data();
    void clamping();
    void boxesTakeNumbersOnly_data();
    void boxesTakeNumbersOnly();
    void incorrectInputKeepsTheDialogOpen();
    void thresholdsInOrder_data();
    void thresholdsInOrder();
    void editorOnACrossedPair_data();
    void editorOnACrossedPair();
    void editorFromTheWindow();
    void toggles();
};

void TestCurves::copyAndPaste()
{
    Window w;
    auto* paste = Child<QAction>(w.form.get(), "PMPaste");
    auto* rows = Child<QComboBox>(w.form.get(), "ComboBox");
    // Nothing has been copied yet, so there is nothing to paste.
    QVERIFY(!paste->isEnabled());
    Choose(rows, 1); // the eraser
    const APen before = w.form->GetDocument()->Pens();
    Child<QAction>(w.form.get(), "PMCopy")->trigger();
    QVERIFY(paste->isEnabled());

    // Later edits of the eraser do not reach the copy.
    Pen edited = before.at(1);
    // 5 differs from the 511 that was copied. If pasting read the eraser's row again instead of
    // the values taken by PMCopy, the comparison with before[1] below would fail.
    edited.P2X = 5;
    w.form->GetDocument()->SetCurve(1, edited, QStringLiteral("drag"));

    Choose(rows, 0);
    QCOMPARE(w.form->GetDocument()->ShownPen(), 0);
    QVERIFY(paste->isEnabled()); // same tablet
    paste->trigger();

    const Pen tip = w.Shown();
    // Exactly the eight curve values, unscaled (the tip holds 0..2047, the eraser 0..1023).
    QCOMPARE(Values(tip), Values(before[1]));
    // What belongs to the target pen stays: its name, resolution, application and tablet must not
    // come along with the curve.
    QCOMPARE(tip.ButtonName, QStringLiteral("Tip"));
    QCOMPARE(tip.PressureResolution, 2047);
    QCOMPARE(tip.ApplicationAssociated, before[0].ApplicationAssociated);
    QCOMPARE(tip.TabletIndex, before[0].TabletIndex);
    QCOMPARE(w.form->GetDocument()->Pens()[1].P2X, 5);
    // Shown at once with the new values.
    QCOMPARE(w.form->GraphView()->ShownPen(), 0);
    // The point is placed against the tip's own resolution. 511 is about half of the eraser's 1023
    // but only a quarter of 2047, so the same number lands elsewhere on the graph.
    QCOMPARE(w.Graph().GetPoint(1), QPoint(w.Graph().ValueToX(2047, 511), w.Graph().ValueToY(2047, 511)));
    QCOMPARE(w.modals.Plain, QStringList());
}

// Values a pen cannot hold are refused by every command that puts a whole curve into pens, with
// the reason; the pens stay as they were.
void TestCurves::curvesAPenCannotHold_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("source"); // the row copied from
    QTest::addColumn<QString>("reason");
    const QString crossed = QStringLiteral("LowerPressureThreshold: 600 is above UpperPressureThreshold (500)");
    QTest::newRow("paste, thresholds crossed") << "PMPaste" << 1 << crossed;
    // The tip's settings list each point's Y before its X, so "800 1200" gives P2X 1200. In the
    // order of the boxes, that is the first of its values above the eraser's 1023.
    QTest::newRow("paste, beyond the target's range") << "PMPaste" << 0 << "P2X: 1200 is outside this pen's range 0 to 1023";
    QTest::newRow("copy to all applications, thresholds crossed") << "PMAll" << 1 << crossed;
    QTest::newRow("import, thresholds crossed") << "PMImport" << 1 << crossed;
    QTest::newRow("paste from text, thresholds crossed") << "PMPasteText" << 1 << crossed;
}

void TestCurves::curvesAPenCannotHold()
{
    QFETCH(QString, command);
    QFETCH(int, source);
    QFETCH(QString, reason);
    Modals modals;
    Place place;
    // A second profile, so that the eraser's curve has somewhere to go; the first eraser holds
    // its thresholds crossed, as a file may.
    place.System("Wacom_Tablet.dat",
                 Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "10 20 800 1200 2000 2047", 1900, 30, 2047)
                                                  + Settings("TransducerEraserSettings", "Eraser", "0 0 511 511 1023 1023", 500, 600))
                                           + Entry(1, Settings("TransducerTipButtonSettings", "Tip")
                                                          + Settings("TransducerEraserSettings", "Eraser"))),
                       Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                            "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>")));
    auto form = ShowForm();
    auto* rows = Child<QComboBox>(form.get(), "ComboBox");
    const APen pens = form->GetDocument()->Pens();
    // Two profiles with a tip and an eraser each. Index 1 is the eraser with crossed thresholds,
    // and index 3 is the other profile's eraser, the target of the commands that need one.
    QCOMPARE(pens.size(), 4);
    Choose(rows, source);
    const int from = form->GetDocument()->ShownPen();
    // Copying a crossed curve is not refused; only putting it into a pen is. The copied curve, its
    // text and the file to import are all prepared for every row, and the command under test
    // decides which one is used.
    Child<QAction>(form.get(), "PMCopy")->trigger();
    Child<QAction>(form.get(), "PMCopyText")->trigger();
    modals.OpenAnswer = place.Other("crossed.stylarix-curve", CurveFileText(pens.at(from)));
    // PMAll starts from the pen that is shown, so the source row has to stay chosen. The other
    // commands put the curve into the shown pen, so the target is chosen first.
    if (command != QLatin1String("PMAll"))
        Choose(rows, 3); // Paint (Eraser): 0..1023
    Child<QAction>(form.get(), command.toLatin1().constData())->trigger();

    QCOMPARE(modals.Plain.size(), 1);
    QVERIFY2(modals.Plain[0].contains(reason), qPrintable(modals.Plain[0]));
    QVERIFY2(modals.Plain[0].endsWith(QStringLiteral("Nothing was changed.")), qPrintable(modals.Plain[0]));
    // All pens are compared, not just the target, because PMAll could reach several and a refusal
    // must not leave some of them changed.
    for (qsizetype i = 0; i < pens.size(); ++i)
        QCOMPARE(Values(form->GetDocument()->Pens()[i]), Values(pens[i]));
    // A refused command must not mark the document as having unsaved changes either.
    QVERIFY(!form->isWindowModified());
}

void TestCurves::clamping_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("note"); // what the editor says about a clamped value
    // The eraser: resolution 1023.
    const QString note = QStringLiteral("Values outside this pen's pressure range 0 to 1023 were clamped to it:\r\n\r\n");
    // The note calls a box by its caption, not its object name: P1X is "Lower Point opacity" here,
    // and P3X is "Upper Point opacity" in incorrectInputKeepsTheDialogOpen().
    QTest::newRow("below zero") << "P1X" << "-5" << 0 << note + "Lower Point opacity: -5 became 0";
    QTest::newRow("above the resolution") << "UT" << "5000" << 1023 << note + "Upper Threshold: 5000 became 1023";
    QTest::newRow("lower threshold too") << "LT" << "-3" << 0 << note + "Lower Threshold: -3 became 0";
    QTest::newRow("in range") << "P2Y" << "700" << 700 << QString();
    QTest::newRow("blanks and a sign") << "P3X" << " +42 " << 42 << QString();
    QTest::newRow("leading zeros") << "P3Y" << "007" << 7 << QString();
}

void TestCurves::clamping()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(int, stored);
    QFETCH(QString, note);
    Modals modals;
    TFormEdit edit;
    // Two pens, with the second one edited, so that an editor that ignored the index given to
    // LoadPens() would be noticed. The eight values all differ, so a box tied to the wrong field
    // shows up as well.
    APen pens{Pen{}, Pen{}};
    pens[1].PressureResolution = 1023;
    pens[1].P1X = 1;
    pens[1].P1Y = 2;
    pens[1].P2X = 3;
    pens[1].P2Y = 4;
    pens[1].P3X = 5;
    pens[1].P3Y = 6;
    pens[1].UpperPressureThreshold = 800;
    pens[1].LowerPressureThreshold = 8;
    edit.LoadPens(1, pens);
    QCOMPARE(Texts(edit), (QStringList{"1", "2", "3", "4", "5", "6", "800", "8"}));

    // The temporary from toLatin1() lives until the end of the statement, long enough for the
    // lookup by name.
    Type(edit, box.toLatin1(), text);
    Child<QPushButton>(&edit, "OKButton")->click();
    QCOMPARE(edit.result(), int(TFormEdit::Ok));
    // A clamped value brings one note and the dialog still closes with Ok, unlike input that is
    // not a number, which keeps it open.
    QCOMPARE(modals.Plain, note.isEmpty() ? QStringList() : QStringList{note});
    QList<int> expected{1, 2, 3, 4, 5, 6, 800, 8};
    // Only the typed box may change. For "UT" the index is 6, so 800 is replaced by 1023 and the
    // other seven values must come back as loaded.
    expected[QStringList({"P1X", "P1Y", "P2X", "P2Y", "P3X", "P3Y", "UT", "LT"}).indexOf(box)] = stored;
    QCOMPARE(Values(edit.GetPens()[1]), expected);
    QCOMPARE(Values(edit.GetPens()[0]), Values(Pen{})); // only the edited pen
    // The limits are those of the loaded pen: 2000 becomes 1023 because its resolution is 1023.
    QCOMPARE(edit.ClampValue(-1), 0);
    QCOMPARE(edit.ClampValue(2000), 1023);
}

void TestCurves::boxesTakeNumbersOnly_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letters") << "abc" << "";
    QTest::newRow("digits among letters") << "1a2b3" << "123";
    // The comma is dropped as a single key and the digits around it stay, so "1,000" is shown as
    // 1000.
    QTest::newRow("group separator") << "1,000" << "1000";
    QTest::newRow("decimal point") << "1.5" << "15";
    QTest::newRow("sign") << "-5" << "-5";
}

// What the keys put into a box: a person cannot type anything but a whole number.
void TestCurves::boxesTakeNumbersOnly()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    TFormEdit edit;
    Pen pen;
    pen.PressureResolution = 1023;
    edit.LoadPens(0, {pen});
    for (const char* name : Boxes) {
        auto* box = Child<QLineEdit>(&edit, name);
        // LoadPens() has filled the box, and without clearing it the keys would be added to the
        // text already there.
        box->clear();
        // Sent one key at a time, so each refused key is lost alone: "1a2b3" leaves "123".
        QTest::keyClicks(box, keys);
        QCOMPARE(box->text(), shown);
    }
}

void TestCurves::incorrectInputKeepsTheDialogOpen()
{
    // The command line's numbers: beyond 32 bits is refused, as stylarix-cli refuses it.
    for (const QString& bad : {QStringLiteral("abc"), QString(), QStringLiteral("0x10"), QStringLiteral("1.5"),
                               QStringLiteral("1 2"), QStringLiteral("99999999999"), QStringLiteral("-99999999999999999999")}) {
        // Made anew for each text, so that the count of messages below starts from nothing.
        Modals modals;
        TFormEdit edit;
        Pen pen;
        pen.PressureResolution = 1023;
        edit.LoadPens(0, {pen});
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        // The faulty text goes into the fifth box, P3X, with valid numbers on both sides, to show
        // where storing stops.
        const QStringList typed{"10", "20", "30", "40", bad, "60", "70", "80"};
        for (int i = 0; i < 8; ++i)
            Type(edit, Boxes[i], typed[i]);
        Child<QPushButton>(&edit, "OKButton")->click();

        // The fixed words, then the box and what it takes.
        QCOMPARE(modals.Plain.size(), 1);
        QCOMPARE(modals.Plain[0], QStringLiteral("Incorrect input data...\r\n\r\nUpper Point opacity takes a whole number "
                                                 "from 0 to 1023 (\"%1\" is not one).").arg(bad.trimmed()));
        QVERIFY(edit.isVisible());
        // The result is still None, neither Ok nor Cancel, although some boxes have already been
        // stored in the editor's own pens. GetPens() is therefore meant to be used only after Ok.
        QCOMPARE(edit.result(), int(TFormEdit::None));
        QCOMPARE(Texts(edit), typed);
        // The boxes before the faulty one are stored; the rest keep their values.
        QCOMPARE(Values(edit.GetPens()[0]), (QList<int>{10, 20, 30, 40, 0, 0, 0, 0}));

        // Cancel closes the dialog even while a box holds text that cannot be read.
        Child<QPushButton>(&edit, "CancelButton")->click();
        QVERIFY(!edit.isVisible());
        QCOMPARE(edit.result(), int(TFormEdit::Cancel));
    }
}

void TestCurves::thresholdsInOrder_data()
{
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("lower below upper") << "700" << "699" << QString();
    QTest::newRow("equal") << "700" << "700" << QString();
    QTest::newRow("lower above upper")
        << "700" << "701" << "Lower Threshold: 701 is above Upper Threshold (700).";
    // Compared after clamping: 5000 becomes 1023, above an upper threshold of 1000.
    QTest::newRow("lower above after the clamp")
        << "1000" << "5000" << "Lower Threshold: 1023 is above Upper Threshold (1000).";
    // -4 is clamped to 0 and the lower threshold is 0 as well. Equal thresholds are in order, so
    // this is accepted.
    QTest::newRow("upper clamped below zero") << "-4" << "0" << QString();
}

void TestCurves::thresholdsInOrder()
{
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(QString, refusal);
    Modals modals;
    TFormEdit edit;
    Pen pen;
    pen.PressureResolution = 1023;
    // The boxes are overwritten below; this only gives the pen a pair that is in order to begin
    // with.
    pen.UpperPressureThreshold = 900;
    edit.LoadPens(0, {pen});
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    Type(edit, "UT", upper);
    Type(edit, "LT", lower);
    Child<QPushButton>(&edit, "OKButton")->click();
    if (refusal.isEmpty()) {
        QCOMPARE(edit.result(), int(TFormEdit::Ok));
        QVERIFY(edit.GetPens()[0].LowerPressureThreshold <= edit.GetPens()[0].UpperPressureThreshold);
        return;
    }
    // The refusal is the only message. In the row with 5000 no clamping note comes with it,
    // although the text of the refusal already uses the clamped 1023.
    QCOMPARE(modals.Plain, QStringList{QStringLiteral("Incorrect input data...\r\n\r\n") + refusal});
    QVERIFY(edit.isVisible());
    QCOMPARE(edit.result(), int(TFormEdit::None));
    // A refusal does not write the clamped number back: the box still says 5000 where the message
    // says 1023.
    QCOMPARE(Child<QLineEdit>(&edit, "LT")->text(), lower); // as typed
}

// A pen whose thresholds the file already holds crossed: the editor says so, takes edits of
// anything else, and refuses only an edit of the pair that leaves it crossed.
void TestCurves::editorOnACrossedPair_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("another value") << "P2X" << "300" << QString();
    // The blank makes the text differ while the number is still 600. Values are compared, not
    // texts, so this is no edit of the pair and the crossed thresholds pass.
    QTest::newRow("a threshold, typed as it was") << "LT" << " 600" << QString();
    QTest::newRow("the pair put in order") << "LT" << "450" << QString();
    // 550 is nearer to 500 than the 600 in the file, but an edit of the pair has to put it in
    // order, not just improve it.
    QTest::newRow("the lower, still above") << "LT" << "550" << "Lower Threshold: 550 is above Upper Threshold (500).";
    QTest::newRow("the upper, still below") << "UT" << "599" << "Lower Threshold: 600 is above Upper Threshold (599).";
}

void TestCurves::editorOnACrossedPair()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, refusal);
    Modals modals;
    TFormEdit edit;
    Pen pen;
    pen.PressureResolution = 1023;
    pen.P3X = pen.P3Y = 1023;
    pen.UpperPressureThreshold = 500;
    pen.LowerPressureThreshold = 600;
    edit.LoadPens(0, {pen});
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    auto* note = Child<QLabel>(&edit, "LabelRule");
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Already in the file: Lower Threshold: 600 is above Upper Threshold (500)."));
    QCOMPARE(edit.GetRuleNote(), note->text());

    Type(edit, box.toLatin1(), text);
    Child<QPushButton>(&edit, "OKButton")->click();
    if (refusal.isEmpty()) {
        // Accepted without a message even where the pair stays crossed, as it does when only P2X
        // was edited.
        QCOMPARE(modals.Plain, QStringList());
        QCOMPARE(edit.result(), int(TFormEdit::Ok));
        const Pen stored = edit.GetPens()[0];
        // The accepted rows type into P2X or LT and nothing else, so a choice between two members
        // is enough. A new accepted row for another box needs its member added here.
        QCOMPARE(stored.*(box == QLatin1String("P2X") ? &Pen::P2X : &Pen::LowerPressureThreshold), text.trimmed().toInt());
        QCOMPARE(stored.UpperPressureThreshold, 500);
        return;
    }
    QCOMPARE(modals.Plain, QStringList{QStringLiteral("Incorrect input data...\r\n\r\n") + refusal});
    QCOMPARE(edit.result(), int(TFormEdit::None));
    QVERIFY(edit.isVisible());
    // The whole text of the edited box is selected. For the "UT" row that is the upper box,
    // although the message starts with the lower threshold.
    QCOMPARE(Child<QLineEdit>(&edit, box.toLatin1())->selectedText(), text); // the box to mend

    // A pen that keeps the rule has nothing to be said about it.
    pen.LowerPressureThreshold = 5;
    // The same open dialog is loaded again. It was found visible just above, so a hidden label now
    // means that the note itself was taken away.
    edit.LoadPens(0, {pen});
    QVERIFY(!note->isVisible());
    QCOMPARE(edit.GetRuleNote(), QString());
}

void TestCurves::editorFromTheWindow()
{
    Window w;
    const Pen tip = w.Shown();
    const QPoint middle = w.Graph().GetPoint(1);

    QStringList opened; // the texts each opening showed
    // Letters, then Cancel: the graph's pen is exactly as before, and redrawn.
    w.modals.DialogAnswer = [&](QDialog& dialog) -> int {
        auto& edit = static_cast<TFormEdit&>(dialog);
        opened = Texts(edit);
        // A valid number in a box before the faulty one: the editor stores 5 in its own pens
        // before it stops at P3X, so the comparison after Cancel shows that such half-stored
        // values do not reach the document.
        Type(edit, "P1X", QStringLiteral("5"));
        Type(edit, "P3X", QStringLiteral("abc"));
        Child<QPushButton>(&edit, "OKButton")->click();
        Child<QPushButton>(&edit, "CancelButton")->click();
        return edit.result();
    };
    const QImage drawn = w.Picture();
    // Spoils the graph's own image, so that it can match the earlier picture again only if it is
    // redrawn after Cancel. The Picture() of Window returns a copy, and filling that would change
    // nothing on the graph.
    Child<TImage>(w.form.get(), "Image")->Picture().fill(Qt::red);
    Press(w.form, "PMEditor");
    QCOMPARE(w.modals.Dialogs, 1);
    QCOMPARE(opened, (QStringList{"20", "10", "1200", "800", "2047", "2000", "1900", "30"}));
    QCOMPARE(w.modals.Plain.size(), 1);
    QVERIFY(w.modals.Plain[0].startsWith(QStringLiteral("Incorrect input data...\r\n\r\n")));
    QCOMPARE(Values(w.Shown()), Values(tip));
    QCOMPARE(w.Picture(), drawn);

    // The title bar's close button counts as Cancel.
    w.modals.DialogAnswer = [&](QDialog& dialog) -> int {
        Type(static_cast<TFormEdit&>(dialog), "P2X", QStringLiteral("100"));
        // QDialog turns a close into a rejection only while it is visible, so it has to be shown
        // first.
        dialog.show();
        dialog.close();
        return dialog.result();
    };
    Press(w.form, "PMEditor");
    QCOMPARE(Values(w.Shown()), Values(tip));

    // Enter presses Apply: the typed values reach the graph, clamped, and are drawn.
    w.modals.DialogAnswer = [&](QDialog& dialog) -> int {
        auto& edit = static_cast<TFormEdit&>(dialog);
        opened = Texts(edit);
        Type(edit, "P2X", QStringLiteral("1000"));
        // Above the tip's resolution, so 3000 has to arrive in the document as 2047, while 1000
        // beside it stays as typed.
        Type(edit, "P2Y", QStringLiteral("3000"));
        edit.show();
        if (!QTest::qWaitForWindowExposed(&edit))
            return -1;
        // The line edit passes Return on to the dialog, which clicks its default button only if
        // that button is visible; hence the wait for the window above.
        QTest::keyClick(Child<QLineEdit>(&edit, "P2Y"), Qt::Key_Return);
        return edit.result();
    };
    Press(w.form, "PMEditor");
    // Entry 2 is P2X. The 100 typed before the close button was used must not be there: each
    // opening starts from the document's pen.
    QCOMPARE(opened[2], QStringLiteral("1200")); // nothing of the cancelled edits
    QCOMPARE(w.Shown().P2X, 1000);
    QCOMPARE(w.Shown().P2Y, 2047);
    QVERIFY(w.Graph().GetPoint(1) != middle);
    QCOMPARE(w.Graph().GetPoint(1).x(), w.Graph().ValueToX(2047, 1000));
}

void TestCurves::toggles()
{
    Window w;
    // Each entry pairs a menu item with the getter of the option it switches, called through a
    // pointer to member.
    const struct {
        const char* item;
        bool (TDrawClass::*option)() const;
    } toggles[] = {{"PNMMaintain", &TDrawClass::GetMaintainLinear},
                   {"PNMRestrict", &TDrawClass::GetRestrictPoints},
                   {"PNMDisable", &TDrawClass::GetThresholdLock}};
    for (const auto& t : toggles) {
        QAction* item = Child<QAction>(w.form.get(), t.item);
        // The starting state is read rather than assumed, so the test does not depend on the
        // defaults of the options.
        const bool was = item->isChecked();
        QCOMPARE((w.Graph().*t.option)(), was);
        const QImage picture = w.Picture();
        const APen pens = w.form->GetDocument()->Pens();
        // There and back again, so that each option is left as it was found before the next item
        // is tried.
        for (bool expected : {!was, was}) {
            item->trigger();
            QCOMPARE(item->isChecked(), expected);
            QCOMPARE((w.Graph().*t.option)(), expected);
            // Nothing moves and nothing is drawn: the option counts from the next pointer event.
            QCOMPARE(w.Picture(), picture);
            QCOMPARE(Values(w.form->GetDocument()->Pens()[0]), Values(pens[0]));
        }
    }
}

// Neither the straight curve nor the threshold lines and handles where it leaves them cross the
// corner labels: the curve layer, drawn a second time, leaves the grid with the labels, and no
// pixel it changed lies in or next to a label's text.
void TestCurves::cornerLabelsStayClear()
{
    Window w;
    const CurveShape* linear = nullptr;
    for (const CurveShape& shape : CurveShapes())
        if (QLatin1String(shape.Name) == QLatin1String("Linear"))
            linear = &shape;
    // Stops here if no shape is called "Linear", before the pointer is used.
    QVERIFY(linear);
    w.form->GetDocument()->ApplyShape(*linear);
    // The pixels are copied now because DrawCurve() below paints over the graph's own image.
    const QImage withLayer = w.Picture().copy();
    w.Graph().DrawCurve(); // the layer once more: it goes
    const QImage grid = w.Picture().copy();
    // Guards the comparison at the end: if the second drawing changed nothing, both pictures would
    // be equal and every label would seem clear.
    QVERIFY(withLayer != grid);
    const int m = 16, W = grid.width(), H = grid.height();
    // The text's grey pixels in the plot's bottom-left and top-right quarters.
    const auto textBox = [&](const QRect& quarter) {
        // Starts as a null rectangle, which a union ignores, so the box grows from the first grey
        // pixel found and stays empty if there is none.
        QRect box;
        for (int y = quarter.top(); y <= quarter.bottom(); ++y)
            for (int x = quarter.left(); x <= quarter.right(); ++x) {
                const QColor c = grid.pixelColor(x, y);
                const bool grey = c.red() == c.green() && c.green() == c.blue();
                // Pure black, pure white and the colour of the grid lines do not count as text.
                // Anything coloured fails the test for equal channels.
                if (grey && c.red() > 0 && c.red() < 255 && c != GraphColor::GridLine)
                    box |= QRect(x, y, 1, 1);
            }
        return box;
    };
    // The m + 1 keeps the search inside the plot's border. In a picture of 400 by 400 this covers
    // columns 17 to 216 and rows 200 to 382, and the rectangle below covers columns 200 to 382 and
    // rows 17 to 216.
    const QRect origin = textBox(QRect(m + 1, H / 2, W / 2, H / 2 - m - 1));
    const QRect range = textBox(QRect(W / 2, m + 1, W / 2 - m - 1, H / 2));
    // A label that was not found would leave next to nothing to compare, and the test would pass
    // without having looked at it.
    QVERIFY(!origin.isEmpty());
    QVERIFY(!range.isEmpty());
    for (const QRect& label : {origin, range}) {
        // One pixel more on each side, so that a line touching the text counts as crossing it.
        const QRect near = label.adjusted(-1, -1, 1, 1);
        for (int y = near.top(); y <= near.bottom(); ++y)
            for (int x = near.left(); x <= near.right(); ++x)
                QVERIFY2(withLayer.pixel(x, y) == grid.pixel(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
    }
}

// Supplies main(). The test class with its Q_OBJECT is declared in this .cpp, so the moc output
// has to be included after it.
QTEST_MAIN(TestCurves)
#include "tst_curves.moc"
