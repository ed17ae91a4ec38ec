#pragma once
// KDE Plasma's tablet settings: the tablet-tool groups of kcminputrc,
// [Libinput][<vendor>][<product>][<device name>] with TabletToolPressureCurve,
// TabletToolPressureRangeMin and TabletToolPressureRangeMax. They are read and written with KDE's
// own KConfig, which runs in the stylarix-kconfig helper (a Qt 5 library cannot live in this Qt 6
// process), and always on a private copy: the file itself is read and replaced only here, through
// the program's own reader and writer. After a write KWin is told over D-Bus, so the values apply
// at once.
//
// KWin keeps one curve and one range per tablet device and lays them over every tool of it: the
// tip and the eraser of a stylus share them, and writing either end writes both.

#include "desktop_source.h"

#include <QString>

class TKdeStyluses : public TDesktopSource {
public:
    // helper: the stylarix-kconfig program; empty for the one beside this program (or, run from
    // the build folder, the one built with it). config: the kcminputrc; empty for the user's own.
    explicit TKdeStyluses(QString helper = {}, QString config = {});

    QString Kind() const override { return QStringLiteral("kde"); }
    QList<TDesktopStylus> Styluses(QString* problem = nullptr) const override;
    QString Write(const QString& target, TStylusEnd end, const TDesktopCurve& curve) override;

    // What the last successful write has to tell besides: that both ends now have the curve, and
    // whether KWin took it at once. Empty before any write.
    QString LastNote() const override { return Note; }

    QString HelperPath() const { return Helper; }
    QString ConfigPath() const { return Config; }

private:
    QString Helper, Config, Note;
};

// "kde:<vendor>/<product>/<device name>", the target of a kcminputrc group.
QString KdeTarget(const QString& vendor, const QString& product, const QString& name);

// The texts KWin's service and the write report use.
namespace KdeNote {
inline constexpr char SharedCurve[] = "KDE Plasma keeps one pressure curve per tablet: the tip and the eraser share it.";
inline constexpr char KWinTook[] = "KWin applied the new values at once.";
inline constexpr char NoKWin[] = "KWin is not running: it takes the new values when it next starts.";
inline constexpr char NotConnected[] = "The tablet is not connected: KWin takes the new values when it is.";
} // namespace KdeNote
