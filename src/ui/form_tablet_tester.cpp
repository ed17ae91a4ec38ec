// The pressure tester's item in the graph's menu, and the switch to the tool end in use.
#include "form_tablet.h"

#include "pen_match.h"
#include "pressure_tester.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"
#include "window_position.h"

void TTabletForm::PMTestPressureClick()
{
    if (!Tester)
        Tester = new TPressureTester(this);
    ShowToolWindow(Tester, this);
}

bool TTabletForm::ShowToolEnd(bool eraser)
{
    const int32_t index = ToolEndPen(Graph->GetPens(), ActivePen, eraser);
    if (index < 0)
        return false;
    if (index != ActivePen && !Graph->IsDragging()) {
        EndEdit(tr("key move"));
        ShowPen(index);
    }
    return index == ActivePen;
}

QString TTabletForm::GetShownRowText() const
{
    return ActivePen >= 0 ? ui->ComboBox->currentText() : QString();
}
