#pragma once
// One curve as a small JSON document (".stylarix-curve"), to keep, share or paste: a format
// version, the eight values as fractions of the resolution and as raw numbers with their
// resolution, and an optional name. Read back, it fits a pen of any resolution.

#include "tt_typedef.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <variant>

inline constexpr int CurveFileVersion = 1;
inline constexpr const char* CurveFileSuffix = ".stylarix-curve";

struct TCurveFile {
    QString Name;                  // may be empty
    int32_t Resolution = 0;        // of the pen it was taken from
    std::array<int32_t, 8> Values{}; // in the order of CurveFields, 0..Resolution
};

// The pen's curve as the document's text (indented JSON, ending with a line break).
QByteArray CurveFileText(const Pen& pen, const QString& name = QString());

// The curve a document holds, or why it holds none (malformed, out of range, a newer version).
std::variant<TCurveFile, QString> ReadCurveFile(const QByteArray& text);

// The curve's eight values scaled to pen's resolution (nearest, ties to even) and set in pen.
void ApplyCurveFile(const TCurveFile& curve, Pen& pen);
