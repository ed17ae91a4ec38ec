// Backup names and the timestamped backups: the document and the byte copy of the file.
#include "app_dir.h"
#include "backup_files.h"
#include "data_class_xml.h"
#include "file_io.h"
#include "file_stamp.h"
#include "pref_lock.h"
#include "prefs_fixture.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <QDir>
#include <QTest>

#include <csignal>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace fixture;

namespace {
// A handler whose backups are named by the test's clock.
class ClockedHandler : public TXMLHandler {
public:
    ClockedHandler(const QString& name, std::function<QDateTime()> clock)
        : TXMLHandler(name)
        , Clock(std::move(clock))
    {
    }

protected:
    QDateTime BackupTime() const override { return Clock(); }

private:
    std::function<QDateTime()> Clock;
};
} // namespace

class TestFileHandler : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    QString Prefs() const { return Dir.filePath(QStringLiteral("prefs.dat")); }
    QString App() const { return Dir.filePath(QStringLiteral("app")); }

private slots:
    void init()
    {
        SetAppDir(App());
        QDir(App()).removeRecursively();
        QVERIFY(QDir().mkpath(App()));
        QVERIFY(Write(Prefs(), Simple()));
    }

    void names_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::addColumn<QString>("name");
        QTest::newRow("afternoon") << QDateTime(QDate(2016, 3, 7), QTime(14, 5, 9)) << "Tablet_03-07-2016_14-05-09.bak";
        QTest::newRow("morning") << QDateTime(QDate(2024, 12, 1), QTime(9, 5, 3)) << "Tablet_12-01-2024_09-05-03.bak";
        QTest::newRow("midnight") << QDateTime(QDate(2025, 1, 31), QTime(0, 0, 0)) << "Tablet_01-31-2025_00-00-00.bak";
    }
    void names()
    {
        QFETCH(QDateTime, when);
        QFETCH(QString, name);
        QCOMPARE(AppDir(), App() + "/");
        QCOMPARE(BackupFolder(), App() + "/Backup");
        QCOMPARE(BackupPointName(), App() + "/Backup/FirstRunBackup.bak");
        QCOMPARE(TimestampedBackupName(when), App() + "/Backup/" + name);
    }

    void backupWritesTheDocumentInMemory()
    {
        const QDateTime when(QDate(2024, 12, 1), QTime(9, 5, 3));
        ClockedHandler h(Prefs(), [&] { return when; });
        APen pens = h.GetPens();
        pens[1].LowerPressureThreshold = 321;
        h.SetPens(pens);
        Messages messages;
        h.CreateBackup(); // creates the missing folder
        QVERIFY(messages.Shown.isEmpty());
        const QString name = TimestampedBackupName(when);
        TXMLHandler backup(name);
        QVERIFY(backup.IsValid());
        QCOMPARE(backup.GetPens()[1].LowerPressureThreshold, 321);
        QCOMPARE(TXMLHandler(Prefs()).GetPens()[1].LowerPressureThreshold, 0); // the file itself is untouched

        // Into the existing folder; the same second again gets a numbered name and the first stays.
        pens[1].LowerPressureThreshold = 5;
        h.SetPens(pens);
        h.CreateBackup();
        QCOMPARE(TXMLHandler(name).GetPens()[1].LowerPressureThreshold, 321);
        QCOMPARE(TXMLHandler(App() + "/Backup/Tablet_12-01-2024_09-05-03-2.bak").GetPens()[1].LowerPressureThreshold, 5);
        QCOMPARE(QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Both kinds of timestamped backup are new files: never over another, never through a link.
    void backupsAreNeverReplaced_data()
    {
        QTest::addColumn<bool>("copy"); // the byte copy of the file on disk, or the document
        QTest::newRow("document") << false;
        QTest::newRow("copy of the file") << true;
    }
    void backupsAreNeverReplaced()
    {
#ifdef Q_OS_WIN
        QSKIP("planted links are a POSIX case");
#endif
        QFETCH(bool, copy);
        const QDateTime when(QDate(2024, 12, 1), QTime(9, 5, 3));
        const auto clock = [&] { return when; }; // a clock that stands still
        QVERIFY(QDir().mkpath(BackupFolder()));
        const QString name = TimestampedBackupName(when);
        const QString victim = Dir.filePath(QStringLiteral("victim.txt"));
        QVERIFY(Write(victim, "not to be touched"));
        QVERIFY(QFile::link(victim, name));                                       // a planted link
        QVERIFY(QFile::link(Dir.filePath(QStringLiteral("nowhere")), App() + "/Backup/Tablet_12-01-2024_09-05-03-2.bak")); // a dangling one
        ClockedHandler h(Prefs(), clock);
        Messages messages;
        QStringList written;
        for (int i = 0; i < 3; ++i) {
            if (copy) {
                written << CopyToTimestampedBackup(Prefs(), clock());
            } else {
                h.CreateBackup();
            }
        }
        QVERIFY(messages.Shown.isEmpty());
        QCOMPARE(Read(victim), QByteArray("not to be touched"));
        QVERIFY(!QFile::exists(Dir.filePath(QStringLiteral("nowhere"))));
        for (const char* n : {"-3", "-4", "-5"}) {
            const QString backup = App() + "/Backup/Tablet_12-01-2024_09-05-03" + n + ".bak";
            QVERIFY2(QFileInfo(backup).isFile() && !QFileInfo(backup).isSymLink(), qPrintable(backup));
            if (copy)
                QCOMPARE(Read(backup), Simple()); // byte for byte
            else
                QVERIFY(TXMLHandler(backup).IsValid());
        }
        if (copy)
            QCOMPARE(written.last(), App() + "/Backup/Tablet_12-01-2024_09-05-03-5.bak");
        // No temporary file is left beside them (the copies are noted in the history's log).
        QStringList left = QDir(BackupFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        left.removeAll(QStringLiteral("Backups.log"));
        QCOMPARE(left.size(), 5);
    }

    // The backup holds the file's bytes whether the system lets it share them (same file system)
    // or it copies them (another one); a write replaces the file and leaves the backup as it was.
    void backupOnEitherFileSystemKeepsTheOldBytes_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("same file system") << QString();
        QTest::newRow("another file system") << QStringLiteral("/dev/shm");
    }
    void backupOnEitherFileSystemKeepsTheOldBytes()
    {
        QFETCH(QString, folder);
        if (!folder.isEmpty() && !QFileInfo(folder).isDir())
            QSKIP("no second file system here");
        QTemporaryDir other(folder.isEmpty() ? Dir.filePath(QStringLiteral("same-XXXXXX")) : folder + "/stylarix-XXXXXX");
        QVERIFY(other.isValid());
        const QString prefs = other.filePath(QStringLiteral("prefs.dat"));
        QVERIFY(Write(prefs, Simple()));
        const QString backup = CopyToTimestampedBackup(prefs, QDateTime(QDate(2024, 12, 1), QTime(9, 5, 3)));
        QCOMPARE(Read(backup), Simple());
        TXMLHandler h(prefs);
        APen pens = h.GetPens();
        pens[0].P2X = 123;
        h.SetPens(pens);
        h.Save();
        QVERIFY(Read(prefs) != Simple());
        QCOMPARE(Read(backup), Simple());
    }

    // A stamp is the same whether the bytes were hashed at once, read back piece by piece or
    // seen in the pieces a write hands over; one changed byte changes it.
    void stampsAgreeHoweverTheBytesAreCut()
    {
        QByteArray bytes(700'001, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) >> 3);
        const QString path = Dir.filePath(QStringLiteral("stamped.dat"));
        QVERIFY(Write(path, bytes));
        const TFileStamp whole = StampOf(path, bytes.constData(), size_t(bytes.size()));
        QCOMPARE(StampOnDisk(path), std::optional<TFileStamp>(whole));
        for (qsizetype piece : {qsizetype(1000), qsizetype(4099), qsizetype(1) << 18}) {
            TStampHash hash;
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                hash.Add(std::string_view(bytes.constData() + at, size_t(std::min(piece, bytes.size() - at))));
            QCOMPARE(StampOf(path, hash), whole);
        }
        bytes[500'000] = char(bytes[500'000] + 1);
        QVERIFY(Write(path, bytes));
        QVERIFY(StampOnDisk(path)->Hash != whole.Hash);
    }

    // No backup folder to be had: the copy says why.
    void copyWithoutFolderSaysWhy()
    {
        QVERIFY(Write(BackupFolder(), "a file where the folder should be"));
        QString error;
        try {
            CopyToTimestampedBackup(Prefs(), QDateTime::currentDateTime());
        } catch (const FileError& e) {
            error = QString::fromUtf8(e.what());
        }
        QVERIFY2(error.contains(QStringLiteral("is a file, not a folder")), qPrintable(error));
    }

    void invalidHandlerWritesNothing()
    {
        QVERIFY(Write(Prefs(), "not xml"));
        TXMLHandler h(Prefs());
        Messages messages;
        h.CreateBackup();
        QVERIFY(messages.Shown.isEmpty());
        QVERIFY(!QFileInfo::exists(BackupFolder()));
    }

    void folderThatCannotBeCreatedIsSkipped()
    {
        QVERIFY(Write(BackupFolder(), "a file where the folder should be"));
        TXMLHandler h(Prefs());
        Messages messages;
        h.CreateBackup();
        QVERIFY(messages.Shown.isEmpty());
    }

    void failureNamesTheFileItTried()
    {
        // The clock moves on between readings; the message must name the first name formed.
        int reading = 0;
        const QString tried = TimestampedBackupName(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        ClockedHandler h(Prefs(), [&] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9 + reading++)); });
        Messages messages;
        // A file-size limit makes the write fall short, as a full disk would.
#ifdef Q_OS_WIN
        QSKIP("a file-size limit is a POSIX case");
#else
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        h.CreateBackup();
        setrlimit(RLIMIT_FSIZE, &old);
#endif
        QCOMPARE(messages.Shown, QStringList{QStringLiteral("Unable to create backup: ") + QDir::toNativeSeparators(tried)});
        QCOMPARE(reading, 1);

        // The handler goes on working.
        QVERIFY(h.IsValid());
        h.SaveToFile(Dir.filePath(QStringLiteral("after.dat")));
        QVERIFY(QFileInfo::exists(Dir.filePath(QStringLiteral("after.dat"))));
    }

    // One writer at a time; a lock left by a writer that died is taken over at once.
    void lockIsOneWriterAtATime()
    {
        TPrefFileLock first(Prefs()), second(Prefs());
        QVERIFY(first.Acquire(0));
        // How Qt names this machine in its lock files (on Windows not always as QSysInfo does).
        const QByteArray host = Read(TPrefFileLock::LockFileName(Prefs())).split('\n').value(2);
        QVERIFY(!second.Acquire(50));
        QVERIFY2(second.Problem().contains(QStringLiteral("is being changed by tst_file_handler (process %1").arg(QCoreApplication::applicationPid())),
                 qPrintable(second.Problem()));
        first.Release();
        QVERIFY(second.Acquire(0));
        second.Release();
        QVERIFY(!QFile::exists(TPrefFileLock::LockFileName(Prefs())));

        QVERIFY(Write(TPrefFileLock::LockFileName(Prefs()), "999999\nstylarix-cli\n" + host + "\n"));
        QVERIFY2(first.Acquire(0), qPrintable(first.Problem()));
    }

    // Only a plain file is a lock file: whatever else stands at the lock's name is never opened
    // (a pipe would keep a writer waiting for ever) and is waited on like a held lock.
    void lockNameThatIsNoFile_data()
    {
        QTest::addColumn<QString>("kind");
#ifndef Q_OS_WIN
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a dead writer's lock") << "link";
        QTest::newRow("dangling link") << "dangling";
#endif
        QTest::newRow("folder") << "folder";
    }
    void lockNameThatIsNoFile()
    {
        QFETCH(QString, kind);
        const QString name = TPrefFileLock::LockFileName(Prefs());
        const QString target = Dir.filePath(QStringLiteral("elsewhere"));
        const QByteArray dead = "999999\nstylarix-cli\n" + QSysInfo::machineHostName().toUtf8() + "\n";
        QFile::remove(target);
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(name));
        } else if (kind == QLatin1String("link")) {
            QVERIFY(Write(target, dead));
            QVERIFY(QFile::link(target, name));
        } else if (kind == QLatin1String("dangling")) {
            QVERIFY(QFile::link(target, name));
        } else {
#ifndef Q_OS_WIN
            QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
#endif
        }
        TPrefFileLock lock(Prefs());
        const bool taken = lock.Acquire(300);
        const bool kept = QFileInfo(name).isSymLink() || QFileInfo::exists(name);
        QDir().rmdir(name);
        QFile::remove(name);
        QVERIFY(!taken);
        QVERIFY(kept);
        QVERIFY2(lock.Problem().contains(QDir::toNativeSeparators(name) + QStringLiteral(" is not a regular file")), qPrintable(lock.Problem()));
        if (kind == QLatin1String("link"))
            QCOMPARE(Read(target), dead);

#ifndef Q_OS_WIN
        // Nor is the guard of a takeover opened when it is a pipe.
        if (kind == QLatin1String("fifo")) {
            QVERIFY(Write(name, QByteArray()));
            QFile old(name);
            QVERIFY(old.open(QIODevice::ReadWrite));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
            old.close();
            const QString guard = name + QStringLiteral(".rmlock");
            QCOMPARE(::mkfifo(QFile::encodeName(guard).constData(), 0600), 0);
            QVERIFY(!lock.Acquire(300));
            QFile::remove(guard);
            QFile::remove(name);
            QVERIFY2(lock.Problem().contains(QDir::toNativeSeparators(name)), qPrintable(lock.Problem()));
        }
#endif
    }

    void penCopiesAreIndependent()
    {
        TXMLHandler h(Prefs());
        const APen held = h.GetPens();
        Pen copy = held[0];
        copy.P2X = 999;
        QVERIFY(held[0].P2X != 999);
        APen edited = h.GetPens();
        edited[0].P1Y = 123; // writing detaches: the handler's array keeps its values
        QVERIFY(h.GetPens()[0].P1Y != 123);
    }
};

QTEST_GUILESS_MAIN(TestFileHandler)
#include "tst_file_handler.moc"
