#include "value_names.h"

#include <QCoreApplication>
#include <iterator>

namespace {
const char* const Context = "CurveValues";
const char* const Points[] = {QT_TRANSLATE_NOOP("CurveValues", "Lower point"), QT_TRANSLATE_NOOP("CurveValues", "Middle point"),
                              QT_TRANSLATE_NOOP("CurveValues", "Upper point")};
const char* const Values[] = {
    QT_TRANSLATE_NOOP("CurveValues", "Lower point opacity"),  QT_TRANSLATE_NOOP("CurveValues", "Lower point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Middle point opacity"), QT_TRANSLATE_NOOP("CurveValues", "Middle point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Upper point opacity"),  QT_TRANSLATE_NOOP("CurveValues", "Upper point force"),
    QT_TRANSLATE_NOOP("CurveValues", "Upper threshold"),      QT_TRANSLATE_NOOP("CurveValues", "Lower threshold"),
};
} // namespace

QString PointName(int point)
{
    return point >= 0 && point < 3 ? QCoreApplication::translate(Context, Points[point]) : QString();
}

QString ThresholdName(bool upper)
{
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
