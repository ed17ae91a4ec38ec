// Choosing a tablet and an application, and relaying the pointer over the graph.
#include "form_tablet.h"

#include "pen_document.h"
#include "graph_readout.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

#include <QStatusBar>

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

void TTabletForm::ImageMouseDown(int32_t x, int32_t y)
{
    BeginEdit(); // the pens as they were before the press
    Graph->MouseDown(x, y);
    // The handle grabbed becomes the one the keys move.
    if (Graph->IsDragging())
        Graph->SetCurrentHandle(Graph->GetDragTarget());
    else if (Graph->GetThresholdLock() && Graph->IsOnThresholdMarker(x, y))
        ui->StatusBar->showMessage(tr("The threshold points are locked. To move them, clear %1 \u2192 \u201c%2\u201d.")
                                       .arg(ui->PNSettings->title().remove(QLatin1Char('&')),
                                            ui->PNMDisable->text().remove(QLatin1Char('&'))),
                                   10000);
    Readout->Copy();
}

void TTabletForm::ImageMouseMove(int32_t x, int32_t y)
{
    Readout->PointerMoved(QPoint(x, y));
    Graph->MouseMove(x, y);
    Readout->Copy();
}

void TTabletForm::ImageMouseUp()
{
    Graph->MouseUp();
    Readout->Copy();
    EndEdit(tr("drag"));
}
