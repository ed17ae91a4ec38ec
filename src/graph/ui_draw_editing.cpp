// Editing by pointer: pressing grabs a control point or a threshold marker, moving drags it
// (writing the pen at every step), hovering names what lies under the pointer.
#include "ui_draw.h"

#include "curve_values.h"
#include "image.h"
#include "round_pixel.h"
#include "value_names.h"

#include <QCoreApplication>

#include <QPainter>

namespace {

// Read at each use: the language is chosen after the program starts.
QString OpacityText() { return OpacityWord() + QLatin1Char(':'); }
QString ForceText() { return ForceWord() + QLatin1Char(':'); }
QString ValueText() { return QCoreApplication::translate("TDrawClass", "Value:"); }
const QString NoValue = QStringLiteral("-");
QString InfoText() { return QCoreApplication::translate("TDrawClass", "Info"); }

int32_t Pen::*const XFields[3] = {&Pen::P1X, &Pen::P2X, &Pen::P3X};
int32_t Pen::*const YFields[3] = {&Pen::P1Y, &Pen::P2Y, &Pen::P3Y};

// Every bound of a hit area is strict. 64-bit, since a point of an odd pen may lie anywhere.
bool Inside(int64_t low, int64_t v, int64_t high) { return low < v && v < high; }

QString Approx(int32_t value) { return QStringLiteral("~") + QString::number(value); }

// b minus half the distance, truncated towards zero: an odd distance leans towards b.
int32_t Halfway(int32_t a, int32_t b) { return int32_t(int64_t(b) - (int64_t(b) - a) / 2); }

} // namespace

bool TDrawClass::InPointArea(int i, int32_t x, int32_t y) const
{
    const int64_t px = Points[i].x(), py = Points[i].y(), reach = Grab(5);
    // Grown areas stop short of the markers' columns, so that a point and a marker never
    // compete for a pixel and the order of the tests stays without meaning.
    if (reach > 5 && (x < Margin - 7 + Grab(3) || int64_t(x) > int64_t(Width()) - Margin + 7 - Grab(3)))
        return false;
    return Inside(px - reach, x, px + reach) && Inside(py - reach, y, py + reach);
}

// The column beside the plot where the marker is drawn, 5 pixels wide at 96 DPI; reach is 5 for
// a press and 3 for hovering.
bool TDrawClass::InUpperMarkerArea(int32_t x, int32_t y, int32_t reach) const
{
    const int64_t row = UpperThresholdY, centre = Margin - 7, half = Grab(3), rows = Grab(reach);
    return Inside(centre - half, x, centre + half) && Inside(row - rows, y, row + rows);
}

bool TDrawClass::InLowerMarkerArea(int32_t x, int32_t y, int32_t reach) const
{
    const int64_t row = LowerThresholdY, centre = int64_t(Width()) - Margin + 7, half = Grab(3), rows = Grab(reach);
    return Inside(centre - half, x, centre + half) && Inside(row - rows, y, row + rows);
}

bool TDrawClass::IsOnThresholdMarker(int32_t x, int32_t y) const
{
    return HasPen() && (InUpperMarkerArea(x, y, 5) || InLowerMarkerArea(x, y, 5));
}

void TDrawClass::MouseDown(int32_t x, int32_t y)
{
    if (!HasPen())
        return;
    // Later targets win where areas overlap. A press elsewhere keeps the current state.
    for (int i = 0; i < 3; ++i) {
        if (InPointArea(i, x, y)) {
            Dragging = true;
            DragTarget = i;
        }
    }
    // A locked marker is still the target, but it does not move.
    if (InUpperMarkerArea(x, y, 5)) {
        if (!ThresholdLock)
            Dragging = true;
        DragTarget = UpperThreshold;
    }
    if (InLowerMarkerArea(x, y, 5)) {
        if (!ThresholdLock)
            Dragging = true;
        DragTarget = LowerThreshold;
    }
}

void TDrawClass::MouseMove(int32_t x, int32_t y)
{
    if (!HasPen()) {
        // Nothing to show or edit: the positions may belong to a pen that is gone.
        SetRestCaptions();
        SetPointer(Qt::CrossCursor);
        return;
    }
    if (Dragging)
        DragTo(x, y);
    else
        Hover(x, y);
}

void TDrawClass::MouseUp()
{
    SetRestCaptions();
    SetPointer(Qt::PointingHandCursor); // the next move sets the right shape
    Dragging = false;
}

void TDrawClass::RefreshCaptions(std::optional<QPoint> pointer)
{
    if (Dragging)
        return;
    if (!HasPen()) {
        SetRestCaptions();
        return;
    }
    if (pointer)
        Hover(pointer->x(), pointer->y());
    else
        SetRestCaptions();
    if (Captions.Info == InfoText() && KeyboardFocus)
        ShowHandleCaptions();
}

void TDrawClass::Hover(int32_t x, int32_t y)
{
    const int32_t res = Pens.at(SelectedPen).PressureResolution;
    SetRestCaptions();
    Qt::CursorShape shape = Qt::CrossCursor;
    if (InUpperMarkerArea(x, y, 3)) {
        if (!ThresholdLock)
            shape = Qt::SplitVCursor;
        SetThresholdCaptions(ThresholdName(true), YToValue(res, UpperThresholdY));
    }
    if (InLowerMarkerArea(x, y, 3)) {
        if (!ThresholdLock)
            shape = Qt::SplitVCursor;
        SetThresholdCaptions(ThresholdName(false), YToValue(res, LowerThresholdY));
    }
    // Read from the pixels, not the pen: what the pointer is over, give or take a rounding.
    for (int i = 0; i < 3; ++i) {
        if (InPointArea(i, x, y)) {
            Captions.Info = PointName(i);
            Captions.OpacityValue = Approx(XToValue(res, Points[i].x()));
            Captions.ForceValue = Approx(YToValue(res, Points[i].y()));
            shape = Qt::PointingHandCursor;
        }
    }
    SetPointer(shape);
}

void TDrawClass::DragTo(int32_t x, int32_t y)
{
    QImage& picture = Image->Picture();
    QPainter painter;
    if (!picture.isNull())
        painter.begin(&picture);
    if (painter.isActive())
        PaintCurveLayer(painter); // erases the layer of the previous step
    switch (DragTarget) {
    case LowerPoint:
    case MiddlePoint:
    case UpperPoint:
        DragPoint(DragTarget, x, y);
        break;
    case UpperThreshold:
        DragUpperThreshold(y);
        break;
    case LowerThreshold:
        DragLowerThreshold(y);
        break;
    default:
        break;
    }
    if (painter.isActive()) {
        PaintCurveLayer(painter);
        painter.end();
        Image->update();
    }
}

void TDrawClass::DragPoint(int t, int32_t x, int32_t y)
{
    const int32_t m = Margin, W = Width(), H = Height();
    Pen& pen = Pens[SelectedPen];
    const int32_t res = pen.PressureResolution;
    QPoint& point = Points[t];

    // Pointers far outside the image still arrive while a button is held: keep to the plot.
    point.setX(x);
    if (x < m)
        point.setX(m);
    if (x > W - m)
        point.setX(W - m);
    point.setY(y);
    if (y < m)
        point.setY(m);
    if (y > H - m)
        point.setY(H - m);

    if (RestrictPoints) {
        // The end points stay on their edges, and the curve never runs downhill.
        if (t == LowerPoint) {
            Points[0].setX(m);
            if (Points[2].y() > Points[0].y())
                Points[0].setY(Points[2].y());
        } else if (t == UpperPoint) {
            Points[2].setX(W - m);
            if (Points[0].y() < Points[2].y())
                Points[2].setY(Points[0].y());
        }
    }

    if (MaintainLinear) {
        Points[1] = QPoint(Halfway(Points[0].x(), Points[2].x()),
                           Halfway(Points[0].y(), Points[2].y()));
        pen.P2X = XToValue(res, Points[1].x());
        pen.P2Y = YToValue(res, Points[1].y());
    }

    if (t == LowerPoint && ThresholdLock) {
        // The thresholds ride on the lower point, A rows apart; near the bottom edge the
        // point itself moves up to make room for them.
        const int32_t gap = ThresholdGap();
        if (int64_t(Points[0].y()) + gap + 1 > H - m) {
            LowerThresholdY = H - m - 1;
            UpperThresholdY = H - m - gap - 1;
            Points[0].setY(Points[0].y() - gap - 1);
        } else {
            LowerThresholdY = Points[0].y() + gap;
            UpperThresholdY = Points[0].y();
        }
        pen.UpperPressureThreshold = YToValue(res, UpperThresholdY);
        pen.LowerPressureThreshold = YToValue(res, LowerThresholdY);
    }

    // Info keeps the point's name from the hover before the press.
    pen.*XFields[t] = XToValue(res, point.x());
    Captions.OpacityCaption = OpacityText();
    Captions.OpacityValue = Approx(pen.*XFields[t]);
    pen.*YFields[t] = YToValue(res, point.y());
    Captions.ForceCaption = ForceText();
    Captions.ForceValue = Approx(pen.*YFields[t]);
}

void TDrawClass::DragUpperThreshold(int32_t y)
{
    Pen& pen = Pens[SelectedPen];
    UpperThresholdY = ClampRow(y);
    if (UpperThresholdY > LowerThresholdY) // never below the lower marker
        UpperThresholdY = LowerThresholdY;
    pen.UpperPressureThreshold = ThresholdValue(UpperThresholdY, LowerThresholdY, pen.LowerPressureThreshold);
    SetThresholdCaptions(ThresholdName(true), pen.UpperPressureThreshold);
}

void TDrawClass::DragLowerThreshold(int32_t y)
{
    Pen& pen = Pens[SelectedPen];
    LowerThresholdY = ClampRow(y);
    if (UpperThresholdY > LowerThresholdY) // never above the upper marker
        LowerThresholdY = UpperThresholdY;
    pen.LowerPressureThreshold = ThresholdValue(LowerThresholdY, UpperThresholdY, pen.UpperPressureThreshold);
    SetThresholdCaptions(ThresholdName(false), pen.LowerPressureThreshold);
}

// The value of a marker dragged to row. Markers that meet on one row hold one value: the row's
// own reading may round to the other side of the other marker's value, crossing the pair.
int32_t TDrawClass::ThresholdValue(int32_t row, int32_t otherRow, int32_t otherValue) const
{
    const int32_t res = Pens.at(SelectedPen).PressureResolution;
    return row == otherRow ? ClampToResolution(otherValue, res) : YToValue(res, row);
}

int32_t TDrawClass::ClampRow(int32_t y) const
{
    int32_t row = y;
    if (y < Margin)
        row = Margin;
    if (y > Height() - Margin)
        row = Height() - Margin;
    return row;
}

// One 128th of the plot height: the rows between the two thresholds while they follow the
// lower point.
int32_t TDrawClass::ThresholdGap() const
{
    return RoundToInt32(double(Height() - 2 * Margin) * 0.0078125);
}

void TDrawClass::SetRestCaptions()
{
    Captions = TCaptions{OpacityText(), ForceText(), NoValue, NoValue, InfoText()};
}

void TDrawClass::SetThresholdCaptions(const QString& name, int32_t value)
{
    Captions = TCaptions{ValueText(), QString(), Approx(value), QString(), name};
}

void TDrawClass::SetPointer(Qt::CursorShape shape)
{
    if (Image->cursor().shape() != shape)
        Image->setCursor(shape);
}
