#pragma once
// The pressure tester's drawing pad: takes tablet input, draws each stroke with a width and an
// opacity that follow the pressure, and reports the pressure and the tool end in use. A mouse
// draws too, at full pressure, so that the pad is never dead.

#include <QImage>
#include <QPointF>
#include <QWidget>

class QTabletEvent;

class TPressurePad : public QWidget {
    Q_OBJECT
public:
    enum class Tool { Tip, Eraser, Mouse };
    explicit TPressurePad(QWidget* parent = nullptr);

    void Clear();
    const QImage& Drawing() const { return drawing_; }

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
    void Touch(QPointF at, double pressure, Tool tool, bool first);
    void Lift();
    static bool FromTablet(const QMouseEvent* event);

    QImage drawing_;
    QPointF last_;
    bool down_ = false;
};
