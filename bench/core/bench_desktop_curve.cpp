// The driver's curve sent to GNOME and KDE and taken back: first the table of what each ready
// shape and each curve fitted to a made-up hand becomes and how near it lies, then the time of
// one conversion each way.
#include "curve_shapes.h"
#include "desktop_curve.h"
#include "hand_generator.h"
#include "pressure_fit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {
// Serves both as the pressure resolution of the pens built here and as the full-scale value of
// their coordinates and thresholds, so the curves in the table share one scale.
constexpr int32_t Res = 8191;

struct TRow {
    QString Name;
    Pen Curve;
};

// Sets the resolution before applying the shape, because WithCurveShape starts from the pen it is
// handed.
Pen Shaped(const CurveShape& shape)
{
    Pen pen;
    pen.PressureResolution = Res;
    return WithCurveShape(pen, shape);
}

// The hand of the fit's tests (strokes from about 6 % to a peak near 80 %), drawn through a ready
// shape and fitted again.
Pen FittedHand(const CurveShape& applied, uint32_t seed)
{
    THand hand;
    hand.Seed = seed;
    Pen pen;
    pen.PressureResolution = Res;
    // std::get throws if the fit yields no proposal, so a failed fit stops the program instead of
    // putting an unfitted pen in the table.
    std::get<TCurveProposal>(FitCurve(RecordHand(hand, Shaped(applied)), false, Res)).ApplyTo(pen);
    return pen;
}

std::vector<TRow> Rows()
{
    std::vector<TRow> rows;
    for (const CurveShape& s : CurveShapes())
        rows.push_back({QString::fromLatin1(s.Name), Shaped(s)});
    // Each shape gets its own seed, counted up from 1, so the recorded hands differ yet repeat
    // from run to run.
    uint32_t seed = 1;
    for (const CurveShape& s : CurveShapes())
        rows.push_back({QStringLiteral("hand via %1").arg(QString::fromLatin1(s.Name)), FittedHand(s, seed++)});
    return rows;
}

void PrintTable()
{
    std::printf("%-18s %-38s %-22s %7s  %-42s %-20s %7s\n", "curve", "driver P1 P2 P3 upper lower", "GNOME", "diff",
                "KDE TabletToolPressureCurve", "range", "diff");
    for (const TRow& row : Rows()) {
        const Pen& p = row.Curve;
        const auto gnome = ToGnome(p);
        const auto kde = ToKde(p);
        const QString values = QStringLiteral("%1,%2 %3,%4 %5,%6 %7 %8")
                                   .arg(p.P1X).arg(p.P1Y).arg(p.P2X).arg(p.P2Y).arg(p.P3X).arg(p.P3Y)
                                   .arg(p.UpperPressureThreshold).arg(p.LowerPressureThreshold);
        // qPrintable points into a temporary that lives only until the end of the full expression,
        // so these calls have to stay inside the printf arguments.
        std::printf("%-18s %-38s %-22s %6.2f%%  %-42s %-20s %6.3f%%\n", qPrintable(row.Name), qPrintable(values),
                    qPrintable(gnome.Desktop.Text()), gnome.Difference, qPrintable(kde.Desktop.CurveText()),
                    qPrintable(kde.Desktop.RangeMinText() + ".." + kde.Desktop.RangeMaxText()), kde.Difference);
    }
    // Taken in and sent back: any GNOME curve with what it gave the pen; the curves written from a
    // pen on their own.
    std::mt19937 random(1);
    // The fixed generator seed makes these counts repeatable, so a changed count comes from the
    // conversion and not from the draw.
    int same = 0, total = 0, written = 0, writtenSame = 0;
    for (int i = 0; i < 1000; ++i, ++total) {
        TGnomeCurve g;
        for (int32_t& v : g.Values)
            v = int32_t(random() % 101);
        // Pairs the curve with the pen made from it. ToGnome receives both, so it can compare the
        // pen with Made and need not rely on the pen's values alone.
        const TDesktopOrigin<TGnomeCurve> origin{g, FromGnome(g)};
        same += ToGnome(origin.Made, &origin).Desktop == g;
    }
    // The step is 8191 / 20 = 409 in integers, so x and y each take 21 values from 0 to 8180,
    // which gives 441 pens.
    for (int x = 0; x <= Res; x += Res / 20)
        for (int y = 0; y <= Res; y += Res / 20, ++written) {
            Pen p;
            p.PressureResolution = Res;
            p.P2X = x;
            p.P2Y = y;
            p.P3X = p.P3Y = p.UpperPressureThreshold = Res;
            const TGnomeCurve g = ToGnome(p).Desktop;
            // No origin is passed here. The test is whether a curve already written survives
            // another trip through a pen, not whether it equals the pen it came from.
            writtenSame += ToGnome(FromGnome(g)).Desktop == g;
        }
    std::printf("round trip: %d of %d random GNOME curves back the same (with what they gave the pen); "
                "%d of %d written from a pen back the same on their own\n\n",
                same, total, writtenSame, written);
}

// Fitted once, on first use, with the first shape and seed 1: the same pen as the table's first
// "hand via" row.
const Pen& HandPen()
{
    static const Pen pen = FittedHand(CurveShapes()[0], 1);
    return pen;
}

void BM_ToGnome_Shape(benchmark::State& state)
{
    const Pen pen = Shaped(CurveShapes()[1]);
    for (auto _ : state)
        benchmark::DoNotOptimize(ToGnome(pen));
}
void BM_ToGnome_Hand(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ToGnome(HandPen()));
}
void BM_ToKde_Hand(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ToKde(HandPen()));
}
void BM_FromGnome(benchmark::State& state)
{
    const TGnomeCurve curve{{75, 0, 100, 25}};
    for (auto _ : state)
        benchmark::DoNotOptimize(FromGnome(curve));
}
void BM_FromKde(benchmark::State& state)
{
    // Converted ahead of the loop, so only the way back is timed.
    const TKdeCurve curve = ToKde(HandPen()).Desktop;
    for (auto _ : state)
        benchmark::DoNotOptimize(FromKde(curve));
}
BENCHMARK(BM_ToGnome_Shape)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToGnome_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToKde_Hand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromGnome)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromKde)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // Runs before the arguments are parsed, so the table appears whatever benchmark filter is
    // given.
    PrintTable();
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv; anything left besides the program name ends
    // the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
