#pragma once
// Collects the samples of a recording while the user draws: the pressure each touch delivered,
// numbered by stroke, with the curve that was applied to the pen while they were drawn. Samples
// of the pen's other tool end went through another curve and are left out.

#include "pressure_recording.h"

class TPressureRecorder {
public:
    // Starts afresh for a pen whose applied curve is applied.
    void Start(const Pen& applied);
    void Stop() { Running = false; }
    bool IsRunning() const { return Running; }
    bool IsEmpty() const { return Taken.Samples.isEmpty(); }
    int Strokes() const { return Taken.Samples.isEmpty() ? 0 : Taken.Samples.constLast().Stroke; }
    // A touch at time ms, pressure 0..1 as received; first starts a new stroke.
    void Add(double time, double pressure, bool eraser, bool first);
    const TPressureRecording& Recording() const { return Taken; }

private:
    TPressureRecording Taken;
    bool Eraser = false;
    bool Running = false;
    bool InStroke = false;
    double StartTime = -1;
};
