/*
 * Carries out one parsed desktop request against the stylus settings of the running desktop.
 * RunDesktopRequest builds the list of sources once and passes it to the actions that need it;
 * each action writes results to out and problems to err and returns a CliStatus. Curves travel in
 * two forms: the eight values of a Pen, and a TDesktopCurve holding either GNOME's or KDE's
 * numbers, with PenFrom and NearestFor converting between them. Writing depends on order: the new
 * curve and the one the desktop holds are both known before a backup is attempted, and the backup
 * comes before the write.
 */
#include "cli_desktop.h"

#include "backup_history.h"
#include "cli_commands.h"
#include "curve_file.h"
#include "curve_rule.h"
#include "curve_set.h"
#include "curve_values.h"
#include "data_class.h"
#include "data_class_xml.h"
#include "desktop_backup.h"
#include "desktop_curve.h"
#include "gnome_styluses.h"
#include "pen_match.h"

#include <QDir>
#include <QFileInfo>

namespace {
using TSources = std::vector<std::unique_ptr<TDesktopSource>>;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Takes a value that is already a percentage, not a fraction: 0.5 prints as "0.5 %", and 12.34 as
// "12.3 %".
QString Percent(double percent)
{
    return QString::number(percent, 'f', 1) + QStringLiteral(" %");
}

// Column names for the values line that Show prints, so this order has to follow the one
// ValuesText writes.
const QString ValuesLegend = QStringLiteral("P1X P1Y P2X P2Y P3X P3Y UPPER LOWER");

// The eight values nearest a desktop curve, in the desktop resolution.
Pen PenFrom(const TDesktopCurve& curve)
{
    // Whatever is not a TGnomeCurve is taken to be a TKdeCurve. A further alternative in the
    // variant would need its own branch, since std::get throws std::bad_variant_access on a
    // mismatch.
    if (const auto* gnome = std::get_if<TGnomeCurve>(&curve))
        return FromGnome(*gnome);
    return FromKde(std::get<TKdeCurve>(curve));
}

// The desktop curve of target's kind nearest the pen, and the largest difference.
std::pair<TDesktopCurve, double> NearestFor(const TDesktopSource& source, const Pen& pen)
{
    // Every kind other than "gnome" gets a KDE curve, so a new kind of source needs a branch here.
    if (source.Kind() == QStringLiteral("gnome")) {
        const TDesktopFit<TGnomeCurve> fit = ToGnome(pen);
        return {fit.Desktop, fit.Difference};
    }
    const TDesktopFit<TKdeCurve> fit = ToKde(pen);
    return {fit.Desktop, fit.Difference};
}

// The index is compared first because std::get on b would throw if the two held different kinds.
// Curves of different kinds are therefore simply unequal.
bool SameCurve(const TDesktopCurve& a, const TDesktopCurve& b)
{
    return a.index() == b.index()
        && (std::holds_alternative<TGnomeCurve>(a) ? std::get<TGnomeCurve>(a) == std::get<TGnomeCurve>(b)
                                                    : std::get<TKdeCurve>(a) == std::get<TKdeCurve>(b));
}

void Notes(const QString& problem, QTextStream& err)
{
    if (!problem.isEmpty())
        err << problem << "\n";
}

// The source of target, when its form names a stylus of one; else says why.
TDesktopSource* SourceFor(const QString& target, const TSources& sources, QTextStream& err)
{
    // Two checks in turn: a source has to accept the target, and a GNOME target must also yield a
    // stylus id. A failed id check resets the pointer to null, so callers test one result for
    // both. They use the pointer without deleting it, as the sources belong to the vector in
    // RunDesktopRequest.
    TDesktopSource* source = SourceOf(target, sources);
    QString problem;
    if (!source)
        err << "\"" << target << "\" names no stylus of this desktop's: a target is gnome:<id> or kde:<device group> "
            << "(desktop list shows them)\n";
    else if (source->Kind() == QStringLiteral("gnome") && GnomeStylusId(target, &problem).isEmpty())
        err << problem << "\n", source = nullptr;
    return source;
}

// The pen FILE PEN names, read as the other commands read it.
std::optional<Pen> PenOf(const CliRequest& request, QTextStream& err, int& status)
{
    const QString name = Shown(QFileInfo(request.File).absoluteFilePath());
    TXMLHandler file(name);
    // status is set only on the failing paths. An unusable file or curve gives BadFile, a pen
    // index outside the file gives BadUsage.
    if (!file.IsValid()) {
        err << name << ": not a usable preference file: " << file.ReadProblem() << "\n";
        status = BadFile;
        return std::nullopt;
    }
    const APen pens = file.GetPens();
    // Indexes start at 0: in a file of three pens, 2 is the last one and 3 is refused with the
    // range 0..2. Negative numbers were already turned away when the command line was parsed.
    if (request.Pen >= pens.size()) {
        err << "Pen " << request.Pen << " does not exist: the file has " << pens.size() << " pens (0.." << pens.size() - 1
            << ")\n";
        status = BadUsage;
        return std::nullopt;
    }
    const Pen& pen = pens.at(request.Pen);
    // A pen without a resolution, or with values that break the curve rule, is refused here,
    // before Set or ExportXorg would convert it. When both apply, only the missing resolution is
    // named.
    const QList<TCurveBreak> breaks = CurveRuleBreaks(pen);
    if (pen.PressureResolution < 1 || !breaks.isEmpty()) {
        err << "Pen " << request.Pen << ": "
            << (pen.PressureResolution < 1 ? QStringLiteral("it has no pressure resolution") : CurveBreakText(breaks))
            << "; it has no curve to take\n";
        status = BadFile;
        return std::nullopt;
    }
    // The reference points into the local pens, so the optional returned takes its own copy.
    return pen;
}

// The pen a curve file's values make, in the file's resolution.
std::optional<Pen> PenOfCurveFile(const QString& path, QTextStream& err)
{
    // In both variants of this function the QString alternative is the error text and the other
    // one is the result.
    const std::variant<QByteArray, QString> bytes = ReadCurveFileBytes(path);
    if (const QString* problem = std::get_if<QString>(&bytes)) {
        err << "Unable to read " << Shown(path) << ": " << *problem << "; nothing was written\n";
        return std::nullopt;
    }
    const std::variant<TCurveFile, QString> curve = ReadCurveFile(std::get<QByteArray>(bytes));
    if (const QString* problem = std::get_if<QString>(&curve)) {
        err << Shown(path) << ": " << *problem << "; nothing was written\n";
        return std::nullopt;
    }
    Pen pen;
    // The resolution is set before the values are applied, so the pen is described in the curve
    // file's own scale.
    pen.PressureResolution = std::get<TCurveFile>(curve).Resolution;
    ApplyCurveFile(std::get<TCurveFile>(curve), pen);
    return pen;
}

int List(const TSources& sources, QTextStream& out, QTextStream& err)
{
    int count = 0;
    for (const auto& source : sources) {
        // A fresh text for each source, so one source's problem is not reported again after the
        // next. A problem goes to err without ending the list or changing the exit status.
        QString problem;
        for (const TDesktopStylus& stylus : source->Styluses(&problem)) {
            out << stylus.Target << (stylus.Name.isEmpty() ? QString() : QStringLiteral("  ") + stylus.Name) << "\n"
                << "  tip     " << DesktopCurveText(stylus.Tip) << "\n"
                << "  eraser  " << DesktopCurveText(stylus.Eraser) << "\n";
            ++count;
        }
        Notes(problem, err);
    }
    if (count == 0)
        out << "This desktop keeps settings for no stylus.\n";
    return Done;
}

int Show(const CliRequest& request, const TSources& sources, QTextStream& out, QTextStream& err)
{
    TDesktopSource* source = SourceFor(request.Target, sources, err);
    if (!source)
        return BadUsage;
    // Listing may report problems about several styluses at once. Further down only the lines
    // starting with this target and a colon are shown; the colon keeps gnome:ab from picking up a
    // line about gnome:abc.
    QString problem;
    std::optional<TDesktopStylus> found;
    for (const TDesktopStylus& stylus : source->Styluses(&problem))
        if (stylus.Target == request.Target)
            found = stylus;
    if (!found) {
        // GNOME keeps a stylus's folder only once one of its values was changed.
        const auto* gnome = dynamic_cast<const TGnomeStyluses*>(source);
        // What the listing said is dropped, so that a failure below reports only what reading this
        // one stylus said.
        problem.clear();
        if (gnome && (found = gnome->Read(request.Target, &problem)))
            err << "The desktop keeps nothing for " << request.Target << " yet: these are GNOME's own values\n";
        if (!found) {
            err << (problem.isEmpty() ? QStringLiteral("No stylus %1: the desktop keeps no settings for it").arg(request.Target)
                                      : problem)
                << "\n";
            // A GNOME target has passed the id check by now, so the failure lies in reading it.
            // For another desktop, a target that was not listed counts as a wrong argument.
            return gnome ? BadFile : BadUsage;
        }
    }
    // What was said of the other styluses is not this one's.
    for (const QString& line : problem.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (line.startsWith(found->Target + QLatin1Char(':')))
            err << line << "\n";
    out << found->Target << "\n";
    if (!found->Name.isEmpty())
        out << "  name    " << found->Name << "\n";
    // Each end takes two lines: the desktop's own numbers, then the same curve as eight values.
    // Two spaces plus a name padded to 8 make 10 columns, which the ten spaces of the second line
    // match.
    for (const auto& [end, curve] : {std::pair{TStylusEnd::Tip, found->Tip}, std::pair{TStylusEnd::Eraser, found->Eraser}})
        out << "  " << EndName(end).leftJustified(8) << DesktopCurveText(curve) << "\n"
            << "          " << ValuesText(CurveValuesOf(PenFrom(curve))) << "\n";
    out << "  (values: " << ValuesLegend << ", resolution " << DesktopResolution << ")\n";
    return Done;
}

int Set(const CliRequest& request, const TSources& sources, QTextStream& out, QTextStream& err)
{
    TDesktopSource* source = SourceFor(request.Target, sources, err);
    if (!source)
        return BadUsage;
    // PenOfCurveFile has no status to set, so its failures leave this BadFile; PenOf may change it
    // to BadUsage.
    int status = BadFile;
    // The parser refuses an empty CURVEFILE, so an empty Path means that FILE and PEN were given.
    const std::optional<Pen> pen = request.Path.isEmpty() ? PenOf(request, err, status) : PenOfCurveFile(request.Path, err);
    if (!pen)
        return status;
    const TStylusEnd end = request.Eraser ? TStylusEnd::Eraser : TStylusEnd::Tip;
    QString problem;
    // The present curve is needed twice, to see whether anything changes and as the content of the
    // backup, so without it nothing is written.
    const std::optional<TDesktopCurve> now = CurveNow(request.Target, end, sources, &problem);
    if (!now) {
        err << problem << "; nothing was written\n";
        return source->Kind() == QStringLiteral("gnome") ? BadFile : BadUsage;
    }
    const auto [curve, difference] = NearestFor(*source, *pen);
    out << request.Target << " " << EndName(end) << ": " << DesktopCurveText(curve) << "\n"
        << "largest difference: " << Percent(difference) << "\n";
    // Placed after the numbers are printed and before the backup, so a dry run leaves neither a
    // backup nor a changed setting.
    if (request.DryRun) {
        out << "Dry run: nothing was written\n";
        return Done;
    }
    // Returning here also avoids a backup for a write that would change nothing.
    if (SameCurve(curve, *now)) {
        out << "Nothing to write: the desktop already holds this curve.\n";
        return Done;
    }
    try {
        // Only the end about to change is kept. The backup is attempted even with --no-backup;
        // that option just turns a failure from a refusal into a warning.
        const QString kept = WriteDesktopBackup({TDesktopKept{request.Target, end, *now}});
        out << "Kept the desktop's values in " << Shown(kept) << "\n";
    } catch (const std::exception& e) {
        if (!request.NoBackup) {
            err << "No backup of the desktop's values could be made: " << e.what()
                << "; nothing was written (--no-backup writes anyway)\n";
            return BadFile;
        }
        err << "No backup of the desktop's values could be made: " << e.what() << "; writing without one (--no-backup)\n";
    }
    // An empty text from Write means success.
    if (const QString why = source->Write(request.Target, end, curve); !why.isEmpty()) {
        err << "Unable to write " << request.Target << " " << EndName(end) << ": " << why << "\n";
        return BadFile;
    }
    out << "Wrote " << request.Target << " " << EndName(end) << "\n";
    if (const QString note = source->LastNote(); !note.isEmpty())
        out << note << "\n";
    return Done;
}

int ExportXorg(const CliRequest& request, QTextStream& out, QTextStream& err)
{
    int status = BadFile;
    const std::optional<Pen> pen = PenOf(request, err, status);
    if (!pen)
        return status;
    // X11's wacom driver keeps the same two inner points, in the same percent.
    const TDesktopFit<TGnomeCurve> fit = ToGnome(*pen);
    const auto& v = fit.Desktop.Values;
    // The four numbers appear in both notations: 0, 25, 75 and 100 become "PressureCurve 0 25 75
    // 100" for xsetwacom and "0,25,75,100" for xorg.conf. The explanations start with # and so are
    // comments in a shell and in xorg.conf alike.
    out << "# Pen " << request.Pen << " as the nearest curve of X11's wacom driver; largest difference: "
        << Percent(fit.Difference) << "\n"
        << "# <device>: the " << (IsEraserEnd(*pen) ? "eraser" : "stylus") << " as xsetwacom --list devices names it\n"
        << QStringLiteral("xsetwacom set \"<device>\" PressureCurve %1 %2 %3 %4\n").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3])
        << "# or, in the InputClass section of xorg.conf:\n"
        << QStringLiteral("Option \"PressCurve\" \"%1,%2,%3,%4\"\n").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
    return Done;
}

int Backups(QTextStream& out)
{
    const QList<TBackupEntry> backups = ListDesktopBackups();
    out << "Backups of desktop values in " << Shown(BackupFolder()) << ", newest first:\n";
    if (backups.isEmpty())
        out << "  (none)\n";
    for (const TBackupEntry& b : backups) {
        out << "  " << b.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  " << QFileInfo(b.Path).fileName();
        QString problem;
        // Each backup is opened to show which styluses and ends it holds. An unreadable one stays
        // in the list with its reason, and the status is still Done.
        if (const auto kept = ReadDesktopBackup(b.Path, &problem)) {
            QStringList ends;
            for (const TDesktopKept& k : *kept)
                ends << k.Target + QLatin1Char(' ') + EndName(k.End);
            out << "  " << ends.join(QStringLiteral(", "));
        } else {
            out << "  (unreadable: " << problem << ")";
        }
        out << "\n";
    }
    return Done;
}

int Restore(const CliRequest& request, const TSources& sources, QTextStream& out, QTextStream& err)
{
    QString backup;
    // The path as given is tried first, then the same text as a name in the backup folder; the
    // isEmpty test lets the first hit win.
    for (const QString& at : {request.Path, BackupFolder() + QLatin1Char('/') + request.Path})
        if (backup.isEmpty() && QFileInfo::exists(at))
            backup = at;
    if (backup.isEmpty()) {
        err << "No backup " << request.Path << " (neither a file nor a name in " << Shown(BackupFolder()) << ")\n";
        return BadUsage;
    }
    QString problem;
    const std::optional<QList<TDesktopKept>> kept = ReadDesktopBackup(backup, &problem);
    if (!kept) {
        err << Shown(backup) << ": " << problem << "; nothing was written\n";
        return BadFile;
    }
    // Every target is checked before the restore starts, so a backup naming a stylus that this
    // desktop has no source for is refused as a whole.
    for (const TDesktopKept& k : *kept)
        if (!SourceFor(k.Target, sources, err))
            return BadFile;
    // The restore is given the path; the list read above serves the target check and the report
    // below.
    if (const QString why = RestoreDesktopBackup(backup, sources); !why.isEmpty()) {
        err << why << "\n";
        return BadFile;
    }
    for (const TDesktopKept& k : *kept)
        out << "Restored " << k.Target << " " << EndName(k.End) << ": " << DesktopCurveText(k.Curve) << "\n";
    return Done;
}
} // namespace

int RunDesktopRequest(const CliRequest& request, QTextStream& out, QTextStream& err)
{
    const TSources sources = DesktopSources();
    // Tested before the action, because this request comes from the restore command and carries no
    // desktop action.
    if (request.DesktopRestore)
        return Restore(request, sources, out, err);
    const QString& action = request.DesktopAction;
    if (action == QStringLiteral("list"))
        return List(sources, out, err);
    if (action == QStringLiteral("show"))
        return Show(request, sources, out, err);
    if (action == QStringLiteral("set"))
        return Set(request, sources, out, err);
    if (action == QStringLiteral("export-xorg"))
        return ExportXorg(request, out, err);
    if (action == QStringLiteral("backups"))
        return Backups(out);
    // Reached only by an action that ParseDesktop would have refused.
    return BadUsage;
}
