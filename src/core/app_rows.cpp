#include "app_rows.h"

QList<TAppRow> ApplicationRows(const APen& pens, const AAppInfo& apps, int32_t tabletIndex)
{
    QList<TAppRow> rows;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        if (pen.TabletIndex != tabletIndex)
            continue;
        for (const TAppInfo& app : apps)
            if (app.ApplicationNumber == pen.ApplicationAssociated)
                rows.append({int32_t(i), app.ApplicationName + QStringLiteral(" (") + pen.ButtonName + QStringLiteral(")")});
    }
    return rows;
}
