#pragma once
// A level bar for the pressure tester: the pressure now, filled from the left, and the stroke's
// peak as a tick that stays where the fill has been highest.

#include <QWidget>

class TPressureBar : public QWidget {
    Q_OBJECT
public:
    explicit TPressureBar(QWidget* parent = nullptr);
    void SetMaximum(int maximum);
    void SetValue(int value);
    void SetPeak(int peak);
    int Maximum() const { return maximum_; }
    int Value() const { return value_; }
    int Peak() const { return peak_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int maximum_ = 1, value_ = 0, peak_ = 0;
};
