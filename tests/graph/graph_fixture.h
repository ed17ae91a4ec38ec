#pragma once
// A 500 x 500 image with a graph on it, as the main window has it, and pens to show.

#include "image.h"
#include "ui_draw.h"

#include <memory>

inline Pen MakePen(int32_t res, int32_t p1x, int32_t p1y, int32_t p2x, int32_t p2y, int32_t p3x,
                   int32_t p3y, int32_t upper, int32_t lower)
{
    Pen pen;
    pen.ButtonName = QStringLiteral("Tip");
    pen.PressureResolution = res;
    pen.P1X = p1x;
    pen.P1Y = p1y;
    pen.P2X = p2x;
    pen.P2Y = p2y;
    pen.P3X = p3x;
    pen.P3Y = p3y;
    pen.UpperPressureThreshold = upper;
    pen.LowerPressureThreshold = lower;
    return pen;
}

// A straight curve from the origin to the far corner, thresholds apart.
inline Pen LinearPen(int32_t res = 1023) { return MakePen(res, 0, 0, 511, 511, res, res, 200, 60); }

// A bent curve, for pictures where the layer should show every part.
inline Pen BentPen() { return MakePen(1023, 0, 120, 420, 300, 1023, 1023, 260, 90); }

struct GraphFixture {
    explicit GraphFixture(int width = 500, int height = 500)
    {
        image->resize(width, height);
        graph = std::make_unique<TDrawClass>(image.get());
    }
    // Shows the given pens and selects the first.
    void Show(const APen& pens, int32_t index = 0)
    {
        graph->SetPens(pens);
        graph->SelectPen(index);
    }
    Pen Shown() const { return graph->GetPens().at(graph->GetSelectedPen()); }
    QImage Picture() const { return image->Picture(); }

    std::unique_ptr<TImage> image = std::make_unique<TImage>();
    std::unique_ptr<TDrawClass> graph;
};
