#pragma once
// The rows of the application list for one tablet: one per pair of a pen of that tablet and a
// profile whose number is the pen's, in pen order and, for one pen, in profile order.

#include "tt_typedef.h"

#include <QHash>

struct TAppRow {
    int32_t PenIndex = -1; // index in the pens array
    QString Text;          // "Profile (ButtonName)"
};

QList<TAppRow> ApplicationRows(const APen& pens, const AAppInfo& apps, int32_t tabletIndex);

// The rows of every tablet at once, by tablet index, in one pass over the pens. Here every pen
// has a row: one whose profile the file lacks gets "Application N (missing) (ButtonName)".
QHash<int32_t, QList<TAppRow>> EveryPenRowByTablet(const APen& pens, const AAppInfo& apps);
