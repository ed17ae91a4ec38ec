#pragma once
// The graph's picture is the largest block of memory the window touches before its first
// frame. Where the system offers transparent huge pages it is backed by them: its first touch
// is then one page fault instead of one per 4 KiB page, which is most of what making it costs.
// Elsewhere, and whenever the system refuses, it is an ordinary image.

#include <QColor>
#include <QImage>

// An image of that size and format, uninitialised; it behaves as any QImage (a copy shares it
// until one of them is painted on).
QImage NewCanvas(QSize size, QImage::Format format);

// Has another thread make a canvas of that size and format, filled with colour, so that the
// first touch of its memory is paid there while the window is being built. One at a time: a
// canvas prepared before and not taken is dropped.
void PrepareCanvas(QSize size, QImage::Format format, QColor colour);
// The prepared canvas if it has that size and format, waiting for it to be made; a null image
// otherwise (none was prepared, it was taken, or it has another size), the prepared one then kept.
QImage TakePreparedCanvas(QSize size, QImage::Format format);
// Drops a prepared canvas nobody took.
void DropPreparedCanvas();
