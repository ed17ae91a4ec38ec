#pragma once
// Designed fonts are given in pixels, which a .ui file cannot say. Each window sets its family
// and height here before its controls are made, so that none of them measures its text in a
// font the window never shows; a control's own weight in the .ui still applies.

class QString;
class QWidget;

void UseDesignedFont(QWidget* window, const QString& family, int pixels);

// Where the designed families are missing (outside Windows), the nearest in width that the
// system has stands in, so that texts fit the designed controls.
void UseFontSubstitutes();

// On Windows, what no window design sets (menus, message boxes, the tool windows) in the
// system's message font (Segoe UI; Tahoma under Wine), never the serif face that stands in
// for the dialog font "MS Shell Dlg" when it cannot be resolved. Elsewhere nothing changes.
// After the application object is made and its style is set: QApplication::setStyle gives the
// menus, item views (the tables' headers), tooltips and message boxes the Windows theme's fonts
// again, which are the dialog font's alias.
void UseSystemMessageFont();
