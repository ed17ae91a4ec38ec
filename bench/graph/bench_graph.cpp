// The cost of one drag step (MouseMove while dragging: erase the curve layer, move, draw it
// again) and of showing a pen, on offscreen images as large as the window makes them.
#include "image.h"
#include "offscreen_main.h"
#include "ui_draw.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

Pen BenchPen()
{
    Pen pen;
    pen.PressureResolution = 1023;
    pen.P1X = 0;
    pen.P1Y = 120;
    pen.P2X = 420;
    pen.P2Y = 300;
    pen.P3X = 1023;
    pen.P3Y = 1023;
    pen.UpperPressureThreshold = 260;
    pen.LowerPressureThreshold = 90;
    return pen;
}

void DragStep(benchmark::State& state)
{
    const int size = int(state.range(0));
    TImage image;
    image.resize(size, size);
    TDrawClass graph(&image);
    graph.SetMaintainLinear(true); // the busiest step: the middle point and the thresholds follow
    graph.SetPens({BenchPen()});
    graph.SelectPen(0);
    const QPoint lower = graph.GetPoint(0);
    graph.MouseDown(lower.x(), lower.y());
    int i = 0;
    for (auto _ : state) {
        // Sweep the pointer up and down the left edge so that every step moves the curve.
        const int y = 20 + (i++ % (size - 60));
        graph.MouseMove(lower.x(), y);
    }
    graph.MouseUp();
}

void SelectPen(benchmark::State& state)
{
    const int size = int(state.range(0));
    TImage image;
    image.resize(size, size);
    TDrawClass graph(&image);
    graph.SetPens({BenchPen()});
    for (auto _ : state)
        graph.SelectPen(0);
}

} // namespace

BENCHMARK(DragStep)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SelectPen)->Arg(500)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
