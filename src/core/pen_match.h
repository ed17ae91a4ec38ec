#pragma once
// Finding "the same row" in another array of pens: the tool end of the shown application that
// a pen in use is, and the pen of a backup that stands where a shown pen stands.

#include "tt_typedef.h"

// Is the pen an eraser end? Tool ends are told apart by their button name.
bool IsEraserEnd(const Pen& pen);

// The pen of the same tablet and application as pens[shown] that is the eraser end (or, with
// eraser false, the tip end), the nearest to it in file order, since a tip and its eraser are
// written side by side: on a tie, the eraser after it or the tip before it. shown itself when it
// is that end already; -1 when there is none.
int32_t ToolEndPen(const APen& pens, int32_t shown, bool eraser);

// Where a pen stands, by names, so that it can be found in another file of the same driver.
struct TPenPlace {
    QString Tablet, Application, Button;
    int32_t Occurrence = 0; // 0 for the first pen with these names in file order, 1 for the next...
};
TPenPlace PlaceOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, int32_t index);
// The pen at place in pens, or -1.
int32_t PenAt(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, const TPenPlace& place);
// Every pen's place, in one pass over the pens: PlaceOf for each would cost their square.
QList<TPenPlace> PlacesOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps);
