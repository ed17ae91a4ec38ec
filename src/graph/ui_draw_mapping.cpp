// Pressure value <-> pixel. Each conversion computes in double precision in one fixed order
// and rounds half to even; the saved numbers depend on both.
//
// Results saturate at the int32 limits instead of overflowing: the file may hold any 32-bit
// number, and values outside 0..res simply lie outside the plot. Sums of a rounded term and
// an integer are exact in double precision, so they are saturated once, at the end.
#include "ui_draw.h"

#include "round_pixel.h"

int32_t TDrawClass::ValueToX(int32_t res, int32_t value) const
{
    if (value == 0)
        return Margin;
    // A resolution of 0 leaves no range to divide: a value past its end goes to the far edge.
    if (res == 0)
        return value > 0 ? Width() - Margin : Margin;
    const int32_t plot = Width() - 2 * Margin;
    const double q = double(res) / double(value); // dividing by the quotient decides the ties
    return SaturateToInt32(double(Margin) + RoundHalfEven(double(plot) / q));
}

int32_t TDrawClass::ValueToY(int32_t res, int32_t value) const
{
    if (value == 0)
        return Height() - Margin;
    if (res == 0)
        return value > 0 ? Margin : Height() - Margin;
    const int32_t plot = Height() - 2 * Margin;
    const double q = double(res) / double(value);
    return SaturateToInt32(double(Height() - Margin) - RoundHalfEven(double(plot) / q));
}

int32_t TDrawClass::XToValue(int32_t res, int32_t x) const
{
    const int32_t plot = Width() - 2 * Margin;
    if (plot == 0) // an image too small for a plot: every pixel reads as 0
        return 0;
    const double offset = double(int64_t(x) - Margin);
    return RoundToInt32((offset / double(plot)) * double(res));
}

int32_t TDrawClass::YToValue(int32_t res, int32_t y) const
{
    const int32_t plot = Height() - 2 * Margin;
    if (plot == 0)
        return res;
    const double offset = double(int64_t(y) - Margin);
    return SaturateToInt32(double(res) - RoundHalfEven((offset / double(plot)) * double(res)));
}
