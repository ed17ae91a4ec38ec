/*
 * Keeps the touches of one tool end as samples, with times counted from the first kept touch and
 * strokes numbered from 1.
 */
#include "pressure_recorder.h"

#include "curve_values.h"
#include "pen_match.h"

#include <algorithm>

void TPressureRecorder::Start(const Pen& applied)
{
    Taken = TPressureRecording{};
    Taken.Resolution = applied.PressureResolution;
    Taken.Applied = CurveValuesOf(applied);
    Eraser = IsEraserEnd(applied);
    Running = true;
    InStroke = false;
    StartTime = -1;
}

void TPressureRecorder::Add(double time, double pressure, bool eraser, bool first)
{
    if (!Running || eraser != Eraser) {
        // A dropped touch that begins a stroke closes the open one, so the next kept touch takes a
        // new number.
        InStroke = InStroke && !first;
        return;
    }
    const bool starts = first || !InStroke;
    InStroke = true;
    // Times count from the first sample, and never run backwards.
    if (StartTime < 0)
        StartTime = time;
    // Times 100, 108, 105 are stored as 0, 8, 8.
    const double at = std::max(time - StartTime, Taken.Samples.isEmpty() ? 0.0 : Taken.Samples.constLast().Time);
    Taken.Samples.append(TPressureSample{at, std::clamp(pressure, 0.0, 1.0), Strokes() + (starts ? 1 : 0), eraser});
}
