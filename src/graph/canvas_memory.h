#pragma once
// The graph's picture is the largest block of memory the window touches before its first
// frame. Where the system offers transparent huge pages it is backed by them: its first touch
// is then one page fault instead of one per 4 KiB page, which is most of what making it costs.
// Elsewhere, and whenever the system refuses, it is an ordinary image.

#include <QImage>

// An image of that size and format, uninitialised; it behaves as any QImage (a copy shares it
// until one of them is painted on).
QImage NewCanvas(QSize size, QImage::Format format);
