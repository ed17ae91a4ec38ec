#pragma once

class QWidget;

// A dialog's frame: caption, system menu and close box, fixed at its designed size.
void SetDialogFrame(QWidget* dialog);

class QMessageBox;
// A message box as the platform makes one: caption and close box only, no minimise or
// maximise, and the program's icon.
void SetMessageBoxFrame(QMessageBox& box);
