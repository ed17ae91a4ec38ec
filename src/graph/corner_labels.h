#pragma once
// The text of the graph's corner labels, drawn apart from the picture. Text drawn on a
// picture off the window's thread is the same text, so the first picture's labels can be drawn
// on another thread that has looked up their font while the window was being built; the graph
// then copies the two boxes in. Every other picture draws its labels itself.

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;
class QThread;

// What decides the labels' pixels: the font, the picture's kind and the pen's resolution.
struct TCornerLabelKey {
    QFont Font; // the labels' own (CornerLabelFont), made on the thread that asks
    QSize Size; // the graph's, which places the labels
    QSize PictureSize;
    QImage::Format Format = QImage::Format_RGB32;
    int DotsPerMeterX = 0;
    int DotsPerMeterY = 0;
    int32_t Margin = 0;
    int32_t Res = 0;
    bool operator==(const TCornerLabelKey&) const = default;
};

// The key of the labels drawn in font on picture, for a graph of size and margin, at res.
TCornerLabelKey CornerLabelKeyOf(const QImage& picture, const QFont& font, QSize size, int32_t margin, int32_t res);

// Draws both labels' boxes with painter, which holds the labels' font and colour, for a graph
// of size with the given margin; returns the boxes drawn.
QList<QRect> PaintCornerLabelText(QPainter& painter, QSize size, int32_t margin, int32_t res);

struct TCornerLabelBox {
    QRect Box;     // where it goes in the picture (inside it)
    QImage Pixels; // every pixel of the box
};

// The boxes PaintCornerLabelText draws on a picture of key's kind, drawn on any thread.
QList<TCornerLabelBox> DrawCornerLabelText(const TCornerLabelKey& key);

// A thread that looks up the labels' font and draws text in it once, then waits for the
// first labels asked for (TakePreparedCornerLabels) and draws them. expected gives the font
// and the picture's kind; its resolution does not matter. One at a time: nullptr while
// another is waiting.
std::unique_ptr<QThread> BeginPreparingCornerLabels(const TCornerLabelKey& expected);

// Has the preparing thread draw the labels of key and waits for them: nullopt when no thread
// is waiting to (none was begun, it has drawn its labels, or it was dismissed).
std::optional<QList<TCornerLabelBox>> TakePreparedCornerLabels(const TCornerLabelKey& key);

// The waiting thread draws nothing more and ends; labels are drawn where they are asked for
// from now on.
void DismissCornerLabelPreparation();
