// Every change of curve values: each checked by the rule for curve values, each one undo step.
#include "pen_document.h"

#include "curve_file.h"
#include "curve_rule.h"
#include "curve_shapes.h"
#include "curve_values.h"
#include "messages.h"
#include "pen_step.h"

#include <QCoreApplication>
#include <QUndoStack>

// An edit answers for the values it changes (EditBreaks, as the command line does): a break the
// file already held elsewhere in the pen stays the file's (the editor notes it) and does not
// block the edit.
bool TPenDocument::KeepsRule(const TCurves& curves, const QString& what) const
{
    QStringList reasons;
    int changedPens = 0;
    for (const auto& [target, pen] : curves) {
        if (SameCurve(CurrentPens.at(target), pen))
            continue; // a pen the edit leaves as it was answers for nothing
        ++changedPens;
        for (const TCurveBreak& b : EditBreaks(CurrentPens.at(target), pen))
            if (!reasons.contains(b.Why))
                reasons << b.Why;
    }
    if (reasons.isEmpty())
        return true;
    ShowMessage(tr("%1 would give %2 values that a pen cannot hold:\r\n\r\n%3\r\n\r\nNothing was changed.")
                    .arg(what, changedPens == 1 ? tr("this pen") : tr("the pens"), reasons.join(QStringLiteral("\r\n"))));
    return false;
}

// Every edit comes here: the rule first, then one step, which makes the change in its redo.
bool TPenDocument::Change(TCurves curves, const QString& what, const QString& refusedAs, int run)
{
    if (Held)
        return false;
    for (auto& [index, pen] : curves) {
        if (index < 0 || index >= CurrentPens.size())
            return false;
        // The curve only: the pen keeps its name, resolution, profile and tablet.
        Pen values = CurrentPens.at(index);
        CopyCurveValues(pen, values);
        pen = std::move(values);
    }
    if (!KeepsRule(curves, refusedAs))
        return false;
    QList<TPenValues> changes;
    for (const auto& [index, pen] : curves)
        if (!SameCurve(CurrentPens.at(index), pen))
            changes.append({index, CurrentPens.at(index), pen});
    if (changes.isEmpty())
        return true;
    Stack->push(new TPenStep(what, std::move(changes), PenShown,
                             [this](const QList<std::pair<int32_t, Pen>>& values, int32_t shown) { PutValues(values, shown); },
                             run));
    return true;
}

bool TPenDocument::SetCurves(const APen& pens, const QList<int>& touched, const QString& what, const QString& refusedAs)
{
    if (pens.size() != CurrentPens.size())
        return false;
    TCurves curves;
    for (int i : touched)
        if (i >= 0 && i < pens.size())
            curves.append({i, pens.at(i)});
    return Change(std::move(curves), what, refusedAs);
}

bool TPenDocument::SetCurve(int32_t index, const Pen& values, const QString& what, int run)
{
    return Change({{index, values}}, what, what, run);
}

// The document's pens stay as they were until the drag lets go: no other edit is taken meanwhile.
void TPenDocument::HoldShownPen(bool held)
{
    Held = held;
}

bool TPenDocument::PasteCurve(const Pen& copied)
{
    // Values are taken as they are, without scaling to the target's resolution.
    if (!ShownPenValues())
        return false;
    return Change({{PenShown, copied}}, tr("paste"), tr("Paste curve"));
}

TCopyToAll TPenDocument::CopyToAllApplications()
{
    TCopyToAll result;
    const Pen* from = ShownPenValues();
    if (!from)
        return result;
    // The same choice of pens and the same clamping as the command line's copy.
    const QList<int> targets = SameToolPens(CurrentPens, PenShown);
    TCurves curves;
    for (int target : targets) {
        Pen pen = CurrentPens.at(target);
        const bool clipped = CopyCurveClamped(*from, pen) > 0;
        if (!SameCurve(CurrentPens.at(target), pen)) {
            ++result.Changed;
            result.Clamped += clipped;
        }
        curves.append({target, std::move(pen)});
    }
    result.Tool = from->ButtonName;
    result.Done = Change(std::move(curves), tr("copy to all applications"), tr("Copy curve to all applications"));
    return result;
}

bool TPenDocument::ApplyShape(const CurveShape& shape)
{
    const Pen* shown = ShownPenValues();
    if (!shown)
        return false;
    const QString name = QCoreApplication::translate("CurveShapes", shape.Name);
    return Change({{PenShown, WithCurveShape(*shown, shape)}}, tr("curve shape %1").arg(name), tr("Curve shape %1").arg(name));
}

bool TPenDocument::TakeCurve(const TCurveFile& curve, const QString& what, const QString& from)
{
    const Pen* shown = ShownPenValues();
    if (!shown)
        return false;
    Pen pen = *shown;
    ApplyCurveFile(curve, pen);
    return Change({{PenShown, pen}}, what, from);
}

void TPenDocument::PutValues(const QList<std::pair<int32_t, Pen>>& values, int32_t shown)
{
    QList<int> indices;
    for (const auto& [index, pen] : values)
        if (index >= 0 && index < CurrentPens.size()) {
            CopyCurveValues(pen, CurrentPens[index]);
            indices.append(index);
        }
    emit PensChanged(indices);
    if (shown != PenShown)
        ShowPen(shown);
    TellModified();
}
