#pragma once
// The readout above the graph: which point the pointer or the keys are on, with its opacity and
// force, taken from the graph as drawn now, and cleared when nothing is pointed at. It sits over
// the graph image's top margin, clear of everything the graph draws.

#include <QPoint>
#include <optional>

class QLabel;
class QWidget;
class TDrawClass;

struct TReadoutLabels {
    QLabel* OpacityCaption = nullptr;
    QLabel* OpacityValue = nullptr;
    QLabel* ForceCaption = nullptr;
    QLabel* ForceValue = nullptr;
    QLabel* Info = nullptr;
};

class TGraphReadout {
public:
    // image: the graph's image, beside the labels. window: whose font sets the gap between a
    // caption and the value after it.
    TGraphReadout(TDrawClass& graph, QWidget& image, const TReadoutLabels& labels, const QWidget& window);

    void PointerMoved(const QPoint& at) { PointerAt = at; }
    void PointerLeft();
    // The graph's captions as they stand (during a drag, a key move).
    void Copy();
    // The captions taken afresh from the curve as drawn now, for where the pointer is.
    void Refresh();
    // Naming nothing.
    void Clear();

private:
    void KeepApart();
    void KeepClearOfTheGraph();

    TDrawClass& Graph;
    QWidget& Image;
    TReadoutLabels Labels;
    const QWidget& Window;
    std::optional<QPoint> PointerAt; // over the graph image, while it is
};
