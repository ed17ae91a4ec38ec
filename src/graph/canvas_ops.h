#pragma once
// Drawing primitives with the picture's pixel conventions, which differ from QPainter's:
// a box from (l, t) to (r, b) covers columns l..r-1 and rows t..b-1, and a line from a to b
// covers a but not b.

#include <QColor>
#include <QPoint>
#include <QString>
#include <cstdint>

class QPainter;
class QPen;

// A pen for the one-pixel lines of LineTo: a flat cap leaves the end point out.
QPen ThinPen(const QColor& color);

// A solid pen for outlines and the curve: round caps and joins.
QPen WidePen(const QColor& color, int width);

void FillBox(QPainter& painter, int32_t l, int32_t t, int32_t r, int32_t b, const QColor& color);

// Draws with the painter's pen, which must be a ThinPen.
void LineTo(QPainter& painter, QPoint a, QPoint b);

// A circle or ellipse inside the box, outlined with the painter's pen and filled with its
// brush. It is centred on the box's middle pixel, like the hit areas and the curve's ends.
// 64-bit, since a box around a far-off point may reach past the int32 limits.
void EllipseInBox(QPainter& painter, int64_t l, int64_t t, int64_t r, int64_t b);

// Text with its top-left corner at the given point, on the background colour. A text wider
// than maxWidth is narrowed, and in the last resort cut, so that neither it nor its background
// reaches past maxWidth columns: font faces differ in width from platform to platform.
void TextAt(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
            int maxWidth);
