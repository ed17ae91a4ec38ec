/*
 * Keeps three marks in the picture by painting each with NOT-XOR, which undoes itself when the
 * same pixels are painted twice. Show compares the new marks with drawn_, repaints a changed one
 * at its old place and then at its new one, and records the result. Forget empties that record
 * once the picture has been redrawn.
 */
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
        // Old before new: the erasing call can still find its outline cached, and the drawing call
        // then replaces it.
        if (drawn_.Compare)
            PaintCurve(painter, compareOutline_, *drawn_.Compare, GraphColor::Compare);
        if (marks.Compare)
            PaintCurve(painter, compareOutline_, *marks.Compare, GraphColor::Compare);
    }
    if (drawn_.Proposal != marks.Proposal) {
        if (drawn_.Proposal)
            PaintCurve(painter, proposalOutline_, *drawn_.Proposal, GraphColor::Proposal);
        if (marks.Proposal)
            PaintCurve(painter, proposalOutline_, *marks.Proposal, GraphColor::Proposal);
    }
    drawn_ = marks;
}

void TGraphOverlay::Forget()
{
    // With the old record kept, the next Show would paint marks into the clean picture while
    // trying to erase them.
    drawn_ = {};
}

void TGraphOverlay::PaintMarker(QPainter& painter, QPoint at)
{
    // Wider than the handles' rings, so that it reads as something else even on top of one.
    static const QPolygonF ring = RingOutline(14, 3);
    // Radius 1 with a pen reaching 1 to either side covers everything out to radius 2: a solid
    // dot.
    static const QPolygonF dot = RingOutline(2, 2);
    FillOutline(painter, RingAt(ring, at.x(), at.y()), GraphColor::PressureMarker);
    FillOutline(painter, RingAt(dot, at.x(), at.y()), GraphColor::PressureMarker);
}

void TGraphOverlay::PaintCurve(QPainter& painter, CurveOutline& outline, const std::array<QPoint, 3>& points,
                               const QColor& color)
{
    static const QPolygonF ring = RingOutline(6, 2);
    FillOutline(painter, outline.For(points[0], points[1], points[2]), color);
    for (const QPoint& p : points)
        FillOutline(painter, RingAt(ring, p.x(), p.y()), color);
}
