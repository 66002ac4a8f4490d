// Loading every machine type of an installation with 256 full machine-type files (colour
// words, tools, macros), beside the floor of reading those files whole and beside inih
// loading the same files. The writability probe of opening a file is timed on its own.

#include "BenchReport.h"
#include "platform/FileSystem.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "store/MakePath.h"
#include "support/MessageTable.h"

#ifdef EC_HAVE_INIH
#include <ini.h>
#endif

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The number of machine-type files that Installation creates. The constants below set how much
// FillRecord puts into each one.
constexpr int kTypeCount = 256;
constexpr int kColorWords = 40;
constexpr int kTools = 24;
constexpr int kMacros = 3;
constexpr int kParameters = 6;

// A full machine type as the pages leave it: every key, colour words, tools and macros.
void FillRecord(MachineType& type, int number)
{
    // Colour, display and word come from i: for i = 1 the colour is 0x2000000 | 4099 = 0x2001003,
    // the display is 13 and the word is "G7". For i = 2 the word is "M14".
    for (int i = 0; i < kColorWords; ++i)
        type.colorTable.AddUser(0x2000000 | (i * 4099 % 0xFFFFFF), 12 + i,
                                (i % 2 ? "G" : "M") + std::to_string(i * 7 % 100));
    // Rebuilt once, after all the AddUser calls above.
    type.colorTable.RebuildLetterIndex();
    for (int i = 0; i < kTools; ++i)
        type.tools.push_back({i, number, "T" + std::to_string(i), "Cutter " + std::to_string(i) + " mm",
                              {"10", "0", "25", "1", "4", "30", "2"}, static_cast<std::uint32_t>(0xFF000000u + i)});
    for (int m = 0; m < kMacros; ++m) {
        FormulaMacro macro;
        macro.NAME = "Macro " + std::to_string(m);
        // The doubled backslash stores the two characters backslash and n, not a line break, so
        // the macro text stays on one line.
        macro.TEXT = "G0 X#1 Y#2\\nG1 Z-#3 F#4";
        for (int p = 0; p < kParameters; ++p) {
            FormulaMacro::Parameter parameter;
            parameter.DESC = "Parameter " + std::to_string(p);
            parameter.MIN = "0";
            parameter.MAX = "1000";
            // std::to_string of a double writes six decimals: p = 1 gives "2.500000".
            parameter.LASTVAL = std::to_string(p * 2.5);
            macro.parameters.push_back(parameter);
        }
        type.macros.push_back(macro);
    }
    type.RENUM.SKIP = "%,O,(";
    type.MULTICHANNEL.ENABLE = number % 4 == 0;
    type.MULTICHANNEL.MODE = 2;
    // All three change flags are set, which marks the general settings, tools and macros as
    // changed for the release that ends the caller's scope.
    type.changed = type.toolsChanged = type.macrosChanged = true;
}

// Built once through Types(): a temporary installation that the host environment points at, a
// bound message table and kTypeCount full machine-type files. Their paths are listed after all the
// files exist.
class Installation {
public:
    Installation()
    {
        char pattern[] = "/tmp/ec-bench-mtype-XXXXXX";
        folder_ = ::mkdtemp(pattern);
        std::filesystem::create_directories(folder_ + "/install/Types");
        platform::HostEnvironment::SetExecutablePath(folder_ + "/install/VELMOEdit");
        platform::HostEnvironment::SetAppDataFolder(folder_ + "/appdata");
        platform::HostEnvironment::SetLocaleIsInch(0);
        InstallPaths::Reset();
        // Only the language code and the required-entry text are set; the other 698 entries stay
        // null.
        texts_[MessageTable::kLanguageCode] = "us";
        texts_[MessageTable::kRequiredEntry] = "***";
        // The bound table is the member array, so its pointers stay valid for as long as the
        // Installation, a function-local static, lives.
        MessageTable::Host().Bind({texts_, static_cast<std::uint32_t>(std::size(texts_))});

        for (int i = 0; i < kTypeCount; ++i) {
            std::string name = "Type " + std::to_string(i);
            std::string path = MachineType::FilePath(name);
            // A minimal file per type with CRLF line ends; for i = 3, TYPENAME is 10000003.
            platform::FileSystem::ReplaceAtomically(
                path, "[GENERAL]\r\nTYPENAME = " + std::to_string(10000000 + i) + "\r\nDESCRIPTION = " + name + "\r\n");
            {
                // Filled in its own scope, so this record is released before the file is opened
                // again on the next line.
                MachineType type(path.c_str());
                FillRecord(type, i);
            }
            { MachineType settle(path.c_str()); }
        }
        // The benchmark paths come from a search of the Types folder, not from the names written
        // above.
        for (const platform::FoundEntry& entry : platform::FileSystem::Find(MakePath("\\Types\\*.MAC")))
            paths_.push_back(MakePath("\\Types\\" + entry.name));
    }
    ~Installation() { std::filesystem::remove_all(folder_); }

    const std::vector<std::string>& Paths() const { return paths_; }
    // A file whose size cannot be read counts as zero bytes.
    std::size_t Bytes() const
    {
        std::size_t bytes = 0;
        for (const std::string& path : paths_)
            bytes += platform::FileSystem::Size(path).value_or(0);
        return bytes;
    }

private:
    std::string folder_;
    const char* texts_[700] = {};
    std::vector<std::string> paths_;
};

Installation& Types()
{
    static Installation installation;
    return installation;
}

void Floor(benchmark::State& state)
{
    const auto& paths = Types().Paths();
    std::string buffer(1 << 20, '\0');
    for (auto _ : state) {
        // Lines are summed over all files in one pass. Each file is read with a single read of at
        // most 1 MiB.
        std::size_t lines = 0;
        for (const std::string& path : paths) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            ssize_t length = ::read(fd, buffer.data(), buffer.size());
            ::close(fd);
            for (const char *p = buffer.data(), *end = p + length;
                 (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
                ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    // Counters are set after timing. MB uses decimal megabytes, bytes divided by 1e6.
    state.counters["files"] = static_cast<double>(paths.size());
    state.counters["MB"] = static_cast<double>(Types().Bytes()) / 1e6;
}
BENCHMARK(Floor)->Name("MachineTypes/Floor")->Unit(benchmark::kMillisecond);

// Load of records already opened: what every machine type costs beyond its probe.
void Load(benchmark::State& state)
{
    // Every record is opened once before timing, so the loop times only Load, repeated on the same
    // objects.
    std::vector<std::unique_ptr<MachineType>> types;
    for (const std::string& path : Types().Paths()) {
        types.push_back(std::make_unique<MachineType>());
        types.back()->Open(path.c_str());
    }
    for (auto _ : state)
        for (auto& type : types)
            type->Load();
    // After timing, every record must be loaded and not marked changed; otherwise the run is
    // reported as an error.
    for (auto& type : types)
        if (!type->loaded || type->changed)
            state.SkipWithError("a machine type did not load as saved");
}
BENCHMARK(Load)->Name("MachineTypes/Load")->Unit(benchmark::kMillisecond);

// The writability probe of Open on every file.
void OpenProbe(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& path : Types().Paths()) {
            // An IniFile is constructed and destroyed per file, so only the open and its probe are
            // timed, without a machine-type load.
            IniFile file(path.c_str());
            benchmark::DoNotOptimize(file.IsReadOnly());
        }
}
BENCHMARK(OpenProbe)->Name("MachineTypes/OpenProbe")->Unit(benchmark::kMillisecond);

// What the host does: construct (open and load) and release (save) every machine type.
void OpenLoadRelease(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& path : Types().Paths()) {
            MachineType type(path.c_str());
            benchmark::DoNotOptimize(type.loaded);
        }
}
BENCHMARK(OpenLoadRelease)->Name("MachineTypes/OpenLoadRelease")->Unit(benchmark::kMillisecond);

#ifdef EC_HAVE_INIH
void InihLoad(benchmark::State& state)
{
    for (auto _ : state)
        for (const std::string& path : Types().Paths()) {
            // A new map per file. Keys are the section and name joined by a newline, kept in their
            // original case.
            std::unordered_map<std::string, std::string> values;
            ini_parse(path.c_str(),
                      [](void* user, const char* section, const char* name, const char* value) -> int {
                          auto& map = *static_cast<std::unordered_map<std::string, std::string>*>(user);
                          std::string key = section;
                          key += '\n';
                          key += name;
                          map.emplace(std::move(key), value); // the first wins
                          return 1;
                      },
                      &values);
            // Only the entry count is kept, since this benchmark does no lookups.
            benchmark::DoNotOptimize(values.size());
        }
}
BENCHMARK(InihLoad)->Name("MachineTypes/inih")->Unit(benchmark::kMillisecond);
#endif

} // namespace

int main(int argc, char** argv) { return bench::RunWithRatios(argc, argv); }
