// GNOME's stylus settings through the real GIO on its keyfile backend, in a private
// XDG_CONFIG_HOME, checked with GLib's own gsettings client; the desktop commands of stylarix-cli
// and the backup of desktop values.
#include "app_dir.h"
#include "backup_history.h"
#include "curve_file.h"
#include "curve_set.h"
#include "curve_values.h"
#include "data_class_xml.h"
#include "desktop_backup.h"
#include "desktop_curve.h"
#include "gnome_styluses.h"
#include "../core/prefs_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace fixture;

namespace {
// What a finished process left behind. Status keeps -1 for a process that did not start, ran past
// the time limit or crashed, so a check against the exit codes 0, 1 or 2 cannot pass by accident.
struct Run {
    int Status = -1;
    QString Out, Err;
};

// This schema is relocatable: it has no path of its own, so gsettings needs one given with it,
// which SchemaAt adds.
const QString Schema = QStringLiteral("org.gnome.desktop.peripherals.tablet.stylus");

// Builds the SCHEMA:PATH form that gsettings takes. For "8a" the path part is
// /org/gnome/desktop/peripherals/stylus/8a/; a settings path has to begin and end with a slash,
// hence the one added at the end.
QString SchemaAt(const QString& id)
{
    return Schema + QStringLiteral(":/org/gnome/desktop/peripherals/stylus/") + id + QLatin1Char('/');
}

// One private desktop: its own settings folder, and the program in a folder of its own, so that
// its Backup folder is this desktop's. Every process it starts begins GIO afresh there.
struct TDesk {
    // Everything the desktop writes lies below this folder, which is removed with the object, so
    // one test does not see the settings or backups of another.
    QTemporaryDir Dir;
    QString Program;
    QString SchemaDir; // where the schemas are, when set: GLib looks there and nowhere else
    QString SharedConfig; // XDG_CONFIG_HOME when set; else a folder of its own

    // The folders come first, because QFile::copy does not create them. The copy takes the
    // permissions along, so the program can be run from its new place.
    TDesk()
    {
        QDir().mkpath(Dir.path() + QStringLiteral("/app/Backup"));
        Program = Dir.path() + QStringLiteral("/app/stylarix-cli");
        QFile::copy(QStringLiteral(STYLARIX_CLI), Program);
    }
    QString Config() const { return SharedConfig.isEmpty() ? Dir.path() + QStringLiteral("/config") : SharedConfig; }
    // The file GIO's keyfile backend keeps under XDG_CONFIG_HOME. It appears with the first write,
    // so tests that call no Set take its absence as proof that nothing was written.
    QString Keyfile() const { return Config() + QStringLiteral("/glib-2.0/settings/keyfile"); }
    QString BackupDir() const { return Dir.path() + QStringLiteral("/app/Backup"); }
    // Sorted by name, which is not the order in which the backups were made.
    QStringList Backups() const { return QDir(BackupDir()).entryList(QDir::Files, QDir::Name); }

    // Runs a program to its end, blocking the test, and gathers its output. The environment is
    // this process's own with the settings variables replaced, so PATH still finds gsettings while
    // its settings come from this desktop's folder.
    Run Start(const QString& program, const QStringList& arguments) const
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), Config());
        env.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        if (!SchemaDir.isEmpty()) {
            // GLib also reads the schemas of every data folder; those are moved there too.
            env.insert(QStringLiteral("GSETTINGS_SCHEMA_DIR"), SchemaDir);
            env.insert(QStringLiteral("XDG_DATA_DIRS"), SchemaDir);
            env.insert(QStringLiteral("XDG_DATA_HOME"), SchemaDir);
        }
        p.setProcessEnvironment(env);
        p.start(program, arguments);
        // Also false when the program could not be started at all. The default Run then goes back
        // with Status -1 and empty texts, and a process still running is killed as p is destroyed.
        if (!p.waitForFinished(60000))
            return {};
        // An exit code means something only after a normal exit, so a crash is turned into -1.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    Run Cli(const QStringList& arguments) const { return Start(Program, arguments); }
    // Reads through GLib's own client, independent of the code under test. An unset key comes back
    // as the schema's default; a failed call gives an empty text, which equals none of the
    // bracketed values the tests expect. The trim takes off the line break that gsettings prints.
    QString Get(const QString& id, const QString& key) const
    {
        return Start(QStringLiteral("gsettings"), {QStringLiteral("get"), SchemaAt(id), key}).Out.trimmed();
    }
    // The value is GVariant text, so a string needs its own quotes inside the C++ literal, as in
    // "'right'".
    bool Set(const QString& id, const QString& key, const QString& value) const
    {
        return Start(QStringLiteral("gsettings"), {QStringLiteral("set"), SchemaAt(id), key, value}).Status == 0;
    }
};

// A preference file with one tablet: pen 0 a tip with a firm curve, pen 1 its eraser.
QString PrefFile(const TDesk& desk)
{
    // Each call writes the same contents to the same path, so calling it again within a test is
    // harmless. Pens 0 and 1 are the only ones in it.
    const QString path = desk.Dir.path() + QStringLiteral("/prefs.xml");
    Write(path, Prefs(Tablet("Pad", Entry(0, Tip("0 0 300 700 1023 1023") + Eraser("0 0 700 300 1023 1023")))));
    return path;
}

// Parses the file anew on each call. The index must be that of a pen in the file, since at() does
// not accept one out of range.
Pen PenIn(const QString& file, int index)
{
    return TXMLHandler(file).GetPens().at(index);
}

// Takes the GNOME curve back to the program's own form and writes that as text: the second line
// that "desktop show" is expected to print under each end.
QString Eight(const TGnomeCurve& curve)
{
    return ValuesText(CurveValuesOf(FromGnome(curve)));
}

// The numbers a "[a, b, c, d]" line of the cli's output holds.
QString NumbersIn(const QString& out)
{
    // Takes the first match only and knows no minus sign. Without a match captured(0) is an empty
    // string, so comparing it with a stored curve fails instead of passing unnoticed.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\[\\d+, \\d+, \\d+, \\d+\\]")).match(out);
    return m.captured(0);
}
} // namespace

// QtTest runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name without that ending. The tests that start the cli build a
// TDesk of their own; those that call the backup functions directly move the program's folder with
// SetAppDir and put it back at their end.
class TestGnomeDesktop : public QObject {
    Q_OBJECT

private slots:
    void writtenInProcessIsWhatGsettingsReads();
    void gsettingsValuesAreListedAndShown();
    void unusableValuesAreSaid_data();
    void unusableValuesAreSaid();
    void setKeepsBackupAndRestoreTakesItBack();
    void setFromCurveFile();
    void dryRunWritesNothing();
    void badTargetsWriteNothing_data();
    void badTargetsWriteNothing();
    void badPenOrFile();
    void exportXorg();
    void missingSchemaGivesNoStyluses();
    void unloadableSettingsLibraryIsSaid();
    void dconfDatabaseOnPrivateBus();
    void backupFileRoundTrip();
    void unusableBackupsAreRefused_data();
    void unusableBackupsAreRefused();
    void desktopBackupsAreListedApart();
    void restoreOfDesktopBackupTakesItAlone();
};

// This process's GIO was pointed at a private folder by main(), before GLib started. Only this
// test uses GIO in the process: its keyfile backend keeps the file in memory, and a write of
// another process meanwhile would be seen only once its event loop ran.
void TestGnomeDesktop::writtenInProcessIsWhatGsettingsReads()
{
    TGnomeStyluses gnome;
    // The folder main() chose is new and empty, so whatever is listed later was written by this
    // test.
    QCOMPARE(gnome.Styluses().size(), 0);
    // Write returns an empty string on success and the reason otherwise, which is why the refusals
    // further down check for a text that is not empty.
    QCOMPARE(gnome.Write(QStringLiteral("gnome:4e21"), TStylusEnd::Tip, TGnomeCurve{{12, 34, 56, 78}}), QString());
    QCOMPARE(gnome.Write(QStringLiteral("gnome:4e21"), TStylusEnd::Eraser, TGnomeCurve{{0, 5, 95, 100}}), QString());

    // gsettings reads the same keyfile, as GIO named it.
    TDesk reader;
    // Points gsettings at this process's own settings folder instead of the desk's, so both look
    // at one keyfile.
    reader.SharedConfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    QCOMPARE(reader.Get(QStringLiteral("4e21"), QStringLiteral("pressure-curve")), QStringLiteral("[12, 34, 56, 78]"));
    QCOMPARE(reader.Get(QStringLiteral("4e21"), QStringLiteral("eraser-pressure-curve")), QStringLiteral("[0, 5, 95, 100]"));

    const QList<TDesktopStylus> styluses = gnome.Styluses();
    QCOMPARE(styluses.size(), 1);
    QCOMPARE(styluses.first().Target, QStringLiteral("gnome:4e21"));
    QCOMPARE(DesktopCurveText(styluses.first().Tip), QStringLiteral("[12, 34, 56, 78]"));
    QCOMPARE(DesktopCurveText(styluses.first().Eraser), QStringLiteral("[0, 5, 95, 100]"));

    // What the desktop cannot hold is refused before GSettings sees it.
    QVERIFY(!gnome.Write(QStringLiteral("gnome:4e21"), TStylusEnd::Tip, TGnomeCurve{{0, 0, 101, 100}}).isEmpty());
    QVERIFY(!gnome.Write(QStringLiteral("gnome:4e21"), TStylusEnd::Tip, TGnomeCurve{{-1, 0, 100, 100}}).isEmpty());
    // A curve of the other desktop's type, then targets with no id, with a slash in the id and
    // with the other desktop's prefix. A slash would make one id span two folders of the settings
    // path.
    QVERIFY(!gnome.Write(QStringLiteral("gnome:4e21"), TStylusEnd::Tip, TKdeCurve{}).isEmpty());
    QVERIFY(!gnome.Write(QStringLiteral("gnome:"), TStylusEnd::Tip, TGnomeCurve{}).isEmpty());
    QVERIFY(!gnome.Write(QStringLiteral("gnome:a/b"), TStylusEnd::Tip, TGnomeCurve{}).isEmpty());
    QVERIFY(!gnome.Write(QStringLiteral("kde:4e21"), TStylusEnd::Tip, TGnomeCurve{}).isEmpty());
    // Asked from another process, the stored curve is still the first one, and the count below
    // shows that no refused target became a stylus.
    QCOMPARE(reader.Get(QStringLiteral("4e21"), QStringLiteral("pressure-curve")), QStringLiteral("[12, 34, 56, 78]"));
    QCOMPARE(gnome.Styluses().size(), 1);
}

void TestGnomeDesktop::gsettingsValuesAreListedAndShown()
{
    TDesk desk;
    // The ids are written in the order 8a3f21c0, 1b, 2c, which is not the order the list is
    // expected in.
    QVERIFY(desk.Set(QStringLiteral("8a3f21c0"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    QVERIFY(desk.Set(QStringLiteral("1b"), QStringLiteral("eraser-pressure-curve"), QStringLiteral("[0, 50, 50, 100]")));
    // A stylus whose buttons alone were changed is one the desktop keeps settings for too.
    QVERIFY(desk.Set(QStringLiteral("2c"), QStringLiteral("button-action"), QStringLiteral("'right'")));

    const Run list = desk.Cli({QStringLiteral("desktop"), QStringLiteral("list")});
    QCOMPARE(list.Status, 0);
    // Sorted by id, whatever the order of writing. An end with no value of its own shows the
    // schema's default, the straight line [0, 0, 100, 100]: the eraser of 8a3f21c0, the tip of 1b
    // and both ends of 2c.
    QCOMPARE(list.Out, QStringLiteral("gnome:1b\n  tip     [0, 0, 100, 100]\n  eraser  [0, 50, 50, 100]\n"
                                      "gnome:2c\n  tip     [0, 0, 100, 100]\n  eraser  [0, 0, 100, 100]\n"
                                      "gnome:8a3f21c0\n  tip     [10, 20, 30, 40]\n  eraser  [0, 0, 100, 100]\n"));

    const Run show = desk.Cli({QStringLiteral("desktop"), QStringLiteral("show"), QStringLiteral("gnome:8a3f21c0")});
    QCOMPARE(show.Status, 0);
    // Each end takes two lines: GNOME's four numbers, then, indented by ten spaces, the same curve
    // in the program's own form.
    QVERIFY2(show.Out.contains(QStringLiteral("  tip     [10, 20, 30, 40]\n          ") + Eight(TGnomeCurve{{10, 20, 30, 40}})),
             qPrintable(show.Out));
    QVERIFY(show.Out.contains(QStringLiteral("  eraser  [0, 0, 100, 100]\n          ") + Eight(TGnomeCurve{})));
    QVERIFY(show.Out.contains(QStringLiteral("resolution 8191")));

    // A stylus GNOME keeps nothing for yet has the schema's values, and says so.
    const Run fresh = desk.Cli({QStringLiteral("desktop"), QStringLiteral("show"), QStringLiteral("gnome:77")});
    QCOMPARE(fresh.Status, 0);
    QVERIFY(fresh.Out.contains(QStringLiteral("  tip     [0, 0, 100, 100]")));
    // The remark goes to the error stream, so the values on standard output keep their usual form,
    // and the exit code stays 0.
    QVERIFY(fresh.Err.contains(QStringLiteral("keeps nothing for gnome:77")));
}

void TestGnomeDesktop::unusableValuesAreSaid_data()
{
    // The key's type is only an array of integers, so GSettings itself stores all of these. Length
    // and range have to be checked by the program when it reads.
    QTest::addColumn<QString>("value");
    QTest::newRow("three numbers") << QStringLiteral("[10, 20, 30]");
    QTest::newRow("five numbers") << QStringLiteral("[10, 20, 30, 40, 50]");
    QTest::newRow("above 100") << QStringLiteral("[0, 0, 101, 100]");
    QTest::newRow("below 0") << QStringLiteral("[-5, 0, 100, 100]");
    // The @ai names the type, as an empty array does not show what its elements are.
    QTest::newRow("empty") << QStringLiteral("@ai []");
}

void TestGnomeDesktop::unusableValuesAreSaid()
{
    QFETCH(QString, value);
    TDesk desk;
    QVERIFY(desk.Set(QStringLiteral("5d"), QStringLiteral("eraser-pressure-curve"), value));
    // The tip gets a usable curve, so the list below shows that one bad end does not cost the
    // other its value.
    QVERIFY(desk.Set(QStringLiteral("5d"), QStringLiteral("pressure-curve"), QStringLiteral("[1, 2, 3, 4]")));
    const Run list = desk.Cli({QStringLiteral("desktop"), QStringLiteral("list")});
    QCOMPARE(list.Status, 0);
    // The stylus stays listed, its unusable end as mutter takes it: the straight line.
    QCOMPARE(list.Out, QStringLiteral("gnome:5d\n  tip     [1, 2, 3, 4]\n  eraser  [0, 0, 100, 100]\n"));
    // The problem is told on the error stream with the target and the key, while the command still
    // succeeds: one unusable value must not hide the styluses.
    QVERIFY2(list.Err.contains(QStringLiteral("gnome:5d: eraser-pressure-curve holds")), qPrintable(list.Err));
    QVERIFY(list.Err.contains(QStringLiteral("not four whole numbers from 0 to 100")));

    // Written over, the end is a curve again.
    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:5d"),
                              QStringLiteral("eraser"), PrefFile(desk), QStringLiteral("1")});
    QCOMPARE(set.Status, 0);
    // Compares what gsettings reads with the numbers the command printed, so the test needs no
    // fitted numbers of its own.
    QCOMPARE(desk.Get(QStringLiteral("5d"), QStringLiteral("eraser-pressure-curve")), NumbersIn(set.Out));
}

void TestGnomeDesktop::setKeepsBackupAndRestoreTakesItBack()
{
    TDesk desk;
    QVERIFY(desk.Set(QStringLiteral("8a"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    const QString prefs = PrefFile(desk);
    // The expected numbers come from the same fit on the same file, run in this process. A change
    // to the fit therefore moves both sides; what is checked here is that the command prints and
    // stores its result unaltered.
    const TDesktopFit<TGnomeCurve> expected = ToGnome(PenIn(prefs, 0));

    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                              QStringLiteral("tip"), prefs, QStringLiteral("0")});
    QCOMPARE(set.Status, 0);
    // Only the start is compared, because the output goes on to name the backup, which has a date
    // in its name.
    QVERIFY2(set.Out.startsWith(QStringLiteral("gnome:8a tip: ") + expected.Desktop.Text() + QStringLiteral("\nlargest difference: ")
                                + QString::number(expected.Difference, 'f', 1) + QStringLiteral(" %\n")),
             qPrintable(set.Out));
    QCOMPARE(desk.Get(QStringLiteral("8a"), QStringLiteral("pressure-curve")), expected.Desktop.Text());
    // The eraser was not touched, and the backup holds the tip as it was.
    QCOMPARE(desk.Get(QStringLiteral("8a"), QStringLiteral("eraser-pressure-curve")), QStringLiteral("[0, 0, 100, 100]"));
    // Checked before first() is called, which needs a list that is not empty. A failed QCOMPARE
    // leaves the test at once.
    QCOMPARE(desk.Backups().size(), 1);
    const QString backup = desk.Backups().first();
    QVERIFY(set.Out.contains(backup));
    // A backup has one line per end, made of target, end and value with tabs between. It must hold
    // the value from before the write, [10, 20, 30, 40], and not the new one.
    QVERIFY(Read(desk.BackupDir() + QLatin1Char('/') + backup).contains("gnome:8a\ttip\t[10, 20, 30, 40]\n"));

    const Run backups = desk.Cli({QStringLiteral("desktop"), QStringLiteral("backups")});
    QCOMPARE(backups.Status, 0);
    QVERIFY(backups.Out.contains(backup + QStringLiteral("  gnome:8a tip")));

    // The same curve again writes nothing and keeps nothing.
    const Run again = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                                QStringLiteral("tip"), prefs, QStringLiteral("0")});
    QCOMPARE(again.Status, 0);
    QVERIFY(again.Out.contains(QStringLiteral("Nothing to write")));
    // Still one: a backup is made only when a value is about to change, so repeating a command
    // does not fill the folder.
    QCOMPARE(desk.Backups().size(), 1);

    // The bare file name is enough, as the program looks in the Backup folder beside itself. That
    // is why each desk has its own copy of the program.
    const Run restore = desk.Cli({QStringLiteral("restore"), backup});
    QCOMPARE(restore.Status, 0);
    QCOMPARE(restore.Out, QStringLiteral("Restored gnome:8a tip: [10, 20, 30, 40]\n"));
    QCOMPARE(desk.Get(QStringLiteral("8a"), QStringLiteral("pressure-curve")), QStringLiteral("[10, 20, 30, 40]"));
    // The values the restore wrote over were kept first: it can be taken back too.
    QCOMPARE(desk.Backups().size(), 2);
    // Name order does not tell the older backup from the newer, so the known one is filtered out
    // instead. With "A.txt" as the first backup the pattern is ^(?!A\.txt$), which drops "A.txt"
    // and keeps "A-2.txt". The name is escaped so that its dot matches a dot only, and value(0)
    // gives an empty string if nothing is left.
    const QString before = desk.Backups().filter(QRegularExpression(QStringLiteral("^(?!") + QRegularExpression::escape(backup)
                                                                    + QStringLiteral("$)")))
                               .value(0);
    QVERIFY(Read(desk.BackupDir() + QLatin1Char('/') + before).contains("gnome:8a\ttip\t" + expected.Desktop.Text().toUtf8()));

    // A stylus GNOME kept nothing for yet is written at its own folder, its backup the schema's values.
    const Run fresh = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:c0ffee"),
                                QStringLiteral("eraser"), prefs, QStringLiteral("0")});
    QCOMPARE(fresh.Status, 0);
    // Pen 0 is the tip in the file, yet it is written to the eraser here: the end named in the
    // command decides where the curve goes, not the kind of pen it came from.
    QCOMPARE(desk.Get(QStringLiteral("c0ffee"), QStringLiteral("eraser-pressure-curve")), expected.Desktop.Text());
    QVERIFY(desk.Cli({QStringLiteral("desktop"), QStringLiteral("list")}).Out.contains(QStringLiteral("gnome:c0ffee\n")));
}

void TestGnomeDesktop::setFromCurveFile()
{
    TDesk desk;
    const QString prefs = PrefFile(desk);
    const QString curve = desk.Dir.path() + QStringLiteral("/firm.stylarix-curve");
    // Pen 1's curve takes the way through a curve file, and the check below expects the same four
    // numbers as a fit straight from the pen. The detour must not change the curve.
    QVERIFY(Write(curve, CurveFileText(PenIn(prefs, 1), QStringLiteral("Firm"))));
    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:9"),
                              QStringLiteral("eraser"), QStringLiteral("--curve"), curve});
    QCOMPARE(set.Status, 0);
    QCOMPARE(desk.Get(QStringLiteral("9"), QStringLiteral("eraser-pressure-curve")), ToGnome(PenIn(prefs, 1)).Desktop.Text());

    // A curve file that is none writes nothing.
    QVERIFY(Write(curve, "{\"not\": \"a curve\"}"));
    const Run bad = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:9"),
                              QStringLiteral("tip"), QStringLiteral("--curve"), curve});
    // Status 1 stands for a request that is well formed but could not be carried out. Wrong words,
    // targets or pen numbers give 2 in the tests below.
    QCOMPARE(bad.Status, 1);
    QVERIFY(bad.Err.contains(QStringLiteral("nothing was written")));
    // The tip was never stored, so this is the schema's default.
    QCOMPARE(desk.Get(QStringLiteral("9"), QStringLiteral("pressure-curve")), QStringLiteral("[0, 0, 100, 100]"));
}

void TestGnomeDesktop::dryRunWritesNothing()
{
    TDesk desk;
    QVERIFY(desk.Set(QStringLiteral("8a"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    // The whole file is kept and compared byte for byte, so a write to any key or any stylus would
    // show, not just one to the target.
    const QByteArray before = Read(desk.Keyfile());
    const QString prefs = PrefFile(desk);
    const Run dry = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                              QStringLiteral("tip"), prefs, QStringLiteral("0"), QStringLiteral("--dry-run")});
    QCOMPARE(dry.Status, 0);
    // A dry run has to print the very numbers a real one would store, or it would be of no use for
    // deciding.
    QCOMPARE(NumbersIn(dry.Out), ToGnome(PenIn(prefs, 0)).Desktop.Text());
    QVERIFY(dry.Out.contains(QStringLiteral("largest difference: ")));
    QVERIFY(dry.Out.contains(QStringLiteral("Dry run: nothing was written")));
    QCOMPARE(Read(desk.Keyfile()), before);
    QCOMPARE(desk.Backups(), QStringList());
}

void TestGnomeDesktop::badTargetsWriteNothing_data()
{
    // Each row is a target that must be turned down for its form, before any setting is looked up.
    QTest::addColumn<QString>("target");
    QTest::newRow("no kind") << QStringLiteral("8a");
    QTest::newRow("unknown kind") << QStringLiteral("mac:8a");
    QTest::newRow("no id") << QStringLiteral("gnome:");
    QTest::newRow("a path") << QStringLiteral("gnome:8a/extra");
    // In a keyfile a group's name stands between square brackets on a line of its own, so a
    // bracket or a line break in the id would break the header of the group.
    QTest::newRow("a keyfile bracket") << QStringLiteral("gnome:8a]x");
    QTest::newRow("a line break") << QStringLiteral("gnome:8a\nx");
}

void TestGnomeDesktop::badTargetsWriteNothing()
{
    QFETCH(QString, target);
    TDesk desk;
    // Stylus 8a really exists here. A program that cut "gnome:8a/extra" down to "gnome:8a" would
    // then overwrite its value, and the comparison of the keyfile would show it.
    QVERIFY(desk.Set(QStringLiteral("8a"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    const QByteArray before = Read(desk.Keyfile());
    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), target, QStringLiteral("tip"),
                              PrefFile(desk), QStringLiteral("0")});
    // Both commands must refuse the target, the reading one too, with the code for a wrong
    // request.
    QCOMPARE(set.Status, 2);
    QVERIFY(!set.Err.isEmpty());
    const Run show = desk.Cli({QStringLiteral("desktop"), QStringLiteral("show"), target});
    QCOMPARE(show.Status, 2);
    QCOMPARE(Read(desk.Keyfile()), before);
    QCOMPARE(desk.Backups(), QStringList());
}

void TestGnomeDesktop::badPenOrFile()
{
    TDesk desk;
    const QString prefs = PrefFile(desk);
    // The file has only pens 0 and 1.
    const Run noPen = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                                QStringLiteral("tip"), prefs, QStringLiteral("9")});
    QCOMPARE(noPen.Status, 2);
    QVERIFY(noPen.Err.contains(QStringLiteral("Pen 9 does not exist")));
    const QString broken = desk.Dir.path() + QStringLiteral("/broken.xml");
    // The elements are never closed, so this is not well-formed XML.
    QVERIFY(Write(broken, "<root><TabletArray>"));
    for (const QString& action : {QStringLiteral("set"), QStringLiteral("export-xorg")}) {
        QStringList words{QStringLiteral("desktop"), action};
        // "set" takes a target and an end before the file, "export-xorg" takes the file at once.
        // The remaining words are the same for both.
        if (action == QStringLiteral("set"))
            words << QStringLiteral("gnome:8a") << QStringLiteral("tip");
        const Run run = desk.Cli(words << broken << QStringLiteral("0"));
        QCOMPARE(run.Status, 1);
        QVERIFY(run.Err.contains(QStringLiteral("not a usable preference file")));
    }
    // Words that form no desktop request.
    for (const QStringList& words : {QStringList{QStringLiteral("desktop")}, QStringList{QStringLiteral("desktop"), QStringLiteral("fly")},
                                     QStringList{QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"), QStringLiteral("nib"), prefs, QStringLiteral("0")},
                                     QStringList{QStringLiteral("desktop"), QStringLiteral("list"), QStringLiteral("--dry-run")},
                                     QStringList{QStringLiteral("desktop"), QStringLiteral("show"), QStringLiteral("gnome:8a"), QStringLiteral("--curve"), prefs}})
        QCOMPARE(desk.Cli(words).Status, 2);
    // This test stores nothing with gsettings, so a keyfile could only come from one of the
    // refused commands.
    QVERIFY(!QFileInfo::exists(desk.Keyfile()));
}

void TestGnomeDesktop::exportXorg()
{
    TDesk desk;
    const QString prefs = PrefFile(desk);
    for (int pen : {0, 1}) {
        const TDesktopFit<TGnomeCurve> fit = ToGnome(PenIn(prefs, pen));
        const auto& v = fit.Desktop.Values;
        const Run run = desk.Cli({QStringLiteral("desktop"), QStringLiteral("export-xorg"), prefs, QString::number(pen)});
        QCOMPARE(run.Status, 0);
        // The line breaks around the text make sure the command stands on a line of its own, ready
        // to copy. "<device>" is printed as it is, for the user to fill in. The same four numbers
        // follow twice, with spaces for xsetwacom and with commas for the driver's option.
        QVERIFY2(run.Out.contains(QStringLiteral("\nxsetwacom set \"<device>\" PressureCurve %1 %2 %3 %4\n")
                                      .arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3])),
                 qPrintable(run.Out));
        QVERIFY(run.Out.contains(QStringLiteral("\nOption \"PressCurve\" \"%1,%2,%3,%4\"\n").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3])));
        // One decimal place, so a difference of 2.34 reads "2.3 %". The second percent sign has no
        // digit after it, so arg() leaves it alone.
        QVERIFY(run.Out.contains(QStringLiteral("largest difference: %1 %").arg(fit.Difference, 0, 'f', 1)));
        QVERIFY(run.Out.contains(pen == 0 ? QStringLiteral("the stylus") : QStringLiteral("the eraser")));
    }
    // Nothing of the desktop's is touched.
    QVERIFY(!QFileInfo::exists(desk.Keyfile()));
}

void TestGnomeDesktop::missingSchemaGivesNoStyluses()
{
    TDesk desk;
    // Must come before SchemaDir is set: gsettings needs the schema as well, and could not store
    // the value once the schemas are out of reach.
    QVERIFY(desk.Set(QStringLiteral("8a"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    const QByteArray before = Read(desk.Keyfile());
    QTemporaryDir empty;
    desk.SchemaDir = empty.path();
    const Run list = desk.Cli({QStringLiteral("desktop"), QStringLiteral("list")});
    // Listing succeeds with nothing to show, since a desktop without GNOME's schemas is an
    // ordinary case. Naming a GNOME stylus, as below, is an error there.
    QCOMPARE(list.Status, 0);
    QCOMPARE(list.Out, QStringLiteral("This desktop keeps settings for no stylus.\n"));
    const Run show = desk.Cli({QStringLiteral("desktop"), QStringLiteral("show"), QStringLiteral("gnome:8a")});
    QCOMPARE(show.Status, 1);
    QVERIFY(show.Err.contains(QStringLiteral("are not installed")));
    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                              QStringLiteral("tip"), PrefFile(desk), QStringLiteral("0")});
    QCOMPARE(set.Status, 1);
    QVERIFY(set.Err.contains(QStringLiteral("are not installed")));
    QCOMPARE(Read(desk.Keyfile()), before);
    QCOMPARE(desk.Backups(), QStringList());
}

// The library GIO lives in, broken beside the program: no GNOME stylus is listed, and what asks
// for one says why and writes nothing.
void TestGnomeDesktop::unloadableSettingsLibraryIsSaid()
{
    TDesk desk;
    QVERIFY(desk.Set(QStringLiteral("8a"), QStringLiteral("pressure-curve"), QStringLiteral("[10, 20, 30, 40]")));
    const QByteArray before = Read(desk.Keyfile());
    // The file has the library's name and sits in the program's own folder, but cannot be loaded.
    // The value above was stored by gsettings, which does not depend on it.
    QVERIFY(Write(QFileInfo(desk.Program).absolutePath() + QStringLiteral("/" STYLARIX_GNOME_SETTINGS_NAME),
                  QByteArray("not a library")));
    const Run list = desk.Cli({QStringLiteral("desktop"), QStringLiteral("list")});
    QCOMPARE(list.Status, 0);
    QCOMPARE(list.Out, QStringLiteral("This desktop keeps settings for no stylus.\n"));
    const Run set = desk.Cli({QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:8a"),
                              QStringLiteral("tip"), PrefFile(desk), QStringLiteral("0")});
    QCOMPARE(set.Status, 1);
    // The reason must be told and not passed off as a stylus without settings, while the plain
    // list above stays quiet and succeeds.
    QVERIFY2(set.Err.contains(QStringLiteral("GNOME's settings could not be read")), qPrintable(set.Err));
    QCOMPARE(Read(desk.Keyfile()), before);
    QCOMPARE(desk.Backups(), QStringList());
}

// dconf, the normal backend: its database in a private home, written by its own service on a
// private session bus.
void TestGnomeDesktop::dconfDatabaseOnPrivateBus()
{
    const QString busRunner = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString dconf = QStandardPaths::findExecutable(QStringLiteral("dconf"));
    // The service is not on PATH, so its fixed place is checked. A system without it there skips
    // the test.
    if (busRunner.isEmpty() || dconf.isEmpty() || !QFileInfo::exists(QStringLiteral("/usr/libexec/dconf-service")))
        QSKIP("dbus-run-session, dconf or dconf-service is missing");
    // Used for its folder and its copy of the program only. Its Start would force the keyfile
    // backend, so this test sets up its own process.
    TDesk desk;
    const QString prefs = PrefFile(desk);
    const QString home = desk.Dir.path() + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/run"));
    // The runtime folder must be open to its owner alone, as the XDG base directory rules demand.
    QFile::setPermissions(home + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set before the bus starts: the service it starts writes where these say.
    for (const char* name : {"GSETTINGS_BACKEND", "GSETTINGS_SCHEMA_DIR", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    p.setProcessEnvironment(env);
    // $1 is the program and $2 the preference file. Any failed step ends with code 9, and the
    // output of "set" is thrown away, so standard output holds just the list and the last line,
    // which is what the checks at its start and end rely on. %1 is filled in by arg() before the
    // shell sees the text.
    const QString script = QStringLiteral(
        "dconf write /org/gnome/desktop/peripherals/stylus/ab12/pressure-curve '[5, 10, 60, 70]' || exit 9\n"
        "\"$1\" desktop list || exit 9\n"
        "\"$1\" desktop set gnome:ab12 eraser \"$2\" 0 >/dev/null || exit 9\n"
        "echo \"eraser $(gsettings get %1 eraser-pressure-curve)\"\n").arg(SchemaAt(QStringLiteral("ab12")));
    // The first "--" ends the bus runner's own options. The "sh" after the script becomes $0,
    // which moves the program to $1 and the preference file to $2.
    p.start(busRunner, {QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"), script, QStringLiteral("sh"),
                        desk.Program, prefs});
    QVERIFY(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(p.exitCode() == 0, qPrintable(out + QString::fromUtf8(p.readAllStandardError())));
    QVERIFY2(out.startsWith(QStringLiteral("gnome:ab12\n  tip     [5, 10, 60, 70]\n  eraser  [0, 0, 100, 100]\n")), qPrintable(out));
    QVERIFY(out.endsWith(QStringLiteral("eraser ") + ToGnome(PenIn(prefs, 0)).Desktop.Text() + QLatin1Char('\n')));
    // dconf's own database file, proof that the values went through dconf and not to a keyfile.
    QVERIFY(QFileInfo::exists(home + QStringLiteral("/config/dconf/user")));
    QCOMPARE(desk.Backups().size(), 1);

    // Without a bus dconf cannot write: that is said, and nothing is claimed.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus"));
    // The address names a socket that does not exist. A QProcess takes a new environment at its
    // next start, so this has to come before it.
    p.setProcessEnvironment(env);
    // Started directly, not through dbus-run-session, which would provide a working bus again.
    p.start(desk.Program, {QStringLiteral("desktop"), QStringLiteral("set"), QStringLiteral("gnome:ab12"), QStringLiteral("tip"),
                           prefs, QStringLiteral("1")});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("did not keep pressure-curve")));
}

void TestGnomeDesktop::backupFileRoundTrip()
{
    QTemporaryDir dir;
    // Makes the private folder the program's own, so that BackupFolder() lies inside it and no
    // real backups are touched.
    SetAppDir(dir.path() + QLatin1Char('/'));
    // std::get throws if the text was not taken as a curve, so a bad sample cannot slip into the
    // list.
    const TKdeCurve kde = std::get<TKdeCurve>(KdeCurveFromText(QStringLiteral("0.25,0.1;0.75,0.9;"), QStringLiteral("0.05"),
                                                               QStringLiteral("0.8")));
    const QList<TDesktopKept> kept{{QStringLiteral("gnome:8a"), TStylusEnd::Tip, TGnomeCurve{{10, 20, 30, 40}}},
                                   {QStringLiteral("gnome:8a"), TStylusEnd::Eraser, TGnomeCurve{}},
                                   // Tabs, breaks and '%' in a name stay in their one line.
                                   {QStringLiteral("kde:Libinput/1386/890/Pen\t100% \nstylus"), TStylusEnd::Eraser, kde}};
    const QString first = WriteDesktopBackup(kept);
    const QString second = WriteDesktopBackup(kept);
    QVERIFY(first != second); // two in one second do not share a name
    QVERIFY(IsDesktopBackupName(first));
    QVERIFY(IsDesktopBackupName(second));
    QCOMPARE(QFileInfo(first).absolutePath(), QFileInfo(BackupFolder()).absoluteFilePath());
    // One header, two notes and three ends make 6. The last target has a line break in its name;
    // written raw it would make 7.
    QCOMPARE(Read(first).count('\n'), 6); // the header, two notes, a line per end

    QString problem;
    const std::optional<QList<TDesktopKept>> back = ReadDesktopBackup(first, &problem);
    QVERIFY2(back, qPrintable(problem));
    QCOMPARE(back->size(), kept.size());
    for (qsizetype i = 0; i < kept.size(); ++i) {
        QCOMPARE(back->at(i).Target, kept.at(i).Target);
        QCOMPARE(back->at(i).End, kept.at(i).End);
        // Compared exactly, so the text in the file has to keep the KDE curve's decimals without
        // loss.
        QVERIFY(back->at(i).Curve == kept.at(i).Curve);
    }
    // An empty list is refused when writing, in line with the reader, which turns down a file that
    // keeps no values.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, WriteDesktopBackup({}));
    // The setting holds for the whole process, and the tests after this one run in it too.
    SetAppDir(QString());
}

void TestGnomeDesktop::unusableBackupsAreRefused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("why");
    const QByteArray header = "Stylarix desktop values 1\n";
    QTest::newRow("another file") << QByteArray("<root/>\n") << QStringLiteral("first line");
    QTest::newRow("nothing kept") << header + "# a note\n" << QStringLiteral("keeps no values");
    // Only two fields: the target is followed at once by the value.
    QTest::newRow("no end") << header + "gnome:8a\t[1, 2, 3, 4]\n" << QStringLiteral("line 2");
    QTest::newRow("unknown end") << header + "gnome:8a\tnib\t[1, 2, 3, 4]\n" << QStringLiteral("neither tip nor eraser");
    QTest::newRow("three numbers") << header + "gnome:8a\ttip\t[1, 2, 3]\n" << QStringLiteral("four whole numbers");
    QTest::newRow("above 100") << header + "gnome:8a\ttip\t[1, 2, 3, 400]\n" << QStringLiteral("four whole numbers");
    QTest::newRow("unknown desktop") << header + "mac:8a\ttip\t[1, 2, 3, 4]\n" << QStringLiteral("no GNOME or KDE");
    // The fields after the curve are the lower and upper limit of the pressure range. The 7 lies
    // outside 0 to 1.
    QTest::newRow("kde out of range") << header + "kde:G\ttip\t0.1,0.2;0.3,0.4;\t0\t7\n" << QStringLiteral("line 2");
}

void TestGnomeDesktop::unusableBackupsAreRefused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, why);
    QTemporaryDir dir;
    // The name has the form of a real backup, so a refusal must come from the contents.
    const QString path = dir.filePath(QStringLiteral("Desktop_01-02-2024_03-04-05.txt"));
    QVERIFY(Write(path, text));
    QString problem;
    QVERIFY(!ReadDesktopBackup(path, &problem));
    QVERIFY2(problem.contains(why), qPrintable(problem));
    // Restored, nothing is written and nothing is kept.
    const std::vector<std::unique_ptr<TDesktopSource>> none;
    QVERIFY(RestoreDesktopBackup(path, none).contains(QStringLiteral("nothing was written")));
}

void TestGnomeDesktop::desktopBackupsAreListedApart()
{
    QTemporaryDir dir;
    SetAppDir(dir.path() + QLatin1Char('/'));
    // Nothing has written a backup here yet, so the folder may not exist.
    QDir().mkpath(BackupFolder());
    // Dates are written month first, so 12-31-2023 is a date and 13-45-2024 is none. The last name
    // has no date at all, and the Tablet one belongs to a preference file.
    for (const char* name : {"Desktop_01-02-2024_03-04-05.txt", "Desktop_01-02-2024_03-04-05-2.txt",
                             "Desktop_12-31-2023_23-59-59.txt", "Tablet_01-02-2024_03-04-05.bak", "Desktop_13-45-2024_03-04-05.txt",
                             "Desktop_notes.txt"})
        QVERIFY(Write(BackupFolder() + QLatin1Char('/') + QLatin1String(name), "x"));
    QStringList desktop;
    for (const TBackupEntry& e : ListDesktopBackups()) {
        QVERIFY(e.Desktop);
        desktop << QFileInfo(e.Path).fileName();
    }
    // Newest first, by the date and not by the text: 12-31-2023 comes last although its name sorts
    // after 01-02-2024. Of two from the same second, the one ending in -2 is the later.
    QCOMPARE(desktop, (QStringList{QStringLiteral("Desktop_01-02-2024_03-04-05-2.txt"), QStringLiteral("Desktop_01-02-2024_03-04-05.txt"),
                                   QStringLiteral("Desktop_12-31-2023_23-59-59.txt")}));
    // A preference file's history holds only its own kind.
    QStringList file;
    // The preference file itself is not there; its path is enough to find its backups.
    for (const TBackupEntry& e : ListBackups(dir.filePath(QStringLiteral("prefs.xml"))))
        file << QFileInfo(e.Path).fileName();
    QCOMPARE(file, QStringList{QStringLiteral("Tablet_01-02-2024_03-04-05.bak")});
    SetAppDir(QString());
}

void TestGnomeDesktop::restoreOfDesktopBackupTakesItAlone()
{
    TDesk desk;
    const QString backup = QStringLiteral("Desktop_01-02-2024_03-04-05.txt");
    QVERIFY(Write(desk.BackupDir() + QLatin1Char('/') + backup, "Stylarix desktop values 1\ngnome:8a\ttip\t[1, 2, 3, 4]\n"));
    // A desktop backup names its targets itself, so a preference file beside it makes no sense and
    // counts as a wrong request.
    const Run withFile = desk.Cli({QStringLiteral("restore"), PrefFile(desk), backup});
    QCOMPARE(withFile.Status, 2);
    QVERIFY(withFile.Err.contains(QStringLiteral("give it alone")));
    // A name of the right form for which there is no file.
    QCOMPARE(desk.Cli({QStringLiteral("restore"), QStringLiteral("Desktop_01-01-2024_00-00-00.txt")}).Status, 2);
    // Looked at before the restore that works, because that one creates the keyfile.
    QVERIFY(!QFileInfo::exists(desk.Keyfile()));

    QCOMPARE(desk.Cli({QStringLiteral("restore"), backup}).Status, 0);
    QCOMPARE(desk.Get(QStringLiteral("8a"), QStringLiteral("pressure-curve")), QStringLiteral("[1, 2, 3, 4]"));

    // One that is not a backup of desktop values writes nothing.
    QVERIFY(Write(desk.BackupDir() + QLatin1Char('/') + backup, "Stylarix desktop values 1\ngnome:8a\ttip\t[1, 2, 3]\n"));
    // The same file now has three numbers instead of four. The value of the earlier restore must
    // survive, which shows that the file is checked before anything is written.
    const Run bad = desk.Cli({QStringLiteral("restore"), backup});
    QCOMPARE(bad.Status, 1);
    QCOMPARE(desk.Get(QStringLiteral("8a"), QStringLiteral("pressure-curve")), QStringLiteral("[1, 2, 3, 4]"));
}

int main(int argc, char** argv)
{
    // GLib reads where the settings are once, when it first needs them: this process's GIO is
    // pointed at a private folder before anything starts it.
    QTemporaryDir home;
    // The folder need not exist yet. Processes started through TDesk get an XDG_CONFIG_HOME of
    // their own and are not bound to this one.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/config")));
    qputenv("GSETTINGS_BACKEND", "keyfile");
    // A schema folder set by the caller could hide the installed schemas, which these tests need.
    qunsetenv("GSETTINGS_SCHEMA_DIR");
    QCoreApplication app(argc, argv);
    TestGnomeDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gnome_desktop.moc"
