// The import preview of a set of 3,000 curves onto a file of 3,000 pens (three tablets, 500
// profiles, tip and eraser; every curve differs): opening it (matched, scaled, the table filled
// and painted) and changing an option (all of it again), each what a person waits for.
#include "curve_set.h"
#include "curve_set_preview.h"
#include "offscreen_main.h"

#include <QRadioButton>
#include <QTableView>
#include <benchmark/benchmark.h>

namespace {
// A made-up preference file held in memory: tablets 0..2, profiles 0..499, and a tip and an eraser
// for each pairing, so 3 * 500 * 2 = 3,000 pens. res is the resolution of every pen, and bend the
// height of the middle point in percent of it.
struct File {
    APen Pens;
    ATabletInfo Tablets;
    AAppInfo Apps;
    File(int res, int bend)
    {
        for (int t = 0; t < 3; ++t)
            Tablets.append({QStringLiteral("Tablet %1").arg(t), t});
        for (int a = 0; a < 500; ++a)
            Apps.append({a, QStringLiteral("Application %1").arg(a)});
        for (int t = 0; t < 3; ++t)
            for (int a = 0; a < 500; ++a)
                for (const char* end : {"Tip", "Eraser"}) {
                    Pen p;
                    p.TabletIndex = t;
                    p.ApplicationAssociated = a;
                    p.ButtonName = QLatin1String(end);
                    p.PressureResolution = res;
                    // The middle point shifts with the profile: at a resolution of 8191 it runs
                    // from 2730 to 2736.
                    p.P2X = res / 3 + a % 7;
                    p.P2Y = res * bend / 100;
                    p.P3X = p.P3Y = p.UpperPressureThreshold = res;
                    Pens.append(p);
                }
    }
};

const File& Target()
{
    // Built at the first call and kept, so later passes measure the preview and not the making of
    // its input.
    static const File file(8191, 50);
    return file;
}

const TCurveSet& Set()
{
    // Resolution 1023 against the target's 8191 makes scaling necessary, and a bend of 66 against
    // 50 keeps the scaled curves away from those of the target.
    static const File source(1023, 66);
    static const TCurveSet set = CurveSetOf(source.Pens, source.Tablets, source.Apps);
    return set;
}

void Paint(QWidget& dialog)
{
    QPixmap picture(dialog.size());
    dialog.render(&picture);
}

void OpenThePreview(benchmark::State& state)
{
    for (auto _ : state) {
        TCurveSetPreview preview(Set(), Target().Pens, Target().Tablets, Target().Apps, QStringLiteral("A set."));
        Paint(preview);
        // Guards the measurement: if some curves found no pen or came out equal, less work would
        // pass for a better time.
        if (preview.ChangedPens().size() != 3000)
            state.SkipWithError("not every pen changed");
    }
    state.counters["rows"] = 3000;
}

void ChangeAnOption(benchmark::State& state)
{
    TCurveSetPreview preview(Set(), Target().Pens, Target().Tablets, Target().Apps, QStringLiteral("A set."));
    auto* tip = preview.findChild<QRadioButton*>(QStringLiteral("PreviewTipOnly"));
    auto* both = preview.findChild<QRadioButton*>(QStringLiteral("PreviewBothEnds"));
    bool tipOnly = false;
    for (auto _ : state) {
        // Alternates the buttons, starting with the tip, because clicking a radio button that is
        // already checked toggles nothing.
        tipOnly = !tipOnly;
        (tipOnly ? tip : both)->click();
        Paint(preview);
    }
    if (!preview.Preview())
        state.SkipWithError("no preview");
}
} // namespace

BENCHMARK(OpenThePreview)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ChangeAnOption)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv);
}
