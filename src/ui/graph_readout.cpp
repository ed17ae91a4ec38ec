#include "graph_readout.h"

#include "label_text.h"
#include "ui_draw.h"
#include "value_names.h"

#include <QCoreApplication>
#include <QLabel>

#include <algorithm>
#include <cmath>

TGraphReadout::TGraphReadout(TDrawClass& graph, QWidget& image, const TReadoutLabels& labels, const QWidget& window)
    : Graph(graph), Image(image), Labels(labels), Window(window)
{
}

void TGraphReadout::PointerLeft()
{
    PointerAt.reset();
    Refresh();
}

void TGraphReadout::Refresh()
{
    Graph.RefreshCaptions(PointerAt);
    Copy();
}

void TGraphReadout::Copy()
{
    const TCaptions captions = Graph.GetCaptions();
    SetLabelText(Labels.OpacityCaption, captions.OpacityCaption);
    SetLabelText(Labels.ForceCaption, captions.ForceCaption);
    SetLabelText(Labels.OpacityValue, captions.OpacityValue);
    SetLabelText(Labels.ForceValue, captions.ForceValue);
    SetLabelText(Labels.Info, captions.Info);
    KeepApart();
    // At once, so that the values follow a drag without waiting for the event loop.
    for (QLabel* label : {Labels.OpacityCaption, Labels.ForceCaption, Labels.OpacityValue, Labels.ForceValue})
        label->repaint();
}

void TGraphReadout::Clear()
{
    SetLabelText(Labels.Info, QCoreApplication::translate("TDrawClass", "Info"));
    SetLabelText(Labels.OpacityValue, QStringLiteral("-"));
    SetLabelText(Labels.ForceValue, QStringLiteral("-"));
    SetLabelText(Labels.OpacityCaption, OpacityWord() + QLatin1Char(':'));
    SetLabelText(Labels.ForceCaption, ForceWord() + QLatin1Char(':'));
    KeepApart();
}

// A caption longer than its designed room (a longer word, a larger font) pushes the value after
// it to the right instead of covering it; a shorter one lets it back to its designed place.
void TGraphReadout::KeepApart()
{
    QLabel* const row[] = {Labels.OpacityCaption, Labels.OpacityValue, Labels.ForceCaption, Labels.ForceValue};
    const int gap = Window.fontMetrics().averageCharWidth();
    for (int i = 1; i < int(std::size(row)); ++i) {
        QLabel* label = row[i];
        // Kept as a share of the row's width, which the DPI scaling keeps too.
        const double across = label->parentWidget()->width();
        if (!label->property("designedAt").isValid())
            label->setProperty("designedAt", label->x() / across);
        const int designed = int(std::lround(label->property("designedAt").toDouble() * across));
        const int after = row[i - 1]->x() + row[i - 1]->sizeHint().width() + gap;
        label->move(std::max(designed, after), label->y());
    }
    KeepClearOfTheGraph();
}

// The graph leaves the rows above its LayerTop() to the readout. Where the readout's text is
// taller than those rows (a larger font at a higher DPI), the image and the scales beside it move
// down by the difference, into the room the box keeps below them, one row left free between;
// with a shorter text they go back up, never above their designed place.
void TGraphReadout::KeepClearOfTheGraph()
{
    QWidget* area = Image.parentWidget();
    const QLabel* const readout[] = {Labels.OpacityCaption, Labels.OpacityValue, Labels.ForceCaption,
                                     Labels.ForceValue, Labels.Info};
    int below = 0; // the first row under the readout
    for (const QLabel* label : readout)
        if (label->parentWidget() == area)
            below = std::max(below, label->geometry().bottom() + 1);
    const double tall = area->height();
    if (!Image.property("designedTop").isValid())
        Image.setProperty("designedTop", Image.y() / tall);
    const int designed = int(std::lround(Image.property("designedTop").toDouble() * tall));

    QList<QWidget*> graph; // the image and what is laid out with it
    int lowest = 0;
    for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::find(std::begin(readout), std::end(readout), w) != std::end(readout))
            continue;
        graph << w;
        lowest = std::max(lowest, w->geometry().bottom() + 1);
    }
    const int room = area->height() - lowest; // below the lowest of them, as they stand
    const int wanted = std::max(designed, below + 1 - Graph.LayerTop());
    const int shift = std::min(wanted - Image.y(), room);
    if (shift == 0)
        return;
    for (QWidget* w : graph)
        w->move(w->x(), w->y() + shift);
}
