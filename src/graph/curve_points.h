#pragma once
// The sampled pressure curve: a quadratic Bezier through the three control points.

#include <QPoint>
#include <array>

constexpr int CurvePointCount = 27;

// The start point, 25 samples at t = 0, 0.04, ... while t < 1, then the end point.
// The sample at t = 0 repeats the start point; only the explicit last entry reaches the end.
std::array<QPoint, CurvePointCount> CurvePoints(QPoint lower, QPoint middle, QPoint upper);

// The point of the curve (the exact Bezier, not the samples) on pixel row y, the first one from
// the lower point on; where the curve never reaches that row, the end nearer to it.
QPoint CurvePointAtRow(QPoint lower, QPoint middle, QPoint upper, int y);
