#pragma once
// The items of a large JSON list, found without building the whole document: Qt's JSON document
// takes about eight times its text, and a set of a hundred thousand curves is read one curve at
// a time instead. Only the structure is scanned here; every piece found is still parsed by Qt.

#include <QByteArrayView>

#include <functional>
#include <optional>

struct TJsonSpan {
    qsizetype Begin = 0, End = 0; // [Begin, End) of the text
};

// The value of the member named key (spelled without escapes) of the object that is the whole
// text. Nothing when the text does not scan as one object with that member exactly once.
std::optional<TJsonSpan> JsonMemberSpan(QByteArrayView text, QByteArrayView key);

// Calls item with the span of each item of the array at span, in order; false when the span does
// not scan as an array or item returns false.
bool ForEachJsonItem(QByteArrayView text, TJsonSpan array, const std::function<bool(TJsonSpan)>& item);
