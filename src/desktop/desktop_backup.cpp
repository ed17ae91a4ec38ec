/*
 * Saves desktop stylus curves as lines of tab-separated text, parses them back strictly, and
 * restores them through the desktop sources. Each line holds a target, an end and a curve, and the
 * part of the target before its colon picks both the curve's form and the source that handles it.
 * A restore runs in a fixed order: parse the whole backup, read the present value of every entry,
 * save those as a new backup, and only then write. A failure before the writing starts leaves the
 * desktop's values as they were.
 */
#include "desktop_backup.h"

#include "backup_history.h"
#include "data_class.h"
#include "file_io.h"
#include "gnome_styluses.h"
#include "input_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace {
// The first line: what the file is, and the version of its form.
const QByteArray Header = QByteArrayLiteral("Stylarix desktop values 1");

// A GNOME curve fills one field, a KDE curve three (curve, range minimum, range maximum). With
// target and end in front, a line has 3 or 5 fields, the counts ReadDesktopBackup checks for.
QByteArray CurveFields(const TDesktopCurve& curve)
{
    if (const auto* gnome = std::get_if<TGnomeCurve>(&curve))
        return gnome->Text().toUtf8();
    const auto& kde = std::get<TKdeCurve>(curve);
    return (kde.CurveText() + QLatin1Char('\t') + kde.RangeMinText() + QLatin1Char('\t') + kde.RangeMaxText()).toUtf8();
}

// Accepts a bracketed list of exactly four whole numbers, with blanks allowed around each: "[0,
// 25, 75, 100]" passes, while "[0, 25, 75]" and "[0, 25, 75, 101]" give nullopt.
std::optional<TGnomeCurve> GnomeFromText(const QString& text)
{
    const QString inner = text.trimmed();
    if (!inner.startsWith(QLatin1Char('[')) || !inner.endsWith(QLatin1Char(']')))
        return std::nullopt;
    const QStringList numbers = inner.mid(1, inner.size() - 2).split(QLatin1Char(','));
    if (numbers.size() != 4)
        return std::nullopt;
    TGnomeCurve curve;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const int value = numbers.at(i).trimmed().toInt(&ok);
        if (!ok || value < 0 || value > 100)
            return std::nullopt;
        curve.Values[size_t(i)] = value;
    }
    return curve;
}

QString KindOf(const QString& target)
{
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    // "gnome:abc" gives "gnome"; a target with no colon, or with nothing before it, gives an empty
    // kind, which matches no source.
    return colon > 0 ? target.left(colon) : QString();
}
} // namespace

QString EndName(TStylusEnd end)
{
    // These words are also the file format: ReadDesktopBackup compares the second field with them,
    // so they must stay untranslated and unchanged for old backups to be readable.
    return end == TStylusEnd::Tip ? QStringLiteral("tip") : QStringLiteral("eraser");
}

QString WriteDesktopBackup(const QList<TDesktopKept>& kept)
{
    if (kept.isEmpty())
        throw std::runtime_error("there are no desktop values to keep");
    QByteArray text = Header + '\n'
        + "# The values a desktop kept for its styluses before Stylarix wrote over them:\n"
          "# target, end, curve (tab between). \"stylarix-cli restore NAME\" writes them back.\n";
    // The target is escaped because a tab or line break in it would split the record; the reader
    // undoes this with percent decoding.
    for (const TDesktopKept& k : kept)
        text += EscapedField(k.Target) + '\t' + EndName(k.End).toLatin1() + '\t' + CurveFields(k.Curve) + '\n';
    QDir().mkpath(BackupFolder());
    return WriteFileSafely(DesktopBackupName(QDateTime::currentDateTime()), TWriteMode::Numbered,
                           [&text](ByteSink& sink) { sink.Append(std::string_view(text.constData(), size_t(text.size()))); });
}

std::optional<QList<TDesktopKept>> ReadDesktopBackup(const QString& name, QString* problem)
{
    // Every rejection goes through here, so a caller may pass a null problem when the reason does
    // not matter.
    const auto fail = [&](const QString& why) -> std::optional<QList<TDesktopKept>> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const std::variant<QByteArray, QString> bytes = ReadInput(name, InputLimit::DesktopBackup);
    if (const QString* why = std::get_if<QString>(&bytes))
        return fail(*why);
    QList<QByteArray> lines = std::get<QByteArray>(bytes).split('\n');
    // Dropping the CR first lets a file saved with CR LF line ends still match Header and keeps
    // the CR out of each line's last field.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != Header)
        return fail(QStringLiteral("it is not a backup of desktop values (its first line is not \"%1\")")
                        .arg(QString::fromLatin1(Header)));
    QList<TDesktopKept> kept;
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QByteArray& line = lines.at(n);
        // Also passes over the empty piece that split leaves after the final line break.
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QString at = QStringLiteral("line %1: ").arg(n + 1);
        const QList<QByteArray> fields = line.split('\t');
        // Fields 0 to 2 are read below before the exact count for the kind is known, so this check
        // must come first.
        if (fields.size() < 3)
            return fail(at + QStringLiteral("not a target, an end and a curve"));
        TDesktopKept k;
        k.Target = QString::fromUtf8(QByteArray::fromPercentEncoding(fields.at(0)));
        const QString end = QString::fromUtf8(fields.at(1));
        if (end != EndName(TStylusEnd::Tip) && end != EndName(TStylusEnd::Eraser))
            return fail(at + QStringLiteral("\"%1\" is neither tip nor eraser").arg(end));
        k.End = end == EndName(TStylusEnd::Tip) ? TStylusEnd::Tip : TStylusEnd::Eraser;
        const QString kind = KindOf(k.Target);
        if (kind == QStringLiteral("gnome") && fields.size() == 3) {
            const std::optional<TGnomeCurve> curve = GnomeFromText(QString::fromUtf8(fields.at(2)));
            if (!curve)
                return fail(at + QStringLiteral("\"%1\" is not four whole numbers from 0 to 100")
                                     .arg(QString::fromUtf8(fields.at(2))));
            k.Curve = *curve;
        } else if (kind == QStringLiteral("kde") && fields.size() == 5) {
            auto curve = KdeCurveFromText(QString::fromUtf8(fields.at(2)), QString::fromUtf8(fields.at(3)),
                                          QString::fromUtf8(fields.at(4)));
            if (const QString* why = std::get_if<QString>(&curve))
                return fail(at + *why);
            k.Curve = std::get<TKdeCurve>(curve);
        } else {
            return fail(at + QStringLiteral("\"%1\" with %2 fields is no GNOME or KDE stylus end")
                                 .arg(k.Target)
                                 .arg(fields.size()));
        }
        kept << k;
    }
    // A header with comments alone is refused, so a restore cannot report success without having
    // had anything to write.
    if (kept.isEmpty())
        return fail(QStringLiteral("it keeps no values"));
    return kept;
}

TDesktopSource* SourceOf(const QString& target, const std::vector<std::unique_ptr<TDesktopSource>>& sources)
{
    const QString kind = KindOf(target);
    // The returned pointer belongs to sources and is valid only as long as that vector keeps the
    // object.
    for (const auto& source : sources)
        if (!kind.isEmpty() && source->Kind() == kind)
            return source.get();
    return nullptr;
}

// Looks for the target in the source's list first, and for GNOME then reads it directly. When
// neither finds it, the source's own reason goes to problem, or a general message if it gave none.
std::optional<TDesktopCurve> CurveNow(const QString& target, TStylusEnd end,
                                      const std::vector<std::unique_ptr<TDesktopSource>>& sources, QString* problem)
{
    TDesktopSource* source = SourceOf(target, sources);
    if (!source) {
        if (problem)
            *problem = QStringLiteral("\"%1\" names no stylus of this desktop's: a target is gnome:<id> or kde:<device group>")
                           .arg(target);
        return std::nullopt;
    }
    QString why;
    for (const TDesktopStylus& stylus : source->Styluses(&why))
        if (stylus.Target == target)
            return end == TStylusEnd::Tip ? stylus.Tip : stylus.Eraser;
    // GNOME keeps a stylus's folder only once a value of it was changed.
    if (const auto* gnome = dynamic_cast<const TGnomeStyluses*>(source)) {
        // A reason left by the listing is dropped, so that what is reported comes from this direct
        // read.
        why.clear();
        if (const std::optional<TDesktopStylus> stylus = gnome->Read(target, &why))
            return end == TStylusEnd::Tip ? stylus->Tip : stylus->Eraser;
    }
    if (problem)
        *problem = why.isEmpty() ? QStringLiteral("No stylus %1: the desktop keeps no settings for it").arg(target) : why;
    return std::nullopt;
}

QString RestoreDesktopBackup(const QString& name, const std::vector<std::unique_ptr<TDesktopSource>>& sources)
{
    QString problem;
    const std::optional<QList<TDesktopKept>> kept = ReadDesktopBackup(name, &problem);
    if (!kept)
        return QStringLiteral("%1: %2; nothing was written").arg(QDir::toNativeSeparators(name), problem);
    // The values there now are kept first, so that the restore can be taken back as well.
    QList<TDesktopKept> now;
    // One entry whose present value cannot be read stops the restore here, before any value is
    // changed.
    for (const TDesktopKept& k : *kept) {
        const std::optional<TDesktopCurve> curve = CurveNow(k.Target, k.End, sources, &problem);
        if (!curve)
            return problem + QStringLiteral("; nothing was written");
        now << TDesktopKept{k.Target, k.End, *curve};
    }
    try {
        // Must come before the first Write below: afterwards the old values would be gone and the
        // new backup would hold the restored ones.
        WriteDesktopBackup(now);
    } catch (const std::exception& e) {
        return QStringLiteral("No backup of the desktop's values could be made (%1); nothing was written")
            .arg(QString::fromUtf8(e.what()));
    }
    QStringList failed;
    // A failed entry does not stop the others, so a non-empty result can mean that part of the
    // backup was written. SourceOf cannot give null here, since CurveNow has already found a
    // source for each of these targets.
    for (const TDesktopKept& k : *kept)
        if (const QString why = SourceOf(k.Target, sources)->Write(k.Target, k.End, k.Curve); !why.isEmpty())
            failed << QStringLiteral("%1 %2: %3").arg(k.Target, EndName(k.End), why);
    return failed.join(QLatin1Char('\n'));
}

bool IsDesktopBackupName(const QString& name)
{
    QDateTime when;
    int number = 0;
    // Judges the file name alone, without its folder or content; the parsed time and number are
    // not used.
    return ParseDesktopBackupName(QFileInfo(name).fileName(), when, number);
}
