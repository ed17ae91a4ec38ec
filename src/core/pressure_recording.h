#pragma once
// A few strokes as a program received them, with the curve that was applied while they were
// drawn (".stylarix-recording", JSON): what a fit of the curve to the hand starts from. Scripts
// and other tools may write one too; the README describes the format.

#include "tt_typedef.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <variant>

inline constexpr int RecordingFileVersion = 1;
inline constexpr const char* RecordingFileSuffix = ".stylarix-recording";

struct TPressureSample {
    double Time = 0;      // milliseconds
    double Pressure = 0;  // as received: a fraction 0..1 of the full range
    int32_t Stroke = 0;
    bool Eraser = false;
};

struct TPressureRecording {
    int32_t Resolution = 0;            // of the pen the curve was applied to
    std::array<int32_t, 8> Applied{};  // that curve, in the order of CurveFields
    QList<TPressureSample> Samples;

    // A pen holding the applied curve at the recording's resolution.
    Pen AppliedPen() const;
};

QByteArray RecordingFileText(const TPressureRecording& recording);

// The recording a document holds, or why it holds none.
std::variant<TPressureRecording, QString> ReadRecording(const QByteArray& text);

// The bytes of the recording file at path, or why there are none (only a regular file, and only
// up to a size far above any hand-drawn recording).
std::variant<QByteArray, QString> ReadRecordingBytes(const QString& path);
