// The backup history window: the loaded file's backups newest first (unreadable names last), the
// chosen backup's curve for the shown row drawn beside the current one with its values then and
// now, and the restore of a chosen backup with the questions, the driver's services and the files.
#include "graph_view.h"
#include "pen_document.h"
#include "backup_history_window.h"
#include "data_class_xml.h"
#include "fake_services.h"
#include "image.h"
#include "ui_draw.h"
#include "ui_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>

using namespace ui_fixture;
using namespace fixture;

namespace {

// Builds the bytes of a preference file with one tablet and one entry holding a tip and an eraser
// curve. Each curve string is three points with y before x, so "0 0 200 800 1023 1023" puts the
// middle point at P2X 800, P2Y 200.
QByteArray File(const char* tip, const char* eraser = "0 0 511 511 1023 1023")
{
    return Prefs(Tablet("Pad", Entry(0, Tip(tip) + Eraser(eraser))));
}

// One loaded driver file with its backup folder and the open history window. The form is handed a
// pointer to services and a callback that writes to seen, so it is declared after both and is
// destroyed before them. The window pointer is only looked up in the form, not owned here.
struct History {
    Place place;
    Modals modals;
    fake::Services services;
    QStringList seen; // service requests
    QString file;
    std::unique_ptr<TTabletForm> form;
    TBackupHistoryWindow* window = nullptr;

    History()
    {
        file = place.System("Wacom_Tablet.dat", File("0 0 511 511 1023 1023"));
        // QFile does not create folders, so this one has to exist before the backups and the log
        // are written.
        QDir().mkpath(Backup());
        // Names carry month-day-year, so plain text order would put 12-31-2023 above 03-05-2024.
        // This file tells sorting by date from sorting by name.
        Put("Tablet_12-31-2023_23-59-59.bak", File("0 0 100 100 1023 1023"));
        Put("Tablet_03-05-2024_07-08-09.bak", File("0 0 200 800 1023 1023", "0 0 300 300 1023 1023"));
        // Taken in the same second as the one before, hence the -2. All six numbers differ, so a
        // swapped pair of coordinates would show.
        Put("Tablet_03-05-2024_07-08-09-2.bak", File("10 20 300 900 1000 1010"));
        Put("Tablet_old copy.bak", "not a preference file");
        // The name is well formed, so only the log entry below can keep it out of the list.
        Put("Tablet_01-01-2024_00-00-00.bak", File("0 0 1 1 1023 1023"));
        // The last one was taken from another file: not this file's history.
        QFile log(Backup() + QStringLiteral("/Backups.log"));
        QVERIFY2(log.open(QIODevice::WriteOnly), "log");
        // A log line is the backup's name, a tab and the path it was taken from. The other backups
        // have no line and are still expected in the list.
        log.write("Tablet_01-01-2024_00-00-00.bak\t" + QDir::toNativeSeparators(place.Root() + "/other.dat").toUtf8() + "\n");
        log.close();
        form = ShowForm();
        // The fixed clock decides the name of the backup a restore makes:
        // Tablet_03-06-2024_10-00-00.bak, newer than those above. The empty function stands in for
        // the pauses, so they take no time.
        form->SetCommandEnv({&services, [] { return QDateTime(QDate(2024, 3, 6), QTime(10, 0, 0)); }}, [](int) {});
        services.observe = [this](const QString& what) { seen << what; };
        Child<QAction>(form.get(), "MenuMHistory")->trigger();
        window = Child<TBackupHistoryWindow>(form.get(), "BackupHistory");
    }
    QString Backup() const { return place.AppFolder() + QStringLiteral("/Backup"); }
    void Put(const char* name, const QByteArray& bytes) const
    {
        QVERIFY(Write(Backup() + QLatin1Char('/') + QLatin1String(name), bytes));
    }
    QTreeView* List() { return Child<QTreeView>(window, "HistoryList"); }
    // The texts of one column from top to bottom: 0 date, 1 time, 2 size, 3 file name.
    QStringList Column(int c)
    {
        QStringList texts;
        for (int i = 0; i < List()->model()->rowCount(); ++i)
            texts << List()->model()->index(i, c).data().toString();
        return texts;
    }
    void Choose(int row) { List()->setCurrentIndex(List()->model()->index(row, 0)); }
    // The table's column: 0 the backup, 1 now.
    QStringList Values(int c)
    {
        auto* table = Child<QTableWidget>(window, "HistoryValues");
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
        return texts;
    }
    QString Row() { return Child<QLabel>(window, "HistoryRow")->text(); }
    TDrawClass& Graph() { return *form->GraphView()->Graph(); }
    QImage Picture() { return Child<TImage>(form.get(), "Image")->Picture(); }
    // The graph redrawn without the second curve, as a reference picture. The compare pen is put
    // back afterwards but not drawn again, so the main window keeps showing the single curve until
    // its next redraw.
    QImage Drawn()
    {
        const std::optional<Pen> compare = Graph().GetComparePen();
        Graph().SetComparePen(std::nullopt);
        form->GraphView()->Redraw();
        const QImage picture = Picture();
        Graph().SetComparePen(compare);
        return picture;
    }
    void ShowRow(int row)
    {
        auto* list = Child<QComboBox>(form.get(), "ComboBox");
        // Setting the index in code does not emit activated, which Qt keeps for a user's choice,
        // so it is emitted by hand.
        list->setCurrentIndex(row);
        emit list->activated(row);
    }
};

} // namespace

// Each test builds its own History, so files, services and answers do not carry over from one to
// the next.
class TestBackupHistory : public QObject {
    Q_OBJECT
private slots:
    void listsNewestFirst();
    void previewFollowsTheShownRow();
    void restoresTheChosenBackup();
    void restoreDeclinedOrCancelled_data();
    void restoreDeclinedOrCancelled();
};

void TestBackupHistory::listsNewestFirst()
{
    History h;
    QVERIFY(h.window->isVisible());
    QCOMPARE(h.Column(3), (QStringList{"Tablet_03-05-2024_07-08-09-2.bak", "Tablet_03-05-2024_07-08-09.bak",
                                       "Tablet_12-31-2023_23-59-59.bak", "Tablet_old copy.bak"}));
    QCOMPARE(h.Column(1), (QStringList{"07:08:09 (2)", "07:08:09", "23:59:59", ""}));
    const QLocale locale;
    QCOMPARE(h.Column(0), (QStringList{locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat),
                                       locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat),
                                       locale.toString(QDate(2023, 12, 31), QLocale::ShortFormat), "name not understood"}));
    const QString oldCopy = h.Backup() + QStringLiteral("/Tablet_old copy.bak");
    QCOMPARE(h.Column(2).last(), locale.formattedDataSize(QFileInfo(oldCopy).size(), 1, QLocale::DataSizeTraditionalFormat));
    QVERIFY(Child<QLabel>(h.window, "HistoryFile")->text().contains(QDir::toNativeSeparators(h.file)));
    // Nothing chosen yet: no second curve, nothing to restore.
    QVERIFY(!Child<QPushButton>(h.window, "HistoryRestore")->isEnabled());
    QCOMPARE(h.Graph().GetComparePen(), std::nullopt);
}

void TestBackupHistory::previewFollowsTheShownRow()
{
    History h;
    const QImage clean = h.Picture();
    h.Choose(1); // 07:08:09 (the file lists y before x)
    QCOMPARE(h.window->PreviewPen().value().P2X, 800);
    QCOMPARE(h.Graph().GetComparePen().value().P2Y, 200);
    // The table lists x before y, the reverse of the file: 200 800 there appears as 800, 200 here.
    QCOMPARE(h.Values(0), (QStringList{"0", "0", "800", "200", "1023", "1023", "1023", "0"}));
    QCOMPARE(h.Values(1), (QStringList{"0", "0", "511", "511", "1023", "1023", "1023", "0"}));
    QVERIFY(h.Row().startsWith(QStringLiteral("All (Tip): the backup of")));
    QVERIFY(h.Picture() != clean);
    // With the compare pen taken out the picture equals the one from before the choice, so the
    // second curve is the only difference.
    QCOMPARE(h.Drawn(), clean);

    // Another row in the main window: the backup's eraser.
    h.ShowRow(1);
    QCOMPARE(h.Values(0), (QStringList{"0", "0", "300", "300", "1023", "1023", "1023", "0"}));
    QCOMPARE(h.Graph().GetComparePen().value().ButtonName, QStringLiteral("Eraser"));

    // An edit shows in the "now" column at once, and the backup's curve stays beside it.
    Child<QAction>(h.form.get(), "PMShapeSoft")->trigger();
    // The expected numbers come from the document after the edit, so the test does not depend on
    // how far the action bends the curve.
    const Pen soft = h.form->GetDocument()->Pens().at(1);
    QCOMPARE(h.Values(1)[2], QString::number(soft.P2X));
    QCOMPARE(h.Values(1)[3], QString::number(soft.P2Y));
    QCOMPARE(h.Graph().GetComparePen().value().P2X, 300);
    // Back to the tip first, since the values expected next are those of the backup's tip: 10 20
    // 300 900 1000 1010 with each pair swapped.
    h.ShowRow(0);
    h.Choose(0);
    QCOMPARE(h.Values(0), (QStringList{"20", "10", "900", "300", "1010", "1000", "1023", "0"}));

    // A backup that is no preference file: said so, no second curve.
    h.Choose(3);
    QVERIFY2(h.Row().contains(QStringLiteral("cannot be read")), qPrintable(h.Row()));
    QCOMPARE(h.Graph().GetComparePen(), std::nullopt);
    // The eight rows remain, with a dash for each value.
    QCOMPARE(h.Values(0), QStringList(8, QStringLiteral("-")));
    QVERIFY(!Child<QPushButton>(h.window, "HistoryRestore")->isEnabled());

    // Closed, the graph is exactly as SelectPen draws it.
    h.Choose(2);
    // Makes sure there is a second curve for the closing to take away.
    QVERIFY(h.Graph().GetComparePen().has_value());
    h.window->close();
    QCOMPARE(h.Graph().GetComparePen(), std::nullopt);
    QCOMPARE(h.Picture(), h.Drawn());
}

void TestBackupHistory::restoresTheChosenBackup()
{
    History h;
    // Read before the restore, to compare with the fresh backup byte for byte.
    const QByteArray current = Read(h.file);
    h.Choose(0); // 07:08:09 (2)
    Child<QPushButton>(h.window, "HistoryRestore")->click();

    QCOMPARE(h.modals.Questions.size(), 1);
    QVERIFY2(h.modals.Questions[0].Text.contains(QStringLiteral("Tablet_03-05-2024_07-08-09-2.bak")),
             qPrintable(h.modals.Questions[0].Text));
    QCOMPARE(h.modals.Questions[0].Caption, QStringLiteral("Restore preference file"));
    QCOMPARE(h.seen, (QStringList{"stop WTabletServicePro", "start WTabletServicePro"}));
    QCOMPARE(h.modals.Plain, QStringList());
    // The backup is on disk, and the file as it was went to a fresh backup first.
    const Pen tip = TXMLHandler(h.file).GetPens().at(0);
    QCOMPARE(QList<int>({tip.P1X, tip.P1Y, tip.P2X, tip.P2Y, tip.P3X, tip.P3Y}), (QList<int>{20, 10, 900, 300, 1010, 1000}));
    QCOMPARE(Read(h.Backup() + QStringLiteral("/Tablet_03-06-2024_10-00-00.bak")), current);
    // Restoring copies the chosen backup and leaves it in the folder.
    QVERIFY(QFile::exists(h.Backup() + QStringLiteral("/Tablet_03-05-2024_07-08-09-2.bak")));
    // The window shows the file read again; the history lists the fresh backup first, nothing chosen.
    QCOMPARE(h.form->GetDocument()->Pens().at(0).P2X, 900);
    QCOMPARE(h.Column(3).first(), QStringLiteral("Tablet_03-06-2024_10-00-00.bak"));
    // The four listed at the start and the fresh one.
    QCOMPARE(h.Column(3).size(), 5);
    QCOMPARE(h.Graph().GetComparePen(), std::nullopt);
    QCOMPARE(h.Picture(), h.Drawn());
}

void TestBackupHistory::restoreDeclinedOrCancelled_data()
{
    QTest::addColumn<bool>("yes");         // the answer to the restore question
    QTest::addColumn<int>("unsaved");      // the answer to the unsaved-changes question: 1 discard, -1 cancel
    QTest::addColumn<bool>("restored");
    // The unsaved value plays no part here: after a no the second question is not asked.
    QTest::newRow("no") << false << 1 << false;
    QTest::newRow("yes, unsaved edit cancelled") << true << -1 << false;
    QTest::newRow("yes, unsaved edit discarded") << true << 1 << true;
}

void TestBackupHistory::restoreDeclinedOrCancelled()
{
    QFETCH(bool, yes);
    QFETCH(int, unsaved);
    QFETCH(bool, restored);
    History h;
    const QByteArray before = Read(h.file);
    Pen pen = h.form->GetDocument()->Pens().at(0);
    pen.P2X = 42;
    // Changes the document only. The file still holds 511, so the window has an unsaved edit, and
    // 42 is found neither on disk nor in a backup.
    h.form->GetDocument()->SetCurve(0, pen, QStringLiteral("drag"));
    h.modals.Answer = yes;
    h.modals.ChoiceAnswer = unsaved;
    h.Choose(2);
    Child<QPushButton>(h.window, "HistoryRestore")->click();
    QCOMPARE(h.modals.Questions.size(), 1);
    // The question about unsaved changes comes only after a yes to the restore.
    QCOMPARE(h.modals.Choices.size(), yes ? 1 : 0);
    if (!restored) {
        QCOMPARE(Read(h.file), before);
        QVERIFY(h.seen.isEmpty());
        QCOMPARE(h.form->GetDocument()->Pens().at(0).P2X, 42); // the edit stays
        // Still four, so no fresh backup was made.
        QCOMPARE(h.Column(3).size(), 4);
        return;
    }
    // 100 is the middle point of the 2023 backup, now both on disk and in the document in place of
    // the edit's 42.
    QCOMPARE(TXMLHandler(h.file).GetPens().at(0).P2X, 100);
    QCOMPARE(h.form->GetDocument()->Pens().at(0).P2X, 100);
    QCOMPARE(h.seen.size(), 2);
}

// The Q_OBJECT class is defined in this .cpp, so its moc output is included below.
QTEST_MAIN(TestBackupHistory)
#include "tst_backup_history.moc"
