// The cost of one drag step (MouseMove while dragging, through the graph view: erase the curve
// layer, move, draw it again, and the readout above it) and of showing a pen, on offscreen images
// as large as the window makes them.
#include "app_dir.h"
#include "graph_view.h"
#include "image.h"
#include "offscreen_main.h"
#include "pen_document.h"
#include "prefs_fixture.h"
#include "ui_draw.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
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
    // The pen in a file of its own, read by a document; the options' file beside it.
    QTemporaryDir dir;
    SetAppDir(dir.path());
    const QString file = dir.filePath(QStringLiteral("prefs.xml"));
    const Pen pen = BenchPen();
    const QByteArray curve = QByteArray::number(pen.P1X) + ' ' + QByteArray::number(pen.P1Y) + ' '
        + QByteArray::number(pen.P2X) + ' ' + QByteArray::number(pen.P2Y) + ' ' + QByteArray::number(pen.P3X) + ' '
        + QByteArray::number(pen.P3Y);
    fixture::Write(file, fixture::Prefs(fixture::Tablet(
                             "Pad", fixture::Entry(0, fixture::Settings("TransducerTipButtonSettings", "Tip", curve.constData(),
                                                                        pen.UpperPressureThreshold,
                                                                        pen.LowerPressureThreshold, pen.PressureResolution)))));
    // The image and the readout's labels in a window of their own, shown.
    QWidget window;
    window.resize(size, size + 40);
    auto* image = new TImage(&window);
    image->setGeometry(0, 0, size, size);
    TReadoutLabels labels;
    int x = 0;
    for (QLabel** label : {&labels.OpacityCaption, &labels.OpacityValue, &labels.ForceCaption, &labels.ForceValue, &labels.Info}) {
        *label = new QLabel(&window);
        (*label)->move(x, size + 10);
        x += size / 5;
    }
    window.show();
    TPenDocument doc;
    TGraphView view(image, &doc, labels, window);
    view.SetMaintainLinear(true); // the busiest step: the middle point and the thresholds follow
    if (doc.Load(file) != TPenDocument::TLoad::Loaded || view.ShownPen() != 0) {
        state.SkipWithError("the pen was not shown");
        return;
    }
    const QPoint lower = view.Graph()->GetPoint(0);
    view.MouseMove(lower.x(), lower.y());
    view.MouseDown(lower.x(), lower.y());
    int i = 0;
    for (auto _ : state) {
        // Sweep the pointer up and down the left edge so that every step moves the curve.
        const int y = 20 + (i++ % (size - 60));
        view.MouseMove(lower.x(), y);
    }
    view.MouseUp();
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
