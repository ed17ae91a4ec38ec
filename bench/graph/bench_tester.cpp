// The pressure tester after a stroke of 1,000 samples, switched between "As applied" and "As
// edited" while the pen is still down: the pad draws the stroke again through the curve swap, the
// number and the bar change and the graph's marker moves, and both windows paint, everything a
// person waits for after the switch. The example file's first pen, its middle point moved, is
// the edited curve.
#include "image.h"
#include "offscreen_main.h"
#include "pen_document.h"
#include "pressure_tester.h"
#include "ui_draw.h"

#include <QAbstractButton>
#include <QTabletEvent>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace {

void RedrawStrokeAsEdited(benchmark::State& state)
{
    TPenDocument doc;
    if (doc.Load(QStringLiteral(STYLARIX_SOURCE_DIR "/examples/example_preferences.dat")) != TPenDocument::TLoad::Loaded
        || !doc.ShownPenValues())
        std::abort();
    Pen edited = *doc.ShownPenValues();
    edited.P2X = edited.PressureResolution * 3 / 10;
    edited.P2Y = edited.PressureResolution * 7 / 10;
    edited.LowerPressureThreshold = edited.P1Y = edited.PressureResolution / 20;
    if (!doc.SetCurve(doc.ShownPen(), edited, QStringLiteral("edit")))
        std::abort();

    TImage image;
    image.resize(500, 500);
    image.show();
    TDrawClass graph(&image);
    graph.SetPens(doc.Pens());
    graph.SelectPen(doc.ShownPen());
    TPressureTester tester(&doc, nullptr);
    QObject::connect(&tester, &TPressureTester::PressureMarked, [&graph](int32_t value) { graph.SetPressureMarker(value); });
    tester.show();
    QWidget* pad = tester.findChild<QWidget*>(QStringLiteral("TesterPad"));
    auto* asEdited = tester.findChild<QAbstractButton*>(QStringLiteral("TesterAsEdited"));
    auto* asApplied = tester.findChild<QAbstractButton*>(QStringLiteral("TesterAsApplied"));

    // One stroke across the pad that swells and fades, as a hand draws it; the pen stays down.
    const int samples = int(state.range(0));
    QPointingDevice stylus(QStringLiteral("stylus"), 1, QInputDevice::DeviceType::Stylus,
                           QPointingDevice::PointerType::Pen,
                           QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / (samples - 1);
        const QPointF at(20 + (pad->width() - 40) * t, pad->height() / 2 + pad->height() / 3 * std::sin(t * 12.0));
        QTabletEvent event(i == 0 ? QEvent::TabletPress : QEvent::TabletMove, &stylus, at, pad->mapToGlobal(at),
                           0.1 + 0.6 * std::sin(t * 3.14159), 0, 0, 0, 0, 0, Qt::NoModifier, Qt::LeftButton,
                           Qt::LeftButton);
        QApplication::sendEvent(pad, &event);
    }
    bool edit = false;
    for (auto _ : state) {
        edit = !edit;
        (edit ? asEdited : asApplied)->click();
        tester.repaint();
        image.repaint();
    }
    state.counters["marker"] = graph.GetPressureMarker();
}

} // namespace

BENCHMARK(RedrawStrokeAsEdited)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
