#pragma once
// The pressure tester: a small window with a drawing pad that shows the pressure the pen
// delivers, in the shown pen's units, as a number and a bar with the stroke's peak, and puts a
// marker on the graph's curve at that pressure. With "follow the pen" it shows the row of the
// tool end in use (tip or eraser) of the shown application.

#include "pressure_pad.h"

#include <QWidget>
#include <cstdint>

class QCheckBox;
class QLabel;
class TPenDocument;
class TPressureBar;

class TPressureTester : public QWidget {
    Q_OBJECT
public:
    // A window of its own beside parent, showing the document's shown pen.
    TPressureTester(TPenDocument* document, QWidget* parent);

signals:
    // The pressure to mark on the graph's curve, in the shown pen's units; -1: no marker.
    void PressureMarked(int32_t value);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void Touched(TPressurePad::Tool tool, double pressure, bool first);
    void Lifted();
    void ShowRow();
    int32_t Resolution() const; // of the shown pen; 0 with none

    TPenDocument* Doc;
    TPressurePad* Pad;
    TPressureBar* Bar;
    QLabel* Row;
    QLabel* ToolLabel;
    QLabel* Value;
    QLabel* PeakLabel;
    QCheckBox* Follow;
    int32_t Peak = 0;
};
