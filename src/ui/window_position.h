#pragma once

class QWidget;

// Puts a window in the middle of its screen's work area.
void CenterOnScreen(QWidget* window);
