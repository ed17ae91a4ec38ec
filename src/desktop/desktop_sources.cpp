/*
 * Prints a curve of either desktop as text and builds the list of sources, which holds GNOME's
 * alone.
 */
#include "desktop_source.h"

#include "gnome_styluses.h"

QString DesktopCurveText(const TDesktopCurve& curve)
{
    if (const auto* gnome = std::get_if<TGnomeCurve>(&curve))
        return gnome->Text();
    // The variant has two alternatives, so what is not GNOME's is KDE's.
    const auto& kde = std::get<TKdeCurve>(curve);
    return QStringLiteral("%1 range %2..%3").arg(kde.CurveText(), kde.RangeMinText(), kde.RangeMaxText());
}

std::vector<std::unique_ptr<TDesktopSource>> DesktopSources()
{
    std::vector<std::unique_ptr<TDesktopSource>> sources;
    sources.push_back(std::make_unique<TGnomeStyluses>());
    return sources;
}
