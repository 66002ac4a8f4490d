#include "Modules/EditorConfig/DExternalCmd.h"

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
constexpr std::array<CommandControls, DExternalCmd::kCommandCount> kCommands = {{
    {1008, 1060, 1059, 1122, 1061, 1062, 1572},
    {1009, 1063, 1064, 1124, 1065, 1066, 1573},
}};

constexpr int kMaxTitleChars = 63;
constexpr int kMaxFieldChars = 4094;

constexpr std::size_t kGroupRows = 10;

// The group of one command: title, program with its browse button, parameters, output file.
constexpr std::array<ControlTemplate, kGroupRows> CommandGroup(const CommandControls& c, int row)
{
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

constexpr HelpEntry kHelp[] = {
    {0, 1580},    {1060, 1581}, {1061, 1582}, {1062, 1583}, {1008, 1580}, {1059, 1584}, {1122, 1584},
    {1063, 1581}, {1065, 1582}, {1066, 1583}, {1009, 1580}, {1064, 1584}, {1124, 1584},
};

constexpr char kSection[] = "EXTCMD";
constexpr char kDefaultParameters[] = "\"$PATH\\$FILE\" \"$OUTFILE\"";
constexpr char kDefaultOutput[] = "$PATH\\$FILENOEXT.OUT";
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
        if (words.size() == kMaxWords - 1) {
            words.push_back(text.substr(position));
            break;
        }
        std::size_t end = position;
        while (end < text.size() && !IsBlank(text[end]))
            ++end;
        words.push_back(text.substr(position, end - position));
        while (end < text.size() && IsBlank(text[end]))
            ++end;
        position = end;
    }
    return words;
}

bool HoldsPlaceholder(std::string_view word)
{
    for (std::string_view placeholder : {"$FILE", "$OUTFILE", "$PATH"})
        if (GString::FindNoCase(word, placeholder) != std::string_view::npos)
            return true;
    return false;
}

std::string Key(const char* name, int command)
{
    char key[16];
    std::snprintf(key, sizeof key, "%s%02d", name, command);
    return key;
}

} // namespace

DExternalCmd::DExternalCmd()
    : WEditorConfigBase({&kDialog, 1571, kHelp, "index", PageKind::ProgramWide})
{
}

std::string DExternalCmd::QuoteParameters(std::string_view parameters)
{
    std::string quoted;
    for (std::string_view word : SplitWords(GString::Trim(parameters))) {
        if (!HoldsPlaceholder(word) || word.front() == '"') {
            quoted.append(" ").append(word);
            continue;
        }
        quoted.append(" \"").append(word);
        if (word.size() > 1 && word.back() != '"')
            quoted.append("\"");
    }
    return GString::TrimCopy(quoted);
}

std::int32_t DExternalCmd::StateOf(const EcExternalCommand& command)
{
    if (GString::Trim(command.title).empty() || GString::Trim(command.program).empty())
        return 0;
    return GString::Trim(command.outputFile).empty() ? 2 : 1;
}

void DExternalCmd::LoadSettings()
{
    DialogForm& form = *Form();
    if (PrepareOnce()) {
        for (int n = 0; n < kCommandCount; ++n) {
            form.onChanged(kCommands[n].title, [this] { UpdateControls(); });
            form.onClicked(kCommands[n].browse, [this, n] { ChooseProgram(n); });
        }
    }
    if (const EcSettings* settings = Settings()) {
        for (int n = 0; n < kCommandCount; ++n) {
            const EcExternalCommand& command = settings->externalCommands[n];
            form.setText(kCommands[n].title, command.title);
            form.setText(kCommands[n].program, command.program);
            form.setText(kCommands[n].parameters, command.parameters);
            form.setText(kCommands[n].output, command.outputFile);
        }
    }
    UpdateControls();
}

void DExternalCmd::UpdateControls()
{
    DialogForm& form = *Form();
    for (const CommandControls& controls : kCommands) {
        const bool titled = !GString::Trim(form.text(controls.title, kMaxTitleChars)).empty();
        for (int id : {controls.program, controls.browse, controls.parameters, controls.output})
            form.setEnabled(id, titled);
    }
}

void DExternalCmd::SetDefaults()
{
    DialogForm& form = *Form();
    for (const CommandControls& controls : kCommands) {
        form.setText(controls.title, "");
        form.setText(controls.program, "");
        form.setText(controls.parameters, kDefaultParameters);
        form.setText(controls.output, kDefaultOutput);
    }
}

bool DExternalCmd::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    const DialogForm& form = *Form();
    SetupState& state = SetupState::Library();
    for (int n = 0; n < kCommandCount; ++n) {
        EcExternalCommand& command = settings->externalCommands[n];
        const CommandControls& controls = kCommands[n];
        // A new or renamed command changes the host's menu, which it builds at its start.
        const std::string title = GString::TrimCopy(form.text(controls.title, kMaxTitleChars));
        if (title != command.title)
            state.SetRestartNotice();
        const std::int32_t previousState = command.state;
        CopyField(command.title, title);
        CopyField(command.parameters, form.text(controls.parameters, kMaxFieldChars));
        CopyField(command.outputFile, form.text(controls.output, kMaxFieldChars));
        CopyField(command.program, form.text(controls.program, kMaxFieldChars));
        const bool offered = !title.empty();
        if (previousState == 0 && offered)
            state.SetRestartNotice();
    }

    IniFile& document = settings->globalSettings;
    for (int n = 0; n < kCommandCount; ++n) {
        EcExternalCommand& command = settings->externalCommands[n];
        document.WriteString(kSection, Key("TITLE", n).c_str(), command.title);
        document.WriteString(kSection, Key("OUTPUT", n).c_str(), command.outputFile);
        document.WriteString(kSection, Key("EXE", n).c_str(), command.program);
        document.WriteString(kSection, Key("PARAM", n).c_str(), command.parameters);
        // The record takes what the file now holds; the file keeps the parameters as typed.
        document.ReadString(kSection, Key("TITLE", n).c_str(), "", command.title, sizeof command.title);
        document.ReadString(kSection, Key("OUTPUT", n).c_str(), kDefaultOutput, command.outputFile,
                            sizeof command.outputFile);
        document.ReadString(kSection, Key("EXE", n).c_str(), "", command.program, sizeof command.program);
        document.ReadStringKeepingDefault(kSection, Key("PARAM", n).c_str(), kDefaultParameters,
                                          command.parameters, sizeof command.parameters);
        CopyField(command.parameters, QuoteParameters(command.parameters));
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
    request.mustExist = true;
    if (const std::optional<QString> chosen = UiServices::Current().PickOpenFile(this, request))
        form.setText(field, AnsiText::FromQString(*chosen));
}
