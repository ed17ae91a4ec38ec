#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Puts a window in the middle of its screen's work area.
void CenterOnScreen(QWidget* window);

// Where a tool window's frame goes and how large it is: whole inside area (the work area of the
// main window's screen) and beside main (the main window's frame), right, left, below or above,
// the first side with room for size; else the side with the most room, when that holds at least
// minimum. Where no side has room even then, it keeps size and covers as little of the main
// window as it can.
QRect ToolWindowPlace(const QRect& main, const QSize& size, const QSize& minimum, const QRect& area);

// Shows a tool window of main: placed by ToolWindowPlace the first time, and where it was left
// afterwards (for as long as the program runs) unless that is no longer whole on main's screen.
void ShowToolWindow(QWidget* tool, QWidget* main);

// The frame rectangle moved (and, only when it is larger, cut) to lie whole inside area, the
// caption bar kept on it first.
QRect KeptInside(const QRect& frame, const QRect& area);

// Sizes a tool window or dialog from its layout: the size its layout asks for (with the height
// its wrapped texts need at that width), no larger than the work area of its screen. From then
// on the window keeps the height its wrapped texts need at the width it has (so that nothing in
// it is drawn over anything else), and whenever it grows (a longer text, a larger font) it moves
// to stay whole on its screen. Call it once, after the layout is complete, for a window whose size
// its user may change (it sets the window's least height).
void FitOnScreen(QWidget* window);

// Escape closes window, as it does a dialog.
void CloseOnEscape(QWidget* window);
