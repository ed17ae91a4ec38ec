#pragma once
// The number forms of the preference file.

#include "tt_typedef.h"

#include <optional>
#include <string>
#include <string_view>

// A signed decimal in the 32-bit range, after optional blanks or tabs, with nothing after it.
std::optional<int32_t> ParseInt32(std::string_view text);

// "P1Y P1X P2Y P2X P3Y P3X", single blanks. Each value lands in the pen as soon as it is read,
// so a failure part-way leaves the earlier ones set. Returns false on the first bad part.
bool ReadControlPoints(std::string_view text, Pen& pen);
std::string ControlPointsText(const Pen& pen);

// ControlPointsText into a buffer of the caller's, NUL-terminated: written for thousands of pens
// at a time, it needs no allocation.
struct ControlPointsBuffer {
    char Text[6 * 12];
};
const char* ControlPointsText(const Pen& pen, ControlPointsBuffer& buffer);

// A profile element's name less its first five characters, read as an integer.
std::optional<int32_t> ApplicationNumberFromName(std::string_view utf8Name);
