// A set of 3,000 curves put onto a file of 3,000 pens (matched by names, scaled, the table of
// rows built), and the set written and read: the work of an import and of the record each write
// leaves.
#include "curve_set.h"

#include <benchmark/benchmark.h>

namespace {
// tablets x profiles x (tip, eraser) pens at resolution res; profile numbers step by stride,
// tablets listed from first (so that two files can list them differently).
struct File {
    APen Pens;
    ATabletInfo Tablets;
    AAppInfo Apps;
    File(int tablets, int profiles, int res, int stride, bool reversed)
    {
        for (int t = 0; t < tablets; ++t)
            Tablets.append({QStringLiteral("Tablet %1").arg(reversed ? tablets - 1 - t : t), t});
        for (int a = 0; a < profiles; ++a)
            Apps.append({a * stride, QStringLiteral("Application %1").arg(a)});
        for (int t = 0; t < tablets; ++t)
            for (int a = 0; a < profiles; ++a)
                for (const char* end : {"Tip", "Eraser"}) {
                    Pen p;
                    p.TabletIndex = t;
                    p.ApplicationAssociated = a * stride;
                    p.ButtonName = QLatin1String(end);
                    p.PressureResolution = res;
                    p.P2X = res / 3 + a % 7;
                    p.P2Y = res * 2 / 3;
                    p.P3X = p.P3Y = p.UpperPressureThreshold = res;
                    p.LowerPressureThreshold = a % 5;
                    Pens.append(p);
                }
    }
};

const File& Source()
{
    static const File file(3, 500, 1023, 1, false);
    return file;
}
// After a reinstall: tablets the other way round, profiles numbered anew, another resolution.
const File& Target()
{
    static const File file(3, 500, 8191, 3, true);
    return file;
}

void MatchAndPreview(benchmark::State& state)
{
    const TCurveSet set = CurveSetOf(Source().Pens, Source().Tablets, Source().Apps);
    const File& target = Target();
    for (auto _ : state) {
        auto preview = PreviewImport(set, target.Pens, target.Tablets, target.Apps);
        if (!std::holds_alternative<TImportPreview>(preview) || std::get<TImportPreview>(preview).Count[TImportRow::Changed] != 3000)
            state.SkipWithError("not every pen changed");
        benchmark::DoNotOptimize(preview);
    }
}

// Range 0: for people (export-all); 1: compact (the record after each write).
void WriteSet(benchmark::State& state)
{
    const TSetLayout layout = state.range(0) ? TSetLayout::Compact : TSetLayout::ForPeople;
    for (auto _ : state)
        benchmark::DoNotOptimize(CurveSetText(CurveSetOf(Source().Pens, Source().Tablets, Source().Apps), layout));
}

void ReadSet(benchmark::State& state)
{
    const QByteArray text = CurveSetText(CurveSetOf(Source().Pens, Source().Tablets, Source().Apps));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCurveSet(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
} // namespace

BENCHMARK(MatchAndPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(WriteSet)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(ReadSet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
