// Editing from the keyboard: a current handle, moved by whole pixels through the same steps as
// a drag, and the grab areas that grow with the screen's DPI.
#include "ui_draw.h"

#include "curve_values.h"
#include "image.h"
#include "value_names.h"

#include <QPainter>

namespace {
// The handle's name by its drag target code.
QString HandleName(int32_t target)
{
    return target <= 2 ? PointName(target) : ThresholdName(target == 3);
}

int Sign(int64_t v) { return (v > 0) - (v < 0); }
} // namespace

void TDrawClass::SetGrabDpi(int32_t dpi) { GrabDpi = dpi > 0 ? dpi : 96; }
int32_t TDrawClass::GetGrabDpi() const { return GrabDpi; }

// designReach * dpi / 96, halves away from zero, as the windows' own scaling rounds.
int32_t TDrawClass::Grab(int32_t designReach) const
{
    if (GrabDpi == 96)
        return designReach;
    return int32_t((int64_t(designReach) * GrabDpi * 2 + 96) / (2 * 96));
}

bool TDrawClass::HasKeyboardFocus() const { return KeyboardFocus; }
int32_t TDrawClass::GetCurrentHandle() const { return CurrentHandle; }

// What a drag could move under the options in force: a locked marker or a middle point held
// halfway does not move, so the keys pass it by.
bool TDrawClass::Movable(int32_t target) const
{
    if (target == UpperThreshold || target == LowerThreshold)
        return !ThresholdLock;
    if (target == MiddlePoint)
        return !MaintainLinear;
    return target == LowerPoint || target == UpperPoint;
}

void TDrawClass::SetKeyboardFocus(bool on)
{
    if (on == KeyboardFocus)
        return;
    QImage& picture = Image->Picture();
    if (!HasPen() || picture.isNull()) {
        KeyboardFocus = on;
        return;
    }
    // The ring is part of the layer: erase the layer as it is drawn now, then draw it anew.
    QPainter painter(&picture);
    PaintCurveLayer(painter);
    KeyboardFocus = on;
    if (on && !Movable(CurrentHandle))
        for (int32_t t = LowerPoint; t <= LowerThreshold; ++t)
            if (Movable(t)) {
                CurrentHandle = t;
                break;
            }
    PaintCurveLayer(painter);
    painter.end();
    Image->update();
    if (on)
        ShowHandleCaptions();
}

void TDrawClass::SetCurrentHandle(int32_t target)
{
    if (target < LowerPoint || target > LowerThreshold)
        return;
    QImage& picture = Image->Picture();
    if (KeyboardFocus && HasPen() && !picture.isNull() && target != CurrentHandle) {
        QPainter painter(&picture);
        PaintCurveLayer(painter);
        CurrentHandle = target;
        PaintCurveLayer(painter);
        painter.end();
        Image->update();
    }
    CurrentHandle = target;
    if (KeyboardFocus && HasPen())
        ShowHandleCaptions();
}

bool TDrawClass::NextHandle(bool forward)
{
    const int32_t step = forward ? 1 : -1;
    for (int32_t t = CurrentHandle + step; t >= LowerPoint && t <= LowerThreshold; t += step)
        if (Movable(t)) {
            SetCurrentHandle(t);
            return true;
        }
    // Off the end: the next visit from this side starts at the first handle on it.
    SetCurrentHandle(forward ? LowerPoint : LowerThreshold);
    return false;
}

// The handle's name and values, read from its pixels as hovering reads them.
void TDrawClass::ShowHandleCaptions()
{
    const int32_t res = Pens.at(SelectedPen).PressureResolution;
    if (CurrentHandle == UpperThreshold || CurrentHandle == LowerThreshold) {
        const int32_t row = CurrentHandle == UpperThreshold ? UpperThresholdY : LowerThresholdY;
        SetThresholdCaptions(HandleName(CurrentHandle), YToValue(res, row));
        return;
    }
    const QPoint p = Points[CurrentHandle];
    Captions = TCaptions{OpacityWord() + QLatin1Char(':'), ForceWord() + QLatin1Char(':'),
                         QStringLiteral("~") + QString::number(XToValue(res, p.x())),
                         QStringLiteral("~") + QString::number(YToValue(res, p.y())), HandleName(CurrentHandle)};
}

bool TDrawClass::KeyMove(int32_t dx, int32_t dy)
{
    if (!HasPen() || Dragging || !Movable(CurrentHandle))
        return false;
    const int32_t t = CurrentHandle;
    const bool marker = t == UpperThreshold || t == LowerThreshold;
    auto where = [&] { return marker ? QPoint(0, t == UpperThreshold ? UpperThresholdY : LowerThresholdY) : Points[t]; };

    // Tried on the state first: the drawing that erases the old layer needs the old state.
    struct State {
        QPoint points[3];
        int32_t upper, lower;
        Pen pen;
        TCaptions captions;
    };
    const auto save = [&] {
        return State{{Points[0], Points[1], Points[2]}, UpperThresholdY, LowerThresholdY, Pens.at(SelectedPen), Captions};
    };
    const auto restore = [&](const State& s) {
        for (int i = 0; i < 3; ++i)
            Points[i] = s.points[i];
        UpperThresholdY = s.upper;
        LowerThresholdY = s.lower;
        Pens[SelectedPen] = s.pen;
        Captions = s.captions;
    };
    const State before = save();
    const QPoint from = where();
    const QPoint to = from + QPoint(dx, dy);
    if (t == UpperThreshold)
        DragUpperThreshold(to.y());
    else if (t == LowerThreshold)
        DragLowerThreshold(to.y());
    else
        DragPoint(t, to.x(), to.y());
    const QPoint moved = where() - from;
    // A clamp may stop the handle, and then the pen keeps its values rather than take the
    // pixel's rounding; the threshold lock may even push the lower point back up.
    const bool against = (dx != 0 && Sign(moved.x()) == -Sign(dx)) || (dy != 0 && Sign(moved.y()) == -Sign(dy));
    if (against || moved.isNull()) {
        restore(before);
        return false;
    }
    const State after = save();
    QImage& picture = Image->Picture();
    if (!picture.isNull()) {
        restore(before);
        QPainter painter(&picture);
        PaintCurveLayer(painter);
        restore(after);
        PaintCurveLayer(painter);
        painter.end();
        Image->update();
    }
    if (!marker)
        Captions.Info = HandleName(t);
    return !SameCurve(before.pen, Pens.at(SelectedPen));
}
