/*
 * Turns each stylus end the sources report into an editable pen, and sends edited pens back as
 * desktop curves. Reading fills Pens, Ends and Written in step, so one index names the same end in
 * all three. After that SetPens changes Pens alone, while Written moves on only when an end is
 * written or found on the desktop already; what differs between them is still unsaved. A write
 * goes in a fixed order: fresh reading, conflict check, conversion, backup, then the sources.
 */
#include "desktop_handler.h"

#include "curve_values.h"
#include "messages.h"

#include <QCoreApplication>
#include <QHash>

#include <stdexcept>

namespace {
std::runtime_error Failure(const QString& why) { return std::runtime_error(why.toStdString()); }

QString ButtonOf(TStylusEnd end) { return end == TStylusEnd::Tip ? QStringLiteral("Tip") : QStringLiteral("Eraser"); }
} // namespace

TDesktopHandler::TDesktopHandler(std::vector<std::unique_ptr<TDesktopSource>> sources, const QString& applicationName,
                                 TBackupWriter backup)
    : TDirectHandler(QString()), Places(std::move(sources)), Backup(std::move(backup))
{
    Apps = {TAppInfo{0, applicationName}};
    Read();
}

// Starts from nothing, so a second call drops unsaved edits, the remembered curves and any
// refusal. A source that reports a problem can still add the styluses it did read.
void TDesktopHandler::Read()
{
    Ends.clear();
    Pens.clear();
    Tablets.clear();
    Problem.clear();
    Refusal.clear();
    QStringList problems;
    for (const auto& source : Places) {
        QString problem;
        const QList<TDesktopStylus> styluses = source->Styluses(&problem);
        if (!problem.isEmpty())
            problems.append(source->Kind() + QStringLiteral(": ") + problem);
        for (const TDesktopStylus& stylus : styluses) {
            // Taken before the append, so it is the new row's index: two styluses with two ends
            // each put pens 0 and 1 on tablet 0, pens 2 and 3 on tablet 1.
            const int32_t tablet = int32_t(Tablets.size());
            Tablets.append({stylus.Name.isEmpty() ? stylus.Target : stylus.Name, tablet});
            for (const TStylusEnd side : {TStylusEnd::Tip, TStylusEnd::Eraser}) {
                // One curve for both ends is one pen: an eraser row beside it could only
                // disagree with what the desktop does.
                if (side == TStylusEnd::Eraser && stylus.OneCurve)
                    continue;
                const TDesktopCurve& curve = side == TStylusEnd::Tip ? stylus.Tip : stylus.Eraser;
                // The source pointer is borrowed: Places owns the sources for the handler's life.
                TEnd end{source.get(), stylus.Target, side, {}};
                const auto* gnome = std::get_if<TGnomeCurve>(&curve);
                Pen pen = gnome ? FromGnome(*gnome, DesktopResolution) : FromKde(std::get<TKdeCurve>(curve), DesktopResolution);
                // Gives the end its first origin; Nearest and Gnome() take an element of Origins
                // without checking for one.
                end.Remember(curve, pen);
                pen.ButtonName = ButtonOf(side);
                pen.PressureResolution = DesktopResolution;
                pen.ApplicationAssociated = 0;
                pen.TabletIndex = tablet;
                Pens.append(pen);
                Ends.append(end);
            }
        }
    }
    Problem = problems.join(QStringLiteral("; "));
    Valid = !Pens.isEmpty();
    if (!Valid && Problem.isEmpty())
        Problem = QCoreApplication::translate("DesktopHandler", "The desktop keeps settings for no stylus.");
    Written = Pens;
}

void TDesktopHandler::TEnd::Remember(const TDesktopCurve& curve, const Pen& made)
{
    if (const auto* gnome = std::get_if<TGnomeCurve>(&curve))
        Origins.append(TDesktopOrigin<TGnomeCurve>{*gnome, made});
    else
        Origins.append(TDesktopOrigin<TKdeCurve>{std::get<TKdeCurve>(curve), made});
}

// Searches from the newest origin to the oldest, so an undo finds the curve it returns to. With
// origin A read and B written, a pen set back to A's values matches at index 0, and A is handed to
// the conversion as the origin.
std::pair<TDesktopCurve, double> TDesktopHandler::Nearest(const TEnd& end, const Pen& pen)
{
    // The latest curve the pen's values stand for; with none, the conversion's nearest.
    const TOrigin* origin = &end.Origins.last();
    for (qsizetype i = end.Origins.size() - 1; i >= 0; --i)
        if (std::visit([&pen](const auto& o) { return SameCurve(o.Made, pen); }, end.Origins.at(i))) {
            origin = &end.Origins.at(i);
            break;
        }
    if (const auto* gnome = std::get_if<TDesktopOrigin<TGnomeCurve>>(origin)) {
        const TDesktopFit<TGnomeCurve> fit = ToGnome(pen, gnome);
        return {fit.Desktop, fit.Difference};
    }
    const TDesktopFit<TKdeCurve> fit = ToKde(pen, &std::get<TDesktopOrigin<TKdeCurve>>(*origin));
    return {fit.Desktop, fit.Difference};
}

QStringList TDesktopHandler::Differences(const APen& pens) const
{
    QStringList lines;
    if (pens.size() != Ends.size())
        return lines;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        if (SameCurve(pens.at(i), Written.at(i)))
            continue;
        const double difference = Nearest(Ends.at(i), pens.at(i)).second;
        // Exactly 1.0 gives no line; 2.34 is listed as 2.3 %.
        if (difference > 1.0)
            lines.append(QStringLiteral("%1 (%2): %3 %")
                             .arg(Tablets.at(pens.at(i).TabletIndex).TabletName, pens.at(i).ButtonName,
                                  QString::number(difference, 'f', 1)));
    }
    return lines;
}

TDirectHandler::TWrite TDesktopHandler::WriteDirect(const APen& pens, const std::function<bool(const QString&)>& withoutBackup)
{
    // Pens and ends are matched by position alone, so a list of another length could send a curve
    // to the wrong stylus.
    if (pens.size() != Ends.size())
        throw Failure(QCoreApplication::translate("DesktopHandler", "The styluses are not the ones read from the desktop."));
    // The desktop's values as they stand now, not as they were read: those are what a restore
    // has to bring back.
    const QHash<QString, TDesktopStylus> now = Now();
    if (!Overwrite) {
        const QStringList changed = ChangedElsewhere(pens, now);
        if (!changed.isEmpty())
            throw Failure(QCoreApplication::translate("DesktopHandler", "Another program changed %1 on the desktop since it was read; nothing was written.")
                              .arg(changed.join(QStringLiteral(", "))));
    }

    struct TOut {
        qsizetype Pen;
        TDesktopCurve Curve;
    };
    QList<TOut> out;
    QList<TDesktopKept> kept;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        if (SameCurve(pens.at(i), Written.at(i)))
            continue;
        TEnd& end = Ends[i];
        const TDesktopCurve curve = Nearest(end, pens.at(i)).first;
        const auto stylus = now.constFind(end.Target);
        // A target gone from the fresh reading has no held value: its curve still goes into out,
        // but nothing of it into kept.
        const std::optional<TDesktopCurve> held = stylus == now.cend()
            ? std::nullopt
            : std::optional<TDesktopCurve>(end.End == TStylusEnd::Tip ? stylus->Tip : stylus->Eraser);
        if (held && *held == curve) {
            // The desktop keeps this curve already: nothing to write, and the pen now stands for it.
            Written[i] = pens.at(i);
            end.Remember(curve, pens.at(i));
            continue;
        }
        out.append({i, curve});
        if (held)
            kept.append({end.Target, end.End, *held});
    }
    // Set only past the conflict check, so a conflict leaves the document's pens as they were. A
    // failure from here on keeps the new ones, still pending against Written.
    Pens = pens;
    TWrite result;
    if (out.isEmpty()) {
        result.Unchanged = true;
        return result;
    }
    // One backup covers the held values of all ends about to be written, so it comes before the
    // first write. If it throws, only a true from withoutBackup lets the write go on.
    if (!kept.isEmpty()) {
        try {
            result.Backup = Backup(kept);
        } catch (const std::exception& e) {
            if (!withoutBackup || !withoutBackup(QString::fromUtf8(e.what())))
                throw Failure(QCoreApplication::translate("DesktopHandler", "Nothing was written."));
        }
    }
    for (const TOut& o : out) {
        TEnd& end = Ends[o.Pen];
        const QString why = end.Source->Write(end.Target, end.End, o.Curve);
        // Ends written before the failure stay recorded: if the second of three fails, Written
        // already holds the first, and a retry sends only the other two.
        if (!why.isEmpty())
            throw Failure(QStringLiteral("%1 (%2): %3").arg(Tablets.at(pens.at(o.Pen).TabletIndex).TabletName,
                                                            pens.at(o.Pen).ButtonName, why));
        // An end sent out comes back with these very numbers while its pen keeps these values.
        Written[o.Pen] = pens.at(o.Pen);
        end.Remember(o.Curve, pens.at(o.Pen));
    }
    return result;
}

QHash<QString, TDesktopStylus> TDesktopHandler::Now() const
{
    QHash<QString, TDesktopStylus> now;
    for (const auto& source : Places)
        for (const TDesktopStylus& stylus : source->Styluses())
            now.insert(stylus.Target, stylus);
    return now;
}

QStringList TDesktopHandler::ChangedElsewhere(const APen& pens, const QHash<QString, TDesktopStylus>& now) const
{
    QStringList changed;
    for (qsizetype i = 0; i < pens.size() && i < Ends.size(); ++i) {
        if (SameCurve(pens.at(i), Written.at(i)))
            continue; // not edited here: whatever the desktop holds stays
        const TEnd& end = Ends.at(i);
        const auto stylus = now.constFind(end.Target);
        // With no value to compare, a stylus gone from the desktop is no conflict.
        if (stylus == now.cend())
            continue;
        const TDesktopCurve& held = end.End == TStylusEnd::Tip ? stylus->Tip : stylus->Eraser;
        // If the last origin is 0, 0, 100, 100 and the desktop now holds 0, 20, 80, 100, the
        // edited end is listed.
        const TDesktopCurve known = std::visit([](const auto& o) { return TDesktopCurve(o.Desktop); }, end.Origins.last());
        if (!(held == known))
            changed.append(QStringLiteral("%1 (%2)").arg(Tablets.at(pens.at(i).TabletIndex).TabletName, pens.at(i).ButtonName));
    }
    return changed;
}

QStringList TDesktopHandler::ConflictingPens(const APen& pens)
{
    if (pens.size() != Ends.size())
        return {};
    return ChangedElsewhere(pens, Now());
}

// False only for a pen read as a GNOME curve, whose four numbers have no place for a pressure
// range; KDE's curve carries one.
bool TDesktopHandler::KeepsThresholds(int32_t pen) const
{
    return pen < 0 || pen >= Ends.size() || !Ends.at(pen).Gnome();
}

void TDesktopHandler::Save()
{
    // The empty callback can approve nothing, so a failed backup ends this write with an
    // exception.
    WriteDirect(Pens, {});
}

void TDesktopHandler::SaveToFile(const QString&)
{
    throw Failure(QCoreApplication::translate("DesktopHandler", "The desktop's tablet settings are not a file."));
}

void TDesktopHandler::Reload()
{
    Read();
}

void TDesktopHandler::LoadFromFile(const QString&)
{
    throw Failure(QCoreApplication::translate("DesktopHandler", "The desktop's tablet settings are not a file."));
}

// Reports a wrong count through Refusal and a message instead of throwing. Pens keeps its former
// values, and the refusal stands until a list is accepted or the styluses are read again.
void TDesktopHandler::SetPens(const APen& pens)
{
    if (pens.size() != Ends.size()) {
        Refusal = QCoreApplication::translate("DesktopHandler", "The styluses are not the ones read from the desktop.");
        ShowMessage(Refusal);
        return;
    }
    Refusal.clear();
    Pens = pens;
}

QString TDesktopHandler::UpdateRefusal() const
{
    return Refusal;
}

// Compares curves, not whether an edit took place: a pen set back to its written values counts as
// unchanged.
bool TDesktopHandler::UpdateChangesFile() const
{
    for (qsizetype i = 0; i < Pens.size() && i < Written.size(); ++i)
        if (!SameCurve(Pens.at(i), Written.at(i)))
            return true;
    return false;
}

APen TDesktopHandler::WrittenPens() const
{
    return Written;
}

bool TDesktopHandler::PlaceOf(int32_t pen, QString& target, TStylusEnd& end) const
{
    if (pen < 0 || pen >= Ends.size())
        return false;
    target = Ends.at(pen).Target;
    end = Ends.at(pen).End;
    return true;
}
