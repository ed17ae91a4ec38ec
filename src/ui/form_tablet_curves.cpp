// Whole curves: copy, paste, copy to all applications, the ready shapes and the advanced editor.
// Each change of values is one undoable step.
#include "form_tablet.h"

#include "curve_rule.h"
#include "curve_shapes.h"
#include "curve_values.h"
#include "form_edit.h"
#include "messages.h"
#include "modal_seam.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

#include <QCoreApplication>
#include <QStatusBar>

void TTabletForm::PMCopyClick()
{
    const APen pens = Graph->GetPens();
    if (ActivePen < 0 || ActivePen >= pens.size())
        return;
    CopiedPen = pens.at(ActivePen);
    ui->PMPaste->setEnabled(true);
}

void TTabletForm::PMPasteClick()
{
    const APen before = Graph->GetPens();
    APen pens = before;
    if (ActivePen < 0 || ActivePen >= pens.size())
        return;
    // The curve only: the target keeps its name, resolution, profile and tablet. Values are
    // taken as they are, without scaling to the target's resolution.
    CopyCurveValues(CopiedPen, pens[ActivePen]);
    if (!CurvesKeepRule(pens, {ActivePen}, QStringLiteral("Paste curve")))
        return;
    Graph->SetPens(pens);
    Graph->SelectPen(ActivePen);
    RecordStep(tr("paste"), before, {ActivePen});
}

void TTabletForm::PMEditorClick()
{
    if (!FormEdit)
        return;
    const APen before = Graph->GetPens();
    FormEdit->LoadPens(Graph->GetSelectedPen(), before);
    if (ModalSeam().RunDialog(*FormEdit) == TFormEdit::Ok)
        Graph->SetPens(FormEdit->GetPens());
    Graph->SelectPen(ActivePen);
    RecordStep(tr("advanced editor"), before, {Graph->GetSelectedPen()});
}

void TTabletForm::PMAllClick()
{
    const APen before = Graph->GetPens();
    if (ActivePen < 0 || ActivePen >= before.size())
        return;
    // The same choice of pens and the same clamping as the command line's copy.
    const QList<int> targets = SameToolPens(before, ActivePen);
    APen pens = before;
    int changed = 0, clamped = 0;
    for (int target : targets) {
        const bool clipped = CopyCurveClamped(before.at(ActivePen), pens[target]) > 0;
        if (!SameCurve(before.at(target), pens.at(target))) {
            ++changed;
            clamped += clipped;
        }
    }
    if (!CurvesKeepRule(pens, targets, QStringLiteral("Copy curve to all applications")))
        return;
    Graph->SetPens(pens);
    RecordStep(tr("copy to all applications"), before, targets);
    const QString tool = before.at(ActivePen).ButtonName;
    QString text = changed == 1 ? tr("Copied to all applications: 1 %1 pen changed.").arg(tool)
                                : tr("Copied to all applications: %1 %2 pens changed.").arg(changed).arg(tool);
    if (clamped > 0)
        text += tr(" %1 of them hold a smaller pressure range and took the values clamped to it.").arg(clamped);
    ui->StatusBar->showMessage(text, 10000);
}

void TTabletForm::PMShapeClick(const CurveShape& shape)
{
    const APen before = Graph->GetPens();
    if (ActivePen < 0 || ActivePen >= before.size())
        return;
    APen pens = before;
    pens[ActivePen] = WithCurveShape(before.at(ActivePen), shape);
    if (!CurvesKeepRule(pens, {ActivePen}, QStringLiteral("Curve shape ") + QLatin1String(shape.Name)))
        return;
    Graph->SetPens(pens);
    Graph->SelectPen(ActivePen);
    RecordStep(tr("curve shape %1").arg(QCoreApplication::translate("CurveShapes", shape.Name)), before, {ActivePen});
}

bool TTabletForm::CurvesKeepRule(const APen& pens, const QList<int>& targets, const QString& what)
{
    QStringList reasons;
    for (int target : targets)
        for (const TCurveBreak& b : CurveRuleBreaks(pens.at(target)))
            if (!reasons.contains(b.Why))
                reasons << b.Why;
    if (reasons.isEmpty())
        return true;
    ShowMessage(QStringLiteral("%1 would give %2 values that a pen cannot hold:\r\n\r\n%3\r\n\r\nNothing was changed.")
                    .arg(what, targets.size() == 1 ? QStringLiteral("this pen") : QStringLiteral("the pens"),
                         reasons.join(QStringLiteral("\r\n"))));
    return false;
}
