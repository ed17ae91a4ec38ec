#include "canvas_ops.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRectF>

#include <algorithm>
#include <cmath>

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
    Q_ASSERT(a.x() == b.x() || a.y() == b.y());
    if (a == b)
        return;
    // The pixels from a up to, not including, b: one row or one column of them.
    const int64_t ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
    int64_t l = ax, t = ay, r = ax + 1, bottom = ay + 1;
    if (ay == by) {
        l = ax < bx ? ax : bx + 1;
        r = ax < bx ? bx : ax + 1;
    } else {
        t = ay < by ? ay : by + 1;
        bottom = ay < by ? by : ay + 1;
    }
    // Only the part on the picture reaches QPainter: a far-off row would overflow its
    // integer rectangles.
    const int64_t w = painter.device()->width(), h = painter.device()->height();
    l = std::max<int64_t>(l, 0);
    t = std::max<int64_t>(t, 0);
    r = std::min(r, w);
    bottom = std::min(bottom, h);
    if (r <= l || bottom <= t)
        return;
    painter.fillRect(QRect(int(l), int(t), int(r - l), int(bottom - t)), color);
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
    // Bounds in double precision: an outline around a far-off point lies beyond int range.
    const int width = painter.device()->width(), height = painter.device()->height();
    const QRectF bounds = outline.boundingRect();
    const double top = std::max(bounds.top(), 0.0), bottom = std::min(bounds.bottom(), double(height));
    if (bottom < top || bounds.right() < 0.0 || bounds.left() > double(width))
        return;
    const int firstRow = int(std::floor(top)), lastRow = int(std::ceil(bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    if (lastRow - firstRow < BandRows) {
        painter.drawPolygon(outline, Qt::WindingFill);
        return;
    }
    // The bands lie within whatever clipping the caller set, which is restored afterwards.
    const bool clipped = painter.hasClipping();
    const QRegion kept = clipped ? painter.clipRegion() : QRegion();
    for (int row = firstRow; row <= lastRow; row += BandRows) {
        const QRect band(0, row, width, BandRows);
        if (clipped)
            painter.setClipRegion(kept.intersected(band));
        else
            painter.setClipRect(band);
        painter.drawPolygon(outline, Qt::WindingFill);
    }
    if (clipped)
        painter.setClipRegion(kept);
    else
        painter.setClipping(false);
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

QRect TextAt(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
             int maxWidth)
{
    if (maxWidth <= 0)
        return {};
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
    return box;
}

QFont CornerLabelFont(QFont base)
{
    base.setPointSize(7);
    return base;
}
