/*
 * Strokes the curve anew only when a control point differs from the last call's.
 */
#include "curve_outline.h"

#include "canvas_ops.h"
#include "curve_points.h"

const QPolygonF& CurveOutline::For(QPoint lower, QPoint middle, QPoint upper)
{
    // A fresh key_ holds three (0, 0) points, which could match; valid_ rules that out.
    if (!valid_ || key_[0] != lower || key_[1] != middle || key_[2] != upper) {
        const auto points = CurvePoints(lower, middle, upper);
        outline_ = StrokeOutline(points.data(), int(points.size()), 3);
        key_[0] = lower;
        key_[1] = middle;
        key_[2] = upper;
        valid_ = true;
    }
    return outline_;
}
