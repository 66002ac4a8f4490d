/*
 * Lists the differences that MachineTypeComparison::Compare reports and lets a double click name
 * the page that edits a setting. For each difference, Open asks MachineSettingPlaces for the page,
 * caption, control and list entry. When there is no place, it falls back to the section's page
 * from kSectionPages. Rows are grouped under one header row per page, in the order pages first
 * appear. ShowValue renders each stored value as the page would, and FitColumns widens the dialog
 * and shares its width among the three columns. Page, control and entry are kept in item data
 * roles, and OnDoubleClick copies them into the fields the caller reads after accept.
 */
#include "Modules/EditorConfig/DCompareMch.h"

#include "Modules/EditorConfig/DMchColors.h"
#include "Modules/EditorConfig/MachineSettingPlaces.h"
#include "Modules/EditorConfig/SettingControl.h"
#include "Modules/EditorConfig/SetupPageTable.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"

#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace {

constexpr int kButtonRow = 1000;
constexpr std::uint32_t kTitle = 20533;
constexpr std::uint32_t kSettingColumn = 20534;
constexpr std::uint32_t kNothingDiffers = 20535;
constexpr std::uint32_t kDifferenceCount = 20536;
// Item data roles on each row that carry the page class, the control id and the list entry;
// OnDoubleClick reads them back.
constexpr int kPageRole = Qt::UserRole;
constexpr int kControlRole = Qt::UserRole + 1;
constexpr int kEntryRole = Qt::UserRole + 2;
constexpr double kScreenShare = 0.9; // of the screen's width, at most

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Label, DCompareMch::kSummary).At(0, 0),
    Control(ControlKind::ListView, DCompareMch::kList).At(1, 0).Items("Setting\nFirst\nSecond")
        .Flags(kGrowRow | kGrowColumn),
    Control(ControlKind::Panel, kButtonRow).At(2, 0),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
};

constexpr DialogTemplate kDialog{DCompareMch::kTemplate, "Compare machine types", kTitle, kControls};

constexpr HelpEntry kHelp[] = {{0, 20542}, {DCompareMch::kList, 20542}};

// Which page edits the keys of a section.
struct SectionPage {
    std::string_view section;
    const char* pageClass;
};
// Consulted only when MachineSettingPlaces has no place for a key. A section missing here yields
// an empty page class, so its rows share one group, and double-clicking them does not close the
// dialog.
constexpr SectionPage kSectionPages[] = {
    {machinetypekeys::kGeneralSection, "DMchGeneral"},
    {machinetypekeys::kColorSection, "DMchColors"},
    {machinetypekeys::kRenumSection, "DMchRenum"},
    {machinetypekeys::kFileCompareSection, "DMchFilecompare"},
    {machinetypekeys::kLoadSaveSection, "DMchFile"},
    {machinetypekeys::kMachineSection, "DMchMachine"},
    {machinetypekeys::kToolListSection, "DMchToollist"},
    {machinetypekeys::kInspectSection, "DMchInspect"},
    {machinetypekeys::kCncCalcSection, "DMchCNCCalc"},
    {machinetypekeys::kMultiChannelSection, "WMchMultiChannel"},
};

// Looks the class up in the setup page table to get its message title; a class missing from the
// table is shown by its own name.
QString PageTitle(const char* pageClass)
{
    for (const SetupPageRow& row : SetupPageTable())
        if (std::string_view(row.pageClass) == pageClass)
            return AnsiText::Message(row.title);
    return QString::fromLatin1(pageClass);
}

} // namespace

void DCompareMch::ShowValue(QTreeWidgetItem& row, int column, const std::string& stored,
                            const std::optional<MachineSettingPlaces::Place>& place)
{
    row.setText(column, AnsiText::ToQString(stored)); // as stored where the page has no other form
    if (!place || stored.empty()) // a colour entry a type lacks stays empty
        return;
    // A place without a setting is a colour entry, so it takes the colour kind.
    const SettingKind kind = place->setting ? place->setting->kind : SettingKind::Colour;
    if (kind == SettingKind::Check || kind == SettingKind::CheckOneZero) {
        // Only the exact text Yes counts as on; any other stored text shows as off.
        row.setText(column, SettingControls::SwitchText(stored == "Yes"));
        return;
    }
    long long number = 0;
    // Everything below needs a whole number. Text with trailing characters keeps its stored form:
    // "12.5" parses up to the dot, end falls short of the string's end, and the method returns.
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
    if (error != std::errc() || end != stored.data() + stored.size())
        return;
    if (place->colour) {
        // The parsed number is narrowed to 32 bits for both the colour text and the swatch.
        const auto value = static_cast<std::uint32_t>(number);
        row.setText(column, DMchColors::ValueText(value));
        row.setIcon(column, swatches_.Icon(value));
    } else if (kind == SettingKind::ListIndex && !place->items.isEmpty()) {
        // The item the page shows, as the page picks it.
        const int item = SettingControls::ItemOf(*place->setting, static_cast<double>(number));
        // An item index outside the page's items leaves the stored text in place.
        if (item >= 0 && item < place->items.size())
            row.setText(column, place->items[item]);
    }
}

DCompareMch::DCompareMch(QWidget* parent)
    : WTemplateDialog(parent, kDialog, kHelp, "edit_setup_filetypes")
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Every row answers a double click, group rows included; OnDoubleClick sorts them out.
    Form()->onDoubleClicked(kList, [this] { OnDoubleClick(); });
    // Starting size only; FitColumns widens it to the values once the list is filled.
    resize(640, 480);
}

const char* DCompareMch::PageOfSection(const std::string& section)
{
    for (const SectionPage& row : kSectionPages)
        if (row.section == section)
            return row.pageClass;
    return "";
}

void DCompareMch::Open(const MachineType& first, const MachineType& second)
{
    Form()->applyCaptions();
    // Results of an earlier run are reset, so a dialog closed with OK reports no page to show.
    pageToShow_.clear();
    controlToShow_ = 0;
    entryToShow_ = -1;
    QTreeWidget* list = Form()->list(kList);
    list->clear();
    list->setHeaderLabels({AnsiText::Message(kSettingColumn), AnsiText::ToQString(first.GENERAL.DESCRIPTION),
                           AnsiText::ToQString(second.GENERAL.DESCRIPTION)});
    const auto differences = MachineTypeComparison::Compare(first, second);
    const MachineSettingPlaces places;
    // Searched linearly by page class; the vector keeps the groups in the order the differences
    // first name them.
    std::vector<std::pair<std::string, QTreeWidgetItem*>> groups; // by page, in order of appearance
    for (const MachineTypeComparison::Difference& difference : differences) {
        const std::optional<MachineSettingPlaces::Place> place = places.Find(difference.section, difference.key);
        // The place's own page takes precedence over the section's, so keys of one section can
        // land in several groups.
        const std::string page = place ? place->pageClass : PageOfSection(difference.section);
        auto group = std::find_if(groups.begin(), groups.end(), [&page](const auto& g) { return g.first == page; });
        if (group == groups.end()) {
            auto* item = new QTreeWidgetItem(list, {PageTitle(page.c_str())});
            item->setData(0, kPageRole, QString::fromStdString(page));
            item->setFirstColumnSpanned(true);
            group = groups.insert(groups.end(), {page, item});
        }
        // The page's caption for the setting; the key where no page binds it, and in the tip.
        const QString key = QString::fromLatin1(difference.key.c_str());
        const QString name = place && !place->caption.isEmpty() ? place->caption : key;
        auto* row = new QTreeWidgetItem(group->second, {name});
        ShowValue(*row, 1, difference.first, place);
        ShowValue(*row, 2, difference.second, place);
        row->setToolTip(0, QStringLiteral("[%1] %2").arg(QString::fromLatin1(difference.section.c_str()), key));
        row->setData(0, kPageRole, QString::fromStdString(page));
        row->setData(0, kControlRole, place ? place->control : 0);
        row->setData(0, kEntryRole, place ? place->entry : -1);
    }
    QString summary = AnsiText::Message(differences.empty() ? kNothingDiffers : kDifferenceCount);
    // The message texts carry a %d placeholder, which is replaced textually with the number of
    // differences.
    summary.replace(QStringLiteral("%d"), QString::number(differences.size()));
    Form()->label(kSummary)->setText(summary);
    // Expanded before measuring, so the column widths include the setting rows and not only the
    // group rows.
    list->expandAll();
    FitColumns(*list);
}

void DCompareMch::FitColumns(QTreeWidget& list)
{
    // The dialog grows to show both values whole, as far as the screen has room; where it has
    // none, the two values share what the names leave.
    for (int column = 0; column < 3; ++column)
        list.resizeColumnToContents(column);
    if (layout())
        layout()->activate(); // the list's place in the dialog, before it is first shown
    // The part of the dialog's width that is not the three columns: margins around the list, its
    // frame and a vertical scroll bar. For example, a dialog of 640 with a list of 600, frame 1
    // and bar 16 gives 40 + 2 + 16 = 58.
    const int around = width() - list.width() + 2 * list.frameWidth() + list.verticalScrollBar()->sizeHint().width();
    const int wanted = around + list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2);
    const QScreen* shown = screen();
    const int widest = shown ? static_cast<int>(shown->availableGeometry().width() * kScreenShare) : wanted;
    // Never narrower than the dialog is now, and never wider than 90 % of the available screen
    // width unless the dialog already is.
    resize(std::clamp(wanted, width(), std::max(width(), widest)), height());
    // A column takes what it needs while the others still fit, else its fair share.
    const int room = width() - around;
    // With room 600 and natural widths 250, 300 and 300: names becomes min(250, max(200, 0)) =
    // 200, first becomes min(300, max(200, 100)) = 200, and the second gets min(300, 200) = 200.
    const int names = std::min(list.columnWidth(0), std::max(room / 3, room - list.columnWidth(1) - list.columnWidth(2)));
    const int first = std::min(list.columnWidth(1), std::max((room - names) / 2, room - names - list.columnWidth(2)));
    list.setColumnWidth(0, names);
    list.setColumnWidth(1, first);
    list.setColumnWidth(2, std::min(list.columnWidth(2), room - names - first));
}

int DCompareMch::Run(const MachineType& first, const MachineType& second)
{
    Open(first, second);
    return RunModal();
}

void DCompareMch::OnDoubleClick()
{
    const QTreeWidgetItem* item = Form()->list(kList)->currentItem();
    if (!item)
        return;
    // Group rows hold only a page, so for them the control reads 0 and the entry falls back to -1.
    pageToShow_ = item->data(0, kPageRole).toString().toStdString();
    controlToShow_ = item->data(0, kControlRole).toInt();
    entryToShow_ = item->data(0, kEntryRole).isValid() ? item->data(0, kEntryRole).toInt() : -1;
    // Only a row with a page class closes the dialog; any other double click leaves it open.
    if (!pageToShow_.empty())
        accept();
}
