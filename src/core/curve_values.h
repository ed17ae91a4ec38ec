#pragma once
// The eight curve values of a pen: the only fields that anything but the reader changes.

#include "tt_typedef.h"

struct CurveField {
    const char* Name;
    int32_t Pen::*Member;
};

// In record order.
inline constexpr CurveField CurveFields[] = {
    {"P1X", &Pen::P1X},
    {"P1Y", &Pen::P1Y},
    {"P2X", &Pen::P2X},
    {"P2Y", &Pen::P2Y},
    {"P3X", &Pen::P3X},
    {"P3Y", &Pen::P3Y},
    {"UpperPressureThreshold", &Pen::UpperPressureThreshold},
    {"LowerPressureThreshold", &Pen::LowerPressureThreshold},
};

// The eight values, unchanged: no scaling, no clamping to the target's resolution.
inline void CopyCurveValues(const Pen& from, Pen& to)
{
    for (const CurveField& f : CurveFields)
        to.*f.Member = from.*f.Member;
}

// A typed value limited to 0..resolution, as the exact editor keeps it. A negative resolution
// leaves only 0: nothing below 0 is ever written.
inline int32_t ClampToResolution(int32_t value, int32_t resolution)
{
    if (value > resolution)
        value = resolution;
    if (value < 0)
        value = 0;
    return value;
}

// The eight values limited to the target's resolution; returns how many had to change.
inline int ClampCurveValues(Pen& pen)
{
    int changed = 0;
    for (const CurveField& f : CurveFields) {
        const int32_t clamped = ClampToResolution(pen.*f.Member, pen.PressureResolution);
        changed += clamped != pen.*f.Member;
        pen.*f.Member = clamped;
    }
    return changed;
}
