/*
 * Shows a bitmap that others draw on and turns mouse, key and focus events into signals. Picture()
 * makes the bitmap once, at the size the widget then has, and paintEvent copies just the exposed
 * part to the screen. Key events pass through ArrowStep, and those it doesn't recognise go on to
 * QWidget.
 */
#include "image.h"

#include "canvas_memory.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    // Without this, moves would arrive only while a button is held.
    setMouseTracking(true);
    // A click or Tab gives it the keys, which move the curve's handles.
    setFocusPolicy(Qt::StrongFocus);
    // The picture covers the whole widget; nothing behind it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& TImage::Picture()
{
    // An empty size leaves picture_ null, so a later call tries again.
    if (picture_.isNull() && !size().isEmpty()) {
        picture_ = TakePreparedCanvas(size(), QImage::Format_RGB32);
        if (picture_.isNull()) {
            picture_ = NewCanvas(size(), QImage::Format_RGB32);
            picture_.fill(Qt::white);
        }
    }
    return picture_;
}

void TImage::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // The bitmap keeps its first size, so a widget grown since then has area beyond it; with
    // WA_OpaquePaintEvent set, Qt clears none of that.
    if (picture_.isNull() || !picture_.rect().contains(area))
        painter.fillRect(area, palette().window());
    if (!picture_.isNull())
        painter.drawImage(area.topLeft(), picture_, area);
}

namespace {
QPoint PixelOf(const QMouseEvent* event)
{
    // Floor, not truncation: -0.5, just left of the widget, must give -1 and not column 0.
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

void TImage::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    emit PointerLeft();
}

void TImage::SetTabHandler(std::function<bool(bool)> handler)
{
    tabHandler_ = std::move(handler);
}

bool TImage::focusNextPrevChild(bool next)
{
    // Returning true tells Qt the key was used, so the focus stays here.
    if (hasFocus() && tabHandler_ && tabHandler_(next))
        return true;
    return QWidget::focusNextPrevChild(next);
}

namespace {
// One pixel per press, ten with Shift; y grows downwards.
QPoint ArrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Down:
        return {0, 1};
    default:
        // A null point marks any other key, since each arrow has a non-zero step.
        return {};
    }
}
} // namespace

void TImage::keyPressEvent(QKeyEvent* event)
{
    const QPoint step = ArrowStep(event->key());
    if (step.isNull()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The step stays one pixel here; Shift travels as a flag for the receiver to apply.
    emit ArrowDown(step.x(), step.y(), event->modifiers().testFlag(Qt::ShiftModifier), event->isAutoRepeat());
}

void TImage::keyReleaseEvent(QKeyEvent* event)
{
    if (ArrowStep(event->key()).isNull()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    emit ArrowUp(event->isAutoRepeat());
}

void TImage::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit FocusChanged(true);
}

void TImage::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    emit FocusChanged(false);
}
