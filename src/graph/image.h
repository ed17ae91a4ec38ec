#pragma once
// The image control: a widget that keeps a persistent bitmap and paints it. Whoever draws on
// Picture() calls update() afterwards; the widget never draws anything of its own.

#include <QImage>
#include <QWidget>
#include <functional>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget* parent = nullptr);

    // Created at the widget's current size on first use and kept from then on, so that what
    // was drawn stays until it is drawn over. Null while the widget has no area yet.
    QImage& Picture();

    // Tab and Shift+Tab go to handler first (true: it took the key) and move the focus on
    // only when it declines.
    void SetTabHandler(std::function<bool(bool forward)> handler);

signals:
    // Pointer events in client coordinates, for any button; moves also arrive while hovering.
    void MouseDown(int x, int y);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);
    // The arrow keys while the image has the focus; a held key repeats its press with
    // autoRepeat set and ends with one release without it.
    void ArrowDown(int dx, int dy, bool shift, bool autoRepeat);
    void ArrowUp(bool autoRepeat);
    void FocusChanged(bool in);
    // The pointer has left the image.
    void PointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QImage picture_;
    std::function<bool(bool)> tabHandler_;
};
