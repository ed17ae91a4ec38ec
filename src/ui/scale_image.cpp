#include "scale_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor Dark(0x2b, 0x2b, 0x2b);
const QColor Light(0xf4, 0xf4, 0xf4);

// A kettlebell filling a square of side s at the origin: round body, flat foot, handle on top.
void PaintWeight(QPainter& p, qreal s, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(s * 0.12, s * 0.30, s * 0.76, s * 0.68));
    p.drawRect(QRectF(s * 0.26, s * 0.84, s * 0.48, s * 0.14));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(color, s * 0.12));
    p.drawArc(QRectF(s * 0.27, s * 0.06, s * 0.46, s * 0.50), 0, 180 * 16);
    p.drawLine(QPointF(s * 0.27, s * 0.31), QPointF(s * 0.27, s * 0.40));
    p.drawLine(QPointF(s * 0.73, s * 0.31), QPointF(s * 0.73, s * 0.40));
}

// A drop pointing up, filling a square of side s at the origin.
void PaintDrop(QPainter& p, qreal s, const QColor& color)
{
    QPainterPath drop;
    drop.moveTo(s * 0.5, s * 0.06);
    drop.cubicTo(s * 0.62, s * 0.32, s * 0.84, s * 0.48, s * 0.84, s * 0.64);
    drop.arcTo(QRectF(s * 0.16, s * 0.30, s * 0.68, s * 0.64), 0, -180);
    drop.cubicTo(s * 0.16, s * 0.48, s * 0.38, s * 0.32, s * 0.5, s * 0.06);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(drop);
}

} // namespace

TScaleImage::TScaleImage(QWidget* parent) : QWidget(parent) {}

void TScaleImage::setVertical(bool on)
{
    Vertical = on;
    update();
}

void TScaleImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    QLinearGradient shade = Vertical ? QLinearGradient(area.topLeft(), area.bottomLeft())
                                     : QLinearGradient(area.topLeft(), area.topRight());
    shade.setColorAt(0, Vertical ? Dark : Light);
    shade.setColorAt(1, Vertical ? Light : Dark);
    p.fillRect(area, shade);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    p.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));

    // The symbol sits in a square at the scale's start, as wide as the bar is thick.
    const qreal thick = Vertical ? area.width() : area.height();
    const qreal s = thick * 0.64;
    p.translate((thick - s) / 2, (thick - s) / 2);
    if (Vertical)
        PaintWeight(p, s, Light);
    else
        PaintDrop(p, s, QColor(0x1e, 0x5a, 0xa8));
}
