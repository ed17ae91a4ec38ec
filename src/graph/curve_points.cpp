#include "curve_points.h"

#include "round_pixel.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Evaluated in exactly this order so that every sample rounds the same way each time.
double Bezier(double p1, double p2, double p3, double t)
{
    const double s = 1.0 - t;
    return (p2 * ((2.0 * s) * t) + p1 * (s * s)) + p3 * (t * t);
}

} // namespace

std::array<QPoint, CurvePointCount> CurvePoints(QPoint lower, QPoint middle, QPoint upper)
{
    std::array<QPoint, CurvePointCount> points;
    int n = 0;
    points[n++] = lower;
    // t grows by repeated addition, not by multiplying a counter: the accumulated error is
    // what stops the loop after exactly 25 samples.
    for (double t = 0.0; t < 1.0 && n < CurvePointCount - 1; t += 0.04) {
        points[n++] = QPoint(RoundToInt32(Bezier(lower.x(), middle.x(), upper.x(), t)),
                             RoundToInt32(Bezier(lower.y(), middle.y(), upper.y(), t)));
    }
    while (n < CurvePointCount)
        points[n++] = upper;
    return points;
}

QPoint CurvePointAtRow(QPoint lower, QPoint middle, QPoint upper, int y)
{
    // y(t) = a t^2 + b t + c, solved for the smallest t in [0, 1].
    const double a = double(lower.y()) - 2.0 * middle.y() + upper.y();
    const double b = 2.0 * (double(middle.y()) - lower.y());
    const double c = double(lower.y()) - y;
    std::optional<double> found;
    auto consider = [&](double t) {
        if (t >= -1e-12 && t <= 1.0 + 1e-12 && (!found || t < *found))
            found = std::clamp(t, 0.0, 1.0);
    };
    if (std::abs(a) < 1e-12) {
        if (std::abs(b) > 1e-12)
            consider(-c / b);
        else if (c == 0.0)
            consider(0.0); // a flat curve on that very row
    } else {
        const double d = b * b - 4.0 * a * c;
        if (d >= 0.0) {
            const double r = std::sqrt(d);
            consider((-b - r) / (2.0 * a));
            consider((-b + r) / (2.0 * a));
        }
    }
    if (!found)
        return std::abs(lower.y() - y) <= std::abs(upper.y() - y) ? lower : upper;
    return QPoint(RoundToInt32(Bezier(lower.x(), middle.x(), upper.x(), *found)), y);
}
