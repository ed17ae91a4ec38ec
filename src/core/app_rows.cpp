/*
 * Joins pens to profiles by application number to build display rows that keep the pen's array
 * index. One function scans the profiles for each pen of a tablet; the other covers all pens
 * through a hash built once.
 */
#include "app_rows.h"

#include <QHash>

QList<TAppRow> ApplicationRows(const APen& pens, const AAppInfo& apps, int32_t tabletIndex)
{
    QList<TAppRow> rows;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        if (pen.TabletIndex != tabletIndex)
            continue;
        // No break after a match: two profiles numbered 3 give a pen associated with 3 two rows,
        // both with the same PenIndex.
        for (const TAppInfo& app : apps)
            if (app.ApplicationNumber == pen.ApplicationAssociated)
                rows.append({int32_t(i), app.ApplicationName + QStringLiteral(" (") + pen.ButtonName + QStringLiteral(")")});
    }
    return rows;
}

QList<TAppRow> EveryPenRow(const APen& pens, const AAppInfo& apps)
{
    QHash<int32_t, QList<qsizetype>> profiles; // number -> profiles with it, in file order
    for (qsizetype a = 0; a < apps.size(); ++a)
        profiles[apps.at(a).ApplicationNumber].append(a);
    QList<TAppRow> rows;
    rows.reserve(pens.size());
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        const auto found = profiles.constFind(pen.ApplicationAssociated);
        if (found == profiles.cend()) {
            // The number is filled in first because its digits cannot form a marker; a ButtonName
            // containing "%1" would otherwise be substituted into.
            rows.append({int32_t(i), QStringLiteral("Application %1 (missing) (%2)").arg(pen.ApplicationAssociated).arg(pen.ButtonName)});
            continue;
        }
        for (const qsizetype a : *found)
            rows.append({int32_t(i), apps.at(a).ApplicationName + QStringLiteral(" (") + pen.ButtonName + QStringLiteral(")")});
    }
    return rows;
}
