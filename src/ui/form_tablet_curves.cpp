// Whole curves: copy, paste and the advanced editor.
#include "form_tablet.h"

#include "curve_values.h"
#include "form_edit.h"
#include "modal_seam.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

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
    APen pens = Graph->GetPens();
    if (ActivePen < 0 || ActivePen >= pens.size())
        return;
    // The curve only: the target keeps its name, resolution, profile and tablet. Values are
    // taken as they are, without scaling to the target's resolution.
    CopyCurveValues(CopiedPen, pens[ActivePen]);
    Graph->SetPens(pens);
    Graph->SelectPen(ActivePen);
}

void TTabletForm::PMEditorClick()
{
    if (!FormEdit)
        return;
    FormEdit->LoadPens(Graph->GetSelectedPen(), Graph->GetPens());
    if (ModalSeam().RunDialog(*FormEdit) == TFormEdit::Ok)
        Graph->SetPens(FormEdit->GetPens());
    Graph->SelectPen(ActivePen);
}
