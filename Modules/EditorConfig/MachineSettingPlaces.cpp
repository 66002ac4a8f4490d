/*
 * Builds, once at construction, a map from (section, key) to the place that edits it. It makes
 * each page of the setup page table through its factory and keeps the machine pages that have
 * binding tables and a template dialog. It takes the control captions from that template and
 * matches each binding table to a machine-type section by the address of the record the table
 * reads. Find looks up the map and, for the colour section, falls back to the colour list's
 * entries.
 */
#include "Modules/EditorConfig/MachineSettingPlaces.h"

#include "Modules/EditorConfig/DMchColors.h"
#include "Modules/EditorConfig/SettingCaptions.h"
#include "Modules/EditorConfig/SetupPageTable.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/DialogTemplate.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"

namespace {

// The sections of a machine type, each by where its record lies in a machine type.
struct SectionRecord {
    const char* section;
    // Gives the address of the section's record inside a type, so that a table's record can be
    // matched by address alone.
    const void* (*of)(const MachineType& type);
};

namespace k = machinetypekeys;
constexpr SectionRecord kSectionRecords[] = {
    {k::kGeneralSection, [](const MachineType& t) -> const void* { return &t.GENERAL; }},
    {k::kColorSection, [](const MachineType& t) -> const void* { return &t.GLOBALCOLORLIST; }},
    {k::kRenumSection, [](const MachineType& t) -> const void* { return &t.RENUM; }},
    {k::kFileCompareSection, [](const MachineType& t) -> const void* { return &t.FILECOMPARE; }},
    {k::kLoadSaveSection, [](const MachineType& t) -> const void* { return &t.LOADSAVE; }},
    {k::kMachineSection, [](const MachineType& t) -> const void* { return &t.MACHINETYPE; }},
    {k::kToolListSection, [](const MachineType& t) -> const void* { return &t.TOOLLIST; }},
    {k::kInspectSection, [](const MachineType& t) -> const void* { return &t.INSPECT; }},
    {k::kCncCalcSection, [](const MachineType& t) -> const void* { return &t.CNCCALC; }},
    {k::kMultiChannelSection, [](const MachineType& t) -> const void* { return &t.MULTICHANNEL; }},
};

// The section whose record table keeps its rows in for type; null for a program-wide table.
const char* SectionOf(const BoundTable& table, MachineType& type)
{
    // Record gives the address the table binds to inside type. That address is compared with each
    // section's field address on the same object. A null record, which a program-wide table has,
    // matches none.
    const void* record = table.Record(&type);
    for (const SectionRecord& row : kSectionRecords)
        if (record && record == row.of(type))
            return row.section;
    return nullptr;
}

// The items a list setting's control has in the page's template (none for a list filled at run
// time, or for another kind of setting).
QStringList TemplateItems(const DialogTemplate& dialog, const SettingControl& setting)
{
    if (setting.kind != SettingKind::ListIndex)
        return {};
    for (const ControlTemplate& control : dialog.controls)
        if (control.id == setting.control && control.items)
            return QString::fromLatin1(control.items).split(QLatin1Char('\n'));
    return {};
}

} // namespace

MachineSettingPlaces::MachineSettingPlaces()
{
    MachineType probe; // only its layout is asked: where each section's record lies
    for (const SetupPageRow& row : SetupPageTable()) {
        const PageFactory make = FindPageFactory(row.pageClass);
        if (!make)
            continue;
        const std::unique_ptr<WEditorConfigBase> page = make();
        // Pages that are not machine pages, bind nothing, or have no template dialog are skipped,
        // since captions and items come from that template.
        if (!page->IsMachinePage() || page->BoundTables().empty() || !page->Description().dialog)
            continue;
        const std::map<int, QString> captions = SettingCaptions::Of(*page->Description().dialog);
        for (const auto& table : page->BoundTables()) {
            const char* section = SectionOf(*table, probe);
            if (!section)
                continue;
            for (std::size_t i = 0; i < table->Size(); ++i) {
                const SettingControl& setting = table->Setting(i);
                const auto caption = captions.find(setting.control);
                // try_emplace never overwrites, which is how the earlier page in table order keeps
                // a key; a control without a caption gets an empty QString.
                places_.try_emplace({section, setting.key},
                                    Place{row.pageClass, setting.control,
                                          caption != captions.end() ? caption->second : QString(),
                                          setting.kind == SettingKind::Colour, &setting,
                                          TemplateItems(*page->Description().dialog, setting), setting.entry});
            }
        }
    }
}

std::optional<MachineSettingPlaces::Place> MachineSettingPlaces::Find(std::string_view section, std::string_view key) const
{
    if (const auto place = places_.find({std::string(section), std::string(key)}); place != places_.end())
        return place->second;
    // This is reached only when no bound table holds the key. A colour-table key that DMchColors
    // can caption is placed in its list control, with no binding row, no template items and
    // RoleRow as the entry.
    if (section == machinetypekeys::kColorSection)
        if (QString entry = DMchColors::EntryCaption(key); !entry.isEmpty())
            return Place{"DMchColors", DMchColors::kColorList, std::move(entry), true, nullptr, {}, DMchColors::RoleRow(key)};
    return std::nullopt;
}
