#pragma once
// Labels marked "autoSize" in a layout take the size of their text whenever it changes.

class QLabel;
class QString;
class QWidget;

void SetLabelText(QLabel* label, const QString& text);
// Fits every auto-sized label of the window to its designed text.
void FitAutoSizeLabels(QWidget* window);
