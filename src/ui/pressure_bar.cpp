/*
 * Paints a horizontal level with a peak tick. The setters store value and peak unclamped and
 * painting limits them to the range, so they can be called in any order.
 */
#include "pressure_bar.h"

#include "graph_colors.h"

#include <QPainter>

#include <algorithm>

TPressureBar::TPressureBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TPressureBar::sizeHint() const
{
    return {200, 18};
}

void TPressureBar::SetMaximum(int maximum)
{
    // At least 1, because painting divides by it.
    maximum_ = std::max(1, maximum);
    update();
}

void TPressureBar::SetValue(int value)
{
    value_ = value;
    update();
}

void TPressureBar::SetPeak(int peak)
{
    peak_ = peak;
    update();
}

void TPressureBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    painter.fillRect(inside, palette().color(QPalette::Base));
    // With an inside width of 198 and a maximum of 1000, 250 lands 49 pixels from the left edge.
    // The 64-bit product cannot overflow.
    auto at = [&](int v) { return inside.left() + int(qint64(inside.width()) * std::clamp(v, 0, maximum_) / maximum_); };
    // The colours of the graph: the fill as the curve, the peak as the marker on it.
    painter.fillRect(QRect(QPoint(inside.left(), inside.top()), QPoint(at(value_) - 1, inside.bottom())), GraphColor::Curve);
    if (peak_ > 0)
        painter.fillRect(QRect(at(peak_) - 2, inside.top(), 3, inside.height()), GraphColor::PressureMarker);
}
