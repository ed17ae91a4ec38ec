// The driver's own files under APPDATA, by name and on disk.
#include "system_files.h"
#include "prefs_fixture.h"

#include <QDir>
#include <QTest>

#include <filesystem>

// Points APPDATA at a temporary folder holding a single driver file, then checks the name lookup
// and the on-disk test against it. initTestCase must run first, since both later tests depend on
// the variable and on Pen_Tablet.dat being there.
class TestSystemFiles : public QObject {
    Q_OBJECT

    QTemporaryDir AppData;

private slots:
    void initTestCase()
    {
        qputenv("APPDATA", QFile::encodeName(AppData.path()));
        QVERIFY(QDir().mkpath(AppData.filePath(QStringLiteral("WTablet"))));
        QVERIFY(fixture::Write(AppData.filePath(QStringLiteral("WTablet/Pen_Tablet.dat")), "x"));
    }

    void names()
    {
        QCOMPARE(SystemFileName(0), QDir::toNativeSeparators(AppData.path() + "/WTablet/Wacom_Tablet.dat"));
        QCOMPARE(SystemFileName(2), QDir::toNativeSeparators(AppData.path() + "/WTablet/ISD_Tablet.dat"));
        // Names are numbered from 0; the first number past the last name gives an empty string.
        QVERIFY(SystemFileName(3).isEmpty());
    }

    void onDisk_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("system");
        QTest::newRow("as named") << "WTablet/Pen_Tablet.dat" << true;
        // Resolves to the same file, so comparing path text alone would give the wrong answer.
        QTest::newRow("another spelling") << "WTablet/./../WTablet/Pen_Tablet.dat" << true;
        QTest::newRow("a link to it") << "link.dat" << true;
        QTest::newRow("a copy") << "copy.dat" << false;
        // This is the name SystemFileName(0) gives, but no such file was written, so a matching
        // name is not enough.
        QTest::newRow("not there") << "WTablet/Wacom_Tablet.dat" << false;
    }
    void onDisk()
    {
        QFETCH(QString, path);
        QFETCH(bool, system);
        // A symbolic link on every system (QFile::link makes a shell shortcut on Windows).
        std::error_code ignored;
        std::filesystem::create_symlink(AppData.filePath(QStringLiteral("WTablet/Pen_Tablet.dat")).toStdWString(),
                                        AppData.filePath(QStringLiteral("link.dat")).toStdWString(), ignored);
        if (path == QLatin1String("link.dat") && ignored)
            QSKIP("symbolic links cannot be made here");
        // Holds the same single byte as Pen_Tablet.dat, so equal content must not make it a system
        // file.
        QVERIFY(fixture::Write(AppData.filePath(QStringLiteral("copy.dat")), "x"));
        QCOMPARE(IsSystemFileOnDisk(AppData.filePath(path)), system);
    }
};

QTEST_GUILESS_MAIN(TestSystemFiles)
#include "tst_system_files.moc"
