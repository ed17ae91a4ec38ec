// The marks over the curve layer: where they go for the shown pen, and their drawing through
// the overlay, which erases what it drew before.
#include "ui_draw.h"

#include "curve_points.h"
#include "image.h"

#include <QPainter>

#include <algorithm>

void TDrawClass::SetPressureMarker(int32_t value)
{
    MarkerValue = value < 0 ? -1 : value;
    RepaintMarks();
}

int32_t TDrawClass::GetPressureMarker() const { return MarkerValue; }
std::optional<QPoint> TDrawClass::GetPressureMarkerPoint() const { return Overlay.Drawn().Marker; }

void TDrawClass::SetComparePen(const std::optional<Pen>& pen)
{
    ComparePen = pen;
    RepaintMarks();
}

std::optional<Pen> TDrawClass::GetComparePen() const { return ComparePen; }

TOverlayMarks TDrawClass::WantedMarks() const
{
    TOverlayMarks marks;
    if (!HasPen()) // an empty grid shows nothing to compare with
        return marks;
    if (MarkerValue >= 0) {
        const int32_t res = Pens.at(SelectedPen).PressureResolution;
        // A value above the pen's range stays on the plot's top row.
        const int32_t row = ValueToY(res, std::min(MarkerValue, res));
        marks.Marker = CurvePointAtRow(Points[0], Points[1], Points[2], row);
    }
    if (ComparePen) {
        const Pen& pen = *ComparePen;
        const int32_t res = pen.PressureResolution;
        marks.Compare = std::array<QPoint, 3>{QPoint(ValueToX(res, pen.P1X), ValueToY(res, pen.P1Y)),
                                              QPoint(ValueToX(res, pen.P2X), ValueToY(res, pen.P2Y)),
                                              QPoint(ValueToX(res, pen.P3X), ValueToY(res, pen.P3Y))};
    }
    return marks;
}

void TDrawClass::PaintMarks(QPainter& painter)
{
    Overlay.Show(painter, WantedMarks());
}

void TDrawClass::RepaintMarks()
{
    QImage& picture = Image->Picture();
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    PaintMarks(painter);
    painter.end();
    Image->update();
}
