// Curve files and curve text in the window: export and import through the file dialogs (answered
// here), copy as text and paste of that text, each import or paste one undoable step fitted to
// the shown pen's resolution, and every refusal leaving the window as it was.
#include "graph_view.h"
#include "curve_file.h"
#include "curve_values.h"
#include "image.h"
#include "save_target.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUndoStack>

#include <cmath>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

using namespace ui_fixture;
using namespace fixture;

namespace {

// The values scaled from one resolution to another, nearest with ties to even.
QList<int> Scaled(const QList<int>& values, int from, int to)
{
    QList<int> scaled;
    // The product is taken in double before the division, so nothing is cut off or overflows on
    // the way, and a value equal to from comes out as exactly to. 511 of 1023 at 2047 gives
    // 1022.4995, rounded to 1022. Ties go to even under the default rounding mode.
    for (int v : values)
        scaled << int(std::nearbyint(double(v) * to / from));
    return scaled;
}

// A window showing a driver file with two pens: the tip in row 0, at resolution 2047, and the
// eraser in row 1, at 1023. The members are destroyed in reverse order, so the form goes first,
// while its files and the dialog answers still stand.
struct Window {
    Place place;
    Modals modals;
    std::unique_ptr<TTabletForm> form;
    Window()
    {
        // The file has to be there before the form is shown: a form that starts without one has
        // its curve items disabled.
        place.System("Wacom_Tablet.dat", TipAndEraser());
        form = ShowForm();
    }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    // Returns a copy, so a pen kept by a test holds its old values through later imports and
    // undos.
    Pen Shown() { return form->GetDocument()->Pens().value(form->GetDocument()->ShownPen()); }
    QImage Picture() { return Child<TImage>(form.get(), "Image")->Picture(); }
    void ShowRow(int row)
    {
        auto* list = Child<QComboBox>(form.get(), "ComboBox");
        list->setCurrentIndex(row);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand for whatever listens to it.
        emit list->activated(row);
    }
    void Trigger(const char* item) { Child<QAction>(form.get(), item)->trigger(); }
};

// Starts from the text of a valid pen and lets edit change the parsed object, so a refusal can be
// put down to that one change.
QByteArray Edited(const Pen& pen, const std::function<void(QJsonObject&)>& edit)
{
    QJsonObject o = QJsonDocument::fromJson(CurveFileText(pen)).object();
    edit(o);
    return QJsonDocument(o).toJson();
}

} // namespace

class TestCurveFiles : public QObject {
    Q_OBJECT
private slots:
    void exportThenImportIntoAnotherResolution();
    void copyAsTextThenPaste();
    void refusalsChangeNothing_data();
    void refusalsChangeNothing();
    void cancelledDialogsDoNothing();
    void exportFailureIsTold();
    void exportAsksAndRefuses();
    void importRefusesAFifo();
    void itemsFollowTheWindowState();
    void exportDialogFolder_data();
    void exportDialogFolder();
};

void TestCurveFiles::exportThenImportIntoAnotherResolution()
{
    Window w;
    const Pen tip = w.Shown();
    // Both pens are taken before the import: the tip gives the expected values, the eraser what
    // undo has to bring back.
    const Pen eraser = w.form->GetDocument()->Pens().at(1);
    const QString out = w.place.Root() + QStringLiteral("/tip") + QLatin1String(CurveFileSuffix);
    w.modals.SaveAnswer = out;
    w.Trigger("PMExport");
    QCOMPARE(w.modals.SaveDialogs, 1);
    QCOMPARE(w.modals.Plain, QStringList());
    const auto written = ReadCurveFile(Read(out));
    // Checked before std::get, which throws when the variant holds the other alternative. QVERIFY
    // leaves the function on failure, so the line below is not reached then.
    QVERIFY(std::holds_alternative<TCurveFile>(written));
    const TCurveFile file = std::get<TCurveFile>(written);
    QCOMPARE(file.Name, QStringLiteral("All (Tip)"));
    QCOMPARE(file.Resolution, 2047);
    QCOMPARE(QList<int>(file.Values.begin(), file.Values.end()), Values(tip));
    QVERIFY(!w.form->isWindowModified()); // an export changes nothing here

    // The eraser's resolution differs from the exported tip's, so values taken over unscaled would
    // show up here.
    w.ShowRow(1);
    w.modals.OpenAnswer = out;
    w.Trigger("PMImport");
    QCOMPARE(w.modals.OpenDialogs, 1);
    QCOMPARE(w.modals.Plain, QStringList());
    // Scaling down, 1023 of 2047 becomes 511.25 and so 511, while 2047 becomes 1023.
    const QList<int> expected = Scaled(Values(tip), 2047, 1023);
    QCOMPARE(Values(w.Shown()), expected);
    QCOMPARE(w.Shown().PressureResolution, 1023);
    // Only the curve is taken from the file, which names the tip; the pen keeps its own name and
    // resolution.
    QCOMPARE(w.Shown().ButtonName, QStringLiteral("Eraser"));
    QCOMPARE(Values(w.form->GetDocument()->Pens().at(0)), Values(tip)); // only the shown pen
    // Values 2 and 3 are the middle point, which is the graph's point 1. This shows that the graph
    // was moved too, and that it uses the eraser's resolution rather than the file's.
    QCOMPARE(w.Graph().GetPoint(1), QPoint(w.Graph().ValueToX(1023, expected[2]), w.Graph().ValueToY(1023, expected[3])));
    QVERIFY(w.form->isWindowModified());

    // One step: undone and redone whole, with the picture.
    QUndoStack* undo = w.form->GetDocument()->UndoStack();
    QCOMPARE(undo->count(), 1);
    QCOMPARE(undo->undoText(), QStringLiteral("import curve"));
    // Taken before the undo, so the redo can be compared with what the import itself drew.
    const QImage imported = w.Picture();
    w.Trigger("PMUndo");
    QCOMPARE(Values(w.Shown()), Values(eraser));
    // The import was the only step, so undoing it leads back to the unmodified state.
    QVERIFY(!w.form->isWindowModified());
    w.Trigger("PMRedo");
    QCOMPARE(Values(w.Shown()), expected);
    QCOMPARE(w.Picture(), imported);
}

void TestCurveFiles::copyAsTextThenPaste()
{
    Window w;
    // The clipboard outlives each window, so text left by another test could otherwise pass for a
    // copy.
    QApplication::clipboard()->clear();
    const Pen tip = w.Shown();
    w.Trigger("PMCopyText");
    const QByteArray text = QApplication::clipboard()->text().toUtf8();
    QCOMPARE(text, CurveFileText(tip, QStringLiteral("All (Tip)")));

    // Into the eraser: scaled down. Back into the tip from the eraser's text: scaled up.
    w.ShowRow(1);
    w.Trigger("PMPasteText");
    QCOMPARE(Values(w.Shown()), Scaled(Values(tip), 2047, 1023));
    QCOMPARE(w.form->GetDocument()->UndoStack()->undoText(), QStringLiteral("paste curve text"));

    Pen eraser = w.Shown();
    // A middle point of its own keeps this from being a mere round trip of the tip's curve. 100 of
    // 1023 becomes 200.098 at 2047, so 200. The change is made to a copy and reaches the document
    // only through the clipboard.
    eraser.P2X = 100;
    QApplication::clipboard()->setText(QString::fromUtf8(CurveFileText(eraser)));
    w.ShowRow(0);
    w.Trigger("PMPasteText");
    QCOMPARE(Values(w.Shown()), Scaled(Values(eraser), 1023, 2047));
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 2);
    // Undo takes back just the second paste; the first one, into the eraser, is still on the
    // stack.
    w.Trigger("PMUndo");
    QCOMPARE(Values(w.Shown()), Values(tip));
    QCOMPARE(w.modals.Plain, QStringList());
}

void TestCurveFiles::refusalsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("reason"); // a part of what the message says
    // A valid pen at 1023, with its first point left at the defaults. The edited rows below each
    // break one thing in it.
    Pen pen;
    pen.PressureResolution = 1023;
    pen.P2X = pen.P2Y = 511;
    pen.P3X = pen.P3Y = pen.UpperPressureThreshold = 1023;
    QTest::newRow("not JSON") << QByteArray("hello") << "not a curve";
    QTest::newRow("empty") << QByteArray() << "not a curve";
    QTest::newRow("another document") << QByteArray("{\"format\": \"other\"}") << "format";
    QTest::newRow("newer version") << Edited(pen, [](QJsonObject& o) { o["version"] = 7; }) << "version 7";
    QTest::newRow("value out of range") << Edited(pen, [](QJsonObject& o) {
        QJsonObject v = o["values"].toObject();
        // One above the resolution, the smallest value that is too large. toObject returns a copy,
        // so the changed values have to be put back into o.
        v["P2Y"] = 1024;
        o["values"] = v;
        o.remove("fractions");
    }) << "P2Y is 1024, outside 0..1023";
    QTest::newRow("value missing") << Edited(pen, [](QJsonObject& o) {
        QJsonObject v = o["values"].toObject();
        v.remove("P1X");
        o["values"] = v;
    }) << "P1X";
}

void TestCurveFiles::refusalsChangeNothing()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, reason);
    Window w;
    const APen pens = w.form->GetDocument()->Pens();
    const QImage picture = w.Picture();
    const QString file = w.place.Other("bad.stylarix-curve", text);
    // The same bytes go in through a file and through the clipboard, in one window, so the second
    // way also shows that the first left nothing behind.
    for (const char* way : {"PMImport", "PMPasteText"}) {
        // The messages add up across triggers; without this the second round would count two.
        w.modals.Plain.clear();
        w.modals.OpenAnswer = file;
        QApplication::clipboard()->setText(QString::fromUtf8(text));
        w.Trigger(way);
        QCOMPARE(w.modals.Plain.size(), 1);
        const QString shown = w.modals.Plain[0];
        QVERIFY2(shown.contains(reason), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("Nothing was changed.")), qPrintable(shown));
        // The message opens with the source of the text. Comparing with a QByteArray compares the
        // characters of way, not its pointer.
        QVERIFY2(shown.startsWith(way == QByteArray("PMImport") ? QDir::toNativeSeparators(file) : QStringLiteral("The clipboard")),
                 qPrintable(shown));
        // The sizes are compared first, so the loop cannot index past the end of the document's
        // list.
        QCOMPARE(w.form->GetDocument()->Pens().size(), pens.size());
        for (qsizetype i = 0; i < pens.size(); ++i)
            QCOMPARE(Values(w.form->GetDocument()->Pens()[i]), Values(pens[i]));
        QCOMPARE(w.Picture(), picture);
        QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 0);
        QVERIFY(!w.form->isWindowModified());
    }
}

void TestCurveFiles::cancelledDialogsDoNothing()
{
    Window w;
    const QImage picture = w.Picture();
    // No answer has been set for either dialog, which stands for cancelling it.
    w.Trigger("PMExport");
    w.Trigger("PMImport");
    QCOMPARE(w.modals.SaveDialogs, 1);
    QCOMPARE(w.modals.OpenDialogs, 1);
    QCOMPARE(w.modals.Plain, QStringList());
    QCOMPARE(w.Picture(), picture);
    QCOMPARE(w.form->GetDocument()->UndoStack()->count(), 0);
    QCOMPARE(QDir(w.place.Root()).entryList({QStringLiteral("*.stylarix-curve")}), QStringList());
}

void TestCurveFiles::exportFailureIsTold()
{
    Window w;
    // A file that stands where the folder should be.
    const QString blocked = w.place.Other("blocked") + QStringLiteral("/tip.stylarix-curve");
    // The path leads through a regular file as if it were a folder, so nothing can be created
    // there.
    w.modals.SaveAnswer = blocked;
    w.Trigger("PMExport");
    QCOMPARE(w.modals.Plain.size(), 1);
    QVERIFY2(w.modals.Plain[0].startsWith(QStringLiteral("Unable to export the curve to ") + QDir::toNativeSeparators(blocked)),
             qPrintable(w.modals.Plain[0]));
    // An existing curve file is replaced whole.
    const QString out = w.place.Other("old.stylarix-curve", QByteArray(5000, 'x'));
    // The old content is 5000 bytes of x, so any of it left after the new text would fail the
    // exact comparison.
    w.modals.SaveAnswer = out;
    w.Trigger("PMExport");
    QCOMPARE(Read(out), CurveFileText(w.Shown(), QStringLiteral("All (Tip)")));
}

// An existing file is replaced only when the person says so; the loaded file and the backups
// never.
void TestCurveFiles::exportAsksAndRefuses()
{
    Window w;
    const QString old = w.place.Other("old.stylarix-curve", "keep");
    w.modals.SaveAnswer = old;
    w.modals.Answer = false;
    w.Trigger("PMExport");
    QCOMPARE(w.modals.Questions.size(), 1);
    QVERIFY(w.modals.Questions[0].Text.contains(QStringLiteral("already exists")));
    QCOMPARE(Read(old), QByteArray("keep"));

    const QString loaded = w.form->GetDocument()->FileName();
    const QByteArray bytes = Read(loaded);
    // The backup target does not exist yet, so it is refused for its place and not for what it
    // would replace.
    QStringList refused{loaded, w.place.AppFolder() + QStringLiteral("/Backup/tip.stylarix-curve")};
#ifndef Q_OS_WIN
    // The link has another name but leads to the loaded file, so comparing path text alone would
    // let it through.
    QVERIFY(QFile::link(loaded, w.place.Root() + QStringLiteral("/alias.dat")));
    refused << w.place.Root() + QStringLiteral("/alias.dat");
#endif
    // With yes as the answer, a refusal below cannot come from the person declining.
    w.modals.Answer = true;
    for (const QString& target : refused) {
        w.modals.Plain.clear();
        w.modals.SaveAnswer = target;
        w.Trigger("PMExport");
        QCOMPARE(w.modals.Plain.size(), 1);
        QVERIFY2(w.modals.Plain[0].startsWith(QStringLiteral("The curve was not exported")), qPrintable(w.modals.Plain[0]));
    }
    // Still the one question from the first export: the forbidden targets are refused without
    // asking.
    QCOMPARE(w.modals.Questions.size(), 1);
    QCOMPARE(Read(loaded), bytes);
    QVERIFY(!QFileInfo::exists(refused[1]));
}

// A pipe chosen as the curve file is refused at once, not waited on.
void TestCurveFiles::importRefusesAFifo()
{
#ifdef Q_OS_WIN
    QSKIP("named pipes in the file system are a POSIX case");
#else
    Window w;
    const QString fifo = w.place.Root() + QStringLiteral("/curve.fifo");
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so an import that simply opened it would hang the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QList<int> before = Values(w.Shown());
    w.modals.OpenAnswer = fifo;
    w.Trigger("PMImport");
    QCOMPARE(w.modals.Plain.size(), 1);
    QVERIFY2(w.modals.Plain[0].contains(QStringLiteral("not a regular file")), qPrintable(w.modals.Plain[0]));
    QCOMPARE(Values(w.Shown()), before);
#endif
}

void TestCurveFiles::itemsFollowTheWindowState()
{
    // Window is not used here because it puts the driver file in place before showing the form.
    Place place; // no driver file: no tablet, nothing to export or import into
    Modals modals;
    auto form = ShowForm();
    for (const char* item : {"PMCopyText", "PMPasteText", "PMExport", "PMImport"})
        QVERIFY2(!Child<QAction>(form.get(), item)->isEnabled(), item);
    // The file appears only after the form is shown, so the items must follow the load and not
    // just the state at start.
    place.System("Wacom_Tablet.dat", TipAndEraser());
    Press(form, "BtOpenFIle");
    for (const char* item : {"PMCopyText", "PMPasteText", "PMExport", "PMImport"})
        QVERIFY2(Child<QAction>(form.get(), item)->isEnabled(), item);
}

void TestCurveFiles::exportDialogFolder_data()
{
    QTest::addColumn<bool>("documents");
    QTest::newRow("documents") << true;
    QTest::newRow("no documents folder") << false;
}

// The file dialogs open in the last folder while it stands, else Documents, else the home folder
// when there is none: never where a dialog goes when given a folder that is not there (the
// program's own).
void TestCurveFiles::exportDialogFolder()
{
#ifdef Q_OS_WIN
    QSKIP("the home and documents folders come from the system, not from the environment");
#else
    QFETCH(bool, documents);
    Place place;
    const QString home = place.Root() + QStringLiteral("/home");
    QVERIFY(QDir().mkpath(home + QStringLiteral("/config")));
    if (documents)
        QVERIFY(QDir().mkpath(home + QStringLiteral("/Documents")));
    // qgetenv gives a null array for a variable that is not set, which is how the restore below
    // tells unset from empty.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.toLocal8Bit());
    // An empty config folder keeps the account's own user-dirs settings from naming some other
    // documents folder.
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toLocal8Bit());
    const QString expected = documents ? home + QStringLiteral("/Documents") : home;
    // The results are only stored here and compared after the environment is restored, since a
    // failing QCOMPARE returns at once and would leave the changed HOME to later tests.
    const QString none = FolderOrDocuments(QString());
    const QString gone = FolderOrDocuments(place.Root() + QStringLiteral("/gone"));
    const QString last = FolderOrDocuments(place.Root());
    qputenv("HOME", oldHome);
    // A variable that was not set is removed again, not left behind as an empty one.
    oldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", oldConfig);
    QCOMPARE(none, expected);
    QCOMPARE(gone, expected);
    QCOMPARE(last, place.Root());
#endif
}

// Makes the main function that runs the private slots, once per row where a slot has a _data
// partner. The .moc include after it is needed because the Q_OBJECT class is declared in a source
// file.
QTEST_MAIN(TestCurveFiles)
#include "tst_curve_files.moc"
