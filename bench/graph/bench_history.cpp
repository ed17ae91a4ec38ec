// The backup history window on a Backup folder of 5,000 backups of the generated 5 MB file:
// listing them (the folder read, the log of sources checked, the window's list filled) and
// previewing one 5 MB backup (read, the shown row found in it, its curve drawn, the values
// listed), each what a person waits for after opening the window or clicking a row.
//
// The 4,998 older backups are small files: listing reads names, sizes and the log, never the
// contents. The two newest are full copies of the 5 MB file, previewed in turn so that each
// preview reads its file afresh.
#include "pen_document.h"
#include "backup_history.h"
#include "backup_history_window.h"
#include "data_class.h"
#include "form_tablet.h"
#include "ui_draw.h"
#include "window_bench.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int Backups = 5000;

struct Scene {
    QTemporaryDir dir;
    NoModals modals;
    QString file;
    std::unique_ptr<TTabletForm> form;
    TBackupHistoryWindow* window = nullptr;
    Scene()
    {
        const QByteArray bytes = PlaceGeneratedDriverFile(dir, modals);
        file = dir.path() + QStringLiteral("/appdata/WTablet/Wacom_Tablet.dat");

        // One backup an hour back from the start of 2026, each recorded as this file's, as
        // every write of this version records it.
        const QDateTime newest(QDate(2026, 1, 1), QTime(0, 0, 0));
        QByteArray log;
        for (int i = 0; i < Backups; ++i) {
            const QString name = TimestampedBackupName(newest.addSecs(-3600LL * i));
            WriteBenchFile(name, i < 2 ? bytes : QByteArray("an older backup"));
            log += QFileInfo(name).fileName().toUtf8() + '\t' + QDir::toNativeSeparators(file).toUtf8() + '\n';
        }
        WriteBenchFile(BackupFolder() + QStringLiteral("/Backups.log"), log);

        form = std::make_unique<TTabletForm>();
        form->show(); // loads the file
        form->findChild<QAction*>(QStringLiteral("MenuMHistory"))->trigger();
        window = form->findChild<TBackupHistoryWindow*>(QStringLiteral("BackupHistory"));
        if (!window || window->Entries().size() != Backups) {
            std::fprintf(stderr, "the history lists %d backups\n", window ? int(window->Entries().size()) : -1);
            std::abort();
        }
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// The core's listing alone: the folder, the names parsed, the log's sources checked, sorted.
void ListBackupsOnly(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListBackups(s.file));
    state.counters["backups"] = Backups;
}

// What opening the window costs: the listing and the window's list of 5,000 rows.
void ListInTheWindow(benchmark::State& state)
{
    Scene& s = TheScene();
    for (auto _ : state)
        s.window->Refresh();
    state.counters["rows"] = double(s.window->findChild<QTreeView*>(QStringLiteral("HistoryList"))->model()->rowCount());
}

// A click on a 5 MB backup: read, the shown row found, its curve drawn beside the current one,
// the eight values listed. The two full backups take turns, so each click reads its file.
void PreviewA5MBBackup(benchmark::State& state)
{
    Scene& s = TheScene();
    s.window->Refresh();
    auto* list = s.window->findChild<QTreeView*>(QStringLiteral("HistoryList"));
    int row = 0;
    for (auto _ : state) {
        list->setCurrentIndex(list->model()->index(row, 0));
        row = 1 - row;
    }
    if (!s.window->PreviewPen())
        state.SkipWithError("no curve previewed");
    state.counters["pens"] = double(s.form->GetDocument()->Pens().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * QFileInfo(s.file).size());
}

} // namespace

BENCHMARK(ListBackupsOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(ListInTheWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PreviewA5MBBackup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv)
{
    return RunOffscreenBenchmarks(argc, argv, [] {
        TheScene().form.reset();
        SetModalSeam(nullptr);
    });
}
