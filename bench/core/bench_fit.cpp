// A curve fitted to a long recording: 500 strokes of 200 samples, drawn through a soft curve.
#include "curve_values.h"
#include "hand_generator.h"
#include "pressure_fit.h"

#include <benchmark/benchmark.h>

namespace {
void BM_FitCurve(benchmark::State& state)
{
    Pen soft;
    soft.PressureResolution = 8191;
    soft.P2X = 5734;
    soft.P2Y = 2457;
    soft.P3X = soft.P3Y = soft.UpperPressureThreshold = 8191;
    THand hand;
    hand.Strokes = int(state.range(0)) / hand.SamplesPerStroke;
    const TPressureRecording recording = RecordHand(hand, soft);
    for (auto _ : state) {
        auto proposal = FitCurve(recording, false, 2047);
        benchmark::DoNotOptimize(proposal);
    }
    state.SetItemsProcessed(state.iterations() * recording.Samples.size());
}
BENCHMARK(BM_FitCurve)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
