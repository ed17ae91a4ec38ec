// Apply, Save, Quick save, Create and Restore backup point from the window: the questions, the
// progress window, the order of what reaches the disk and the driver's services, and every
// failure with the message it shows.
#include "pen_document.h"
#include "data_class_xml.h"
#include "fake_services.h"
#include "progress_window.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>

#include <system_error>

using namespace ui_fixture;

namespace {

const QString ApplyQuestion = QStringLiteral("Apply new settings?\r\n\r\n(Please close all tablet-related applications)");
const QString RestoreQuestion =
    QStringLiteral("Restore and Apply backup point?\r\n\r\n(Please close all tablet-related aplications!)");
const QString ApplyFailed = QStringLiteral("Unable to write new preference file...");
const QString SaveFailed = QStringLiteral("Save file error...");
const QString RestoreFailed = QStringLiteral("Unable to restore backup...");

// The fixed texts of the messages, without the reasons that follow them.
QStringList Fixed(const QStringList& messages)
{
    QStringList fixed;
    for (const QString& m : messages)
        fixed << m.section(QStringLiteral("\r\n\r\n"), 0, 0);
    return fixed;
}

Pen TipOf(const QString& file)
{
    return TXMLHandler(file).GetPens().value(0);
}

QWidget* ProgressWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("ProgressWindow"))
            return w;
    return nullptr;
}

// What the progress window showed: each step's text with the pause after it, every time it
// appeared, and what was on the screen when a message came up. Pauses take no time.
struct ProgressWatch : QObject {
    QStringList steps;  // "text/ms"
    QStringList shown;  // caption of each appearance
    QStringList atMessage; // the progress window's step when each message came, or "-"
    QList<QRect> frames;
    QList<QSize> sizes;
    Modals& modals;

    explicit ProgressWatch(Modals& m) : modals(m)
    {
        qApp->installEventFilter(this);
        SetMessageHandler([this](const QString& text) {
            modals.Plain << text;
            atMessage << Label();
        });
    }
    ~ProgressWatch() override
    {
        qApp->removeEventFilter(this);
    }
    static QString Label()
    {
        QWidget* w = ProgressWindow();
        return w && w->isVisible() ? w->findChild<QLabel*>(QStringLiteral("ProgressLabel"))->text() : QStringLiteral("-");
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == QLatin1String("ProgressWindow")) {
            auto* w = static_cast<QWidget*>(o);
            shown << w->windowTitle();
            frames << w->frameGeometry();
            sizes << w->size();
        }
        return false;
    }
};

// The driver file as the window loaded it, and what a request to the services found on disk.
struct Scene {
    Place place;
    Modals modals;
    fake::Services services;
    ProgressWatch watch{modals};
    QString file;
    std::unique_ptr<TTabletForm> form;
    QStringList seen; // "stop|start <service>: <tip P2X on disk>, backups <n>"

    explicit Scene(bool systemFile = true)
    {
        if (systemFile) {
            file = place.System("Wacom_Tablet.dat");
            form = ShowForm();
        } else {
            file = place.Other("other.dat");
            form = ShowForm();
            modals.OpenAnswer = file;
            Press(form, "BtOpen");
        }
        form->SetCommandEnv({&services, [] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); }},
                            [this](int ms) { watch.steps << ProgressWatch::Label() + QLatin1Char('/') + QString::number(ms); });
        services.observe = [this](const QString& what) {
            seen << what + QStringLiteral(": %1, backups %2").arg(DiskTip().P2X).arg(Backups().size());
        };
    }


    Pen DiskTip() const { return TipOf(file); }
    // The timestamped backups (the backup point aside).
    QStringList Backups() const
    {
        return QDir(place.AppFolder() + QStringLiteral("/Backup")).entryList({QStringLiteral("Tablet_*.bak")});
    }
    QString StatusMessage() const { return Child<QStatusBar>(form.get(), "StatusBar")->currentMessage(); }
    QString TimestampedBackup() const { return place.AppFolder() + QStringLiteral("/Backup/Tablet_03-05-2024_07-08-09.bak"); }
    // Drags nothing: puts an edit into the document as a drag would.
    void EditCurve(int p2x = 300, int p2y = 700)
    {
        TPenDocument& doc = *form->GetDocument();
        Pen pen = *doc.ShownPenValues();
        pen.P2X = p2x;
        pen.P2Y = p2y;
        doc.SetCurve(doc.ShownPen(), pen, QStringLiteral("drag"));
    }
    // One tool more than the window holds pens for: the new values cannot all be placed.
    void ChangeFileBehindTheWindow()
    {
        using namespace fixture;
        QVERIFY(Write(file, Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip())))));
    }
    void Click(const char* name)
    {
        if (QAction* action = form->findChild<QAction*>(QLatin1String(name)))
            action->trigger();
        else
            Child<QAbstractButton>(form.get(), name)->click();
    }
};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void noDoesNothing_data();
    void noDoesNothing();
    void applyInOrder();
    void applyFailures_data();
    void applyFailures();
    void saveAndQuickSave_data();
    void saveAndQuickSave();
    void backupPoint();
    void restore();
    void restoreRefused_data();
    void restoreRefused();
    void progressWindowPaintsDuringAPause();
    void changedOnDiskAsksFirst_data();
    void changedOnDiskAsksFirst();
    void changesElsewhereAreKept();
    void restoreOnlyItsOwnPoint();
    void writeWithoutBackupIsAsked_data();
    void writeWithoutBackupIsAsked();
    void saveAs_data();
    void saveAs();
};

void TestCommands::noDoesNothing_data()
{
    QTest::addColumn<bool>("systemFile");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("caption");
    QTest::newRow("apply") << true << "BtApply" << ApplyQuestion << "Apply changes";
    QTest::newRow("save") << false << "BtFileSave" << "Save changes?" << "Save preference file";
    QTest::newRow("quick save") << true << "BtSaveFileM" << "Save changes?" << "Save preference file";
    QTest::newRow("create backup point") << true << "MenuMBCreate" << "Overwrite last backup point?"
                                         << "Backup preference file";
    QTest::newRow("restore backup point") << true << "MenuMBRestore" << RestoreQuestion << "Restore preference file";
}

void TestCommands::noDoesNothing()
{
    QFETCH(bool, systemFile);
    QFETCH(QString, control);
    QFETCH(QString, question);
    QFETCH(QString, caption);
    Scene s(systemFile);
    s.EditCurve();
    const QByteArray file = fixture::Read(s.file);
    const QByteArray point = fixture::Read(s.place.BackupPoint());
    QVERIFY(!point.isEmpty());
    s.modals.Answer = false;
    s.Click(control.toLatin1());

    QCOMPARE(s.modals.Questions.size(), 1);
    QCOMPARE(s.modals.Questions[0].Text, question);
    QCOMPARE(s.modals.Questions[0].Caption, caption);
    QCOMPARE(fixture::Read(s.file), file);
    QCOMPARE(fixture::Read(s.place.BackupPoint()), point);
    QVERIFY(s.Backups().isEmpty());
    QCOMPARE(s.services.connections, 0);
    QVERIFY(s.watch.shown.isEmpty());
    QVERIFY(s.watch.steps.isEmpty());
    QVERIFY(s.modals.Plain.isEmpty());
    QCOMPARE(s.form->GetDocument()->Pens()[s.form->GetDocument()->ShownPen()].P2X, 300); // the edit is still there
}

void TestCommands::applyInOrder()
{
    Scene s;
    const int pen = s.form->GetDocument()->ShownPen();
    const QString status = StatusOf(s.form);
    s.EditCurve();
    QTest::keyClick(s.form.get(), Qt::Key_Return); // Enter presses Apply

    QCOMPARE(s.modals.Questions.size(), 1);
    QCOMPARE(s.modals.Questions[0].Caption, QStringLiteral("Apply changes"));
    QCOMPARE(s.watch.shown, QStringList{"Applying changes"});
    QCOMPARE(s.watch.steps, (QStringList{"Stopping service.../2000", "Creating a backup.../300",
                                         "Saving new settings.../300", "Restarting service.../300",
                                         "Changes applied.../1200"}));
    // Stopped before anything was written, started after the backup and the new values.
    QCOMPARE(s.seen, (QStringList{"stop WTabletServicePro: 511, backups 0", "start WTabletServicePro: 300, backups 1"}));
    QCOMPARE(TipOf(s.TimestampedBackup()).P2X, 511); // the previous content
    QCOMPARE(s.DiskTip().P2Y, 700);
    QVERIFY(s.services.stopped.empty());
    QVERIFY(s.modals.Plain.isEmpty());
    QVERIFY(!ProgressWindow());
    // The window stays as it was.
    QCOMPARE(s.form->GetDocument()->ShownPen(), pen);
    QCOMPARE(StatusOf(s.form), status);
    QCOMPARE(s.form->GetDocument()->Pens()[pen].P2X, 300);
    // It says what was written where, and where the file as it was is kept.
    QCOMPARE(s.StatusMessage(), QStringLiteral("Applied to %1. Backup: %2")
                                    .arg(QDir::toNativeSeparators(s.file), QDir::toNativeSeparators(s.TimestampedBackup())));

    // The progress window as it was shown: its designed height, at least its designed width (more
    // where its caption needs it), centred over the main window.
    QCOMPARE(s.watch.sizes[0].height(), 50);
    QVERIFY(s.watch.sizes[0].width() >= 150);
    // Within a frame's width: this platform places a window by its inside, a desktop by its frame.
    QVERIFY((s.watch.frames[0].center() - s.form->frameGeometry().center()).manhattanLength() <= 4);
}

void TestCommands::applyFailures_data()
{
    QTest::addColumn<int>("refuseConnection");
    QTest::addColumn<bool>("changedOnDisk");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("atMessage");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("written");

    // Nothing backed up or written.
    QTest::newRow("manager refused at the stop")
        << 1 << false << QStringList{ApplyFailed} << QStringList{"Stopping service..."} << QStringList{"refused: 511, backups 0"}
        << false;
    // The new values could not all be placed: nothing is backed up or written, and the driver is
    // started again before the message.
    QTest::newRow("values cannot be placed")
        << 0 << true << QStringList{ApplyFailed}
        << QStringList{"Restarting service..."}
        << QStringList{"stop WTabletServicePro: 511, backups 0", "start WTabletServicePro: 511, backups 0"} << false;
    // The file was written before the start failed.
    QTest::newRow("manager refused at the start")
        << 2 << false << QStringList{ApplyFailed} << QStringList{"Restarting service..."}
        << QStringList{"stop WTabletServicePro: 511, backups 0", "refused: 300, backups 1"} << true;
}

void TestCommands::applyFailures()
{
    QFETCH(int, refuseConnection);
    QFETCH(bool, changedOnDisk);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, atMessage);
    QFETCH(QStringList, seen);
    QFETCH(bool, written);
    Scene s;
    s.services.refuseConnection = refuseConnection;
    if (changedOnDisk)
        s.ChangeFileBehindTheWindow(); // not a question of whose curve: the write is refused
    const QByteArray before = fixture::Read(s.file);
    s.EditCurve();
    s.Click("BtApply");

    QCOMPARE(Fixed(s.modals.Plain), messages);
    QCOMPARE(s.modals.Choices.size(), 0);
    if (changedOnDisk) // what changed, in the last message
        QVERIFY2(s.modals.Plain.last().contains(QStringLiteral("reload it and edit again")), qPrintable(s.modals.Plain.last()));
    QCOMPARE(s.watch.atMessage, atMessage); // shown over the progress window
    QCOMPARE(s.seen, seen);
    QVERIFY(!ProgressWindow());
    QVERIFY(!s.watch.steps.contains(QStringLiteral("Changes applied.../1200")));
    QCOMPARE(fixture::Read(s.file) != before, written);
    if (!written)
        QCOMPARE(fixture::Read(s.file), before);
}

void TestCommands::saveAndQuickSave_data()
{
    QTest::addColumn<bool>("systemFile");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("changedOnDisk");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("atMessage");
    QTest::newRow("save") << false << "BtFileSave" << false
                          << QStringList{"Saving changes.../300", "Changes saved.../1200"} << QStringList{}
                          << QStringList{};
    QTest::newRow("save fails") << false << "BtFileSave" << true << QStringList{}
                                << QStringList{SaveFailed} << QStringList{"Saving changes..."};
    // The driver's own file too: no services and no progress window.
    QTest::newRow("quick save") << true << "BtSaveFileM" << false << QStringList{} << QStringList{}
                                << QStringList{};
    QTest::newRow("quick save fails") << true << "BtSaveFileM" << true << QStringList{}
                                      << QStringList{SaveFailed} << QStringList{"-"};
}

void TestCommands::saveAndQuickSave()
{
    QFETCH(bool, systemFile);
    QFETCH(QString, control);
    QFETCH(bool, changedOnDisk);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, atMessage);
    Scene s(systemFile);
    if (changedOnDisk)
        s.ChangeFileBehindTheWindow();
    const QByteArray before = fixture::Read(s.file);
    s.EditCurve();
    s.Click(control.toLatin1());

    QCOMPARE(s.modals.Questions.size(), 1);
    QCOMPARE(s.watch.steps, steps);
    QCOMPARE(Fixed(s.modals.Plain), messages);
    QCOMPARE(s.watch.atMessage, atMessage);
    QCOMPARE(s.watch.shown.isEmpty(), control == QLatin1String("BtSaveFileM"));
    QVERIFY(!ProgressWindow());
    QCOMPARE(s.services.connections, 0);
    QCOMPARE(QFileInfo::exists(s.TimestampedBackup()), !changedOnDisk); // none when nothing was written
    if (changedOnDisk) {
        QCOMPARE(fixture::Read(s.file), before);
        QCOMPARE(s.StatusMessage(), QString());
    } else {
        QCOMPARE(s.DiskTip().P2X, 300);
        QCOMPARE(TipOf(s.TimestampedBackup()).P2X, 511);
        QCOMPARE(s.StatusMessage(), QStringLiteral("Saved to %1. Backup: %2")
                                        .arg(QDir::toNativeSeparators(s.file), QDir::toNativeSeparators(s.TimestampedBackup())));
    }
}

void TestCommands::backupPoint()
{
    Scene s;
    // The document as last read, not the curve being edited.
    QVERIFY(QFile::remove(s.place.BackupPoint()));
    s.EditCurve();
    s.Click("MenuMBCreate");
    QCOMPARE(s.modals.Plain, QStringList{"Backup point created..."});
    QCOMPARE(TXMLHandler(s.place.BackupPoint()).GetPens().value(0).P2X, 511);
    QVERIFY(s.watch.shown.isEmpty());

    // A failed write shows its own words in an error box, and no success message.
    s.modals.Plain.clear();
    QVERIFY(QDir(s.place.AppFolder() + QStringLiteral("/Backup")).removeRecursively());
    QVERIFY(fixture::Write(s.place.AppFolder() + QStringLiteral("/Backup"), "a file"));
    Press(s.form, "MenuMBCreate");
    QVERIFY(s.modals.Plain.isEmpty());
    QCOMPARE(s.modals.Errors.size(), 1);
    QVERIFY2(s.modals.Errors[0].Text.contains(QStringLiteral("is a file, not a folder")), qPrintable(s.modals.Errors[0].Text));

    // Without a valid file: no question, no message.
    QVERIFY(fixture::Write(s.file, "not a preference file"));
    s.modals.ChoiceAnswer = 1; // the edit made above is discarded
    Press(s.form, "BtReset");
    QVERIFY(!s.form->GetDocument()->IsValid());
    s.modals.Questions.clear();
    s.modals.Plain.clear();
    Press(s.form, "MenuMBCreate");
    QVERIFY(s.modals.Questions.isEmpty());
    QVERIFY(s.modals.Plain.isEmpty());
}

void TestCommands::restore()
{
    using namespace fixture;
    struct Case {
        const char* name;
        QByteArray point;        // the backup point's bytes; empty: no backup point
        bool removeFile = false; // the file in use deleted outside the program
    };
    const QByteArray restorable = Prefs(Tablet("Pad", Entry(0, Tip("0 0 100 900 1023 1023") + Eraser())));
    for (const Case& c : {Case{"no backup point", {}}, Case{"file deleted", restorable, true},
                          Case{"restored", restorable}, Case{"not a preference file", "garbage"},
                          Case{"no tool settings", Prefs(Tablet("Pad", ""))}}) {
        Scene s;
        const QString what = QLatin1String(c.name);
        QVERIFY(QFile::remove(s.place.BackupPoint()));
        if (!c.point.isEmpty())
            QVERIFY(Write(s.place.BackupPoint(), c.point));
        if (c.removeFile)
            QVERIFY(QFile::remove(s.file));
        const QByteArray before = Read(s.file);
        s.EditCurve();
        s.modals.ChoiceAnswer = 1; // the restore replaces the edit: discard it when asked
        s.Click("MenuMBRestore");

        if (c.point.isEmpty()) {
            // Nothing asked, nothing done.
            QVERIFY2(s.modals.Questions.isEmpty(), qPrintable(what));
            QCOMPARE(s.modals.Plain, QStringList{RestoreFailed});
            QCOMPARE(s.services.connections, 0);
            QVERIFY(s.watch.shown.isEmpty());
            continue;
        }
        QCOMPARE(s.modals.Questions.size(), 1);
        QCOMPARE(s.watch.shown, QStringList{"Applying changes"});
        QVERIFY(!ProgressWindow());
        QVERIFY(s.services.stopped.empty());
        const bool restored = what == QLatin1String("restored") || c.removeFile;
        // A backup of what the restore replaced, and only then.
        if (restored && !c.removeFile)
            QCOMPARE(TipOf(s.TimestampedBackup()).P2X, 511);
        else
            QVERIFY2(!QFileInfo::exists(s.TimestampedBackup()), qPrintable(what));
        // Read again either way: the edit is gone and the window shows the file on disk.
        QVERIFY(s.form->GetDocument()->IsValid());
        QCOMPARE(s.form->GetDocument()->Pens()[0].P2X, s.DiskTip().P2X);
        if (restored) {
            QCOMPARE(s.watch.steps, (QStringList{"Stopping service.../2000", "Creating a backup.../300",
                                                 "Restoring settings.../300", "Restarting service.../300",
                                                 "Backup restored.../1200"}));
            QCOMPARE(Read(s.file), c.point); // the point's bytes, also where the file was gone
            QVERIFY(s.modals.Plain.isEmpty());
        } else {
            // Nothing written over the file; the driver is started before the message.
            QVERIFY2(Read(s.file) == before, qPrintable(what));
            QCOMPARE(s.modals.Plain, QStringList{RestoreFailed});
            QCOMPARE(s.watch.atMessage, QStringList{"Restarting service..."});
            QCOMPARE(s.seen.size(), 2);
            QVERIFY(!s.watch.steps.contains(QStringLiteral("Backup restored.../1200")));
        }
    }
}

void TestCommands::restoreRefused_data()
{
    QTest::addColumn<int>("refuseConnection");
    QTest::addColumn<bool>("written");
    QTest::newRow("at the stop") << 1 << false;
    QTest::newRow("at the start") << 2 << true;
}

void TestCommands::restoreRefused()
{
    QFETCH(int, refuseConnection);
    QFETCH(bool, written);
    Scene s;
    s.services.refuseConnection = refuseConnection;
    QVERIFY(fixture::Write(s.place.BackupPoint(),
                           fixture::Prefs(fixture::Tablet("Pad", fixture::Entry(0, fixture::Tip("0 0 100 900 1023 1023"))))));
    s.EditCurve();
    s.modals.ChoiceAnswer = 1; // discard the edit when asked
    // The error is shown in its own words once the progress window is gone, and the window is
    // not read again; nothing leaves the handler.
    Press(s.form, "MenuMBRestore");
    QCOMPARE(s.modals.Errors.size(), 1);
    QVERIFY(s.modals.Errors[0].Text.contains(QStringLiteral("OpenSCManager")));
    QVERIFY(!ProgressWindow());
    QCOMPARE(s.watch.shown.size(), 1);
    QCOMPARE(s.DiskTip().P2X, written ? 900 : 511);
    QCOMPARE(s.form->GetDocument()->Pens()[s.form->GetDocument()->ShownPen()].P2X, 300);
}

// A pause keeps the progress window painting: it never goes blank or "Not Responding".
void TestCommands::progressWindowPaintsDuringAPause()
{
    TProgressWindow progress(QStringLiteral("Applying changes"), nullptr);
    progress.Step(QStringLiteral("Stopping service..."));
    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } count;
    progress.installEventFilter(&count);
    progress.findChild<QLabel*>(QStringLiteral("ProgressLabel"))->setText(QStringLiteral("Changed meanwhile"));
    progress.update(); // waits for the event loop: only a pause that runs one paints it
    progress.Pause(50);
    QVERIFY(count.paints > 0);
}

// The driver wrote the file after the window read it: the window says so before it writes.
void TestCommands::changedOnDiskAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("overwrite the curves") << 0;
    QTest::newRow("reload") << 1;
    QTest::newRow("cancel") << 2;
    QTest::newRow("escape") << -1;
}

void TestCommands::changedOnDiskAsksFirst()
{
    QFETCH(int, answer);
    Scene s;
    QByteArray changed = fixture::Read(s.file);
    changed.replace("<Other>x</Other>", "<Other>written by the driver</Other>");
    changed.replace("0 0 511 511 1023 1023", "0 0 600 600 1023 1023"); // and its own curve
    QVERIFY(fixture::Write(s.file, changed));
    s.EditCurve();
    s.modals.ChoiceAnswer = answer;
    s.Click("BtApply");

    QCOMPARE(s.modals.Choices.size(), 1);
    QVERIFY(s.modals.Choices[0].Text.contains(QDir::toNativeSeparators(s.file)));
    QVERIFY2(s.modals.Choices[0].Text.contains(QStringLiteral("pen 0 (tablet \"Pad\"")), qPrintable(s.modals.Choices[0].Text));
    const QByteArray now = fixture::Read(s.file);
    if (answer == 0) {
        QCOMPARE(s.DiskTip().P2X, 300); // the window's curves
        QVERIFY(now.contains("written by the driver")); // the driver's other settings stay
        QCOMPARE(fixture::Read(s.TimestampedBackup()), changed); // the backup holds what was replaced
        QVERIFY(s.services.stopped.empty());
        return;
    }
    QCOMPARE(now, changed);
    QVERIFY(s.Backups().isEmpty());
    QCOMPARE(s.services.connections, 0);
    QVERIFY(s.watch.shown.isEmpty());
    // Reload shows the file as it is now; cancel keeps the edit.
    QCOMPARE(s.form->GetDocument()->Pens()[s.form->GetDocument()->ShownPen()].P2X, answer == 1 ? 600 : 300);
}

// The driver changed curves the user left alone: the write keeps them without a question, and a
// write that then changes nothing says so and keeps no backup.
void TestCommands::changesElsewhereAreKept()
{
    Scene s;
    QByteArray changed = fixture::Read(s.file);
    changed.replace(changed.lastIndexOf("0 0 511 511 1023 1023"), 21, "0 0 600 600 1023 1023"); // the eraser's
    QVERIFY(fixture::Write(s.file, changed));
    s.EditCurve();
    s.Click("BtSaveFileM");
    QVERIFY(s.modals.Choices.isEmpty());
    QVERIFY(s.modals.Plain.isEmpty());
    QCOMPARE(s.DiskTip().P2X, 300);
    QCOMPARE(TXMLHandler(s.file).GetPens().value(1).P2X, 600);
    QCOMPARE(fixture::Read(s.TimestampedBackup()), changed);

    QVERIFY(QFile::remove(s.TimestampedBackup()));
    const QByteArray written = fixture::Read(s.file);
    s.Click("BtSaveFileM");
    QCOMPARE(fixture::Read(s.file), written);
    QVERIFY(s.Backups().isEmpty());
    QCOMPARE(s.form->findChild<QStatusBar*>(QStringLiteral("StatusBar"))->currentMessage(),
             QStringLiteral("Nothing to write: the file already holds these curves."));
}

// Another file's point is never written over this one; an unrecorded one only once claimed.
void TestCommands::restoreOnlyItsOwnPoint()
{
    using namespace fixture;
    const QByteArray restorable = Prefs(Tablet("Pad", Entry(0, Tip("0 0 100 900 1023 1023") + Eraser())));
    for (int answer : {-1, 1, 0}) { // not asked (another file's), No, Yes
        Scene s;
        const QByteArray before = Read(s.file);
        QVERIFY(Write(s.place.BackupPoint(), restorable));
        const QString record = s.place.BackupPoint() + QStringLiteral(".source");
        if (answer < 0)
            QVERIFY(Write(record, "/elsewhere/Pen_Tablet.dat\n"));
        else
            QVERIFY(QFile::remove(record)); // from an earlier version
        s.modals.ChoiceAnswer = answer;
        s.Click("MenuMBRestore");
        QCOMPARE(s.modals.Choices.size(), answer < 0 ? 0 : 1);
        if (answer != 0) {
            QCOMPARE(s.modals.Plain, QStringList{RestoreFailed});
            QCOMPARE(Read(s.file), before);
            QCOMPARE(s.services.connections, 0);
            continue;
        }
        QCOMPARE(s.DiskTip().P2X, 900);
        QVERIFY(Read(record).contains("Wacom_Tablet.dat"));
    }
}

// No backup can be made: the user decides, and by default nothing is written.
void TestCommands::writeWithoutBackupIsAsked_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("escape") << -1;
    QTest::newRow("no") << 1;
    QTest::newRow("yes") << 0;
}

void TestCommands::writeWithoutBackupIsAsked()
{
    QFETCH(int, answer);
    Scene s;
    QVERIFY(QDir(s.place.AppFolder() + QStringLiteral("/Backup")).removeRecursively());
    QVERIFY(fixture::Write(s.place.AppFolder() + QStringLiteral("/Backup"), "a file"));
    const QByteArray before = fixture::Read(s.file);
    s.EditCurve();
    s.modals.ChoiceAnswer = answer;
    s.Click("BtApply");
    QCOMPARE(s.modals.Choices.size(), 1);
    QVERIFY(s.modals.Choices[0].Text.startsWith(QStringLiteral("Unable to create backup: ")));
    QVERIFY(s.services.stopped.empty()); // started again either way
    if (answer == 0) {
        QCOMPARE(s.DiskTip().P2X, 300);
        QVERIFY(s.modals.Plain.isEmpty());
    } else {
        QCOMPARE(fixture::Read(s.file), before);
        QCOMPARE(Fixed(s.modals.Plain), QStringList{ApplyFailed});
    }
}


void TestCommands::saveAs_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");
    QTest::newRow("new file") << false << false;
    QTest::newRow("replaced") << true << true;
    QTest::newRow("not replaced") << true << false;
}

// The loaded file's content with the window's curves, into another file; the loaded file, its
// backups, the services and the unsaved mark stay as they were.
void TestCommands::saveAs()
{
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    Scene s;
    s.EditCurve();
    const QByteArray loaded = fixture::Read(s.file);
    const QString target = s.place.Root() + QStringLiteral("/copy.dat");
    if (exists)
        QVERIFY(fixture::Write(target, "old"));
    s.modals.SaveAnswer = target;
    s.modals.Answer = replace;
    s.Click("MenuMSaveAs");

    QCOMPARE(s.modals.SaveDialogs, 1);
    QCOMPARE(s.modals.Questions.size(), exists ? 1 : 0);
    const bool written = !exists || replace;
    if (written) {
        QCOMPARE(TipOf(target).P2X, 300);
        QCOMPARE(TipOf(target).P2Y, 700);
        QCOMPARE(s.StatusMessage(), QStringLiteral("Saved to %1. %2 is left as it was.")
                                        .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(s.file)));
    } else {
        QCOMPARE(fixture::Read(target), QByteArray("old"));
    }
    QVERIFY(s.modals.Plain.isEmpty());
    QCOMPARE(fixture::Read(s.file), loaded);
    QVERIFY(s.Backups().isEmpty());
    QCOMPARE(s.services.connections, 0);
    QVERIFY(s.watch.shown.isEmpty());
    QVERIFY(s.form->GetDocument()->IsModified());
    // Save still writes the loaded file afterwards.
    s.modals.Answer = true;
    s.Click("BtSaveFileM");
    QCOMPARE(s.DiskTip().P2X, 300);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
