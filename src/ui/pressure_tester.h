#pragma once
// The pressure tester: a small window with a drawing pad that shows the pressure the pen
// delivers, in the shown pen's units, as a number and a bar with the stroke's peak, and puts a
// marker on the graph's curve at that pressure. With "follow the pen" it shows the row of the
// tool end in use (tip or eraser) of the shown application. "As edited" shows and draws every
// pressure as the edited curve would deliver it. It records strokes, saves the recording and
// proposes a curve fitted to them, or to a recording saved before.

#include "pressure_model.h"
#include "pressure_pad.h"
#include "pressure_recorder.h"
#include "tt_typedef.h"

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TPenDocument;
class TPressureBar;
class TProposalPanel;

class TPressureTester : public QWidget {
    Q_OBJECT
public:
    // A window of its own beside parent, showing the document's shown pen.
    TPressureTester(TPenDocument* document, QWidget* parent);

signals:
    // The pressure to mark on the graph's curve, in the shown pen's units; -1: no marker.
    void PressureMarked(int32_t value);
    // The curve proposed for the shown pen, to draw beside it; nullopt: none.
    void ProposalShown(const std::optional<Pen>& pen);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Touched(TPressurePad::Tool tool, double pressure, bool first);
    void Lifted();
    // The pressure the pen presses now, as received or as edited; first starts the stroke's peak.
    void ShowPressure(bool first);
    void ShowRow();
    int32_t Resolution() const; // of the shown pen; 0 with none
    std::optional<Pen> AppliedPen() const; // the shown pen as the driver has it
    void CurvesChanged();
    void Record(bool on);
    void Propose();
    void SaveRecording();
    // A saved recording, shown and proposed from as one just made.
    void OpenRecording();
    // The recording proposed from: one opened, else the last one made; nullptr: none.
    const TPressureRecording* Source() const;

    TPenDocument* Doc;
    std::shared_ptr<const TCurveSwap> Swap; // applied to edited, while "As edited" is on
    TPressureRecorder Recorder;
    std::optional<TPressureRecording> Opened; // until the next recording starts
    QElapsedTimer Clock;
    std::optional<std::pair<TPressurePad::Tool, double>> Touching; // tool and pressure received, while down
    QString LastFolder;
    QRadioButton* AsEdited;
    QPushButton* RecordButton;
    QPushButton* SaveButton;
    QLabel* Recorded;
    TProposalPanel* Proposal;
    TPressurePad* Pad;
    TPressureBar* Bar;
    QLabel* Row;
    QLabel* ToolLabel;
    QLabel* Value;
    QLabel* PeakLabel;
    QCheckBox* Follow;
    int32_t Peak = 0;
};
