// Random machine-type file text, loaded as a machine type. Checks, on every input:
//  - loading and saving neither crash nor read outside a buffer (the sanitizers watch);
//  - a record that loaded, saved with every changed flag set, loads back as the same record
//    (doubles as the file writes them, the load extensions as they are saved).
// Saving deletes and rewrites the colour list and the macro sections.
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
std::string installation; // removed when the run ends, so that no run leaves a folder behind

void RemoveInstallation()
{
    std::error_code ignored;
    std::filesystem::remove_all(installation, ignored);
}

void SetUpInstallation()
{
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/ec-fuzz-mtype-XXXXXX";
    const char* made = ::mkdtemp(pattern.data());
    if (made == nullptr) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    std::string folder = made;
    installation = folder;
    std::atexit(RemoveInstallation);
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

    MachineType reread(path.c_str());
    const std::string difference = machinetypetest::FirstDifference(saved, reread);
    reread.loaded = false; // only compared, never saved again
    if (!difference.empty()) {
        std::fprintf(stderr, "the record read back differs in %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
