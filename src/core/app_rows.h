#pragma once
// The rows of the application list for one tablet: one per pair of a pen of that tablet and a
// profile whose number is the pen's, in pen order and, for one pen, in profile order.

#include "tt_typedef.h"

struct TAppRow {
    int32_t PenIndex = -1; // index in the pens array
    QString Text;          // "Profile (ButtonName)"
};

QList<TAppRow> ApplicationRows(const APen& pens, const AAppInfo& apps, int32_t tabletIndex);

// Every pen's rows, in pen order, in one pass over the pens. Here every pen has a row: one whose
// profile the file lacks gets "Application N (missing) (ButtonName)".
QList<TAppRow> EveryPenRow(const APen& pens, const AAppInfo& apps);
