// Loading a machine-type-sized settings file (about 450 keys in 20 sections) and reading
// every key, beside the floor (reading the file and counting its lines) and beside
// established INI parsers loading and looking up the same file.

#include "BenchReport.h"
#include "store/IniFile.h"
#include "tests/common/SampleIni.h"

#ifdef EC_HAVE_INIH
#include <ini.h>
#endif

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

namespace {

// Built once through Sample(): a temporary folder holding the sample machine-type file, the file's
// text and the section and key pairs that the load benchmarks read back.
struct SampleFile {
    SampleFile()
    {
        // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable array,
        // not a string literal.
        char pattern[] = "/tmp/ec-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/machine.mac";
        auto sample = sample::MachineTypeFile();
        text = sample.first;
        keys = sample.second;
        // The temporary stream is flushed and closed at the end of this statement, before IniFile
        // opens the path on the next line.
        std::ofstream(path, std::ios::binary) << text;
        IniFile probe(path.c_str()); // the version section every opened file carries
        // Text is read back after the probe's open, so it includes what that open leaves in the
        // file, and LoadEveryKey's check flags only changes made by loading.
        text = Read();
    }
    ~SampleFile() { std::filesystem::remove_all(folder); }

    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string folder;
    std::string path;
    std::string text;
    std::vector<sample::Key> keys;
};

// The file is created by the first benchmark that calls this, before its timed loop, and removed
// at program exit.
SampleFile& Sample()
{
    static SampleFile file;
    return file;
}

void Floor(benchmark::State& state)
{
    const std::string& path = Sample().path;
    // One read of at most 1 MiB per pass; only the bytes that read returns are scanned.
    std::string buffer(1 << 20, '\0');
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        ssize_t length = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        std::size_t lines = 0;
        // Each memchr hit counts one line and ++p steps past that newline: "a\nb\n" counts 2, and
        // a last line without a newline is not counted.
        for (const char* p = buffer.data(), *end = p + length;
             (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr;
             ++p)
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(Floor)->Name("Load/Floor")->Unit(benchmark::kMicrosecond);

void LoadEveryKey(benchmark::State& state)
{
    SampleFile& file = Sample();
    // Opened once outside the loop, so the open is not timed here; OpenProbe times it alone.
    IniFile ini(file.path.c_str());
    char value[1024];
    for (auto _ : state) {
        // The keep-in-memory bracket is set and cleared inside each pass, so every pass covers one
        // whole bracket with all key reads in it.
        ini.SetKeepInMemory(true);
        for (const sample::Key& key : file.keys)
            ini.ReadString(key.section.c_str(), key.key.c_str(), "", value, sizeof value);
        ini.SetKeepInMemory(false);
    }
    if (file.Read() != file.text)
        state.SkipWithError("the load changed the file");
}
BENCHMARK(LoadEveryKey)->Name("Load/IniFile")->Unit(benchmark::kMicrosecond);

void OpenProbe(benchmark::State& state)
{
    SampleFile& file = Sample();
    for (auto _ : state) {
        IniFile ini(file.path.c_str());
        benchmark::DoNotOptimize(ini.IsReadOnly());
    }
}
BENCHMARK(OpenProbe)->Name("Load/OpenWithProbe")->Unit(benchmark::kMicrosecond);


#ifdef EC_HAVE_INIH
// The section and key are joined with a newline and lowercased, so lookups ignore case. The cast
// to unsigned char keeps tolower defined for negative char values.
std::string LowerKey(const char* section, const char* key)
{
    std::string name = section;
    name += '\n';
    name += key;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void InihLoad(benchmark::State& state)
{
    SampleFile& file = Sample();
    for (auto _ : state) {
        // A new map each pass, so the parse and every insertion are timed.
        std::unordered_map<std::string, std::string> values;
        ini_parse(file.path.c_str(),
                  [](void* user, const char* section, const char* name, const char* value) -> int {
                      auto& map = *static_cast<std::unordered_map<std::string, std::string>*>(user);
                      map.emplace(LowerKey(section, name), value); // the first wins
                      return 1;
                  },
                  &values);
        for (const sample::Key& key : file.keys)
            benchmark::DoNotOptimize(values.find(LowerKey(key.section.c_str(), key.key.c_str())));
    }
}
BENCHMARK(InihLoad)->Name("Load/inih")->Unit(benchmark::kMicrosecond);
#endif

// Filling an empty file with all keys in one write: time per key stays flat as files grow
// (more sections of the usual size).
void FillEmptyFile(benchmark::State& state)
{
    SampleFile& file = Sample();
    auto sample = sample::MachineTypeFile(22, static_cast<int>(state.range(0)));
    std::string path = file.folder + "/fill.mac";
    for (auto _ : state) {
        state.PauseTiming();
        // Removing the file while timing is paused makes every timed pass start from a new file
        // that holds none of the keys.
        std::filesystem::remove(path);
        IniFile ini(path.c_str()); // the probe's writes are timed on their own line
        state.ResumeTiming();
        ini.SetKeepInMemory(true);
        char value[64];
        for (const sample::Key& key : sample.second)
            ini.ReadString(key.section.c_str(), key.key.c_str(), "default value", value, sizeof value);
        ini.SetKeepInMemory(false);
    }
    // The key count is N, so Complexity(oN) fits the time per pass against the number of keys
    // across the sizes 1, 2, 4 and 8.
    state.SetComplexityN(static_cast<std::int64_t>(sample.second.size()));
}
BENCHMARK(FillEmptyFile)
    ->Name("Fill/IniFile")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

} // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
