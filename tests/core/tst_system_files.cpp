// The driver's own files under APPDATA, by name and on disk.
#include "system_files.h"
#include "prefs_fixture.h"

#include <QDir>
#include <QTest>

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
        QVERIFY(SystemFileName(3).isEmpty());
    }

    void onDisk_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("system");
        QTest::newRow("as named") << "WTablet/Pen_Tablet.dat" << true;
        QTest::newRow("another spelling") << "WTablet/./../WTablet/Pen_Tablet.dat" << true;
        QTest::newRow("a link to it") << "link.dat" << true;
        QTest::newRow("a copy") << "copy.dat" << false;
        QTest::newRow("not there") << "WTablet/Wacom_Tablet.dat" << false;
    }
    void onDisk()
    {
        QFETCH(QString, path);
        QFETCH(bool, system);
        QFile::link(AppData.filePath(QStringLiteral("WTablet/Pen_Tablet.dat")), AppData.filePath(QStringLiteral("link.dat")));
        QVERIFY(fixture::Write(AppData.filePath(QStringLiteral("copy.dat")), "x"));
        QCOMPARE(IsSystemFileOnDisk(AppData.filePath(path)), system);
    }
};

QTEST_GUILESS_MAIN(TestSystemFiles)
#include "tst_system_files.moc"
