#pragma once
// The two scales beside the graph: force on the right (dark at the top, light at the bottom,
// a weight at its top) and opacity below (light at the left, dark at the right, a drop at its
// left end). Drawn at whatever size the control has.

#include <QWidget>

class TScaleImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool vertical READ IsVertical WRITE setVertical)
public:
    explicit TScaleImage(QWidget* parent = nullptr);

    bool IsVertical() const { return Vertical; }
    void setVertical(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool Vertical = false;
};
