// Whole curves: copy, paste, copy to all applications, the ready shapes and the advanced editor.
// Each change of values is one undoable step.
#include "form_tablet.h"

#include "form_edit.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "graph_view.h"
#include "ui_form_tablet.h"

#include <QStatusBar>

void TTabletForm::PMCopyClick()
{
    if (const Pen* shown = Doc->ShownPenValues()) {
        CopiedPen = *shown;
        ui->PMPaste->setEnabled(true);
    }
}

void TTabletForm::PMPasteClick()
{
    Doc->PasteCurve(CopiedPen);
}

void TTabletForm::PMEditorClick()
{
    TFormEdit* editor = Dialogs.Editor;
    if (!editor || !Doc->ShownPenValues())
        return;
    editor->LoadPens(Doc->ShownPen(), Doc->Pens());
    if (ModalSeam().RunDialog(*editor) == TFormEdit::Ok)
        Doc->SetCurves(editor->GetPens(), {Doc->ShownPen()}, tr("advanced editor"), tr("The advanced editor"));
    View->Redraw(); // drawn afresh where the dialog was
}

void TTabletForm::PMAllClick()
{
    const TCopyToAll copied = Doc->CopyToAllApplications();
    if (!copied.Done)
        return;
    QString text = copied.Changed == 1
        ? tr("Copied to all applications: 1 %1 pen changed.").arg(copied.Tool)
        : tr("Copied to all applications: %1 %2 pens changed.").arg(copied.Changed).arg(copied.Tool);
    if (copied.Clamped > 0)
        text += tr(" %1 of them hold a smaller pressure range and took the values clamped to it.").arg(copied.Clamped);
    ui->StatusBar->showMessage(text, 10000);
}

