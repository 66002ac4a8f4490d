#include "Modules/EditorConfig/DSetupMazakView.h"

#include "Modules/EditorConfig/FontSample.h"
#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <QAbstractButton>
#include <QComboBox>

#include <array>
#include <span>

namespace {

enum : int {
    kEditorGroup = 1040,
    kLanguageList = 1013,
    kDecimals = 1026,
    kDecimalsSpin = 1027,
    kShowTpc = 1128,
    kFontGroup = 1006,
    kSample = 1111,
    kFontButton = 1018,
};

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kEditorGroup, "Editor settings").Caption(1105).At(0, 0).Flags(kGrowColumn),
    Control(ControlKind::Label, kNoControlId, "Language:").Caption(1063).In(kEditorGroup, 0, 0),
    Control(ControlKind::ComboList, kLanguageList).In(kEditorGroup, 0, 1),
    Control(ControlKind::Label, kNoControlId, "Mazatrol Viewer Decimals:").Caption(1106).In(kEditorGroup, 1, 0),
    Control(ControlKind::Edit, kDecimals).In(kEditorGroup, 1, 1).MaxLength(2),
    Control(ControlKind::SpinValue, kDecimalsSpin).Range(0, 4),
    Control(ControlKind::AutoCheckBox, kShowTpc, "Show TPC data").Caption(1107).In(kEditorGroup, 2, 0, 1, 3),
    Control(ControlKind::Label).In(kEditorGroup, 0, 2).Flags(kGrowColumn), // the fields keep their width
    Control(ControlKind::GroupBox, kFontGroup, "Font settings").Caption(1129).At(1, 0),
    Control(ControlKind::Edit, kSample).Caption(1127).In(kFontGroup, 0, 0).Flags(kReadOnly | kCentered | kGrowColumn),
    Control(ControlKind::IconButton, kFontButton).In(kFontGroup, 0, 1).Image(1040).Tip(1137),
    Control(ControlKind::Label).At(2, 0).Flags(kGrowRow),
};

constexpr DialogTemplate kDialog{DSetupMazakView::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1080},           {kEditorGroup, 1080}, {kDecimalsSpin, 1109}, {kShowTpc, 1110},
    {kLanguageList, 1111}, {kSample, 1151},      {kFontButton, 1152},   {kFontGroup, 1153},
};

// The list shows MAZAKLANG by the page's rule (ListIndexOf); a stored value its item does not
// store exactly (150 shows the last item, which stores 100) is stored again as it was until
// another item is chosen.
constexpr SettingListForm kLanguageForm{
    [](double value) { return DSetupMazakView::ListIndexOf(static_cast<std::int32_t>(value)); },
    [](int item) { return static_cast<double>(DSetupMazakView::ValueOfListIndex(item)); },
};

// What the page edits besides the font, in the order the keys are written; the last column is
// the factory default of the Default button.
using Binding = RecordBinding<EcSettings>;
constexpr Binding::Row kRows[] = {
    BindNumber(kDecimals, &EcSettings::MAZAKDECIMALS, "MAZAKDECIMALS", 0, 4, 3),
    BindListIndex(kLanguageList, &EcSettings::MAZAKLANG, "MAZAKLANG", 0, 0).ListedAs(&kLanguageForm).KeptWhileSelected(),
    BindCheck(kShowTpc, &EcSettings::MAZAKSHOWTPC, "MAZAKSHOWTPC", true),
};
constexpr char kSystemSection[] = "SYSTEM";
constexpr char kFontSection[] = "MAZAKVIEW";

// The factory font follows the language the host runs in.
bool FactoryFontOf(const SettingControl&, SettingValue& value)
{
    const EcSettings* settings = SetupState::Library().Settings();
    value.font = DSetupMazakView::FactoryFont(settings ? settings->currentLanguage : "");
    return true;
}
// The viewer's font, written to its own section after the others.
constexpr Binding::Row kFontRows[] = {
    BindFont(kSample, &EcSettings::mazakViewFont, "FONT", &FactoryFontOf),
};

// The viewer's languages; an entry shows the host language's own name (text 311) instead of its
// English name when the host runs in one of its codes.
struct ViewerLanguage {
    const char* name;
    std::array<const char*, 2> hostCodes;
};
constexpr ViewerLanguage kLanguages[] = {
    {"English", {}},          {"Nordic / Nordisk", {}}, {"German", {"de"}},
    {"French", {"fr"}},       {"Chinese", {"cn"}},      {"Japanese", {"jp", "jp2"}},
};
constexpr std::uint32_t kHostLanguageName = 311;
constexpr std::uint32_t kEditorLanguageText = 1108; // the last item
constexpr int kItemCount = static_cast<int>(std::size(kLanguages)) + 1;

bool HostRunsIn(const ViewerLanguage& language)
{
    const char* hostCode = MessageTable::Host().Text(MessageTable::kLanguageCode);
    for (const char* code : language.hostCodes)
        if (code && GString::EqualNoCase(hostCode, code))
            return true;
    return false;
}

} // namespace

DSetupMazakView::DSetupMazakView()
    : WEditorConfigBase({&kDialog, 1105, kHelp, "edit_config_global", PageKind::ProgramWide})
{
    BindSettings<EcSettings>(kRows, [](MachineType*) { return Settings(); });
    BindSettings<EcSettings>(kFontRows, [](MachineType*) { return Settings(); });
}

int DSetupMazakView::ListIndexOf(std::int32_t mazakLang)
{
    if (mazakLang >= kLastItemValue)
        return kItemCount - 1;
    // A value that names no item shows the first one rather than none.
    return mazakLang >= 0 && mazakLang < kItemCount ? mazakLang : 0;
}

std::int32_t DSetupMazakView::ValueOfListIndex(int index)
{
    if (index == kItemCount - 1)
        return kLastItemValue;
    return GString::Clamp(index, 0, kItemCount - 1);
}

LogFont DSetupMazakView::FactoryFont(const char* languageCode)
{
    LogFont font;
    font.height = -16;
    font.weight = LogFont::kBoldWeight;
    font.outPrecision = 3;
    font.clipPrecision = 2;
    font.quality = 1;
    font.pitchAndFamily = LogFont::kFixedPitch | LogFont::kFamilyModern;
    font.SetFaceName(GString::EqualNoCase(languageCode ? languageCode : "", "jp") ? "MS UI Gothic" : "Courier New");
    return font;
}

void DSetupMazakView::FillLanguageList()
{
    QComboBox* list = Form()->combo(kLanguageList);
    list->clear();
    for (const ViewerLanguage& language : kLanguages) {
        if (HostRunsIn(language))
            Captions::AddItem(list, kHostLanguageName);
        else
            list->addItem(AnsiText::ToQString(language.name));
    }
    if (!Captions::AddItem(list, kEditorLanguageText))
        list->addItem(QString());
}

void DSetupMazakView::LoadSettings()
{
    DialogForm& form = *Form();
    if (PrepareOnce()) {
        FillLanguageList();
        connect(form.button(kFontButton), &QAbstractButton::clicked, this, &DSetupMazakView::ChooseFont);
    }
    const EcSettings* settings = Settings();
    if (!settings)
        return;
    Binding::Load(form, *settings, kRows);
    Binding::Load(form, *settings, kFontRows);
}

void DSetupMazakView::SetDefaults()
{
    DialogForm& form = *Form();
    Binding::SetDefaults(form, kRows);
    Binding::SetDefaults(form, kFontRows);
}

bool DSetupMazakView::SaveSettings()
{
    EcSettings* settings = StoreSettingsTarget();
    if (!settings)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, *settings, kRows);
    IniFile& document = settings->globalSettings;
    Binding::Write(document, kSystemSection, *settings, kRows);

    Binding::Store(form, *settings, kFontRows);
    Binding::Write(document, kFontSection, *settings, kFontRows);
    return true;
}

void DSetupMazakView::ChooseFont()
{
    FontSample::Choose(*Form(), kSample, this, true);
}
