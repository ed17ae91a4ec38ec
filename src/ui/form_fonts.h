#pragma once
// Designed fonts are given in pixels, which a .ui file cannot say: the layout names the family
// and weight, this sets the height. Children inherit it unless they set their own.

class QWidget;

void SetFontPixelHeight(QWidget* window, int pixels);

// Where the designed families are missing (outside Windows), the nearest in width that the
// system has stands in, so that texts fit the designed controls.
void UseFontSubstitutes();
