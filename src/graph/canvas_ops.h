#pragma once
// Drawing primitives with the picture's pixel conventions, which differ from QPainter's:
// a box from (l, t) to (r, b) covers columns l..r-1 and rows t..b-1, and a line from a to b
// covers a but not b. All of them draw without antialiasing and honour the painter's
// composition mode, so a NOT-XOR primitive drawn twice leaves no trace.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPolygonF>
#include <QRect>
#include <QString>
#include <cstdint>

class QPainter;

void FillBox(QPainter& painter, int32_t l, int32_t t, int32_t r, int32_t b, const QColor& color);

// A one-pixel horizontal or vertical line, the only kinds the graph draws.
void LineTo(QPainter& painter, QPoint a, QPoint b, const QColor& color);

// The outline of a polyline stroked with round caps and joins, as one polygon to fill with
// the winding rule: each pixel is covered once, even where the polyline crosses itself.
QPolygonF StrokeOutline(const QPoint* points, int count, int width);

// The outline of a circle of the given diameter drawn with a pen of the given width,
// centred on (0, 0); translate it onto a pixel with RingAt.
QPolygonF RingOutline(int diameter, int width);

// The ring moved onto the centre of pixel (x, y).
QPolygonF RingAt(const QPolygonF& ring, int64_t x, int64_t y);

// Fills an outline in one colour, a tall one in bands of rows (see canvas_ops.cpp for why).
// Leaves the painter without pen, with a brush of that colour and with the clipping it had.
void FillOutline(QPainter& painter, const QPolygonF& outline, const QColor& color);

// A circle inside the box, outlined with the painter's pen and filled with its brush,
// centred on the box's middle pixel like the hit areas and the curve's ends.
void EllipseInBox(QPainter& painter, int64_t l, int64_t t, int64_t r, int64_t b);

// Text with its top-left corner at the given point, on the background colour. A text wider
// than maxWidth is narrowed, and in the last resort cut, so that neither it nor its background
// reaches past maxWidth columns: font faces differ in width from platform to platform.
// Returns the box filled (empty when there is no room at all).
QRect TextAt(QPainter& painter, QPoint topLeft, const QString& text, const QColor& background,
            int maxWidth);

// The font of the graph's corner labels: the picture's own font (the application's) at 7 points.
QFont CornerLabelFont(QFont base);
