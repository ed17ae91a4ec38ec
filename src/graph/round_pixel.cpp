/*
 * Rounds before clamping, because the clamp's cast truncates: 511.7 becomes 512, where the cast
 * alone would give 511.
 */
#include "round_pixel.h"

#include <cmath>
#include <limits>

double RoundHalfEven(double value) { return std::nearbyint(value); }

int32_t SaturateToInt32(double value)
{
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    // NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value))
        return 0;
    if (value <= lowest)
        return std::numeric_limits<int32_t>::min();
    if (value >= highest)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

int32_t RoundToInt32(double value) { return SaturateToInt32(RoundHalfEven(value)); }
