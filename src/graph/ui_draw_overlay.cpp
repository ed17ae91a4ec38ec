// The marks over the curve layer: where they go for the shown pen, and their drawing through
// the overlay, which erases what it drew before.
#include "ui_draw.h"

#include "curve_points.h"
#include "curve_values.h"
#include "image.h"
#include "pressure_model.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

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

void TDrawClass::SetProposalPen(const std::optional<Pen>& pen)
{
    ProposalPen = pen;
    RepaintMarks();
}

std::optional<Pen> TDrawClass::GetProposalPen() const { return ProposalPen; }

namespace {
std::array<QPoint, 3> ControlPoints(const TDrawClass& graph, const Pen& pen)
{
    const int32_t res = pen.PressureResolution;
    return {QPoint(graph.ValueToX(res, pen.P1X), graph.ValueToY(res, pen.P1Y)),
            QPoint(graph.ValueToX(res, pen.P2X), graph.ValueToY(res, pen.P2Y)),
            QPoint(graph.ValueToX(res, pen.P3X), graph.ValueToY(res, pen.P3Y))};
}
} // namespace

TOverlayMarks TDrawClass::WantedMarks() const
{
    TOverlayMarks marks;
    if (!HasPen()) // an empty grid shows nothing to compare with
        return marks;
    if (MarkerValue >= 0) {
        const Pen& pen = Pens.at(SelectedPen);
        const int32_t res = pen.PressureResolution;
        // Output runs along, force up: the marker sits on the curve at the force's row. A value
        // above the pen's range counts as the full range.
        if (!MarkerModel || !SameCurve(MarkerModelOf, pen) || MarkerModelOf.PressureResolution != res) {
            MarkerModel = std::make_shared<const TPressureModel>(pen);
            MarkerModelOf = pen;
        }
        const double force = MarkerModel->ShownForce(std::min(MarkerValue, res));
        const int32_t row = ValueToY(res, int32_t(std::lround(force)));
        marks.Marker = CurvePointAtRow(Points[0], Points[1], Points[2], row);
    }
    if (ComparePen)
        marks.Compare = ControlPoints(*this, *ComparePen);
    if (ProposalPen)
        marks.Proposal = ControlPoints(*this, *ProposalPen);
    return marks;
}

void TDrawClass::PaintMarks(QPainter& painter)
{
    // Kept out of the readout's rows as the curve layer is.
    painter.setClipRect(QRect(0, LayerTop(), Width(), Height() - LayerTop()));
    Overlay.Show(painter, WantedMarks());
    painter.setClipping(false);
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
