#pragma once
// A stand-in for a desktop's tablet settings: styluses held in memory, every write recorded (and
// taken in, as the desktop would), a write refused on request; and a backup writer that records
// what it was given.

#include "desktop_backup.h"
#include "desktop_handler.h"
#include "desktop_source.h"

#include <QStringList>
#include <stdexcept>

namespace desktop_fixture {

struct TWritten {
    QString Target;
    TStylusEnd End;
    TDesktopCurve Curve;
};

// What every stand-in of one test shares: the styluses, the writes, the backups, in order.
struct TDesktop {
    QList<TDesktopStylus> Styluses;
    QList<TWritten> Writes;
    QList<QList<TDesktopKept>> Backups;
    QStringList Events; // "backup", "write <target> tip|eraser", in the order they came
    QString RefuseWrites; // non-empty: every write is refused with it
    QString BackupFails;  // non-empty: the backup throws it
};

class TStandInSource final : public TDesktopSource {
public:
    TStandInSource(TDesktop& desktop, QString kind)
        : Desktop(desktop), KindName(std::move(kind))
    {
    }
    QString Kind() const override { return KindName; }
    QList<TDesktopStylus> Styluses(QString* = nullptr) const override
    {
        QList<TDesktopStylus> mine;
        for (const TDesktopStylus& s : Desktop.Styluses)
            if (s.Target.startsWith(KindName + QLatin1Char(':')))
                mine.append(s);
        return mine;
    }
    QString Write(const QString& target, TStylusEnd end, const TDesktopCurve& curve) override
    {
        if (!Desktop.RefuseWrites.isEmpty())
            return Desktop.RefuseWrites;
        Desktop.Events << QStringLiteral("write %1 %2").arg(target, end == TStylusEnd::Tip ? "tip" : "eraser");
        Desktop.Writes.append({target, end, curve});
        for (TDesktopStylus& s : Desktop.Styluses)
            if (s.Target == target)
                (end == TStylusEnd::Tip ? s.Tip : s.Eraser) = curve;
        return QString();
    }

private:
    TDesktop& Desktop;
    QString KindName;
};

inline TGnomeCurve Gnome(int x1, int y1, int x2, int y2) { return TGnomeCurve{{x1, y1, x2, y2}}; }
inline TKdeCurve Kde(const char* curve, const char* rangeMin = "0", const char* rangeMax = "1")
{
    return std::get<TKdeCurve>(KdeCurveFromText(QLatin1String(curve), QLatin1String(rangeMin), QLatin1String(rangeMax)));
}

// A GNOME stylus with a name and a KDE one without.
inline TDesktop TwoStyluses()
{
    TDesktop d;
    d.Styluses = {
        {QStringLiteral("gnome:0x802"), QStringLiteral("Pro Pen 2"), Gnome(10, 60, 40, 90), Gnome(0, 0, 100, 100)},
        {QStringLiteral("kde:Libinput/1386/914/Pen"), QString(), Kde("0.25,0.5;0.75,1;", "0.05", "0.9"),
         Kde("0,0;1,1;")},
    };
    return d;
}

inline std::vector<std::unique_ptr<TDesktopSource>> Sources(TDesktop& desktop)
{
    std::vector<std::unique_ptr<TDesktopSource>> sources;
    sources.push_back(std::make_unique<TStandInSource>(desktop, QStringLiteral("gnome")));
    sources.push_back(std::make_unique<TStandInSource>(desktop, QStringLiteral("kde")));
    return sources;
}

inline TDesktopHandler::TBackupWriter RecordingBackup(TDesktop& desktop)
{
    return [&desktop](const QList<TDesktopKept>& kept) {
        if (!desktop.BackupFails.isEmpty())
            throw std::runtime_error(desktop.BackupFails.toStdString());
        desktop.Events << QStringLiteral("backup");
        desktop.Backups.append(kept);
        return QStringLiteral("Backup/Desktop_%1.txt").arg(desktop.Backups.size());
    };
}

inline std::unique_ptr<TDesktopHandler> Handler(TDesktop& desktop)
{
    return std::make_unique<TDesktopHandler>(Sources(desktop), QStringLiteral("All applications"), RecordingBackup(desktop));
}

} // namespace desktop_fixture
