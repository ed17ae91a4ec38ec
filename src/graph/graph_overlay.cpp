#include "graph_overlay.h"

#include "canvas_ops.h"
#include "graph_colors.h"

#include <QPainter>

void TGraphOverlay::Show(QPainter& painter, const TOverlayMarks& marks)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (drawn_.Marker != marks.Marker) {
        if (drawn_.Marker)
            PaintMarker(painter, *drawn_.Marker);
        if (marks.Marker)
            PaintMarker(painter, *marks.Marker);
    }
    if (drawn_.Compare != marks.Compare) {
        if (drawn_.Compare)
            PaintCompare(painter, *drawn_.Compare);
        if (marks.Compare)
            PaintCompare(painter, *marks.Compare);
    }
    drawn_ = marks;
}

void TGraphOverlay::Forget()
{
    drawn_ = {};
}

void TGraphOverlay::PaintMarker(QPainter& painter, QPoint at)
{
    // Wider than the handles' rings, so that it reads as something else even on top of one.
    static const QPolygonF ring = RingOutline(14, 3);
    static const QPolygonF dot = RingOutline(2, 2);
    FillOutline(painter, RingAt(ring, at.x(), at.y()), GraphColor::PressureMarker);
    FillOutline(painter, RingAt(dot, at.x(), at.y()), GraphColor::PressureMarker);
}

void TGraphOverlay::PaintCompare(QPainter& painter, const std::array<QPoint, 3>& points)
{
    static const QPolygonF ring = RingOutline(6, 2);
    FillOutline(painter, compareOutline_.For(points[0], points[1], points[2]), GraphColor::Compare);
    for (const QPoint& p : points)
        FillOutline(painter, RingAt(ring, p.x(), p.y()), GraphColor::Compare);
}
