// Random machine-type file text, loaded as a machine type. Checks, on every input:
//  - loading and saving neither crash nor read outside a buffer (the sanitizers watch);
//  - a record that loaded, saved with every changed flag set, loads back as the same record
//    (doubles as the file writes them, the load extensions as they are saved).
// Saving deletes and rewrites the colour list and the macro sections. Deleting a section
// whose banner has no empty line in front of it joins the following header to the line
// before the banner when that header has no banner of its own (the INI store's section
// removal takes the line end in front of the banner); such files are only loaded and saved.
// The files live on a memory file system where there is one: every write is flushed to disk.

#include "platform/FileSystem.h"
#include "platform/HostEnvironment.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "support/MessageTable.h"
#include "tests/common/MachineTypeCompare.h"

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

// Longer values than this could meet the string writer's limit of 16383 characters for a
// quoted value, which cuts what it writes.
constexpr std::size_t kMaxInput = 16000;

const char* texts[700] = {};
std::string path;

void SetUpInstallation()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/ec-fuzz-mtype-XXXXXX";
    std::string folder = ::mkdtemp(pattern.data());
    std::filesystem::create_directories(folder + "/Types");
    platform::HostEnvironment::SetExecutablePath(folder + "/VELMOEdit");
    platform::HostEnvironment::SetAppDataFolder(folder + "/appdata");
    platform::HostEnvironment::SetLocaleIsInch(0);
    InstallPaths::Reset();
    texts[MessageTable::kLanguageCode] = "us";
    texts[MessageTable::kRequiredEntry] = "***";
    MessageTable::Host().Bind({texts, static_cast<std::uint32_t>(std::size(texts))});
    path = MachineType::FilePath("FUZZ");
}

// A line holding a banner ("##") right after a line that is not empty.
bool HasBannerAfterText(std::string_view text)
{
    bool previousEmpty = true;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.find("##") != std::string_view::npos && !previousEmpty)
            return true;
        previousEmpty = line.find_first_not_of(" \t\r") == std::string_view::npos;
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetUpInstallation();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::FileSystem::ReplaceAtomically(path, text);

    MachineType saved(path.c_str());
    if (!saved.loaded)
        return 0;
    saved.Channels(); // the patterns compile
    saved.changed = saved.toolsChanged = saved.macrosChanged = true;
    saved.Save();

    if (HasBannerAfterText(text))
        return 0;
    MachineType reread(path.c_str());
    const std::string difference = machinetypetest::FirstDifference(saved, reread);
    reread.loaded = false; // only compared, never saved again
    if (!difference.empty()) {
        std::fprintf(stderr, "the record read back differs in %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
