// The commands that write the preference file: confirmation, progress window and the closing
// message around the steps of workflows.h.
#include "form_tablet.h"

#include "data_class.h"
#include "messages.h"
#include "modal_seam.h"
#include "progress_window.h"
#include "ui_draw.h"
#include "workflows.h"

namespace T = WorkflowText;

void TTabletForm::BtApplyClick()
{
    if (!PrefFile || !ModalSeam().AskYesNo(this, T::ApplyQuestion(), T::ApplyCaption()))
        return;
    TProgressWindow progress(T::ApplyTitle(), this);
    if (!ApplyChanges(*PrefFile, PrefFileName, Graph->GetPens(), progress).Ok)
        ShowMessage(T::ApplyFailed()); // over the progress window, which goes afterwards
}

void TTabletForm::BtFileSaveClick()
{
    if (!PrefFile || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    TProgressWindow progress(T::SaveTitle(), this);
    if (!SaveChanges(*PrefFile, PrefFileName, Graph->GetPens(), progress).Ok)
        ShowMessage(T::SaveFailed());
}

void TTabletForm::BtSaveFileMClick()
{
    if (!PrefFile || !ModalSeam().AskYesNo(this, T::SaveQuestion(), T::SaveCaption()))
        return;
    if (!QuickSave(*PrefFile, PrefFileName, Graph->GetPens()).Ok)
        ShowMessage(T::SaveFailed());
}

void TTabletForm::MenuMBCreateClick()
{
    if (!IsFileValid() || !ModalSeam().AskYesNo(this, T::BackupPointQuestion(), T::BackupPointCaption()))
        return;
    // A failed write is not caught here: its own message tells what went wrong.
    CreateBackupPoint(*PrefFile);
    ShowMessage(T::BackupPointCreated());
}

void TTabletForm::MenuMBRestoreClick()
{
    if (!PrefFile || !CanRestoreBackupPoint(PrefFileName)) {
        ShowMessage(T::RestoreFailed());
        return;
    }
    if (!ModalSeam().AskYesNo(this, T::RestoreQuestion(), T::RestoreCaption()))
        return;
    {
        // An error leaves through here, closing the progress window on its way.
        TProgressWindow progress(T::RestoreTitle(), this);
        if (RestoreBackupPoint(*PrefFile, progress) == TRestore::Unreadable)
            ShowMessage(T::RestoreFailed());
    }
    LoadPreferences(false, true);
}
