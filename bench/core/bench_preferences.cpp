// Reading and applying a 5 MB preference file, beside what pugixml alone needs for the same
// bytes (the floor). Prints the ratios and the peak memory of a read.
#include "data_class_xml.h"
#include "prefs_generator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {
// The reader's own options: references stay as written in the tree, an element's leading text
// in the element.
constexpr unsigned ParseOptions = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_declaration
    | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi | pugi::parse_embed_pcdata;

struct Files {
    QTemporaryDir dir;
    std::string bytes;
    QString input, output;
    explicit Files(const GeneratedShape& shape)
    {
        bytes = GeneratePreferenceFile(shape);
        input = dir.filePath(QStringLiteral("Wacom_Tablet.dat"));
        output = dir.filePath(QStringLiteral("out.dat"));
        QFile f(input);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            std::abort();
    }
};
// Made on first use: the 100 MB file only when its benchmarks run. The argument 450 stands for
// the shape of a full driver file: 4 tablets of 450 application profiles, tip and eraser.
Files& Data(int64_t megabytes = 5)
{
    if (megabytes == 100) {
        static Files large(ShapeForSize(100'000'000));
        return large;
    }
    if (megabytes == 450) {
        static Files full(GeneratedShape{4, 450, 20});
        return full;
    }
    static Files files(ShapeForSize(5'000'000));
    return files;
}

void Read(benchmark::State& state)
{
    const Files& data = Data(state.range(0));
    for (auto _ : state) {
        TXMLHandler h(data.input);
        if (!h.IsValid())
            state.SkipWithError("invalid");
        benchmark::DoNotOptimize(h.GetPens().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.bytes.size()));
}

void Apply(benchmark::State& state)
{
    const Files& data = Data(state.range(0));
    TXMLHandler h(data.input);
    APen pens = h.GetPens();
    for (auto _ : state) {
        pens[0].P2X ^= 1;
        h.SetPens(pens);
        h.SaveToFile(data.output);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.bytes.size()));
}

void FloorParse(benchmark::State& state)
{
    const Files& data = Data(state.range(0));
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_buffer(data.bytes.data(), data.bytes.size(), ParseOptions));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.bytes.size()));
}

void FloorSave(benchmark::State& state)
{
    const Files& data = Data(state.range(0));
    pugi::xml_document doc;
    doc.load_buffer(data.bytes.data(), data.bytes.size(), ParseOptions);
    const std::string out = data.output.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.save_file(out.c_str(), "  "));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(data.bytes.size()));
}

// The argument is the file's size in MB: 5 for the ratios, 100 to show that a large file costs
// in proportion to its size; 450 is the 4 x 450 profiles shape.
BENCHMARK(Read)->Unit(benchmark::kMillisecond)->Arg(5)->Arg(450)->Arg(100)->MinTime(2.0);
BENCHMARK(Apply)->Unit(benchmark::kMillisecond)->Arg(5)->Arg(100)->MinTime(2.0);
BENCHMARK(FloorParse)->Unit(benchmark::kMillisecond)->Arg(5)->Arg(450)->Arg(100)->MinTime(2.0);
BENCHMARK(FloorSave)->Unit(benchmark::kMillisecond)->Arg(5)->Arg(100)->MinTime(2.0);

// Collects each benchmark's time per iteration for the ratios.
class Collecting : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Ms;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                Ms[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime();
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
// Read and floor parse of one shape timed in pairs, alternating which goes first, so that the
// machine's drift between two separate benchmark runs does not enter the ratio: the median of the
// pairs' ratios, with the median times of each, which tell how fast the machine was meanwhile.
struct Paired {
    double Ratio, ReadMs, ParseMs;
};
double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}
Paired PairedRead(int64_t shape, int pairs = 41)
{
    const Files& data = Data(shape);
    using Clock = std::chrono::steady_clock;
    const auto read = [&] {
        const auto start = Clock::now();
        {
            TXMLHandler h(data.input);
            benchmark::DoNotOptimize(h.GetPens().size());
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    const auto parse = [&] {
        const auto start = Clock::now();
        {
            pugi::xml_document doc;
            benchmark::DoNotOptimize(doc.load_buffer(data.bytes.data(), data.bytes.size(), ParseOptions));
        }
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    read(), parse(); // warm
    std::vector<double> ratios, reads, parses;
    for (int i = 0; i < pairs; ++i) {
        double r, p;
        if (i % 2) {
            r = read();
            p = parse();
        } else {
            p = parse();
            r = read();
        }
        ratios.push_back(r / p);
        reads.push_back(r * 1e3);
        parses.push_back(p * 1e3);
    }
    return {Median(ratios), Median(reads), Median(parses)};
}

void PrintPaired(const char* what, int64_t shape)
{
    const Paired paired = PairedRead(shape);
    std::printf("%s: read / floor parse, timed in pairs (median of 41): %.2f (target <= 1.2); read %.2f ms, parse %.2f ms\n",
                what, paired.Ratio, paired.ReadMs, paired.ParseMs);
}
} // namespace

int main(int argc, char** argv)
{
    PeakMemoryOfRead();
    benchmark::Initialize(&argc, argv);
    Collecting reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& ms = reporter.Ms;
    if (ms.count("Read/450") && ms.count("FloorParse/450")) {
        std::printf("4 x 450 profiles (%.2f MB): read / floor parse: %.2f (target <= 1.2)\n",
                    double(Data(450).bytes.size()) / 1e6, ms["Read/450"] / ms["FloorParse/450"]);
        PrintPaired("4 x 450 profiles", 450);
    }
    for (const char* size : {"5", "100"}) {
        const std::string at = std::string("/") + size;
        if (!ms.count("Read" + at) || !ms.count("FloorParse" + at))
            continue;
        std::printf("%s MB: read / floor parse: %.2f (target <= 1.2)\n", size, ms["Read" + at] / ms["FloorParse" + at]);
        PrintPaired((std::string(size) + " MB").c_str(), std::stoi(size));
        if (!ms.count("Apply" + at) || !ms.count("FloorSave" + at))
            continue;
        std::printf("%s MB: apply / (floor parse + floor save): %.2f (target <= 2)\n", size,
                    ms["Apply" + at] / (ms["FloorParse" + at] + ms["FloorSave" + at]));
    }
    benchmark::Shutdown();
}
