// The pressure tester after a stroke of 1,000 samples, switched to draw as the edited curve
// would deliver: the pad draws the stroke again through the curve swap and the graph's marker
// moves to the stroke's last value, everything a person waits for after the switch.
#include "image.h"
#include "offscreen_main.h"
#include "pressure_model.h"
#include "pressure_pad.h"
#include "ui_draw.h"

#include <QTabletEvent>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

Pen MakeCurve(int32_t res, int32_t p2x, int32_t p2y, int32_t lower)
{
    Pen pen;
    pen.ButtonName = QStringLiteral("Tip");
    pen.PressureResolution = res;
    pen.P1Y = lower;
    pen.P2X = p2x;
    pen.P2Y = p2y;
    pen.P3X = pen.P3Y = pen.UpperPressureThreshold = res;
    pen.LowerPressureThreshold = lower;
    return pen;
}

void RedrawStrokeAsEdited(benchmark::State& state)
{
    const int samples = int(state.range(0));
    const Pen applied = MakeCurve(8191, 5700, 2500, 0);   // soft, as the driver has it
    const Pen edited = MakeCurve(8191, 2500, 5700, 300);  // firmer, as edited
    TImage image;
    image.resize(500, 500);
    image.show();
    TDrawClass graph(&image);
    graph.SetPens({edited});
    graph.SelectPen(0);
    TPressurePad pad;
    pad.resize(440, 300);
    pad.show();
    // One stroke across the pad that swells and fades, as a hand draws it.
    QPointingDevice stylus(QStringLiteral("stylus"), 1, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    double last = 0;
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / (samples - 1);
        const QPointF at(20 + 400 * t, 150 + 100 * std::sin(t * 12.0));
        last = 0.1 + 0.6 * std::sin(t * 3.14159);
        QTabletEvent event(i == 0 ? QEvent::TabletPress : QEvent::TabletMove, &stylus, at, at, last, 0, 0, 0, 0, 0,
                           Qt::NoModifier, Qt::LeftButton, Qt::LeftButton);
        QApplication::sendEvent(&pad, &event);
    }
    bool asEdited = false;
    for (auto _ : state) {
        asEdited = !asEdited;
        std::function<double(double)> feel;
        if (asEdited) {
            auto swap = std::make_shared<TCurveSwap>(applied, edited);
            feel = [swap](double received) { return swap->Edited(received); };
        }
        pad.SetFeel(feel);
        graph.SetPressureMarker(int32_t(std::lround(pad.Felt(last) * 8191)));
        pad.repaint();
        image.repaint();
    }
}

} // namespace

BENCHMARK(RedrawStrokeAsEdited)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
