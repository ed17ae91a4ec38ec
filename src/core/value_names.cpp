/*
 * Turns an index or a flag into translated words for a curve value. The tables hold source texts
 * that are only marked for translation; the lookup happens on each call, so the result follows the
 * translators installed at that moment. An index outside its table gives an empty string.
 */
#include "value_names.h"

#include <QCoreApplication>
#include <iterator>

namespace {
const char* const Context = "CurveValues";
const char* const Points[] = {QT_TRANSLATE_NOOP("CurveValues", "Lower Point"), QT_TRANSLATE_NOOP("CurveValues", "Middle Point"),
                              QT_TRANSLATE_NOOP("CurveValues", "Upper Point")};
const char* const Values[] = {
    QT_TRANSLATE_NOOP("CurveValues", "Lower Point opacity"),  QT_TRANSLATE_NOOP("CurveValues", "Lower Point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Middle Point opacity"), QT_TRANSLATE_NOOP("CurveValues", "Middle Point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Upper Point opacity"),  QT_TRANSLATE_NOOP("CurveValues", "Upper Point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Upper Threshold"),      QT_TRANSLATE_NOOP("CurveValues", "Lower Threshold"),
};
} // namespace

QString PointName(int point)
{
    return point >= 0 && point < 3 ? QCoreApplication::translate(Context, Points[point]) : QString();
}

QString ThresholdName(bool upper)
{
    // Positions in Values: true takes slot 6, "Upper Threshold", false slot 7, "Lower Threshold",
    // so reordering that table must change these numbers too.
    return CurveValueName(upper ? 6 : 7);
}

QString OpacityWord()
{
    return QCoreApplication::translate("CurveValues", "Opacity");
}

QString ForceWord()
{
    return QCoreApplication::translate("CurveValues", "Force");
}

QString CurveValueName(int index)
{
    return index >= 0 && index < int(std::size(Values)) ? QCoreApplication::translate(Context, Values[index]) : QString();
}
