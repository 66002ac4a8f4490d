// Channel patterns over every line of a large multi-channel lathe program: Match of each
// preset's start pattern and Find of its sync pattern, beside the floor (only splitting the
// program into lines) and plain regexec of the same expressions, all measured in this run.

#include "support/ChannelDetection.h"
#include "support/GTrigger.h"
#include "tests/common/NcProgramGenerator.h"
#include "tests/common/PlainRegexec.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Requested size of the generated program: 50 << 20 is 52,428,800 bytes. main prints the size that
// was actually generated.
constexpr std::size_t kProgramBytes = 50u << 20;

const std::string& Program()
{
    // Built once on first use and shared by every benchmark. main calls Program() before any
    // benchmark runs, so generating it never falls inside a timed loop.
    static const std::string program = nc_program::GenerateLatheProgram(kProgramBytes, 4711);
    return program;
}

// Calls onLine(begin, length) for every line of the program; returns the number of lines for
// which it returned true.
template <typename OnLine>
std::size_t ForEachLine(const std::string& text, OnLine onLine)
{
    // Lines are the stretches between '\n' characters, passed without the '\n'. "a\n\nb" gives
    // (a,1), (,0) and (b,1), and a final '\n' adds no empty line because the loop ends once at
    // reaches end.
    std::size_t hits = 0;
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at < end) {
        const char* newline = static_cast<const char*>(std::memchr(at, '\n', std::size_t(end - at)));
        const char* lineEnd = newline != nullptr ? newline : end;
        hits += onLine(at, std::size_t(lineEnd - at)) ? 1 : 0;
        at = lineEnd + 1;
    }
    return hits;
}

void Report(benchmark::State& state, std::size_t hits)
{
    // Each iteration walks the whole program once, so bytes processed is iterations times program
    // size. The library turns this into the bytes_per_second counter that ThroughputReporter
    // reads.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(Program().size()));
    // hits holds the count from the last iteration only, since each pass overwrites it.
    state.counters["lines"] = double(hits);
}

void Floor(benchmark::State& state)
{
    std::size_t hits = 0;
    // The floor does no work per line beyond the split. DoNotOptimize keeps the callback from
    // being dropped, and the lines counter becomes the number of non-empty lines.
    for (auto _ : state) {
        hits = ForEachLine(Program(), [](const char* line, std::size_t length) {
            benchmark::DoNotOptimize(line);
            return length > 0;
        });
    }
    Report(state, hits);
}

const ChannelDetection::Preset& PresetOf(const benchmark::State& state)
{
    // The benchmark argument, 1 to 7 from DenseRange, selects the preset.
    return *ChannelDetection::FindPreset(int(state.range(0)));
}

void TriggerMatch(benchmark::State& state)
{
    GTrigger start;
    // Compiled once, outside the timed loop. On failure the run is reported as an error and the
    // loop never starts.
    if (!start.Compile(PresetOf(state).start, GTrigger::ModeMatch)) {
        state.SkipWithError("start pattern does not compile");
        return;
    }
    std::size_t hits = 0;
    for (auto _ : state)
        hits = ForEachLine(Program(), [&](const char* line, std::size_t length) { return start.Match(line, length); });
    Report(state, hits);
}

void TriggerFind(benchmark::State& state)
{
    GTrigger sync;
    if (!sync.Compile(PresetOf(state).sync, GTrigger::ModeExtract)) {
        state.SkipWithError("sync pattern does not compile");
        return;
    }
    std::size_t hits = 0;
    for (auto _ : state) {
        hits = ForEachLine(Program(), [&](const char* line, std::size_t length) {
            std::size_t at = 0;
            // at is reset for each line. A line counts as a hit when Find returns a positive
            // value.
            return sync.Find(line, length, at) > 0;
        });
    }
    Report(state, hits);
}

// The baseline: plain regexec of the trigger's expression on every line.
void Regexec(benchmark::State& state, const char* pattern, int mode)
{
    // The pattern goes through GTrigger only to get the expression and markers it translates to,
    // so both sides search the same expression. Only the plain compile is checked.
    GTrigger translated;
    translated.Compile(pattern, mode);
    const bool extract = mode == GTrigger::ModeExtract;
    PlainRegexec plain(translated.Expression(), extract);
    if (!plain.Compiled()) {
        state.SkipWithError("pattern does not compile");
        return;
    }
    std::size_t hits = 0;
    for (auto _ : state)
        hits = ForEachLine(Program(), [&](const char* line, std::size_t length) {
            std::size_t at = 0;
            // Extract mode mirrors TriggerFind, using the translated markers; match mode mirrors
            // TriggerMatch.
            return extract ? plain.Find(line, length, translated.Markers(), at) > 0 : plain.Match(line, length);
        });
    Report(state, hits);
}

void RegexecMatch(benchmark::State& state)
{
    Regexec(state, PresetOf(state).start, GTrigger::ModeMatch);
}

void RegexecFind(benchmark::State& state)
{
    Regexec(state, PresetOf(state).sync, GTrigger::ModeExtract);
}

BENCHMARK(Floor)->Unit(benchmark::kMillisecond);
// Each DenseRange benchmark runs once per preset number, 1 to 7.
BENCHMARK(TriggerMatch)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexecMatch)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(TriggerFind)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(RegexecFind)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// Prints the console report and then every result in MB/s as a multiple of the floor.
class ThroughputReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The console output is left as usual. Afterwards only iteration runs that carry a
        // bytes_per_second counter are kept, so aggregate rows are left out. Each rate is divided
        // by 1e6 to give MB/s.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto rate = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && rate != run.counters.end())
                results_.push_back({run.benchmark_name(), double(rate->second) / 1e6});
        }
    }

    void PrintSummary() const
    {
        // If no run is named "Floor", floor stays 0 and every ratio prints as 0.0x. For example, a
        // floor of 2000 MB/s and a run at 250 MB/s prints 8.0x.
        double floor = 0;
        for (const Result& r : results_)
            if (r.name == "Floor")
                floor = r.megabytesPerSecond;
        std::printf("\n%-22s %10s %12s\n", "benchmark", "MB/s", "floor/this");
        for (const Result& r : results_)
            std::printf("%-22s %10.0f %11.1fx\n", r.name.c_str(), r.megabytesPerSecond,
                        r.megabytesPerSecond > 0 ? floor / r.megabytesPerSecond : 0.0);
    }

private:
    struct Result {
        std::string name;
        double megabytesPerSecond;
    };
    std::vector<Result> results_;
};

} // namespace

int main(int argc, char** argv)
{
    // Initialize consumes the library's own flags. The summary is printed after every run has gone
    // through the reporter.
    benchmark::Initialize(&argc, argv);
    std::printf("program: %zu bytes\n", Program().size());
    ThroughputReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
