/*
 * Turns a Manifest into INI text and back, and maps each Problem to its message text. Both
 * directions go through IniText. ManifestText sets keys into an empty buffer, while ReadValue
 * builds a fresh buffer from the text for every lookup, so ParseManifest's reads do not depend on
 * one another.
 */
#include "Modules/EditorConfig/MachineTypeArchive.h"

#include "store/IniText.h"
#include "support/MessageTable.h"
#include "support/ParseInteger.h"

#include <cstdio>

namespace {

constexpr std::string_view kArchiveSection = "ARCHIVE";
constexpr std::size_t kTypeSectionSize = 32;

struct ProblemText {
    MachineTypeArchive::Problem problem;
    std::uint32_t text;
};
using P = MachineTypeArchive::Problem;
// Problem::None has no row, so MessageNumber gives 0 for it.
constexpr ProblemText kProblemTexts[] = {
    {P::CannotRead, 20500},    {P::Damaged, 20501},       {P::TooManyEntries, 20502},
    {P::EntryName, 20503},     {P::EntryLink, 20504},     {P::EntryTooLarge, 20505},
    {P::EntryUnsupported, 20506}, {P::FormatVersion, 20507}, {P::Manifest, 20508},
    {P::NameRefused, 20509},   {P::NameTaken, 20510},     {P::CannotWrite, 20511},
    {P::UnknownType, 20512},   {P::Cancelled, 20513},
};

std::string TypeSection(std::size_t index)
{
    char name[kTypeSectionSize];
    // Sections count from 1 in at least three digits: index 0 gives TYPE001 and index 11 gives
    // TYPE012.
    std::snprintf(name, sizeof name, "TYPE%03zu", index + 1);
    return name;
}

void Set(std::string& buffer, std::string_view section, const char* key, const std::string& value)
{
    // Every manifest value passes through here as text, so callers convert numbers with
    // std::to_string first.
    IniText::Write(buffer, section, key, value.c_str(), IniText::Mode::Set, IniText::kFileLimits);
}

} // namespace

std::uint32_t MachineTypeArchive::MessageNumber(Problem problem)
{
    for (const ProblemText& row : kProblemTexts)
        if (row.problem == problem)
            return row.text;
    return 0;
}

std::string MachineTypeArchive::Describe(const Result& result)
{
    std::string text = MessageTable::Host().Text(MessageNumber(result.problem));
    // Only the first "%s" takes the detail; any later one stays as it is.
    const std::size_t mark = text.find("%s");
    if (mark != std::string::npos)
        text.replace(mark, 2, result.detail);
    return text;
}

std::string MachineTypeArchive::ManifestText(const Manifest& manifest)
{
    std::string buffer;
    IniText::MakeBuffer(buffer, {});
    Set(buffer, kArchiveSection, "FORMAT", std::to_string(manifest.format));
    Set(buffer, kArchiveSection, "DATE", manifest.date);
    Set(buffer, kArchiveSection, "COUNT", std::to_string(manifest.types.size()));
    for (std::size_t i = 0; i < manifest.types.size(); ++i) {
        const TypeInfo& type = manifest.types[i];
        const std::string section = TypeSection(i);
        Set(buffer, section, "NAME", type.name);
        Set(buffer, section, "FILE", type.file);
        Set(buffer, section, "VERSION", std::to_string(type.version));
        Set(buffer, section, "LANGUAGE", type.language);
    }
    // The buffer is cut to ContentSize, so only what IniText counts as content is returned.
    buffer.resize(IniText::ContentSize(buffer));
    return buffer;
}

bool MachineTypeArchive::ReadValue(std::string_view text, std::string_view section, std::string_view key,
                                   std::string& value)
{
    std::string buffer;
    IniText::MakeBuffer(buffer, text);
    const std::size_t body = IniText::FindSection(buffer, section);
    if (body == IniText::npos)
        return false;
    const IniText::KeyLine line = IniText::FindKey(buffer, body, key);
    if (line.keyStart == IniText::npos)
        return false;
    value = std::string(IniText::ValueOf(buffer, line));
    return true;
}

MachineTypeArchive::Result MachineTypeArchive::ParseManifest(std::string_view text, Manifest& manifest)
{
    // The manifest is reset first, so no types from an earlier use are kept.
    manifest = {};
    std::string value;
    if (!ReadValue(text, kArchiveSection, "FORMAT", value))
        return Refuse(Problem::Manifest, "FORMAT");
    manifest.format = ParseInteger(value);
    // The format is compared as a number, but the refusal's detail is the value as written.
    if (manifest.format != kFormatVersion)
        return Refuse(Problem::FormatVersion, value);
    // DATE, VERSION and LANGUAGE may be missing; the date and language then stay empty and the
    // version stays 0.
    ReadValue(text, kArchiveSection, "DATE", manifest.date);
    if (!ReadValue(text, kArchiveSection, "COUNT", value))
        return Refuse(Problem::Manifest, "COUNT");
    const std::int32_t count = ParseInteger(value);
    // COUNT must lie between 0 and kMaxEntries (258), and a count outside that range is refused
    // before any type section is read.
    if (count < 0 || static_cast<std::size_t>(count) > kMaxEntries)
        return Refuse(Problem::Manifest, "COUNT");
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string section = TypeSection(static_cast<std::size_t>(i));
        TypeInfo type;
        // A type section without NAME or FILE is refused with the section's name, such as TYPE002,
        // as the detail.
        if (!ReadValue(text, section, "NAME", type.name) || !ReadValue(text, section, "FILE", type.file))
            return Refuse(Problem::Manifest, section);
        if (ReadValue(text, section, "VERSION", value))
            type.version = ParseInteger(value);
        ReadValue(text, section, "LANGUAGE", type.language);
        manifest.types.push_back(std::move(type));
    }
    // A type section beyond COUNT means the count and the sections disagree.
    std::string extra;
    // With COUNT 3 this looks for FILE in TYPE004; finding it means there are more type sections
    // than COUNT says.
    if (ReadValue(text, TypeSection(static_cast<std::size_t>(count)), "FILE", extra))
        return Refuse(Problem::Manifest, "COUNT");
    return {};
}
