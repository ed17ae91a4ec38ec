#pragma once

class QWidget;

// A dialog's frame: caption, system menu and close box, fixed at its designed size.
void SetDialogFrame(QWidget* dialog);
