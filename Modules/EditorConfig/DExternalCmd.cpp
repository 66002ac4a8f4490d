/*
 * Builds the External commands page from a constant control table with one identical group per
 * command, and ties each group's four text fields to that command's record in the library settings
 * and to keys in section EXTCMD. Loading copies the records into the form; a command's fields and
 * browse button are enabled only while its title is not blank. Saving stores the form into the
 * records and raises a restart notice when a menu title appears or changes. It then writes the
 * keys, reads them back into the records, and derives the quoted parameters and the command state.
 * Each browse button opens a file chooser that fills its command's program field.
 */
#include "Modules/EditorConfig/DExternalCmd.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"
#include "store/DriveMap.h"
#include "support/GString.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <cctype>
#include <vector>

namespace {

// The controls of one command; both groups are alike.
struct CommandControls {
    int group;
    int title;
    int program;
    int browse;
    int parameters;
    int output;
    std::uint32_t groupCaption;
};
// Control identifiers of each command group, indexed by command number; the last column is the
// message id of the group's caption.
constexpr std::array<CommandControls, DExternalCmd::kCommandCount> kCommands = {{
    {1008, 1060, 1059, 1122, 1061, 1062, 1572},
    {1009, 1063, 1064, 1124, 1065, 1066, 1573},
}};

// Edit limits in characters; the bindings and the text read back from the form use the same
// limits.
constexpr int kMaxTitleChars = 63;
constexpr int kMaxFieldChars = 4094;

// The number of entries CommandGroup returns per command: the group box plus the nine controls
// inside it.
constexpr std::size_t kGroupRows = 10;

// The group of one command: title, program with its browse button, parameters, output file.
constexpr std::array<ControlTemplate, kGroupRows> CommandGroup(const CommandControls& c, int row)
{
    // Page row `row` holds the group. Inside it, every edit spans columns 1 and 2 except the
    // program edit, which shares its row with the browse button in column 2.
    return {{
        Control(ControlKind::GroupBox, c.group, "General program settings").Caption(c.groupCaption).At(row, 0)
            .Flags(kGrowColumn),
        Control(ControlKind::Label, kNoControlId, "Command Title:").Caption(1574).In(c.group, 0, 0),
        Control(ControlKind::Edit, c.title).In(c.group, 0, 1, 1, 2).MaxLength(kMaxTitleChars),
        Control(ControlKind::Label, kNoControlId, "Command executeable:").Caption(1577).In(c.group, 1, 0),
        Control(ControlKind::Edit, c.program).In(c.group, 1, 1).MaxLength(kMaxFieldChars).Flags(kGrowColumn),
        Control(ControlKind::IconButton, c.browse).In(c.group, 1, 2).Image(1040).Tip(1577),
        Control(ControlKind::Label, kNoControlId, "Commandline parameters:").Caption(1575).In(c.group, 2, 0),
        Control(ControlKind::Edit, c.parameters).In(c.group, 2, 1, 1, 2).MaxLength(kMaxFieldChars),
        Control(ControlKind::Label, kNoControlId, "Output file:").Caption(1576).In(c.group, 3, 0),
        Control(ControlKind::Edit, c.output).In(c.group, 3, 1, 1, 2).MaxLength(kMaxFieldChars),
    }};
}

// Lays the groups end to end, so command n fills entries n*10 to n*10+9. The one extra entry is an
// empty label under the last group, flagged kGrowRow.
constexpr auto kControls = [] {
    std::array<ControlTemplate, kGroupRows * DExternalCmd::kCommandCount + 1> all{};
    for (int n = 0; n < DExternalCmd::kCommandCount; ++n) {
        const auto group = CommandGroup(kCommands[n], n);
        std::copy(group.begin(), group.end(), all.begin() + n * kGroupRows);
    }
    all.back() = Control(ControlKind::Label).At(DExternalCmd::kCommandCount, 0).Flags(kGrowRow);
    return all;
}();

constexpr DialogTemplate kDialog{DExternalCmd::kTemplate, "", 0, kControls};

// Help text ids by control id. Both commands share one text per kind of field, and the entry for
// id 0 uses the same text as the two group boxes.
constexpr HelpEntry kHelp[] = {
    {0, 1580},    {1060, 1581}, {1061, 1582}, {1062, 1583}, {1008, 1580}, {1059, 1584}, {1122, 1584},
    {1063, 1581}, {1065, 1582}, {1066, 1583}, {1009, 1580}, {1064, 1584}, {1124, 1584},
};

constexpr char kSection[] = "EXTCMD";
// Factory defaults of a command's parameters and output file; SaveSettings reads the keys back
// with these same defaults.
constexpr char kDefaultParameters[] = "\"$PATH\\$FILE\" \"$OUTFILE\"";
constexpr char kDefaultOutput[] = "$PATH\\$FILENOEXT.OUT";
// Cap on the words SplitWords returns; the last word takes whatever text is left.
constexpr std::size_t kMaxWords = 60;
constexpr std::uint32_t kChooserTitle = 1579;
constexpr std::uint32_t kProgramFilesText = 335;
constexpr std::uint32_t kAllFilesText = 564;

template <std::size_t N>
void CopyField(char (&field)[N], std::string_view text)
{
    GString::CopyBounded(field, text, N);
}

bool IsBlank(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Splits at runs of white space; whatever follows the last separator allowed stays one word.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t position = 0;
    while (position < text.size()) {
        // After 59 words, the remainder, blanks included, becomes the 60th word, so no text is
        // dropped.
        if (words.size() == kMaxWords - 1) {
            words.push_back(text.substr(position));
            break;
        }
        std::size_t end = position;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        words.push_back(text.substr(position, end - position));
        // Skips the whole run of separators, so consecutive blanks yield no empty words. A leading
        // blank would still give an empty first word, which is why QuoteParameters trims first.
        while (end < text.size() && IsBlank(text[end]))
            ++end;
        position = end;
    }
    return words;
}

bool HoldsPlaceholder(std::string_view word)
{
    // Matches a placeholder anywhere in the word, so "$PATH\$FILE" counts, and "$FILENOEXT" counts
    // through "$FILE".
    for (std::string_view placeholder : {"$FILE", "$OUTFILE", "$PATH"})
        if (GString::FindNoCase(word, placeholder) != std::string_view::npos)
            return true;
    return false;
}

// A command is offered once it has a title: its other fields are used only then.
template <int Command>
bool Titled(const DialogForm& form)
{
    return !GString::Trim(form.text(kCommands[Command].title, kMaxTitleChars)).empty();
}

// The browse buttons are no settings: each goes with its command's program field.
constexpr ControlEnabler kBrowseButtons[] = {{kCommands[0].browse, &Titled<0>}, {kCommands[1].browse, &Titled<1>}};

// One table per command, in the order its keys are written; the factory defaults are the ones
// the keys are read with.
using Binding = RecordBinding<EcExternalCommand>;
// Positions of the four rows in each command's table; SaveSettings uses them to look up each row's
// key.
enum CommandRow : std::size_t { kTitleRow, kOutputRow, kProgramRow, kParametersRow };
template <int Command>
constexpr std::array<Binding::Row, 4> CommandRows(const char* title, const char* output, const char* program,
                                                  const char* parameters)
{
    const CommandControls& c = kCommands[Command];
    return {{
        BindText(c.title, CharArray<&EcExternalCommand::title>(), title, kMaxTitleChars, "").Trimmed(),
        BindText(c.output, CharArray<&EcExternalCommand::outputFile>(), output, kMaxFieldChars, kDefaultOutput)
            .EnabledWhen(&Titled<Command>),
        BindText(c.program, CharArray<&EcExternalCommand::program>(), program, kMaxFieldChars, "")
            .EnabledWhen(&Titled<Command>),
        BindText(c.parameters, CharArray<&EcExternalCommand::parameters>(), parameters, kMaxFieldChars,
                 kDefaultParameters)
            .EnabledWhen(&Titled<Command>),
    }};
}
constexpr std::array<std::array<Binding::Row, 4>, DExternalCmd::kCommandCount> kRows = {
    CommandRows<0>("TITLE00", "OUTPUT00", "EXE00", "PARAM00"),
    CommandRows<1>("TITLE01", "OUTPUT01", "EXE01", "PARAM01"),
};

// The record of command 0 or 1 in the library settings. It is null while the library has no
// settings, and then loading skips that command.
EcExternalCommand* CommandRecord(int command)
{
    EcSettings* settings = SetupState::Library().Settings();
    return settings ? &settings->externalCommands[command] : nullptr;
}

} // namespace

DExternalCmd::DExternalCmd()
    : WEditorConfigBase({&kDialog, 1571, kHelp, "index", PageKind::ProgramWide})
{
    // Each command's table is bound to its own record; the machine type argument is ignored.
    BindSettings<EcExternalCommand>(kRows[0], [](MachineType*) { return CommandRecord(0); });
    BindSettings<EcExternalCommand>(kRows[1], [](MachineType*) { return CommandRecord(1); });
    EnableAlso(kBrowseButtons);
}

std::string DExternalCmd::QuoteParameters(std::string_view parameters)
{
    std::string quoted;
    for (std::string_view word : SplitWords(GString::Trim(parameters))) {
        // Words without a placeholder, and words that already open with a quote, are kept as
        // typed. Example: 'x  $PATH\$FILE "$OUTFILE"' gives 'x "$PATH\$FILE" "$OUTFILE"'.
        if (!HoldsPlaceholder(word) || word.front() == '"') {
            quoted.append(" ").append(word);
            continue;
        }
        quoted.append(" \"").append(word);
        // A word that already ends in a quote, such as $FILE", gets only the opening quote.
        if (word.size() > 1 && word.back() != '"')
            quoted.append("\"");
    }
    return GString::TrimCopy(quoted);
}

std::int32_t DExternalCmd::StateOf(const EcExternalCommand& command)
{
    // Example: title "Lint" with a program and a blank output file gives 2, and with an output
    // file gives 1. A blank title or a blank program gives 0 whatever else is set.
    if (GString::Trim(command.title).empty() || GString::Trim(command.program).empty())
        return 0;
    return GString::Trim(command.outputFile).empty() ? 2 : 1;
}

void DExternalCmd::LoadSettings()
{
    DialogForm& form = *Form();
    // The browse handlers are connected only when PrepareOnce returns true; later loads just
    // refill the fields.
    if (PrepareOnce()) {
        for (int n = 0; n < kCommandCount; ++n) {
            form.onClicked(kCommands[n].browse, [this, n] { ChooseProgram(n); });
        }
    }
    for (int n = 0; n < kCommandCount; ++n)
        if (const EcExternalCommand* command = CommandRecord(n))
            Binding::Load(form, *command, kRows[n]);
    // Runs after loading, so the enabled state follows the loaded titles.
    UpdateControls();
}

void DExternalCmd::UpdateControls()
{
    RunEnablers();
}

void DExternalCmd::SetDefaults()
{
    for (int n = 0; n < kCommandCount; ++n)
        Binding::SetDefaults(*Form(), kRows[n]);
}

bool DExternalCmd::SaveSettings()
{
    // Without a settings target there is nothing to store, and the save still reports success.
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    const DialogForm& form = *Form();
    SetupState& state = SetupState::Library();
    for (int n = 0; n < kCommandCount; ++n) {
        EcExternalCommand& command = settings->externalCommands[n];
        // A new or renamed command changes the host's menu, which it builds at its start.
        const std::string previousTitle = command.title;
        const std::int32_t previousState = command.state;
        Binding::Store(form, command, kRows[n]);
        if (previousTitle != command.title)
            state.SetRestartNotice();
        // A command that was not offered and now has a title also needs the restart, even with an
        // unchanged title. Example: an old title whose program was blank gets a program.
        if (previousState == 0 && command.title[0] != '\0')
            state.SetRestartNotice();
    }

    IniFile& document = settings->globalSettings;
    for (int n = 0; n < kCommandCount; ++n) {
        EcExternalCommand& command = settings->externalCommands[n];
        Binding::Write(document, kSection, command, kRows[n]);
        // The record takes what the file now holds; the file keeps the parameters as typed.
        const auto key = [n](CommandRow row) { return kRows[n][row].setting.key; };
        // Each value is read back with the same default as its binding, so a missing key leaves
        // the binding's default in the record.
        document.ReadString(kSection, key(kTitleRow), "", command.title, sizeof command.title);
        document.ReadString(kSection, key(kOutputRow), kDefaultOutput, command.outputFile, sizeof command.outputFile);
        document.ReadString(kSection, key(kProgramRow), "", command.program, sizeof command.program);
        document.ReadStringKeepingDefault(kSection, key(kParametersRow), kDefaultParameters, command.parameters,
                                          sizeof command.parameters);
        // Quoting is applied only to the record, bounded to the field's size. Example: $PATH\$FILE
        // becomes "$PATH\$FILE".
        CopyField(command.parameters, QuoteParameters(command.parameters));
        // The state is derived from the read-back values, so it matches what the file holds.
        command.state = StateOf(command);
    }
    return true;
}

void DExternalCmd::ChooseProgram(int command)
{
    DialogForm& form = *Form();
    const int field = kCommands[command].program;
    FileOpenRequest request;
    request.title = AnsiText::Message(kChooserTitle);
    // The chooser starts where the program is on this machine.
    request.initialPath =
        QString::fromStdString(DriveMap::OnDisk(form.text(field, kMaxFieldChars)).value_or(std::string()));
    request.filters = {
        {AnsiText::Message(kProgramFilesText) + " (*.exe, *.bat, *.com)", {"*.exe", "*.bat", "*.com"}},
        {AnsiText::Message(kAllFilesText) + " (*.*)", {"*.*"}},
    };
    // Only an existing file can be picked; if nothing is chosen, the program field stays
    // unchanged.
    request.mustExist = true;
    if (const std::optional<QString> chosen = UiServices::Current().PickOpenFile(this, request))
        form.setText(field, AnsiText::FromQString(*chosen));
}
