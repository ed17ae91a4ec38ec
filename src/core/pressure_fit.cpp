#include "pressure_fit.h"

#include "curve_values.h"
#include "pressure_model.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Strokes begin at the low tenth of their first forces and peak comfortably at the high tenth of
// their peaks: one stroke started in the air or one hard press moves neither.
constexpr double OnsetPercentile = 0.10;
constexpr double ComfortPercentile = 0.90;

// The p-th quantile, interpolated between neighbours; reorders values.
double Percentile(std::vector<double>& values, double p)
{
    const double at = p * double(values.size() - 1);
    const size_t k = size_t(std::floor(at));
    std::nth_element(values.begin(), values.begin() + qsizetype(k), values.end());
    const double low = values[k];
    if (k + 1 >= values.size() || at == double(k))
        return low;
    const double high = *std::min_element(values.begin() + qsizetype(k) + 1, values.end());
    return low + (at - double(k)) * (high - low);
}

// A part worth a note: a tenth or more of the whole.
bool Matters(int part, int whole)
{
    return part > 0 && qint64(part) * 10 >= whole;
}

struct TStroke {
    double FirstTime = 0;
    double Onset = 0;
    bool OnsetUnknown = false;
    double Peak = -1;
    bool PeakUnknown = false;
};

} // namespace

std::variant<THandForces, QString> MeasureHand(const TPressureRecording& recording, bool eraser)
{
    const int32_t res = recording.Resolution;
    if (res < 1)
        return QStringLiteral("the recording has no pressure range");
    const TPressureModel applied(recording.AppliedPen());
    // Received values repeat: turn each back once. Kept by the values met, not by the whole
    // range: the recording's resolution may be anything, its samples are as many as it holds.
    QHash<int32_t, TForceRange> ranges;
    auto rangeOf = [&](int32_t output) -> TForceRange {
        auto found = ranges.constFind(output);
        if (found == ranges.cend())
            found = ranges.insert(output, applied.Force(output));
        return *found;
    };
    // Forces that give no output at all: where the curve hides them, a stroke whose first output
    // lies at their edge may have begun anywhere below it.
    const TForceRange silent = applied.Force(0);
    const double hiddenBelow = silent.Known ? -1.0 : silent.High + applied.ForceTolerance();

    THandForces hand;
    std::vector<double> forces;
    forces.reserve(size_t(recording.Samples.size()));
    QHash<int32_t, TStroke> strokes;
    for (const TPressureSample& sample : recording.Samples) {
        if (sample.Eraser != eraser)
            continue;
        const int32_t output = std::clamp(int32_t(std::nearbyint(sample.Pressure * res)), 0, res);
        if (output == 0)
            continue;
        const TForceRange range = rangeOf(output);
        const double force = range.Estimate();
        forces.push_back(force);
        hand.UnknownSamples += !range.Known;
        auto found = strokes.find(sample.Stroke);
        if (found == strokes.end() || sample.Time < found->FirstTime) {
            TStroke& stroke = found == strokes.end() ? strokes[sample.Stroke] : *found;
            stroke.FirstTime = sample.Time;
            stroke.Onset = force;
            stroke.OnsetUnknown = !range.Known || range.Low <= hiddenBelow;
            found = strokes.find(sample.Stroke);
        }
        if (force > found->Peak) {
            found->Peak = force;
            found->PeakUnknown = !range.Known;
        }
    }
    if (forces.empty())
        return QStringLiteral("the recording holds no pressure from the %1").arg(eraser ? QStringLiteral("eraser")
                                                                                         : QStringLiteral("tip"));
    std::vector<double> onsets, peaks;
    for (const TStroke& stroke : std::as_const(strokes)) {
        onsets.push_back(stroke.Onset);
        peaks.push_back(stroke.Peak);
        hand.UnknownOnsets += stroke.OnsetUnknown;
        hand.UnknownPeaks += stroke.PeakUnknown;
    }
    hand.Samples = int(forces.size());
    hand.Strokes = int(strokes.size());
    hand.Onset = Percentile(onsets, OnsetPercentile) / res;
    hand.Comfort = Percentile(peaks, ComfortPercentile) / res;
    hand.Typical = Percentile(forces, 0.5) / res;
    return hand;
}

TCurveProposal::TCurveProposal(const THandForces& hand, int32_t resolution) : Forces(hand), Res(std::max(1, resolution))
{
    Lower = ClampToResolution(int32_t(std::nearbyint(hand.Onset * Res)), Res);
    Upper = ClampToResolution(int32_t(std::nearbyint(hand.Comfort * Res)), Res);
    // The curve needs room between its thresholds to rise at all.
    if (Upper <= Lower) {
        Upper = std::min(Res, Lower + 1);
        Lower = Upper - 1;
    }
    // The first bend whose output at the typical force reaches half, or the one just before if
    // that comes nearer: the output grows as the middle point moves towards (Res, Lower).
    const double typical = hand.Typical * Res;
    const double half = Res / 2.0;
    auto outputAt = [&](int32_t bend) { return TPressureModel(Curve(bend)).Output(typical); };
    int32_t low = 0, high = Res;
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        if (outputAt(mid) >= half)
            high = mid;
        else
            low = mid + 1;
    }
    Bend = low;
    if (Bend > 0 && std::abs(outputAt(Bend - 1) - half) < std::abs(outputAt(Bend) - half))
        --Bend;
}

Pen TCurveProposal::Curve(int32_t bend) const
{
    Pen pen;
    pen.PressureResolution = Res;
    pen.P1X = 0;
    pen.P1Y = Lower;
    pen.P2X = bend;
    pen.P2Y = int32_t(std::nearbyint(Upper - double(bend) / Res * (Upper - Lower)));
    pen.P3X = Res;
    pen.P3Y = Upper;
    pen.UpperPressureThreshold = Upper;
    pen.LowerPressureThreshold = Lower;
    return pen;
}

QString TCurveProposal::Note() const
{
    const THandForces& h = Forces;
    if (Matters(h.UnknownSamples, h.Samples) || Matters(h.UnknownOnsets, h.Strokes) || Matters(h.UnknownPeaks, h.Strokes))
        return SharperFitNote;
    return {};
}

std::array<int32_t, 8> TCurveProposal::Values() const
{
    return CurveValuesOf(Curve(Bend));
}

void TCurveProposal::ApplyTo(Pen& pen) const
{
    CopyCurveValues(Curve(Bend), pen);
}

int32_t TCurveProposal::Step() const
{
    return std::max(1, int32_t(std::nearbyint(Res / 20.0)));
}

void TCurveProposal::Lighter()
{
    Bend = std::min(Res, Bend + Step());
}

void TCurveProposal::Firmer()
{
    Bend = std::max(0, Bend - Step());
}

std::variant<TCurveProposal, QString> FitCurve(const TPressureRecording& recording, bool eraser, int32_t resolution)
{
    if (resolution < 1)
        return QStringLiteral("the pen has no pressure range");
    std::variant<THandForces, QString> hand = MeasureHand(recording, eraser);
    if (const QString* why = std::get_if<QString>(&hand))
        return *why;
    return TCurveProposal(std::get<THandForces>(hand), resolution);
}
