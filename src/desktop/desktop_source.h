#pragma once
// A Linux desktop's own tablet settings as a place curves are read from and written to: the
// styluses GNOME or KDE Plasma keeps a pressure curve for. Each source speaks its desktop's own
// library; what goes in and out is the desktop's numbers (desktop_curve.h converts them).

#include "desktop_curve.h"

#include <QList>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

using TDesktopCurve = std::variant<TGnomeCurve, TKdeCurve>;

// The curve in the desktop's numbers, as its own tools print them.
QString DesktopCurveText(const TDesktopCurve& curve);

enum class TStylusEnd { Tip, Eraser };

struct TDesktopStylus {
    QString Target; // "gnome:<id>" or "kde:<device group>", the name the command line takes
    QString Name;   // as the desktop names the stylus; empty where it keeps none
    TDesktopCurve Tip, Eraser;
    // The desktop lays one curve over both ends (KDE: one per device): Eraser is Tip, and a
    // write of either end is a write of both.
    bool OneCurve = false;
};

class TDesktopSource {
public:
    virtual ~TDesktopSource() = default;
    // "gnome" or "kde": the part of a target before its colon.
    virtual QString Kind() const = 0;
    // The styluses the desktop keeps settings for; why they could not be read in problem.
    virtual QList<TDesktopStylus> Styluses(QString* problem = nullptr) const = 0;
    // Writes one end of a stylus (and tells the desktop, where it applies values live). Empty when
    // written, otherwise why nothing was.
    virtual QString Write(const QString& target, TStylusEnd end, const TDesktopCurve& curve) = 0;
    // What the last write has to say beside its result (the desktop not told live, an end that
    // shares its curve with the other); empty with nothing.
    virtual QString LastNote() const { return {}; }
};

// The sources this session's desktop settings can be read from (none on Windows).
std::vector<std::unique_ptr<TDesktopSource>> DesktopSources();
