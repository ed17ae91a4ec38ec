// Editing as one expects it: every kind of step undone and redone to the exact values and
// picture, the unsaved mark and the question before each command that would drop the edits,
// copy to all applications, the ready curve shapes and the undo keys.
#include "graph_view.h"
#include "curve_shapes.h"
#include "curve_file.h"
#include "curve_values.h"
#include "data_class_xml.h"
#include "fake_services.h"
#include "form_edit.h"
#include "image.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>
#include <QWindow>

using namespace ui_fixture;
using namespace fixture;

namespace {

QByteArray Curve(const char* tag, const char* button, const char* curve, int upper, int lower, int res)
{
    return Settings(tag, button, curve, upper, lower, res);
}
const char* const TipTag = "TransducerTipButtonSettings";
const char* const EraserTag = "TransducerEraserSettings";

// Two tablets, mixed resolutions. Pens in file order:
//   0 Pad/All tip (2047), 1 Pad/All eraser (1023), 2 Pad/Paint tip (1023), 3 Pad/Paint eraser,
//   4 Pad/Sketch tip (2047), 5 Pro/All tip (8191), 6 Pro/All eraser (1023).
QByteArray TwoTablets()
{
    const QByteArray apps = Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                                 "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"
                                 "<AppID2><ApplicationName>Sketch</ApplicationName></AppID2>");
    return Prefs(Tablet("Pad", Entry(0, Curve(TipTag, "Tip", "10 20 800 1200 2000 2047", 1900, 30, 2047) + Eraser())
                                   + Entry(1, Tip() + Eraser("0 0 300 700 1023 1023"))
                                   + Entry(2, Curve(TipTag, "Tip", "0 0 1023 1023 2047 2047", 2047, 0, 2047)))
                     + Tablet("Pro", Entry(0, Curve(TipTag, "Tip", "0 0 4095 4095 8191 8191", 8191, 0, 8191)
                                              + Curve(EraserTag, "Eraser", "0 0 511 511 1023 1023", 1023, 0, 1023))),
                 apps);
}

QList<QList<int>> AllValues(const APen& pens)
{
    QList<QList<int>> all;
    for (const Pen& p : pens)
        all << Values(p);
    return all;
}

void Choose(QComboBox* box, int row)
{
    box->setCurrentIndex(row);
    emit box->activated(row);
}

void SendKey(QWidget* to, QEvent::Type type, int key, bool autoRepeat)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(to, &event);
}

struct Window {
    Place place;
    Modals modals;
    fake::Services services;
    TFormEdit editor;
    QString file;
    std::unique_ptr<TTabletForm> form;
    explicit Window(const QByteArray& bytes = TwoTablets())
    {
        file = place.System("Wacom_Tablet.dat", bytes);
        form = ShowForm();
        form->SetDialogs({nullptr, &editor, nullptr});
        // The fake services, and pauses that take no time.
        form->SetCommandEnv({&services, [] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); }}, [](int) {});
    }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    APen Pens() { return form->GetDocument()->Pens(); }
    Pen Shown() { return Pens().value(form->GetDocument()->ShownPen()); }
    TImage* Image() { return Child<TImage>(form.get(), "Image"); }
    QImage Picture() { return Image()->Picture(); }
    QComboBox* Tablets() { return Child<QComboBox>(form.get(), "CBoxTablet"); }
    QComboBox* Apps() { return Child<QComboBox>(form.get(), "ComboBox"); }
    void Trigger(const char* name) { Child<QAction>(form.get(), name)->trigger(); }
    APen OnDisk() { return TXMLHandler(file).GetPens(); }
    void Drag(int dx, int dy) { DragMiddlePoint(*form, dx, dy); }
    // The advanced editor, with text typed for the middle point's opacity and accepted.
    void EditMiddleOpacity(const QString& text)
    {
        modals.DialogAnswer = [text](QDialog& dialog) {
            Child<QLineEdit>(&dialog, "P2X")->setText(text);
            Child<QPushButton>(&dialog, "OKButton")->click();
            return dialog.result();
        };
        Press(form, "PMEditor");
    }
    // The picture SelectPen draws for the shown pen's values, leaving the window as it was.
    QImage Fresh()
    {
        form->GraphView()->Redraw();
        return Picture();
    }
};

} // namespace

class TestEditing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetMessageHandler([](const QString&) {}); }
    void undoRedo_data();
    void undoRedo();
    void undoKeysAndMenu();
    void keyboardFocus();
    void unsavedMark();
    void dragOutlastsFocusLoss();
    void undoWaitsForTheDrag();
    void unsavedQuestion_data();
    void unsavedQuestion();
    void unsavedOtherFileIsSaved();
    void copyToAllApplications();
    void shapes_data();
    void shapes();
    void readoutFollowsTheCurve_data();
    void readoutFollowsTheCurve();
    void lockedThresholdSaysWhy();
    void undoTakesItsMessage();
};

void TestEditing::undoRedo_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QList<int>>("touched"); // pens whose values the step changes
    for (const char* step : {"drag", "paste", "editor", "shape", "key", "held key"})
        QTest::newRow(step) << QString::fromLatin1(step) << QList<int>{2};
    QTest::newRow("copy to all applications") << QStringLiteral("all") << QList<int>{0, 4};
}

void TestEditing::undoRedo()
{
    QFETCH(QString, step);
    QFETCH(QList<int>, touched);
    Window w;
    w.Graph().SetMaintainLinear(false);
    // Pad / Paint (Tip): pen 2.
    Choose(w.Apps(), 2);
    QCOMPARE(w.form->GetDocument()->ShownPen(), 2);
    if (step == QLatin1String("paste")) {
        // Paint (Eraser): a curve that pen 2's range holds.
        Choose(w.Apps(), 3);
        QCOMPARE(w.form->GetDocument()->ShownPen(), 3);
        w.Trigger("PMCopy");
        Choose(w.Apps(), 2);
    }
    const APen original = w.Pens();
    const QImage originalPicture = w.Picture();
    QVERIFY(!w.form->isWindowModified());

    if (step == QLatin1String("drag")) {
        w.Drag(40, -30);
    } else if (step == QLatin1String("paste")) {
        w.Trigger("PMPaste");
    } else if (step == QLatin1String("editor")) {
        w.EditMiddleOpacity(QStringLiteral("700"));
    } else if (step == QLatin1String("shape")) {
        w.Trigger("PMShapeFirm");
    } else if (step == QLatin1String("all")) {
        w.Trigger("PMAll");
    } else {
        w.Graph().SetCurrentHandle(TDrawClass::MiddlePoint);
        if (step == QLatin1String("key")) {
            QTest::keyClick(w.Image(), Qt::Key_Up, Qt::ShiftModifier);
        } else {
            // A held key: one press, the platform's repeats, one release.
            SendKey(w.Image(), QEvent::KeyPress, Qt::Key_Right, false);
            for (int i = 0; i < 5; ++i) {
                SendKey(w.Image(), QEvent::KeyRelease, Qt::Key_Right, true);
                SendKey(w.Image(), QEvent::KeyPress, Qt::Key_Right, true);
            }
            SendKey(w.Image(), QEvent::KeyRelease, Qt::Key_Right, false);
            QCOMPARE(w.Graph().GetPoint(1), QPoint(256, 250));
        }
    }
    QUndoStack* stack = w.form->GetDocument()->UndoStack();
    QCOMPARE(stack->count(), 1);
    const APen changed = w.Pens();
    for (int i = 0; i < original.size(); ++i)
        QCOMPARE(Values(changed[i]) != Values(original[i]), touched.contains(i));
    QVERIFY(w.form->isWindowModified());

    // Undo from another tablet: the values of every pen come back, and pen 2 is shown again.
    Choose(w.Tablets(), 1);
    QCOMPARE(w.form->GetDocument()->ShownPen(), 5);
    w.Trigger("PMUndo");
    QCOMPARE(AllValues(w.Pens()), AllValues(original));
    QCOMPARE(w.form->GetDocument()->ShownPen(), 2);
    QCOMPARE(w.Tablets()->currentIndex(), 0);
    QCOMPARE(w.Apps()->currentIndex(), 2);
    QCOMPARE(w.Picture(), originalPicture);
    QCOMPARE(w.Fresh(), originalPicture);
    QVERIFY(!w.form->isWindowModified());

    w.Trigger("PMRedo");
    QCOMPARE(AllValues(w.Pens()), AllValues(changed));
    const QImage redone = w.Picture();
    QCOMPARE(w.Fresh(), redone);
    QVERIFY(w.form->isWindowModified());
    w.Trigger("PMUndo");
    QCOMPARE(AllValues(w.Pens()), AllValues(original));
    QCOMPARE(w.Picture(), originalPicture);
    QVERIFY(w.modals.Choices.isEmpty());
}

void TestEditing::undoKeysAndMenu()
{
    Window w;
    auto* undo = Child<QAction>(w.form.get(), "PMUndo");
    auto* redo = Child<QAction>(w.form.get(), "PMRedo");
    QVERIFY(undo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));
    QVERIFY(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Redo))
        QVERIFY(redo->shortcuts().contains(k));
    // In the graph's popup menu, beside the new items.
    const QList<QAction*> items = Child<QMenu>(w.form.get(), "PopupPenSettings")->actions();
    QVERIFY(items.contains(undo) && items.contains(redo));
    QVERIFY(items.contains(Child<QMenu>(w.form.get(), "PMShape")->menuAction()));
    QStringList shapes;
    for (QAction* a : Child<QMenu>(w.form.get(), "PMShape")->actions())
        shapes << a->text();
    QCOMPARE(shapes, (QStringList{"Linear", "Soft", "Softer", "Firm", "Firmer"}));
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());

    // The keys, with the window active as a person has it.
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const APen original = w.Pens();
    w.Trigger("PMShapeSoft");
    w.Trigger("PMShapeLinear");
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 2);
    QCOMPARE(undo->text(), QStringLiteral("Undo curve shape Linear"));
    QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(AllValues(w.Pens()), AllValues(original));
    QTest::keyClick(w.form.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w.Shown().P2X, 1432); // Soft at 2047
    QTest::keyClick(w.form.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(w.Shown().P2X, 1023); // Linear
    QVERIFY(!redo->isEnabled());

    // Loading the file again starts a new history.
    w.modals.ChoiceAnswer = 1; // discard
    Press(w.form, "BtReset");
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 0);
    QVERIFY(!undo->isEnabled());
    QVERIFY(Child<QMenu>(w.form.get(), "PMShape")->menuAction()->isEnabled());
    // Without a file there is no curve to shape.
    QVERIFY(QFile::remove(w.file));
    Press(w.form, "BtReset");
    QVERIFY(!Child<QMenu>(w.form.get(), "PMShape")->menuAction()->isEnabled());
}

void TestEditing::keyboardFocus()
{
    Window w;
    w.Graph().SetThresholdLock(false);
    w.Graph().SetMaintainLinear(false);
    w.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    const QImage plain = w.Picture();
    w.Image()->setFocus(Qt::TabFocusReason);
    QVERIFY(w.Graph().HasKeyboardFocus());
    QVERIFY(w.Picture() != plain); // the current handle is ringed
    QCOMPARE(Child<QLabel>(w.form.get(), "LabelPt")->text(), QStringLiteral("Lower Point"));

    // Tab walks the five handles and then leaves the graph.
    QStringList names;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(w.Image(), Qt::Key_Tab);
        names << Child<QLabel>(w.form.get(), "LabelPt")->text();
    }
    QCOMPARE(names, (QStringList{"Middle Point", "Upper Point", "Upper Threshold", "Lower Threshold"}));
    QVERIFY(w.Image()->hasFocus());
    QTest::keyClick(w.Image(), Qt::Key_Backtab);
    QCOMPARE(w.Graph().GetCurrentHandle(), int(TDrawClass::UpperThreshold));

    // An arrow moves it and the labels follow, as in a drag.
    const int row = w.Graph().GetUpperThresholdY();
    QTest::keyClick(w.Image(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.Graph().GetUpperThresholdY(), row + 10);
    QCOMPARE(Child<QLabel>(w.form.get(), "LabelPX")->text(),
             QStringLiteral("~%1").arg(w.Shown().UpperPressureThreshold));
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 1);

    QTest::keyClick(w.Image(), Qt::Key_Tab);
    QTest::keyClick(w.Image(), Qt::Key_Tab);
    QVERIFY(!w.Image()->hasFocus());
    QVERIFY(!w.Graph().HasKeyboardFocus());
    QCOMPARE(w.Graph().GetCurrentHandle(), int(TDrawClass::LowerPoint)); // where the next visit starts
    // The ring leaves no trace: the picture is the one SelectPen draws for the new values.
    const QImage left = w.Picture();
    QCOMPARE(w.Fresh(), left);
}

void TestEditing::unsavedMark()
{
    Window w;
    QWindow* window = w.form->windowHandle();
    QCOMPARE(window->title(), QStringLiteral("Stylarix"));
    w.Drag(30, -30);
    QCOMPARE(window->title(), QStringLiteral("Stylarix*"));
    // Away and back by value is no change.
    w.Drag(-30, 30);
    if (AllValues(w.Pens()) == AllValues(w.OnDisk()))
        QCOMPARE(window->title(), QStringLiteral("Stylarix"));
    w.Trigger("PMUndo");
    QVERIFY(w.form->isWindowModified());
    w.Trigger("PMUndo");
    QCOMPARE(window->title(), QStringLiteral("Stylarix"));

    // Apply makes the written curves the unchanged state; undoing past it marks again.
    w.Trigger("PMShapeFirmer");
    QVERIFY(w.form->isWindowModified());
    w.modals.Answer = true;
    Child<QPushButton>(w.form.get(), "BtApply")->click();
    QCOMPARE(Values(w.OnDisk()[0]), Values(w.Shown()));
    QVERIFY(!w.form->isWindowModified());
    QVERIFY(w.form->GetDocument()->UndoStack()->isClean());
    w.Trigger("PMUndo");
    QVERIFY(w.form->isWindowModified());
    w.Trigger("PMRedo");
    QVERIFY(!w.form->isWindowModified());
}

// The focus leaving mid-drag (another window, a question) ends a held key's step, never half a
// drag: what the release leaves on the graph is what the document holds and Apply writes.
void TestEditing::dragOutlastsFocusLoss()
{
    Window w;
    const QPoint p = w.Graph().GetPoint(1);
    emit ImageOf(w.form)->MouseMove(p.x(), p.y());
    emit ImageOf(w.form)->MouseDown(p.x(), p.y());
    emit ImageOf(w.form)->MouseMove(p.x() + 10, p.y() - 10);
    emit w.Image()->FocusChanged(false);
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 0);
    emit ImageOf(w.form)->MouseMove(p.x() + 30, p.y() - 30);
    emit ImageOf(w.form)->MouseUp(0, 0);
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 1);
    QVERIFY(w.form->isWindowModified());
    w.modals.Answer = true;
    Child<QPushButton>(w.form.get(), "BtApply")->click();
    QCOMPARE(Values(w.OnDisk()[w.form->GetDocument()->ShownPen()]), Values(w.Shown()));
    QVERIFY(!w.form->isWindowModified());
}

// The drag's step is not there before the release: undo and redo wait for it.
void TestEditing::undoWaitsForTheDrag()
{
    Window w;
    w.Trigger("PMShapeFirm");
    auto* undo = Child<QAction>(w.form.get(), "PMUndo");
    QUndoStack* stack = w.form->GetDocument()->UndoStack();
    QVERIFY(undo->isEnabled());
    const QPoint p = w.Graph().GetPoint(1);
    emit ImageOf(w.form)->MouseMove(p.x(), p.y());
    emit ImageOf(w.form)->MouseDown(p.x(), p.y());
    emit ImageOf(w.form)->MouseMove(p.x() + 20, p.y() - 20);
    QVERIFY(!undo->isEnabled());
    undo->trigger();
    QCOMPARE(stack->index(), 1);
    emit ImageOf(w.form)->MouseUp(0, 0);
    QVERIFY(undo->isEnabled());
    QCOMPARE(stack->count(), 2);
    QCOMPARE(stack->undoText(), QStringLiteral("drag"));
    QCOMPARE(Values(w.Shown()), Values(*w.form->GraphView()->DrawnPen()));
}

void TestEditing::unsavedQuestion_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("answer"); // 0 Apply/Save, 1 Discard, 2 (Escape) Cancel
    for (const char* command : {"close", "reload", "open", "open system file", "restore"}) {
        const QString c = QString::fromLatin1(command);
        QTest::addRow("%s, nothing changed", command) << c << false << -1;
        QTest::addRow("%s, apply", command) << c << true << 0;
        QTest::addRow("%s, discard", command) << c << true << 1;
        QTest::addRow("%s, cancel", command) << c << true << -1;
    }
}

void TestEditing::unsavedQuestion()
{
    QFETCH(QString, command);
    QFETCH(bool, edited);
    QFETCH(int, answer);
    Window w;
    const QString other = w.place.Other("other.dat");
    const APen loaded = w.Pens();
    if (edited)
        w.Trigger("PMShapeSofter");
    const APen shown = w.Pens();
    w.modals.Answer = true; // the restore's own question
    w.modals.ChoiceAnswer = answer;
    w.modals.OpenAnswer = other;

    if (command == QLatin1String("close"))
        w.form->close();
    else if (command == QLatin1String("reload"))
        Child<QPushButton>(w.form.get(), "BtReset")->click();
    else if (command == QLatin1String("open"))
        Press(w.form, "BtOpen");
    else if (command == QLatin1String("open system file"))
        Press(w.form, "BtOpenFIle");
    else
        w.Trigger("MenuMBRestore");

    const bool cancelled = edited && answer < 0;
    QCOMPARE(w.modals.Choices.size(), edited ? 1 : 0);
    if (edited) {
        QCOMPARE(w.modals.Choices[0].Caption, QStringLiteral("Unsaved changes"));
        QVERIFY(w.modals.Choices[0].Text.contains(QDir::toNativeSeparators(w.file)));
    }
    // The file on disk: the shown curves after Apply, as loaded otherwise (a restore puts the
    // loaded file back anyway).
    const APen disk = w.OnDisk();
    if (answer == 0 && command != QLatin1String("restore"))
        QCOMPARE(AllValues(disk), AllValues(shown));
    else
        QCOMPARE(AllValues(disk), AllValues(loaded));
    // Only the Apply answer writes without the command's own Yes/No question.
    QCOMPARE(w.modals.Questions.size(), command == QLatin1String("restore") ? 1 : 0);
    if (cancelled) {
        // Nothing happened: the edits are still shown and marked.
        QVERIFY(w.form->isVisible());
        QCOMPARE(AllValues(w.Pens()), AllValues(shown));
        QVERIFY(w.form->isWindowModified());
        QCOMPARE(w.form->GetDocument()->FileName(), QDir::toNativeSeparators(w.file));
        return;
    }
    if (command == QLatin1String("close")) {
        QVERIFY(!w.form->isVisible()); // and with Discard the edits go with it
        return;
    }
    QVERIFY(!w.form->isWindowModified());
    if (command == QLatin1String("open"))
        QCOMPARE(w.form->GetDocument()->FileName(), QDir::toNativeSeparators(other));
    else
        QCOMPARE(AllValues(w.Pens()), AllValues(w.OnDisk()));
}

void TestEditing::unsavedOtherFileIsSaved()
{
    Window w;
    const QString other = w.place.Other("other.dat", TwoTablets());
    w.modals.OpenAnswer = other;
    Press(w.form, "BtOpen");
    QVERIFY(!Child<QPushButton>(w.form.get(), "BtFileSave")->isHidden());
    w.Trigger("PMShapeFirm");
    const APen shown = w.Pens();
    w.modals.ChoiceAnswer = 0;
    Press(w.form, "BtReset");
    QCOMPARE(w.modals.Choices.size(), 1);
    QVERIFY(w.modals.Choices[0].Text.contains(QStringLiteral("have not been saved to")));
    QVERIFY(w.modals.Questions.isEmpty());
    QCOMPARE(AllValues(TXMLHandler(other).GetPens()), AllValues(shown));
    QCOMPARE(AllValues(w.Pens()), AllValues(shown)); // read again: what was saved
    QCOMPARE(w.services.connections, 0); // a save leaves the driver alone
}

void TestEditing::copyToAllApplications()
{
    Window w;
    const APen before = w.Pens();
    QCOMPARE(w.form->GetDocument()->ShownPen(), 0);
    QCOMPARE(SameToolPens(before, 0), (QList<int>{2, 4})); // the command line's choice too
    w.Trigger("PMAll");

    const APen after = w.Pens();
    const QList<int> source{20, 10, 1200, 800, 2047, 2000, 1900, 30};
    QCOMPARE(Values(after[0]), source);
    QCOMPARE(Values(after[4]), source);
    // Pen 2 holds 0..1023: the values beyond it are clamped.
    QCOMPARE(Values(after[2]), (QList<int>{20, 10, 1023, 800, 1023, 1023, 1023, 30}));
    for (int untouched : {1, 3, 5, 6})
        QCOMPARE(Values(after[untouched]), Values(before[untouched]));
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(after[i].PressureResolution, before[i].PressureResolution);
    QCOMPARE(w.form->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
             QStringLiteral("Copied to all applications: 2 Tip pens changed. 1 of them hold a smaller pressure range "
                            "and took the values clamped to it."));
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 1);
    QCOMPARE(AllValues(w.OnDisk()), AllValues(before)); // nothing written

    // Again: nothing left to change, no step.
    w.Trigger("PMAll");
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 1);
    QCOMPARE(w.form->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
             QStringLiteral("Copied to all applications: 0 Tip pens changed."));

    // A tablet with one application: nobody to copy to.
    Choose(w.Tablets(), 1);
    w.Trigger("PMAll");
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 1);

    w.Trigger("PMUndo");
    QCOMPARE(AllValues(w.Pens()), AllValues(before));
    QCOMPARE(w.form->GetDocument()->ShownPen(), 0);
}

void TestEditing::shapes_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<int>("res");
    QTest::addColumn<QList<int>>("values"); // P1X, P1Y, P2X, P2Y, P3X, P3Y, upper, lower
    const struct {
        const char* name;
        int res;
        int p2x, p2y;
    } rows[] = {
        {"Linear", 1023, 511, 511},   {"Linear", 2047, 1023, 1023}, {"Linear", 8191, 4095, 4095},
        {"Soft", 1023, 716, 306},     {"Soft", 2047, 1432, 614},    {"Soft", 8191, 5733, 2457},
        {"Softer", 1023, 869, 153},   {"Softer", 2047, 1739, 307},  {"Softer", 8191, 6962, 1228},
        {"Firm", 1023, 306, 716},     {"Firm", 2047, 614, 1432},    {"Firm", 8191, 2457, 5733},
        {"Firmer", 1023, 153, 869},   {"Firmer", 2047, 307, 1739},  {"Firmer", 8191, 1228, 6962},
    };
    for (const auto& r : rows)
        QTest::addRow("%s at %d", r.name, r.res)
            << QString::fromLatin1(r.name) << r.res << QList<int>{0, 0, r.p2x, r.p2y, r.res, r.res, r.res, 0};
}

void TestEditing::shapes()
{
    QFETCH(QString, shape);
    QFETCH(int, res);
    QFETCH(QList<int>, values);
    const CurveShape* found = nullptr;
    for (const CurveShape& s : CurveShapes())
        if (shape == QLatin1String(s.Name))
            found = &s;
    QVERIFY(found);
    Pen pen;
    pen.ButtonName = QStringLiteral("Tip");
    pen.PressureResolution = res;
    pen.P2X = 5;
    pen.TabletIndex = 3;
    const Pen shaped = WithCurveShape(pen, *found);
    QCOMPARE(Values(shaped), values);
    QCOMPARE(shaped.PressureResolution, res);
    QCOMPARE(shaped.TabletIndex, 3);
    QCOMPARE(shaped.ButtonName, QStringLiteral("Tip"));
}

void TestEditing::readoutFollowsTheCurve_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change : {"shape", "paste", "import", "undo", "redo", "editor", "other pen"})
        QTest::newRow(change) << QString::fromLatin1(change);
}

// Whatever changes the curve under a pointer resting on the middle point, the readout shows the
// point as it is drawn now; when the pointer leaves, it names nothing.
void TestEditing::readoutFollowsTheCurve()
{
    QFETCH(QString, change);
    Window w;
    Choose(w.Apps(), 2); // Pad / Paint (Tip), 1023
    if (change == QLatin1String("paste")) {
        Choose(w.Apps(), 3); // the eraser beside it: the same range, another curve
        w.Trigger("PMCopy");
        Choose(w.Apps(), 2);
    }
    if (change == QLatin1String("redo")) {
        w.Trigger("PMShapeSofter");
        w.Trigger("PMUndo");
    }
    if (change == QLatin1String("undo"))
        w.Trigger("PMShapeFirmer");
    const QPoint at = w.Graph().GetPoint(1);
    QTest::mouseMove(w.Image(), at);
    emit ImageOf(w.form)->MouseMove(at.x(), at.y());
    auto label = [&](const char* name) { return Child<QLabel>(w.form.get(), name)->text(); };
    const QString before = label("LabelPX") + label("LabelPY");
    QVERIFY(label("LabelPt").contains(QStringLiteral("iddle"), Qt::CaseInsensitive));

    if (change == QLatin1String("shape")) {
        w.Trigger("PMShapeFirm");
    } else if (change == QLatin1String("paste")) {
        w.Trigger("PMPaste");
    } else if (change == QLatin1String("import")) {
        Pen curve = w.Shown();
        curve.P2X = 200;
        curve.P2Y = 900;
        w.modals.OpenAnswer = w.place.Other("soft.stylarix-curve", CurveFileText(curve));
        Press(w.form, "PMImport");
    } else if (change == QLatin1String("undo")) {
        w.Trigger("PMUndo");
    } else if (change == QLatin1String("redo")) {
        w.Trigger("PMRedo");
    } else if (change == QLatin1String("editor")) {
        w.EditMiddleOpacity(QStringLiteral("100"));
    } else {
        Choose(w.Apps(), 3); // the eraser, another curve under the same pointer
    }
    const int res = w.Shown().PressureResolution;
    const QPoint now = w.Graph().GetPoint(1);
    QVERIFY2(now != at, "the change must move the point");
    // The pointer stayed where it was: the point is no longer under it.
    QCOMPARE(label("LabelPt"), QStringLiteral("Info"));
    emit ImageOf(w.form)->MouseMove(now.x(), now.y());
    QCOMPARE(label("LabelPX"), QStringLiteral("~%1").arg(w.Graph().XToValue(res, now.x())));
    QCOMPARE(label("LabelPY"), QStringLiteral("~%1").arg(w.Graph().YToValue(res, now.y())));
    QVERIFY(label("LabelPX") + label("LabelPY") != before);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.Image(), &leave);
    QCOMPARE(label("LabelPt"), QStringLiteral("Info"));
    QCOMPARE(label("LabelPX"), QStringLiteral("-"));
    QCOMPARE(label("LabelPY"), QStringLiteral("-"));
}

void TestEditing::lockedThresholdSaysWhy()
{
    Window w;
    auto* bar = Child<QStatusBar>(w.form.get(), "StatusBar");
    w.Graph().SetThresholdLock(true);
    Child<QAction>(w.form.get(), "PNMDisable")->setChecked(true);
    const QPoint upper(9, w.Graph().GetUpperThresholdY());
    // A press beside the markers says nothing.
    emit ImageOf(w.form)->MouseDown(250, 250);
    emit ImageOf(w.form)->MouseUp(0, 0);
    QCOMPARE(bar->currentMessage(), QString());

    emit ImageOf(w.form)->MouseDown(upper.x(), upper.y());
    QVERIFY(!w.Graph().IsDragging());
    emit ImageOf(w.form)->MouseUp(0, 0);
    QCOMPARE(bar->currentMessage(), QStringLiteral("The threshold points are locked. To move them, clear Graph Settings "
                                                   "\u2192 \u201cDisable editing of threshold points\u201d."));

    // Unlocked, the same press drags and nothing is said.
    bar->clearMessage();
    Child<QAction>(w.form.get(), "PNMDisable")->trigger();
    QVERIFY(!w.Graph().GetThresholdLock());
    emit ImageOf(w.form)->MouseDown(upper.x(), upper.y());
    QVERIFY(w.Graph().IsDragging());
    emit ImageOf(w.form)->MouseUp(0, 0);
    QCOMPARE(bar->currentMessage(), QString());
}

// The message of a step goes when the step is undone.
void TestEditing::undoTakesItsMessage()
{
    Window w;
    auto* bar = Child<QStatusBar>(w.form.get(), "StatusBar");
    w.Trigger("PMAll");
    QVERIFY(bar->currentMessage().startsWith(QStringLiteral("Copied to all applications")));
    w.Trigger("PMUndo");
    QCOMPARE(bar->currentMessage(), QString());
}

QTEST_MAIN(TestEditing)
#include "tst_editing.moc"
