// Choosing a tablet and an application, the two lists following the document, and relaying the
// pointer over the graph.
#include "form_tablet.h"

#include "graph_view.h"
#include "pen_document.h"
#include "ui_form_tablet.h"

void TTabletForm::CBoxTabletChange()
{
    // A copied curve is pasted only within the tablet it came from.
    ui->PMPaste->setEnabled(false);
    Doc->ShowTablet(ui->CBoxTablet->currentIndex());
}

void TTabletForm::ComboBoxChange()
{
    Doc->ShowRow(ui->ComboBox->currentIndex());
}

void TTabletForm::ImageMouseDown(int32_t x, int32_t y) { View->MouseDown(x, y); }
void TTabletForm::ImageMouseMove(int32_t x, int32_t y) { View->MouseMove(x, y); }
void TTabletForm::ImageMouseUp() { View->MouseUp(); }
