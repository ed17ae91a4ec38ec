// Every curve of the file out as one set, a set taken in through its preview, and the notice of
// curves the driver holds in place of those Stylarix applied (a reset, an update, a reinstall).
#include "form_tablet.h"

#include "applied_sets.h"
#include "curve_file.h"
#include "curve_set.h"
#include "curve_set_preview.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "menu_items.h"
#include "save_target.h"
#include "pen_match.h"
#include "reset_notice.h"
#include "ui_form_tablet.h"

#include <QDir>
#include <QFileInfo>

namespace {
QString SetFilter() { return TTabletForm::tr("Stylarix curve sets (*%1)").arg(QLatin1String(CurveSetSuffix)); }
QString NothingChanged() { return QStringLiteral("\r\n\r\n") + TTabletForm::tr("Nothing was changed."); }

} // namespace

void TTabletForm::MenuMExportAllClick()
{
    if (!Doc->IsValid())
        return;
    const std::optional<TSaveTarget> target =
        ChooseSaveTarget(this, "ExportAllDialog",
                         {tr("Export all curves"), SetFilter(), QLatin1String(CurveSetSuffix),
                          QFileInfo(Doc->FileName()).completeBaseName() + QLatin1String(CurveSetSuffix),
                          tr("The curves were not exported to %1: %2."),
                          tr("%1 already exists.\r\n\r\nReplace it with these curves?")},
                         Doc->FileName(), LastFolder);
    if (!target)
        return;
    // The curves as the window shows them, as the export of one curve takes them.
    const APen pens = Doc->Pens();
    QList<int32_t> leftOut;
    TCurveSet set = CurveSetOf(pens, Doc->Tablets(), Doc->Apps(), &leftOut);
    set.Source = Native(Doc->FileName());
    set.Written = QDateTime::currentDateTime();
    try {
        WriteCurveFile(target->Path, CurveSetText(set), target->Exists);
    } catch (const std::exception& e) {
        ShowMessage(tr("Unable to export the curves to %1:\r\n\r\n%2").arg(Native(target->Path), QString::fromUtf8(e.what())));
        return;
    }
    if (!leftOut.isEmpty()) {
        // A set holds only curves an import may take: the others are named, not carried along.
        const QList<TPenPlace> places = PlacesOf(pens, Doc->Tablets(), Doc->Apps());
        QStringList rows;
        for (int32_t i : leftOut)
            rows << PlaceText(places.at(i));
        ShowMessage(tr("These curves were left out, as no import could take them:\r\n\r\n%1").arg(rows.join(QStringLiteral("\r\n"))));
    }
    ui->StatusBar->showMessage(tr("%1 curves exported to %2").arg(set.Curves.size()).arg(Native(target->Path)), 10000);
}

void TTabletForm::MenuMImportAllClick()
{
    if (!Doc->IsValid())
        return;
    const std::optional<QString> chosen = ChooseFileToOpen(this, "ImportAllDialog", tr("Import curves"), SetFilter(), LastFolder);
    if (!chosen)
        return;
    const std::variant<QByteArray, QString> bytes = ReadCurveFileBytes(*chosen, InputLimit::CurveSet);
    if (const QString* why = std::get_if<QString>(&bytes)) {
        ShowMessage(tr("Unable to read %1:\r\n\r\n%2").arg(Native(*chosen), *why) + NothingChanged());
        return;
    }
    const std::variant<TCurveSet, QString> read = ReadCurveSet(std::get<QByteArray>(bytes));
    if (const QString* why = std::get_if<QString>(&read)) {
        ShowMessage(tr("%1 holds no curve set that Stylarix can use (%2).").arg(Native(*chosen), *why) + NothingChanged());
        return;
    }
    const QString intro = tr("Curves of %1 onto %2.").arg(QFileInfo(*chosen).fileName(), QFileInfo(Doc->FileName()).fileName());
    if (ImportThroughPreview(*Doc, this, std::get<TCurveSet>(read), intro, Native(*chosen)))
        ui->StatusBar->showMessage(tr("Curves imported from %1").arg(Native(*chosen)), 10000);
}
