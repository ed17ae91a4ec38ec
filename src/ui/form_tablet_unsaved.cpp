// Unsaved changes: the title's mark while the shown curves differ from the file's, and the
// question before anything would drop them.
#include "form_tablet.h"

#include "backup_history_window.h"
#include "pen_document.h"
#include "modal_seam.h"
#include "pressure_tester.h"
#include "ui_form_tablet.h"

#include <QCloseEvent>
#include <QDir>

bool TTabletForm::SettleUnsavedChanges()
{
    if (Doc->IsHeld())
        return true; // the drag ends first, and its release asks nothing
    if (!Doc->IsModified())
        return true;
    // The same write as the window's own button: Apply for the driver's file, Save for another.
    const bool driverFile = DriverFile;
    const QString text = (driverFile ? tr("The curves shown here have not been applied to %1.\r\n\r\n"
                                                      "Apply them now (please close all tablet-related applications "
                                                      "first), discard them, or cancel?")
                                     : tr("The curves shown here have not been saved to %1.\r\n\r\n"
                                                      "Save them now, discard them, or cancel?"))
                             .arg(QDir::toNativeSeparators(Doc->FileName()));
    const QStringList buttons{driverFile ? tr("&Apply") : tr("&Save"), tr("&Discard"),
                              tr("Cancel")};
    switch (ModalSeam().AskChoice(this, text, tr("Unsaved changes"), buttons, 0, 2)) {
    case 0:
        // Goes on only when the file now holds them: a failed or cancelled write keeps them here.
        return WriteNow(driverFile ? TWriteKind::Apply : TWriteKind::Save);
    case 1:
        return true;
    default:
        return false;
    }
}

void TTabletForm::closeEvent(QCloseEvent* event)
{
    if (!SettleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // The tester and the history are this window's tool windows: they go with it.
    for (QWidget* tool : {static_cast<QWidget*>(Tester), static_cast<QWidget*>(History)})
        if (tool)
            tool->close();
    event->accept();
}
