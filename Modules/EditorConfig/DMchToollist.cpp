/*
 * Binds the tool-list page's controls to the TOOLLIST record of the current machine type through
 * kRows. The prefix is stored with a mark of its mode, and the template path has buttons to choose
 * and open the file. LoadSettings connects the buttons on the first call and then loads the
 * record; SaveSettings stores the record back and marks the type changed. OpenTemplate passes a
 * rich-text template to a replaceable document opener, and passes any other template to the host's
 * open-file callback before closing the setup window through a queued call.
 */
#include "Modules/EditorConfig/DMchToollist.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "controls/WEditAscii.h"
#include "controls/WPathField.h"
#include "interface/EditorConfig.h"
#include "platform/LogSink.h"
#include "store/DriveMap.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/GString.h"

#include <QDesktopServices>
#include <QMetaObject>
#include <QUrl>

#include <cstring>

namespace {

// Control identifiers used by the layout, the help table and kRows alike.
enum : int {
    kGroup = 1814,
    kPrefix = 1338,
    kTrigger1 = 1339,
    kTrigger2 = 1340,
    kSort = 1815,
    kIgnoreDuplicates = 1816,
    kIgnoreZeros = 1817,
    kTwoLines = 1818,
    kNextLine = 1819,
    kTemplateLabel = 1011,
    kTemplatePath = 1164,
    kChoose = 1042,
    kOpen = 1044,
};

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kGroup, "!Machine groups").Caption(10354).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Tool prefix:").Caption(10356).In(kGroup, 0, 0),
    Control(ControlKind::EditAscii, kPrefix).In(kGroup, 0, 1, 1, 3).MaxLength(255),
    Control(ControlKind::Label, kNoControlId, "$TOOL1 Trigger:").Caption(10362).In(kGroup, 1, 0),
    Control(ControlKind::Edit, kTrigger1).In(kGroup, 1, 1, 1, 3).MaxLength(1023),
    Control(ControlKind::Label, kNoControlId, "$TOOL2 Trigger:").Caption(10363).In(kGroup, 2, 0),
    Control(ControlKind::Edit, kTrigger2).In(kGroup, 2, 1, 1, 3).MaxLength(1023),
    Control(ControlKind::AutoCheckBox, kSort, "Sort tool list").Caption(10357).In(kGroup, 3, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kIgnoreDuplicates, "Ignore duplicate info (T020202 = T02)")
        .Caption(10358)
        .In(kGroup, 4, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kIgnoreZeros, "Ignore 0's (T02 = T2)").Caption(10359).In(kGroup, 5, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kTwoLines, "Two line comments").Caption(10360).In(kGroup, 6, 0, 1, 4),
    Control(ControlKind::AutoCheckBox, kNextLine, "Scan comments below tool name").Caption(10361).In(kGroup, 7, 0, 1, 4),
    Control(ControlKind::Label, kTemplateLabel, "!Toollist template:").Caption(10337).In(kGroup, 8, 0),
    Control(ControlKind::PathField, kTemplatePath).In(kGroup, 8, 1).Flags(kGrowColumn),
    Control(ControlKind::IconButton, kChoose).In(kGroup, 8, 2).Image(1670).Tip(10345),
    Control(ControlKind::IconButton, kOpen).In(kGroup, 8, 3).Image(1672).Tip(10346),
    Control(ControlKind::Label).At(1, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DMchToollist::kTemplate, "", 0, kControls};

// The template label, the path field and the choose button share one help topic.
constexpr HelpEntry kHelp[] = {
    {0, 1544},       {kTemplatePath, 11142}, {kTemplateLabel, 11142}, {kChoose, 11142},
    {kPrefix, 10364}, {kSort, 10365},        {kTrigger1, 10368},      {kTrigger2, 10369},
    {kTwoLines, 10370}, {kNextLine, 10371},  {kIgnoreZeros, 10359},   {kIgnoreDuplicates, 10358},
};

// The factory value of PREFIX, stored bare because text mode carries no mark.
constexpr char kFactoryPrefix[] = "T";
// The prefix field keeps its mode in the stored prefix: "2:" before a regular expression; text
// is stored bare ("1:" is read too), and an empty prefix stays empty in either mode.
constexpr SettingModeMarks kPrefixMarks{"1:", "2:", /*textUnmarked*/ true, /*emptyUnmarked*/ true};
// The stored length read for PREFIX. It matches the prefix edit's MaxLength(255).
constexpr std::size_t kPrefixRead = 255;

// The factory template is the installation's own tool list.
constexpr char kFactoryTemplate[] = "\\Sys\\Toollist.txt";
// Always returns true, so Default always fills the path with the installation's tool list.
bool FactoryTemplate(const SettingControl&, SettingValue& value)
{
    value.text = InstallPaths::BelowInstallFolder(kFactoryTemplate);
    return true;
}

using Binding = RecordBinding<MachineType::ToolList>;
namespace keys = machinetypekeys;
constexpr Binding::Row kRows[] = {
    BindKey(kPrefix, keys::kToolList, "PREFIX").MarkedByMode(&kPrefixMarks).Stored(kPrefixRead).Trimmed().Factory(kFactoryPrefix),
    BindKey(kTrigger1, keys::kToolList, "TRIGGER1").Factory(""),
    BindKey(kTrigger2, keys::kToolList, "TRIGGER2").Factory(""),
    BindCheck(kSort, &MachineType::ToolList::SORT, "SORT", true),
    BindCheck(kIgnoreDuplicates, &MachineType::ToolList::IGNOREDUP, "IGNOREDUP", true),
    BindCheck(kIgnoreZeros, &MachineType::ToolList::IGNORE0, "IGNORE0", true),
    BindCheck(kTwoLines, &MachineType::ToolList::TWOLINE, "TWOLINE", false),
    BindCheck(kNextLine, &MachineType::ToolList::NEXTLINE, "NEXTLINE", false),
    // The path display shows the template the choose button fills.
    BindKey(kTemplatePath, keys::kToolList, "TEMPLATE").Stored(DMchToollist::kMaxPath).Trimmed().FactoryBy(&FactoryTemplate),
};

// Compared without regard to case, so "RTF" also selects the document opener.
constexpr char kRichTextExtension[] = "rtf";
constexpr std::uint32_t kChooseTitle = 10325;
constexpr std::uint32_t kSupportedFiles = 335;
constexpr std::uint32_t kAllFiles = 564;

// Turns the path into a file URL and returns whether the desktop accepted it.
bool OpenWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// One opener for the whole program. SetDocumentOpener replaces it, and every page uses the current
// one.
DMchToollist::DocumentOpener documentOpener = &OpenWithDesktop;

// The text after the last '.' of the file name; empty without one.
std::string ExtensionOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    // The dot only counts after the last separator. For "C:\a.b\list", the dot is at 4 and the
    // slash at 6, so the result is empty; "x/T.RTF" gives "RTF".
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    return path.substr(dot + 1);
}

} // namespace

DMchToollist::DMchToollist()
    : WEditorConfigBase({&kDialog, 1543, kHelp, "index", PageKind::MachineAlwaysReload})
{
    BindSettings<MachineType::ToolList>(kRows, [](MachineType* type) { return type ? &type->TOOLLIST : nullptr; });
}

DMchToollist::DocumentOpener DMchToollist::SetDocumentOpener(DocumentOpener opener)
{
    DocumentOpener previous = documentOpener;
    // A null opener restores the desktop one. The previous opener is returned so a test can put it
    // back.
    documentOpener = opener ? opener : &OpenWithDesktop;
    return previous;
}

std::string DMchToollist::StoredPrefix(const std::string& text, bool regularExpression)
{
    // With kPrefixMarks, a regular expression "T\d+" is stored as "2:T\d+", text "T" is stored as
    // "T", and an empty prefix stays "" in either mode.
    return SettingControls::Marked(kPrefixMarks, text, regularExpression);
}

std::string DMchToollist::PrefixText(const std::string& stored, bool& regularExpression)
{
    // Reverses StoredPrefix and reports the mode through regularExpression. A stored "1:T" is read
    // as text "T".
    return SettingControls::Unmarked(kPrefixMarks, stored, regularExpression);
}

void DMchToollist::LoadSettings()
{
    DialogForm& form = *Form();
    // The click handlers are connected only on the first load, so reloading never connects them
    // twice.
    if (PrepareOnce()) {
        form.onClicked(kChoose, [this] { ChooseTemplate(); });
        form.onClicked(kOpen, [this] { OpenTemplate(); });
    }
    const MachineType* type = LoadTarget();
    // Without a machine type the controls keep what they showed.
    if (!type)
        return;
    const MachineType::ToolList& list = type->TOOLLIST;
    form.editAscii(kPrefix)->SetKind(WEditAscii::kKindAll, true);
    Binding::Load(form, list, kRows);
}

bool DMchToollist::SaveSettings()
{
    MachineType* type = StoreTarget();
    // With no target, the save still succeeds.
    if (!type)
        return true;
    const DialogForm& form = *Form();
    MachineType::ToolList& list = type->TOOLLIST;
    Binding::Store(form, list, kRows);
    type->changed = true;
    return true;
}

void DMchToollist::SetDefaults()
{
    // Only the controls change; the record keeps its values until the page is saved.
    Binding::SetDefaults(*Form(), kRows);
}

std::string DMchToollist::TemplatePath() const
{
    return Form()->text(kTemplatePath, kMaxPath);
}

void DMchToollist::ChooseTemplate()
{
    FileOpenRequest request;
    request.title = AnsiText::Message(kChooseTitle);
    // The picker starts at the path the drive map gives. An unmapped path starts with an empty
    // path.
    request.initialPath = QString::fromStdString(DriveMap::OnDisk(TemplatePath()).value_or(std::string()));
    request.filters = {
        {AnsiText::Message(kSupportedFiles) + " (*.txt, *.rtf)", {"*.txt", "*.rtf"}},
        {AnsiText::Message(kAllFiles) + " (*.*)", {"*"}},
    };
    request.mustExist = true;
    // A cancelled picker leaves the field unchanged. The chosen name is converted and cut to at
    // most kMaxPath characters.
    if (const std::optional<QString> chosen = UiServices::Current().PickOpenFile(this, request))
        Form()->setText(kTemplatePath, AnsiText::FromQString(*chosen, kMaxPath));
}

void DMchToollist::OpenTemplate()
{
    // Opened where it is on this machine; one on a drive the drive map lacks is not there.
    const std::string stored = GString::TrimCopy(TemplatePath());
    const std::optional<std::string> onDisk = DriveMap::OnDisk(stored);
    if (!onDisk) {
        // An empty field is not logged; only a stored path without a mapping is.
        if (!stored.empty())
            platform::LogSink::Report("tool-list template not opened: no drive map entry", stored);
        return;
    }
    const std::string& path = *onDisk;
    if (GString::EqualNoCase(ExtensionOf(path), kRichTextExtension)) {
        // The template's own program; a local file URL, never a command line.
        documentOpener(QString::fromStdString(path));
        // The setup stays open for a rich-text template.
        return;
    }
    const EcSettings* settings = Settings();
    if (settings && settings->host.openFile) {
        EcOpenFileRequest request;
        // Zeroing first leaves every field the code does not fill at zero. CopyBounded keeps each
        // copy within its buffer.
        std::memset(&request, 0, sizeof request);
        GString::CopyBounded(request.path, path, sizeof request.path);
        GString::CopyBounded(request.displayPath, path, sizeof request.displayPath);
        settings->host.openFile(settings->host.context, &request);
    }
    // The setup closes as by its own close button once the current event is done.
    QMetaObject::invokeMethod(window(), &QWidget::close, Qt::QueuedConnection);
}
