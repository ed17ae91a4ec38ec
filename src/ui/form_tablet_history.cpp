// The backup history window's item in the gear menu, its preview on this window's graph, and the
// restore of any backup from it.
#include "form_tablet.h"

#include "backup_history_window.h"
#include "desktop_tablets.h"
#include "messages.h"
#include "modal_seam.h"
#include "pen_document.h"
#include "graph_view.h"
#include "ui_draw.h"
#include "window_position.h"
#include "workflows.h"

#include <QEvent>

namespace {
// When the history closes, the main window takes the focus back: the desktop gives it to no
// window otherwise.
class FocusBackOnClose : public QObject {
public:
    FocusBackOnClose(QWidget* tool, QWidget* main) : QObject(tool), Main(main) { tool->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Not when it goes with a main window that is itself hidden or minimised.
        if (event->type() == QEvent::Hide && Main->isVisible() && !Main->isMinimized())
            Main->activateWindow();
        return false;
    }

private:
    QWidget* Main;
};
} // namespace

void TTabletForm::MenuMHistoryClick()
{
    if (!History) {
        History = new TBackupHistoryWindow(Doc, this);
        new FocusBackOnClose(History, this);
        connect(History, &TBackupHistoryWindow::PreviewChanged, this, [this](const std::optional<Pen>& pen) {
            if (View)
                View->Graph()->SetComparePen(pen);
        });
        // Asks, settles unsaved changes, restores the backup over the loaded file as the backup
        // point's restore does, and reads the file again.
        connect(History, &TBackupHistoryWindow::RestoreRequested, this, [this](const QString& backup, const QString& description) {
            if (!Doc->File())
                return;
            if (Doc->IsDirect()) {
                // No driver file, no services: the desktop's values go back as they were kept.
                const QString text = tr("Restore and apply the backup of %1?").arg(description);
                if (!ModalSeam().AskYesNo(this, text, WorkflowText::RestoreCaption()) || !SettleUnsavedChanges())
                    return;
                const QString why = RestoreDesktopTablets(*Doc, backup);
                if (!why.isEmpty())
                    ShowMessage(WorkflowText::RestoreFailed() + QStringLiteral("\r\n\r\n") + why);
                LoadPreferences(false, true);
                return;
            }
            const QString text = tr("Restore and apply the backup of %1?\r\n\r\n(Please close all tablet-related "
                                    "applications!)")
                                     .arg(description);
            if (ModalSeam().AskYesNo(this, text, WorkflowText::RestoreCaption()) && SettleUnsavedChanges())
                RunRestore(backup);
        });
    }
    ShowToolWindow(History, this);
    History->Refresh();
}
