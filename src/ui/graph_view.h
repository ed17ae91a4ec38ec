#pragma once
// The pressure graph as a view of the document: it draws the shown pen, and only that pen, with
// its readout above it and the three graph options. A drag edits the graph's own copy of the pen
// and hands the document one curve at its release; each press of an arrow key is a step of the
// document that merges with the presses of the same held key.

#include "graph_readout.h"
#include "graph_settings.h"
#include "tt_typedef.h"

#include <QObject>
#include <cstdint>
#include <memory>

class TDrawClass;
class TImage;
class TPenDocument;

class TGraphView : public QObject {
    Q_OBJECT
public:
    // The options come from the settings file; the destructor writes them back.
    TGraphView(TImage* image, TPenDocument* doc, const TReadoutLabels& labels, const QWidget& window);
    ~TGraphView() override;

    TDrawClass* Graph() const { return Drawing.get(); }
    // The document's index of the pen drawn; -1 with none.
    int32_t ShownPen() const;
    // The pen as drawn now (during a drag, ahead of the document); nullptr with none.
    const Pen* DrawnPen() const;

    TGraphSettings Options() const;
    void SetRestrictPoints(bool on);
    void SetMaintainLinear(bool on);
    void SetThresholdLock(bool on);

    // The pointer over the image.
    void MouseDown(int32_t x, int32_t y);
    void MouseMove(int32_t x, int32_t y);
    void MouseUp();
    // The document's shown pen drawn afresh.
    void Redraw();
    // No pen: the grid alone, and a readout naming nothing.
    void ShowNothing();
    void ClearReadout();

signals:
    // A press on a threshold marker that the options lock.
    void LockedMarkerPressed();
    // A drag took hold of the shown pen, or let it go.
    void DragChanged(bool dragging);

private:
    void PensChanged(const QList<int>& indices);
    void ArrowDown(int dx, int dy, bool shift, bool autoRepeat);
    void ArrowUp(bool autoRepeat);
    void EndKeyRun();
    void FocusChanged(bool in);
    bool Tab(bool forward);

    TImage* Image;
    TPenDocument* Doc;
    std::unique_ptr<TDrawClass> Drawing;
    std::unique_ptr<TGraphReadout> Readout;
    int32_t PenIndex = -1; // the document's index of the one pen the graph holds
    bool ThresholdLock = true; // the option; a pen whose place keeps no thresholds is locked besides
    bool Holding = false;  // a drag holds the shown pen
    int KeyRun = 0;        // presses of one held key share it, and merge into one step
    bool RunMoved = false; // the current key run made a step
    bool Stepping = false; // a key's step is on its way to the document
};
