#pragma once
// Rounding of the graph's double-precision conversions to 32-bit integers.

#include <cstdint>

// Nearest integer, ties to even (the default rounding mode): 511.5 -> 512, 510.5 -> 510.
double RoundHalfEven(double value);

// Out-of-range values saturate at the int32 limits and NaN gives 0, so no input reaches the
// undefined conversion of an unrepresentable double.
int32_t SaturateToInt32(double value);

// Both of the above.
int32_t RoundToInt32(double value);
