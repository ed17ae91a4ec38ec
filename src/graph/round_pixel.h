#pragma once
// Rounding of the graph's double-precision conversions to 32-bit integers.

#include <cstdint>

// Nearest integer, ties to even. Out-of-range values saturate at the int32 limits and NaN
// gives 0, so no input reaches the undefined double-to-int conversion.
int32_t RoundToInt32(double value);

// Saturates a 64-bit sum or difference at the int32 limits.
int32_t ClampToInt32(int64_t value);
