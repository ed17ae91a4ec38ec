// One curve out of the window and into it: curve files (.stylarix-curve) and the same JSON as
// text on the clipboard, so that a curve can travel in a message.
#include "form_tablet.h"

#include "curve_file.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "menu_items.h"
#include "save_target.h"
#include "ui_form_tablet.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QStatusBar>

namespace {
QString CurveFilter() { return TTabletForm::tr("Stylarix curves (*%1)").arg(QLatin1String(CurveFileSuffix)); }
// The row's text as a file name on any system.
QString FileNameOf(QString text)
{
    static const QString unsafe = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : text)
        if (unsafe.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return text.trimmed().isEmpty() ? TTabletForm::tr("curve") : text.trimmed();
}


// Takes a curve document into the shown pen as the step what; from names the source in the
// refusal. False, changing nothing, when it holds no usable curve.
bool TakeCurve(TPenDocument& doc, const QByteArray& text, const QString& what, const QString& from)
{
    const std::variant<TCurveFile, QString> read = ReadCurveFile(text);
    if (const QString* why = std::get_if<QString>(&read)) {
        // The user's words first, the reader's detail after them.
        const QString notCurve = QStringLiteral("not a curve: ");
        const QString text = why->startsWith(notCurve)
            ? TTabletForm::tr("%1 is not a curve file (%2).").arg(from, why->mid(notCurve.size()))
            : TTabletForm::tr("%1 holds a curve that Stylarix cannot use (%2).").arg(from, *why);
        ShowMessage(text + QStringLiteral("\r\n\r\n") + TTabletForm::tr("Nothing was changed."));
        return false;
    }
    return doc.TakeCurve(std::get<TCurveFile>(read), what, from);
}
} // namespace

void TTabletForm::PMExportClick()
{
    if (!Doc->ShownPenValues())
        return;
    const std::optional<TSaveTarget> target =
        ChooseSaveTarget(this, "ExportDialog",
                         {tr("Export curve"), CurveFilter(), QLatin1String(CurveFileSuffix),
                          FileNameOf(Doc->ShownRowText()) + QLatin1String(CurveFileSuffix),
                          tr("The curve was not exported to %1: %2."),
                          tr("%1 already exists.\r\n\r\nReplace it with this curve?")},
                         Doc->FileName(), LastFolder);
    if (!target)
        return;
    try {
        WriteCurveFile(target->Path, CurveFileText(*Doc->ShownPenValues(), Doc->ShownRowText()), target->Exists);
    } catch (const std::exception& e) {
        ShowMessage(tr("Unable to export the curve to %1:\r\n\r\n%2").arg(Native(target->Path), QString::fromUtf8(e.what())));
        return;
    }
    ui->StatusBar->showMessage(tr("Curve exported to %1").arg(Native(target->Path)), 10000);
}

void TTabletForm::PMImportClick()
{
    if (!Doc->ShownPenValues())
        return;
    const std::optional<QString> chosen = ChooseFileToOpen(this, "ImportDialog", tr("Import curve"), CurveFilter(), LastFolder);
    if (!chosen)
        return;
    const std::variant<QByteArray, QString> read = ReadCurveFileBytes(*chosen);
    if (const QString* why = std::get_if<QString>(&read)) {
        ShowMessage(tr("Unable to read %1:\r\n\r\n%2\r\n\r\nNothing was changed.").arg(Native(*chosen), *why));
        return;
    }
    const QByteArray& text = std::get<QByteArray>(read);
    if (TakeCurve(*Doc, text, tr("import curve"), Native(*chosen)))
        ui->StatusBar->showMessage(tr("Curve imported from %1").arg(Native(*chosen)), 10000);
}

void TTabletForm::PMCopyTextClick()
{
    const Pen* shown = Doc->ShownPenValues();
    if (!shown)
        return;
    QGuiApplication::clipboard()->setText(QString::fromUtf8(CurveFileText(*shown, Doc->ShownRowText())));
    ui->StatusBar->showMessage(tr("Curve copied as text"), 10000);
}

void TTabletForm::PMPasteTextClick()
{
    if (!Doc->ShownPenValues())
        return;
    if (TakeCurve(*Doc, QGuiApplication::clipboard()->text().toUtf8(), tr("paste curve text"),
                  tr("The clipboard")))
        ui->StatusBar->showMessage(tr("Curve pasted from text"), 10000);
}
