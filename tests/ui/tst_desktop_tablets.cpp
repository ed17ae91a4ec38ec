// "This desktop's tablets" in the window, over stand-in desktop sources: offered beside the
// driver files, loaded as tablets with a tip and an eraser row, GNOME's thresholds held at their
// ends, Apply writing only the edited end after its backup, the question about the largest
// difference, and the unsaved-changes guard.
#include "backup_history_window.h"
#include "desktop_fixture.h"
#include "form_choose_conf.h"
#include "graph_view.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QUndoStack>

using namespace ui_fixture;
using namespace desktop_fixture;

namespace {
// The window over a desktop holding two styluses, and no driver file unless a test writes one.
struct Desktop {
    Place place;
    Modals modals;
    TDesktop desktop = TwoStyluses();
    std::unique_ptr<TTabletForm> form;
    Desktop()
    {
        SetDesktopPlace({[this] { return Sources(desktop); }, RecordingBackup(desktop)});
    }
    void Show() { form = ShowForm(); }
    TPenDocument& Doc() { return *form->GetDocument(); }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    QComboBox* Tablets() { return Child<QComboBox>(form.get(), "CBoxTablet"); }
    QComboBox* Apps() { return Child<QComboBox>(form.get(), "ComboBox"); }
    QStringList Items(QComboBox* box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }
    void ChooseTablet(int index)
    {
        Tablets()->setCurrentIndex(index);
        emit Tablets()->activated(index);
    }
    void Drag(int dx, int dy) { DragMiddlePoint(*form, dx, dy); }
    bool NoteShown() { return Child<QLabel>(form.get(), "ThresholdsNote")->isVisible(); }
};
} // namespace

class TestDesktopTablets : public QObject {
    Q_OBJECT
private slots:
    void offeredBesideTheDriverFiles_data();
    void offeredBesideTheDriverFiles();
    void loadedAsTabletsWithTipAndEraser();
    void gnomeThresholdsStayAtTheirEnds();
    void applyWritesTheEditedEndAfterItsBackup();
    void largestDifferenceAskedBeforeTheWrite_data();
    void largestDifferenceAskedBeforeTheWrite();
    void unsavedChangesGuard_data();
    void unsavedChangesGuard();
    void historyListsAndRestoresDesktopBackups();
};

void TestDesktopTablets::offeredBesideTheDriverFiles_data()
{
    QTest::addColumn<int>("files");      // driver files present, in table order
    QTest::addColumn<bool>("styluses");  // the desktop keeps some
    QTest::addColumn<int>("answer");     // the dialog's result
    QTest::addColumn<int>("dialogs");
    QTest::addColumn<bool>("offered");   // the desktop's button in the dialog
    QTest::addColumn<QString>("loaded"); // the first tablet listed
    QTest::newRow("desktop alone: no question") << 0 << true << 0 << 0 << false << "Pro Pen 2";
    QTest::newRow("file and desktop: desktop chosen") << 1 << true << int(TFormChoose::Desktop) << 1 << true << "Pro Pen 2";
    QTest::newRow("file and desktop: file chosen") << 1 << true << int(TFormChoose::Wacom) << 1 << true << "Pad";
    QTest::newRow("file and desktop: closed") << 1 << true << 0 << 1 << true << "Pad";
    QTest::newRow("two files, no styluses") << 2 << false << int(TFormChoose::Wacom) << 1 << false << "Pad";
    QTest::newRow("nothing at all") << 0 << false << 0 << 0 << false << "No Tablet available";
}

void TestDesktopTablets::offeredBesideTheDriverFiles()
{
    QFETCH(int, files);
    QFETCH(bool, styluses);
    QFETCH(int, answer);
    QFETCH(int, dialogs);
    QFETCH(bool, offered);
    QFETCH(QString, loaded);
    Desktop d;
    if (!styluses)
        d.desktop.Styluses.clear();
    const char* names[] = {"Wacom_Tablet.dat", "Pen_Tablet.dat"};
    for (int i = 0; i < files; ++i)
        d.place.System(names[i], TipAndEraser());
    TFormChoose choose;
    bool shown = false;
    int width = 0, holds = 0;
    d.modals.DialogAnswer = [&](QDialog& dialog) {
        auto* button = Child<QPushButton>(&dialog, "DB");
        shown = button->isVisibleTo(&dialog) && button->isEnabled();
        // The dialog holds the button whole, with the margin the others have.
        width = dialog.width();
        holds = (shown ? button : Child<QPushButton>(&dialog, "IB"))->geometry().right() + 1 + Child<QPushButton>(&dialog, "WB")->x();
        if (answer == TFormChoose::Desktop && shown) {
            button->click();
            return dialog.result();
        }
        return answer;
    };
    d.form = std::make_unique<TTabletForm>();
    d.form->SetDialogs({&choose});
    d.form->show();
    QCOMPARE(d.modals.Dialogs, dialogs);
    QCOMPARE(shown, offered);
    QCOMPARE(width, holds);
    QCOMPARE(d.Tablets()->currentText(), loaded);
    const bool desktop = loaded == QLatin1String("Pro Pen 2");
    QCOMPARE(d.Doc().IsDirect(), desktop);
    if (desktop)
        QCOMPARE(StatusOf(d.form), QStringLiteral("This desktop's tablets"));
    QVERIFY(d.modals.Errors.isEmpty());
}

void TestDesktopTablets::loadedAsTabletsWithTipAndEraser()
{
    Desktop d;
    d.Show();
    QCOMPARE(d.Items(d.Tablets()), (QStringList{"Pro Pen 2", "kde:Libinput/1386/914/Pen"}));
    QVERIFY(d.Tablets()->isEnabled());
    QCOMPARE(d.Items(d.Apps()), (QStringList{"All applications (Tip)", "All applications (Eraser)"}));
    // The graph shows the stylus's curve, as the document has it.
    QCOMPARE(Values(*d.form->GraphView()->DrawnPen()), Values(FromGnome(Gnome(10, 60, 40, 90))));
    d.ChooseTablet(1);
    QCOMPARE(d.Items(d.Apps()), (QStringList{"All applications (Tip)", "All applications (Eraser)"}));
    QCOMPARE(Values(*d.form->GraphView()->DrawnPen()), Values(d.Doc().Pens().at(2)));
    // Apply writes the desktop; what only a driver file has is off.
    auto* apply = Child<QPushButton>(d.form.get(), "BtApply");
    QVERIFY(apply->isVisible() && apply->isEnabled() && apply->isDefault());
    QVERIFY(!Child<QWidget>(d.form.get(), "BtFileSave")->isVisible());
    for (const char* name : {"MenuMBCreate", "MenuMBRestore", "MenuMSaveAs"})
        QVERIFY2(!Child<QAction>(d.form.get(), name)->isEnabled(), name);
    QVERIFY(!Child<QWidget>(d.form.get(), "BtSaveFileM")->isEnabled());
    QVERIFY(Child<QAction>(d.form.get(), "MenuMExportAll")->isEnabled());
    QVERIFY(d.modals.Errors.isEmpty());
    QVERIFY(d.modals.Plain.isEmpty());
    // A driver file loaded afterwards has them all again.
    d.desktop.Styluses.clear();
    d.place.System("Wacom_Tablet.dat", TipAndEraser());
    Press(d.form, "BtOpenFIle");
    QCOMPARE(d.Tablets()->currentText(), QStringLiteral("Pad"));
    QVERIFY(Child<QAction>(d.form.get(), "MenuMSaveAs")->isEnabled());
    QVERIFY(!d.NoteShown());
}

void TestDesktopTablets::gnomeThresholdsStayAtTheirEnds()
{
    Desktop d;
    d.Show();
    // The option off: KDE's thresholds move, GNOME's do not.
    auto* option = Child<QAction>(d.form.get(), "PNMDisable");
    if (option->isChecked())
        option->trigger();
    QVERIFY(!option->isChecked());
    QVERIFY(d.Graph().GetThresholdLock());
    QVERIFY(d.NoteShown());
    QCOMPARE(Child<QLabel>(d.form.get(), "ThresholdsNote")->text(),
             QStringLiteral("GNOME keeps no pressure thresholds: they stay at their ends."));
    // A press on a threshold marker says why it stays.
    const QPoint upper(9, d.Graph().GetUpperThresholdY()); // its marker, left of the graph
    const Pen before = d.Doc().Pens().at(0);
    emit ImageOf(d.form)->MouseDown(upper.x(), upper.y());
    emit ImageOf(d.form)->MouseMove(upper.x(), upper.y() + 40);
    emit ImageOf(d.form)->MouseUp(0, 0);
    QCOMPARE(Values(d.Doc().Pens().at(0)), Values(before));
    QCOMPARE(Child<QStatusBar>(d.form.get(), "StatusBar")->currentMessage(), FixedThresholdsNote());

    d.ChooseTablet(1);
    QVERIFY(!d.Graph().GetThresholdLock());
    QVERIFY(!d.NoteShown());
    // The option as the user left it is what the settings file keeps.
    QVERIFY(!d.form->GraphView()->Options().ThresholdLimiter);
    d.ChooseTablet(0);
    QVERIFY(d.Graph().GetThresholdLock());
    QVERIFY(!d.form->GraphView()->Options().ThresholdLimiter);
}

void TestDesktopTablets::applyWritesTheEditedEndAfterItsBackup()
{
    Desktop d;
    d.Show();
    d.Drag(30, -30);
    QVERIFY(d.Doc().IsModified());
    QVERIFY(d.form->isWindowModified());
    Press(d.form, "BtApply");
    QCOMPARE(d.modals.Questions.size(), 1);
    QCOMPARE(d.modals.Questions.at(0).Text, DesktopApplyQuestion());
    QCOMPARE(d.desktop.Events, (QStringList{"backup", "write gnome:0x802 tip"}));
    QCOMPARE(d.desktop.Backups.at(0).at(0).Curve, TDesktopCurve(Gnome(10, 60, 40, 90)));
    QCOMPARE(d.desktop.Writes.at(0).Curve, TDesktopCurve(ToGnome(d.Doc().Pens().at(0)).Desktop));
    QVERIFY(!d.form->isWindowModified());
    QCOMPARE(Child<QStatusBar>(d.form.get(), "StatusBar")->currentMessage(),
             QStringLiteral("Applied to This desktop's tablets. Backup: %1").arg(QDir::toNativeSeparators("Backup/Desktop_1.txt")));
    // A drag on the desktop's curve stays within what GNOME keeps: nothing to ask.
    QVERIFY(d.modals.Choices.isEmpty());
    // Undo as usual: unsaved again, and Apply takes the desktop back.
    d.Doc().UndoStack()->undo();
    QVERIFY(d.form->isWindowModified());
    Press(d.form, "BtApply");
    QCOMPARE(d.desktop.Styluses.at(0).Tip, TDesktopCurve(Gnome(10, 60, 40, 90)));
    QCOMPARE(d.desktop.Writes.size(), 2);
    // Nothing else was ever written: not the eraser, nor the KDE stylus.
    QCOMPARE(d.desktop.Events.filter(QStringLiteral("write")).size(), 2);
}

void TestDesktopTablets::largestDifferenceAskedBeforeTheWrite_data()
{
    QTest::addColumn<int>("answer"); // 0 Apply, 1 Cancel
    QTest::addColumn<bool>("written");
    QTest::newRow("apply") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
    QTest::newRow("escape") << -1 << false;
}

void TestDesktopTablets::largestDifferenceAskedBeforeTheWrite()
{
    QFETCH(int, answer);
    QFETCH(bool, written);
    Desktop d;
    d.Show();
    // A curve with thresholds (from a shape, a file, the editor) is more than GNOME can keep.
    Pen pen = d.Doc().Pens().at(0);
    pen.LowerPressureThreshold = pen.P1Y = DesktopResolution / 5;
    pen.UpperPressureThreshold = pen.P3Y = DesktopResolution * 7 / 10;
    QVERIFY(d.Doc().SetCurve(0, pen, QStringLiteral("edit")));
    d.modals.ChoiceAnswer = answer;
    Press(d.form, "BtApply");
    QCOMPARE(d.modals.Choices.size(), 1);
    const Shown& asked = d.modals.Choices.at(0);
    QCOMPARE(asked.Caption, QStringLiteral("Largest difference"));
    const double difference = LargestDifference(pen, ToGnome(pen).Desktop);
    QVERIFY(difference > 1.0);
    QVERIFY2(asked.Text.contains(QStringLiteral("Pro Pen 2 (Tip): %1 %").arg(difference, 0, 'f', 1)), qPrintable(asked.Text));
    QVERIFY(asked.Text.startsWith(QStringLiteral("This desktop's tablets keep fewer numbers than Stylarix")));
    QCOMPARE(d.desktop.Writes.size(), written ? 1 : 0);
    QCOMPARE(d.form->isWindowModified(), !written);
    QVERIFY(d.modals.Plain.isEmpty());
}

void TestDesktopTablets::unsavedChangesGuard_data()
{
    QTest::addColumn<int>("answer"); // 0 Apply, 1 Discard, 2 Cancel
    QTest::newRow("apply") << 0;
    QTest::newRow("discard") << 1;
    QTest::newRow("cancel") << 2;
}

void TestDesktopTablets::unsavedChangesGuard()
{
    QFETCH(int, answer);
    Desktop d;
    d.Show();
    const Pen read = d.Doc().Pens().at(0);
    d.Drag(30, -30);
    const Pen edited = d.Doc().Pens().at(0);
    // Meanwhile the desktop changed the KDE stylus: a reload shows it.
    d.desktop.Styluses[1].Tip = TDesktopCurve(Kde("0.3,0.3;0.7,0.7;"));
    d.modals.ChoiceAnswer = answer;
    Press(d.form, "BtReset");
    QCOMPARE(d.modals.Choices.size(), 1);
    QCOMPARE(d.modals.Choices.at(0).Caption, QStringLiteral("Unsaved changes"));
    QVERIFY(d.modals.Choices.at(0).Text.startsWith(QStringLiteral("The curves shown here have not been applied to This desktop's tablets.")));
    QVERIFY(d.Doc().IsDirect());
    switch (answer) {
    case 0: // written, then read again from the desktop
        QCOMPARE(d.desktop.Writes.size(), 1);
        QCOMPARE(d.desktop.Styluses.at(0).Tip, TDesktopCurve(ToGnome(edited).Desktop));
        QCOMPARE(Values(d.Doc().Pens().at(2)), Values(FromKde(Kde("0.3,0.3;0.7,0.7;"))));
        QVERIFY(!d.Doc().IsModified());
        break;
    case 1:
        QVERIFY(d.desktop.Writes.isEmpty());
        QCOMPARE(Values(d.Doc().Pens().at(0)), Values(read));
        QCOMPARE(Values(d.Doc().Pens().at(2)), Values(FromKde(Kde("0.3,0.3;0.7,0.7;"))));
        QVERIFY(!d.Doc().IsModified());
        break;
    default:
        QVERIFY(d.desktop.Writes.isEmpty());
        QCOMPARE(Values(d.Doc().Pens().at(0)), Values(edited));
        QVERIFY(d.Doc().IsModified());
        break;
    }
    QCOMPARE(StatusOf(d.form), QStringLiteral("This desktop's tablets"));
}

void TestDesktopTablets::historyListsAndRestoresDesktopBackups()
{
    Desktop d;
    // The backups as the program writes them, into the Backup folder.
    SetDesktopPlace({[&d] { return Sources(d.desktop); }, {}});
    // A driver file's backup in the same folder is not the desktop's.
    d.place.System("Wacom_Tablet.dat", TipAndEraser());
    QDir().mkpath(d.place.AppFolder() + QStringLiteral("/Backup"));
    QVERIFY(fixture::Write(d.place.AppFolder() + QStringLiteral("/Backup/Tablet_03-05-2024_07-08-09.bak"), TipAndEraser()));
    TFormChoose choose;
    d.modals.DialogAnswer = [](QDialog&) { return int(TFormChoose::Desktop); };
    d.form = std::make_unique<TTabletForm>();
    d.form->SetDialogs({&choose});
    d.form->show();
    QVERIFY(d.Doc().IsDirect());
    const Pen read = d.Doc().Pens().at(0);
    d.Drag(30, -30);
    Press(d.form, "BtApply");
    QCOMPARE(d.desktop.Writes.size(), 1);
    const TDesktopCurve applied = d.desktop.Styluses.at(0).Tip;

    Press(d.form, "MenuMHistory");
    auto* history = Child<TBackupHistoryWindow>(d.form.get(), "BackupHistory");
    QCOMPARE(history->Entries().size(), 1);
    QVERIFY(history->Entries().at(0).Desktop);
    auto* list = Child<QTreeView>(history, "HistoryList");
    list->setCurrentIndex(list->model()->index(0, 0));
    // Its curve beside the current one: the tip as the desktop kept it before the write.
    QVERIFY(history->PreviewPen());
    QCOMPARE(Values(*history->PreviewPen()), Values(read));
    auto* restore = Child<QPushButton>(history, "HistoryRestore");
    QVERIFY(restore->isEnabled());
    d.modals.Questions.clear();
    restore->click();
    QCOMPARE(d.modals.Questions.size(), 1);
    QCOMPARE(d.modals.Questions.at(0).Caption, QStringLiteral("Restore preference file"));
    QVERIFY(d.modals.Plain.isEmpty());
    QCOMPARE(d.desktop.Styluses.at(0).Tip, TDesktopCurve(Gnome(10, 60, 40, 90)));
    // Read again, and what the restore wrote over is a backup of its own.
    QCOMPARE(Values(d.Doc().Pens().at(0)), Values(read));
    QCOMPARE(history->Entries().size(), 2);
    QString problem;
    bool keptApplied = false;
    for (const TBackupEntry& entry : history->Entries())
        if (const auto kept = ReadDesktopBackup(entry.Path, &problem))
            keptApplied |= kept->size() == 1 && kept->at(0).Curve == applied;
    QVERIFY(keptApplied);
}

QTEST_MAIN(TestDesktopTablets)
#include "tst_desktop_tablets.moc"
