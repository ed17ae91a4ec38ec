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

// The two lists show the document's tablet and row; filled by the program, they stay quiet.
void TTabletForm::FillApplications()
{
    const int tablet = Doc->ShownTablet();
    if (tablet >= 0 && ui->CBoxTablet->currentIndex() != tablet) {
        ui->PMPaste->setEnabled(false); // a copied curve is pasted only within its own tablet
        ui->CBoxTablet->setCurrentIndex(tablet);
    }
    const QList<TAppRow>& rows = Doc->ShownTabletRows();
    bool same = ui->ComboBox->count() == rows.size();
    for (qsizetype r = 0; same && r < rows.size(); ++r)
        same = ui->ComboBox->itemText(int(r)) == rows.at(r).Text;
    if (!same) {
        ui->ComboBox->clear();
        for (const TAppRow& row : rows)
            ui->ComboBox->addItem(row.Text);
    }
    ui->ComboBox->setCurrentIndex(Doc->ShownRow());
}
