// The preview engines on the 50 MB generated lathe program of the trigger benchmark, beside the
// floor (only splitting the program into lines) measured in the same run: colouring every line,
// renumbering the whole program, and the channel test beside the trigger's Find of the same
// sync pattern on every line. Then the same engines on a sample program of the installation,
// which is what a page preview redraws after an edit.

#include "bench/BenchReport.h"
#include "preview/GChannelTest.h"
#include "preview/GRenumber.h"
#include "preview/GSyntaxColorizer.h"
#include "preview/GToolPath.h"
#include "preview/ProgramLines.h"
#include "tests/common/NcProgramGenerator.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kProgramBytes = 50u << 20;
constexpr int kLatheMode = 4; // the channel preset of the sample lathe machine type

const std::string& Program()
{
    static const std::string program = nc_program::GenerateLatheProgram(kProgramBytes, 4711);
    return program;
}

const std::string& Sample()
{
    static const std::string sample = [] {
        std::ifstream file(EC_SOURCE_DIR "/resources/install/Samples/Bracket.nc", std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }();
    return sample;
}

// The letter colours of the colour page and a few G words with their own colours.
SyntaxColorSettings Colours()
{
    static const std::uint32_t kLetterColours[26] = {
        0x24080FF, 0x24080FF, 0x20080FF, 0x3800000, 0xFF0000, 0x2000080, 0x2808040, 0xA00000, 0xFF0000,
        0xC08000,  0x0000FF,  0x2808000, 0x2008000, 0x2000000, 0xFF0000, 0xFF0000, 0x00FF00, 0xFF0000,
        0x2000080, 0x2000080, 0xFF0000,  0xC08000,  0x0000FF,  0xFF0000, 0xC08000, 0x20000FF};
    SyntaxColorSettings s;
    std::int32_t display = ColorTable::kFixedCount;
    for (const char* word : {"G0", "G1", "G2", "G3", "M30"})
        s.table.AddUser(0x0000C0, display++, word);
    for (int letter = 0; letter < 26; ++letter)
        s.table.AddUser(std::int32_t(kLetterColours[letter]), display++, std::string(1, char('A' + letter)));
    s.table.SortForEditor();
    return s;
}

RenumberSettings Renumbering()
{
    RenumberSettings s;
    s.INTERVAL = 3;
    s.START = 10;
    s.SKIP = "%,O,(,<";
    s.RENUMRESTARTTRIG = "O";
    return s;
}

void SetBytes(benchmark::State& state, const std::string& text)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}

void Floor(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        const std::size_t lines = program_lines::ForEach(text, [](std::string_view line, std::string_view) {
            benchmark::DoNotOptimize(line.data());
        });
        benchmark::DoNotOptimize(lines);
    }
    SetBytes(state, text);
}

void Colour(benchmark::State& state, const std::string& text)
{
    GSyntaxColorizer colorizer(Colours());
    std::vector<GSyntaxColorizer::Span> spans;
    std::size_t count = 0;
    for (auto _ : state) {
        colorizer.Reset();
        program_lines::ForEach(text, [&](std::string_view line, std::string_view) {
            colorizer.ColorLine(line, spans);
            count += spans.size();
        });
    }
    benchmark::DoNotOptimize(count);
    SetBytes(state, text);
}

// The engine, its result kept from run to run as a preview that redraws after every edit can keep
// it: what renumbering costs once the memory for the text is there.
void Renumber(benchmark::State& state, const std::string& text)
{
    const GRenumber renumber(Renumbering());
    GRenumber::Result result;
    for (auto _ : state) {
        renumber.Run(text, result);
        benchmark::DoNotOptimize(result.text.data());
    }
    SetBytes(state, text);
}

// A fresh result each run, as one renumbering of a whole program in the editor has it: on the
// 50 MB program the operating system's zeroing of the new text's pages comes on top.
void RenumberFresh(benchmark::State& state, const std::string& text)
{
    const GRenumber renumber(Renumbering());
    for (auto _ : state) {
        GRenumber::Result result = renumber.Run(text);
        benchmark::DoNotOptimize(result.text.data());
    }
    SetBytes(state, text);
}

void ChannelTest(benchmark::State& state, const std::string& text)
{
    ChannelDetection set;
    BuildChannelDetection(set, kLatheMode, false, "", "", "");
    for (auto _ : state) {
        GChannelTest::Result result = GChannelTest::Run(set, text);
        benchmark::DoNotOptimize(result.channels.data());
    }
    SetBytes(state, text);
}

// The trigger benchmark's Find: the sync pattern alone on every line.
void TriggerFind(benchmark::State& state, const std::string& text)
{
    ChannelDetection set;
    BuildChannelDetection(set, kLatheMode, false, "", "", "");
    std::size_t hits = 0;
    for (auto _ : state) {
        program_lines::ForEach(text, [&](std::string_view line, std::string_view) {
            std::size_t at = 0;
            hits += set.sync.Find(line.data(), line.size(), at) > 0 ? 1 : 0;
        });
    }
    benchmark::DoNotOptimize(hits);
    SetBytes(state, text);
}

void ToolPath(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        GToolPath path = GToolPath::Parse(text);
        benchmark::DoNotOptimize(path.moves.data());
    }
    SetBytes(state, text);
}

template <void (*Run)(benchmark::State&, const std::string&)>
void OnProgram(benchmark::State& state)
{
    Run(state, Program());
}

template <void (*Run)(benchmark::State&, const std::string&)>
void OnSample(benchmark::State& state)
{
    Run(state, Sample());
}

} // namespace

BENCHMARK(OnProgram<Floor>)->Name("Program/Floor")->Unit(benchmark::kMillisecond);
BENCHMARK(OnProgram<Colour>)->Name("Program/Colour")->Unit(benchmark::kMillisecond);
BENCHMARK(OnProgram<Renumber>)->Name("Program/Renumber")->Unit(benchmark::kMillisecond);
BENCHMARK(OnProgram<RenumberFresh>)->Name("Program/RenumberFresh")->Unit(benchmark::kMillisecond);
BENCHMARK(OnProgram<TriggerFind>)->Name("Program/TriggerFind")->Unit(benchmark::kMillisecond);
BENCHMARK(OnProgram<ChannelTest>)->Name("Program/ChannelTest")->Unit(benchmark::kMillisecond);
BENCHMARK(OnSample<Floor>)->Name("Sample/Floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(OnSample<Colour>)->Name("Sample/Colour")->Unit(benchmark::kMicrosecond);
BENCHMARK(OnSample<Renumber>)->Name("Sample/Renumber")->Unit(benchmark::kMicrosecond);
BENCHMARK(OnSample<ChannelTest>)->Name("Sample/ChannelTest")->Unit(benchmark::kMicrosecond);
BENCHMARK(OnSample<ToolPath>)->Name("Sample/ToolPath")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("program: %zu bytes, sample: %zu bytes\n", Program().size(), Sample().size());
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios("Floor");
    reporter.PrintRatios("TriggerFind");
    benchmark::Shutdown();
    return 0;
}
