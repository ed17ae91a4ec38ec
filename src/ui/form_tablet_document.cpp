// The window as a view of its document: the lists, the graph and the title's mark follow what the
// document says, whoever changed it (an edit here, an undo, the tester choosing a tool end).
#include "form_tablet.h"

#include "pen_document.h"
#include "ui_form_tablet.h"

#include <QUndoStack>

void TTabletForm::ObserveDocument()
{
    connect(Doc, &TPenDocument::ShownPenChanged, this, &TTabletForm::FillApplications);
    connect(Doc, &TPenDocument::ModifiedChanged, this, &QWidget::setWindowModified);
    connect(Doc, &TPenDocument::Loaded, this, &TTabletForm::DocumentLoaded);
}

void TTabletForm::DocumentLoaded()
{
    ui->PMPaste->setEnabled(false); // a copied curve is pasted only within its own file
    ui->ComboBox->clear();
    ui->CBoxTablet->clear();
    for (const TabletInfo& tablet : Doc->Tablets())
        ui->CBoxTablet->addItem(tablet.TabletName);
}

int32_t TTabletForm::GetActiveTablet() const { return Doc->ShownTablet(); }
int32_t TTabletForm::GetActivePen() const { return Doc->ShownPen(); }
const TFileHandler* TTabletForm::GetPrefFile() const { return Doc->File(); }
QUndoStack* TTabletForm::GetUndoStack() const { return Doc->UndoStack(); }

QString TTabletForm::GetShownRowText() const
{
    return Doc->ShownRowText();
}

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
