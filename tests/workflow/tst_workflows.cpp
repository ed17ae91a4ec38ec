// The writing commands as steps: their order, their failures and what reaches the disk.
#include "applied_sets.h"
#include "curve_rule.h"
#include "curve_values.h"
#include "data_class.h"
#include "data_class_xml.h"
#include "fake_services.h"
#include "file_io.h"
#include "backup_point.h"
#include "prefs_fixture.h"
#include "workflows.h"

#include "app_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTest>

#include <atomic>
#include <csignal>
#include <limits>
#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The clock the commands' backups are named by in these tests.
QDateTime Clock()
{
    return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9));
}

TCommandEnv Env(fake::Services& services)
{
    return {&services, Clock};
}

// Records the steps, pauses and questions; pauses take no time.
class Recorder final : public TProgress {
public:
    explicit Recorder(QStringList& log) : Log(log) {}
    void Step(const QString& text) override { Log << QStringLiteral("step: ") + text; }
    void Pause(int ms) override { Log << QStringLiteral("pause %1").arg(ms); }
    bool ContinueWithoutBackup(const QString& reason) override
    {
        Log << QStringLiteral("asked: without backup?");
        Reason = reason;
        return GoOnWithoutBackup;
    }
    bool GoOnWithoutBackup = false;
    QString Reason;

private:
    QStringList& Log;
};

// A handler that only records what is asked of it.
class FakeFile final : public TFileHandler {
public:
    explicit FakeFile(QStringList& log) : TFileHandler(QStringLiteral("current.dat")), Log(log) { Valid = true; }
    bool failSave = false, failSaveToFile = false, backupPointReadable = true, unchanged = false;
    QString refusal;

    void Save() override
    {
        Log << QStringLiteral("Save");
        if (failSave)
            throw FileError("disk full");
    }
    void SaveToFile(const QString& name) override
    {
        if (BeforeReplace)
            BeforeReplace(); // as a real write does before the new file takes the old one's place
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
    QString UpdateRefusal() const override { return refusal; }
    bool UpdateChangesFile() const override { return !unchanged; }

private:
    QStringList& Log;
};

// Services and handler writing into one log, with the program's folder and the files the
// commands copy before they write in a private place.
struct Bench {
    QTemporaryDir dir;
    QStringList log;
    fake::Services services;
    FakeFile file{log};
    Recorder progress{log};
    Bench()
    {
        SetAppDir(dir.path());
        services.observe = [this](const QString& what) { log << what; };
    }
    ~Bench() { SetAppDir(QString()); }
    // A file on disk named name, holding its name.
    QString File(const char* name) const
    {
        const QString path = dir.filePath(QLatin1String(name));
        fixture::Write(path, name);
        return path;
    }
    QStringList Backups() const
    {
        return QDir(dir.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("Tablet_*.bak")}, QDir::Files);
    }
    // A backup point recorded as path's.
    void PointOf(const QString& path) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Backup")));
        fixture::Write(BackupPointName(), "point");
        fixture::Write(BackupPointRecordName(BackupPointName()), path.toUtf8());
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
        fixture::Write(path, bytes);
    }
    ~Disk()
    {
        SetAppDir(QString());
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

// Pens 0, 1: tip and eraser of All at a resolution of 1023; pen 2: Paint's tip at 8191.
QByteArray ThreePens()
{
    using namespace fixture;
    return Prefs(Tablet("Pad", Entry(0, Tip() + Eraser())
                                   + Entry(1, Settings("TransducerTipButtonSettings", "Tip", "0 0 4095 4095 8191 8191", 8191, 0, 8191))),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}
const QString PenTwo = QStringLiteral("pen 2 (tablet \"Pad\", application 1 \"Paint\", tip)");

// Simple() as another program saved it: the eraser's curve changed, in as many bytes.
QByteArray EraserChanged()
{
    QByteArray bytes = fixture::Simple();
    return bytes.replace(bytes.lastIndexOf("0 0 511 511"), 11, "0 0 500 500");
}

// Another program's save: its bytes under the name in one rename.
bool TheirWrite(const QString& path, const QByteArray& bytes)
{
    if (!fixture::Write(path + QStringLiteral(".theirs"), bytes))
        return false;
    std::error_code error;
    std::filesystem::rename(FsPath(path + QStringLiteral(".theirs")), FsPath(path), error);
    return !error;
}

// A handler whose write lets another program in at the last moment: once the new file is
// complete, right before it takes the old one's place.
class Interrupted final : public TXMLHandler {
public:
    using TXMLHandler::TXMLHandler;
    std::function<void()> Meanwhile;
    void SaveToFile(const QString& name) override
    {
        if (Meanwhile) {
            // Once the backup is complete, as the last look begins.
            BeforeReplace = [this, hook = BeforeReplace]() -> std::optional<TSeenFile> {
                const std::optional<TSeenFile> seen = hook ? hook() : std::nullopt;
                Meanwhile();
                return seen;
            };
        }
        TXMLHandler::SaveToFile(name);
    }
};

// Each curve of a set by its place, for comparing sets.
QStringList CurvesOf(const TCurveSet& set)
{
    QStringList curves;
    for (const TSetCurve& c : set.Curves) {
        QStringList values;
        for (int32_t v : c.Curve.Values)
            values << QString::number(v);
        curves << QStringLiteral("%1/%2/%3/%4: %5")
                      .arg(c.Place.Tablet, c.Place.Application, c.Place.Button)
                      .arg(c.Place.Occurrence)
                      .arg(values.join(u' '));
    }
    return curves;
}
QStringList CurvesOf(const QString& prefFile)
{
    const TXMLHandler file(prefFile);
    return CurvesOf(CurveSetOf(file.GetPens(), file.GetTablets(), file.GetApps()));
}

// The name of the note that keeps the driver's curves of prefFile.
QString KeptNoteName(const QString& prefFile)
{
    QString name = AppliedRecordName(prefFile);
    name.chop(qsizetype(qstrlen(CurveSetSuffix)));
    return name + QStringLiteral(".kept");
}

} // namespace

class TestWorkflows : public QObject {
    Q_OBJECT
private slots:
    void applyInOrder();
    void applyFailures_data();
    void applyFailures();
    void saveAndQuickSave();
    void noBackupAsksFirst_data();
    void noBackupAsksFirst();
    void restoreInOrder();
    void restoreUnreadableWritesNothing();
    void restoreErrorsStartTheServicesAndGoOn_data();
    void restoreErrorsStartTheServicesAndGoOn();
    void applyOnDisk();
    void halfUpdatedDocumentIsNeverWritten_data();
    void halfUpdatedDocumentIsNeverWritten();
    void restoreOnDisk_data();
    void restoreOnDisk();
    void nothingToWrite();
    void everyWriteIsRecorded();
    void backupIsACopyOfItsOwn();
    void backupPointHoldsTheDocumentAsRead();
    void backupPointBelongsToItsFile();
    void unrecordedBackupPointWaitsForTheUser();
    void anotherWriteAtTheLastMomentIsRefused_data();
    void anotherWriteAtTheLastMomentIsRefused();
    void recordAndKeepNoteReplaceWhatWasPlanted_data();
    void recordAndKeepNoteReplaceWhatWasPlanted();
    void mergeThatBreaksTheRuleIsAConflict();
    void askedValueTheFileDoesNotHold_data();
    void askedValueTheFileDoesNotHold();
    void renumberedProfilesAreRefused();
    void recordHoldsTheMergedPens();
};

void TestWorkflows::applyInOrder()
{
    Bench b;
    const TOutcome outcome = ApplyChanges(b.file, b.File("current.dat"), {Pen{}}, b.progress, Env(b.services));
    QVERIFY(outcome.Ok);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "SetPens", "pause 300",
                                           "step: Saving new settings...", "SaveToFile current.dat", "pause 300"}
                 + RestartStep + QStringList{"pause 300", "step: Changes applied...", "pause 1200"}));
    QCOMPARE(b.Backups().size(), 1);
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
                                 << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "SetPens",
                                                           "pause 300", "step: Saving new settings...",
                                                           "SaveToFile current.dat"}
                                        + RestartStep
                                 << 2;
    // Refused before anything was backed up or written.
    QTest::newRow("pens refused") << 0 << false
                                  << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "SetPens"}
                                         + RestartStep
                                  << 2;
    // The start itself failed: it is not asked a second time.
    QTest::newRow("manager refused at the start")
        << 2 << false
        << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "SetPens", "pause 300",
                                  "step: Saving new settings...", "SaveToFile current.dat", "pause 300",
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
    if (QByteArray(QTest::currentDataTag()) == "pens refused")
        b.file.refusal = QStringLiteral("theirs and yours");
    const TOutcome outcome = ApplyChanges(b.file, b.File("current.dat"), {}, b.progress, Env(b.services));
    QVERIFY(!outcome.Ok);
    QVERIFY(!outcome.Error.isEmpty());
    QCOMPARE(b.log, log);
    QCOMPARE(b.services.connections, connections);
    QCOMPARE(b.services.openHandles, 0);
    if (failWrite) {
        QCOMPARE(outcome.Error, QStringLiteral("disk full"));
        QVERIFY(b.services.stopped.empty());
    }
    // Only a write that happened keeps its backup.
    QCOMPARE(b.Backups().size(), refuseConnection == 2 ? 1 : 0);
}

void TestWorkflows::saveAndQuickSave()
{
    {
        Bench b;
        QVERIFY(SaveChanges(b.file, b.File("other.dat"), {}, b.progress, Env(b.services)).Ok);
        QCOMPARE(b.log, (QStringList{"step: Saving changes...", "SetPens", "SaveToFile other.dat",
                                     "pause 300", "step: Changes saved...", "pause 1200"}));
        QCOMPARE(b.Backups().size(), 1);
        QCOMPARE(b.services.connections, 0);
    }
    {
        Bench b;
        b.file.failSaveToFile = true;
        const TOutcome outcome = SaveChanges(b.file, b.File("other.dat"), {}, b.progress, Env(b.services));
        QVERIFY(!outcome.Ok);
        QCOMPARE(outcome.Error, QStringLiteral("disk full"));
        QCOMPARE(b.log, (QStringList{"step: Saving changes...", "SetPens", "SaveToFile other.dat"}));
        QCOMPARE(b.Backups().size(), 0);
    }
    {
        // Nothing to change: no backup, no write, and the outcome says so.
        Bench b;
        b.file.unchanged = true;
        const TOutcome outcome = SaveChanges(b.file, b.File("other.dat"), {}, b.progress, Env(b.services));
        QVERIFY(outcome.Ok && outcome.Unchanged);
        QCOMPARE(b.log, (QStringList{"step: Saving changes...", "SetPens", "pause 300", "step: Nothing to write...", "pause 1200"}));
        QCOMPARE(b.Backups().size(), 0);
    }
    for (bool fail : {false, true}) {
        Bench b;
        b.file.failSaveToFile = fail;
        TSilentProgress silent;
        QCOMPARE(QuickSave(b.file, b.File("Wacom_Tablet.dat"), {}, silent, Env(b.services)).Ok, !fail);
        // No steps, no pauses, no services, even for the driver's own file.
        QCOMPARE(b.log, (QStringList{"SetPens", "SaveToFile Wacom_Tablet.dat"}));
        QCOMPARE(b.Backups().size(), fail ? 0 : 1);
        QCOMPARE(b.services.connections, 0);
    }
}

// No backup can be made: nothing is written unless the user says so, and the driver's services
// run again either way.
void TestWorkflows::noBackupAsksFirst_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("goOn");
    for (bool goOn : {false, true}) {
        const char* answer = goOn ? ", written anyway" : ", nothing written";
        QTest::addRow("apply%s", answer) << 0 << goOn;
        QTest::addRow("save%s", answer) << 1 << goOn;
        QTest::addRow("quick save%s", answer) << 2 << goOn;
        QTest::addRow("restore%s", answer) << 3 << goOn;
    }
}

void TestWorkflows::noBackupAsksFirst()
{
    QFETCH(int, command);
    QFETCH(bool, goOn);
    Bench b;
    b.progress.GoOnWithoutBackup = goOn;
    const QString path = b.File("current.dat");
    b.PointOf(path);
    // The Backup folder cannot be had: a file stands in its way... for the timestamped copy only.
    QVERIFY(fixture::Write(b.dir.filePath(QStringLiteral("Backup/Tablet_x")), ""));
    QVERIFY(QFile::rename(b.dir.filePath(QStringLiteral("Backup")), b.dir.filePath(QStringLiteral("kept"))));
    QVERIFY(fixture::Write(b.dir.filePath(QStringLiteral("Backup")), "a file where the folder should be"));
    bool ok = false;
    switch (command) {
    case 0: ok = ApplyChanges(b.file, path, {}, b.progress, Env(b.services)).Ok; break;
    case 1: ok = SaveChanges(b.file, path, {}, b.progress, Env(b.services)).Ok; break;
    case 2: ok = QuickSave(b.file, path, {}, b.progress, Env(b.services)).Ok; break;
    case 3: {
        // The point stays readable where it was recorded; only the copy fails.
        QVERIFY(QFile::remove(b.dir.filePath(QStringLiteral("Backup"))));
        QVERIFY(QFile::rename(b.dir.filePath(QStringLiteral("kept")), b.dir.filePath(QStringLiteral("Backup"))));
        QVERIFY(QFile::remove(b.dir.filePath(QStringLiteral("Backup/Tablet_x"))));
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        QVERIFY(QDir().mkpath(path)); // a folder where the file was: it cannot be copied
        const TRestore result = RestoreBackupPoint(b.file, path, b.progress, Env(b.services));
        ok = result == TRestore::Restored;
        QCOMPARE(result, goOn ? TRestore::Restored : TRestore::NoBackup);
        break;
    }
    }
    QCOMPARE(ok, goOn);
    QVERIFY(b.log.contains(QStringLiteral("asked: without backup?")));
    QVERIFY2(b.progress.Reason.contains(command == 3 ? QStringLiteral("not a regular file") : QStringLiteral("is a file, not a folder")),
             qPrintable(b.progress.Reason));
    const bool wrote = !b.log.filter(QRegularExpression(QStringLiteral("^Save"))).isEmpty();
    QCOMPARE(wrote, goOn);
    QVERIFY(b.services.stopped.empty());
}

void TestWorkflows::restoreInOrder()
{
    Bench b;
    const QString path = b.File("current.dat");
    b.PointOf(path);
    QCOMPARE(RestoreBackupPoint(b.file, path, b.progress, Env(b.services)), TRestore::Restored);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "LoadFromFile FirstRunBackup.bak",
                                           "pause 300", "step: Restoring settings...", "Save", "pause 300"}
                 + RestartStep + QStringList{"pause 300", "step: Backup restored...", "pause 1200"}));
    QCOMPARE(b.Backups().size(), 1);
}

void TestWorkflows::restoreUnreadableWritesNothing()
{
    Bench b;
    const QString path = b.File("current.dat");
    b.PointOf(path);
    b.file.backupPointReadable = false;
    QCOMPARE(RestoreBackupPoint(b.file, path, b.progress, Env(b.services)), TRestore::Unreadable);
    QCOMPARE(b.log, (StopStep + QStringList{"pause 2000", "step: Creating a backup...", "LoadFromFile FirstRunBackup.bak",
                                           "pause 300"}
                 + RestartStep + QStringList{"pause 300"}));
    QVERIFY(b.services.stopped.empty());
    QCOMPARE(b.Backups().size(), 0);
}

void TestWorkflows::restoreErrorsStartTheServicesAndGoOn_data()
{
    QTest::addColumn<int>("refuseConnection");
    QTest::addColumn<bool>("failSave");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("manager refused at the stop") << 1 << false << QStringList{"step: Stopping service...", "refused"};
    QTest::newRow("write fails") << 0 << true
                                 << StopStep + QStringList{"pause 2000", "step: Creating a backup...",
                                                           "LoadFromFile FirstRunBackup.bak", "pause 300",
                                                           "step: Restoring settings...", "Save"}
                                        + RestartStep;
    QTest::newRow("manager refused at the start")
        << 2 << false
        << StopStep + QStringList{"pause 2000", "step: Creating a backup...", "LoadFromFile FirstRunBackup.bak",
                                  "pause 300", "step: Restoring settings...", "Save", "pause 300",
                                  "step: Restarting service...", "refused"};
}

void TestWorkflows::restoreErrorsStartTheServicesAndGoOn()
{
    QFETCH(int, refuseConnection);
    QFETCH(bool, failSave);
    QFETCH(QStringList, log);
    Bench b;
    const QString path = b.File("current.dat");
    b.PointOf(path);
    b.services.refuseConnection = refuseConnection;
    b.file.failSave = failSave;
    QVERIFY_THROWS_EXCEPTION(std::exception, RestoreBackupPoint(b.file, path, b.progress, Env(b.services)));
    QCOMPARE(b.log, log);
    QCOMPARE(b.services.openHandles, 0);
    QCOMPARE(b.Backups().size(), refuseConnection == 2 ? 1 : 0);
}

void TestWorkflows::applyOnDisk()
{
    Disk disk;
    fake::Services services;
    TXMLHandler file(disk.path);
    QVERIFY(file.IsValid());
    // Changed on disk after the read, in a setting the pens do not touch: the backup holds what
    // the write replaces, not what was read.
    QByteArray before = fixture::Read(disk.path);
    before.replace("<Other>x</Other>", "<Other>changed by the driver</Other>");
    QVERIFY(fixture::Write(disk.path, before));
    // What the disk holds at each request to the services.
    QList<QPair<QString, QByteArray>> seen;
    services.observe = [&](const QString& what) {
        seen.append({what, fixture::Read(disk.path)});
        QCOMPARE(QFileInfo(disk.Backup()).isFile(), what.startsWith(QStringLiteral("start")));
    };
    QStringList log;
    Recorder progress(log);
    QVERIFY(ApplyChanges(file, disk.path, Edited(file), progress, Env(services)).Ok);

    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].second, before); // stopped before the write
    QVERIFY(seen[1].second.contains("0 0 700 300 1023 1023")); // started after it
    QVERIFY(seen[1].second.contains("changed by the driver"));
    QCOMPARE(fixture::Read(disk.path), seen[1].second);
    QCOMPARE(fixture::Read(disk.Backup()), before); // byte for byte what was overwritten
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
    const TOutcome outcome = command == 0 ? ApplyChanges(file, disk.path, pens, progress, Env(services))
        : command == 1                    ? SaveChanges(file, disk.path, pens, progress, Env(services))
                                          : QuickSave(file, disk.path, pens, progress, Env(services));
    QVERIFY(!outcome.Ok);
    QVERIFY2(outcome.Error.contains(QStringLiteral("reload it and edit again")), qPrintable(outcome.Error));
    QCOMPARE(fixture::Read(disk.path), changed);
    QVERIFY(disk.messages.Shown.isEmpty()); // the outcome says it, once
    QVERIFY(services.stopped.empty());
    QVERIFY(!QFileInfo::exists(disk.Backup())); // refused before anything was backed up
}

void TestWorkflows::restoreOnDisk_data()
{
    QTest::addColumn<QByteArray>("backupPoint");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("fileGone");
    using namespace fixture;
    const QByteArray prefs = Prefs(Tablet("Pad", Entry(0, Tip("0 0 100 900 1023 1023") + Eraser())));
    QTest::newRow("preference file") << prefs << true << false;
    // The point's bytes as they are, in whatever form and encoding.
    QByteArray utf16 = QStringEncoder(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom)
                           .encode(QString::fromUtf8(prefs).replace("<?xml version=\"1.0\"?>",
                                                                    "<?xml version='1.0' encoding='UTF-16'?>\r\n<!-- \u00e9 -->"));
    QTest::newRow("UTF-16") << utf16 << true << false;
    QTest::newRow("file gone (driver reinstalled)") << prefs << true << true;
    QTest::newRow("not XML") << QByteArray("garbage") << false << false;
    QTest::newRow("no tool settings") << Prefs(Tablet("Pad", "<E><ApplicationAssociated>0</ApplicationAssociated></E>"))
                                      << false << false;
    QTest::newRow("empty") << QByteArray() << false << false;
}

void TestWorkflows::restoreOnDisk()
{
    QFETCH(QByteArray, backupPoint);
    QFETCH(bool, restored);
    QFETCH(bool, fileGone);
    Disk disk;
    fake::Services services;
    QVERIFY(QDir().mkpath(disk.dir.path() + QStringLiteral("/Backup")));
    QVERIFY(!CanRestoreBackupPoint(disk.path));
    QVERIFY(fixture::Write(disk.BackupPoint(), backupPoint));
    QVERIFY(fixture::Write(BackupPointRecordName(disk.BackupPoint()), disk.path.toUtf8()));
    QVERIFY(CanRestoreBackupPoint(disk.path));
    QVERIFY(!CanRestoreBackupPoint(disk.path + QStringLiteral(".gone")));

    TXMLHandler file(disk.path);
    const QByteArray before = fixture::Read(disk.path);
    if (fileGone) {
        QVERIFY(QFile::remove(disk.path));
        QVERIFY(CanRestoreBackupPoint(disk.path));
        file.Reload();
    }
    QStringList log;
    Recorder progress(log);
    QCOMPARE(RestoreBackupPoint(file, disk.path, progress, Env(services)) == TRestore::Restored, restored);
    if (restored) {
        QCOMPARE(fixture::Read(disk.path), backupPoint); // byte for byte
        const Pen tip = TXMLHandler(disk.path).GetPens().value(0);
        QCOMPARE(QPoint(tip.P2X, tip.P2Y), QPoint(900, 100));
    } else {
        QCOMPARE(fixture::Read(disk.path), before);
    }
    // A backup of what the restore replaced; none when it replaced nothing.
    if (restored && !fileGone)
        QCOMPARE(fixture::Read(disk.Backup()), before);
    else
        QVERIFY(!QFileInfo::exists(disk.Backup()));
    QVERIFY(services.stopped.empty());
}

// Another program wrote the file after it was read: a write that changes nothing writes nothing
// and keeps no backup.
void TestWorkflows::nothingToWrite()
{
    Disk disk;
    fake::Services services;
    TXMLHandler file(disk.path);
    QByteArray theirs = fixture::Read(disk.path);
    theirs.replace("0 0 511 511", "0 0 300 700");
    QVERIFY(fixture::Write(disk.path, theirs));
    APen pens = file.GetPens();
    pens[0].P2X = 700; // as they set it
    pens[0].P2Y = 300;
    for (int command : {0, 1, 2}) {
        QStringList log;
        Recorder progress(log);
        const TOutcome outcome = command == 0 ? ApplyChanges(file, disk.path, pens, progress, Env(services))
            : command == 1                    ? SaveChanges(file, disk.path, pens, progress, Env(services))
                                              : QuickSave(file, disk.path, pens, progress, Env(services));
        QVERIFY2(outcome.Ok && outcome.Unchanged, qPrintable(outcome.Error));
        QCOMPARE(fixture::Read(disk.path), theirs);
        QVERIFY(!QFileInfo::exists(disk.dir.path() + QStringLiteral("/Backup")) || QDir(disk.dir.path() + QStringLiteral("/Backup")).isEmpty());
    }
    QVERIFY(services.stopped.empty());
}

// Each command that writes leaves the curves it wrote beside the settings: the file as written
// is no reset, the same file changed afterwards is.
void TestWorkflows::everyWriteIsRecorded()
{
    for (int command : {0, 1, 2, 3}) {
        Disk disk;
        fake::Services services;
        TXMLHandler file(disk.path);
        const QString old = disk.dir.path() + QStringLiteral("/old.dat");
        QVERIFY(fixture::Write(old, fixture::Read(disk.path).replace("0 0 511 511", "0 0 200 800")));
        QStringList log;
        Recorder progress(log);
        const APen pens = Edited(file);
        const bool ok = command == 0 ? ApplyChanges(file, disk.path, pens, progress, Env(services)).Ok
            : command == 1           ? SaveChanges(file, disk.path, pens, progress, Env(services)).Ok
            : command == 2           ? QuickSave(file, disk.path, pens, progress, Env(services)).Ok
                                     : RestoreBackup(file, disk.path, old, progress, Env(services)) == TRestore::Restored;
        QVERIFY(ok);
        QVERIFY2(QFileInfo(AppliedRecordName(disk.path)).isFile(), qPrintable(QString::number(command)));
        const TXMLHandler written(disk.path);
        QVERIFY(!FindReset(disk.path, written.GetPens(), written.GetTablets(), written.GetApps()));
        QVERIFY(fixture::Write(disk.path, fixture::Simple()));
        const TXMLHandler reset(disk.path);
        // The edit changed one pen; the restored backup held two others.
        QCOMPARE(FindReset(disk.path, reset.GetPens(), reset.GetTablets(), reset.GetApps())->Rows.size(), command == 3 ? 2 : 1);
    }
}

// The backup is a file of its own: a second name of the preference file, written in place
// later, does not reach it; and a write that fails keeps none.
void TestWorkflows::backupIsACopyOfItsOwn()
{
#ifdef Q_OS_WIN
    QSKIP("hard links and file-size limits are set up the POSIX way here");
#else
    Disk disk;
    fake::Services services;
    const QString alias = disk.dir.path() + QStringLiteral("/alias.dat");
    QVERIFY(::link(QFile::encodeName(disk.path).constData(), QFile::encodeName(alias).constData()) == 0);
    const QByteArray before = fixture::Read(disk.path);
    TXMLHandler file(disk.path);
    QStringList log;
    Recorder progress(log);
    QVERIFY(SaveChanges(file, disk.path, Edited(file), progress, Env(services)).Ok);
    QCOMPARE(fixture::Read(disk.Backup()), before);
    QVERIFY(fixture::Write(alias, "<written in place through the other name/>"));
    QCOMPARE(fixture::Read(disk.Backup()), before);
    struct stat backup {};
    QCOMPARE(::stat(QFile::encodeName(disk.Backup()).constData(), &backup), 0);
    QCOMPARE(backup.st_nlink, nlink_t(1));

    // The write falls short (as on a full disk): the file stays, and no new backup is kept.
    const QByteArray written = fixture::Read(disk.path);
    APen pens = file.GetPens();
    pens[1].P2X = std::numeric_limits<int32_t>::min(); // longer than what it replaces
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = rlim_t(written.size() + 2);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const TOutcome outcome = SaveChanges(file, disk.path, pens, progress, Env(services));
    setrlimit(RLIMIT_FSIZE, &old);
    QVERIFY(!outcome.Ok);
    QCOMPARE(fixture::Read(disk.path), written);
    QCOMPARE(QDir(disk.dir.path() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.bak")}, QDir::Files),
             QStringList{QFileInfo(disk.Backup()).fileName()});
#endif
}

void TestWorkflows::backupPointHoldsTheDocumentAsRead()
{
    Disk disk;
    TXMLHandler file(disk.path);
    // A link planted at the point's name is replaced, never written through.
    const QString victim = disk.dir.path() + QStringLiteral("/victim.txt");
    QVERIFY(fixture::Write(victim, "not to be touched"));
    CreateBackupPoint(file, disk.path);
#ifndef Q_OS_WIN
    QVERIFY(QFile::remove(disk.BackupPoint()));
    QVERIFY(QFile::link(victim, disk.BackupPoint()));
    CreateBackupPoint(file, disk.path);
    QVERIFY(!QFileInfo(disk.BackupPoint()).isSymLink());
    QCOMPARE(fixture::Read(victim), QByteArray("not to be touched"));
#endif
    QCOMPARE(fixture::Read(disk.BackupPoint()), fixture::Read(disk.path));
    QCOMPARE(BackupPointOf(disk.path), disk.BackupPoint());

    // No Backup folder to be had: the error goes to the caller.
    QVERIFY(QDir(disk.dir.path() + QStringLiteral("/Backup")).removeRecursively());
    QVERIFY(fixture::Write(disk.dir.path() + QStringLiteral("/Backup"), "a file"));
    QVERIFY_THROWS_EXCEPTION(FileError, CreateBackupPoint(file, disk.path));
}

// Two driver files, one Backup folder: each is restored from its own point only.
void TestWorkflows::backupPointBelongsToItsFile()
{
    Disk disk;
    fake::Services services;
    using namespace fixture;
    const QString second = disk.dir.path() + QStringLiteral("/Pen_Tablet.dat");
    QVERIFY(Write(second, Prefs(Tablet("Second", Entry(0, Tip("0 0 10 20 1023 1023"))))));
    TXMLHandler first(disk.path), other(second);
    TakeFirstBackupPoint(first, disk.path);
    QCOMPARE(BackupPointOf(disk.path), disk.BackupPoint());
    QVERIFY(BackupPointOf(second).isEmpty());
    QVERIFY(!CanRestoreBackupPoint(second));
    QStringList log;
    Recorder progress(log);
    const QByteArray secondBefore = Read(second);
    QVERIFY_THROWS_EXCEPTION(std::exception, RestoreBackupPoint(other, second, progress, Env(services)));
    QCOMPARE(Read(second), secondBefore);
    QVERIFY(log.isEmpty()); // refused before anything was asked of the services

    // The second file gets its own point, named after it; the first keeps FirstRunBackup.bak.
    TakeFirstBackupPoint(other, second);
    const QString own = BackupPointOf(second);
    QVERIFY2(QFileInfo(own).fileName().startsWith(QStringLiteral("FirstRunBackup_Pen_Tablet_")), qPrintable(own));
    QCOMPARE(TXMLHandler(own).GetTablets()[0].TabletName, QStringLiteral("Second"));
    QCOMPARE(BackupPointOf(disk.path), disk.BackupPoint());

    // Each restore writes its own point into its own file.
    QVERIFY(Write(second, Prefs(Tablet("Second", Entry(0, Tip("0 0 99 99 1023 1023"))))));
    const QByteArray firstBefore = Read(disk.path);
    TXMLHandler again(second);
    QCOMPARE(RestoreBackupPoint(again, second, progress, Env(services)), TRestore::Restored);
    QCOMPARE(TXMLHandler(second).GetTablets()[0].TabletName, QStringLiteral("Second"));
    QCOMPARE(TXMLHandler(second).GetPens()[0].P2Y, 10);
    QCOMPARE(Read(disk.path), firstBefore);
}

// FirstRunBackup.bak from an earlier version says nothing of its file: no load takes it over,
// no restore uses it until the user claims it.
void TestWorkflows::unrecordedBackupPointWaitsForTheUser()
{
    Disk disk;
    QVERIFY(QDir().mkpath(disk.dir.path() + QStringLiteral("/Backup")));
    QVERIFY(fixture::Write(disk.BackupPoint(), fixture::Simple()));
    QVERIFY(HasUnrecordedBackupPoint());
    TXMLHandler file(disk.path);
    TakeFirstBackupPoint(file, disk.path);
    QCOMPARE(QDir(disk.dir.path() + QStringLiteral("/Backup")).entryList(QDir::Files).size(), 1);
    QVERIFY(!CanRestoreBackupPoint(disk.path));
    ClaimUnrecordedBackupPoint(disk.path);
    QVERIFY(!HasUnrecordedBackupPoint());
    QVERIFY(CanRestoreBackupPoint(disk.path));
    QCOMPARE(BackupPointOf(disk.path), disk.BackupPoint());
}

// Another program saves the file while a write is under way: as the backup is copied, or once
// the new file is complete and about to take the old one's place. Their file stays, and the
// refused write keeps no backup and no record.
void TestWorkflows::anotherWriteAtTheLastMomentIsRefused_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("atTheCopy");
    QTest::addColumn<QByteArray>("theirs");
    using namespace fixture;
    const QByteArray tablet = Prefs(Tablet("Pad", Entry(0, Tip() + Eraser())) + Tablet("New", Entry(0, Tip())));
    for (int command : {0, 1})
        for (bool atTheCopy : {true, false}) {
            const char* name = command == 0 ? "apply" : "save";
            const char* when = atTheCopy ? "at the backup copy" : "right before the replace";
            QTest::addRow("%s, %s, another pen", name, when) << command << atTheCopy << EraserChanged();
            QTest::addRow("%s, %s, a tablet added", name, when) << command << atTheCopy << tablet;
        }
}

void TestWorkflows::anotherWriteAtTheLastMomentIsRefused()
{
    QFETCH(int, command);
    QFETCH(bool, atTheCopy);
    QFETCH(QByteArray, theirs);
    Disk disk;
    fake::Services services;
    Interrupted file(disk.path);
    std::atomic<int> written{0}; // the save copies beside the write, on another thread
    const auto theyWrite = [&] {
        if (written == 0)
            written = TheirWrite(disk.path, theirs) ? 1 : -1;
    };
    TCommandEnv env = Env(services);
    if (atTheCopy)
        env.Clock = [&] { theyWrite(); return Clock(); };
    else
        file.Meanwhile = theyWrite;
    QStringList log;
    Recorder progress(log);
    const TOutcome outcome = command == 0 ? ApplyChanges(file, disk.path, Edited(file), progress, env)
                                          : SaveChanges(file, disk.path, Edited(file), progress, env);
    QCOMPARE(written.load(), 1);
    QVERIFY(!outcome.Ok);
    QVERIFY2(outcome.Error.startsWith(QStringLiteral("The file on disk changed while the new values were being placed: ")),
             qPrintable(outcome.Error));
    QCOMPARE(fixture::Read(disk.path), theirs);
    QCOMPARE(QDir(disk.dir.path() + QStringLiteral("/Backup")).entryList({QStringLiteral("*.bak")}, QDir::Files), QStringList());
    QVERIFY(!QFileInfo::exists(AppliedRecordName(disk.path)));
    QVERIFY(disk.messages.Shown.isEmpty());
    QVERIFY(services.stopped.empty());
}

// The record of what was applied and the note that keeps the driver's curves are the program's
// own files: whatever was planted at their names is replaced, never written through or opened.
void TestWorkflows::recordAndKeepNoteReplaceWhatWasPlanted_data()
{
    QTest::addColumn<int>("planted"); // 0: a link to a victim, 1: a dangling link, 2: a FIFO
    QTest::newRow("link to a victim") << 0;
    QTest::newRow("dangling link") << 1;
    QTest::newRow("FIFO") << 2;
}

void TestWorkflows::recordAndKeepNoteReplaceWhatWasPlanted()
{
#ifdef Q_OS_WIN
    QSKIP("links and FIFOs are planted the POSIX way");
#else
    QFETCH(int, planted);
    Disk disk;
    fake::Services services;
    const QString victim = disk.dir.path() + QStringLiteral("/victim.txt");
    const QString nowhere = disk.dir.path() + QStringLiteral("/nowhere");
    QVERIFY(fixture::Write(victim, "not to be touched"));
    QVERIFY(QDir().mkpath(AppliedFolder()));
    int reader = -1; // a FIFO's reader: a write into it would neither block nor go unseen
    const auto plant = [&](const QString& name) {
        if (planted == 2) {
            if (::mkfifo(QFile::encodeName(name).constData(), 0600) != 0)
                return false;
            reader = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK);
            return reader >= 0;
        }
        return QFile::link(planted == 0 ? victim : nowhere, name);
    };
    const auto untouched = [&](const QString& name) {
        char byte = 0;
        const bool fifoEmpty = reader < 0 || ::read(reader, &byte, 1) <= 0;
        if (reader >= 0)
            ::close(reader);
        reader = -1;
        return fifoEmpty && fixture::Read(victim) == "not to be touched" && !QFileInfo::exists(nowhere)
            && QFileInfo(name).isFile() && !QFileInfo(name).isSymLink();
    };

    QVERIFY(plant(AppliedRecordName(disk.path)));
    TXMLHandler file(disk.path);
    QStringList log;
    Recorder progress(log);
    QVERIFY(SaveChanges(file, disk.path, Edited(file), progress, Env(services)).Ok);
    QVERIFY(untouched(AppliedRecordName(disk.path)));
    QVERIFY(AppliedSet(disk.path).has_value());
    QCOMPARE(CurvesOf(*AppliedSet(disk.path)), CurvesOf(disk.path));

    // The driver put other curves there; the user keeps them.
    QVERIFY(fixture::Write(disk.path, fixture::Simple()));
    const TXMLHandler reset(disk.path);
    const std::optional<TResetFinding> finding = FindReset(disk.path, reset.GetPens(), reset.GetTablets(), reset.GetApps());
    QVERIFY(finding.has_value());
    QVERIFY(plant(KeptNoteName(disk.path)));
    KeepDriversCurves(disk.path, *finding);
    QVERIFY(untouched(KeptNoteName(disk.path)));
    QVERIFY(!FindReset(disk.path, reset.GetPens(), reset.GetTablets(), reset.GetApps()));
#endif
}

// Each side keeps the curve rule, their union does not (the lower threshold raised there, the
// upper one lowered here): the pen is a conflict, never written as merged.
void TestWorkflows::mergeThatBreaksTheRuleIsAConflict()
{
    Disk disk(ThreePens());
    fake::Services services;
    TXMLHandler file(disk.path);
    QByteArray theirs = ThreePens();
    const QByteArray lower = "<LowerPressureThreshold>0</";
    theirs.replace(theirs.lastIndexOf(lower), lower.size(), "<LowerPressureThreshold>6000</");
    QVERIFY(TheirWrite(disk.path, theirs));
    QCOMPARE(TXMLHandler(disk.path).GetPens()[2].LowerPressureThreshold, 6000);
    APen pens = file.GetPens();
    pens[2].UpperPressureThreshold = 4000;
    QVERIFY(KeepsCurveRule(pens[2]) && KeepsCurveRule(TXMLHandler(disk.path).GetPens()[2]));

    QCOMPARE(file.ConflictingPens(pens), QStringList{PenTwo});
    QStringList log;
    Recorder progress(log);
    const TOutcome outcome = SaveChanges(file, disk.path, pens, progress, Env(services));
    QVERIFY(!outcome.Ok);
    QVERIFY2(outcome.Error.contains(PenTwo), qPrintable(outcome.Error));
    QCOMPARE(fixture::Read(disk.path), theirs);
    QVERIFY(!QFileInfo::exists(disk.Backup()));

    // Told to overwrite, the edit's curve goes in whole, and keeps the rule.
    file.SetOverwriteConflicts(true);
    QVERIFY(SaveChanges(file, disk.path, pens, progress, Env(services)).Ok);
    const Pen back = TXMLHandler(disk.path).GetPens()[2];
    QCOMPARE(back.UpperPressureThreshold, 4000);
    QCOMPARE(back.LowerPressureThreshold, 0);
}

// A value asked for (the command line's set, copy, import, fit) that equals the one read: where
// the disk holds another one there now, the write is a conflict, not "Nothing to write".
void TestWorkflows::askedValueTheFileDoesNotHold_data()
{
    QTest::addColumn<QByteArray>("curve"); // pen 2's control points on disk ("P1Y P1X P2Y P2X P3Y P3X")
    QTest::addColumn<bool>("conflict");
    QTest::newRow("as read") << QByteArray("0 0 4095 4095 8191 8191") << false;
    QTest::newRow("P2X changed there") << QByteArray("0 0 4095 1000 8191 8191") << true;
    QTest::newRow("a value not asked for changed there") << QByteArray("0 0 4095 4095 8191 8000") << false;
}

void TestWorkflows::askedValueTheFileDoesNotHold()
{
    QFETCH(QByteArray, curve);
    QFETCH(bool, conflict);
    Disk disk(ThreePens());
    fake::Services services;
    TXMLHandler file(disk.path);
    const QByteArray theirs = ThreePens().replace("0 0 4095 4095 8191 8191", curve);
    QVERIFY(TheirWrite(disk.path, theirs));
    QList<TCurveFieldSet> asked(3);
    asked[2].set(2);
    QCOMPARE(CurveFields[2].Member, &Pen::P2X);
    file.SetAskedValues(asked);
    QStringList log;
    Recorder progress(log);
    const TOutcome outcome = SaveChanges(file, disk.path, file.GetPens(), progress, Env(services));
    QCOMPARE(outcome.Ok, !conflict);
    QCOMPARE(outcome.Unchanged, !conflict);
    if (conflict)
        QVERIFY2(outcome.Error.contains(PenTwo), qPrintable(outcome.Error));
    QCOMPARE(fixture::Read(disk.path), theirs);
    QVERIFY(!QFileInfo::exists(disk.Backup()));
}

// Another program handed the profiles' numbers round: the settings read as Paint's are Draw's
// now. An edit of Paint's tip is refused instead of landing in Draw's.
void TestWorkflows::renumberedProfilesAreRefused()
{
    using namespace fixture;
    const auto file = [](const char* first, const char* second) {
        return Prefs(Tablet("Pad", Entry(0, Tip() + Eraser()) + Entry(1, Tip()) + Entry(2, Tip())),
                     Apps(QByteArray("<AppID0><ApplicationName>All</ApplicationName></AppID0><AppID1><ApplicationName>") + first
                          + "</ApplicationName></AppID1><AppID2><ApplicationName>" + second + "</ApplicationName></AppID2>"));
    };
    Disk disk(file("Paint", "Draw"));
    fake::Services services;
    TXMLHandler read(disk.path);
    const QByteArray theirs = file("Draw", "Paint");
    QVERIFY(TheirWrite(disk.path, theirs));
    APen pens = read.GetPens();
    QCOMPARE(pens[2].ApplicationAssociated, 1);
    pens[2].P2X = 300;
    QStringList log;
    Recorder progress(log);
    const TOutcome outcome = SaveChanges(read, disk.path, pens, progress, Env(services));
    QVERIFY(!outcome.Ok);
    QVERIFY2(outcome.Error.contains(QStringLiteral("profile \"Draw\" where those of profile \"Paint\" were read"))
                 && outcome.Error.contains(QStringLiteral("reload it and edit again")),
             qPrintable(outcome.Error));
    QCOMPARE(Read(disk.path), theirs);
    QVERIFY(!QFileInfo::exists(disk.Backup()));
}

// The record holds the pens as the file holds them after the write: another program's change to
// another pen, merged in, included.
void TestWorkflows::recordHoldsTheMergedPens()
{
    for (int command : {0, 1, 2}) {
        Disk disk;
        fake::Services services;
        TXMLHandler file(disk.path);
        QVERIFY(TheirWrite(disk.path, EraserChanged()));
        QStringList log;
        Recorder progress(log);
        const APen pens = Edited(file);
        const TOutcome outcome = command == 0 ? ApplyChanges(file, disk.path, pens, progress, Env(services))
            : command == 1                    ? SaveChanges(file, disk.path, pens, progress, Env(services))
                                              : QuickSave(file, disk.path, pens, progress, Env(services));
        QVERIFY2(outcome.Ok && !outcome.Unchanged, qPrintable(outcome.Error));
        const TXMLHandler written(disk.path);
        QCOMPARE(written.GetPens()[0].P2X, 300);
        QCOMPARE(written.GetPens()[1].P2X, 500);
        QVERIFY(AppliedSet(disk.path).has_value());
        QCOMPARE(CurvesOf(*AppliedSet(disk.path)), CurvesOf(disk.path));
        QVERIFY(!FindReset(disk.path, written.GetPens(), written.GetTablets(), written.GetApps()));
    }
}

QTEST_GUILESS_MAIN(TestWorkflows)
#include "tst_workflows.moc"
