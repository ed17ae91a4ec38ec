// Finding, choosing and reading the preference file, the window's state afterwards, and the
// backup point taken at the first valid load.
#include "graph_view.h"
#include "pen_document.h"
#include "data_class_xml.h"
#include "form_choose_conf.h"
#include "system_files.h"
#include "ui_draw.h"
#include "backup_point.h"
#include "ui_fixture.h"

#include <QStandardPaths>

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

using namespace ui_fixture;

namespace {

const QString NotFound = QStringLiteral("Wacom preference file not found...");
// The part of the message after the file name. invalidFile puts "Wacom_Tablet.dat " before it and
// expects the result in both the status line and the error box.
const QString Sentence =
    QStringLiteral("preference file does not contain necessary values. Try to run Wacom Tablet Properties first.");

// What a load changes in the window, gathered so that the two modes can be compared as a whole.
// backupItems is true only when both menu items are enabled, so a false value says that at least
// one is disabled, not both.
struct State {
    bool apply, applyEnabled, fileSave, backupItems, loaded;
};

State StateOf(const TTabletForm& form)
{
    // isHidden() tells whether the button itself was hidden. isVisible() would also be false
    // whenever a parent is not shown, and would mix up the two cases.
    auto* apply = Child<QPushButton>(&form, "BtApply");
    return {!apply->isHidden(), apply->isEnabled(), !Child<QPushButton>(&form, "BtFileSave")->isHidden(),
            Child<QAction>(&form, "MenuMBCreate")->isEnabled() && Child<QAction>(&form, "MenuMBRestore")->isEnabled(),
            Child<QWidget>(&form, "Image")->isEnabled()};
}

// The state after loading one of the driver's own files: Apply is offered and is the default
// button, the file save button is hidden. A failed QVERIFY leaves this helper, not the test that
// called it, which goes on to its next line with the failure recorded.
void CheckSystemMode(const TTabletForm& form)
{
    const State s = StateOf(form);
    QVERIFY(s.apply && s.applyEnabled && !s.fileSave && s.backupItems && s.loaded);
    QVERIFY(Child<QPushButton>(&form, "BtApply")->isDefault());
}

// The counterpart for a file chosen elsewhere: Apply gives way to the file save button, which
// becomes the default, and the backup items are not both available. The image stays enabled in
// either mode, as a pen is loaded.
void CheckFileMode(const TTabletForm& form)
{
    const State s = StateOf(form);
    QVERIFY(!s.apply && s.fileSave && !s.backupItems && s.loaded);
    QVERIFY(Child<QPushButton>(&form, "BtFileSave")->isDefault());
    QVERIFY(Child<QToolButton>(&form, "BtSaveFileM")->isEnabled());
}

// The window without a usable pen, whether no file was found or the one found could not be used.
// Apply stays in place but disabled, unlike in file mode, where it is hidden.
void CheckNoTablet(const TTabletForm& form)
{
    auto* tablets = Child<QComboBox>(&form, "CBoxTablet");
    auto* apps = Child<QComboBox>(&form, "ComboBox");
    // The tablet list holds one placeholder entry, while the application list is really empty.
    // Code that takes a count above 0 for a loaded tablet would be misled by the placeholder.
    QCOMPARE(tablets->count(), 1);
    QCOMPARE(tablets->currentText(), QStringLiteral("No Tablet available"));
    QVERIFY(!tablets->isEnabled());
    QCOMPARE(apps->count(), 0);
    QVERIFY(!apps->isEnabled());
    QVERIFY(!Child<QWidget>(&form, "Image")->isEnabled());
    QVERIFY(!Child<QPushButton>(&form, "BtReset")->isEnabled());
    QVERIFY(!Child<QPushButton>(&form, "BtApply")->isEnabled());
    QVERIFY(Child<QPushButton>(&form, "BtFileSave")->isHidden());
    // The texts are collected and compared as one list, so values left over from an earlier pen
    // show up wherever they remain.
    QStringList labels;
    for (const char* name : {"LabelOP", "LabelIP", "LabelPX", "LabelPY", "LabelPt"})
        labels << Child<QLabel>(&form, name)->text();
    QCOMPARE(labels, (QStringList{"Opacity:", "Force:", "-", "-", "Info"}));
    // -1 stands for nothing shown; 0 would be the first tablet or pen.
    QCOMPARE(form.GetDocument()->ShownTablet(), -1);
    QCOMPARE(form.GetDocument()->ShownPen(), -1);
}

// A file whose single tablet is named after the file, to tell which one was loaded.
QByteArray Named(const char* tablet)
{
    return fixture::Prefs(fixture::Tablet(tablet, fixture::Entry(0, fixture::Tip())));
}

} // namespace

class TestLoadPreferences : public QObject {
    Q_OBJECT
private slots:
    void systemFileFound();
    void choiceDialog_data();
    void choiceDialog();
    void openDialogNames_data();
    void openDialogNames();
    void openDialogFilters();
    void cancelledOpenKeepsEverything();
    void invalidFile_data();
    void invalidFile();
    void noFile();
    void reloadReadsTheSameFile();
    void backupPointOnce();
    void backupPointFailures_data();
    void backupPointFailures();
    void unsetAppDataGivesRootNames();
    void statusShowsPathsAsText();
};

// With a single system file there is nothing to choose: it is loaded as the window is shown,
// without a dialog, and its first tablet and pen are selected. Document and graph keep their own
// idea of the shown pen, so both are checked.
void TestLoadPreferences::systemFileFound()
{
    Place place;
    Modals modals;
    const QString path = place.System("Pen_Tablet.dat");
    auto form = ShowForm();
    QCOMPARE(modals.Dialogs, 0);
    QCOMPARE(form->GetDocument()->FileName(), QDir::toNativeSeparators(path));
    QCOMPARE(StatusOf(form), QDir::toNativeSeparators(path));
    CheckSystemMode(*form);
    QVERIFY(form->GetDocument()->IsValid());
    QCOMPARE(form->GetDocument()->ShownTablet(), 0);
    QCOMPARE(form->GetDocument()->ShownPen(), 0);
    QCOMPARE(form->GraphView()->ShownPen(), 0);
    QVERIFY(modals.Errors.isEmpty() && modals.Plain.isEmpty());
    QVERIFY(Child<QComboBox>(form.get(), "CBoxTablet")->isEnabled());
    QCOMPARE(Child<QGroupBox>(form.get(), "GroupBox1")->title(), QStringLiteral("Pressure graph"));
}

// Where a button is named, the result comes from clicking it and the answer column goes unused.
// Results 1, 2 and 3 pick files 0, 1 and 2, so "PB" gives 2 and loads "Pen".
void TestLoadPreferences::choiceDialog_data()
{
    QTest::addColumn<QList<int>>("present");     // system files that exist, by index
    QTest::addColumn<int>("answer");             // the dialog's result; 0 when closed otherwise
    QTest::addColumn<QString>("button");         // the button the test presses, if any
    QTest::addColumn<QString>("loaded");         // tablet name of the file loaded
    QTest::newRow("three, Bamboo") << QList<int>{0, 1, 2} << 2 << "PB" << "Pen";
    QTest::newRow("three, Tablet Pc") << QList<int>{0, 1, 2} << 3 << "IB" << "Isd";
    // Closing the dialog gives 0, which names no file, and the last one present is taken: of files
    // 0 and 2 that is "Isd".
    QTest::newRow("Wacom and ISD, closed") << QList<int>{0, 2} << 0 << "" << "Isd";
    QTest::newRow("Wacom and Pen, Intuos") << QList<int>{0, 1} << 1 << "WB" << "Wacom";
    // 7 is outside the results 1 to 3 and is treated like a closed dialog: of files 0 and 1 the
    // last is "Pen".
    QTest::newRow("odd result keeps last") << QList<int>{0, 1} << 7 << "" << "Pen";
}

void TestLoadPreferences::choiceDialog()
{
    QFETCH(QList<int>, present);
    QFETCH(int, answer);
    QFETCH(QString, button);
    QFETCH(QString, loaded);
    Place place;
    Modals modals;
    const char* files[] = {"Wacom_Tablet.dat", "Pen_Tablet.dat", "ISD_Tablet.dat"};
    const char* names[] = {"Wacom", "Pen", "Isd"};
    for (int i : present)
        place.System(files[i], Named(names[i]));

    TFormChoose choose;
    QList<bool> enabled;
    // Runs in place of the user when the dialog is executed. The button states are noted before
    // the click, because they have to be those the dialog opened with.
    modals.DialogAnswer = [&](QDialog& dialog) {
        for (const char* b : {"WB", "PB", "IB"})
            enabled << Child<QPushButton>(&dialog, b)->isEnabled();
        // A real click is used so that the button's own link to a result is tested; the dialog
        // then reports what it was closed with.
        if (!button.isEmpty()) {
            Child<QPushButton>(&dialog, button.toLatin1().constData())->click();
            return dialog.result();
        }
        return answer;
    };
    // The form is built by hand, not with ShowForm, since the dialog has to be handed over before
    // show(): the choice has already been made when show() returns.
    TTabletForm form;
    form.SetDialogs({&choose});
    form.show();

    QCOMPARE(modals.Dialogs, 1);
    // A button is enabled exactly when its file exists: files 0 and 2 give true, false, true. As
    // each run of the dialog adds three entries, the comparison also fails if it ran twice.
    QCOMPARE(enabled, (QList<bool>{present.contains(0), present.contains(1), present.contains(2)}));
    QCOMPARE(Child<QComboBox>(&form, "CBoxTablet")->currentText(), loaded);
    CheckSystemMode(form);
}

void TestLoadPreferences::openDialogNames_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("systemMode");
    QTest::newRow("exact system name") << "exact" << true;
    // The same file on disk: the driver's own, so Apply stops its services around the write.
    QTest::newRow("reached through a link") << "case" << true;
    QTest::newRow("another file") << "other" << false;
}

// The mode depends on which file is meant, not on how its path is spelled or which button opened
// it. A system file picked in the open dialog must therefore still be handled as one.
void TestLoadPreferences::openDialogNames()
{
    QFETCH(QString, how);
    QFETCH(bool, systemMode);
    Place place;
    Modals modals;
    const QString system = place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    // The same file reached through a folder whose name differs in letter case only (on
    // Windows the file system already ignores letter case).
#ifndef Q_OS_WIN
    QVERIFY(QFile::link(place.AppData(), place.Root() + QStringLiteral("/APPDATA")));
#endif
    if (how == "exact")
        modals.OpenAnswer = system;
    else if (how == "case")
        modals.OpenAnswer = place.Root() + QStringLiteral("/APPDATA/WTablet/Wacom_Tablet.dat");
    else
        modals.OpenAnswer = place.Other("mine.dat");

    Press(form, "BtOpen");
    QCOMPARE(modals.OpenDialogs, 1);
    // The status line keeps the path as the user chose it. In the linked case it shows the
    // "/APPDATA" spelling, though the file is recognised as the system's own.
    QCOMPARE(StatusOf(form), QDir::toNativeSeparators(*modals.OpenAnswer));
    if (systemMode)
        CheckSystemMode(*form);
    else
        CheckFileMode(*form);
}

void TestLoadPreferences::openDialogFilters()
{
    Place place;
    Modals modals;
    auto form = ShowForm();
    Press(form, "BtOpen");
    QFileDialog* dialog = modals.LastOpenDialog;
    // Checked before the lines below use the pointer, which stays null if no dialog was opened.
    QVERIFY(dialog);
    QCOMPARE(dialog->objectName(), QStringLiteral("OpenDialog"));
    QCOMPARE(dialog->nameFilters(), (QStringList{"Dat (*.dat)", "All Fles (*)"}));
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Dat")); // shown by name only
    QVERIFY(dialog->testOption(QFileDialog::HideNameFilterDetails));
    // Hidden entries have to be listed, as the AppData folder that holds the system files is
    // itself hidden on Windows.
    QVERIFY(dialog->filter() & QDir::Hidden);
    QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
    // The user's documents first, never the program's own folder; then the folder last chosen.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Some systems have no documents folder, and then no start folder is expected. QFileInfo
    // objects are compared because they tell whether two paths lead to the same place, which the
    // bare text of the paths would not.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        QCOMPARE(QFileInfo(dialog->directory().absolutePath()), QFileInfo(documents));
    modals.OpenAnswer = place.Other("elsewhere.dat");
    // The first press chooses a file in the root folder. The second opens a new dialog, whose
    // start folder is the one checked.
    Press(form, "BtOpen");
    Press(form, "BtOpen");
    QCOMPARE(QFileInfo(modals.LastOpenDialog->directory().absolutePath()), QFileInfo(place.Root()));
}

// A cancelled dialog must not reload, reselect or drop anything. The test therefore sets up what a
// reload would lose: a second tablet selected and an edit not yet saved.
void TestLoadPreferences::cancelledOpenKeepsEverything()
{
    Place place;
    Modals modals;
    // Two tablets are needed so that the shown one can have index 1; a fresh load would go back to
    // 0.
    place.System("Wacom_Tablet.dat", fixture::Prefs(fixture::Tablet("A", fixture::Entry(0, fixture::Tip())) +
                                                    fixture::Tablet("B", fixture::Entry(0, fixture::Tip()))));
    auto form = ShowForm();
    auto* tablets = Child<QComboBox>(form.get(), "CBoxTablet");
    tablets->setCurrentIndex(1);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the signal
    // is sent by hand to make the window switch tablets.
    emit tablets->activated(1);
    Pen edited = form->GetDocument()->Pens().at(1);
    edited.P2X = 100;
    form->GetDocument()->SetCurve(1, edited, QStringLiteral("drag"));

    // Without an answer the open dialog counts as cancelled.
    modals.OpenAnswer.reset();
    Press(form, "BtOpen");
    QCOMPARE(form->GetDocument()->Pens().at(1).P2X, 100);
    QCOMPARE(form->GetDocument()->ShownTablet(), 1);
    CheckSystemMode(*form);

    // With nothing loaded, a cancelled open leaves the not-found state as it was.
    Place empty;
    // A second window, made while the first is still open. It looks in the new place, where no
    // system file was put, and so starts without a tablet.
    auto none = ShowForm();
    Press(none, "BtOpen");
    QCOMPARE(StatusOf(none), NotFound);
    CheckNoTablet(*none);
}

// Three ways to be unusable: text that is no XML, XML without the settings of any tool, and a file
// of no bytes. The last still exists, so it must give the error message and not the "not found"
// state.
void TestLoadPreferences::invalidFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not XML") << QByteArray("this is not a preference file");
    QTest::newRow("no tool settings") << fixture::Prefs(fixture::Tablet("Pad", "<E><ApplicationAssociated>0</ApplicationAssociated></E>"));
    QTest::newRow("empty") << QByteArray();
}

void TestLoadPreferences::invalidFile()
{
    QFETCH(QByteArray, bytes);
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat", bytes);
    auto form = ShowForm();
    const QString text = QStringLiteral("Wacom_Tablet.dat ") + Sentence;
    // QCOMPARE leaves the test on failure, so the entry at index 0 is read only when it is there.
    QCOMPARE(modals.Errors.size(), 1);
    // The user's words first, then what the reader found.
    QCOMPARE(modals.Errors[0].Text, text + QStringLiteral("\r\n\r\nDetail: ")
                                        + static_cast<const TXMLHandler*>(form->GetDocument()->File())->ReadProblem());
    // Needed beside the comparison above, which would also hold if the reader gave no reason and
    // the detail were blank.
    QVERIFY(!static_cast<const TXMLHandler*>(form->GetDocument()->File())->ReadProblem().isEmpty());
    QCOMPARE(modals.Errors[0].Caption, QStringLiteral("Preference file error"));
    // The status line gets the sentence alone, without the detail shown in the message.
    QCOMPARE(StatusOf(form), text);
    // The file object is kept after a failed read, and IsValid() tells the difference. With no
    // file at all File() is null, as noFile checks.
    QVERIFY(form->GetDocument()->File() && !form->GetDocument()->IsValid());
    CheckNoTablet(*form);
    // A file that cannot be used must not become the backup point, since the first one taken is
    // kept.
    QVERIFY(!QFile::exists(place.BackupPoint()));
}

void TestLoadPreferences::noFile()
{
    Place place;
    Modals modals;
    auto form = ShowForm();
    QCOMPARE(StatusOf(form), NotFound);
    QVERIFY(!form->GetDocument()->File());
    QVERIFY(modals.Errors.isEmpty() && modals.Plain.isEmpty());
    CheckNoTablet(*form);
    // The two open buttons stay usable.
    QVERIFY(Child<QToolButton>(form.get(), "BtOpen")->isEnabled());
    QVERIFY(Child<QToolButton>(form.get(), "BtOpenFIle")->isEnabled());

    // After a valid load, a file gone missing leaves the window without a tablet.
    const QString path = place.System("Wacom_Tablet.dat");
    // The file appeared after the window was shown. This button searches the system folder anew
    // and finds it.
    Press(form, "BtOpenFIle");
    CheckSystemMode(*form);
    QVERIFY(QFile::remove(path));
    // BtReset reads the current file again. As that file is gone, the window must fall back to the
    // "not found" state and not keep showing the old values.
    Press(form, "BtReset");
    QCOMPARE(StatusOf(form), NotFound);
    CheckNoTablet(*form);
    // Nor can any command write the document read before.
    QVERIFY(!form->GetDocument()->File());
    // Taken before the three commands, to compare with afterwards. The listing covers just the top
    // of the folder, so the system file deeper down is checked by its own path.
    const QStringList before = QDir(place.Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Press(form, "BtFileSave");
    Press(form, "BtSaveFileM");
    Press(form, "BtApply");
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(QDir(place.Root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

// BtReset and BtOpenFIle differ when a second system file has turned up: the first stays with the
// file already loaded and asks nothing about files, the second searches again and lets the user
// choose.
void TestLoadPreferences::reloadReadsTheSameFile()
{
    Place place;
    Modals modals;
    const QString wacom = place.System("Wacom_Tablet.dat", Named("Wacom"));
    auto form = ShowForm();
    Pen edited = form->GetDocument()->Pens().at(0);
    edited.P2Y = 7;
    form->GetDocument()->SetCurve(0, edited, QStringLiteral("drag"));

    // Put there before the reset, so that a reset which searched again would open the choice
    // dialog and be caught by the count of 0 below.
    place.System("Pen_Tablet.dat", Named("Pen"));
    modals.ChoiceAnswer = 1; // Discard, when asked about the edit
    Press(form, "BtReset");
    // The one question is about the unsaved edit. It is counted apart from the dialogs that choose
    // a file.
    QCOMPARE(modals.Choices.size(), 1);
    QCOMPARE(modals.Dialogs, 0);
    QCOMPARE(form->GetDocument()->FileName(), QDir::toNativeSeparators(wacom));
    QCOMPARE(form->GetDocument()->Pens().at(0).P2Y, 511); // edits dropped, file read again

    // "Open system file" searches again: now two files, so the dialog asks.
    TFormChoose choose;
    form->SetDialogs({&choose});
    modals.DialogAnswer = [](QDialog&) { return int(TFormChoose::Pen); };
    Press(form, "BtOpenFIle");
    QCOMPARE(modals.Dialogs, 1);
    QCOMPARE(Child<QComboBox>(form.get(), "CBoxTablet")->currentText(), QStringLiteral("Pen"));
}

// The backup point preserves the first valid file seen. Later loads must leave it alone, or the
// user's starting values would be overwritten.
void TestLoadPreferences::backupPointOnce()
{
    Place place;
    Modals modals;
    const QString first = place.System("Wacom_Tablet.dat", Named("First"));
    // The folder must not exist yet, so that finding the point below proves that the load made
    // both.
    QVERIFY(!QDir(place.AppFolder() + "/Backup").exists());
    auto form = ShowForm();
    const QByteArray point = fixture::Read(place.BackupPoint());
    QVERIFY(point.contains("<TabletName>First</TabletName>"));

    // Neither another file nor the same one changed on disk replaces it.
    modals.OpenAnswer = place.Other("second.dat", Named("Second"));
    Press(form, "BtOpen");
    place.System("Wacom_Tablet.dat", Named("Changed"));
    Press(form, "BtOpenFIle");
    // Shows that the changed file really was read; without this the point could be unchanged
    // merely because nothing was loaded.
    QCOMPARE(Child<QComboBox>(form.get(), "CBoxTablet")->currentText(), QStringLiteral("Changed"));
    QCOMPARE(fixture::Read(place.BackupPoint()), point);
    QVERIFY(modals.Plain.isEmpty());
}

// The blocker is a path below the program's folder. An empty message means that the load is
// expected to cope in silence; otherwise %1 is replaced by that folder.
void TestLoadPreferences::backupPointFailures_data()
{
    QTest::addColumn<QString>("blocker"); // what stands in the way
    QTest::addColumn<QString>("message");
    QTest::newRow("folder cannot be made") << "Backup" << "Unable to create directory for backup: %1/Backup";
    // Not a point of this file: the file gets one of its own, named after it.
    QTest::newRow("name taken by a folder") << "Backup/FirstRunBackup.bak/x" << QString();
}

// The blocker's parent folder is made first, then a file is written at its path. "Backup" thus
// becomes a plain file where a folder is needed, while "Backup/FirstRunBackup.bak/x" turns the
// backup's own name into a folder with a file in it.
void TestLoadPreferences::backupPointFailures()
{
    QFETCH(QString, blocker);
    QFETCH(QString, message);
    Place place;
    Modals modals;
    // A plain file where the folder should be, or a folder where the backup point should be.
    QDir(place.AppFolder()).mkpath(QFileInfo(blocker).path());
    QVERIFY(fixture::Write(place.AppFolder() + "/" + blocker, "x"));
    const QString file = place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    // Failing to take the backup point must not spoil the load: the pen is shown and Apply is
    // ready as usual.
    CheckSystemMode(*form);
    QCOMPARE(form->GetDocument()->ShownPen(), 0);
    if (message.isEmpty()) {
        QVERIFY(modals.Plain.isEmpty());
        // Just the start of the name is compared, as what follows the last underscore is left open
        // here. The return ends this row, for there is no failure to recover from.
        QVERIFY(QFileInfo(BackupPointOf(file)).fileName().startsWith(QStringLiteral("FirstRunBackup_Wacom_Tablet_")));
        return;
    }
    // Exactly one message is expected. The separators are converted after the folder is filled in,
    // so that the "/Backup" at the end is converted as well.
    QCOMPARE(modals.Plain, QStringList{QDir::toNativeSeparators(message.arg(place.AppFolder()))});

    // The next load tries again, and succeeds once the way is clear.
    QVERIFY(QFile::remove(place.AppFolder() + "/" + blocker));
    // The same window loads the file again, which shows that the failed attempt was not remembered
    // as done.
    Press(form, "BtReset");
    QVERIFY(QFileInfo(place.BackupPoint()).isFile());
    QCOMPARE(BackupPointOf(file), place.BackupPoint());
}

// Without the variable the folder part is empty and the names start at the root. They are just
// compared, and no file is touched. The indexes are those of the choice dialog: 0 for Wacom, 2 for
// ISD.
void TestLoadPreferences::unsetAppDataGivesRootNames()
{
    qunsetenv("APPDATA");
    QCOMPARE(SystemFileName(0), QDir::toNativeSeparators("/WTablet/Wacom_Tablet.dat"));
    QCOMPARE(SystemFileName(2), QDir::toNativeSeparators("/WTablet/ISD_Tablet.dat"));
}

// A file name is never taken for markup.
void TestLoadPreferences::statusShowsPathsAsText()
{
    Place place;
    Modals modals;
    place.System("Wacom_Tablet.dat");
    auto form = ShowForm();
    // Windows allows no "<" or ">" in a file name; an entity shows the same fault there.
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("&lt;i&gt;big.dat");
#else
    const QString name = QStringLiteral("<i>big<br>.dat");
#endif
    modals.OpenAnswer = place.Other(name.toUtf8().constData());
    Press(form, "BtOpen");
    auto* status = Child<QLabel>(form.get(), "StatusPanel");
    // QLabel::text() returns the string as it was set, tags included, whatever the format. This
    // line is therefore the one that proves the name is not drawn as rich text.
    QCOMPARE(status->textFormat(), Qt::PlainText);
    // Compares the end alone, because the folder before the name differs from run to run.
    QVERIFY(status->text().endsWith(name));
}

QTEST_MAIN(TestLoadPreferences)
#include "tst_load_preferences.moc"
