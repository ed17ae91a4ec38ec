// Drawing: the grid, the corner labels and the curve layer.
//
// The curve layer is mixed into the picture with NOT-XOR and without antialiasing, so that
// drawing the same layer twice restores every pixel: a drag step erases the old layer by
// drawing it again and never has to redraw the grid.
#include "ui_draw.h"

#include "canvas_ops.h"
#include "corner_labels.h"
#include "graph_colors.h"
#include "image.h"

#include <QPainter>

void TDrawClass::DrawGrid()
{
    QImage& picture = Image->Picture();
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    PaintGrid(painter);
    Overlay.Forget(); // an empty grid shows no marks
    painter.end();
    Image->update();
}

void TDrawClass::DrawCurve()
{
    QImage& picture = Image->Picture();
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    PaintCurveLayer(painter);
    painter.end();
    Image->update();
}

void TDrawClass::PaintGrid(QPainter& painter) const
{
    const int32_t m = Margin, W = Width(), H = Height();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    FillBox(painter, 0, 0, W, H, BackgroundColor);
    FillBox(painter, m, m, W - m, H - m, GraphColor::Plot);

    // When the plot size is not a multiple of 6 the last line falls short of the plot's edge.
    const int32_t sx = (W - 2 * m) / 6;
    for (int32_t i = 0; i <= 6; ++i) {
        const QColor& color = (i == 0 || i == 6) ? GraphColor::Border : GraphColor::GridLine;
        LineTo(painter, QPoint(m + sx * i, m), QPoint(m + sx * i, H - m), color);
    }
    const int32_t sy = (H - 2 * m) / 6;
    for (int32_t j = 0; j <= 6; ++j) {
        const QColor& color = (j == 0 || j == 6) ? GraphColor::Border : GraphColor::GridLine;
        LineTo(painter, QPoint(m, m + sy * j), QPoint(W - m, m + sy * j), color);
    }
}

void TDrawClass::PaintCornerLabels(QPainter& painter, int32_t res) const
{
    const int32_t m = Margin, W = Width(), H = Height();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setFont(CornerLabelFont(painter.font()));
    painter.setPen(GraphColor::LabelText);
    // The first picture's labels may have been drawn on another thread meanwhile.
    const auto* picture = static_cast<const QImage*>(painter.device()); // always the image's
    if (auto prepared = TakePreparedCornerLabels(CornerLabelKeyOf(*picture, painter.font(), QSize(W, H), m, res))) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const TCornerLabelBox& box : *prepared)
            painter.drawImage(box.Box.topLeft(), box.Pixels);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        PaintCornerLabelText(painter, QSize(W, H), m, res);
    }

    // Dots on the plot's origin and far corner: black outline, white inside.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(GraphColor::Border, 1));
    painter.setBrush(GraphColor::Plot);
    EllipseInBox(painter, m - 3, H - m - 3, m + 3, H - m + 3);
    EllipseInBox(painter, W - m - 3, m - 3, W - m + 3, m + 3);
}

int32_t TDrawClass::LayerTop() const
{
    // Two rows of the margin still show the curve's and the top border's surroundings.
    return Margin - 2;
}

void TDrawClass::PaintCurveLayer(QPainter& painter)
{
    // Clipped alike at every drawing, so that drawing the layer again still erases it exactly.
    painter.setClipRect(QRect(0, LayerTop(), Width(), Height() - LayerTop()));
    // Rings 3 pixels wide: handles of diameter 8 around the points, markers of 6 in the band.
    static const QPolygonF handleRing = RingOutline(8, 3);
    static const QPolygonF markerRing = RingOutline(6, 3);
    const int64_t m = Margin, W = Width();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // The rings are not filled: a white fill under NOT-XOR would change no pixel anyway, so
    // they show as rings with a see-through inside.

    // One outline for the whole polyline, so that its joints are mixed once.
    const QPolygonF& curve = Outline.For(Points[0], Points[1], Points[2]);
    FillOutline(painter, curve, GraphColor::Curve);
    for (const QPoint& p : Points)
        FillOutline(painter, RingAt(handleRing, p.x(), p.y()), GraphColor::Handle);

    const int32_t up = UpperThresholdY;
    LineTo(painter, QPoint(Margin - 3, up), QPoint(Width() - Margin, up), GraphColor::UpperThreshold);
    FillOutline(painter, RingAt(markerRing, m - 7, up), GraphColor::UpperThreshold);

    const int32_t low = LowerThresholdY;
    LineTo(painter, QPoint(Margin, low), QPoint(Width() - Margin + 3, low), GraphColor::LowerThreshold);
    FillOutline(painter, RingAt(markerRing, W - m + 7, low), GraphColor::LowerThreshold);

    // The handle that the keys move: a thin ring around it, part of the layer, so that the
    // drawing that erases the layer takes it away too.
    if (KeyboardFocus) {
        static const QPolygonF pointFocus = RingOutline(18, 1);
        static const QPolygonF markerFocus = RingOutline(12, 1);
        switch (CurrentHandle) {
        case LowerPoint:
        case MiddlePoint:
        case UpperPoint: {
            const QPoint p = Points[CurrentHandle];
            FillOutline(painter, RingAt(pointFocus, p.x(), p.y()), GraphColor::Handle);
            break;
        }
        case UpperThreshold:
            FillOutline(painter, RingAt(markerFocus, m - 7, up), GraphColor::UpperThreshold);
            break;
        case LowerThreshold:
            FillOutline(painter, RingAt(markerFocus, W - m + 7, low), GraphColor::LowerThreshold);
            break;
        default:
            break;
        }
    }
    painter.setClipping(false);
}
