#include "image.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    // The picture covers the whole widget; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& TImage::Picture()
{
    if (picture_.isNull() && !size().isEmpty()) {
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    return picture_;
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    if (picture_.isNull() || !picture_.rect().contains(area))
        painter.fillRect(area, palette().window());
    if (!picture_.isNull())
        painter.drawImage(area.topLeft(), picture_, area);
}

namespace {
QPoint PixelOf(const QMouseEvent* event)
{
    const QPointF at = event->position();
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}
} // namespace

void TImage::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = PixelOf(event);
    emit MouseDown(at.x(), at.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = PixelOf(event);
    emit MouseMove(at.x(), at.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = PixelOf(event);
    emit MouseUp(at.x(), at.y());
}
