/*
 * Finds the curve values of a pen that leave their range or cross, and separates the breaks an
 * edit answers for from those it merely found. CurveRuleBreaks tests one pen; EditBreaks compares
 * two and keeps the later pen's breaks that involve a changed value. No pen is altered here, and
 * each break carries its finished text.
 */
#include "curve_rule.h"

#include "curve_values.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// These must follow the order of CurveFields: the crossed break's fields, labels and place in the
// list depend on them.
constexpr int Upper = 6, Lower = 7; // in CurveFields

QList<TCurveBreak> Filter(const QList<TCurveBreak>& breaks, TCurveFieldSet edited, bool touching)
{
    QList<TCurveBreak> kept;
    for (const TCurveBreak& b : breaks) {
        // One edited field is enough, so a crossed break counts as touched when only one of the
        // two thresholds was edited.
        const bool touches = std::any_of(b.Fields.begin(), b.Fields.end(), [&](int f) { return edited.test(size_t(f)); });
        if (touches == touching)
            kept.append(b);
    }
    return kept;
}
} // namespace

QList<TCurveBreak> CurveRuleBreaks(const Pen& pen, const QStringList& names)
{
    const auto name = [&](int f) {
        // A list of any other length is ignored, which keeps names.at(f) in range.
        return names.size() == int(std::size(CurveFields)) ? names.at(f) : QString::fromLatin1(CurveFields[f].Name);
    };
    // A resolution below 0 leaves 0 the only value, as clamping makes it.
    const int32_t top = std::max(pen.PressureResolution, 0);
    QList<TCurveBreak> breaks;
    for (int f = 0; f < int(std::size(CurveFields)); ++f) {
        const int32_t v = pen.*CurveFields[f].Member;
        if (v < 0 || v > top)
            breaks.append({TCurveBreak::OutOfRange, {f},
                           QCoreApplication::translate("CurveRule", "%1: %2 is outside this pen's range 0 to %3").arg(name(f)).arg(v).arg(top)});
    }
    if (pen.LowerPressureThreshold > pen.UpperPressureThreshold) {
        const TCurveBreak crossed{TCurveBreak::Crossed, {Upper, Lower},
                                  QCoreApplication::translate("CurveRule", "%1: %2 is above %3 (%4)")
                                      .arg(name(Lower))
                                      .arg(pen.LowerPressureThreshold)
                                      .arg(name(Upper))
                                      .arg(pen.UpperPressureThreshold)};
        // In record order: after the range of the upper threshold, before that of the lower.
        auto at = std::find_if(breaks.begin(), breaks.end(), [](const TCurveBreak& b) { return b.Fields.first() == Lower; });
        // With resolution 100, upper 50 and lower 200, this goes before the lower threshold's
        // range break. Without such a break, find_if gives end() and it is appended.
        breaks.insert(at, crossed);
    }
    return breaks;
}

QList<TCurveBreak> BreaksTouching(const QList<TCurveBreak>& breaks, TCurveFieldSet edited)
{
    return Filter(breaks, edited, true);
}

QList<TCurveBreak> BreaksNotTouching(const QList<TCurveBreak>& breaks, TCurveFieldSet edited)
{
    return Filter(breaks, edited, false);
}

TCurveFieldSet ChangedCurveFields(const Pen& before, const Pen& after)
{
    TCurveFieldSet changed;
    for (int i = 0; i < int(std::size(CurveFields)); ++i)
        changed[size_t(i)] = before.*CurveFields[i].Member != after.*CurveFields[i].Member;
    return changed;
}

QList<TCurveBreak> EditBreaks(const Pen& before, const Pen& after)
{
    const TCurveFieldSet changed = ChangedCurveFields(before, after);
    // If lower 60 already stood above upper 50, changing another value reports nothing, but moving
    // lower to 55 reports the crossing, since that edit touched it.
    return changed.none() ? QList<TCurveBreak>() : BreaksTouching(CurveRuleBreaks(after), changed);
}

QString CurveBreakText(const QList<TCurveBreak>& breaks, const QString& separator)
{
    QStringList texts;
    for (const TCurveBreak& b : breaks)
        texts << b.Why;
    return texts.join(separator);
}
