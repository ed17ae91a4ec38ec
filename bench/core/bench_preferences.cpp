// Reading and applying a 5 MB preference file, beside what pugixml alone needs for the same
// bytes (the floor). Prints the ratios and the peak memory of a read.
#include "data_class_xml.h"
#include "prefs_generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {
constexpr unsigned ParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;

struct Files {
    QTemporaryDir dir;
    std::string bytes;
    QString input, output;
    Files()
    {
        bytes = GeneratePreferenceFile(ShapeForSize(5'000'000));
        input = dir.filePath(QStringLiteral("Wacom_Tablet.dat"));
        output = dir.filePath(QStringLiteral("out.dat"));
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            std::abort();
    }
};
Files& Data()
{
    static Files files;
    return files;
}

void Read(benchmark::State& state)
{
    for (auto _ : state) {
        TXMLHandler h(Data().input);
        if (!h.IsValid())
            state.SkipWithError("invalid");
        benchmark::DoNotOptimize(h.GetPens().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().bytes.size()));
}

void Apply(benchmark::State& state)
{
    TXMLHandler h(Data().input);
    APen pens = h.GetPens();
    for (auto _ : state) {
        pens[0].P2X ^= 1;
        h.SetPens(pens);
        h.SaveToFile(Data().output);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().bytes.size()));
}

void FloorParse(benchmark::State& state)
{
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(Data().bytes.data(), Data().bytes.size(), ParseOptions));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().bytes.size()));
}

void FloorSave(benchmark::State& state)
{
    pugi::xml_document doc;
    doc.load_buffer(Data().bytes.data(), Data().bytes.size(), ParseOptions);
    const std::string out = Data().output.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save_file(out.c_str(), "  "));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(Data().bytes.size()));
}

BENCHMARK(Read)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Apply)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FloorParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FloorSave)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Collects each benchmark's time per iteration for the ratios.
class Collecting : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                Ms[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

long StatusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::strlen(key)));
    return -1;
}

// Peak resident memory added by one read, measured before anything else has warmed the heap.
void PeakMemoryOfRead()
{
    const double mb = double(Data().bytes.size()) / 1e6;
    const long before = StatusKb("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the current size
    {
        TXMLHandler h(Data().input);
        benchmark::DoNotOptimize(h.IsValid());
    }
    const long peak = StatusKb("VmHWM:");
    if (before < 0 || peak < 0) {
        std::printf("peak memory: not measurable here\n");
        return;
    }
    const double added = double(peak - before) * 1024 / 1e6;
    std::printf("file: %.2f MB; peak memory added by one read: %.2f MB = %.2f x the file (target <= 4)\n", mb,
                added, added / mb);
}
} // namespace

int main(int argc, char** argv)
{
    PeakMemoryOfRead();
    benchmark::Initialize(&argc, argv);
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ms = reporter.Ms;
    if (ms.count("Read") && ms.count("FloorParse") && ms.count("Apply") && ms.count("FloorSave")) {
        std::printf("read / floor parse: %.2f (target <= 1.5)\n", ms["Read"] / ms["FloorParse"]);
        std::printf("apply / (floor parse + floor save): %.2f (target <= 2)\n",
                    ms["Apply"] / (ms["FloorParse"] + ms["FloorSave"]));
    }
    benchmark::Shutdown();
}
