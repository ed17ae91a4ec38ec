// Undo, redo and "copy to all applications" in the main window, on a generated 5 MB file
// (4 tablets, 3,000+ pens) shown on the window's 500 x 500 graph: what a person waits for
// after Ctrl+Z or the menu item.
#include "app_dir.h"
#include "curve_values.h"
#include "form_tablet.h"
#include "messages.h"
#include "modal_seam.h"
#include "prefs_generator.h"
#include "ui_draw.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// No question is expected; if one came, it would be answered No without a modal loop.
class NoModals : public TModalSeam {
public:
    bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
    int AskChoice(QWidget*, const QString&, const QString&, const QStringList&, int, int escape) override { return escape; }
    void ShowError(QWidget*, const QString&, const QString&) override {}
    void ShowPlain(const QString&) override {}
};

struct Scene {
    QTemporaryDir dir;
    NoModals modals;
    std::unique_ptr<TTabletForm> form;
    Scene()
    {
        QDir(dir.path()).mkpath(QStringLiteral("app"));
        QDir(dir.path()).mkpath(QStringLiteral("appdata/WTablet"));
        SetAppDir(dir.path() + QStringLiteral("/app"));
        qputenv("APPDATA", QDir::toNativeSeparators(dir.path() + QStringLiteral("/appdata")).toLocal8Bit());
        // Twelve other settings beside each curve: 5 MB then hold 3,000+ pens.
        GeneratedShape shape;
        shape.OtherSettings = 12;
        const std::string bytes = GeneratePreferenceFile(ShapeForSize(5'000'000, shape));
        QFile f(dir.path() + QStringLiteral("/appdata/WTablet/Wacom_Tablet.dat"));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            std::abort();
        f.close();
        SetModalSeam(&modals);
        SetMessageHandler([](const QString&) {});
        form = std::make_unique<TTabletForm>();
        form->show(); // loads the file
        if (form->GetGraph()->GetPens().size() < 3000) {
            std::fprintf(stderr, "the generated file gave %d pens: %s\n", int(form->GetGraph()->GetPens().size()),
                         qPrintable(form->GetStatusText()));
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
    while (form.GetUndoStack()->canUndo())
        form.PMUndoClick();
    form.GetUndoStack()->clear();
}

// One drag of the shown pen's middle point, recorded as one step, undone and redone in turn.
void UndoRedoOnePen(benchmark::State& state)
{
    Scene& s = TheScene();
    TTabletForm& form = *s.form;
    QUndoStack& stack = *form.GetUndoStack();
    stack.clear();
    const QPoint middle = form.GetGraph()->GetPoint(1);
    form.ImageMouseMove(middle.x(), middle.y());
    form.ImageMouseDown(middle.x(), middle.y());
    form.ImageMouseMove(middle.x() + 40, middle.y() - 40);
    form.ImageMouseUp();
    if (stack.count() != 1)
        state.SkipWithError("the drag made no step");
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            form.PMUndoClick();
        else
            form.PMRedoClick();
        undo = !undo;
    }
    UndoAll(form);
}

// The menu item on the shown tip: its curve to every tip of the tablet. Each round starts from
// the file's own values again (the undo is not timed).
void CopyToAllApplications(benchmark::State& state)
{
    Scene& s = TheScene();
    TTabletForm& form = *s.form;
    QUndoStack& stack = *form.GetUndoStack();
    stack.clear();
    // A curve of its own on the shown pen, so that the copy changes every other tip.
    const QPoint middle = form.GetGraph()->GetPoint(1);
    form.ImageMouseMove(middle.x(), middle.y());
    form.ImageMouseDown(middle.x(), middle.y());
    form.ImageMouseMove(middle.x() + 60, middle.y() - 20);
    form.ImageMouseUp();
    const int base = stack.count();
    for (auto _ : state) {
        form.PMAllClick();
        state.PauseTiming();
        if (stack.count() != base + 1)
            state.SkipWithError("the copy changed nothing");
        form.PMUndoClick();
        state.ResumeTiming();
    }
    const APen pens = form.GetGraph()->GetPens();
    state.counters["pens"] = double(pens.size());
    state.counters["targets"] = double(SameToolPens(pens, form.GetActivePen()).size());
    UndoAll(form);
}

// Undo and redo of that copy in turn: 400+ pens put back at once.
void UndoCopyToAllApplications(benchmark::State& state)
{
    Scene& s = TheScene();
    TTabletForm& form = *s.form;
    QUndoStack& stack = *form.GetUndoStack();
    stack.clear();
    const QPoint middle = form.GetGraph()->GetPoint(1);
    form.ImageMouseMove(middle.x(), middle.y());
    form.ImageMouseDown(middle.x(), middle.y());
    form.ImageMouseMove(middle.x() + 60, middle.y() - 20);
    form.ImageMouseUp();
    form.PMAllClick();
    if (stack.count() != 2)
        state.SkipWithError("the copy changed nothing");
    bool undo = true;
    for (auto _ : state) {
        if (undo)
            form.PMUndoClick();
        else
            form.PMRedoClick();
        undo = !undo;
    }
    UndoAll(form);
}

} // namespace

BENCHMARK(UndoRedoOnePen)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(CopyToAllApplications)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(UndoCopyToAllApplications)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheScene().form.reset();
    SetModalSeam(nullptr);
    return 0;
}
