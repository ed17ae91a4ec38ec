#include "canvas_ops.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

// QPainter hands a fill of 96 or more spans (row pieces) in one go to Qt's GUI thread pool
// and waits for it; for a curve three pixels wide that handoff costs several times the fill
// itself. A band of 47 rows stays below that while a row holds at most two spans, which is
// what the curve's outline gives (measured: bands of 64 rows never reached the pool, bands
// of 95 did). Bands split the work only: every pixel is still covered exactly once.
constexpr int BandRows = 47;

} // namespace

void FillBox(QPainter& painter, int32_t l, int32_t t, int32_t r, int32_t b, const QColor& color)
{
    if (r <= l || b <= t)
        return;
    painter.fillRect(QRect(l, t, r - l, b - t), color);
}

void LineTo(QPainter& painter, QPoint a, QPoint b, const QColor& color)
{
    if (a == b)
        return;
    if (a.y() == b.y()) {
        const int64_t from = a.x(), to = b.x();
        const int64_t l = from < to ? from : to + 1;
        const int64_t r = from < to ? to : from + 1;
        painter.fillRect(QRectF(double(l), a.y(), double(r - l), 1.0), color);
    } else if (a.x() == b.x()) {
        const int64_t from = a.y(), to = b.y();
        const int64_t t = from < to ? from : to + 1;
        const int64_t bottom = from < to ? to : from + 1;
        painter.fillRect(QRectF(a.x(), double(t), 1.0, double(bottom - t)), color);
    } else {
        QPen pen(color);
        pen.setWidth(1);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(a, b);
    }
}

QPolygonF StrokeOutline(const QPoint* points, int count, int width)
{
    QPainterPath path;
    if (count <= 0)
        return {};
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i)
        path.lineTo(points[i]);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path).toFillPolygon();
}

QPolygonF RingOutline(int diameter, int width)
{
    QPainterPath circle;
    circle.addEllipse(QPointF(0, 0), diameter / 2.0, diameter / 2.0);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    return stroker.createStroke(circle).toFillPolygon();
}

QPolygonF RingAt(const QPolygonF& ring, int64_t x, int64_t y)
{
    // Pixel (x, y) spans x..x+1 in QPainter's coordinates; its centre is half a pixel in.
    return ring.translated(double(x) + 0.5, double(y) + 0.5);
}

void FillOutline(QPainter& painter, const QPolygonF& outline, const QColor& color)
{
    const QRect device(0, 0, painter.device()->width(), painter.device()->height());
    const QRect rows = outline.boundingRect().toAlignedRect().intersected(device);
    if (rows.isEmpty())
        return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (rows.height() <= BandRows) {
        painter.drawPolygon(outline, Qt::WindingFill);
    } else {
        for (int top = rows.top(); top <= rows.bottom(); top += BandRows) {
            painter.setClipRect(QRect(device.left(), top, device.width(), BandRows));
            painter.drawPolygon(outline, Qt::WindingFill);
        }
    }
    painter.restore();
}

void EllipseInBox(QPainter& painter, int64_t l, int64_t t, int64_t r, int64_t b)
{
    // The middle pixel's centre lies half a pixel right of and below the box's centre.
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
