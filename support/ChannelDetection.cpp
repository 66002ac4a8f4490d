#include "support/ChannelDetection.h"

#include "support/GString.h"

namespace {

constexpr std::size_t kMaxListItem = 255;
constexpr char kStoredTextForm[] = "1:";
constexpr char kStoredExpressionForm[] = "2:";

// The start of a program numbered with O or with ":" and a number, after an optional block number.
constexpr char kProgramNumberO[] = "^ *N*[0-9]* *O<[0-9]+>";
constexpr char kProgramNumberColon[] = "^ *N*[0-9]* *:<[0-9]+>";
// Appended to a synchronisation text: the digit after it is the synchronisation number.
constexpr char kSyncNumber[] = "<[0-9]>";

// Text form is not quoted: its characters keep their meaning as expression operators. A comma
// list "A, B" means either item.
std::string PatternFromTextForm(std::string_view text)
{
    if (text == "O")
        return kProgramNumberO;
    if (text == ":")
        return kProgramNumberColon;
    if (text.find(',') == std::string_view::npos)
        return std::string(text);
    std::string pattern;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::string_view item = GString::NextListItem(rest).substr(0, kMaxListItem);
        if (item.empty())
            continue;
        if (!pattern.empty())
            pattern += '|';
        pattern += '(';
        pattern += item;
        pattern += ')';
    }
    return pattern;
}

std::string PatternOf(const ChannelDetection::StoredTrigger& trigger)
{
    return trigger.regularExpression ? trigger.text : PatternFromTextForm(trigger.text);
}

} // namespace

const std::array<ChannelDetection::Preset, 7> ChannelDetection::kPresets = {{
    {1, "Index-Traub ($1, $2, ..) / (!1. !2, ...)", "^ *N*[0-9]* *\\$<[0-9]+>", "!<[0-9]+>", true},
    {2, "Fanuc (M3xx)", "^ *N*[0-9]* *[O:]<[0-9]+>", "M<3[0-9][0-9]>($|[^0-9])", false},
    {3, "Okuma (G13, G14) / (Pxxx)", "(G13($|[^0-9]))|(G14($|[^0-9]))", "P<[0-9]+>", false},
    {4, "Fanuc (M1xx Pxxx)", "(^ *N*[0-9]* *[O:]<[0-9]+>)|(^\\<.*\\>)", "M[1-9][0-9][0-9] *P<[0-9]*>", true},
    {5, "Fanuc (M1xx)", "^ *N*[0-9]* *[O:]<[0-9]+>", "M<1[0-9][0-9]>($|[^0-9])", false},
    {6, "Fanuc (M2xx)", "^ *N*[0-9]* *[O:]<[0-9]+>", "M<2[0-9][0-9]>($|[^0-9])", false},
    {7, "Fanuc (M1xx - M4xx)", "^ *N*[0-9]* *[O:]<[0-9]+>", "M<[1-4][0-9][0-9]>($|[^0-9])", false},
}};

const ChannelDetection::Preset* ChannelDetection::FindPreset(int mode)
{
    for (const Preset& preset : kPresets)
        if (preset.mode == mode)
            return &preset;
    return nullptr;
}

ChannelDetection::StoredTrigger ChannelDetection::ParseStoredTrigger(std::string_view stored)
{
    StoredTrigger trigger;
    if (stored.starts_with(kStoredExpressionForm)) {
        trigger.regularExpression = true;
        stored.remove_prefix(2);
    } else if (stored.starts_with(kStoredTextForm)) {
        stored.remove_prefix(2);
    }
    trigger.text = std::string(stored.substr(0, kMaxTriggerText));
    return trigger;
}

void BuildChannelDetection(ChannelDetection& set, int mode, bool syncByChannelNumbers,
                           std::string_view startTrigger, std::string_view syncTrigger,
                           std::string_view endTrigger)
{
    set.mode = mode;
    set.syncByChannelNumbers = syncByChannelNumbers;
    set.start.Clear();
    set.end.Clear();
    set.sync.Clear();

    if (const ChannelDetection::Preset* preset = ChannelDetection::FindPreset(mode)) {
        set.start.Compile(preset->start, GTrigger::ModeMatch);
        set.sync.Compile(preset->sync, GTrigger::ModeExtract);
        set.syncByChannelNumbers = preset->syncByChannelNumbers;
        return;
    }

    set.start.Compile(PatternOf(ChannelDetection::ParseStoredTrigger(startTrigger)), GTrigger::ModeMatch);

    const ChannelDetection::StoredTrigger end = ChannelDetection::ParseStoredTrigger(endTrigger);
    if (!end.text.empty())
        set.end.Compile(PatternOf(end), GTrigger::ModeMatch);

    // An empty synchronisation text in text form would become "<[0-9]>" and make every line
    // holding a digit a synchronisation point; it leaves the trigger empty like an empty start.
    const ChannelDetection::StoredTrigger sync = ChannelDetection::ParseStoredTrigger(syncTrigger);
    if (!sync.text.empty()) {
        const std::string pattern = sync.regularExpression ? sync.text : sync.text + kSyncNumber;
        set.sync.Compile(pattern, GTrigger::ModeExtract);
    }
}
