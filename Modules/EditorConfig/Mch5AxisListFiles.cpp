/*
 * Loads the user and template machine files into an Mch5AxisList and writes the user block back.
 * Each file is split into lines, each line is parsed into an Mch5Axis, and only lines that parse
 * are kept; the template file is parsed twice, once as metric and once as imperial. The caller
 * must keep the user count returned by Fill5AxisList and pass it to Save5AxisUserList, since only
 * that many leading entries are written.
 */
#include "Modules/EditorConfig/Mch5AxisListFiles.h"

#include "platform/FileSystem.h"
#include "store/InstallPaths.h"
#include "store/MakePath.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

using platform::FileSystem;
using platform::ReadStatus;

constexpr std::string_view kUserListToRead = "\\Types\\User5Axis.cfg";
constexpr std::string_view kUserListToWrite = "Types\\User5Axis.cfg";
constexpr std::string_view kTemplateList = "\\Templates\\5Axis.cfg";
constexpr std::string_view kImperialSuffix = " (Imperial)";
// Files written on Windows end their lines so; the reader takes both kinds of line end.
constexpr std::string_view kLineEnd = "\r\n";

// Calls take(line) for each line of content as a reader with a 4096-byte line buffer
// hands them out: a line longer than that comes in pieces of 4095 characters.
template <typename Take>
void ForEachLine(std::string_view content, Take&& take)
{
    while (!content.empty()) {
        // A piece ends just after its newline, which stays in the piece, or after kMaxStringLength
        // characters when no newline comes sooner; a last line without a newline is still handed
        // over.
        std::size_t length = std::min(content.size(), Mch5Axis::kMaxStringLength);
        const std::size_t newline = content.substr(0, length).find('\n');
        if (newline != std::string_view::npos)
            length = newline + 1;
        take(content.substr(0, length));
        content.remove_prefix(length);
    }
}

// Calls take(record) for each line of content that is a valid five-axis string.
template <typename Take>
void ForEachMachine(std::string_view content, bool imperial, Take&& take)
{
    ForEachLine(content, [&](std::string_view line) {
        // A new record is made for each line, so a failed parse leaves nothing behind and take
        // receives ownership.
        auto machine = std::make_unique<Mch5Axis>();
        if (machine->FromString(line, imperial))
            take(std::move(machine));
    });
}

bool ReadList(const std::string& path, std::string& content)
{
    // Any status other than Ok is treated as a missing file.
    return FileSystem::ReadWhole(path, content) == ReadStatus::Ok;
}

int FindFingerprint(const Mch5AxisList& list, std::uint32_t fingerprint)
{
    // Gives the lowest index whose record has the fingerprint; entries without a record are
    // skipped.
    for (int index = 0; index < list.Count(); ++index)
        if (const Mch5Axis* machine = list.Record(index); machine && machine->fingerprint == fingerprint)
            return index;
    return Mch5AxisList::kNoSelection;
}

} // namespace

std::string Mch5AxisUserListPath()
{
    return MakePath(kUserListToRead);
}

int Fill5AxisList(Mch5AxisList& list, const Mch5Axis& current)
{
    list.Clear();
    int userCount = 0;
    std::string content;

    if (ReadList(Mch5AxisUserListPath(), content))
        ForEachMachine(content, false, [&](std::unique_ptr<Mch5Axis> machine) {
            std::string text = machine->name;
            // userCount++ places each user machine behind the previous one, so the user block
            // keeps file order at the front.
            list.Insert(userCount++, std::move(text), std::move(machine));
        });

    if (ReadList(InstallPaths::BelowInstallFolder(kTemplateList), content)) {
        ForEachMachine(content, false, [&](std::unique_ptr<Mch5Axis> machine) {
            std::string text = machine->name;
            list.Append(std::move(text), std::move(machine));
        });
        // The same content is parsed again as imperial, so each template machine appears twice,
        // with all the inch copies after all the metric ones.
        ForEachMachine(content, true, [&](std::unique_ptr<Mch5Axis> machine) {
            std::string text = machine->name + std::string(kImperialSuffix);
            list.Append(std::move(text), std::move(machine));
        });
    } else if (userCount == 0 && current.name.empty()) {
        // The fallback is inserted at 0 without being counted as a user machine, so
        // Save5AxisUserList never writes it.
        auto fallback = std::make_unique<Mch5Axis>(Mch5Axis::FallbackMachine());
        std::string text = fallback->name;
        list.Insert(0, std::move(text), std::move(fallback));
    }

    // A found machine is only selected; current is not added again and the user count is
    // unchanged.
    if (const int match = FindFingerprint(list, current.fingerprint); match != Mch5AxisList::kNoSelection) {
        list.Select(match);
        return userCount;
    }
    if (!current.name.empty()) {
        // Added at the end of the user block and counted, so the next save writes it to the user
        // file; its text is the plain name.
        list.Insert(userCount, current.name, std::make_unique<Mch5Axis>(current));
        ++userCount;
    }
    // If the list is empty, Select(0) leaves nothing selected.
    list.Select(0);
    return userCount;
}

bool Save5AxisUserList(const Mch5AxisList& list, int userCount)
{
    std::string content;
    // A userCount above Count() is limited to the length of the list.
    const int last = std::min(userCount, list.Count());
    for (int index = 0; index < last; ++index) {
        const Mch5Axis* machine = list.Record(index);
        if (machine == nullptr)
            continue;
        Mch5Axis written = *machine; // ToString settles the name in the record it writes
        const std::string line = written.ToString();
        // An empty result from ToString leaves the record out rather than writing a blank line.
        if (line.empty())
            continue;
        content += line;
        content += kLineEnd;
    }
    // Each kept line ends in CRLF; the file is replaced whole with this content, which is empty
    // when no user record has a text form.
    return FileSystem::ReplaceAtomically(MakePath(kUserListToWrite), content);
}
