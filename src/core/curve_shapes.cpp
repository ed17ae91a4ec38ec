#include "curve_shapes.h"

#include "curve_values.h"

#include <QtGlobal>

#include <cstdint>

namespace {
// The names are translated where they are shown.
// Force (the pen's pressure) runs up the graph, opacity (what the stroke gets) along it: a middle
// point with more opacity than force gives a strong stroke for a light touch.
constexpr CurveShape Shapes[] = {
    //            P1X P1Y  P2X P2Y  P3X  P3Y  upper lower
    {QT_TRANSLATE_NOOP("CurveShapes", "Linear"),   {0,  0,   50, 50,  100, 100, 100,  0}},
    {QT_TRANSLATE_NOOP("CurveShapes", "Soft"),     {0,  0,   70, 30,  100, 100, 100,  0}},
    {QT_TRANSLATE_NOOP("CurveShapes", "Softer"),   {0,  0,   85, 15,  100, 100, 100,  0}},
    {QT_TRANSLATE_NOOP("CurveShapes", "Firm"),     {0,  0,   30, 70,  100, 100, 100,  0}},
    {QT_TRANSLATE_NOOP("CurveShapes", "Firmer"),   {0,  0,   15, 85,  100, 100, 100,  0}},
};
} // namespace

std::span<const CurveShape> CurveShapes()
{
    return Shapes;
}

Pen WithCurveShape(const Pen& pen, const CurveShape& shape)
{
    Pen shaped = pen;
    const int64_t res = pen.PressureResolution > 0 ? pen.PressureResolution : 0;
    for (int i = 0; i < 8; ++i)
        shaped.*CurveFields[i].Member = int32_t(res * shape.Percent[i] / 100);
    return shaped;
}
