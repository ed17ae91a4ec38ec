// Drawing: the grid, the corner labels and the curve layer.
//
// The curve layer is mixed into the picture with NOT-XOR and without antialiasing, so that
// drawing the same layer twice restores every pixel: a drag step erases the old layer by
// drawing it again and never has to redraw the grid.
#include "ui_draw.h"

#include "canvas_ops.h"
#include "curve_points.h"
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
        const bool edge = i == 0 || i == 6;
        painter.setPen(ThinPen(edge ? GraphColor::Border : GraphColor::GridLine));
        LineTo(painter, QPoint(m + sx * i, m), QPoint(m + sx * i, H - m));
    }
    const int32_t sy = (H - 2 * m) / 6;
    for (int32_t j = 0; j <= 6; ++j) {
        const bool edge = j == 0 || j == 6;
        painter.setPen(ThinPen(edge ? GraphColor::Border : GraphColor::GridLine));
        LineTo(painter, QPoint(m, m + sy * j), QPoint(W - m, m + sy * j));
    }
}

void TDrawClass::PaintCornerLabels(QPainter& painter, int32_t res) const
{
    const int32_t m = Margin, W = Width(), H = Height();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    QFont font = painter.font();
    font.setPointSize(7);
    painter.setFont(font);
    painter.setPen(GraphColor::LabelText);
    // Both labels keep inside the plot, clear of its border lines.
    const int32_t originRoom = W - 2 * m - 5;
    TextAt(painter, QPoint(m + 5, H - m - 14), QStringLiteral("[0,0]"), GraphColor::Plot, originRoom);
    const QString range = QStringLiteral("[%1,%1]").arg(res);
    TextAt(painter, QPoint(W - m - 52, m + 5), range, GraphColor::Plot, 52);

    // Dots on the plot's origin and far corner: black outline, white inside.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(ThinPen(GraphColor::Border));
    painter.setBrush(GraphColor::Plot);
    EllipseInBox(painter, m - 3, H - m - 3, m + 3, H - m + 3);
    EllipseInBox(painter, W - m - 3, m - 3, W - m + 3, m + 3);
}

void TDrawClass::PaintCurveLayer(QPainter& painter) const
{
    const int32_t m = Margin, W = Width();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // A white fill under NOT-XOR changes nothing: the circles show as see-through rings.
    painter.setBrush(GraphColor::Plot);

    // One polyline, so that its joints are mixed once, not once per segment.
    painter.setPen(WidePen(GraphColor::Curve, 3));
    const auto curve = CurvePoints(Points[0], Points[1], Points[2]);
    painter.drawPolyline(curve.data(), int(curve.size()));

    painter.setPen(WidePen(GraphColor::Handle, 3));
    for (const QPoint& p : Points) {
        const int64_t x = p.x(), y = p.y();
        EllipseInBox(painter, x - 4, y - 4, x + 4, y + 4);
    }

    const int64_t up = UpperThresholdY;
    painter.setPen(ThinPen(GraphColor::UpperThreshold));
    LineTo(painter, QPoint(m - 3, UpperThresholdY), QPoint(W - m, UpperThresholdY));
    painter.setPen(WidePen(GraphColor::UpperThreshold, 3));
    EllipseInBox(painter, m - 10, up - 3, m - 4, up + 3);

    const int64_t low = LowerThresholdY;
    painter.setPen(ThinPen(GraphColor::LowerThreshold));
    LineTo(painter, QPoint(m, LowerThresholdY), QPoint(W - m + 3, LowerThresholdY));
    painter.setPen(WidePen(GraphColor::LowerThreshold, 3));
    EllipseInBox(painter, W - m + 4, low - 3, W - m + 10, low + 3);
}
