/*
 * Finds pens by what they belong to. ToolEndPen searches one list for the nearest tip or eraser,
 * comparing tablet and application numbers. The rest describes a pen by names and a count of
 * earlier pens with the same names: PlaceOf or PlacesOf makes such a place from one set of lists,
 * and PenAt looks it up in another, whose numbers may differ.
 */
#include "pen_match.h"

#include <QHash>

#include <cstdlib>

bool IsEraserEnd(const Pen& pen)
{
    return pen.ButtonName.compare(QStringLiteral("Eraser"), Qt::CaseInsensitive) == 0;
}

int32_t ToolEndPen(const APen& pens, int32_t shown, bool eraser)
{
    if (shown < 0 || shown >= pens.size())
        return -1;
    const Pen& from = pens.at(shown);
    int32_t best = -1;
    for (qsizetype i = 0; i < pens.size(); ++i) {
        const Pen& pen = pens.at(i);
        if (pen.TabletIndex != from.TabletIndex || pen.ApplicationAssociated != from.ApplicationAssociated
            || IsEraserEnd(pen) != eraser)
            continue;
        // On a tie the eraser after the tip, the tip before the eraser: each entry holds its tip
        // and then its eraser.
        const qsizetype d = std::abs(i - shown), bestD = std::abs(best - shown);
        // With tip, eraser, tip, eraser of one tablet and application at 0 to 3, the erasers at 1
        // and 3 are equally far from shown 2, and 3 wins. best < 0 is tested first because bestD
        // means nothing until a pen is found.
        if (best < 0 || d < bestD || (d == bestD && (eraser ? i > shown : i < shown)))
            best = int32_t(i);
    }
    return best;
}

namespace {
QString TabletName(const ATabletInfo& tablets, int32_t index)
{
    for (const TabletInfo& t : tablets)
        if (t.TabletIndex == index)
            return t.TabletName;
    return QString();
}

QString AppName(const AAppInfo& apps, int32_t number)
{
    for (const TAppInfo& a : apps)
        if (a.ApplicationNumber == number)
            return a.ApplicationName;
    return QString();
}

// Occurrence is left out of the comparison, since PlaceOf calls this while still counting it. A
// number without an entry counts as an empty name.
bool SamePlace(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, qsizetype i, const TPenPlace& place)
{
    const Pen& pen = pens.at(i);
    return pen.ButtonName == place.Button && TabletName(tablets, pen.TabletIndex) == place.Tablet
        && AppName(apps, pen.ApplicationAssociated) == place.Application;
}
} // namespace

TPenPlace PlaceOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, int32_t index)
{
    TPenPlace place;
    if (index < 0 || index >= pens.size())
        return place;
    const Pen& pen = pens.at(index);
    place.Tablet = TabletName(tablets, pen.TabletIndex);
    place.Application = AppName(apps, pen.ApplicationAssociated);
    place.Button = pen.ButtonName;
    for (qsizetype i = 0; i < index; ++i)
        place.Occurrence += SamePlace(pens, tablets, apps, i, place);
    return place;
}

int32_t PenAt(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps, const TPenPlace& place)
{
    int32_t seen = 0;
    // seen grows only on a match, as && stops before it otherwise: for Occurrence 1 the first
    // match is passed over and the second returned.
    for (qsizetype i = 0; i < pens.size(); ++i)
        if (SamePlace(pens, tablets, apps, i, place) && seen++ == place.Occurrence)
            return int32_t(i);
    return -1;
}

QList<TPenPlace> PlacesOf(const APen& pens, const ATabletInfo& tablets, const AAppInfo& apps)
{
    // The first of two entries with one number names it, as TabletName and AppName find it.
    QHash<int32_t, QString> tabletNames, appNames;
    for (const TabletInfo& t : tablets)
        if (!tabletNames.contains(t.TabletIndex))
            tabletNames.insert(t.TabletIndex, t.TabletName);
    for (const TAppInfo& a : apps)
        if (!appNames.contains(a.ApplicationNumber))
            appNames.insert(a.ApplicationNumber, a.ApplicationName);
    QHash<QString, int32_t> seen; // names, NUL apart (XML holds no NUL) -> pens so far
    QList<TPenPlace> places;
    places.reserve(pens.size());
    for (const Pen& pen : pens) {
        TPenPlace place{tabletNames.value(pen.TabletIndex), appNames.value(pen.ApplicationAssociated), pen.ButtonName};
        // A new key starts at 0 and is raised after it is read, so three pens alike get 0, 1 and
        // 2. The NUL keeps "ab" and "c" apart from "a" and "bc".
        place.Occurrence = seen[place.Tablet + QChar(0) + place.Application + QChar(0) + place.Button]++;
        places.append(place);
    }
    return places;
}
