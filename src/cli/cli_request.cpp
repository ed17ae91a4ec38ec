/*
 * Turns the words of the command line into a CliRequest, or into an error text that says what is
 * wrong with them, and holds the help text. ParseCommandLine reads the options first, then the
 * command, then checks that each option given belongs to that command, and only then reads the
 * remaining words by position. Those words are mostly consumed from the front, so each check sees
 * just what is left over. Desktop commands branch off to ParseDesktop, since their first word is
 * an action and not a file. No file is opened here: whether a file, pen or stylus exists is found
 * out when the request is run.
 */
#include "cli_request.h"

#include "backup_history.h"
#include "pref_numbers.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>

namespace {
std::optional<int> Index(const QString& text)
{
    // Kept in a variable because the view handed to ParseInt32 borrows its bytes and does not own
    // them.
    const QByteArray bytes = text.toUtf8();
    const auto value = ParseInt32(std::string_view(bytes.constData(), size_t(bytes.size())));
    // Text that is no number and a negative number are refused alike: "2" gives 2, while "-1"
    // gives nothing. Callers can thus rely on an index of 0 or more.
    if (!value || *value < 0)
        return std::nullopt;
    return *value;
}

// A refused command line has no request and an error text; an accepted one has a request and an
// empty text. The caller tells them apart by whether the request is there.
CliParse Fail(const QString& error)
{
    return {std::nullopt, error};
}

// FILE PEN, the last words of a desktop command; needs: what to say when they are not there.
CliParse WithFilePen(CliRequest request, const QStringList& words, const QString& needs)
{
    // Exactly two words must be left, so a surplus word is refused with the same message as a
    // missing one. The request is a copy, and it is filled in only after both words have passed.
    if (words.size() != 2 || words.first().isEmpty())
        return Fail(needs);
    const auto pen = Index(words.at(1));
    if (!pen)
        return Fail(QStringLiteral("\"%1\" is not a pen index").arg(words.at(1)));
    request.File = words.first();
    request.Pen = *pen;
    return {request, {}};
}

// desktop ACTION ...: the words after "desktop".
CliParse ParseDesktop(CliRequest request, QStringList words, const std::optional<QString>& curve)
{
    // For "desktop set gnome:8a3f21c0 tip Wacom_Tablet.dat 2" the list starts as set,
    // gnome:8a3f21c0, tip, Wacom_Tablet.dat, 2. The action, the target and the end are taken off
    // in turn, which leaves the last two for WithFilePen.
    if (words.isEmpty())
        return Fail(QStringLiteral("desktop needs list, show, set, export-xorg or backups"));
    request.DesktopAction = words.takeFirst();
    // Refers to the field in the local request. The returns below copy that request, so the name
    // stays valid for the messages built from it.
    const QString& action = request.DesktopAction;
    // These two concern the whole desktop, so any further word is an error.
    if (action == QStringLiteral("list") || action == QStringLiteral("backups")) {
        if (!words.isEmpty())
            return Fail(QStringLiteral("desktop %1 takes nothing more").arg(action));
        return {request, {}};
    }
    if (action == QStringLiteral("export-xorg"))
        return WithFilePen(request, words, QStringLiteral("desktop export-xorg needs FILE and PEN"));
    // Past this test only show and set remain, and both start with TARGET.
    if (action != QStringLiteral("show") && action != QStringLiteral("set"))
        return Fail(QStringLiteral("unknown desktop action \"%1\": list, show, set, export-xorg or backups").arg(action));
    // Only a missing or empty TARGET is caught here. Its form depends on the desktop and is
    // checked by SourceFor when the request runs.
    if (words.isEmpty() || words.first().isEmpty())
        return Fail(QStringLiteral("desktop %1 needs TARGET, a stylus from desktop list").arg(action));
    request.Target = words.takeFirst();
    if (action == QStringLiteral("show")) {
        if (!words.isEmpty())
            return Fail(QStringLiteral("desktop show takes only TARGET"));
        return {request, {}};
    }
    // The end must be spelled exactly so: "Tip" is refused. It has no default, because a wrong
    // guess would change the other end's curve.
    if (words.isEmpty() || (words.first() != QStringLiteral("tip") && words.first() != QStringLiteral("eraser")))
        return Fail(QStringLiteral("desktop set needs TARGET, then tip or eraser"));
    // The comparison binds tighter than the assignment, so Eraser becomes true for "eraser" and
    // false for "tip", the only words that get this far.
    request.Eraser = words.takeFirst() == QStringLiteral("eraser");
    // An unset optional means that --curve was not given, an empty string that it was given with
    // nothing in it, which is refused. This matters to Set, which takes an empty Path as the sign
    // to read FILE and PEN instead.
    if (curve) {
        if (!words.isEmpty())
            return Fail(QStringLiteral("desktop set takes either FILE PEN or --curve CURVEFILE"));
        if (curve->isEmpty())
            return Fail(QStringLiteral("CURVEFILE is empty"));
        request.Path = *curve;
        return {request, {}};
    }
    return WithFilePen(request, words, QStringLiteral("desktop set needs FILE and PEN, or --curve CURVEFILE"));
}
} // namespace

// Nothing ties this text to the parser, so a new command, option or limit has to be entered in
// both. The exit statuses it lists are the values of CliStatus.
QString HelpText()
{
    // The pieces are joined into one literal, so each line has to carry its own \n, and the blanks
    // after a command are what lines up the second column.
    return QStringLiteral(
        "Usage: stylarix-cli COMMAND [ARGUMENTS] [--json]\n"
        "\n"
        "Reads and changes the pen-pressure curves in a tablet driver's preference file.\n"
        "\n"
        "Commands:\n"
        "  list [FILE]                       tablets, and for each its rows \"Application (Tool end)\"\n"
        "                                    with the pen's index and its eight curve values; a pen\n"
        "                                    whose profile the file lacks as \"Application N (missing)\"\n"
        "  show FILE PEN                     every field of one pen\n"
        "  set FILE PEN NAME=VALUE...        change curve values; VALUE is limited to 0..resolution\n"
        "  copy FILE FROM TO...              write pen FROM's eight curve values into the pens TO\n"
        "  copy FILE FROM --all-applications ... into every pen of FROM's tablet with the same tool end\n"
        "  check FILE                        exit 0 when FILE is a usable preference file whose\n"
        "                                    curve values all keep the rule below; notes curves\n"
        "                                    that differ from what Stylarix last wrote there\n"
        "      --keep-drivers                keep the driver's curves as they are now: check (and\n"
        "                                    the window) no longer notes them, until they change\n"
        "  export FILE PEN [OUT]             write PEN's curve as a .stylarix-curve file (standard\n"
        "                                    output without OUT or with -); an existing OUT only\n"
        "                                    with --force, and never FILE itself, a backup or\n"
        "                                    anything but a regular file\n"
        "  import FILE PEN CURVEFILE         set PEN's curve from a curve file, scaled to its\n"
        "                                    resolution; with --all-applications also every pen\n"
        "                                    of PEN's tablet with the same tool end\n"
        "  export-all FILE [OUT]             write every curve of FILE, by tablet, application\n"
        "                                    and tool end, as a .stylarix-curves set (OUT as for\n"
        "                                    export)\n"
        "  import-all FILE SET               put a set's curves onto the rows of FILE with the same\n"
        "                                    names, scaled to each pen's resolution; prints every\n"
        "                                    row (changed, unchanged, skipped: in the set only,\n"
        "                                    kept: in FILE only), then writes as set does\n"
        "      --map-tablet OLD=NEW          the set's tablet OLD goes onto FILE's tablet NEW\n"
        "                                    (a new model); may be given more than once\n"
        "      --tip-only, --eraser-only     only that tool end's curves\n"
        "      --dry-run                     print the rows, write nothing\n"
        "  fit FILE PEN RECORDING            a curve for PEN fitted to the strokes of a\n"
        "                                    .stylarix-recording (of PEN's tool end): prints the\n"
        "                                    current and the proposed values in PEN's resolution\n"
        "      --set                         write the proposed values as set does\n"
        "  backups FILE                      the timestamped backups of FILE, newest first\n"
        "  restore FILE BACKUP               write a backup (a path, or a name from backups) over\n"
        "                                    FILE, after a backup of FILE as it is now\n"
        "  restore DESKTOP-BACKUP            write a backup of desktop values (a name from desktop\n"
        "                                    backups) back, after a backup of those values now\n"
        "\n"
        "The Linux desktop's own stylus settings (GNOME; TARGET is gnome:<id>, the stylus's\n"
        "folder /org/gnome/desktop/peripherals/stylus/<id>/, or kde:<device group>):\n"
        "  desktop list                      every stylus the desktop keeps settings for, its name\n"
        "                                    where known, and its tip and eraser curves in the\n"
        "                                    desktop's numbers\n"
        "  desktop show TARGET               one stylus, in the desktop's numbers and as the eight\n"
        "                                    values (resolution 8191)\n"
        "  desktop set TARGET tip|eraser FILE PEN\n"
        "  desktop set TARGET tip|eraser --curve CURVEFILE\n"
        "                                    write the desktop curve nearest PEN's (or the curve\n"
        "                                    file's); prints the desktop's numbers and the largest\n"
        "                                    difference, and keeps the values the desktop had in a\n"
        "                                    desktop backup first\n"
        "      --dry-run                     print the numbers, write nothing\n"
        "  desktop export-xorg FILE PEN      the xsetwacom line and the xorg.conf option for X11's\n"
        "                                    wacom driver (the nearest curve, 0..100)\n"
        "  desktop backups                   the backups of desktop values, newest first\n"
        "\n"
        "NAME is one of P1X P1Y P2X P2Y P3X P3Y UpperPressureThreshold LowerPressureThreshold.\n"
        "P1, P2 and P3 are the lower, middle and upper point; X is a point's opacity (across the\n"
        "graph) and Y its force (up the graph). The two thresholds are force values.\n"
        "Curve values keep one rule: each lies within 0..the pen's resolution, and the lower\n"
        "threshold is not above the upper one. A command whose new values would break it writes\n"
        "nothing (exit 1); each answers only for the values it changes, as the window does.\n"
        "Without FILE, the driver's files under APPDATA are searched; when several exist, name one.\n"
        "Every write first copies the file to a new timestamped backup (in Backup beside this\n"
        "program) and writes nothing when it cannot, then saves the file whole or not at all. A\n"
        "write holds a lock beside the file from its read to its write, so that two writers never\n"
        "lose each other's changes. For the driver's own file the driver's services are stopped\n"
        "before and started after, as the window's Apply does.\n"
        "\n"
        "Options:\n"
        "  --json                            list, show, backups and import-all print JSON; fit\n"
        "                                    prints the proposed values as an object by NAME\n"
        "  --no-backup                       write even when no backup can be made (also desktop set)\n"
        "  --force                           export, export-all: replace an existing OUT\n"
        "  --help                            this text\n"
        "\n"
        "A refused import-all or export-all says why and \"Nothing was changed.\"\n"
        "Exit status: 0 done, 1 bad file, refused or failed write, 2 bad usage.\n"
        "\n"
        "Examples:\n"
        "  stylarix-cli list\n"
        "  stylarix-cli show Wacom_Tablet.dat 2 --json\n"
        "  stylarix-cli set Wacom_Tablet.dat 2 P2X=400 P2Y=620\n"
        "  stylarix-cli copy Wacom_Tablet.dat 2 --all-applications\n"
        "  stylarix-cli check backup.dat && echo usable\n"
        "  stylarix-cli check Wacom_Tablet.dat --keep-drivers\n"
        "  stylarix-cli fit Wacom_Tablet.dat 2 strokes.stylarix-recording --set\n"
        "  stylarix-cli export-all Wacom_Tablet.dat mine.stylarix-curves\n"
        "  stylarix-cli import-all Wacom_Tablet.dat mine.stylarix-curves --map-tablet \"Old Pad=New Pad\" --dry-run\n"
        "  stylarix-cli desktop set gnome:8a3f21c0 tip Wacom_Tablet.dat 2 --dry-run\n");
}

CliParse ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // A word after a single dash is read as one long option, so -json means --json. By default Qt
    // would read it as the short options j, s, o and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption all(QStringLiteral("all-applications"));
    const QCommandLineOption noBackup(QStringLiteral("no-backup"));
    const QCommandLineOption force(QStringLiteral("force"));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    // The third argument names a value, which is what makes this option take one; --curve below
    // works the same way. The options without it are plain switches.
    const QCommandLineOption mapTablet(QStringLiteral("map-tablet"), QString(), QStringLiteral("OLD=NEW"));
    const QCommandLineOption tipOnly(QStringLiteral("tip-only"));
    const QCommandLineOption eraserOnly(QStringLiteral("eraser-only"));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"));
    const QCommandLineOption setFitted(QStringLiteral("set"));
    const QCommandLineOption keepDrivers(QStringLiteral("keep-drivers"));
    const QCommandLineOption curveFile(QStringLiteral("curve"), QString(), QStringLiteral("CURVEFILE"));
    parser.addOptions({json, all, noBackup, force, help, mapTablet, tipOnly, eraserOnly, dryRun, setFitted, keepDrivers,
                       curveFile});
    // parse reports an unknown option or a missing value by returning false, whereas process would
    // print a message and end the program. It skips the first argument as the program's name, so
    // the caller has to pass that too.
    if (!parser.parse(arguments))
        return Fail(parser.errorText());

    CliRequest request;
    // The switches are copied whatever the command is; whether they go with it is checked once the
    // command is known.
    request.Json = parser.isSet(json);
    request.AllApplications = parser.isSet(all);
    request.NoBackup = parser.isSet(noBackup);
    request.Force = parser.isSet(force);
    request.TipOnly = parser.isSet(tipOnly);
    request.EraserOnly = parser.isSet(eraserOnly);
    request.DryRun = parser.isSet(dryRun);
    request.SetFitted = parser.isSet(setFitted);
    request.KeepDrivers = parser.isSet(keepDrivers);
    for (const QString& word : parser.values(mapTablet)) {
        // Split at the first "=": a tablet name holding one goes on the right.
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        // Both names must be there. In "Old Pad=New Pad", 15 characters long, eq is 7, giving "Old
        // Pad" and "New Pad". No "=" gives -1, an empty OLD gives 0 and an empty NEW gives the
        // last position, and all three are refused.
        if (eq <= 0 || eq == word.size() - 1)
            return Fail(QStringLiteral("--map-tablet needs OLD=NEW, two tablet names, not \"%1\"").arg(word));
        request.TabletMap.append({word.left(eq), word.mid(eq + 1)});
    }
    QStringList words = parser.positionalArguments();
    // Answered before a command is asked for, so --help works alone as well as beside a command,
    // whose own words are then not checked.
    if (parser.isSet(help))
        return {request, {}};
    if (words.isEmpty())
        return Fail(QStringLiteral("no command given"));

    const QString command = words.takeFirst();
    // Static, so the table is built on the first call and reused. A new command needs an entry
    // here, and its words need a branch further down.
    static const QList<std::pair<QString, CliRequest::Command>> commands = {
        {QStringLiteral("list"), CliRequest::List}, {QStringLiteral("show"), CliRequest::Show},
        {QStringLiteral("set"), CliRequest::Set},   {QStringLiteral("copy"), CliRequest::Copy},
        {QStringLiteral("check"), CliRequest::Check}, {QStringLiteral("export"), CliRequest::Export},
        {QStringLiteral("import"), CliRequest::Import}, {QStringLiteral("backups"), CliRequest::Backups},
        {QStringLiteral("restore"), CliRequest::Restore}, {QStringLiteral("export-all"), CliRequest::ExportAll},
        {QStringLiteral("import-all"), CliRequest::ImportAll}, {QStringLiteral("fit"), CliRequest::Fit},
        {QStringLiteral("desktop"), CliRequest::Desktop}};
    // A separate flag, because Kind alone cannot show that no name matched.
    bool known = false;
    for (const auto& [name, kind] : commands)
        if (name == command)
            request.Kind = kind, known = true;
    if (!known)
        return Fail(QStringLiteral("unknown command \"%1\"").arg(command));
    // Captures the request by reference and reads Kind at each call, so it is of use only after
    // the loop above has set it.
    const auto kindIn = [&](std::initializer_list<CliRequest::Command> kinds) {
        return std::find(kinds.begin(), kinds.end(), request.Kind) != kinds.end();
    };
    // From here on, an option that the command would not use is refused instead of ignored, so
    // that nobody believes it took effect.
    if (request.Json && !kindIn({CliRequest::List, CliRequest::Show, CliRequest::Backups, CliRequest::ImportAll, CliRequest::Fit}))
        return Fail(QStringLiteral("--json goes with list, show, backups, import-all and fit"));
    if (request.AllApplications && !kindIn({CliRequest::Copy, CliRequest::Import}))
        return Fail(QStringLiteral("--all-applications goes with copy and import"));
    // This is the option --set, which makes fit write its values; the command set is a different
    // thing and does not take it.
    if (request.SetFitted && request.Kind != CliRequest::Fit)
        return Fail(QStringLiteral("--set goes with fit"));
    if (request.KeepDrivers && request.Kind != CliRequest::Check)
        return Fail(QStringLiteral("--keep-drivers goes with check"));
    // value(0) gives an empty string when no word is left, where first() may not be called on an
    // empty list. A bare "desktop" thus gets through here and is answered by ParseDesktop.
    const bool desktopSet = request.Kind == CliRequest::Desktop && words.value(0) == QStringLiteral("set");
    // Allowed only where something gets written. A fit without --set just prints, so "fit FILE 2
    // RECORDING --no-backup" is refused and the same line with --set is accepted.
    if (request.NoBackup
        && !(kindIn({CliRequest::Set, CliRequest::Copy, CliRequest::Import, CliRequest::Restore, CliRequest::ImportAll})
             || (request.Kind == CliRequest::Fit && request.SetFitted) || desktopSet))
        return Fail(QStringLiteral("--no-backup goes with set, copy, import, import-all, restore, fit --set and desktop set"));
    if (request.Force && !kindIn({CliRequest::Export, CliRequest::ExportAll}))
        return Fail(QStringLiteral("--force goes with export and export-all"));
    // Both of these commands can print what they would write; for desktop, only the action set
    // counts.
    if (request.DryRun && !(request.Kind == CliRequest::ImportAll || desktopSet))
        return Fail(QStringLiteral("--dry-run goes with import-all and desktop set"));
    if ((request.TipOnly || request.EraserOnly || !request.TabletMap.isEmpty()) && request.Kind != CliRequest::ImportAll)
        return Fail(QStringLiteral("--map-tablet, --tip-only and --eraser-only go with import-all"));
    if (parser.isSet(curveFile) && !desktopSet)
        return Fail(QStringLiteral("--curve goes with desktop set"));
    // Has to come before the words are read as FILE and PEN, because the first word here is an
    // action. The optional keeps a --curve that was not given apart from one given empty.
    if (request.Kind == CliRequest::Desktop)
        return ParseDesktop(request, words, parser.isSet(curveFile) ? std::optional(parser.value(curveFile)) : std::nullopt);
    // Each limits import-all to one tool end, so the two together would leave no curve to import.
    if (request.TipOnly && request.EraserOnly)
        return Fail(QStringLiteral("--tip-only and --eraser-only exclude each other"));

    // The one command whose FILE may be left out, so it is handled before FILE is demanded of the
    // others.
    if (request.Kind == CliRequest::List) {
        if (words.size() > 1)
            return Fail(QStringLiteral("list takes at most one FILE"));
        // An empty word is a script's unset variable, not a request to search the driver's files.
        if (words.size() == 1 && words.first().isEmpty())
            return Fail(QStringLiteral("FILE is empty; leave it out to search the driver's files"));
        // With no word left, value(0) gives an empty string. As an empty word was refused above,
        // an empty File can only mean that FILE was left out.
        request.File = words.value(0);
        return {request, {}};
    }
    if (words.isEmpty())
        return Fail(QStringLiteral("%1 needs FILE").arg(command));
    // Every command that gets this far starts with FILE. Taking it off leaves PEN, a second path
    // or nothing at the front.
    request.File = words.takeFirst();
    if (request.File.isEmpty())
        return Fail(QStringLiteral("FILE is empty"));
    if (request.Kind == CliRequest::Check || request.Kind == CliRequest::Backups) {
        if (!words.isEmpty())
            return Fail(QStringLiteral("%1 takes only FILE").arg(command));
        return {request, {}};
    }
    if (request.Kind == CliRequest::Restore) {
        // A backup of desktop values goes back to the desktop, not into a file.
        const auto isDesktopBackup = [](const QString& word) {
            // Only the form of the file name is tested, without its folder and without looking at
            // the disk. The time and number it yields are not needed here.
            QDateTime when;
            int number = 0;
            return ParseDesktopBackupName(QFileInfo(word).fileName(), when, number);
        };
        // The single word was taken as FILE above, but it names the backup, so it moves to Path.
        // File is cleared because no preference file takes part, and DesktopRestore tells
        // RunDesktopRequest what to do with the request.
        if (words.isEmpty() && isDesktopBackup(request.File)) {
            request.Path = request.File;
            request.File.clear();
            request.DesktopRestore = true;
            return {request, {}};
        }
        // A desktop backup given after a FILE is refused, since its content must not be written
        // over a preference file. A single arg call fills both places marked %1 in the message.
        if (words.size() == 1 && isDesktopBackup(words.first()))
            return Fail(QStringLiteral("%1 keeps desktop values, not a file's: give it alone, stylarix-cli restore %1")
                            .arg(words.first()));
    }
    // Both take exactly one more path. A restore with FILE alone, when that is no desktop backup,
    // ends here with the message that BACKUP is needed too.
    if (request.Kind == CliRequest::Restore || request.Kind == CliRequest::ImportAll) {
        if (words.size() != 1 || words.first().isEmpty())
            return Fail(request.Kind == CliRequest::Restore ? QStringLiteral("restore needs FILE and BACKUP")
                                                            : QStringLiteral("import-all needs FILE and SET"));
        request.Path = words.first();
        return {request, {}};
    }
    if (request.Kind == CliRequest::ExportAll) {
        if (words.size() > 1)
            return Fail(QStringLiteral("export-all takes FILE and at most one OUT"));
        // An empty OUT is more likely a mistake than a wish for standard output, and it could not
        // be told from a missing one once stored in Path.
        if (words.size() == 1 && words.first().isEmpty())
            return Fail(QStringLiteral("OUT is empty; use - for standard output"));
        // Path stays empty when OUT is left out, and a "-" is passed on as it stands.
        request.Path = words.value(0);
        return {request, {}};
    }

    if (words.isEmpty())
        return Fail(QStringLiteral("%1 needs PEN, a pen index from list").arg(command));
    // Only the form of the number is checked; whether the file has such a pen shows when it is
    // read. The word is removed afterwards, so the switch sees only what follows PEN.
    const auto pen = Index(words.first());
    if (!pen)
        return Fail(QStringLiteral("\"%1\" is not a pen index").arg(words.first()));
    request.Pen = *pen;
    words.removeFirst();

    // The commands left are show, set, export, import, fit and copy. Path holds OUT for export,
    // CURVEFILE for import and RECORDING for fit.
    switch (request.Kind) {
    case CliRequest::Show:
        if (!words.isEmpty())
            return Fail(QStringLiteral("show takes only FILE and PEN"));
        break;
    case CliRequest::Set:
        if (words.isEmpty())
            return Fail(QStringLiteral("set needs at least one NAME=VALUE"));
        // The words are passed on as typed: names and values are not examined here.
        request.Assignments = words;
        break;
    case CliRequest::Export:
        if (words.size() > 1)
            return Fail(QStringLiteral("export takes FILE, PEN and at most one OUT"));
        if (words.size() == 1 && words.first().isEmpty())
            return Fail(QStringLiteral("OUT is empty; use - for standard output"));
        // As with export-all, an empty Path stands for an OUT that was left out.
        request.Path = words.value(0);
        break;
    case CliRequest::Import:
        if (words.size() != 1 || words.first().isEmpty())
            return Fail(QStringLiteral("import needs FILE, PEN and CURVEFILE"));
        request.Path = words.first();
        break;
    case CliRequest::Fit:
        if (words.size() != 1 || words.first().isEmpty())
            return Fail(QStringLiteral("fit needs FILE, PEN and RECORDING"));
        request.Path = words.first();
        break;
    case CliRequest::Copy:
        // Both sides are equal when the option and target pens are given together, or when neither
        // is, and both cases are refused. "copy FILE 2 3" compares false with true and passes;
        // "copy FILE 2" compares false with false and fails.
        if (request.AllApplications == !words.isEmpty())
            return Fail(QStringLiteral("copy needs either target pens or --all-applications"));
        for (const QString& word : words) {
            // One bad index refuses the whole command, so a copy never starts with only some of
            // its targets. They keep the order given, and a repeated index stays in the list.
            const auto target = Index(word);
            if (!target)
                return Fail(QStringLiteral("\"%1\" is not a pen index").arg(word));
            request.Targets.append(*target);
        }
        break;
    // The other kinds have all returned above, so nothing is left to read for them.
    default:
        break;
    }
    return {request, {}};
}
