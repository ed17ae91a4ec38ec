#pragma once
// The one conversion between the driver's curve and a Linux desktop's. A desktop keeps a cubic
// Bezier from (0, 0) to (1, 1) with the force the pen measures along and the pressure a program
// receives up (the driver's graph the other way round), and only its two inner points are free.
// GNOME keeps nothing else; KDE adds the range of forces the curve is laid over: below it nothing
// comes out, from its top the full pressure does, as from the driver's thresholds.
//
// Going out, the desktop curve is the one whose output lies nearest the pen's over the whole force
// range: the largest difference is made as small as it goes. Coming in, the pen's values are the
// quadratic nearest the desktop's curve in the same sense; a desktop curve that came in and was
// not edited since goes back out with the very numbers it came with (see TDesktopOrigin).

#include "tt_typedef.h"

#include <QString>

#include <array>
#include <optional>
#include <variant>

struct TDesktopBezier {
    double X1 = 0, Y1 = 0, X2 = 1, Y2 = 1; // inner points; X within 0..1 keeps the curve a function
    double Output(double input) const;     // input and output 0..1
};

// The cubic that is exactly the quadratic Bezier (0, 0), (x, y), (1, 1).
TDesktopBezier ElevatedQuadratic(double x, double y);

// org.gnome.desktop.peripherals.tablet.stylus, keys pressure-curve and eraser-pressure-curve:
// [x1, y1, x2, y2] in percent.
struct TGnomeCurve {
    std::array<int32_t, 4> Values{0, 0, 100, 100};
    TDesktopBezier Bezier() const;
    double Output(double input) const { return Bezier().Output(input); }
    QString Text() const; // as gsettings prints it: "[x1, y1, x2, y2]"
    bool operator==(const TGnomeCurve&) const = default;
};

// kcminputrc, group [Libinput][vendor][product][tool name]: TabletToolPressureCurve
// ("x1,y1;x2,y2;") and TabletToolPressureRangeMin / TabletToolPressureRangeMax (0..1).
struct TKdeCurve {
    TDesktopBezier Curve;
    double RangeMin = 0, RangeMax = 1;
    double Output(double input) const; // the range first, then the curve, as KWin does
    QString CurveText() const;
    QString RangeMinText() const;
    QString RangeMaxText() const;
    bool operator==(const TKdeCurve& o) const;
};

// The KDE curve written in those three values, or why they are not one.
std::variant<TKdeCurve, QString> KdeCurveFromText(const QString& curve, const QString& rangeMin = QStringLiteral("0"),
                                                  const QString& rangeMax = QStringLiteral("1"));

// The largest difference between the pen's output and the desktop's over all forces, in percent
// of the full output.
double LargestDifference(const Pen& pen, const TGnomeCurve& curve);
double LargestDifference(const Pen& pen, const TKdeCurve& curve);

template <typename Curve>
struct TDesktopFit {
    Curve Desktop;
    double Difference = 0; // LargestDifference of the pen and Desktop
};

// What came in from a desktop and the values it gave the pen. Handed to the way out, it sends the
// desktop's own numbers back while the pen's eight values are still those.
template <typename Curve>
struct TDesktopOrigin {
    Curve Desktop;
    Pen Made;
};

// The desktop curve nearest the pen: GNOME's in whole percent, KDE's to six decimals with its
// range at the thresholds.
TDesktopFit<TGnomeCurve> ToGnome(const Pen& pen, const TDesktopOrigin<TGnomeCurve>* origin = nullptr);
TDesktopFit<TKdeCurve> ToKde(const Pen& pen, const TDesktopOrigin<TKdeCurve>* origin = nullptr);

// The eight values nearest the desktop's curve for a pen of the given resolution (the rest of the
// returned pen is empty). From GNOME the end points sit in the corners and the thresholds are
// open; from KDE the thresholds are the range and the end points sit on them.
inline constexpr int32_t DesktopResolution = 8191;
Pen FromGnome(const TGnomeCurve& curve, int32_t resolution = DesktopResolution);
Pen FromKde(const TKdeCurve& curve, int32_t resolution = DesktopResolution);
