#pragma once
// The eight curve values of a pen: the only fields that anything but the reader changes.

#include "tt_typedef.h"

#include <QList>

#include <array>
#include <iterator>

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

// The eight values in the order of CurveFields.
inline std::array<int32_t, 8> CurveValuesOf(const Pen& pen)
{
    std::array<int32_t, 8> values{};
    for (size_t i = 0; i < std::size(CurveFields); ++i)
        values[i] = pen.*CurveFields[i].Member;
    return values;
}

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

// The same eight values in two pens?
inline bool SameCurve(const Pen& a, const Pen& b)
{
    for (const CurveField& f : CurveFields)
        if (a.*f.Member != b.*f.Member)
            return false;
    return true;
}

// The pens that "copy to all applications" gives pens[source]'s curve to: every other pen of the
// same tablet and the same tool end, in file order.
inline QList<int> SameToolPens(const APen& pens, qsizetype source)
{
    QList<int> targets;
    if (source < 0 || source >= pens.size())
        return targets;
    const Pen& from = pens.at(source);
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        if (i != source && pen.TabletIndex == from.TabletIndex && pen.ButtonName == from.ButtonName)
            targets.append(int(i));
    }
    return targets;
}

// The eight values of from, limited to to's resolution: what a copy gives a pen that may hold a
// smaller range. Returns how many values had to be clamped.
inline int CopyCurveClamped(const Pen& from, Pen& to)
{
    CopyCurveValues(from, to);
    return ClampCurveValues(to);
}
