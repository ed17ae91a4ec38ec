// stylarix-cli run as a person or a script would run it, on small files.
#include "curve_file.h"
#include "curve_set.h"
#include "curve_values.h"
#include "data_class_xml.h"
#include "hand_generator.h"
#include "messages.h"
#include "pen_document.h"
#include "pressure_fit.h"
#include "pref_lock.h"
#include "../core/prefs_fixture.h"

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace fixture;

namespace {
struct Run {
    int Status = -1;
    QByteArray Out, Err;
};

Run Cli(const QStringList& arguments, const QString& appData = QString(), const QString& program = QStringLiteral(STYLARIX_CLI))
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("APPDATA"), appData);
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// Two tablets; pens 0..3 on the first (tip, eraser, tip, eraser), 4 on the second.
QByteArray TwoTablets()
{
    return Prefs(Tablet("Pad", Entry(0, Tip("0 0 100 100 1023 1023") + Eraser()) + Entry(1, Tip() + Eraser()))
                     + Tablet("Display", Entry(0, Tip())),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}

// The program copied into its own folder, so that its Backup folder is the test's own.
QString ProgramIn(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/Backup"));
    const QString program = folder + QStringLiteral("/stylarix-cli");
    QFile::copy(QStringLiteral(STYLARIX_CLI), program);
    return program;
}

#ifndef Q_OS_WIN
// Runs a shell line with the program as $0, for what QProcess cannot say: names that are not
// UTF-8, limits on memory.
Run Shell(const QString& line, const QString& program = QStringLiteral(STYLARIX_CLI))
{
    return Cli({QStringLiteral("-c"), line, program}, QString(), QStringLiteral("/bin/sh"));
}
#endif

// A linear curve of resolution 2047, and an ordinary hand's strokes recorded through it.
Pen Linear2047()
{
    Pen linear;
    linear.PressureResolution = 2047;
    linear.P2X = linear.P2Y = 1023;
    linear.P3X = linear.P3Y = linear.UpperPressureThreshold = 2047;
    return linear;
}
TPressureRecording LinearHand()
{
    return RecordHand(THand{}, Linear2047());
}

// Pens 0, 1 (tip, eraser of All) keep the rule; pen 2 (Paint's tip) holds its lower threshold
// above the upper one, as a file may; pen 3 is Paint's eraser.
QByteArray CrossedInFile()
{
    return Prefs(Tablet("Pad", Entry(0, Tip() + Eraser())
                                   + Entry(1, Settings("TransducerTipButtonSettings", "Tip", "0 0 511 511 1023 1023", 500, 600)
                                               + Eraser())),
                 Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                      "<AppID1><ApplicationName>Paint</ApplicationName></AppID1>"));
}

QStringList BackupFiles()
{
    return QDir(QFileInfo(QStringLiteral(STYLARIX_CLI)).absolutePath() + QStringLiteral("/Backup"))
        .entryList({QStringLiteral("Tablet_*.bak")}, QDir::Files);
}
} // namespace

class TestCli : public QObject {
    Q_OBJECT

    QTemporaryDir Dir;
    QString File() const { return Dir.filePath(QStringLiteral("prefs.dat")); }

private slots:
    void init() { QVERIFY(Write(File(), TwoTablets())); }

    void listAsTextAndJson()
    {
        const Run text = Cli({QStringLiteral("list"), File()});
        QCOMPARE(text.Status, 0);
        QVERIFY(text.Out.contains("Tablet 1: Display"));
        QVERIFY(text.Out.contains("Paint (Eraser)"));

        const Run json = Cli({QStringLiteral("list"), File(), QStringLiteral("--json")});
        QCOMPARE(json.Status, 0);
        const QJsonArray tablets = QJsonDocument::fromJson(json.Out).object().value("tablets").toArray();
        QCOMPARE(tablets.size(), 2);
        const QJsonArray rows = tablets[0].toObject().value("rows").toArray();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0].toObject().value("row").toString(), QStringLiteral("All (Tip)"));
        QCOMPARE(rows[0].toObject().value("P2X").toInt(), 100);
        QCOMPARE(rows[3].toObject().value("pen").toInt(), 3);
        QCOMPARE(tablets[1].toObject().value("rows").toArray()[0].toObject().value("pen").toInt(), 4);
    }

    void showAsJson()
    {
        const Run run = Cli({QStringLiteral("show"), File(), QStringLiteral("1"), QStringLiteral("--json")});
        QCOMPARE(run.Status, 0);
        const QJsonObject pen = QJsonDocument::fromJson(run.Out).object();
        QCOMPARE(pen.value("ButtonName").toString(), QStringLiteral("Eraser"));
        QCOMPARE(pen.value("PressureResolution").toInt(), 1023);
        QCOMPARE(pen.value("UpperPressureThreshold").toInt(), 1023);
        QCOMPARE(pen.value("rows").toArray()[0].toString(), QStringLiteral("All (Eraser)"));
    }

    void setClampsAndSays()
    {
        const QStringList before = BackupFiles();
        const Run run = Cli({QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("P2X=5000"),
                             QStringLiteral("P2Y=-7"), QStringLiteral("LowerPressureThreshold=12")});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Err.contains("P2X: 5000 is outside 0..1023; set to 1023"));
        QVERIFY(run.Err.contains("P2Y: -7"));
        const APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[2].P2X, 1023);
        QCOMPARE(pens[2].P2Y, 0);
        QCOMPARE(pens[2].LowerPressureThreshold, 12);
        QCOMPARE(pens[0].P2X, 100); // others untouched
        QCOMPARE(BackupFiles().size(), before.size() + 1); // a new timestamped backup, whatever the second
    }

    void badRequestsWriteNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("pen out of range") << QStringList{"set", "FILE", "5", "P1X=1"} << 2;
        QTest::newRow("not a curve field") << QStringList{"set", "FILE", "0", "PressureResolution=1"} << 2;
        QTest::newRow("value not a number") << QStringList{"set", "FILE", "0", "P1X=ten"} << 2;
        QTest::newRow("copy target out of range") << QStringList{"copy", "FILE", "0", "1", "9"} << 2;
        QTest::newRow("copy without targets") << QStringList{"copy", "FILE", "0"} << 2;
        QTest::newRow("negative pen") << QStringList{"show", "FILE", "-1"} << 2;
        QTest::newRow("unknown command") << QStringList{"apply", "FILE"} << 2;
        QTest::newRow("json with set") << QStringList{"set", "FILE", "0", "P1X=1", "--json"} << 2;
        QTest::newRow("fit without a recording") << QStringList{"fit", "FILE", "0"} << 2;
        QTest::newRow("--set with set") << QStringList{"set", "FILE", "0", "P1X=1", "--set"} << 2;
        QTest::newRow("fit --no-backup without --set") << QStringList{"fit", "FILE", "0", "FILE", "--no-backup"} << 2;
        QTest::newRow("fit a missing recording") << QStringList{"fit", "FILE", "0", "FILE.missing", "--set"} << 1;
        QTest::newRow("fit a preference file") << QStringList{"fit", "FILE", "0", "FILE", "--set"} << 1;
    }
    void badRequestsWriteNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        arguments.replaceInStrings(QStringLiteral("FILE"), File());
        const QByteArray before = Read(File());
        const Run run = Cli(arguments);
        QCOMPARE(run.Status, status);
        QVERIFY(!run.Err.isEmpty());
        QCOMPARE(Read(File()), before);
    }

    void unreadableFile()
    {
        QVERIFY(Write(File(), "<root><TabletArray>"));
        const QByteArray before = Read(File());
        const QStringList backups = BackupFiles();
        for (const QStringList& arguments : {QStringList{"set", File(), "0", "P1X=1"}, QStringList{"copy", File(), "0", "1"},
                                             QStringList{"check", File()}, QStringList{"list", File()}}) {
            const Run run = Cli(arguments);
            QCOMPARE(run.Status, 1);
            QVERIFY(run.Err.contains("not well-formed XML"));
        }
        QCOMPARE(Read(File()), before);
        QCOMPARE(BackupFiles(), backups);
        QCOMPARE(Cli({QStringLiteral("check"), Dir.filePath(QStringLiteral("absent.dat"))}).Status, 1);
        QVERIFY(Write(File(), TwoTablets()));
        QCOMPARE(Cli({QStringLiteral("check"), File()}).Status, 0);
    }

    void copyToAllApplications()
    {
        const Run run = Cli({QStringLiteral("copy"), File(), QStringLiteral("0"), QStringLiteral("--all-applications")});
        QCOMPARE(run.Status, 0);
        const APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[2].P2X, 100); // the other tip of the same tablet
        QCOMPARE(pens[1].P2X, 511); // an eraser: another tool end
        QCOMPARE(pens[3].P2X, 511);
        QCOMPARE(pens[4].P2X, 511); // a tip of another tablet
    }

    void copyToNamedPens()
    {
        QCOMPARE(Cli({QStringLiteral("copy"), File(), QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("4")}).Status, 0);
        const APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[3].P2X, 100);
        QCOMPARE(pens[3].ButtonName, QStringLiteral("Eraser")); // only the eight values travel
        QCOMPARE(pens[4].P2X, 100);
        QCOMPARE(pens[2].P2X, 511);
    }

    void searchesTheDriversFiles()
    {
        QTemporaryDir appData;
        const QString folder = appData.filePath(QStringLiteral("WTablet"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(Cli({QStringLiteral("list")}, appData.path()).Status, 1); // none there

        QVERIFY(Write(folder + QStringLiteral("/Pen_Tablet.dat"), TwoTablets()));
        const Run one = Cli({QStringLiteral("list")}, appData.path());
        QCOMPARE(one.Status, 0);
        QVERIFY(one.Out.contains("Pen_Tablet.dat"));

        QVERIFY(Write(folder + QStringLiteral("/ISD_Tablet.dat"), TwoTablets()));
        const Run two = Cli({QStringLiteral("list")}, appData.path());
        QCOMPARE(two.Status, 2); // names them and asks for one
        QVERIFY(two.Err.contains("Pen_Tablet.dat"));
        QVERIFY(two.Err.contains("ISD_Tablet.dat"));
    }

    // Every line of a message starts with the tool's name, a list under it indented; an unset
    // APPDATA is said in words; the help tells force from opacity.
    void messagesNameTheTool()
    {
        QVERIFY(Write(File(), TwoTablets()));
        for (const QStringList& arguments : {QStringList{QStringLiteral("--frobnicate")}, QStringList{QStringLiteral("list")},
                                             QStringList{QStringLiteral("show"), File(), QStringLiteral("9")},
                                             QStringList{QStringLiteral("check"), Dir.filePath(QStringLiteral("none.dat"))}}) {
            const Run run = Cli(arguments);
            QVERIFY(run.Status != 0);
            QVERIFY(!run.Err.isEmpty());
            for (const QByteArray& line : run.Err.split('\n'))
                QVERIFY2(line.isEmpty() || line.startsWith("stylarix-cli: ") || line.startsWith(' '), line.constData());
        }
        const Run unset = Cli({QStringLiteral("list")});
        QVERIFY2(unset.Err.startsWith("stylarix-cli: No driver preference file was found: the APPDATA variable is not set"),
                 unset.Err.constData());
        const QByteArray help = Cli({QStringLiteral("--help")}).Out;
        QVERIFY(help.contains("X is a point's opacity") && help.contains("Y its force"));
    }

    // Two writers at once: the second waits for the first and works on what it wrote.
    void twoWritersLoseNothing()
    {
        for (int round = 0; round < 5; ++round) {
            QVERIFY(Write(File(), TwoTablets()));
            QProcess first, second;
            first.start(QStringLiteral(STYLARIX_CLI), {QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2X=10")});
            second.start(QStringLiteral(STYLARIX_CLI), {QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("P2X=20")});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const APen pens = TXMLHandler(File()).GetPens();
            QCOMPARE(pens[0].P2X, 10);
            QCOMPARE(pens[2].P2X, 20);
        }
    }

    // A writer that does not finish: the next one gives up after a while and names it.
    void lockedFileNamesItsHolder()
    {
        TPrefFileLock held(File());
        QVERIFY(held.Acquire(0));
        const QByteArray before = Read(File());
        const Run run = Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2X=10")});
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains("is being changed by tst_cli (process " + QByteArray::number(QCoreApplication::applicationPid())),
                 run.Err.constData());
        QVERIFY(run.Err.contains(QDir::toNativeSeparators(TPrefFileLock::LockFileName(File())).toUtf8()));
        QCOMPARE(Read(File()), before);
        // Readers are not held up.
        QCOMPARE(Cli({QStringLiteral("check"), File()}).Status, 0);
    }

    // copy gives each target only what its resolution holds, and says so, as set does; nothing
    // outside 0..resolution is ever written.
    void valuesStayWithinTheResolution()
    {
        QVERIFY(Write(File(), Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 5000 6000 8191 8191", 8191, 10, 8191))
                                                      + Entry(1, Tip()) + Entry(2, Settings("TransducerTipButtonSettings", "Tip", "0 0 1 1 1 1", 1, 0, -1))))));
        const Run copy = Cli({QStringLiteral("copy"), File(), QStringLiteral("0"), QStringLiteral("--all-applications")});
        QCOMPARE(copy.Status, 0);
        QVERIFY2(copy.Err.contains("Pen 1, P2X: 6000 is outside 0..1023; set to 1023"), copy.Err.constData());
        APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[1].P2Y, 1023);
        QCOMPARE(pens[1].P3X, 1023);
        QCOMPARE(pens[1].LowerPressureThreshold, 10);
        QCOMPARE(pens[2].P2X, 0); // a negative resolution leaves only 0
        const Run set = Cli({QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("P1X=-1"), QStringLiteral("P2X=5")});
        QCOMPARE(set.Status, 0);
        pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[2].P1X, 0);
        QCOMPARE(pens[2].P2X, 0);
    }

    // The lower threshold above the upper one: no command writes it; set leaves one that the
    // file already held where it is, and check names it.
    void crossedThresholdsRefused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("told");
        QTest::newRow("set both") << QStringList{"set", "FILE", "0", "UpperPressureThreshold=900", "LowerPressureThreshold=1000"}
                                  << "Pen 0: LowerPressureThreshold: 1000 is above UpperPressureThreshold (900)";
        QTest::newRow("set one, still crossed") << QStringList{"set", "FILE", "2", "LowerPressureThreshold=550"}
                                                << "Pen 2: LowerPressureThreshold: 550 is above UpperPressureThreshold (500)";
        QTest::newRow("set the upper below the lower") << QStringList{"set", "FILE", "3", "UpperPressureThreshold=-3", "LowerPressureThreshold=7"}
                                                       << "Pen 3: LowerPressureThreshold: 7 is above UpperPressureThreshold (0)";
        QTest::newRow("copy") << QStringList{"copy", "FILE", "2", "1", "0"}
                              << "Pen 1: LowerPressureThreshold: 600 is above UpperPressureThreshold (500)";
        QTest::newRow("copy to all applications") << QStringList{"copy", "FILE", "2", "--all-applications"}
                                                  << "Pen 0: LowerPressureThreshold: 600 is above UpperPressureThreshold (500)";
        QTest::newRow("import") << QStringList{"import", "FILE", "0", "CURVE"}
                                << "LowerPressureThreshold: 600 is above UpperPressureThreshold (500); nothing was written";
    }
    void crossedThresholdsRefused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, told);
        QVERIFY(Write(File(), CrossedInFile()));
        const QString curve = Dir.filePath(QStringLiteral("crossed.stylarix-curve"));
        QVERIFY(Write(curve, CurveFileText(TXMLHandler(File()).GetPens()[2])));
        arguments.replaceInStrings(QStringLiteral("FILE"), File()).replaceInStrings(QStringLiteral("CURVE"), curve);
        const QByteArray before = Read(File());
        const QStringList backups = BackupFiles();
        const Run run = Cli(arguments);
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains(told.toUtf8()), run.Err.constData());
        QVERIFY2(run.Err.contains("nothing was written"), run.Err.constData());
        QCOMPARE(Read(File()), before);
        QCOMPARE(BackupFiles(), backups);
    }

    void crossedThresholdsInTheFile()
    {
        QVERIFY(Write(File(), CrossedInFile()));
        const Run check = Cli({QStringLiteral("check"), File()});
        QCOMPARE(check.Status, 1);
        QVERIFY2(check.Out.contains("Pen 2: LowerPressureThreshold: 600 is above UpperPressureThreshold (500)"), check.Out.constData());

        // Another value of that pen: written, and the pair it did not touch is noted, not refused.
        const Run other = Cli({QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("P2X=300")});
        QCOMPARE(other.Status, 0);
        QVERIFY2(other.Err.contains("Pen 2 already holds LowerPressureThreshold: 600 is above UpperPressureThreshold (500); left as it is"),
                 other.Err.constData());
        APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[2].P2X, 300);
        QCOMPARE(pens[2].LowerPressureThreshold, 600);

        // Putting the pair in order is what the rule asks for; then check has nothing to say.
        QCOMPARE(Cli({QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("LowerPressureThreshold=500")}).Status, 0);
        const Run clean = Cli({QStringLiteral("check"), File()});
        QCOMPARE(clean.Status, 0);
        QVERIFY(clean.Out.contains("a usable preference file"));
    }

    // The window's document and every command decide by the same breaks of the rule: on a pen
    // whose file already holds its thresholds crossed, both take or refuse the same edit.
    void frontEndsAgreeOnAHeldBreak_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("set a point of the crossed pen") << QStringList{"set", "FILE", "2", "P2X=300"} << true;
        QTest::newRow("set the pair, still crossed") << QStringList{"set", "FILE", "2", "LowerPressureThreshold=550"} << false;
        QTest::newRow("set the value it holds") << QStringList{"set", "FILE", "2", "LowerPressureThreshold=600"} << true;
        QTest::newRow("copy over the crossed pen") << QStringList{"copy", "FILE", "0", "2"} << true;
        QTest::newRow("copy the crossed pen onto another") << QStringList{"copy", "FILE", "2", "0"} << false;
        QTest::newRow("import over the crossed pen") << QStringList{"import", "FILE", "2", "CURVE"} << true;
        QTest::newRow("import-all over the crossed pen") << QStringList{"import-all", "FILE", "SET"} << true;
        QTest::newRow("fit the crossed pen") << QStringList{"fit", "FILE", "2", "RECORDING", "--set"} << true;
    }
    void frontEndsAgreeOnAHeldBreak()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        QVERIFY(Write(File(), CrossedInFile()));
        const TXMLHandler read(File());
        const APen held = read.GetPens();
        // The file's curves with pen 2's pair in order, as a curve and as a set (neither takes a
        // curve that breaks the rule).
        APen ordered = held;
        ordered[2].LowerPressureThreshold = 400;
        ordered[2].P2X = 300;
        const QString curve = Dir.filePath(QStringLiteral("ordered.stylarix-curve"));
        QVERIFY(Write(curve, CurveFileText(ordered[2])));
        const TCurveSet set = CurveSetOf(ordered, read.GetTablets(), read.GetApps());
        const QString setFile = Dir.filePath(QStringLiteral("ordered.stylarix-curves"));
        QVERIFY(Write(setFile, CurveSetText(set)));
        const TPressureRecording recording = LinearHand();
        const QString strokes = Dir.filePath(QStringLiteral("hand.stylarix-recording"));
        QVERIFY(Write(strokes, RecordingFileText(recording)));

        // The same edit through the document, as the window makes it.
        TMessageCapture messages;
        TPenDocument doc;
        QCOMPARE(doc.Load(File()), TPenDocument::TLoad::Loaded);
        const QString command = arguments[0];
        const int pen = arguments.size() > 2 ? arguments[2].toInt() : -1;
        bool taken = false;
        if (command == QLatin1String("set")) {
            Pen values = held[pen];
            for (const QString& word : arguments.mid(3))
                for (const CurveField& f : CurveFields)
                    if (word.section(QLatin1Char('='), 0, 0) == QLatin1String(f.Name))
                        values.*f.Member = word.section(QLatin1Char('='), 1).toInt();
            taken = doc.SetCurve(pen, values, command);
        } else if (command == QLatin1String("copy")) {
            doc.ShowPen(arguments[3].toInt());
            taken = doc.PasteCurve(held[pen]);
        } else if (command == QLatin1String("import")) {
            doc.ShowPen(pen);
            taken = doc.TakeCurve(std::get<TCurveFile>(ReadCurveFile(Read(curve))), command, curve);
        } else if (command == QLatin1String("import-all")) {
            const TImportPreview preview = std::get<TImportPreview>(PreviewImport(set, held, read.GetTablets(), read.GetApps()));
            QList<int> changed;
            for (const TImportRow& row : preview.Rows)
                if (row.What == TImportRow::Changed)
                    changed << row.PenIndex;
            taken = doc.SetCurves(preview.Pens, changed, command, command);
        } else {
            Pen values = held[pen];
            std::get<TCurveProposal>(FitCurve(recording, false, values.PressureResolution)).ApplyTo(values);
            taken = doc.SetCurve(pen, values, command);
        }
        QCOMPARE(taken, accepted);
        QCOMPARE(messages.Texts.isEmpty(), accepted);

        arguments.replaceInStrings(QStringLiteral("FILE"), File())
            .replaceInStrings(QStringLiteral("CURVE"), curve)
            .replaceInStrings(QStringLiteral("SET"), setFile)
            .replaceInStrings(QStringLiteral("RECORDING"), strokes);
        const Run run = Cli(arguments);
        QVERIFY2((run.Status == 0) == accepted, run.Err.constData());
        const APen written = TXMLHandler(File()).GetPens();
        const APen& expected = accepted ? doc.Pens() : held;
        for (qsizetype i = 0; i < written.size(); ++i)
            QVERIFY2(SameCurve(written[i], expected[i]), qPrintable(QStringLiteral("pen %1").arg(i)));
    }

    // No backup, no write, unless asked for; a copy of the program keeps its Backup apart.
    void noWriteWithoutBackup()
    {
        const QString bin = Dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString program = bin + QStringLiteral("/stylarix-cli");
        QVERIFY(QFile::copy(QStringLiteral(STYLARIX_CLI), program));
        QVERIFY(Write(bin + QStringLiteral("/Backup"), "a file where the folder should be"));
        const QByteArray before = Read(File());
        const QStringList set{QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2X=10")};
        const Run refused = Cli(set, QString(), program);
        QCOMPARE(refused.Status, 1);
        QVERIFY2(refused.Err.contains("Unable to create backup: ") && refused.Err.contains("is a file, not a folder"),
                 refused.Err.constData());
        QCOMPARE(Read(File()), before);
        const Run forced = Cli(set + QStringList{QStringLiteral("--no-backup")}, QString(), program);
        QCOMPARE(forced.Status, 0);
        QCOMPARE(TXMLHandler(File()).GetPens()[0].P2X, 10);
    }

    // FILE must be a regular file: a pipe would keep the reader waiting for ever.
    void fifoIsRefused()
    {
#ifdef Q_OS_WIN
        QSKIP("named pipes in the file system are a POSIX case");
#else
        const QString fifo = Dir.filePath(QStringLiteral("pipe.dat"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Run run = Cli({QStringLiteral("check"), fifo});
        QCOMPARE(run.Status, 1);
        QVERIFY2(run.Err.contains("not a regular file"), run.Err.constData());
#endif
    }

    // A curve travels between pens of different resolutions as a file, or on standard output.
    void exportAndImport()
    {
        QVERIFY(Write(File(), Prefs(Tablet("Pad", Entry(0, Settings("TransducerTipButtonSettings", "Tip", "0 0 4000 6000 8191 8191", 8191, 10, 8191))
                                                      + Entry(1, Tip()) + Entry(2, Tip()) + Entry(3, Eraser())))));
        const QString curve = Dir.filePath(QStringLiteral("soft.stylarix-curve"));
        QCOMPARE(Cli({QStringLiteral("export"), File(), QStringLiteral("0"), curve}).Status, 0);
        const Run printed = Cli({QStringLiteral("export"), File(), QStringLiteral("0")});
        QCOMPARE(printed.Out, Read(curve));
        const Run one = Cli({QStringLiteral("import"), File(), QStringLiteral("1"), curve});
        QCOMPARE(one.Status, 0);
        APen pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[1].P2X, 749); // 6000 / 8191 of 1023, to the nearest
        QCOMPARE(pens[1].P2Y, 500);
        QCOMPARE(pens[1].UpperPressureThreshold, 1023);
        QCOMPARE(pens[2].P2X, 511); // untouched
        QCOMPARE(Cli({QStringLiteral("import"), File(), QStringLiteral("1"), curve, QStringLiteral("--all-applications")}).Status, 0);
        pens = TXMLHandler(File()).GetPens();
        QCOMPARE(pens[2].P2X, 749);
        QCOMPARE(pens[3].P2X, 511); // the eraser: another tool end

        // A newer format version, or anything malformed, changes nothing.
        QByteArray newer = Read(curve);
        newer.replace("\"version\": 1", "\"version\": 9");
        QVERIFY(Write(curve, newer));
        const QByteArray before = Read(File());
        const Run refused = Cli({QStringLiteral("import"), File(), QStringLiteral("2"), curve});
        QCOMPARE(refused.Status, 1);
        QVERIFY2(refused.Err.contains("format version 9"), refused.Err.constData());
        QCOMPARE(Read(File()), before);
    }

    // A curve fitted to a recording: printed as text or JSON, written only with --set, and written
    // then as set writes.
    void fitToARecording()
    {
        const Pen linear = Linear2047();
        const TPressureRecording recording = RecordHand(THand{}, linear);
        const QString strokes = Dir.filePath(QStringLiteral("hand.stylarix-recording"));
        QVERIFY(Write(strokes, RecordingFileText(recording)));
        const std::array<int32_t, 8> proposed = std::get<TCurveProposal>(FitCurve(recording, false, 1023)).Values();
        QStringList words;
        for (int32_t v : proposed)
            words << QString::number(v);
        const QByteArray before = Read(File());
        const QStringList backups = BackupFiles();

        const Run text = Cli({QStringLiteral("fit"), File(), QStringLiteral("0"), strokes});
        QCOMPARE(text.Status, 0);
        QVERIFY2(text.Out.contains("current:  0 0 100 100 1023 1023 "), text.Out.constData());
        QVERIFY2(text.Out.contains("proposed: " + words.join(' ').toUtf8() + "\n"), text.Out.constData());
        QVERIFY(!text.Out.contains("Note:"));
        const Run json = Cli({QStringLiteral("fit"), File(), QStringLiteral("0"), strokes, QStringLiteral("--json")});
        QCOMPARE(json.Status, 0);
        const QJsonObject values = QJsonDocument::fromJson(json.Out).object();
        QCOMPARE(values.size(), 8);
        for (size_t i = 0; i < 8; ++i)
            QCOMPARE(values.value(QLatin1String(CurveFields[i].Name)).toInt(-1), proposed[i]);
        QCOMPARE(Read(File()), before);
        QCOMPARE(BackupFiles(), backups);

        // --json with --set: standard output stays the object alone.
        const Run set = Cli({QStringLiteral("fit"), File(), QStringLiteral("0"), strokes, QStringLiteral("--set"), QStringLiteral("--json")});
        QCOMPARE(set.Status, 0);
        QCOMPARE(QJsonDocument::fromJson(set.Out).object(), values);
        QVERIFY2(set.Err.contains("Wrote 1 pen to"), set.Err.constData());
        const APen pens = TXMLHandler(File()).GetPens();
        for (size_t i = 0; i < 8; ++i)
            QCOMPARE(pens[0].*CurveFields[i].Member, proposed[i]);
        QCOMPARE(pens[2].P2X, 511); // no other pen
        QCOMPARE(BackupFiles().size(), backups.size() + 1);

        // The eraser's pen and a recording of the tip alone: nothing to fit.
        const QByteArray written = Read(File());
        const Run eraser = Cli({QStringLiteral("fit"), File(), QStringLiteral("1"), strokes, QStringLiteral("--set")});
        QCOMPARE(eraser.Status, 1);
        QVERIFY2(eraser.Err.contains("no pressure from the eraser"), eraser.Err.constData());
        QCOMPARE(Read(File()), written);

        // Strokes drawn through a curve that hides most of their force: said, and still proposed.
        Pen early = linear;
        early.P3Y = early.UpperPressureThreshold = 600;
        QVERIFY(Write(strokes, RecordingFileText(RecordHand(THand{}, early))));
        const Run hidden = Cli({QStringLiteral("fit"), File(), QStringLiteral("2"), strokes});
        QCOMPARE(hidden.Status, 0);
        QVERIFY2(hidden.Out.contains("Note: " + SharperFitNote.toUtf8()), hidden.Out.constData());
    }

    // The history of one file, newest first, and a restore of any of its backups; the file's
    // present content is backed up first, and a damaged file can be restored too.
    void backupsAndRestore()
    {
        const QString bin = Dir.filePath(QStringLiteral("history"));
        QVERIFY(QDir().mkpath(bin + QStringLiteral("/Backup")));
        const QString program = bin + QStringLiteral("/stylarix-cli");
        QVERIFY(QFile::copy(QStringLiteral(STYLARIX_CLI), program));
        QVERIFY(Write(bin + QStringLiteral("/Backup/Tablet_notes.bak"), "not a backup name"));
        QVERIFY(Write(bin + QStringLiteral("/Backup/Tablet_01-02-2020_03-04-05.bak"), "from an earlier version"));
        for (const char* value : {"P2X=150", "P2X=200"})
            QCOMPARE(Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QLatin1String(value)}, QString(), program).Status, 0);
        const QString other = Dir.filePath(QStringLiteral("other.dat"));
        QVERIFY(Write(other, TwoTablets()));
        QCOMPARE(Cli({QStringLiteral("set"), other, QStringLiteral("0"), QStringLiteral("P2X=5")}, QString(), program).Status, 0);

        const Run listed = Cli({QStringLiteral("backups"), File(), QStringLiteral("--json")}, QString(), program);
        QCOMPARE(listed.Status, 0);
        const QJsonArray backups = QJsonDocument::fromJson(listed.Out).object().value("backups").toArray();
        QCOMPARE(backups.size(), 4); // two of this file, one unrecorded, one whose name says nothing
        const QString t0 = backups[0].toObject().value("time").toString(), t1 = backups[1].toObject().value("time").toString();
        QVERIFY(t0 > t1 || (t0 == t1 && backups[0].toObject().value("name").toString().endsWith(QStringLiteral("-2.bak"))));
        QVERIFY(backups[0].toObject().value("recorded").toBool());
        QCOMPARE(backups[2].toObject().value("name").toString(), QStringLiteral("Tablet_01-02-2020_03-04-05.bak"));
        QVERIFY(!backups[2].toObject().value("recorded").toBool());
        QCOMPARE(backups[3].toObject().value("name").toString(), QStringLiteral("Tablet_notes.bak"));
        QVERIFY(backups[3].toObject().value("time").isNull());

        // The newest backup holds the file before the last set: P2X 150.
        QVERIFY(Write(File(), "damaged"));
        const Run restored = Cli({QStringLiteral("restore"), File(), backups[0].toObject().value("name").toString()}, QString(), program);
        QCOMPARE(restored.Status, 0);
        QCOMPARE(TXMLHandler(File()).GetPens()[0].P2X, 150);
        const Run after = Cli({QStringLiteral("backups"), File(), QStringLiteral("--json")}, QString(), program);
        const QJsonArray now = QJsonDocument::fromJson(after.Out).object().value("backups").toArray();
        QCOMPARE(now.size(), 5);
        QCOMPARE(Read(now[0].toObject().value("path").toString()), QByteArray("damaged")); // taken first

        QCOMPARE(Cli({QStringLiteral("restore"), File(), QStringLiteral("Tablet_notes.bak")}, QString(), program).Status, 1);
        QCOMPARE(Cli({QStringLiteral("restore"), File(), QStringLiteral("no-such.bak")}, QString(), program).Status, 2);
        QCOMPARE(TXMLHandler(File()).GetPens()[0].P2X, 150);

        // The backup's bytes exactly, also where the file is gone.
        const QString backup = backups[1].toObject().value("path").toString();
        QVERIFY(QFile::remove(File()));
        const Run again = Cli({QStringLiteral("restore"), File(), QFileInfo(backup).fileName()}, QString(), program);
        QVERIFY2(again.Status == 0, again.Err.constData());
        QCOMPARE(Read(File()), Read(backup));
    }

    // Values the file already holds: nothing is written, no backup is made, and it says so.
    void nothingToWrite()
    {
        const QStringList before = BackupFiles();
        const QByteArray bytes = Read(File());
        const Run run = Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2X=100")});
        QCOMPARE(run.Status, 0);
        QCOMPARE(run.Out, QByteArray("Nothing to write: the file already holds these curves.\n"));
        QCOMPARE(Read(File()), bytes);
        QCOMPARE(BackupFiles(), before);
    }

    // An empty FILE is a mistake in a script, never a request for the driver's own file.
    void emptyFileIsBadUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("set") << QStringList{"set", "", "0", "P2X=1"};
        QTest::newRow("copy") << QStringList{"copy", "", "0", "1"};
        QTest::newRow("list") << QStringList{"list", ""};
        QTest::newRow("restore") << QStringList{"restore", "", "x.bak"};
    }
    void emptyFileIsBadUsage()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir appData;
        const QString driver = appData.filePath(QStringLiteral("WTablet/Wacom_Tablet.dat"));
        QVERIFY(QDir().mkpath(QFileInfo(driver).path()));
        QVERIFY(Write(driver, TwoTablets()));
        const Run run = Cli(arguments, appData.path());
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.contains("FILE is empty"), run.Err.constData());
        QCOMPARE(Read(driver), TwoTablets());
    }

    // export writes only a new file, or with --force a regular file that is neither the file
    // being read (however spelled) nor a backup.
    void exportTargetsRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("force");
        QTest::newRow("existing file") << "existing" << false;
        QTest::newRow("the file itself") << "self" << true;
        QTest::newRow("the file by another path") << "dotted" << true;
        QTest::newRow("a link to the file") << "link" << true;
        QTest::newRow("a second name of the file") << "hardlink" << true;
        QTest::newRow("a backup") << "backup" << true;
        QTest::newRow("a new name in the Backup folder") << "backupfolder" << true;
        QTest::newRow("a folder") << "folder" << true;
        QTest::newRow("a fifo") << "fifo" << true;
        QTest::newRow("a link to a fifo") << "fifolink" << true;
        QTest::newRow("a device") << "device" << true;
    }
    void exportTargetsRefused()
    {
        QFETCH(QString, target);
        QFETCH(bool, force);
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("export")));
        const QString backups = Dir.filePath(QStringLiteral("export/Backup"));
        const bool posixOnly = QStringList{"link", "hardlink", "fifo", "fifolink", "device"}.contains(target);
#ifdef Q_OS_WIN
        if (posixOnly)
            QSKIP("links, fifos and device nodes are POSIX cases");
#else
        Q_UNUSED(posixOnly);
#endif
        QString out;
        if (target == QStringLiteral("existing")) {
            out = Dir.filePath(QStringLiteral("old.stylarix-curve"));
            QVERIFY(Write(out, "keep"));
        } else if (target == QStringLiteral("self")) {
            out = File();
        } else if (target == QStringLiteral("dotted")) {
            QVERIFY(QDir().mkpath(Dir.filePath(QStringLiteral("sub"))));
            out = Dir.filePath(QStringLiteral("sub/../prefs.dat"));
        } else if (target == QStringLiteral("link")) {
            out = Dir.filePath(QStringLiteral("alias.dat"));
            QVERIFY(QFile::link(File(), out));
        } else if (target == QStringLiteral("backup")) {
            out = backups + QStringLiteral("/Tablet_01-02-2020_03-04-05.bak");
            QVERIFY(Write(out, "keep"));
        } else if (target == QStringLiteral("backupfolder")) {
            out = backups + QStringLiteral("/new.stylarix-curve");
        } else if (target == QStringLiteral("folder")) {
            out = Dir.filePath(QStringLiteral("folder"));
            QVERIFY(QDir().mkpath(out));
        } else if (target == QStringLiteral("device")) {
            out = QStringLiteral("/dev/null");
        }
#ifndef Q_OS_WIN
        if (target == QStringLiteral("hardlink")) {
            out = Dir.filePath(QStringLiteral("second.dat"));
            QCOMPARE(::link(QFile::encodeName(File()).constData(), QFile::encodeName(out).constData()), 0);
        } else if (target == QStringLiteral("fifo") || target == QStringLiteral("fifolink")) {
            out = Dir.filePath(QStringLiteral("out-") + target);
            QCOMPARE(::mkfifo(QFile::encodeName(out).constData(), 0600), 0);
            if (target == QStringLiteral("fifolink")) {
                QVERIFY(QFile::link(out, out + QStringLiteral("-link")));
                out += QStringLiteral("-link");
            }
        }
#endif
        const QFileInfo before(out);
        const QByteArray bytes = before.isFile() ? Read(out) : QByteArray();
        QStringList arguments{QStringLiteral("export"), File(), QStringLiteral("0"), out};
        if (force)
            arguments << QStringLiteral("--force");
        QProcess p;
        p.start(program, arguments);
        QVERIFY2(p.waitForFinished(10000), "export waits on its target");
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(p.readAllStandardError().contains("The curve was not written to"), qPrintable(target));
        QCOMPARE(Read(File()), TwoTablets());
        const QFileInfo after(out);
        QCOMPARE(after.exists(), before.exists());
        QCOMPARE(after.isFile(), before.isFile());
        if (before.isFile())
            QCOMPARE(Read(out), bytes);
    }

    // A new file, or with --force a regular one, gets the whole curve; "-" and /dev/stdout are
    // standard output.
    void exportWritesFilesAndStandardOutput()
    {
        const QString out = Dir.filePath(QStringLiteral("tip.stylarix-curve"));
        QCOMPARE(Cli({QStringLiteral("export"), File(), QStringLiteral("0"), out}).Status, 0);
        const QByteArray curve = Read(out);
        QVERIFY(curve.contains("\"P2X\": 100"));
        QVERIFY(Write(out, "old"));
        QCOMPARE(Cli({QStringLiteral("export"), File(), QStringLiteral("0"), out, QStringLiteral("--force")}).Status, 0);
        QCOMPARE(Read(out), curve);
        QStringList standard{QStringLiteral("-")};
#ifndef Q_OS_WIN
        standard << QStringLiteral("/dev/stdout");
#endif
        for (const QString& name : standard) {
            const Run run = Cli({QStringLiteral("export"), File(), QStringLiteral("0"), name});
            QCOMPARE(run.Status, 0);
            QCOMPARE(run.Out, curve);
        }
    }

    // Output that cannot be written is a failure.
    void fullStandardOutputFails()
    {
        if (!QFileInfo::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");
        for (const QStringList& arguments : {QStringList{"list", File()}, QStringList{"export", File(), "0"}}) {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/full"));
            p.start(QStringLiteral(STYLARIX_CLI), arguments);
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 1);
            QVERIFY(p.readAllStandardError().contains("unable to write to standard output"));
        }
    }

    // A link to the file and the file's own name lock one lock: two writers by the two names
    // lose nothing.
    void linkSpellingSharesTheLock()
    {
#ifdef Q_OS_WIN
        QSKIP("symbolic links need rights on Windows");
#else
        const QString alias = Dir.filePath(QStringLiteral("spelled.dat"));
        QVERIFY(QFile::link(File(), alias));
        QCOMPARE(TPrefFileLock::LockFileName(alias), TPrefFileLock::LockFileName(Dir.filePath(QStringLiteral("./prefs.dat"))));
        for (int round = 0; round < 6; ++round) {
            QVERIFY(Write(File(), TwoTablets()));
            QProcess first, second;
            first.start(QStringLiteral(STYLARIX_CLI), {QStringLiteral("set"), alias, QStringLiteral("0"), QStringLiteral("P2X=10")});
            second.start(QStringLiteral(STYLARIX_CLI), {QStringLiteral("set"), File(), QStringLiteral("2"), QStringLiteral("P2X=20")});
            QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const APen pens = TXMLHandler(File()).GetPens();
            QCOMPARE(pens[0].P2X, 10);
            QCOMPARE(pens[2].P2X, 20);
        }
#endif
    }

    // A lock file left empty by a writer killed as it made it does not block for ever.
    void emptyLockIsTakenOver()
    {
        QFile lock(TPrefFileLock::LockFileName(File()));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // Just made, it may be a writer's that is about to fill it: that one is waited for.
        TPrefFileLock mine(File());
        QVERIFY(!mine.Acquire(0));
        QVERIFY2(mine.Problem().contains(QDir::toNativeSeparators(lock.fileName())), qPrintable(mine.Problem()));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        lock.close();
        // Nor does the same left by a kill during a takeover.
        QFile guard(lock.fileName() + QStringLiteral(".rmlock"));
        QVERIFY(guard.open(QIODevice::WriteOnly));
        QVERIFY(guard.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        guard.close();
        const Run run = Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2X=10")});
        QCOMPARE(run.Status, 0);
        QCOMPARE(TXMLHandler(File()).GetPens()[0].P2X, 10);
        QVERIFY(!QFileInfo::exists(lock.fileName()));
        QVERIFY(!QFileInfo::exists(guard.fileName()));
    }

    // A curve file must be a plain file, read before the lock: a fifo is refused at once, and
    // the preference file stays free.
    void importFromFifoReturnsPromptly()
    {
#ifdef Q_OS_WIN
        QSKIP("named pipes in the file system are a POSIX case");
#else
        const QString fifo = Dir.filePath(QStringLiteral("curve.fifo"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QProcess p;
        p.start(QStringLiteral(STYLARIX_CLI), {QStringLiteral("import"), File(), QStringLiteral("0"), fifo});
        QVERIFY2(p.waitForFinished(10000), "import waits on the fifo");
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("not a regular file"));
        QCOMPARE(Read(File()), TwoTablets());
        QVERIFY(!QFileInfo::exists(TPrefFileLock::LockFileName(File())));
#endif
    }

    // The backup log is written only as a file of its own: a link planted at its name gives its
    // target nothing. Each record is one line, whatever the path holds.
    void backupLogIsContained()
    {
#ifdef Q_OS_WIN
        QSKIP("links and line breaks in names are POSIX cases");
#else
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("logged")));
        const QString log = Dir.filePath(QStringLiteral("logged/Backup/Backups.log"));
        const QString target = Dir.filePath(QStringLiteral("victim.txt"));
        QVERIFY(Write(target, "mine\n"));
        QVERIFY(QFile::link(target, log));
        QVERIFY(QDir().mkpath(Dir.filePath(QStringLiteral("two\nlines"))));
        const QString odd = Dir.filePath(QStringLiteral("two\nlines/pre\tfs.dat"));
        QVERIFY(Write(odd, TwoTablets()));
        QCOMPARE(Cli({QStringLiteral("set"), odd, QStringLiteral("0"), QStringLiteral("P2X=10")}, QString(), program).Status, 0);
        QCOMPARE(Read(target), QByteArray("mine\n"));
        QVERIFY(!QFileInfo(log).isSymLink());
        QCOMPARE(Read(log).count('\n'), 1);
        const Run listed = Cli({QStringLiteral("backups"), odd, QStringLiteral("--json")}, QString(), program);
        const QJsonArray backups = QJsonDocument::fromJson(listed.Out).object().value("backups").toArray();
        QCOMPARE(backups.size(), 1);
        QVERIFY(backups[0].toObject().value("recorded").toBool()); // read back as the same path
        // Another file's backups stay out of this one's list.
        QVERIFY(Cli({QStringLiteral("backups"), File(), QStringLiteral("--json")}, QString(), program).Out.contains("\"backups\": [\n    ]"));
        // Nor does a second name of another file.
        QVERIFY(QFile::remove(log));
        QCOMPARE(::link(QFile::encodeName(target).constData(), QFile::encodeName(log).constData()), 0);
        QCOMPARE(Cli({QStringLiteral("set"), odd, QStringLiteral("0"), QStringLiteral("P2X=11")}, QString(), program).Status, 0);
        QCOMPARE(Read(target), QByteArray("mine\n"));
        QCOMPARE(Read(log).count('\n'), 1);
#endif
    }

    // A huge log costs only its end; a preference file beyond memory is said to be too large.
    void hugeFilesWithinLimitedMemory()
    {
#ifdef Q_OS_WIN
        QSKIP("limits on memory are set by the POSIX shell here");
#else
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("limited")));
        // Sparse files: large to read, nothing on disk.
        const QString log = Dir.filePath(QStringLiteral("limited/Backup/Backups.log"));
        const QString huge = Dir.filePath(QStringLiteral("huge.dat"));
        for (const QString& name : {log, huge}) {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(qint64(3) << 30));
        }
        const auto limited = [&](const QString& arguments) {
            return Shell(QStringLiteral("ulimit -v 1500000; exec \"$0\" ") + arguments, program);
        };
        const Run backups = limited(QStringLiteral("backups '%1'").arg(File()));
        QCOMPARE(backups.Status, 0);
        const Run check = limited(QStringLiteral("check '%1'").arg(huge));
        QCOMPARE(check.Status, 1);
        QVERIFY2(check.Err.contains("too large") && !check.Err.contains("bad_alloc"), check.Err.constData());
#endif
    }

    // Inputs that claim more than they hold cost only what they hold: a recording claiming the
    // largest resolution is fitted; a huge record of what was applied, or one that is a link or
    // a pipe, is no record, and never a fault of the file checked.
    void inflatedInputsWithinLimitedMemory()
    {
#ifdef Q_OS_WIN
        QSKIP("limits on memory are set by the POSIX shell here");
#else
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("inflated")));
        const auto limited = [&](const QString& arguments) {
            return Shell(QStringLiteral("ulimit -v 1500000; exec \"$0\" ") + arguments, program);
        };
        Pen linear;
        linear.PressureResolution = 2147483647;
        linear.P2X = linear.P2Y = 1073741823;
        linear.P3X = linear.P3Y = linear.UpperPressureThreshold = 2147483647;
        const QString strokes = Dir.filePath(QStringLiteral("huge.stylarix-recording"));
        QVERIFY(Write(strokes, RecordingFileText(RecordHand(THand{}, linear))));
        const Run fit = limited(QStringLiteral("fit '%1' 0 '%2'").arg(File(), strokes));
        QCOMPARE(fit.Status, 0);
        QVERIFY2(fit.Out.contains("proposed: "), fit.Err.constData());

        // A record, and a change behind its back that a good record would note.
        QCOMPARE(Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2Y=300")}, QString(), program).Status, 0);
        QVERIFY(Write(File(), TwoTablets()));
        const QString record = QDir(Dir.filePath(QStringLiteral("inflated/Applied"))).entryInfoList(QDir::Files).value(0).filePath();
        QVERIFY(Cli({QStringLiteral("check"), File()}, QString(), program).Out.contains("Note"));
        const QString aside = Dir.filePath(QStringLiteral("aside.stylarix-curves"));
        QVERIFY(QFile::rename(record, aside));
        QVERIFY(QFile::link(aside, record));
        const Run linked = Cli({QStringLiteral("check"), File()}, QString(), program);
        QCOMPARE(linked.Status, 0);
        QVERIFY2(!linked.Out.contains("Note"), linked.Out.constData());

        QVERIFY(QFile::remove(record));
        QCOMPARE(::mkfifo(QFile::encodeName(record).constData(), 0600), 0);
        const Run pipe = Cli({QStringLiteral("check"), File()}, QString(), program);
        QCOMPARE(pipe.Status, 0);
        QVERIFY2(!pipe.Out.contains("Note"), pipe.Out.constData());

        QVERIFY(QFile::remove(record));
        {
            QFile huge(record); // sparse: large to read, nothing on disk
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(4) << 30));
        }
        const Run check = limited(QStringLiteral("check '%1'").arg(File()));
        QCOMPARE(check.Status, 0);
        QVERIFY2(!check.Out.contains("Note") && check.Err.isEmpty(), check.Err.constData());
#endif
    }

    // A name that is not UTF-8 still names its file: it is read; a write is refused, not misled.
    void nameThatIsNotUtf8()
    {
#ifdef Q_OS_WIN
        QSKIP("file names are text on Windows");
#else
        const QByteArray name = QFile::encodeName(Dir.path()) + "/caf\xe9.dat";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray bytes = TwoTablets();
        QCOMPARE(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
        const QString quoted = QStringLiteral("\"$(printf '%1/caf\\351.dat')\"").arg(Dir.path());
        const Run list = Shell(QStringLiteral("exec \"$0\" list %1").arg(quoted));
        QCOMPARE(list.Status, 0);
        QVERIFY(list.Out.contains("Tablet 1: Display"));
        const Run set = Shell(QStringLiteral("exec \"$0\" set %1 0 P2X=10").arg(quoted));
        QCOMPARE(set.Status, 1);
        QVERIFY2(set.Err.contains("not valid UTF-8"), set.Err.constData());
        struct stat st {};
        QCOMPARE(::lstat(name.constData(), &st), 0);
        QVERIFY(S_ISREG(st.st_mode));
        QCOMPARE(qint64(st.st_size), qint64(bytes.size()));
#endif
    }

    // A name that is not UTF-8 and names no file has a text that names another file, the one
    // spelled with U+FFFD: that one is neither written nor read, and nothing is made under a
    // name that the bytes did not give.
    void newNameThatIsNotUtf8_data()
    {
        QTest::addColumn<QString>("arguments"); // LOST: the name given as the byte 0xff and ".c"
        QTest::addColumn<bool>("curveThere");   // what the U+FFFD name holds: a curve, or a preference file
        QTest::newRow("export --force") << "export FILE 2 LOST --force" << true;
        QTest::newRow("export") << "export FILE 2 LOST" << true;
        QTest::newRow("export-all --force") << "export-all FILE LOST --force" << true;
        QTest::newRow("import") << "import FILE 0 LOST" << true;
        QTest::newRow("set") << "set LOST 0 P2X=10" << false;
    }
    void newNameThatIsNotUtf8()
    {
#ifdef Q_OS_WIN
        QSKIP("file names are text on Windows");
#else
        QFETCH(QString, arguments);
        QFETCH(bool, curveThere);
        const QString other = Dir.filePath(QString(QChar(0xFFFD)) + QStringLiteral(".c"));
        QFile::remove(other);
        if (curveThere)
            QCOMPARE(Cli({QStringLiteral("export"), File(), QStringLiteral("0"), other}).Status, 0);
        else
            QVERIFY(Write(other, TwoTablets()));
        const QByteArray before = Read(other);
        const QByteArray lost = QFile::encodeName(Dir.path()) + "/\xff.c";
        arguments.replace(QStringLiteral("FILE"), QStringLiteral("'%1'").arg(File()));
        arguments.replace(QStringLiteral("LOST"), QStringLiteral("\"$(printf '%1/\\377.c')\"").arg(Dir.path()));
        const Run run = Shell(QStringLiteral("exec \"$0\" ") + arguments);
        QCOMPARE(run.Status, 2);
        QVERIFY2(run.Err.contains("not valid UTF-8"), run.Err.constData());
        QVERIFY2(run.Err.contains(QFile::encodeName(other)), run.Err.constData());
        QCOMPARE(Read(other), before);
        QCOMPARE(Read(File()), TwoTablets());
        struct stat st {};
        QVERIFY(::lstat(lost.constData(), &st) != 0);

        // Once there, the file is reached by its bytes; export still replaces it only as itself,
        // which a name as text cannot: it is refused, both files as they were.
        const int fd = ::open(lost.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, "mine\n", 5), ssize_t(5));
        ::close(fd);
        const Run over = Shell(QStringLiteral("exec \"$0\" export '%1' 2 \"$(printf '%2/\\377.c')\" --force").arg(File(), Dir.path()));
        QCOMPARE(over.Status, 1);
        QVERIFY2(over.Err.contains("not valid UTF-8") && over.Err.contains(QFile::encodeName(other)), over.Err.constData());
        QCOMPARE(Read(other), before);
        QVERIFY(::lstat(lost.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 5);
        ::unlink(lost.constData());
#endif
    }

    // Each pen changed is counted once; every pen is listed, its profile present or not.
    void countsAndEveryPen()
    {
        const Run copy = Cli({QStringLiteral("copy"), File(), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("4"),
                              QStringLiteral("4"), QStringLiteral("0")});
        QCOMPARE(copy.Status, 0);
        QVERIFY2(copy.Out.startsWith("Wrote 1 pen to"), copy.Out.constData());

        QVERIFY(Write(File(), Prefs(Tablet("Pad", Entry(0, Tip()) + Entry(7, Tip() + Eraser())))));
        const Run text = Cli({QStringLiteral("list"), File()});
        QVERIFY2(text.Out.contains("Application 7 (missing) (Eraser)"), text.Out.constData());
        const Run json = Cli({QStringLiteral("list"), File(), QStringLiteral("--json")});
        const QJsonArray rows = QJsonDocument::fromJson(json.Out).object().value("tablets").toArray()[0].toObject().value("rows").toArray();
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[1].toObject().value("row").toString(), QStringLiteral("Application 7 (missing) (Tip)"));
        QCOMPARE(rows[1].toObject().value("pen").toInt(), 1);
    }

    // A set of every curve, put onto a file whose tablets are listed the other way round, whose
    // profiles are numbered anew and whose first tablet is a new model.
    void curveSetsOntoAnotherFile()
    {
        const QString set = Dir.filePath(QStringLiteral("all.stylarix-curves"));
        const Run exported = Cli({QStringLiteral("export-all"), File(), set});
        QCOMPARE(exported.Status, 0);
        QVERIFY2(exported.Out.contains("Wrote 5 curves"), exported.Out.constData());
        QCOMPARE(Cli({QStringLiteral("export-all"), File(), QStringLiteral("-")}).Out.size(), Read(set).size());

        const QString other = Dir.filePath(QStringLiteral("new.dat"));
        const QByteArray otherBytes = Prefs(Tablet("Display", Entry(0, Tip())) + Tablet("Pad Pro", Entry(5, Tip() + Eraser()) + Entry(0, Tip() + Eraser())),
                                            Apps("<AppID0><ApplicationName>All</ApplicationName></AppID0>"
                                                 "<AppID5><ApplicationName>Paint</ApplicationName></AppID5>"));
        QVERIFY(Write(other, otherBytes));
        const QStringList import{QStringLiteral("import-all"), other, set, QStringLiteral("--map-tablet"), QStringLiteral("Pad=Pad Pro")};
        const Run dry = Cli(import + QStringList{QStringLiteral("--dry-run"), QStringLiteral("--json")});
        QCOMPARE(dry.Status, 0);
        QCOMPARE(Read(other), otherBytes);
        const QJsonObject table = QJsonDocument::fromJson(dry.Out).object();
        QCOMPARE(table.value("counts").toObject().value("changed").toInt(), 1);
        QCOMPARE(table.value("counts").toObject().value("unchanged").toInt(), 4);
        const QJsonObject changed = table.value("rows").toArray()[3].toObject(); // Pad Pro's All tip
        QCOMPARE(changed.value("status").toString(), QStringLiteral("changed"));
        QCOMPARE(changed.value("old").toObject().value("P2X").toInt(), 511);
        QCOMPARE(changed.value("new").toObject().value("P2X").toInt(), 100);

        const Run tipsOnly = Cli(import + QStringList{QStringLiteral("--eraser-only")});
        QCOMPARE(tipsOnly.Status, 0);
        QVERIFY2(tipsOnly.Out.contains("Every curve is as the set has it; nothing was written"), tipsOnly.Out.constData());
        QCOMPARE(Read(other), otherBytes);
        const Run run = Cli(import);
        QCOMPARE(run.Status, 0);
        QVERIFY2(run.Out.contains("changed   pen 3     Pad Pro / All (Tip): 0 0 511 511 1023 1023 1023 0 -> 0 0 100 100 1023 1023 1023 0"),
                 run.Out.constData());
        QVERIFY(run.Out.contains("Wrote 1 pen to"));
        QCOMPARE(TXMLHandler(other).GetPens()[3].P2X, 100);
        QCOMPARE(TXMLHandler(other).GetPens()[1].P2X, 511);

        // OUT as export has it: not replaced without --force.
        const Run again = Cli({QStringLiteral("export-all"), other, set});
        QCOMPARE(again.Status, 1);
        QVERIFY2(again.Err.contains("already exists") && again.Err.contains("Nothing was changed."), again.Err.constData());
        QCOMPARE(Cli({QStringLiteral("export-all"), other, set, QStringLiteral("--force")}).Status, 0);
        QVERIFY(Read(set).contains("Pad Pro"));
    }

    void curveSetRefusalsChangeNothing_data()
    {
        QTest::addColumn<QByteArrayList>("edits"); // what to replace in the set, by what
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");
        QTest::newRow("malformed") << QByteArrayList{"\"curves\"", "\"curves"} << QStringList() << 1 << "not a curve set";
        QTest::newRow("newer") << QByteArrayList{"\"version\": 1", "\"version\": 9"} << QStringList() << 1 << "format version 9";
        QTest::newRow("missing field") << QByteArrayList{"\"toolEnd\"", "\"tool\""} << QStringList() << 1 << "no text \"toolEnd\"";
        QTest::newRow("breaks the rule") << QByteArrayList{"\"fractions\"", "\"notes\"", "\"LowerPressureThreshold\": 0\n",
                                                           "\"LowerPressureThreshold\": 1023\n", "\"UpperPressureThreshold\": 1023",
                                                           "\"UpperPressureThreshold\": 1000"}
                                         << QStringList{} << 1 << "1023 is above UpperPressureThreshold (1000)";
        QTest::newRow("other tablets") << QByteArrayList{"\"tablet\": \"", "\"tablet\": \"Old "} << QStringList() << 1
                                       << "none of the set's 5 curves has a place in this file";
        QTest::newRow("mapped from nothing") << QByteArrayList() << QStringList{"--map-tablet", "Nope=Pad"} << 1
                                             << "the set has no tablet \"Nope\"";
        QTest::newRow("mapping without =") << QByteArrayList() << QStringList{"--map-tablet", "Pad"} << 2 << "OLD=NEW";
        QTest::newRow("both ends only") << QByteArrayList() << QStringList{"--tip-only", "--eraser-only"} << 2
                                        << "exclude each other";
    }
    void curveSetRefusalsChangeNothing()
    {
        QFETCH(QByteArrayList, edits);
        QFETCH(QStringList, extra);
        QFETCH(int, status);
        QFETCH(QString, told);
        const QString set = Dir.filePath(QStringLiteral("refused.stylarix-curves"));
        QByteArray text = Cli({QStringLiteral("export-all"), File()}).Out;
        for (qsizetype i = 0; i + 1 < edits.size(); i += 2)
            text.replace(edits.at(i), edits.at(i + 1));
        QVERIFY(Write(set, text));
        const QByteArray before = Read(File());
        const QStringList backups = BackupFiles();
        const Run run = Cli(QStringList{QStringLiteral("import-all"), File(), set} + extra);
        QCOMPARE(run.Status, status);
        QVERIFY2(run.Err.contains(told.toUtf8()), run.Err.constData());
        if (status == 1)
            QVERIFY2(run.Err.trimmed().endsWith("Nothing was changed."), run.Err.constData());
        QVERIFY(run.Out.isEmpty());
        QCOMPARE(Read(File()), before);
        QCOMPARE(BackupFiles(), backups);
    }

    // check notes curves that differ from what this program last wrote into the file: after a
    // write of its own there is nothing to note; after a change behind its back there is.
    void checkNotesAReset()
    {
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("program")));
        QCOMPARE(Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2Y=300")}, QString(), program).Status, 0);
        const Run clean = Cli({QStringLiteral("check"), File()}, QString(), program);
        QCOMPARE(clean.Status, 0);
        QVERIFY2(!clean.Out.contains("Note"), clean.Out.constData());

        QVERIFY(Write(File(), TwoTablets())); // as before the write
        const Run noted = Cli({QStringLiteral("check"), File()}, QString(), program);
        QCOMPARE(noted.Status, 0); // a reset is the driver's doing, not a fault of the file
        QVERIFY2(noted.Out.contains("Note: The driver's curves differ from what Stylarix applied on "), noted.Out.constData());
        QVERIFY2(noted.Out.contains("(1 curve):\n  pen 0  Pad / All (Tip): 0 0 100 100 1023 1023 1023 0, applied 0 0 100 300"),
                 noted.Out.constData());
        // The note says how to put them back, and that does.
        const QString record = QDir(Dir.filePath(QStringLiteral("program/Applied"))).entryInfoList(QDir::Files).value(0).filePath();
        QCOMPARE(Cli({QStringLiteral("import-all"), File(), record}, QString(), program).Status, 0);
        QVERIFY(!Cli({QStringLiteral("check"), File()}, QString(), program).Out.contains("Note"));
        QCOMPARE(TXMLHandler(File()).GetPens()[0].P2Y, 300);
    }

    // --keep-drivers takes the driver's curves as they are: that state is not noted again, a
    // later different one is.
    void checkKeepsTheDriversCurves()
    {
        const QString program = ProgramIn(Dir.filePath(QStringLiteral("keeping")));
        const auto check = [&](const QStringList& extra = {}) {
            return Cli(QStringList{QStringLiteral("check"), File()} + extra, QString(), program);
        };
        const QStringList keep{QStringLiteral("--keep-drivers")};
        const Run nothing = check(keep);
        QCOMPARE(nothing.Status, 0);
        QVERIFY2(nothing.Out.contains("Nothing to keep"), nothing.Out.constData());

        QCOMPARE(Cli({QStringLiteral("set"), File(), QStringLiteral("0"), QStringLiteral("P2Y=300")}, QString(), program).Status, 0);
        QVERIFY(Write(File(), TwoTablets())); // the driver puts its own back
        QVERIFY(check().Out.contains("--keep-drivers"));
        const QByteArray before = Read(File());
        const Run kept = check(keep);
        QCOMPARE(kept.Status, 0);
        QVERIFY2(kept.Out.contains("(1 curve)") && kept.Out.contains("Kept the driver's curves"), kept.Out.constData());
        QCOMPARE(Read(File()), before); // the preference file is not touched
        QVERIFY2(!check().Out.contains("Note"), check().Out.constData());

        // Another reset of the same pen, to other values, is news again.
        QByteArray other = TwoTablets();
        other.replace("0 0 100 100 1023 1023", "0 0 200 200 1023 1023");
        QVERIFY(Write(File(), other));
        QVERIFY(check().Out.contains("Note: The driver's curves differ"));

        QCOMPARE(Cli({QStringLiteral("list"), File(), QStringLiteral("--keep-drivers")}).Status, 2);
    }

    void help()
    {
        const Run run = Cli({QStringLiteral("--help")});
        QCOMPARE(run.Status, 0);
        QVERIFY(run.Out.contains("Examples:"));
        QCOMPARE(Cli({}).Status, 2);
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
