// Undo, redo and "copy to all applications" in the main window, on a generated 5 MB file
// (4 tablets, 3,000+ pens) shown on the window's 500 x 500 graph: what a person waits for
// after Ctrl+Z or the menu item.
#include "pen_document.h"
#include "graph_view.h"
#include "curve_values.h"
#include "form_tablet.h"
#include "ui_draw.h"
#include "window_bench.h"

#include <QTemporaryDir>
#include <QAction>
#include <QLabel>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Scene {
    QTemporaryDir dir;
    NoModals modals;
    std::unique_ptr<TTabletForm> form;
    Scene()
    {
        PlaceGeneratedDriverFile(dir, modals);
        form = std::make_unique<TTabletForm>();
        form->show(); // loads the file
        if (form->GetDocument()->Pens().size() < 3000) {
            std::fprintf(stderr, "the generated file gave %d pens: %s\n", int(form->GetDocument()->Pens().size()),
                         qPrintable(form->findChild<QLabel*>(QStringLiteral("StatusPanel"))->text()));
            std::abort();
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Back to the file's own values, with an empty history, for the next benchmark.
void UndoAll(TTabletForm& form)
{
    while (form.GetDocument()->UndoStack()->canUndo())
        form.GetDocument()->UndoStack()->undo();
    form.GetDocument()->UndoStack()->clear();
}

// The shown pen's middle point dragged by (dx, dy): one step.
void DragMiddlePoint(TTabletForm& form, int dx, int dy)
{
    const QPoint middle = form.GraphView()->Graph()->GetPoint(1);
    TGraphView& view = *form.GraphView();
    view.MouseMove(middle.x(), middle.y());
    view.MouseDown(middle.x(), middle.y());
    view.MouseMove(middle.x() + dx, middle.y() + dy);
    view.MouseUp();
}

// The newest step undone and redone in turn, each one iteration.
void UndoAndRedo(benchmark::State& state, TTabletForm& form)
{
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            form.GetDocument()->UndoStack()->undo();
        else
            form.GetDocument()->UndoStack()->redo();
        undo = !undo;
    }
}

// One drag of the shown pen's middle point, recorded as one step, undone and redone in turn.
void UndoRedoOnePen(benchmark::State& state)
{
    TTabletForm& form = *TheScene().form;
    QUndoStack& stack = *form.GetDocument()->UndoStack();
    stack.clear();
    DragMiddlePoint(form, 40, -40);
    if (stack.count() != 1)
        state.SkipWithError("the drag made no step");
    UndoAndRedo(state, form);
    UndoAll(form);
}

// The menu item on the shown tip: its curve to every tip of the tablet. Each round starts from
// the file's own values again (the undo is not timed).
void CopyToAllApplications(benchmark::State& state)
{
    TTabletForm& form = *TheScene().form;
    QUndoStack& stack = *form.GetDocument()->UndoStack();
    stack.clear();
    // A curve of its own on the shown pen, so that the copy changes every other tip.
    DragMiddlePoint(form, 60, -20);
    const int base = stack.count();
    for (auto _ : state) {
        form.findChild<QAction*>(QStringLiteral("PMAll"))->trigger();
        state.PauseTiming();
        if (stack.count() != base + 1)
            state.SkipWithError("the copy changed nothing");
        form.GetDocument()->UndoStack()->undo();
        state.ResumeTiming();
    }
    const APen pens = form.GetDocument()->Pens();
    state.counters["pens"] = double(pens.size());
    state.counters["targets"] = double(SameToolPens(pens, form.GetDocument()->ShownPen()).size());
    UndoAll(form);
}

// Undo and redo of that copy in turn: 400+ pens put back at once.
void UndoCopyToAllApplications(benchmark::State& state)
{
    TTabletForm& form = *TheScene().form;
    QUndoStack& stack = *form.GetDocument()->UndoStack();
    stack.clear();
    DragMiddlePoint(form, 60, -20);
    form.findChild<QAction*>(QStringLiteral("PMAll"))->trigger();
    if (stack.count() != 2)
        state.SkipWithError("the copy changed nothing");
    UndoAndRedo(state, form);
    UndoAll(form);
}

} // namespace

BENCHMARK(UndoRedoOnePen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(CopyToAllApplications)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(UndoCopyToAllApplications)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [] {
        TheScene().form.reset();
        SetModalSeam(nullptr);
    });
}
