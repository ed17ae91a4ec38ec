// The writing commands as steps: their order, their failures and what reaches the disk.
#include "data_class.h"
#include "data_class_xml.h"
#include "fake_services.h"
#include "file_io.h"
#include "prefs_fixture.h"
#include "workflows.h"

#include "app_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records the steps and pauses; pauses take no time.
class Recorder final : public TProgress {
public:
    explicit Recorder(QStringList& log) : Log(log) {}
    void Step(const QString& text) override { Log << QStringLiteral("step: ") + text; }
    void Pause(int ms) override { Log << QStringLiteral("pause %1").arg(ms); }

private:
    QStringList& Log;
};

// A handler that only records what is asked of it.
class FakeFile final : public TFileHandler {
public:
    explicit FakeFile(QStringList& log) : TFileHandler(QStringLiteral("current.dat")), Log(log) { Valid = true; }
    bool failSave = false, failSaveToFile = false, backupPointReadable = true;

    void Save() override
    {
        Log << QStringLiteral("Save");
        if (failSave)
            throw FileError("disk full");
    }
    void SaveToFile(const QString& name) override
    {
        Log << QStringLiteral("SaveToFile ") + QFileInfo(name).fileName();
        if (failSaveToFile)
            throw FileError("disk full");
    }
    void CreateBackup() override { Log << QStringLiteral("CreateBackup"); }
    void Reload() override {}
    void LoadFromFile(const QString& name) override
    {
        Log << QStringLiteral("LoadFromFile ") + QFileInfo(name).fileName();
        Valid = backupPointReadable;
    }
    void SetPens(const APen& pens) override
    {
        Log << QStringLiteral("SetPens");
        Pens = pens;
    }

private:
    QStringList& Log;
};

// Services and handler writing into one log.
struct Bench {
    QStringList log;
    fake::Services services;
    FakeFile file{log};
    Recorder progress{log};
    Bench()
    {
        services.observe = [this](const QString& what) { log << what; };
    }
};

const QStringList StopStep{"step: Stopping service...", "stop WTabletServicePro"};
const QStringList RestartStep{"step: Restarting service...", "start WTabletServicePro"};

// A driver file in a private folder that is also the program's folder.
struct Disk {
    QTemporaryDir dir;
    QString path = dir.path() + QStringLiteral("/Wacom_Tablet.dat");
    fixture::Messages messages;
    Disk(const QByteArray& bytes = fixture::Simple())
    {
        SetAppDir(dir.path());
        SetBackupClock([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
        fixture::Write(path, bytes);
        // In the writer's own form, so that a copy of the document compares equal to the file.
        TXMLHandler(path).SaveToFile(path);
    }
    ~Disk()
    {
        SetAppDir(QString());
        SetBackupClock(nullptr);
    }
    QString Backup() const { return dir.path() + QStringLiteral("/Backup/Tablet_03-05-2024_07-08-09.bak"); }
    QString BackupPoint() const { return dir.path() + QStringLiteral("/Backup/FirstRunBackup.bak"); }
};

APen Edited(const TFileHandler& file)
{
    APen pens = file.GetPens();
    pens[0].P2X = 300;
    pens[0].P2Y = 700;
    return pens;
}

} // namespace

class TestWorkflows : public QObject {
    Q_OBJECT
private slots:
    void applyInOrder();
    void applyFailures_data();
    void applyFailures();
    void saveAndQuickSave();
    void restoreInOrder();
    void restoreUnreadableWritesNothing();
    void restoreErrorsStartTheServicesAndGoOn_data();
    void restoreErrorsStartTheServicesAndGoOn();
    void applyOnDisk();
    void halfUpdatedDocumentIsNeverWritten_data();
    void halfUpdatedDocumentIsNeverWritten();
    void restoreOnDisk_data();
    void restoreOnDisk();
    void backupPointHoldsTheDocumentAsRead();
};

void TestWorkflows::applyInOrder()
{
    Bench b;
    const TOutcome outcome = ApplyChanges(b.file, QStringLiteral("/x/current.dat"), {Pen{}}, b.progress);
    QVERIFY(outcome.Ok);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup", "pause 300",
                                           "step: Saving new settings...", "SetPens", "SaveToFile current.dat",
                                           "pause 300"}
                 + RestartStep + QStringList{"pause 300", "step: Changes applied...", "pause 1200"}));
    QCOMPARE(b.file.GetPens().size(), 1);
    QVERIFY(b.services.stopped.empty());
    QCOMPARE(b.services.openHandles, 0);
}

void TestWorkflows::applyFailures_data()
{
    QTest::addColumn<int>("refuseConnection");
    QTest::addColumn<bool>("failWrite");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("connections");

    // Nothing was stopped, so nothing is backed up, written or started.
    QTest::newRow("manager refused at the stop") << 1 << false
                                                 << QStringList{"step: Stopping service...", "refused"} << 1;
    // The services are asked to start again before the caller shows the failure.
    QTest::newRow("write fails") << 0 << true
                                 << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup",
                                                           "pause 300", "step: Saving new settings...", "SetPens",
                                                           "SaveToFile current.dat"}
                                        + RestartStep
                                 << 2;
    // The start itself failed: it is not asked a second time.
    QTest::newRow("manager refused at the start")
        << 2 << false
        << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup", "pause 300",
                                  "step: Saving new settings...", "SetPens", "SaveToFile current.dat", "pause 300",
                                  "step: Restarting service...", "refused"}
        << 2;
}

void TestWorkflows::applyFailures()
{
    QFETCH(int, refuseConnection);
    QFETCH(bool, failWrite);
    QFETCH(QStringList, log);
    QFETCH(int, connections);
    Bench b;
    b.services.refuseConnection = refuseConnection;
    b.file.failSaveToFile = failWrite;
    const TOutcome outcome = ApplyChanges(b.file, QStringLiteral("current.dat"), {}, b.progress);
    QVERIFY(!outcome.Ok);
    QVERIFY(!outcome.Error.isEmpty());
    QCOMPARE(b.log, log);
    QCOMPARE(b.services.connections, connections);
    QCOMPARE(b.services.openHandles, 0);
    if (failWrite) {
        QCOMPARE(outcome.Error, QStringLiteral("disk full"));
        QVERIFY(b.services.stopped.empty());
    }
}

void TestWorkflows::saveAndQuickSave()
{
    {
        Bench b;
        QVERIFY(SaveChanges(b.file, QStringLiteral("other.dat"), {}, b.progress).Ok);
        QCOMPARE(b.log, (QStringList{"step: Saving changes...", "CreateBackup", "SetPens", "SaveToFile other.dat",
                                     "pause 300", "step: Changes saved...", "pause 1200"}));
        QCOMPARE(b.services.connections, 0);
    }
    {
        Bench b;
        b.file.failSaveToFile = true;
        const TOutcome outcome = SaveChanges(b.file, QStringLiteral("other.dat"), {}, b.progress);
        QVERIFY(!outcome.Ok);
        QCOMPARE(outcome.Error, QStringLiteral("disk full"));
        QCOMPARE(b.log, (QStringList{"step: Saving changes...", "CreateBackup", "SetPens", "SaveToFile other.dat"}));
    }
    for (bool fail : {false, true}) {
        Bench b;
        b.file.failSaveToFile = fail;
        QCOMPARE(QuickSave(b.file, QStringLiteral("Wacom_Tablet.dat"), {}).Ok, !fail);
        // No steps, no pauses, no services, even for the driver's own file.
        QCOMPARE(b.log, (QStringList{"CreateBackup", "SetPens", "SaveToFile Wacom_Tablet.dat"}));
        QCOMPARE(b.services.connections, 0);
    }
}

void TestWorkflows::restoreInOrder()
{
    Bench b;
    QCOMPARE(RestoreBackupPoint(b.file, b.progress), TRestore::Restored);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup", "pause 300",
                                           "step: Restoring settings...", "LoadFromFile FirstRunBackup.bak", "Save",
                                           "pause 300"}
                 + RestartStep + QStringList{"pause 300", "step: Backup restored...", "pause 1200"}));
}

void TestWorkflows::restoreUnreadableWritesNothing()
{
    Bench b;
    b.file.backupPointReadable = false;
    QCOMPARE(RestoreBackupPoint(b.file, b.progress), TRestore::Unreadable);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup", "pause 300",
                                           "step: Restoring settings...", "LoadFromFile FirstRunBackup.bak",
                                           "pause 300"}
                 + RestartStep + QStringList{"pause 300"}));
    QVERIFY(b.services.stopped.empty());
}

void TestWorkflows::restoreErrorsStartTheServicesAndGoOn_data()
{
    QTest::addColumn<int>("refuseConnection");
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("manager refused at the stop") << 1 << false << QStringList{"step: Stopping service...", "refused"};
    QTest::newRow("write fails") << 0 << true
                                 << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup",
                                                           "pause 300", "step: Restoring settings...",
                                                           "LoadFromFile FirstRunBackup.bak", "Save"}
                                        + RestartStep;
    QTest::newRow("manager refused at the start")
        << 2 << false
        << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "CreateBackup", "pause 300",
                                  "step: Restoring settings...", "LoadFromFile FirstRunBackup.bak", "Save",
                                  "pause 300", "step: Restarting service...", "refused"};
}

void TestWorkflows::restoreErrorsStartTheServicesAndGoOn()
{
    QFETCH(int, refuseConnection);
    QFETCH(bool, failSave);
    QFETCH(QStringList, log);
    Bench b;
    b.services.refuseConnection = refuseConnection;
    b.file.failSave = failSave;
    QVERIFY_THROWS_EXCEPTION(std::exception, RestoreBackupPoint(b.file, b.progress));
    QCOMPARE(b.log, log);
    QCOMPARE(b.services.openHandles, 0);
}

void TestWorkflows::applyOnDisk()
{
    Disk disk;
    fake::Services services;
    TXMLHandler file(disk.path);
    QVERIFY(file.IsValid());
    const QByteArray before = fixture::Read(disk.path);
    // What the disk holds at each request to the services.
    QList<QPair<QString, QByteArray>> seen;
    services.observe = [&](const QString& what) {
        seen.append({what, fixture::Read(disk.path)});
        QCOMPARE(QFileInfo(disk.Backup()).isFile(), what.startsWith(QStringLiteral("start")));
    };
    QStringList log;
    Recorder progress(log);
    QVERIFY(ApplyChanges(file, disk.path, Edited(file), progress).Ok);

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].second, before); // stopped before the write
    QVERIFY(seen[1].second.contains("0 0 700 300 1023 1023")); // started after it
    QCOMPARE(fixture::Read(disk.path), seen[1].second);
    QCOMPARE(fixture::Read(disk.Backup()), before); // the previous content
    QVERIFY(disk.messages.Shown.isEmpty());
}

void TestWorkflows::halfUpdatedDocumentIsNeverWritten_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("apply") << 0;
    QTest::newRow("save") << 1;
    QTest::newRow("quick save") << 2;
}

void TestWorkflows::halfUpdatedDocumentIsNeverWritten()
{
    QFETCH(int, command);
    Disk disk;
    fake::Services services;
    TXMLHandler file(disk.path);
    QVERIFY(file.IsValid());
    // Changed behind the program's back: one more tool than the pens it holds, so the first
    // values land in the document and the last find no pen.
    using namespace fixture;
    const QByteArray changed = Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip())));
    QVERIFY(Write(disk.path, changed));

    QStringList log;
    Recorder progress(log);
    const APen pens = Edited(file);
    const TOutcome outcome = command == 0 ? ApplyChanges(file, disk.path, pens, progress)
        : command == 1                    ? SaveChanges(file, disk.path, pens, progress)
                                          : QuickSave(file, disk.path, pens);
    QVERIFY(!outcome.Ok);
    QCOMPARE(fixture::Read(disk.path), changed);
    QCOMPARE(disk.messages.Shown, QStringList{"Error writing preference file."});
    QVERIFY(services.stopped.empty());
}

void TestWorkflows::restoreOnDisk_data()
{
    QTest::addColumn<QByteArray>("backupPoint");
    QTest::addColumn<bool>("restored");
    using namespace fixture;
    QTest::newRow("preference file") << Prefs(Tablet("Pad", Entry(0, Tip("0 0 100 900 1023 1023") + Eraser())))
                                     << true;
    QTest::newRow("not XML") << QByteArray("garbage") << false;
    QTest::newRow("no tool settings") << Prefs(Tablet("Pad", "<E><ApplicationAssociated>0</ApplicationAssociated></E>"))
                                      << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestWorkflows::restoreOnDisk()
{
    QFETCH(QByteArray, backupPoint);
    QFETCH(bool, restored);
    Disk disk;
    fake::Services services;
    QVERIFY(QDir().mkpath(disk.dir.path() + QStringLiteral("/Backup")));
    QVERIFY(!CanRestoreBackupPoint(disk.path));
    QVERIFY(fixture::Write(disk.BackupPoint(), backupPoint));
    QVERIFY(CanRestoreBackupPoint(disk.path));
    QVERIFY(!CanRestoreBackupPoint(disk.path + QStringLiteral(".gone")));

    TXMLHandler file(disk.path);
    const QByteArray before = fixture::Read(disk.path);
    QStringList log;
    Recorder progress(log);
    QCOMPARE(RestoreBackupPoint(file, progress) == TRestore::Restored, restored);
    if (restored) {
        const Pen tip = TXMLHandler(disk.path).GetPens().value(0);
        QCOMPARE(QPoint(tip.P2X, tip.P2Y), QPoint(900, 100));
    } else {
        QCOMPARE(fixture::Read(disk.path), before);
    }
    QCOMPARE(fixture::Read(disk.Backup()), before);
    QVERIFY(services.stopped.empty());
}

void TestWorkflows::backupPointHoldsTheDocumentAsRead()
{
    Disk disk;
    TXMLHandler file(disk.path);
    CreateBackupPoint(file);
    QCOMPARE(fixture::Read(disk.BackupPoint()), fixture::Read(disk.path));

    // A folder in the way of the backup point: the error goes to the caller.
    QVERIFY(QFile::remove(disk.BackupPoint()));
    QVERIFY(QDir().mkpath(disk.BackupPoint()));
    QVERIFY_THROWS_EXCEPTION(FileError, CreateBackupPoint(file));
}

QTEST_GUILESS_MAIN(TestWorkflows)
#include "tst_workflows.moc"
