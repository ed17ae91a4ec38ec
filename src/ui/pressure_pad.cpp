#include "pressure_pad.h"

#include "dpi_scaling.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointingDevice>
#include <QTabletEvent>

#include <algorithm>
#include <cmath>

namespace {
const QColor TipInk{20, 40, 90};
const QColor EraserInk{200, 40, 40}; // the other end shows in another colour, it does not rub out
constexpr double ThinnestStroke = 1.0, WidestStroke = 24.0;
} // namespace

TPressurePad::TPressurePad(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TabletTracking, false); // hovering is not touching
    setCursor(Qt::CrossCursor);
    // Small enough to leave the window room on a small screen; its size hint asks for more.
    setMinimumSize(240, 120);
}

QSize TPressurePad::sizeHint() const
{
    // Room for a few strokes across, designed at 96 DPI like the windows.
    const TDpi dpi = ScreenDpi();
    return {ScaleForDpi(400, dpi.X, 96), ScaleForDpi(260, dpi.Y, 96)};
}

void TPressurePad::Clear()
{
    strokes_.clear();
    drawing_.fill(Qt::white);
    update();
}

void TPressurePad::SetFeel(std::function<double(double)> feel)
{
    if (!feel && !feel_)
        return; // pressure as received before and after: every stroke already shows it
    feel_ = std::move(feel);
    Redraw();
}

void TPressurePad::Redraw()
{
    if (drawing_.isNull()) // not laid out yet: nothing to draw on, nothing drawn
        return;
    drawing_.fill(Qt::white);
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Stroke& stroke : std::as_const(strokes_)) {
        QPointF from = stroke.Samples.isEmpty() ? QPointF() : stroke.Samples.constFirst().At;
        for (const Sample& s : stroke.Samples) {
            DrawStep(painter, stroke.With, from, s.At, s.Pressure);
            from = s.At;
        }
    }
    painter.end();
    update();
}

void TPressurePad::DrawStep(QPainter& painter, Tool tool, QPointF from, QPointF to, double received) const
{
    // A mouse has no pressure of its own: no curve stands between it and the pad.
    const double pressure = std::clamp(tool == Tool::Mouse ? received : Felt(received), 0.0, 1.0);
    QColor ink = tool == Tool::Eraser ? EraserInk : TipInk;
    ink.setAlphaF(float(pressure));
    painter.setPen(QPen(ink, ThinnestStroke + (WidestStroke - ThinnestStroke) * pressure, Qt::SolidLine, Qt::RoundCap));
    if (from == to)
        painter.drawPoint(to);
    else
        painter.drawLine(from, to);
}

void TPressurePad::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (drawing_.size() == size())
        return;
    // A larger pad keeps what was drawn in its top-left corner.
    QImage grown(size().expandedTo(drawing_.size()), QImage::Format_RGB32);
    grown.fill(Qt::white);
    if (!drawing_.isNull())
        QPainter(&grown).drawImage(0, 0, drawing_);
    drawing_ = grown;
}

void TPressurePad::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), drawing_, event->rect());
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPressurePad::tabletEvent(QTabletEvent* event)
{
    // Accepted, so that no mouse event is made up from it and drawn a second time.
    event->accept();
    const Tool tool = event->pointerType() == QPointingDevice::PointerType::Eraser ? Tool::Eraser : Tool::Tip;
    switch (event->type()) {
    case QEvent::TabletPress:
        Touch(event->position(), event->pressure(), tool, true);
        break;
    case QEvent::TabletMove:
        if (down_)
            Touch(event->position(), event->pressure(), tool, false);
        break;
    case QEvent::TabletRelease:
        Lift();
        break;
    default:
        break;
    }
}

bool TPressurePad::FromTablet(const QMouseEvent* event)
{
    return event->source() != Qt::MouseEventNotSynthesized
        || (event->device() && event->device()->type() == QInputDevice::DeviceType::Stylus);
}

void TPressurePad::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !FromTablet(event))
        Touch(event->position(), 1.0, Tool::Mouse, true);
}

void TPressurePad::mouseMoveEvent(QMouseEvent* event)
{
    if (down_ && !FromTablet(event))
        Touch(event->position(), 1.0, Tool::Mouse, false);
}

void TPressurePad::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !FromTablet(event))
        Lift();
}

void TPressurePad::Touch(QPointF at, double pressure, Tool tool, bool first)
{
    pressure = std::clamp(pressure, 0.0, 1.0);
    if (first || !down_) {
        last_ = at;
        strokes_.append(Stroke{tool, {}});
    }
    down_ = true;
    strokes_.last().Samples.append(Sample{at, pressure});
    QPainter painter(&drawing_);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawStep(painter, tool, last_, at, pressure);
    painter.end();
    last_ = at;
    update();
    emit Touched(tool, pressure, first);
}

void TPressurePad::Lift()
{
    if (!down_)
        return;
    down_ = false;
    emit Lifted();
}
