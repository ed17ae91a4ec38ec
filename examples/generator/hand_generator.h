#pragma once
// A made-up hand: strokes that start light, settle at a working force with a swell to a peak, and
// lift again, drawn through an applied curve and received as a program would receive them.

#include "pressure_recording.h"

#include <cstdint>
#include <vector>

struct THand {
    // Fractions of the full force, with the spread of each from stroke to stroke.
    double Onset = 0.06, OnsetSpread = 0.005;
    double Typical = 0.40, TypicalSpread = 0.04;
    double Peak = 0.75, PeakSpread = 0.03;
    double HardestPeak = 0.97; // one stroke in the middle presses this hard
    int Strokes = 40;
    int SamplesPerStroke = 200;
    uint32_t Seed = 1;
    bool Eraser = false;
};

// What the hand really did, in force units of the recording's resolution.
struct THandTruth {
    std::vector<double> Onsets; // each stroke's first force
    std::vector<double> Peaks;  // each stroke's strongest force
    std::vector<double> Forces; // every sample's force
};

// The recording of hand drawn on a pen whose curve is applied (its resolution is the recording's).
TPressureRecording RecordHand(const THand& hand, const Pen& applied, THandTruth* truth = nullptr);
