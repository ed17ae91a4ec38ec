#pragma once
// GNOME's stylus settings, through GIO's GSettings: the relocatable schema
// org.gnome.desktop.peripherals.tablet.stylus at /org/gnome/desktop/peripherals/stylus/<id>/,
// keys pressure-curve and eraser-pressure-curve. mutter applies a change at once.

#include "desktop_source.h"

#include <optional>

inline constexpr const char* GnomeStylusSchema = "org.gnome.desktop.peripherals.tablet.stylus";
inline constexpr const char* GnomeStylusFolder = "/org/gnome/desktop/peripherals/stylus/";

class TGnomeStyluses final : public TDesktopSource {
public:
    QString Kind() const override;
    // The styluses the settings database holds a folder for. A value that is no curve (not four
    // whole numbers from 0 to 100) is said in problem, and the stylus is listed with the curve
    // mutter uses then, the schema's straight line.
    QList<TDesktopStylus> Styluses(QString* problem = nullptr) const override;
    QString Write(const QString& target, TStylusEnd end, const TDesktopCurve& curve) override;

    // One stylus by its target, whether or not the database keeps anything for it yet (then
    // both its curves are the schema's default); nullopt and why when the target is not one or
    // the schema is not installed.
    std::optional<TDesktopStylus> Read(const QString& target, QString* problem = nullptr) const;
};

// The <id> of "gnome:<id>", or empty with why in problem when target names no stylus folder.
QString GnomeStylusId(const QString& target, QString* problem = nullptr);
