#include "graph_readout.h"

#include "label_text.h"
#include "ui_draw.h"
#include "value_names.h"

#include <QCoreApplication>
#include <QLabel>

#include <cmath>

TGraphReadout::TGraphReadout(TDrawClass& graph, const TReadoutLabels& labels, const QWidget& window)
    : Graph(graph), Labels(labels), Window(window)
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
}
