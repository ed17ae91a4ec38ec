/*
 * Carries out one parsed command on a preference file and returns its exit status. RunCliRequest
 * answers help and desktop requests, settles which file is meant and passes on to Run, which reads
 * any second input, takes the lock if the command writes, loads the file and picks the command.
 * Commands that edit pens change a copy of the pen list, put the edit to EditKeepsRule and end in
 * Write; a restore goes its own way through RestoreFrom. Results go to out and the reasons for a
 * refusal to err, and the JSON forms leave out to the document alone.
 */
#include "cli_commands.h"

#ifndef _WIN32
#include "cli_desktop.h"
#endif

#include "app_rows.h"
#include "applied_sets.h"
#include "curve_set.h"
#include "backup_history.h"
#include "byte_names.h"
#include "curve_file.h"
#include "curve_rule.h"
#include "data_class.h"
#include "file_io.h"
#include "service_manager.h"
#include "heap_reserve.h"
#include "curve_values.h"
#include "data_class_xml.h"
#include "messages.h"
#include "pen_match.h"
#include "pref_lock.h"
#include "pressure_fit.h"
#include "pressure_recording.h"
#include "pref_numbers.h"
#include "system_files.h"
#include "workflows.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <charconv>
#include <span>
#include <variant>

#include <system_error>
#include <QFile>

namespace {
// Puts the typed name back before the separators are changed, so a message names the file the
// person gave and not the link made for this run.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(AsGiven(path));
}

// FILE as given, or the one driver file found under APPDATA.
std::optional<QString> ResolveFile(const QString& given, QTextStream& err, int& status)
{
    // A given name is made absolute but not tested for existence, because a restore may name a
    // file that is gone.
    if (!given.isEmpty())
        return QDir::toNativeSeparators(QFileInfo(given).absoluteFilePath());
    QStringList found;
    for (int i = 0; i < SystemFileCount; ++i)
        if (QFileInfo(SystemFileName(i)).isFile())
            found << SystemFileName(i);
    // A file is chosen only when there is no doubt: one match is used, and none or several end
    // with a message. status is set on those two paths alone, so the caller reads it only when no
    // name came back.
    if (found.size() == 1)
        return found.first();
    if (found.isEmpty()) {
        const QString appData = qEnvironmentVariable("APPDATA");
        if (appData.isEmpty())
            err << "No driver preference file was found: the APPDATA variable is not set; name one.\n";
        else
            err << "No driver preference file was found under APPDATA (" << Shown(appData) << "); name one.\n";
        status = BadFile;
    } else {
        err << "Several driver preference files exist; name the one to use:\n";
        for (const QString& name : found)
            err << "  " << name << "\n";
        status = BadUsage;
    }
    return std::nullopt;
}

// Says so when index names no pen of pens.
bool PenExists(int index, const APen& pens, QTextStream& err)
{
    // Only the upper end is tested; index has to be 0 or more already.
    if (index < pens.size())
        return true;
    err << "Pen " << index << " does not exist: the file has " << pens.size() << " pens (0.." << pens.size() - 1
        << ")\n";
    return false;
}

// Names each break of the rule for curve values in pen's values; true when there was one.
bool TellBreaks(int pen, const QList<TCurveBreak>& breaks, QTextStream& err)
{
    for (const TCurveBreak& b : breaks)
        err << "Pen " << pen << ": " << b.Why << "\n";
    return !breaks.isEmpty();
}

const char* const NothingWritten = "A pen cannot hold these values; nothing was written\n";

// Says why, when the edit of a target from before to after answers for a break of the rule
// (EditBreaks, as the window's document decides): then nothing is written. A break a target
// already held in values the edit left is noted and left as it is.
bool EditKeepsRule(const APen& before, const APen& after, const QList<int>& targets, QTextStream& err)
{
    bool kept = true;
    // TellBreaks stands before kept in the condition so that it runs for every target. The other
    // way round, the first pen with a break would silence the messages about the rest.
    for (int target : targets)
        kept = !TellBreaks(target, EditBreaks(before.at(target), after.at(target)), err) && kept;
    if (!kept) {
        err << NothingWritten;
        return false;
    }
    // Reached only when the edit is accepted. The breaks listed here lie in values the edit did
    // not change, so they are told to the person but do not stop the write.
    for (int target : targets) {
        const Pen& pen = after.at(target);
        for (const TCurveBreak& b : BreaksNotTouching(CurveRuleBreaks(pen), ChangedCurveFields(before.at(target), pen)))
            err << "Pen " << target << " already holds " << b.Why << "; left as it is\n";
    }
    return true;
}

// QJsonObject sorts its keys, so the order of CurveFields does not show in the output.
QJsonObject CurveJson(const Pen& pen)
{
    QJsonObject o;
    for (const CurveField& f : CurveFields)
        o.insert(QLatin1String(f.Name), pen.*f.Member);
    return o;
}

// The rows a pen has in the list, as list shows them.
QStringList RowsOf(const TXMLHandler& file, int pen)
{
    // Goes through the rows of all pens to find those of one. That suits a command that asks about
    // a single pen; for many pens it would repeat the whole search each time.
    QStringList rows;
    for (const TAppRow& row : EveryPenRow(file.GetPens(), file.GetApps()))
        if (row.PenIndex == pen)
            rows << row.Text;
    return rows;
}

// Every row, grouped by tablet in one pass: the rows of tablet t are Rows[Starts[t]] up to
// Rows[Starts[t + 1]]. A search of all pens for each tablet would make a file of many tablets
// cost their square.
struct TTabletRows {
    QList<TAppRow> Rows;
    // Holds one entry more than there are tablets; the last is the total number of rows, which
    // gives the last tablet its end.
    QList<qsizetype> Starts;
    // The span points into Rows, so it is valid only while this object lives and Rows is
    // unchanged.
    std::span<const TAppRow> Of(int32_t tablet) const
    {
        // With three tablets Starts has four entries: 0..2 pass, and 3 gives an empty span because
        // 3 + 1 reaches the size. An index taken from a file may be out of range, so it is tested
        // before Starts is read.
        if (tablet < 0 || tablet + 1 >= Starts.size())
            return {};
        return {Rows.constData() + Starts[tablet], size_t(Starts[tablet + 1] - Starts[tablet])};
    }
};

// A counting sort: count the rows of each tablet, turn the counts into start positions, then put
// each row in its place. Rows whose pen names a tablet outside 0..tablets - 1 are dropped and so
// appear under no tablet.
TTabletRows RowsByTablet(const APen& pens, const AAppInfo& apps, qsizetype tablets)
{
    const QList<TAppRow> rows = EveryPenRow(pens, apps);
    TTabletRows by;
    by.Starts.fill(0, tablets + 1);
    const auto tabletOf = [&](const TAppRow& row) { return pens.at(row.PenIndex).TabletIndex; };
    for (const TAppRow& row : rows)
        if (tabletOf(row) >= 0 && tabletOf(row) < tablets)
            ++by.Starts[tabletOf(row) + 1];
    // Each count was stored one place up, so adding from the left turns counts into starts.
    // Tablets with 2, 0 and 3 rows leave 0 2 0 3 in Starts, which becomes 0 2 2 5: the second
    // tablet is the empty range from 2 to 2.
    for (qsizetype t = 0; t < tablets; ++t)
        by.Starts[t + 1] += by.Starts[t];
    by.Rows.resize(by.Starts[tablets]);
    // A copy to count forward in, since Starts itself must keep the beginnings for Of.
    QList<qsizetype> next = by.Starts;
    // The test must be the same as in the count above: a row let through only here would land in
    // the next tablet's places or past the end. Taking the rows in order keeps their order within
    // each tablet.
    for (const TAppRow& row : rows)
        if (tabletOf(row) >= 0 && tabletOf(row) < tablets)
            by.Rows[next[tabletOf(row)]++] = row;
    return by;
}

// Appends value left-aligned in width characters, or right-aligned; the list's columns take a
// few million of these, each without a string of its own.
void AppendNumber(QString& line, qint64 value, qsizetype width, bool right)
{
    // The longest 64-bit value, with its sign, takes 20 characters. to_chars writes no terminator,
    // so the length comes from the pointer it returns.
    char digits[24];
    const qsizetype size = std::to_chars(digits, digits + sizeof digits, value).ptr - digits;
    // The width is a minimum: 512 in a width of 7 gets four spaces, a longer number is written
    // whole, and a width of 0, as the JSON uses, adds nothing.
    if (right)
        line.resize(line.size() + std::max<qsizetype>(width - size, 0), QLatin1Char(' '));
    line.append(QLatin1StringView(digits, size));
    if (!right)
        line.resize(line.size() + std::max<qsizetype>(width - size, 0), QLatin1Char(' '));
}

// A JSON string as QJsonDocument writes it: quotes, backslashes and control characters escaped.
void AppendJsonString(QString& text, const QString& value)
{
    text += QLatin1Char('"');
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Everything from the space up, except the quote and the backslash, is copied as it is. A
        // character outside the 16-bit range comes as two halves, and both pass here unchanged.
        if (u >= 0x20 && u != u'"' && u != u'\\') {
            text += c;
            continue;
        }
        static const char16_t* const names = u"\"\"\\\\\bb\ff\nn\rr\tt";
        const char16_t* name = names;
        while (*name && *name != u)
            name += 2;
        if (*name)
            text += QLatin1Char('\\') + QChar(name[1]);
        else
            text += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QLatin1Char('0'));
    }
    text += QLatin1Char('"');
}

// The list as JSON, in the layout of QJsonDocument::Indented, written row by row: a document
// of a hundred thousand tablets built as JSON objects first takes seconds and gigabytes.
void ListJson(const QString& name, const APen& pens, const ATabletInfo& tablets, const TTabletRows& byTablet,
              QTextStream& out)
{
    QString text;
    text += QStringLiteral("{\n    \"file\": ");
    AppendJsonString(text, name);
    text += QStringLiteral(",\n    \"tablets\": [");
    for (qsizetype t = 0; t < tablets.size(); ++t) {
        const TabletInfo& tablet = tablets.at(t);
        // The comma goes before every element but the first, so no later step has to know which
        // one is the last.
        text += QLatin1StringView(t ? "," : "") + QStringLiteral("\n        {\n            \"index\": ");
        AppendNumber(text, tablet.TabletIndex, 0, false);
        text += QStringLiteral(",\n            \"name\": ");
        AppendJsonString(text, tablet.TabletName);
        text += QStringLiteral(",\n            \"rows\": [");
        const std::span<const TAppRow> rows = byTablet.Of(tablet.TabletIndex);
        for (size_t r = 0; r < rows.size(); ++r) {
            const TAppRow& row = rows[r];
            const Pen& pen = pens.at(row.PenIndex);
            text += QLatin1StringView(r ? "," : "") + QStringLiteral("\n                {\n");
            // The keys in QJsonObject's order.
            text += QStringLiteral("                    \"ButtonName\": ");
            AppendJsonString(text, pen.ButtonName);
            // The order is written out by hand and has to stay sorted by character code, capitals
            // before small letters: that is why pen comes last here and row follows it. A new key
            // must be put in its sorted place.
            const std::pair<const char*, qint64> numbers[] = {
                {"LowerPressureThreshold", pen.LowerPressureThreshold}, {"P1X", pen.P1X}, {"P1Y", pen.P1Y},
                {"P2X", pen.P2X}, {"P2Y", pen.P2Y}, {"P3X", pen.P3X}, {"P3Y", pen.P3Y},
                {"PressureResolution", pen.PressureResolution}, {"UpperPressureThreshold", pen.UpperPressureThreshold},
                {"pen", row.PenIndex}};
            for (const auto& [key, value] : numbers) {
                text += QStringLiteral(",\n                    \"") + QLatin1StringView(key) + QStringLiteral("\": ");
                AppendNumber(text, value, 0, false);
            }
            text += QStringLiteral(",\n                    \"row\": ");
            AppendJsonString(text, row.Text);
            text += QStringLiteral("\n                }");
        }
        text += QStringLiteral("\n            ]\n        }");
        // Passes the text on once it exceeds 1,048,576 characters, which keeps memory small for a
        // long list. The test comes after a whole tablet, so the buffer can grow beyond that by
        // one tablet's rows.
        if (text.size() > (1 << 20)) {
            out << text;
            text.clear();
        }
    }
    text += QStringLiteral("\n    ]\n}\n");
    out << text;
}

int List(const TXMLHandler& file, const QString& name, bool json, QTextStream& out)
{
    // The lists are held in const locals for the whole call, so the loops below index them without
    // making a copy each time.
    const APen pens = file.GetPens();
    const ATabletInfo tabletList = file.GetTablets();
    const TTabletRows byTablet = RowsByTablet(pens, file.GetApps(), tabletList.size());
    if (json) {
        ListJson(name, pens, tabletList, byTablet, out);
        return Done;
    }
    out << "File: " << name << "\n";
    QString text;
    for (const TabletInfo& tablet : tabletList) {
        // Looked up by the index the tablet carries, not by its position in the list.
        const std::span<const TAppRow> rows = byTablet.Of(tablet.TabletIndex);
        text.clear();
        text += QStringLiteral("\nTablet ") + QString::number(tablet.TabletIndex) + QStringLiteral(": ") + tablet.TabletName
            + QLatin1Char('\n');
        if (rows.empty()) {
            out << text << "  (no rows)\n";
            continue;
        }
        // Starts at 3 because the headings PEN and ROW are three characters long. As width then
        // covers the longest row text, the padding computed below is never less than two spaces.
        qsizetype width = 3, penWidth = 3;
        for (const TAppRow& row : rows) {
            width = std::max(width, row.Text.size());
            penWidth = std::max(penWidth, QString::number(row.PenIndex).size());
        }
        text += QStringLiteral("  ") + QStringLiteral("PEN").leftJustified(penWidth + 2) + QStringLiteral("ROW").leftJustified(width + 2)
            + QStringLiteral("    P1X    P1Y    P2X    P2Y    P3X    P3Y  UPPER  LOWER     RES\n");
        for (const TAppRow& row : rows) {
            const Pen& pen = pens[row.PenIndex];
            text += QStringLiteral("  ");
            AppendNumber(text, row.PenIndex, penWidth + 2, false);
            text += row.Text;
            text.resize(text.size() + (width + 2 - row.Text.size()), QLatin1Char(' '));
            // The numbers stand under a heading written as plain text, so the order of CurveFields
            // and the widths, 7 for each value and 8 for the resolution, have to agree with it.
            for (const CurveField& f : CurveFields)
                AppendNumber(text, pen.*f.Member, 7, true);
            AppendNumber(text, pen.PressureResolution, 8, true);
            text += QLatin1Char('\n');
        }
        out << text;
    }
    return Done;
}

int Show(const TXMLHandler& file, int index, bool json, QTextStream& out)
{
    // A copy held here: indexing the returned list itself would detach it, leaving a reference
    // into a copy freed at the end of the statement.
    const APen pens = file.GetPens();
    const Pen& pen = pens[index];
    // A pen may carry a tablet index that the list does not have; it is then shown with an empty
    // name instead of reading outside the list.
    const QString tablet = pen.TabletIndex >= 0 && pen.TabletIndex < file.GetTablets().size()
        ? file.GetTablets()[pen.TabletIndex].TabletName
        : QString();
    if (json) {
        QJsonObject o = CurveJson(pen);
        o.insert(QStringLiteral("pen"), index);
        o.insert(QStringLiteral("ButtonName"), pen.ButtonName);
        o.insert(QStringLiteral("PressureResolution"), pen.PressureResolution);
        o.insert(QStringLiteral("ApplicationAssociated"), pen.ApplicationAssociated);
        o.insert(QStringLiteral("TabletIndex"), pen.TabletIndex);
        o.insert(QStringLiteral("TabletName"), tablet);
        o.insert(QStringLiteral("rows"), QJsonArray::fromStringList(RowsOf(file, index)));
        out << QJsonDocument(o).toJson(QJsonDocument::Indented);
        return Done;
    }
    out << "Pen " << index << "\n"
        << "  ButtonName              " << pen.ButtonName << "\n"
        << "  TabletIndex             " << pen.TabletIndex << " (" << tablet << ")\n"
        << "  ApplicationAssociated   " << pen.ApplicationAssociated << "\n"
        << "  PressureResolution      " << pen.PressureResolution << "\n";
    // 24 is the width to which the labels above are padded by hand, so all values start in the
    // same column.
    for (const CurveField& f : CurveFields)
        out << "  " << QString::fromLatin1(f.Name).leftJustified(24) << pen.*f.Member << "\n";
    for (const QString& row : RowsOf(file, index))
        out << "  Row                     " << row << "\n";
    return Done;
}

// Shows the steps of a write on err; waits only where the driver's services need the time.
class CliProgress final : public TProgress {
public:
    CliProgress(QTextStream& err, bool driverFile, bool withoutBackup)
        : Err(err)
        , DriverFile(driverFile)
        , WithoutBackup(withoutBackup)
    {
    }
    void Step(const QString& text) override
    {
        // Qt::endl also flushes, so a step can be read while the work it announces is still going
        // on.
        if (DriverFile)
            Err << text << Qt::endl;
    }
    void Pause(int milliseconds) override
    {
        // Without this test, saving any other file would sit through waits meant for the driver's
        // services.
        if (DriverFile)
            QThread::msleep(ulong(milliseconds));
    }
    bool ContinueWithoutBackup(const QString& reason) override
    {
        // Nobody is asked here: the answer is the --no-backup option, given beforehand. With it
        // the reason for the missing backup is still told.
        if (WithoutBackup)
            Err << WorkflowText::BackupFailed() << reason << "; writing without one (--no-backup)" << Qt::endl;
        return WithoutBackup;
    }

private:
    // Only a reference, so the stream has to outlive this object.
    QTextStream& Err;
    bool DriverFile;
    bool WithoutBackup;
};

// How many pens of after differ from before in their curve values.
int ChangedPens(const APen& before, const APen& after)
{
    int changed = 0;
    // Compares pens by position and stops at the end of the shorter list.
    for (qsizetype i = 0; i < after.size() && i < before.size(); ++i)
        for (const CurveField& f : CurveFields)
            if (before.at(i).*f.Member != after.at(i).*f.Member) {
                ++changed;
                // Leaves the fields of this pen after the first difference, so a pen counts once
                // however many of its values changed.
                break;
            }
    return changed;
}

// Every value of the targets, asked for even where it is the one read.
QList<TCurveFieldSet> AllValuesOf(const QList<int>& targets, qsizetype pens)
{
    // One set of fields for each pen of the file, empty at first; only the targets get all their
    // bits set. Each target must be a valid pen index.
    QList<TCurveFieldSet> asked(pens);
    for (int target : targets)
        asked[target].set();
    return asked;
}

// asked: the values the command was asked to put into the file (TFileHandler::SetAskedValues).
int Write(TXMLHandler& file, const QString& name, const APen& pens, const QList<TCurveFieldSet>& asked,
          bool withoutBackup, QTextStream& out, QTextStream& err)
{
    if (IsByteNameLink(name)) {
        // The new file would replace the link made for this run, not the file it names.
        err << Shown(name) << ": its name is not valid UTF-8, and this program writes only files whose names are; "
            << "nothing was written\n";
        return BadFile;
    }
    // Counted against the pens as they were read, before the write, for the message at the end.
    const int changed = ChangedPens(file.GetPens(), pens);
    err.flush(); // what was said about the values comes before what the write says
    // Decides the path: the driver's own file goes through ApplyChanges, with the steps shown and
    // the pauses kept, and any other file through SaveChanges.
    const bool driverFile = IsSystemFileOnDisk(name);
    CliProgress progress(err, driverFile, withoutBackup);
    file.SetAskedValues(asked);
    const TOutcome outcome =
        driverFile ? ApplyChanges(file, name, pens, progress, SystemCommandEnv()) : SaveChanges(file, name, pens, progress, SystemCommandEnv());
    if (!outcome.Ok) {
        err << (driverFile ? WorkflowText::ApplyFailed() : WorkflowText::SaveFailed()) << " " << outcome.Error << "\n";
        return BadFile;
    }
    // Finding nothing to write counts as success, so repeating a command gives the status Done
    // again.
    if (outcome.Unchanged) {
        out << "Nothing to write: the file already holds these curves.\n";
        return Done;
    }
    out << "Wrote " << changed << (changed == 1 ? " pen" : " pens") << " to " << name << "\n";
    return Done;
}

// Works in two passes: every word is parsed and its value clamped first, and only then is the pen
// changed. One bad word therefore ends the command with BadUsage before any value is used.
int Set(TXMLHandler& file, const QString& name, const CliRequest& request, QTextStream& out, QTextStream& err)
{
    APen pens = file.GetPens();
    Pen& pen = pens[request.Pen];
    // Every word is checked before anything is written.
    QList<std::pair<int32_t Pen::*, int32_t>> values;
    TCurveFieldSet given;
    for (const QString& word : request.Assignments) {
        // Without an equals sign eq is -1 and field becomes the whole word. The test on eq below
        // refuses it even when the word is a valid name, such as P1X alone.
        const qsizetype eq = word.indexOf(QLatin1Char('='));
        const QString field = word.left(eq);
        const CurveField* found = nullptr;
        for (const CurveField& f : CurveFields)
            if (field == QLatin1String(f.Name))
                found = &f;
        if (eq < 0 || !found) {
            err << "\"" << word << "\" is not NAME=VALUE with NAME one of P1X P1Y P2X P2Y P3X P3Y "
                << "UpperPressureThreshold LowerPressureThreshold\n";
            return BadUsage;
        }
        const QByteArray text = word.mid(eq + 1).toUtf8();
        const auto value = ParseInt32(std::string_view(text.constData(), size_t(text.size())));
        if (!value) {
            err << "\"" << word.mid(eq + 1) << "\" is not a 32-bit integer (" << field << ")\n";
            return BadUsage;
        }
        // A value out of range is not refused but moved to the nearest limit, with a remark: on a
        // pen of resolution 1023, P2X=2000 becomes 1023 and P2X=-5 becomes 0.
        const int32_t clamped = ClampToResolution(*value, pen.PressureResolution);
        if (clamped != *value)
            err << field << ": " << *value << " is outside 0.." << pen.PressureResolution << "; set to " << clamped
                << "\n";
        values.append({found->Member, clamped});
        // The bit number is the field's position in CurveFields, taken from the distance between
        // the pointers.
        given.set(size_t(found - CurveFields));
    }
    // Applied in the order typed, so for a name given twice the last value stays: P1X=5 P1X=9
    // gives 9.
    for (const auto& [member, value] : values)
        pen.*member = value;
    // The values changed answer for the rule; what the pen already held is only noted.
    if (!EditKeepsRule(file.GetPens(), pens, {request.Pen}, err))
        return BadFile;
    // Only the fields named on the command line are marked, and only for this pen; copy and import
    // mark all eight.
    QList<TCurveFieldSet> asked(pens.size());
    asked[request.Pen] = given;
    return Write(file, name, pens, asked, request.NoBackup, out, err);
}

int Copy(TXMLHandler& file, const QString& name, const CliRequest& request, QTextStream& out, QTextStream& err)
{
    APen pens = file.GetPens();
    // A copy, not a reference: the source may be among the targets, and the values read from it
    // must not depend on what the loop below writes.
    const Pen from = pens[request.Pen];
    QList<int> targets;
    QSet<int> named;
    // A pen named twice is written, and counted, once.
    for (int target : request.Targets + (request.AllApplications ? SameToolPens(pens, request.Pen) : QList<int>()))
        if (!named.contains(target)) {
            named.insert(target);
            targets.append(target);
        }
    // All targets are checked before the first is changed, since the loop after this one indexes
    // pens without a test of its own.
    for (int target : targets) {
        if (!PenExists(target, pens, err))
            return BadUsage;
    }
    for (int target : targets) {
        Pen& pen = pens[target];
        // A pen of a smaller resolution takes the values it can hold, as set gives them.
        if (CopyCurveClamped(from, pen) > 0) {
            // Names each value that came out different from the source. A curve of 8191 copied to
            // a pen of 1023 is cut off at the limit, not scaled, so the person needs to see what
            // was lost.
            for (const CurveField& f : CurveFields)
                if (pen.*f.Member != from.*f.Member)
                    err << "Pen " << target << ", " << f.Name << ": " << from.*f.Member << " is outside 0.."
                        << pen.PressureResolution << "; set to " << pen.*f.Member << "\n";
        }
    }
    if (!EditKeepsRule(file.GetPens(), pens, targets, err))
        return BadFile;
    return Write(file, name, pens, AllValuesOf(targets, pens.size()), request.NoBackup, out, err);
}

// "-" and the system's name for it: the curve goes to standard output, not to a file put there.
bool IsStandardOutput(const QString& path)
{
    // An empty path counts as well, so an export without a target prints the document.
    return path.isEmpty() || path == QStringLiteral("-") || path == QStringLiteral("/dev/stdout");
}

// Gives an exported document to OUT (standard output, or a file under export's rules); what
// names it for a person. Returns the status, and whether it went to a file.
int WriteExported(const QString& name, const CliRequest& request, const QByteArray& text, const QString& what,
                  QTextStream& out, QTextStream& err, bool& toFile)
{
    // Set before anything can fail, so the caller can rely on it whatever status comes back.
    toFile = !IsStandardOutput(request.Path);
    if (!toFile) {
        out << QString::fromUtf8(text);
        return Done;
    }
    // refused holds the first reason found; the later tests run only while it is empty, so a later
    // reason does not replace an earlier one.
    QString refused = CurveTargetProblem(request.Path, name);
    // Replacing the file would put the new one in the link's place, not the file's.
    if (refused.isEmpty() && IsByteNameLink(request.Path))
        refused = QStringLiteral("its name is not valid UTF-8, and this program writes only files whose names are");
    // Asked once and used twice, so the refusal without --force and the write itself go by the
    // same answer.
    const bool exists = QFileInfo::exists(request.Path);
    if (refused.isEmpty() && exists && !request.Force)
        refused = QStringLiteral("it already exists (--force replaces it)");
    if (!refused.isEmpty()) {
        err << "The " << what << " was not written to " << Shown(request.Path) << ": " << refused << "\n";
        return BadFile;
    }
    // A failed write arrives as an exception and is turned into a message and a status here, as
    // the callers do not catch it.
    try {
        WriteCurveFile(request.Path, text, exists);
    } catch (const std::exception& e) {
        err << e.what() << "\n";
        return BadFile;
    }
    return Done;
}

int Export(const TXMLHandler& file, const QString& name, const CliRequest& request, QTextStream& out, QTextStream& err)
{
    const APen pens = file.GetPens(); // held: indexing the returned list would detach it
    const Pen& pen = pens[request.Pen];
    const QStringList rows = RowsOf(file, request.Pen);
    bool toFile = false;
    // value(0) gives an empty text for a pen without a row, where indexing the list would be out
    // of range.
    const int status = WriteExported(name, request, CurveFileText(pen, rows.value(0)), QStringLiteral("curve"), out, err, toFile);
    // The message appears only when a file was written; on standard output it would become part of
    // the exported document.
    if (status == Done && toFile)
        out << "Wrote the curve of pen " << request.Pen << " to " << Shown(request.Path) << "\n";
    return status;
}

const char* const NothingChanged = "Nothing was changed.\n";

int ExportAll(const TXMLHandler& file, const QString& name, const CliRequest& request, QTextStream& out, QTextStream& err)
{
    const APen pens = file.GetPens();
    // One place for each pen, in the order of pens, so the pen numbers in leftOut can index both
    // lists.
    const QList<TPenPlace> places = PlacesOf(pens, file.GetTablets(), file.GetApps());
    QList<int32_t> leftOut;
    TCurveSet set = CurveSetOf(pens, file.GetTablets(), file.GetApps(), &leftOut);
    set.Source = name;
    set.Written = QDateTime::currentDateTime();
    // A set holds only curves an import may take: the others are named, not carried along.
    for (int32_t i : leftOut)
        err << "Pen " << i << " (" << PlaceText(places.at(i)) << ") is left out: "
            << (pens.at(i).PressureResolution < 1 ? QStringLiteral("it has no pressure resolution")
                                                  : CurveBreakText(CurveRuleBreaks(pens.at(i))))
            << "\n";
    bool toFile = false;
    const int status = WriteExported(name, request, CurveSetText(set), QStringLiteral("curve set"), out, err, toFile);
    if (status != Done)
        err << NothingChanged;
    else if (toFile)
        out << "Wrote " << set.Curves.size() << " curves of " << name << " to " << Shown(request.Path) << "\n";
    return status;
}

// A set's bytes, read whole before the preference file is locked, as a curve file's are.
std::optional<TCurveSet> ReadSetInput(const QString& path, QTextStream& err)
{
    // The result is either the bytes or the reason there are none, so both steps here test for the
    // text first and take the value only after that. The caller gets nothing back once a reason
    // has been printed.
    const std::variant<QByteArray, QString> bytes = ReadCurveFileBytes(path, InputLimit::CurveSet);
    if (const QString* problem = std::get_if<QString>(&bytes)) {
        err << "Unable to read " << Shown(path) << ": " << *problem << "\n" << NothingChanged;
        return std::nullopt;
    }
    auto read = ReadCurveSet(std::get<QByteArray>(bytes));
    if (const QString* problem = std::get_if<QString>(&read)) {
        err << Shown(path) << ": " << *problem << "\n" << NothingChanged;
        return std::nullopt;
    }
    return std::get<TCurveSet>(std::move(read));
}

// values must be in the order of CurveFields, as names and numbers are paired by position alone.
QJsonObject ValuesJson(const std::array<int32_t, 8>& values)
{
    QJsonObject o;
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        o.insert(QLatin1String(CurveFields[i].Name), values[i]);
    return o;
}

// Indexed by a row's What and by the positions in Count, so the words must stay in the order of
// those enum values.
const char* const RowKinds[] = {"changed", "unchanged", "skipped", "kept"};

// The import's rows: what would change, what stays, what has no counterpart.
void PrintPreview(const TImportPreview& preview, const QString& name, const QString& setName, bool json, QTextStream& out)
{
    if (json) {
        QJsonArray rows;
        // A row without a pen in the file has a negative PenIndex and gets a null for pen, which
        // keeps the key present in every row. The reason is added only when there is one.
        for (const TImportRow& row : preview.Rows) {
            QJsonObject o{{QStringLiteral("status"), QLatin1String(RowKinds[row.What])},
                          {QStringLiteral("tablet"), row.Place.Tablet},
                          {QStringLiteral("application"), row.Place.Application},
                          {QStringLiteral("toolEnd"), row.Place.Button},
                          {QStringLiteral("occurrence"), row.Place.Occurrence},
                          {QStringLiteral("resolution"), row.Resolution},
                          {QStringLiteral("pen"), row.PenIndex >= 0 ? QJsonValue(row.PenIndex) : QJsonValue()},
                          {QStringLiteral("old"), ValuesJson(row.Old)},
                          {QStringLiteral("new"), ValuesJson(row.New)}};
            if (!row.Why.isEmpty())
                o.insert(QStringLiteral("why"), row.Why);
            rows.append(o);
        }
        QJsonObject counts;
        for (int k = 0; k < 4; ++k)
            counts.insert(QLatin1String(RowKinds[k]), preview.Count[k]);
        out << QJsonDocument(QJsonObject{{QStringLiteral("file"), name},
                                         {QStringLiteral("set"), Shown(setName)},
                                         {QStringLiteral("rows"), rows},
                                         {QStringLiteral("counts"), counts}})
                   .toJson(QJsonDocument::Indented);
        return;
    }
    out << "Curves of " << Shown(setName) << " onto " << name << " (values: P1X P1Y P2X P2Y P3X P3Y UPPER LOWER)\n";
    for (const TImportRow& row : preview.Rows) {
        // The first two columns are padded to 10 characters; a row without a pen shows a dash so
        // that the places still line up.
        out << "  " << QString::fromLatin1(RowKinds[row.What]).leftJustified(10)
            << (row.PenIndex >= 0 ? QStringLiteral("pen %1").arg(row.PenIndex) : QStringLiteral("-")).leftJustified(10)
            << PlaceText(row.Place) << ": ";
        switch (row.What) {
        case TImportRow::Changed:
            out << ValuesText(row.Old) << " -> " << ValuesText(row.New);
            break;
        case TImportRow::Unchanged:
            out << ValuesText(row.Old);
            break;
        // Covers the skipped and kept rows: nothing is exchanged for them, so the reason stands
        // where the others show values.
        default:
            out << row.Why;
        }
        out << "\n";
    }
    out << preview.Count[TImportRow::Changed] << " changed, " << preview.Count[TImportRow::Unchanged] << " unchanged, "
        << preview.Count[TImportRow::Skipped] << " skipped (in the set, not in the file), " << preview.Count[TImportRow::Kept]
        << " kept (in the file, not taken from the set)\n";
}

// Computes the whole result first, prints it, and only then decides whether to write. A dry run
// and a real import therefore show the same rows, and the write uses the very pens the preview
// holds.
int ImportAll(TXMLHandler& file, const QString& name, const CliRequest& request, const TCurveSet& set, QTextStream& out,
              QTextStream& err)
{
    TImportOptions options;
    options.TabletMap = request.TabletMap;
    options.Only = request.TipOnly ? TImportOptions::TipOnly
        : request.EraserOnly       ? TImportOptions::EraserOnly
                                   : TImportOptions::BothEnds;
    const std::variant<TImportPreview, QString> result =
        PreviewImport(set, file.GetPens(), file.GetTablets(), file.GetApps(), options);
    if (const QString* refused = std::get_if<QString>(&result)) {
        err << Shown(request.Path) << ": " << *refused << "\n" << NothingChanged;
        return BadFile;
    }
    const TImportPreview& preview = std::get<TImportPreview>(result);
    PrintPreview(preview, name, request.Path, request.Json, out);
    // With --json, standard output holds the document alone.
    QTextStream& said = request.Json ? err : out;
    if (request.DryRun) {
        said << "Dry run: nothing was written\n";
        return Done;
    }
    // Checked after the dry run, and left before Write is called, so a set that changes nothing
    // starts no write at all.
    if (preview.Count[TImportRow::Changed] == 0) {
        said << "Every curve is as the set has it; nothing was written\n";
        return Done;
    }
    // Only the pens that change are put to the rule; the other pens keep their values and have
    // nothing to answer for.
    QList<int> changed;
    for (const TImportRow& row : preview.Rows)
        if (row.What == TImportRow::Changed)
            changed << row.PenIndex;
    if (!EditKeepsRule(file.GetPens(), preview.Pens, changed, err))
        return BadFile;
    return Write(file, name, preview.Pens, {}, request.NoBackup, said, err);
}

// What differs from the curves Stylarix last wrote into the file: a note, not a fault. With
// keep, the user takes the driver's curves as they are; false when that could not be noted.
bool NoteReset(const TXMLHandler& file, const QString& name, bool keep, QTextStream& out, QTextStream& err)
{
    // No finding means no difference is noted, which is a good result even with keep, so the
    // function returns true.
    const std::optional<TResetFinding> finding = FindReset(name, file.GetPens(), file.GetTablets(), file.GetApps());
    if (!finding) {
        if (keep)
            out << "Nothing to keep: no difference from what Stylarix last wrote there is noted for this file\n";
        return true;
    }
    out << "Note: " << finding->Text() << ":\n";
    // Old is what the file holds now, New what was last applied, so the line reads from the
    // present curve to the earlier one.
    for (const TImportRow& row : finding->Rows)
        out << "  pen " << row.PenIndex << "  " << PlaceText(row.Place) << ": " << ValuesText(row.Old) << ", applied "
            << ValuesText(row.New) << "\n";
    if (!keep) {
        out << "  To put them back: stylarix-cli import-all \"" << name << "\" \"" << Shown(AppliedRecordName(name)) << "\"\n"
            << "  To keep the driver's: stylarix-cli check \"" << name << "\" --keep-drivers\n";
        return true;
    }
    // Caught here so that check can end with a message and BadFile instead of leaving by an
    // exception.
    try {
        KeepDriversCurves(name, *finding);
    } catch (const std::exception& e) {
        err << "Unable to keep the driver's curves: " << e.what() << "\n";
        return false;
    }
    out << "Kept the driver's curves: not noted again until they change\n";
    return true;
}

// A document a write takes from another file (given its bytes, or why there are none), read
// whole before the preference file is locked: a slow or endless source must not hold the lock.
template <typename T>
std::optional<T> ReadInput(const QString& path, const std::variant<QByteArray, QString>& bytes,
                           std::variant<T, QString> (*read)(const QByteArray&), QTextStream& err)
{
    // Takes bytes that are already read, so a read failure and a parse failure are told in the
    // same way, and the caller only has to test for an empty result.
    if (const QString* problem = std::get_if<QString>(&bytes)) {
        err << "Unable to read " << Shown(path) << ": " << *problem << "; nothing was written\n";
        return std::nullopt;
    }
    std::variant<T, QString> document = read(std::get<QByteArray>(bytes));
    if (const QString* problem = std::get_if<QString>(&document)) {
        err << Shown(path) << ": " << *problem << "; nothing was written\n";
        return std::nullopt;
    }
    return std::get<T>(std::move(document));
}

std::optional<TCurveFile> ReadCurveInput(const QString& path, QTextStream& err)
{
    // The type of the result follows from the reader passed in: ReadCurveFile makes it a
    // TCurveFile.
    return ReadInput(path, ReadCurveFileBytes(path), ReadCurveFile, err);
}

int Import(TXMLHandler& file, const QString& name, const CliRequest& request, const TCurveFile& curve, QTextStream& out,
           QTextStream& err)
{
    APen pens = file.GetPens();
    QList<int> targets{request.Pen};
    if (request.AllApplications)
        targets += SameToolPens(pens, request.Pen);
    // Changes only the local list, so a refusal by the rule below leaves the file as it was.
    for (int target : targets)
        ApplyCurveFile(curve, pens[target]);
    if (!EditKeepsRule(file.GetPens(), pens, targets, err))
        return BadFile;
    return Write(file, name, pens, AllValuesOf(targets, pens.size()), request.NoBackup, out, err);
}

std::optional<TPressureRecording> ReadRecordingInput(const QString& path, QTextStream& err)
{
    return ReadInput(path, ReadRecordingBytes(path), ReadRecording, err);
}

QString Percent(double fraction)
{
    // One decimal: 0.4 is shown as 40.0 %.
    return QString::number(fraction * 100.0, 'f', 1) + QStringLiteral(" %");
}

// Fits a curve to the recording and shows it beside the current one. Unless SetFitted is given it
// stops there; Run goes by the same flag when it decides whether to lock the file, so the two must
// agree on when this command writes.
int Fit(TXMLHandler& file, const QString& name, const CliRequest& request, const TPressureRecording& recording,
        QTextStream& out, QTextStream& err)
{
    APen pens = file.GetPens();
    Pen& pen = pens[request.Pen];
    // The fit is made for one end of the pen and in the units of its resolution, so the proposed
    // values can go into the pen without scaling.
    const bool eraser = IsEraserEnd(pen);
    const std::variant<TCurveProposal, QString> fitted = FitCurve(recording, eraser, pen.PressureResolution);
    if (const QString* problem = std::get_if<QString>(&fitted)) {
        err << Shown(request.Path) << ": " << *problem << "; nothing was written\n";
        return BadFile;
    }
    const TCurveProposal& proposal = std::get<TCurveProposal>(fitted);
    const THandForces& hand = proposal.Hand();
    // Taken before ApplyTo, which changes pen and, as pen is a reference, the list to be written.
    const std::array<int32_t, 8> current = CurveValuesOf(pen);
    // With --json only the object goes to out; everything said about it goes to err.
    QTextStream& say = request.Json ? err : out;
    if (request.Json)
        out << QJsonDocument(ValuesJson(proposal.Values())).toJson(QJsonDocument::Indented);
    else
        out << "Pen " << request.Pen << " (" << RowsOf(file, request.Pen).join(QStringLiteral(", ")) << "), resolution "
            << pen.PressureResolution << ", fitted to " << hand.Strokes << (hand.Strokes == 1 ? " stroke" : " strokes")
            << " of " << Shown(request.Path) << "\n"
            << "  strokes begin at " << Percent(hand.Onset) << " of the full force, typical force "
            << Percent(hand.Typical) << ", comfortable peak " << Percent(hand.Comfort) << "\n"
            << "  values:   P1X P1Y P2X P2Y P3X P3Y UPPER LOWER\n"
            << "  current:  " << ValuesText(current) << "\n"
            << "  proposed: " << ValuesText(proposal.Values()) << "\n";
    // The note qualifies the proposal, so it is printed whether or not the values are then set,
    // with the counts of samples, starts and peaks whose force could not be known.
    if (const QString note = proposal.Note(); !note.isEmpty())
        say << "Note: " << note << " (the applied curve hides the force of " << hand.UnknownSamples << " of "
            << hand.Samples << " samples, of " << hand.UnknownOnsets << " of " << hand.Strokes << " stroke starts and of "
            << hand.UnknownPeaks << " peaks)\n";
    if (!request.SetFitted)
        return Done;
    proposal.ApplyTo(pen);
    if (!EditKeepsRule(file.GetPens(), pens, {request.Pen}, err))
        return BadFile;
    // Brings out the proposal before the steps of the write, which go to err and could otherwise
    // overtake it.
    say.flush();
    return Write(file, name, pens, AllValuesOf({request.Pen}, pens.size()), request.NoBackup, say, err);
}

int ListBackupsOf(const QString& name, bool json, QTextStream& out)
{
    // Nothing is sorted here: the words newest first in the heading rest on the order ListBackups
    // returns.
    const QList<TBackupEntry> backups = ListBackups(name);
    if (json) {
        QJsonArray list;
        for (const TBackupEntry& b : backups)
            list.append(QJsonObject{{QStringLiteral("name"), QFileInfo(b.Path).fileName()},
                                    {QStringLiteral("path"), Shown(b.Path)},
                                    {QStringLiteral("time"), b.When.isValid() ? QJsonValue(b.When.toString(Qt::ISODate)) : QJsonValue()},
                                    {QStringLiteral("size"), b.Size},
                                    {QStringLiteral("recorded"), b.SourceKnown}});
        out << QJsonDocument(QJsonObject{{QStringLiteral("file"), name},
                                         {QStringLiteral("folder"), Shown(BackupFolder())},
                                         {QStringLiteral("backups"), list}})
                   .toJson(QJsonDocument::Indented);
        return Done;
    }
    out << "Backups of " << name << " in " << Shown(BackupFolder()) << ", newest first:\n";
    if (backups.isEmpty())
        out << "  (none)\n";
    // The text for an unknown time is padded to 19 characters, the length of a written date and
    // time, so the sizes stay in one column.
    for (const TBackupEntry& b : backups)
        out << "  " << (b.When.isValid() ? b.When.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("(unknown time)     "))
            << QStringLiteral("%1").arg(b.Size, 12) << "  " << QFileInfo(b.Path).fileName()
            << (b.SourceKnown ? "" : "  (taken before its file was recorded)") << "\n";
    return Done;
}

// Asks nothing of any service: for files that are not the driver's.
class NoServices final : public ServiceManager {
public:
    // Returns this only to have some handle to give; nothing here ever reads it.
    Handle OpenManager() override { return this; }
    Handle OpenServiceNamed(Handle, const char*, ServiceAccess) override
    {
        // Opening a service fails by an exception, so no caller gets as far as a handle it could
        // stop or start.
        throw std::system_error(1060, std::system_category(), "not the driver's file");
    }
    bool IsStopped(Handle) override { return true; }
    void Stop(Handle) override {}
    void Start(Handle) override {}
    void Close(Handle) noexcept override {}
};

// The backup a restore names: a path, or a name in the Backup folder. Only a regular file.
std::optional<QString> FindBackup(const QString& given, QTextStream& err, int& status)
{
    // The path as given is tried first, so a file in the current folder wins over a backup of the
    // same name in the Backup folder.
    for (const QString& backup : {given, BackupFolder() + QLatin1Char('/') + given}) {
        const QFileInfo info(backup);
        if (info.isFile())
            return backup;
        // Something with this name exists but is a folder, a pipe or the like. The search ends
        // here instead of going on to the Backup folder, where another file might be restored in
        // its place.
        if (info.exists()) {
            err << Shown(backup) << " is not a regular file; nothing was written\n";
            status = BadFile;
            return std::nullopt;
        }
    }
    err << "No backup " << given << " (neither a file nor a name in " << Shown(BackupFolder()) << ")\n";
    status = BadUsage;
    return std::nullopt;
}

int RestoreFrom(TXMLHandler& file, const QString& name, const QString& backup, const CliRequest& request, QTextStream& out,
                QTextStream& err)
{
    const bool driverFile = IsSystemFileOnDisk(name);
    CliProgress progress(err, driverFile, request.NoBackup);
    NoServices none;
    TCommandEnv env = SystemCommandEnv();
    // env holds only a pointer to none, which works because both are locals of this call and none
    // is declared first. Without the exchange, restoring an ordinary file would use the driver's
    // services.
    if (!driverFile)
        env.Services = &none;
    err.flush();
    try {
        // The three results return from inside the switch; an exception is reported below and ends
        // in the BadFile at the bottom.
        switch (RestoreBackup(file, name, backup, progress, env)) {
        case TRestore::Restored:
            out << "Restored " << Shown(backup) << " over " << name << "\n";
            return Done;
        case TRestore::Unreadable:
            err << Shown(backup) << " is not a usable preference file; nothing was written\n";
            return BadFile;
        case TRestore::NoBackup:
            err << "No backup of " << name << " could be made; nothing was written (--no-backup writes anyway)\n";
            return BadFile;
        }
    } catch (const std::exception& e) {
        err << WorkflowText::RestoreFailed() << " " << e.what() << "\n";
    }
    return BadFile;
}
} // namespace

namespace {
// The order matters here: other inputs first, then the lock, then the load, and only then the
// command, so a writer edits the state it locked. The later steps rely on it too: curve, set,
// recording and backup are dereferenced without a test because a missing one has already returned.
int Run(const CliRequest& request, const QString& name, QTextStream& out, QTextStream& err)
{
    // What a write takes from other files is read, and found to be plain files, before the lock:
    // a pipe given there must not keep the preference file locked.
    std::optional<TCurveFile> curve;
    std::optional<QString> backup;
    std::optional<TCurveSet> set;
    std::optional<TPressureRecording> recording;
    if (request.Kind == CliRequest::Fit && !(recording = ReadRecordingInput(request.Path, err)))
        return BadFile;
    if (request.Kind == CliRequest::Import && !(curve = ReadCurveInput(request.Path, err)))
        return BadFile;
    if (request.Kind == CliRequest::ImportAll && !(set = ReadSetInput(request.Path, err)))
        return BadFile;
    if (request.Kind == CliRequest::Restore) {
        int status = Done;
        if (!(backup = FindBackup(request.Path, err, status)))
            return status;
        // Write has the same test, but a restore does not pass through Write, so it is needed here
        // as well.
        if (IsByteNameLink(name)) {
            err << Shown(name) << ": its name is not valid UTF-8, and this program writes only files whose names are; "
                << "nothing was written\n";
            return BadFile;
        }
    }

    // Messages the core would show in a window (a backup that failed) go to err.
    SetMessageHandler([&err](const QString& text) { err << text << Qt::endl; });
    // Its destructor removes the handler on every way out, exceptions included. The handler holds
    // a reference to err and must not remain after this call.
    const struct Restore {
        ~Restore() { SetMessageHandler(nullptr); }
    } restore;
    // A writer holds the file from its read to its write: nobody changes it in between.
    TPrefFileLock lock(name);
    // A dry run and a fit without setting only read, so they do not take the lock and do not fail
    // when another program holds it. A new command that writes has to be added here.
    const bool writes = request.Kind == CliRequest::Set || request.Kind == CliRequest::Copy
        || request.Kind == CliRequest::Import || request.Kind == CliRequest::Restore
        || (request.Kind == CliRequest::ImportAll && !request.DryRun) || (request.Kind == CliRequest::Fit && request.SetFitted);
    // A restore also brings back a file that is gone (a reinstalled driver removed it).
    const bool restoresGone = request.Kind == CliRequest::Restore && !QFileInfo::exists(name);
    // A missing file is locked only for a restore; for other writers the load below reports it.
    // The exists test stands before Acquire, so readers never try for the lock.
    if (writes && (QFileInfo::exists(name) || restoresGone) && !lock.Acquire()) {
        err << lock.Problem() << "\n";
        return BadFile;
    }
    ReserveHeapFor(QFileInfo(name).size());
    TXMLHandler file(name);
    // A damaged file still has its history, and is what a restore is for.
    if (request.Kind == CliRequest::Backups)
        return ListBackupsOf(name, request.Json, out);
    // Comes before the test of IsValid, since the file to be replaced may be damaged or gone.
    if (request.Kind == CliRequest::Restore && (QFileInfo(name).isFile() || restoresGone))
        return RestoreFrom(file, name, *backup, request, out, err);
    if (!file.IsValid()) {
        const QString problem = file.ReadProblem();
        // The reader hands over its failure as text. This one is turned back into an exception so
        // that RunCliRequest reports a lack of memory and does not call the file unusable.
        if (problem == QStringLiteral("std::bad_alloc"))
            throw std::bad_alloc();
        err << name << ": not a usable preference file: " << problem << "\n";
        return BadFile;
    }
    if (request.Kind == CliRequest::Check) {
        // Readable is not enough: a pen the window and the commands would refuse to write is
        // worth knowing about before anything is written.
        const APen pens = file.GetPens();
        QStringList broken;
        for (qsizetype i = 0; i < pens.size(); ++i)
            for (const TCurveBreak& b : CurveRuleBreaks(pens.at(i)))
                broken << QStringLiteral("  Pen %1: %2").arg(i).arg(b.Why);
        // A broken value already settles the status, so the result of NoteReset is not used here;
        // the note about reset curves is still printed.
        if (!broken.isEmpty()) {
            out << name << ": readable, but these values break the rule for curve values (see --help):\n"
                << broken.join(QLatin1Char('\n')) << "\n";
            NoteReset(file, name, request.KeepDrivers, out, err);
            return BadFile;
        }
        out << name << ": a usable preference file: " << file.GetTablets().size() << " tablets, "
            << file.GetPens().size() << " pens, " << file.GetApps().size() << " application profiles\n";
        // Curves the driver reset are its own choice to make, not a fault of the file.
        return NoteReset(file, name, request.KeepDrivers, out, err) ? Done : BadFile;
    }
    // List and the two commands on whole sets name no pen, so they are answered before the pen
    // number is tested.
    if (request.Kind == CliRequest::List)
        return List(file, name, request.Json, out);
    if (request.Kind == CliRequest::ExportAll)
        return ExportAll(file, name, request, out, err);
    if (request.Kind == CliRequest::ImportAll)
        return ImportAll(file, name, request, *set, out, err);

    // Every command below indexes the pen list with request.Pen without a test of its own and
    // relies on this one.
    if (!PenExists(request.Pen, file.GetPens(), err))
        return BadUsage;
    switch (request.Kind) {
    case CliRequest::Show:
        return Show(file, request.Pen, request.Json, out);
    case CliRequest::Set:
        return Set(file, name, request, out, err);
    case CliRequest::Copy:
        return Copy(file, name, request, out, err);
    case CliRequest::Export:
        return Export(file, name, request, out, err);
    case CliRequest::Import:
        return Import(file, name, request, *curve, out, err);
    case CliRequest::Fit:
        return Fit(file, name, request, *recording, out, err);
    default:
        return BadUsage;
    }
}
} // namespace

int RunCliRequest(const CliRequest& request, QTextStream& out, QTextStream& err)
{
    if (request.Kind == CliRequest::Help) {
        out << HelpText();
        return Done;
    }
    // Its text would name another file: the one spelled with U+FFFD where the bytes were.
    for (const QString& given : {request.File, request.Path})
        if (IsUnreachableByteName(given)) {
            err << Shown(given) << ": the name is not valid UTF-8 and names no file that can be reached; this program "
                << "makes files only under names that are valid UTF-8, so nothing was done\n";
            return BadUsage;
        }
    // Desktop requests leave before ResolveFile, so they work on a computer that has no preference
    // file.
    if (request.Kind == CliRequest::Desktop || request.DesktopRestore) {
#ifdef _WIN32
        err << "This system keeps no desktop tablet settings: the desktop commands are for GNOME and KDE Plasma on "
               "Linux\n";
        return BadUsage;
#else
        return RunDesktopRequest(request, out, err);
#endif
    }
    int status = Done;
    const std::optional<QString> name = ResolveFile(request.File, err, status);
    if (!name)
        return status;
    // Only a lack of memory is caught here, including the one Run raises again from the reader's
    // text; other exceptions pass on to the caller.
    try {
        return Run(request, *name, out, err);
    } catch (const std::bad_alloc&) {
        err << *name << ": the file is too large to read into this computer's memory; nothing was written\n";
        return BadFile;
    }
}
