/*
 * Carries out one save under another name: ChooseSaveTarget settles the path, WriteDocumentAs
 * writes to it, and the outcome goes to a message, the status bar or both.
 */
#include "save_as_command.h"

#include "document_writes.h"
#include "form_tablet.h"
#include "messages.h"
#include "pen_document.h"
#include "save_target.h"
#include "write_questions.h"

#include <QFileInfo>
#include <QStatusBar>

void SaveDocumentAs(TPenDocument& document, QWidget* parent, QString& folder, QStatusBar* status)
{
    if (!document.IsValid())
        return;
    const QString loaded = document.FileName();
    const std::optional<TSaveTarget> target =
        ChooseSaveTarget(parent, "SaveAsDialog",
                         {TTabletForm::tr("Save as"), TTabletForm::tr("Dat (*.dat)"), QStringLiteral(".dat"),
                          QFileInfo(loaded).fileName(), TTabletForm::tr("The curves were not saved to %1: %2."),
                          TTabletForm::tr("%1 already exists.\r\n\r\nReplace it with these curves?")},
                         loaded, folder);
    // A refused path has already been explained by ChooseSaveTarget, so an empty result ends here
    // silently.
    if (!target)
        return;
    TWindowQuestions questions(parent);
    const TWriteEnd end = WriteDocumentAs(document, target->Path, questions);
    if (!end.Message.isEmpty())
        ShowMessage(end.Message);
    // Both paths go into a single arg call, so a "%2" inside the first file name is not taken for
    // a placeholder.
    if (end.Written)
        status->showMessage(TTabletForm::tr("Saved to %1. %2 is left as it was.").arg(Native(target->Path), Native(loaded)));
}
