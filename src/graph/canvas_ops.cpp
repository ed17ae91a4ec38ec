#include "canvas_ops.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

QPen ThinPen(const QColor& color)
{
    QPen pen(color);
    pen.setWidth(1);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QPen WidePen(const QColor& color, int width)
{
    QPen pen(color);
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void FillBox(QPainter& painter, int32_t l, int32_t t, int32_t r, int32_t b, const QColor& color)
{
    if (r <= l || b <= t)
        return;
    painter.fillRect(QRect(l, t, r - l, b - t), color);
}

void LineTo(QPainter& painter, QPoint a, QPoint b)
{
    // An aliased one-pixel line with a flat cap covers its start and stops before its end.
    if (a != b)
        painter.drawLine(a, b);
}

void EllipseInBox(QPainter& painter, int64_t l, int64_t t, int64_t r, int64_t b)
{
    // Pixel (x, y) spans x..x+1 in QPainter's coordinates, so the middle pixel's centre lies
    // half a pixel right of and below the box's mathematical centre.
    const double cx = (double(l) + double(r)) / 2.0 + 0.5;
    const double cy = (double(t) + double(b)) / 2.0 + 0.5;
    const double w = double(r) - double(l);
    const double h = double(b) - double(t);
    painter.drawEllipse(QRectF(cx - w / 2.0, cy - h / 2.0, w, h));
}

void TextAt(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
            int maxWidth)
{
    if (maxWidth <= 0)
        return;
    const QFont original = painter.font();
    const int width = QFontMetrics(original, painter.device()).horizontalAdvance(text);
    if (width > maxWidth) {
        QFont narrow = original;
        narrow.setStretch(std::max(1, 100 * maxWidth / width));
        painter.setFont(narrow);
    }
    const QFontMetrics metrics(painter.font(), painter.device());
    const QRect box(topLeft, QSize(std::min(metrics.horizontalAdvance(text), maxWidth), metrics.height()));
    painter.save();
    painter.setClipRect(box);
    painter.fillRect(box, background);
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    painter.restore();
    painter.setFont(original);
}
