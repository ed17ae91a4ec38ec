// Choosing a tablet and an application, and relaying the pointer over the graph.
#include "form_tablet.h"

#include "pen_document.h"
#include "label_text.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

#include <QStatusBar>
#include <cmath>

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
    CopyCaptions();
}

void TTabletForm::ImageMouseMove(int32_t x, int32_t y)
{
    PointerAt = QPoint(x, y);
    Graph->MouseMove(x, y);
    CopyCaptions();
}

void TTabletForm::ImageMouseUp()
{
    Graph->MouseUp();
    CopyCaptions();
    EndEdit(tr("drag"));
}

void TTabletForm::ImagePointerLeft()
{
    PointerAt.reset();
    RefreshReadout();
}

void TTabletForm::RefreshReadout()
{
    Graph->RefreshCaptions(PointerAt);
    CopyCaptions();
}

// A caption longer than its designed room (a longer word, a larger font) pushes the value after
// it to the right instead of covering it; a shorter one lets it back to its designed place.
void TTabletForm::KeepReadoutApart()
{
    QLabel* const row[] = {ui->LabelOP, ui->LabelPX, ui->LabelIP, ui->LabelPY};
    const int gap = fontMetrics().averageCharWidth();
    for (int i = 1; i < int(std::size(row)); ++i) {
        QLabel* label = row[i];
        // Kept as a share of the row's width, which the DPI scaling keeps too.
        const double across = label->parentWidget()->width();
        if (!label->property("designedAt").isValid())
            label->setProperty("designedAt", label->x() / across);
        const int designed = int(std::lround(label->property("designedAt").toDouble() * across));
        const int after = row[i - 1]->x() + row[i - 1]->sizeHint().width() + gap;
        label->move(std::max(designed, after), label->y());
    }
}

void TTabletForm::CopyCaptions()
{
    const TCaptions captions = Graph->GetCaptions();
    SetLabelText(ui->LabelOP, captions.OpacityCaption);
    SetLabelText(ui->LabelIP, captions.ForceCaption);
    SetLabelText(ui->LabelPX, captions.OpacityValue);
    SetLabelText(ui->LabelPY, captions.ForceValue);
    SetLabelText(ui->LabelPt, captions.Info);
    KeepReadoutApart();
    // At once, so that the values follow a drag without waiting for the event loop.
    ui->LabelOP->repaint();
    ui->LabelIP->repaint();
    ui->LabelPX->repaint();
    ui->LabelPY->repaint();
}
