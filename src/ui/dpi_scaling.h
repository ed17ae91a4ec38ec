#pragma once
// The program's own DPI scaling: every designed window is laid out for 96 DPI and its controls'
// bounds are scaled once, at start-up, to the screen's DPI, with the windows' designed text and
// the style's check marks. Pictures and menus keep their designed sizes.

#include <cstdint>

class QStyle;
class QWidget;

struct TDpi {
    int32_t X = 96; // horizontal logical DPI; the one that decides whether to scale at all
    int32_t Y = 96;
};

// The primary screen's logical DPI (96 when there is no screen).
TDpi ScreenDpi();

// v * dpi / designDpi from the exact product, rounded to nearest with halves away from zero.
int32_t ScaleForDpi(int32_t v, int32_t dpi, int32_t designDpi);

// Scales the control's left, top, width and height, then those of its children (the parent
// first). Nothing changes when the screen's horizontal DPI equals designDpi. A label that takes
// the size of its text ("autoSize") stays as wide as its text: text does not grow in step.
void ScaleControlForDpi(QWidget* control, int32_t designDpi, TDpi screen);
void ScaleControlForDpi(QWidget* control, int32_t designDpi);

// Scales every listed window (window_list.h), in list order.
void ScaleFormsForDpi(int32_t designDpi, TDpi screen);
void ScaleFormsForDpi(int32_t designDpi);

// base with its check box and radio button marks scaled from designDpi (a style draws them at a
// size of its own, which no control's bounds change): new, owning base. Null when nothing needs
// scaling or the style scales them itself; base stays the caller's then.
QStyle* ScaledIndicatorStyle(QStyle* base, int32_t designDpi, TDpi screen);
// The style's check box mark for text at dpi.
int IndicatorWidthAt(const QStyle* style, int32_t dpi);
// Wraps the application's style so.
void ScaleIndicatorsForDpi(int32_t designDpi);
