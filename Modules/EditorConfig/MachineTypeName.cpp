/*
 * Implements the name rules shared by the dialogs and the import. Allowed judges single
 * characters, Trimmed strips the edges of a name, and Checked combines both with the length limit
 * to accept or refuse a typed name. NamesOf builds the taken-names list and Contains searches it,
 * ignoring case in Windows-1252. UniqueInternalName draws random hex names until one is free.
 */
#include "Modules/EditorConfig/MachineTypeName.h"

#include "platform/Windows1252.h"
#include "support/GString.h"
#include "store/MachineType.h"

#include <cstdio>
#include <random>

namespace {

constexpr std::u16string_view kRefused = u"\"*/:<>?\\|,";
constexpr std::string_view kLeadingTrimmed = " \t\r\n\f\b\a";

} // namespace

bool MachineTypeName::Allowed(char16_t c)
{
    // Below 32 are control characters and 127 is DEL. kRefused holds only ASCII characters, so
    // bytes 128 to 255 pass.
    return c >= 32 && c != 127 && kRefused.find(c) == std::u16string_view::npos;
}

std::string MachineTypeName::Trimmed(std::string_view name)
{
    // The two ends use different tests: the fixed set here and GString::IsSpace at the end.
    // Example: "  Mill" gives "Mill", and a name made only of these characters gives empty.
    const std::size_t first = name.find_first_not_of(kLeadingTrimmed);
    if (first == std::string_view::npos)
        return {};
    name.remove_prefix(first);
    while (!name.empty() && GString::IsSpace(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}

std::vector<std::string> MachineTypeName::NamesOf(const std::vector<MachineType*>& types)
{
    std::vector<std::string> names;
    std::size_t bytes = 0;
    for (const MachineType* type : types) {
        // The test comes before the push, so the last name added may cross the limit. Example: at
        // 16120 bytes a 20-character name is still added, making 16141, and only then does the
        // loop stop.
        if (bytes >= kNamesListBytes)
            break;
        names.push_back(type->GENERAL.DESCRIPTION);
        bytes += type->GENERAL.DESCRIPTION.size() + 1;
    }
    return names;
}

bool MachineTypeName::Contains(const std::vector<std::string>& names, std::string_view name)
{
    // Names that differ only in letter case name one file, accented letters included.
    for (const std::string& taken : names)
        if (platform::Windows1252::EqualNoCase(taken, name))
            return true;
    return false;
}

std::optional<std::string> MachineTypeName::Checked(std::string_view typed)
{
    std::string name = Trimmed(typed);
    // The length is taken after trimming, so surrounding blanks do not count against kMaxLength.
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxLength))
        return std::nullopt;
    for (char c : name)
        if (!Allowed(static_cast<unsigned char>(c)))
            return std::nullopt;
    return name;
}

std::string MachineTypeName::UniqueInternalName(const std::vector<MachineType*>& types)
{
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::uint32_t> factor(1, 0xFFFF);
    for (;;) {
        char name[16];
        // Each factor is 1 to 65535, so the product is never 0 and at most 4294836225, which fits
        // 32 bits. %08X pads it to eight hex digits.
        std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(factor(random) * factor(random)));
        bool taken = false;
        for (const MachineType* type : types)
            taken = taken || GString::EqualNoCase(type->GENERAL.TYPENAME.substr(0, 32), name);
        if (!taken)
            return name;
    }
}
