#pragma once
// The pressure tester's drawing pad: takes tablet input, draws each stroke with a width and an
// opacity that follow the pressure, and reports the pressure and the tool end in use. A mouse
// draws too, at full pressure, so that the pad is never dead. It keeps the strokes as received,
// so that they can be drawn again as another curve would have delivered them.

#include <QImage>
#include <QList>
#include <QPointF>
#include <QWidget>

#include <functional>

class QTabletEvent;

class TPressurePad : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Tip, Eraser, Mouse };
    explicit TPressurePad(QWidget* parent = nullptr);

    void Clear();
    const QImage& Drawing() const { return drawing_; }
    // How a received pressure is drawn (both 0..1); an empty function draws it as received.
    // Every stroke on the pad is drawn again with it.
    void SetFeel(std::function<double(double)> feel);
    double Felt(double received) const { return feel_ ? feel_(received) : received; }
    QSize sizeHint() const override;

signals:
    // The pen (or mouse button) touches the pad: at the press and at every move until it lifts.
    // pressure is the device's, 0..1; first is true for the press.
    void Touched(TPressurePad::Tool tool, double pressure, bool first);
    void Lifted();

protected:
    void tabletEvent(QTabletEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Sample {
        QPointF At;
        double Pressure; // as received
    };
    struct Stroke {
        Tool With;
        QList<Sample> Samples;
    };
    void Touch(QPointF at, double pressure, Tool tool, bool first);
    void Lift();
    void Redraw();
    void DrawStep(QPainter& painter, Tool tool, QPointF from, QPointF to, double received) const;
    static bool FromTablet(const QMouseEvent* event);

    QImage drawing_;
    QList<Stroke> strokes_;
    std::function<double(double)> feel_;
    QPointF last_;
    bool down_ = false;
};
