/*
 * Picks a sample program for a machine type by three rules in turn: a multi-channel file, then an
 * extension match, then a basic-type fallback. Read then loads a chosen file with a size cap. Join
 * builds paths, and ExtensionOf and IsMultiChannelSample classify folder entries. Existing returns
 * a resolved path only for a file that is present, so a rule that finds nothing yields "" and the
 * next rule runs.
 */
#include "preview/SampleProgram.h"

#include "platform/FileSystem.h"
#include "support/GString.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// Indexed by BASICTYPE after clamping to 0..3; entries 0 and 3 name the same file.
constexpr std::array<const char*, 4> kByBasicType = {"Bracket.nc", "Plate.h", "Housing.apt", "Bracket.nc"};
constexpr int kTwoTurretMode = 3;

std::string Join(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    // A separator is added only when the folder is not empty and lacks one. "Samples" gives
    // "Samples/Plate.h", while an empty folder gives the bare name.
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    return path + std::string(name);
}

std::string_view ExtensionOf(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    // Takes the text after the last dot: "a.b.nc" gives "nc", and a name without a dot gives an
    // empty extension.
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

bool IsMultiChannelSample(std::string_view name)
{
    return std::any_of(std::begin(SampleProgram::kMultiChannelSamples), std::end(SampleProgram::kMultiChannelSamples),
                       [&](const char* sample) { return GString::EqualNoCase(sample, name); });
}

std::string Existing(std::string_view folder, std::string_view name)
{
    const std::string path = Join(folder, name);
    return platform::FileSystem::IsFile(path) ? platform::FileSystem::Resolve(path) : std::string();
}

} // namespace

std::string SampleProgram::PathFor(std::string_view samplesFolder, const SampleMachine& machine)
{
    if (machine.multiChannel) {
        // MODE 3 picks the second multi-channel sample and any other mode the first. A missing
        // file falls through to the extension search.
        const char* first = machine.MODE == kTwoTurretMode ? kMultiChannelSamples[1] : kMultiChannelSamples[0];
        if (std::string path = Existing(samplesFolder, first); !path.empty())
            return path;
    }
    for (const platform::FoundEntry& entry : platform::FileSystem::Find(Join(samplesFolder, "*.*"))) {
        // Directories and multi-channel samples are left out, so a machine type never gets a
        // multi-channel sample through its extension.
        if (entry.isDirectory || IsMultiChannelSample(entry.name))
            continue;
        const std::string_view extension = ExtensionOf(entry.name);
        // An empty save extension is not compared, so a file without an extension cannot match it.
        // All comparisons ignore case.
        const bool fits = (!machine.SAVEEXT.empty() && GString::EqualNoCase(extension, machine.SAVEEXT)) ||
                          std::any_of(machine.loadExtensions.begin(), machine.loadExtensions.end(),
                                      [&](const std::string& load) { return GString::EqualNoCase(extension, load); });
        if (fits)
            return Join(platform::FileSystem::Resolve(samplesFolder), entry.name);
    }
    // A negative BASICTYPE uses entry 0, and one above 3 uses entry 3.
    const std::size_t type = std::size_t(std::clamp(machine.BASICTYPE, 0, int(kByBasicType.size()) - 1));
    return Existing(samplesFolder, kByBasicType[type]);
}

bool SampleProgram::Read(std::string_view path, std::string& text, std::size_t maxBytes)
{
    const std::optional<std::uint64_t> size = platform::FileSystem::Size(path);
    // An unknown size, or one above maxBytes, fails before anything is read, and text is then left
    // as it was.
    if (!size || *size > maxBytes)
        return false;
    return platform::FileSystem::ReadWhole(path, text) == platform::ReadStatus::Ok;
}
