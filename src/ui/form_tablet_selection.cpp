// Choosing a tablet and an application, and relaying the pointer over the graph.
#include "form_tablet.h"

#include "app_rows.h"
#include "data_class.h"
#include "label_text.h"
#include "ui_draw.h"
#include "ui_form_tablet.h"

#include <QStatusBar>
#include <cmath>

namespace {
QList<TAppRow> RowsOf(const TFileHandler* file, const APen& pens, int32_t activeTablet)
{
    if (!file)
        return {};
    const ATabletInfo tablets = file->GetTablets();
    if (activeTablet < 0 || activeTablet >= tablets.size())
        return {};
    return ApplicationRows(pens, file->GetApps(), tablets.at(activeTablet).TabletIndex);
}
} // namespace

void TTabletForm::CBoxTabletChange()
{
    // A copied curve is pasted only within the tablet it came from.
    ui->PMPaste->setEnabled(false);
    ActiveTablet = ui->CBoxTablet->currentIndex();
    ui->ComboBox->clear();
    for (const TAppRow& row : RowsOf(PrefFile.get(), Graph->GetPens(), ActiveTablet))
        ui->ComboBox->addItem(row.Text);
    ui->ComboBox->setCurrentIndex(ui->ComboBox->count() > 0 ? 0 : -1);
    ComboBoxChange();
}

void TTabletForm::ComboBoxChange()
{
    const int row = ui->ComboBox->currentIndex();
    const QList<TAppRow> rows = RowsOf(PrefFile.get(), Graph->GetPens(), ActiveTablet);
    // With no row there is no pen to show: the previous index may belong to another tablet or
    // lie beyond a newly loaded array.
    ActivePen = (row >= 0 && row < rows.size()) ? rows.at(row).PenIndex : -1;
    Graph->SelectPen(ActivePen);
    emit ShownCurveChanged();
}

// Shows pen index with its tablet and application selected, as a person would choose them.
void TTabletForm::ShowPen(int32_t index)
{
    const APen pens = Graph->GetPens();
    const ATabletInfo tablets = PrefFile ? PrefFile->GetTablets() : ATabletInfo();
    if (index < 0 || index >= pens.size())
        return;
    if (index != ActivePen) {
        for (qsizetype t = 0; t < tablets.size(); ++t) {
            if (tablets.at(t).TabletIndex != pens.at(index).TabletIndex)
                continue;
            if (t != ActiveTablet) {
                ui->CBoxTablet->setCurrentIndex(int(t));
                CBoxTabletChange();
            }
            break;
        }
        const QList<TAppRow> rows = RowsOf(PrefFile.get(), pens, ActiveTablet);
        for (qsizetype r = 0; r < rows.size(); ++r)
            if (rows.at(r).PenIndex == index) {
                ui->ComboBox->setCurrentIndex(int(r));
                break;
            }
        ComboBoxChange();
        return;
    }
    Graph->SelectPen(ActivePen);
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
