// The graph's state: construction, the shared pens, pen selection and the accessors.
#include "ui_draw.h"

#include "image.h"

#include <QPainter>

TDrawClass::TDrawClass(TImage* image)
    : Image(image),
      // The band around the plot blends into the window behind the image.
      BackgroundColor(image->palette().color(QPalette::Window))
{
}

void TDrawClass::SetPens(const APen& pens) { Pens = pens; }
APen TDrawClass::GetPens() const { return Pens; }
int32_t TDrawClass::GetSelectedPen() const { return SelectedPen; }
const Pen* TDrawClass::SelectedPenValues() const { return HasPen() ? &Pens.at(SelectedPen) : nullptr; }
TCaptions TDrawClass::GetCaptions() const { return Captions; }

void TDrawClass::SetThresholdLock(bool on) { ThresholdLock = on; }
void TDrawClass::SetMaintainLinear(bool on) { MaintainLinear = on; }
void TDrawClass::SetRestrictPoints(bool on) { RestrictPoints = on; }
bool TDrawClass::GetThresholdLock() const { return ThresholdLock; }
bool TDrawClass::GetMaintainLinear() const { return MaintainLinear; }
bool TDrawClass::GetRestrictPoints() const { return RestrictPoints; }

QPoint TDrawClass::GetPoint(int i) const { return (i >= 0 && i < 3) ? Points[i] : QPoint(); }
int32_t TDrawClass::GetUpperThresholdY() const { return UpperThresholdY; }
int32_t TDrawClass::GetLowerThresholdY() const { return LowerThresholdY; }
bool TDrawClass::IsDragging() const { return Dragging; }
int32_t TDrawClass::GetDragTarget() const { return DragTarget; }
QColor TDrawClass::GetBackgroundColor() const { return BackgroundColor; }

// Read afresh each time: the graph fits whatever size the image has.
int32_t TDrawClass::Width() const { return Image->width(); }
int32_t TDrawClass::Height() const { return Image->height(); }

// A stale index after SetPens with a shorter array, or none at all, must never reach a pen.
bool TDrawClass::HasPen() const { return SelectedPen >= 0 && SelectedPen < Pens.size(); }

void TDrawClass::SelectPen(int32_t index)
{
    // An index past the end is treated as "no pen", so that GetSelectedPen never hands out
    // an index that the array does not have.
    if (index >= Pens.size())
        index = -1;
    SelectedPen = index;
    if (HasPen()) {
        const Pen& pen = Pens.at(index);
        const int32_t res = pen.PressureResolution;
        Points[0] = QPoint(ValueToX(res, pen.P1X), ValueToY(res, pen.P1Y));
        Points[1] = QPoint(ValueToX(res, pen.P2X), ValueToY(res, pen.P2Y));
        Points[2] = QPoint(ValueToX(res, pen.P3X), ValueToY(res, pen.P3Y));
        UpperThresholdY = ValueToY(res, pen.UpperPressureThreshold);
        LowerThresholdY = ValueToY(res, pen.LowerPressureThreshold);
    }
    QImage& picture = Image->Picture();
    if (!picture.isNull()) {
        QPainter painter(&picture);
        PaintGrid(painter);
        if (HasPen()) {
            PaintCornerLabels(painter, Pens.at(index).PressureResolution);
            PaintCurveLayer(painter);
        }
        // The grid covered the marks drawn before; they go in again over the new pen.
        Overlay.Forget();
        PaintMarks(painter);
        painter.end();
        Image->update();
    }
    Dragging = false;
}
