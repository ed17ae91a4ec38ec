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

namespace {
QList<int> EveryPen(const APen& pens)
{
    QList<int> all(pens.size());
    for (qsizetype i = 0; i < pens.size(); ++i)
        all[i] = int(i);
    return all;
}
} // namespace

// An edit answers for the values it changes (EditBreaks, as the command line does): a break the
// file already held elsewhere in the pen stays the file's (the editor notes it) and does not
// block the edit.
bool TPenDocument::KeepsRule(const APen& pens, const QList<int>& targets, const QString& what) const
{
    QStringList reasons;
    int changedPens = 0;
    for (int target : targets) {
        if (target < 0 || target >= pens.size() || target >= CurrentPens.size())
            continue;
        if (SameCurve(CurrentPens.at(target), pens.at(target)))
            continue; // a pen the edit leaves as it was answers for nothing
        ++changedPens;
        for (const TCurveBreak& b : EditBreaks(CurrentPens.at(target), pens.at(target)))
            if (!reasons.contains(b.Why))
                reasons << b.Why;
    }
    if (reasons.isEmpty())
        return true;
    ShowMessage(tr("%1 would give %2 values that a pen cannot hold:\r\n\r\n%3\r\n\r\nNothing was changed.")
                    .arg(what, changedPens == 1 ? tr("this pen") : tr("the pens"), reasons.join(QStringLiteral("\r\n"))));
    return false;
}

void TPenDocument::Record(const QString& what, const APen& before, const APen& after, const QList<int>& touched)
{
    QList<TPenValues> changes = ChangedPens(before, after, touched);
    CurrentPens = after;
    if (changes.isEmpty()) {
        TellModified();
        return;
    }
    QList<int> indices;
    indices.reserve(changes.size());
    for (const TPenValues& c : changes)
        indices.append(c.Index);
    Stack->push(new TPenStep(what, std::move(changes), PenShown,
                             [this](const QList<std::pair<int32_t, Pen>>& values, int32_t shown) { PutValues(values, shown); }));
    emit PensChanged(indices);
    TellModified();
}

bool TPenDocument::SetCurves(const APen& pens, const QList<int>& touched, const QString& what, const QString& refusedAs)
{
    if (Editing || pens.size() != CurrentPens.size() || !KeepsRule(pens, touched, refusedAs))
        return false;
    APen after = CurrentPens;
    for (int i : touched)
        if (i >= 0 && i < after.size())
            CopyCurveValues(pens.at(i), after[i]);
    const APen before = CurrentPens;
    Record(what, before, after, touched);
    return true;
}

bool TPenDocument::SetCurve(int32_t index, const Pen& values, const QString& what)
{
    if (index < 0 || index >= CurrentPens.size())
        return false;
    APen pens = CurrentPens;
    CopyCurveValues(values, pens[index]);
    return SetCurves(pens, {index}, what, what);
}

// The document's pens stay as they were until the edit ends: no other edit is taken meanwhile.
void TPenDocument::BeginContinuousEdit()
{
    Editing = true;
}

void TPenDocument::EndContinuousEdit(const APen& after, const QString& what)
{
    if (!Editing)
        return;
    Editing = false;
    const APen before = CurrentPens;
    if (after.size() != before.size())
        return;
    const QList<int> touched = EveryPen(after);
    if (!KeepsRule(after, touched, what)) {
        emit PensChanged(touched); // the view that made the edit shows the values kept
        return;
    }
    Record(what, before, after, touched);
}

bool TPenDocument::PasteCurve(const Pen& copied)
{
    // The curve only: the target keeps its name, resolution, profile and tablet. Values are
    // taken as they are, without scaling to the target's resolution.
    if (!ShownPenValues())
        return false;
    APen pens = CurrentPens;
    CopyCurveValues(copied, pens[PenShown]);
    return SetCurves(pens, {PenShown}, tr("paste"), tr("Paste curve"));
}

TCopyToAll TPenDocument::CopyToAllApplications()
{
    TCopyToAll result;
    const Pen* from = ShownPenValues();
    if (!from)
        return result;
    // The same choice of pens and the same clamping as the command line's copy.
    const QList<int> targets = SameToolPens(CurrentPens, PenShown);
    APen pens = CurrentPens;
    for (int target : targets) {
        const bool clipped = CopyCurveClamped(*from, pens[target]) > 0;
        if (!SameCurve(CurrentPens.at(target), pens.at(target))) {
            ++result.Changed;
            result.Clamped += clipped;
        }
    }
    result.Tool = from->ButtonName;
    result.Done = SetCurves(pens, targets, tr("copy to all applications"), tr("Copy curve to all applications"));
    return result;
}

bool TPenDocument::ApplyShape(const CurveShape& shape)
{
    const Pen* shown = ShownPenValues();
    if (!shown)
        return false;
    const QString name = QCoreApplication::translate("CurveShapes", shape.Name);
    APen pens = CurrentPens;
    pens[PenShown] = WithCurveShape(*shown, shape);
    return SetCurves(pens, {PenShown}, tr("curve shape %1").arg(name), tr("Curve shape %1").arg(name));
}

bool TPenDocument::TakeCurve(const TCurveFile& curve, const QString& what, const QString& from)
{
    if (!ShownPenValues())
        return false;
    APen pens = CurrentPens;
    ApplyCurveFile(curve, pens[PenShown]);
    return SetCurves(pens, {PenShown}, what, from);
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
    ShowPen(shown);
    TellModified();
}
