#pragma once
// Ready-made pressure curves. Each is given as fractions of the pen's resolution, so that one
// shape fits a pen of any range.

#include "tt_typedef.h"

#include <QString>
#include <span>

struct CurveShape {
    const char* Name;
    // Percent of the resolution, in record order: P1X, P1Y, P2X, P2Y, P3X, P3Y, upper, lower.
    int Percent[8];
};

// Linear first: the default a user expects back.
std::span<const CurveShape> CurveShapes();

// pen with the shape's eight values for its resolution (value = resolution * percent / 100,
// truncated, so that a half of 1023 is the driver's own 511).
Pen WithCurveShape(const Pen& pen, const CurveShape& shape);
