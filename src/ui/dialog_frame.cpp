#include "dialog_frame.h"

#include "project_pictures.h"

#include <QMessageBox>
#include <QWidget>

void SetDialogFrame(QWidget* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog->setFixedSize(dialog->size());
}

void SetMessageBoxFrame(QMessageBox& box)
{
    // Without a parent some window managers dress a box as a main window.
    box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                       | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    box.setWindowIcon(ProgramIcon());
}
