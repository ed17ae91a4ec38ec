#include "curve_points.h"

#include "round_pixel.h"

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
