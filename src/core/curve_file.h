#pragma once
// One curve as a small JSON document (".stylarix-curve"), to keep, share or paste: a format
// version, the eight values as fractions of the resolution and as raw numbers with their
// resolution, and an optional name. Read back, it fits a pen of any resolution.

#include "input_file.h"
#include "tt_typedef.h"

#include <QByteArray>
#include <QJsonObject>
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

// A whole number in the 32-bit range, as JSON gives it (a double).
bool IsJsonInt32(const QJsonValue& v);

// The top object of a JSON document of the given format, or why text holds none: not JSON,
// another format, a version newer than newest. what names the kind of document ("curve").
std::variant<QJsonObject, QString> ReadJsonDocument(const QByteArray& text, const QString& format, int newest,
                                                    const QString& what);

// A curve's resolution, values and fractions as members of o, as the document holds them.
void InsertCurveJson(QJsonObject& o, int32_t resolution, const std::array<int32_t, 8>& values);
// The same members read back into curve and checked (range, fractions, the curve rule); empty
// when they are good, else why not. Reasons about the document's form begin with notA.
QString ReadCurveJson(const QJsonObject& o, TCurveFile& curve, const QString& notA);

// The curve's eight values scaled to pen's resolution (nearest, ties to even) and set in pen.
void ApplyCurveFile(const TCurveFile& curve, Pen& pen);

// The bytes of the curve file at path, or why there are none. Only a regular file is read (a
// pipe or a device would keep the reader waiting), and only up to largest bytes: a bigger file
// is not read into memory at all.
std::variant<QByteArray, QString> ReadCurveFileBytes(const QString& path, qint64 largest = InputLimit::CurveFile);

// Why an exported curve may not go to out, or empty when it may: never over the preference file
// being edited (under any of its names), into the Backup folder, or over anything that is not a
// regular file. Whether an existing out may be replaced is the caller's question.
QString CurveTargetProblem(const QString& out, const QString& loadedFile);

// Gives out the text as one complete file: when replace is false, only where nothing has the
// name yet. Throws FileError.
void WriteCurveFile(const QString& out, const QByteArray& text, bool replace);
