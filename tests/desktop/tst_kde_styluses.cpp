// KDE Plasma's tablet settings through KConfig in its helper, on a private XDG_CONFIG_HOME, and
// KWin's live update against a stand-in KWin on a private session bus.

#include "kde_styluses.h"
#include "kwin_standin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A kcminputrc as KDE leaves it, with a mouse, a pointer default and a hand-written comment
// beside two tablets: one with its own curve and range, one on KWin's default curve.
const QByteArray Fixture = R"(# set up by hand
[Keyboard]
NumLock=0

[Libinput][1133][49295][Logitech USB Optical Mouse]
PointerAcceleration=0.2

[Libinput][1386][855][Wacom Intuos Pro M Pen]
OutputArea=0,0,1,1
TabletToolPressureCurve=0.1,0.2;0.8,0.9;
TabletToolPressureRangeMax=0.95
TabletToolPressureRangeMin=0.05

[Libinput][1386][890][Wacom One Pen]
OutputArea=0,0,1,1

[Libinput][Defaults][Pointer]
NaturalScroll=true
)";

// A target is "kde:" followed by vendor, product and name with slashes between them, the same
// three parts as in the group header: [Libinput][1386][855][Wacom Intuos Pro M Pen] becomes
// kde:1386/855/Wacom Intuos Pro M Pen.
const QString ProTarget = QStringLiteral("kde:1386/855/Wacom Intuos Pro M Pen");
const QString OneTarget = QStringLiteral("kde:1386/890/Wacom One Pen");

// A file that can't be opened reads as empty, so a comparison with the fixture or a search for a
// key then fails instead of passing by accident.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because QVERIFY and QCOMPARE leave the function with a bare return when they fail.
// The folder must exist already, since QFile creates none.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A helper stand-in: a shell script, executable.
QString Script(const QString& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return {};
    // Closing flushes the buffered script before it is run, and the system may refuse to execute a
    // file that is still open for writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

// Takes the two curve points first, then the range as min and max. The fixture's file lists the
// max key before the min key, so take care when copying values across.
TKdeCurve Curve(double x1, double y1, double x2, double y2, double min, double max)
{
    TKdeCurve curve;
    curve.Curve = {x1, y1, x2, y2};
    curve.RangeMin = min;
    curve.RangeMax = max;
    return curve;
}

// The pointer leads into the caller's list, so that list has to outlive it. An unknown target
// gives null.
const TDesktopStylus* Find(const QList<TDesktopStylus>& styluses, const QString& target)
{
    for (const TDesktopStylus& stylus : styluses)
        if (stylus.Target == target)
            return &stylus;
    return nullptr;
}

} // namespace

// The tests share one temporary home and one settings file. The environment is set once before the
// first test, and the file is written afresh before each test and each data row, so a test may
// change or delete it without upsetting the next.
class TestKdeStyluses : public QObject {
    Q_OBJECT

    QTemporaryDir Home;
    QString Rc;

private slots:
    void initTestCase()
    {
        // Without a valid folder its path would be empty, and the settings path built from it
        // would start at the root of the file system.
        QVERIFY(Home.isValid());
        // Set before a TKdeStyluses is made. The helper runs as a child process and inherits the
        // environment, so it works in the same private folder as the test.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home.path() + QStringLiteral("/config")));
        // Only ever a private bus: run by CTest under dbus-run-session, or none at all.
        if (qgetenv("STYLARIX_PRIVATE_BUS") != "1")
            qputenv("DBUS_SESSION_BUS_ADDRESS", QFile::encodeName("unix:path=" + Home.path() + "/no-bus"));
        QVERIFY(QDir().mkpath(Home.path() + QStringLiteral("/config")));
        Rc = Home.path() + QStringLiteral("/config/kcminputrc");
    }

    void init() { WriteAll(Rc, Fixture); }

    void listsTheTabletGroupsOfTheUsersFile()
    {
        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        QCOMPARE(kde.ConfigPath(), Rc);
        // Starts non-empty so that the comparison below shows a successful read clears the text,
        // not merely leaves it alone.
        QString problem = QStringLiteral("stale");
        const QList<TDesktopStylus> styluses = kde.Styluses(&problem);
        QCOMPARE(problem, QString());
        QCOMPARE(styluses.size(), 2); // neither the mouse nor the defaults

        const TDesktopStylus* pro = Find(styluses, ProTarget);
        QVERIFY(pro);
        QCOMPARE(pro->Name, QStringLiteral("Wacom Intuos Pro M Pen"));
        // std::get throws if the stylus holds another desktop's curve, so this checks the kind of
        // curve as well as its numbers.
        QCOMPARE(std::get<TKdeCurve>(pro->Tip), Curve(0.1, 0.2, 0.8, 0.9, 0.05, 0.95));
        QCOMPARE(std::get<TKdeCurve>(pro->Eraser), std::get<TKdeCurve>(pro->Tip)); // one curve per device

        const TDesktopStylus* one = Find(styluses, OneTarget);
        QVERIFY(one);
        // This group has only OutputArea, so curve and range both come from the defaults for
        // missing keys.
        QCOMPARE(std::get<TKdeCurve>(one->Tip), TKdeCurve{}); // KWin's default: the straight line over 0..1
    }

    void noFileMeansNoStylusesAndNothingToSay()
    {
        QVERIFY(QFile::remove(Rc));
        QString problem = QStringLiteral("stale");
        QVERIFY(TKdeStyluses(QStringLiteral(STYLARIX_KCONFIG)).Styluses(&problem).isEmpty());
        QCOMPARE(problem, QString());
    }

    void aValueThatIsNoCurveIsSaid_data()
    {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("said");
        // Two points are needed and "0.1,0.2;" holds one. A word parses to none and gets the same
        // message.
        QTest::newRow("one point") << QByteArray("TabletToolPressureCurve=0.1,0.2;\n") << "needs two points";
        QTest::newRow("words") << QByteArray("TabletToolPressureCurve=soft\n") << "needs two points";
        QTest::newRow("point outside") << QByteArray("TabletToolPressureCurve=0.1,1.5;0.8,0.9;\n") << "outside 0..1";
        // Each value is within 0..1 by itself, but a minimum of 0.9 above a maximum of 0.1 leaves
        // no pressure between them.
        QTest::newRow("range turned round") << QByteArray("TabletToolPressureRangeMin=0.9\nTabletToolPressureRangeMax=0.1\n") << "is empty";
        QTest::newRow("range not a number") << QByteArray("TabletToolPressureRangeMax=full\n") << "outside 0..1";
    }
    void aValueThatIsNoCurveIsSaid()
    {
        QFETCH(QByteArray, keys);
        QFETCH(QString, said);
        // The broken group is added behind the intact fixture, so the two good tablets must still
        // be listed and the problem can only come from this group.
        WriteAll(Rc, Fixture + "\n[Libinput][1386][999][Broken Pen]\n" + keys);
        QString problem;
        const QList<TDesktopStylus> styluses = TKdeStyluses(QStringLiteral(STYLARIX_KCONFIG)).Styluses(&problem);
        // The others are still there; the broken one is named with why.
        QCOMPARE(styluses.size(), 2);
        QVERIFY2(problem.contains(QStringLiteral("[Libinput][1386][999][Broken Pen]")), qPrintable(problem));
        QVERIFY2(problem.contains(said), qPrintable(problem));
    }

    void aWriteKeepsTheRestOfTheFile()
    {
        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        // These are sums of powers of two, such as 0.0625 = 1/16 and 0.9375 = 15/16. They are
        // exact both as doubles and as short decimals, so going through text and back can't change
        // them.
        const TKdeCurve wanted = Curve(0.25, 0.125, 0.75, 0.875, 0.0625, 0.9375);
        // Written through the eraser end on purpose: the device has a single curve, so the tip
        // must read back the same values below.
        QCOMPARE(kde.Write(ProTarget, TStylusEnd::Eraser, wanted), QString());

        const QList<TDesktopStylus> styluses = kde.Styluses();
        QCOMPARE(styluses.size(), 2);
        QCOMPARE(std::get<TKdeCurve>(Find(styluses, ProTarget)->Tip), wanted);
        QCOMPARE(std::get<TKdeCurve>(Find(styluses, ProTarget)->Eraser), wanted);
        QCOMPARE(std::get<TKdeCurve>(Find(styluses, OneTarget)->Tip), TKdeCurve{});

        // Every other group and key as it was (KConfig, like KWin's own writes, drops comments).
        const QByteArray after = ReadAll(Rc);
        // Each string spans a line break, so it also checks that a key still sits directly under
        // its own group or neighbour. The last one places the new curve right after OutputArea in
        // a tablet's group.
        for (const char* kept : {"[Keyboard]\nNumLock=0\n", "[Libinput][1133][49295][Logitech USB Optical Mouse]\nPointerAcceleration=0.2\n",
                                 "[Libinput][1386][890][Wacom One Pen]\nOutputArea=0,0,1,1\n",
                                 "[Libinput][Defaults][Pointer]\nNaturalScroll=true\n", "OutputArea=0,0,1,1\nTabletToolPressureCurve="})
            QVERIFY2(after.contains(kept), kept);
        QVERIFY(after.contains("TabletToolPressureCurve=0.25,0.125;0.75,0.875;\n"));

        // Both ends now have it, and with no KWin on the bus that is said too.
        QVERIFY(kde.LastNote().contains(QLatin1String(KdeNote::SharedCurve)));
        QVERIFY(kde.LastNote().contains(QLatin1String(KdeNote::NoKWin)));
    }

    void aLinkedFileStaysALink()
    {
        // Settings kept elsewhere and linked in, as dotfile managers do.
        const QString kept = Home.path() + QStringLiteral("/dotfiles-kcminputrc");
        WriteAll(kept, Fixture);
        // The plain file from init has to go first, because QFile::link fails when the link's name
        // is already taken.
        QVERIFY(QFile::remove(Rc));
        QVERIFY(QFile::link(kept, Rc));
        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        QCOMPARE(kde.Write(OneTarget, TStylusEnd::Tip, Curve(0.5, 0, 1, 0.5, 0, 1)), QString());
        // Replacing the file by renaming a new one over this path would leave a plain file here
        // and the linked one unchanged. The next check reads the link's destination for that
        // reason.
        QVERIFY(QFileInfo(Rc).isSymLink());
        QVERIFY(ReadAll(kept).contains("[Libinput][1386][890][Wacom One Pen]\nOutputArea=0,0,1,1\nTabletToolPressureCurve=0.5,0;1,0.5;"));
        // Drops the link so that init creates a plain file again. Opening the path for writing
        // would otherwise follow the link into the kept file.
        QVERIFY(QFile::remove(Rc));
    }

    void refusedWritesLeaveTheFileAlone_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("gnomeCurve");
        QTest::addColumn<QString>("said");
        QTest::newRow("not a device") << "kde:wacom" << false << "is not a KDE stylus";
        QTest::newRow("vendor not a number") << "kde:wacom/855/Wacom Intuos Pro M Pen" << false << "is not a KDE stylus";
        QTest::newRow("GNOME's target") << "gnome:abc" << false << "is not a KDE stylus";
        QTest::newRow("no such group") << "kde:1386/999/Nobody's Pen" << false << "holds no tablet [Libinput][1386][999][Nobody's Pen]";
        // This group does exist in the file, so finding a matching header is not enough: it must
        // also be a tablet's.
        QTest::newRow("a mouse") << "kde:1133/49295/Logitech USB Optical Mouse" << false << "holds no tablet";
        QTest::newRow("GNOME's curve") << ProTarget << true << "A KDE stylus takes a KDE curve.";
    }
    void refusedWritesLeaveTheFileAlone()
    {
        QFETCH(QString, target);
        QFETCH(bool, gnomeCurve);
        QFETCH(QString, said);
        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        // Both branches are wrapped in TDesktopCurve because the conditional operator needs one
        // common type for its two results.
        const TDesktopCurve curve = gnomeCurve ? TDesktopCurve(TGnomeCurve{}) : TDesktopCurve(Curve(0.2, 0.2, 0.8, 0.8, 0, 1));
        const QString why = kde.Write(target, TStylusEnd::Tip, curve);
        QVERIFY2(why.contains(said), qPrintable(why));
        // Compared byte for byte, including the hand-written comment. KConfig drops comments when
        // it writes, so even a rewrite with unchanged values would show up here.
        QCOMPARE(ReadAll(Rc), Fixture);
        QCOMPARE(kde.LastNote(), QString());
    }

    void aHelperThatFailsIsSaid_data()
    {
        QTest::addColumn<QByteArray>("script"); // empty: no helper at all
        QTest::addColumn<QString>("said");
        QTest::newRow("missing") << QByteArray() << "helper";
        QTest::newRow("prints no list") << QByteArray("echo hello\n") << "printed no list of groups";
        QTest::newRow("a group without its device") << QByteArray("echo '{\"groups\":[{\"vendor\":\"1\"}]}'\n")
                                                    << "a group without its device";
        QTest::newRow("fails with a reason") << QByteArray("echo 'kconfig: noise' >&2; echo 'the disk is gone' >&2; exit 1\n")
                                             << "the disk is gone";
        // $$ is the script's own process id, so it dies from a signal and has no exit code to
        // report.
        QTest::newRow("killed") << QByteArray("kill -9 $$\n") << "stopped";
    }
    void aHelperThatFailsIsSaid()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, said);
        // The "absent" folder is never created, so this path can't name a helper that happens to
        // exist.
        const QString helper = script.isEmpty() ? Home.path() + QStringLiteral("/absent/stylarix-kconfig")
                                                : Script(Home.path(), QStringLiteral("helper.sh"), script);
        TKdeStyluses kde(helper);
        QString problem;
        QVERIFY(kde.Styluses(&problem).isEmpty());
        QVERIFY2(problem.contains(said), qPrintable(problem));
        // Listing and writing both depend on the helper, so the same failure has to come out of
        // either call, by way of problem there and the returned text here.
        const QString why = kde.Write(ProTarget, TStylusEnd::Tip, Curve(0.2, 0.2, 0.8, 0.8, 0, 1));
        QVERIFY2(why.contains(said), qPrintable(why));
        QCOMPARE(ReadAll(Rc), Fixture);
    }

    void aFileChangedMeanwhileIsNotOverwritten()
    {
        // Somebody (System Settings, KWin itself) writes the file while the helper works on the copy.
        const QString helper = Script(Home.path(), QStringLiteral("busy.sh"),
                                      "if [ \"$1\" = apply ]; then printf '[Mouse]\\nX11LibInputXAccelProfileFlat=true\\n' >> '"
                                          + QFile::encodeName(Rc) + "'; fi\nexec '" STYLARIX_KCONFIG "' \"$@\"\n");
        // The script appends to the settings file only when called with "apply", then hands over
        // to the real helper with the same arguments. The helper itself therefore succeeds, and
        // the refusal comes from the file having changed.
        TKdeStyluses kde(helper);
        const QString why = kde.Write(ProTarget, TStylusEnd::Tip, Curve(0.2, 0.2, 0.8, 0.8, 0, 1));
        QVERIFY2(why.contains(QStringLiteral("changed while the new values were being placed")), qPrintable(why));
        const QByteArray after = ReadAll(Rc);
        QVERIFY(after.endsWith("X11LibInputXAccelProfileFlat=true\n")); // theirs stays
        // The old curve is still there, so the new 0.2,0.2;0.8,0.8 was given up and not merged
        // into the changed file.
        QVERIFY(after.contains("TabletToolPressureCurve=0.1,0.2;0.8,0.9;"));
    }

    void kwinAppliesTheValuesLive()
    {
        if (qgetenv("STYLARIX_PRIVATE_BUS") != "1")
            QSKIP("needs a private session bus: run through CTest, under dbus-run-session");
        TStandInKWin kwin;
        auto* mouse = kwin.Add<TStandInDevice>(QStringLiteral("event2"));
        mouse->Name = QStringLiteral("Wacom Intuos Pro M Pen"); // the same name, but not a tablet tool
        mouse->Vendor = 1386;
        mouse->Product = 855;
        mouse->TabletTool = false;
        mouse->Pointer = true;
        // Differs from the pen by product number alone, 856 against 855, while the mouse above
        // differs in its kind. Matching by name, or by the ids without the tablet check, would
        // reach one of them.
        auto* other = kwin.Add<TStandInDevice>(QStringLiteral("event4"));
        other->Name = QStringLiteral("Wacom Intuos Pro M Pen");
        other->Vendor = 1386;
        other->Product = 856; // another model
        auto* pen = kwin.Add<TStandInDevice>(QStringLiteral("event5"));
        pen->Name = QStringLiteral("Wacom Intuos Pro M Pen");
        pen->Vendor = 1386;
        pen->Product = 855;
        QVERIFY(kwin.Start());

        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        const TKdeCurve wanted = Curve(0.25, 0.125, 0.75, 0.875, 0.0625, 0.9375);
        QCOMPARE(kde.Write(ProTarget, TStylusEnd::Tip, wanted), QString());
        QVERIFY2(kde.LastNote().contains(QLatin1String(KdeNote::KWinTook)), qPrintable(kde.LastNote()));
        // The live device must receive the curve in its text form, as the file does, with the
        // range as two separate numbers.
        QCOMPARE(pen->PressureCurve, wanted.CurveText());
        QCOMPARE(pen->PressureRangeMin, 0.0625);
        QCOMPARE(pen->PressureRangeMax, 0.9375);
        for (const TStandInDevice* untouched : {mouse, other}) {
            QCOMPARE(untouched->PressureCurve, QStringLiteral("0,0;1,1;"));
            QCOMPARE(untouched->PressureRangeMin, 0.0);
        }

        // A tablet KWin does not see now gets its values when it comes.
        QCOMPARE(kde.Write(OneTarget, TStylusEnd::Tip, wanted), QString());
        QVERIFY2(kde.LastNote().contains(QLatin1String(KdeNote::NotConnected)), qPrintable(kde.LastNote()));
    }

    void aKWinThatRefusesTheValuesIsSaidNotFailed()
    {
        if (qgetenv("STYLARIX_PRIVATE_BUS") != "1")
            QSKIP("needs a private session bus: run through CTest, under dbus-run-session");
        TStandInKWin kwin;
        // Its name and ids match the target exactly, so it is the device chosen for the live
        // update and the note can't be about a missing tablet.
        auto* pen = kwin.Add<TStandInFixedDevice>(QStringLiteral("event5"));
        pen->Name = QStringLiteral("Wacom Intuos Pro M Pen");
        pen->Vendor = 1386;
        pen->Product = 855;
        QVERIFY(kwin.Start());
        TKdeStyluses kde(QStringLiteral(STYLARIX_KCONFIG));
        QCOMPARE(kde.Write(ProTarget, TStylusEnd::Tip, Curve(0.2, 0.2, 0.8, 0.8, 0, 1)), QString()); // the file is written
        QVERIFY(ReadAll(Rc).contains("TabletToolPressureCurve=0.2,0.2;0.8,0.8;"));
        // The returned text covers the file alone. Trouble with the live update goes to LastNote
        // and names the property that was not taken.
        QVERIFY2(kde.LastNote().contains(QStringLiteral("KWin did not take pressureCurve at once")), qPrintable(kde.LastNote()));
    }
};

// Runs on QCoreApplication, so the tests need no display. Files, child processes and D-Bus work
// without one.
QTEST_GUILESS_MAIN(TestKdeStyluses)
#include "tst_kde_styluses.moc"
