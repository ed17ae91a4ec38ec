#pragma once
// Synthetic preference files in the driver's shape, of any size, for benchmarks and fuzzing.

#include <string>

struct GeneratedShape {
    int Tablets = 4;
    int Profiles = 200;      // application profiles, each with a tip and an eraser entry per tablet
    int OtherSettings = 20;  // other children beside the curve elements in each settings element
};

std::string GeneratePreferenceFile(const GeneratedShape& shape);

// The shape that gives a file of about `bytes` bytes with the other counts of `shape`.
GeneratedShape ShapeForSize(size_t bytes, GeneratedShape shape = {});
