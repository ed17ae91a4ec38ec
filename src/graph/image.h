#pragma once
// The image control: a widget that keeps a persistent bitmap and paints it. Whoever draws on
// Picture() calls update() afterwards; the widget never draws anything of its own.

#include <QImage>
#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Created at the widget's current size on first use and kept from then on, so that what
    // was drawn stays until it is drawn over. Null while the widget has no area yet.
    QImage& Picture();

signals:
    // Pointer events in client coordinates, for any button; moves also arrive while hovering.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
