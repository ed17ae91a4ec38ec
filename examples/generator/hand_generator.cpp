/*
 * Simulates a hand drawing strokes on a pen and records what a program would receive. Each stroke
 * draws its own onset, working level and peak, turns them into a force for every sample, and sends
 * that force through the applied curve with TPressureModel. The recording keeps only the received
 * pressure and the curve; the forces before the curve go to truth when the caller passes one.
 */
#include "hand_generator.h"

#include "curve_values.h"
#include "pressure_model.h"

#include <algorithm>
#include <cmath>
#include <random>

TPressureRecording RecordHand(const THand& hand, const Pen& applied, THandTruth* truth)
{
    TPressureRecording recording;
    recording.Resolution = applied.PressureResolution;
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        recording.Applied[i] = applied.*CurveFields[i].Member;
    const TPressureModel driver(applied);
    const int32_t res = applied.PressureResolution;
    std::mt19937 random(hand.Seed);
    auto normal = [&](double mean, double spread) { return std::normal_distribution<double>(mean, spread)(random); };
    // At least two samples, since n - 1 divides below.
    const int n = std::max(2, hand.SamplesPerStroke);
    recording.Samples.reserve(qsizetype(hand.Strokes) * n);
    for (int stroke = 0; stroke < hand.Strokes; ++stroke) {
        const double onset = std::clamp(normal(hand.Onset, hand.OnsetSpread), 0.0, 1.0);
        // Each draw is clamped from below by the one before, which keeps onset <= level <= peak
        // however wide the spreads are.
        const double level = std::clamp(normal(hand.Typical, hand.TypicalSpread), onset, 1.0);
        const double peak = stroke == hand.Strokes / 2 ? hand.HardestPeak
                                                       : std::clamp(normal(hand.Peak, hand.PeakSpread), level, 1.0);
        double strongest = 0;
        for (int j = 0; j < n; ++j) {
            // A tenth rising from the onset, a swell to the peak halfway, a tenth lifting off.
            const double u = double(j) / (n - 1);
            double force;
            if (u < 0.1)
                force = onset + (level - onset) * (u / 0.1);
            else if (u > 0.9)
                force = level - (level - onset) * ((u - 0.9) / 0.1);
            else
                force = level + (peak - level) * std::exp(-std::pow((u - 0.5) / 0.1, 2.0));
            // The first and last sample and one exactly in the middle stay free of noise, so that
            // onset and peak keep their drawn values. Only an odd count has such a middle sample:
            // 201 samples reach 0.5 at j = 100.
            if (j > 0 && j < n - 1 && std::abs(u - 0.5) > 1e-9)
                force += normal(0.0, 0.004); // a hand is never quite steady
            // The pen measures whole units; the driver delivers whole units.
            const double measured = std::clamp(std::nearbyint(force * res), 0.0, double(res));
            const double received = double(driver.OutputValue(measured)) / res;
            recording.Samples.append(TPressureSample{stroke * 2000.0 + j * 5.0, received, stroke, hand.Eraser});
            strongest = std::max(strongest, measured);
            if (truth) {
                truth->Forces.push_back(measured);
                if (j == 0)
                    truth->Onsets.push_back(measured);
            }
        }
        if (truth)
            truth->Peaks.push_back(strongest);
    }
    return recording;
}
