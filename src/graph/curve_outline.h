#pragma once
// The filled outline of the pressure curve, kept for the control points it was made for:
// a drag step draws the previous curve again to erase it, and that is the outline made last.

#include <QPoint>
#include <QPolygonF>

class CurveOutline {
public:
    // The 27-point curve through the three control points, stroked 3 pixels wide with round
    // caps and joins.
    const QPolygonF& For(QPoint lower, QPoint middle, QPoint upper);

private:
    QPoint key_[3];
    QPolygonF outline_;
    bool valid_ = false;
};
