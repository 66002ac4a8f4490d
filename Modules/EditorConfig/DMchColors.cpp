/*
 * Edits a machine type's syntax colours. The page has three switches of its GLOBALCOLORLIST record
 * and one list, whose first kFixedRows rows are fixed roles and whose further rows are the user's
 * words, each holding a colour value with option bits. Each row keeps its value in the item's data
 * under the entry value role, and a model hook redraws the row's swatch whenever that role
 * changes, so every path that sets a value updates the icon. The roles are bound through an entry
 * table to the colour table's first entries. Words are loaded from the rest of the table, ordered
 * by display number, and written back by StoreWords. The changingList_ flag mutes the selection
 * and text handlers while the page changes the list or the text field itself.
 */
#include "Modules/EditorConfig/DMchColors.h"

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/WSyntaxColorPreview.h"
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/ColorRef.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "store/ColorTable.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>

namespace {

enum : int {
    kGroup = 1062,
    kUse = 1037,
    kInBlock = 1010,
    kModal = 1011,
    kList = DMchColors::kColorList,
    kChooseColor = 1035,
    kAdd = 1039,
    kDelete = 1041,
    kUp = 9104,
    kDown = 9105,
    kText = 1038,
    kDigitsBox = 1006,
    kLettersBox = 1005,
    kEntireLineBox = 1007,
    kLetterColors = 1123,
    kTextRow = 9990, // layout only
    kButtonRow = 9991,
};

// The list spans six rows beside the icon buttons, with an expanding label under them. The text
// field's length limit is the same kMaxTextLength that StoreWords cuts words to.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, kGroup, "!Color settings").Caption(1248).At(0, 0).Flags(kGrowColumn | kGrowRow),
    Control(ControlKind::AutoCheckBox, kUse, "!Use colors").Caption(1249).In(kGroup, 0, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kInBlock, "!Use colors in blocks").Caption(1250).In(kGroup, 1, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kModal, "!Use modal colors").Caption(1254).In(kGroup, 2, 0, 1, 2),
    Control(ControlKind::ListView, kList).In(kGroup, 3, 0, 6, 1).Items("Name").Flags(kGrowColumn),
    Control(ControlKind::IconButton, kChooseColor).In(kGroup, 3, 1).Image(1040).Tip(1257),
    Control(ControlKind::IconButton, kAdd).In(kGroup, 4, 1).Image(1043).Tip(1258),
    Control(ControlKind::IconButton, kDelete).In(kGroup, 5, 1).Image(1042).Tip(1259),
    Control(ControlKind::IconButton, kUp).In(kGroup, 6, 1).Image(1044).Tip(1260),
    Control(ControlKind::IconButton, kDown).In(kGroup, 7, 1).Image(1045).Tip(1261),
    Control(ControlKind::Label).In(kGroup, 8, 1).Flags(kGrowRow),
    // The text row: its label and a field as wide as the list.
    Control(ControlKind::Panel, kTextRow).In(kGroup, 9, 0),
    Control(ControlKind::Label, kNoControlId, "!Text:").Caption(1256).In(kTextRow, 0, 0),
    Control(ControlKind::Edit, kText).In(kTextRow, 0, 1).Flags(kGrowColumn).MaxLength(static_cast<int>(ColorTable::kMaxTextLength)),
    Control(ControlKind::AutoCheckBox, kDigitsBox, "!Apply color to trialing digits").Caption(1252).In(kGroup, 10, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kLettersBox, "!Apply color to trialing letters").Caption(1251).In(kGroup, 11, 0, 1, 2),
    Control(ControlKind::AutoCheckBox, kEntireLineBox, "!Apply color to entire line").Caption(1253).In(kGroup, 12, 0, 1, 2),
    Control(ControlKind::Panel, kButtonRow).In(kGroup, 13, 0, 1, 2),
    Control(ControlKind::PushButton, kLetterColors, "Letter Colors").Caption(1255).In(kButtonRow, 0, 0),
    Control(ControlKind::Label).In(kButtonRow, 0, 1).Flags(kGrowColumn),
};

constexpr DialogTemplate kDialog{DMchColors::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 1284},         {kGroup, 1284},   {kInBlock, 1292}, {kUse, 1291},     {kLettersBox, 1293},
    {kDigitsBox, 1294},   {kModal, 1285},   {kText, 1286},    {kDelete, 1287},  {kAdd, 1288},
    {kChooseColor, 1289}, {kList, 1290}, {kEntireLineBox, 1295}, {kUp, 1296},   {kDown, 1296},
    {kLetterColors, 1297},
};

// Both other switches follow Use colors as it stands on the form, before saving.
bool ColorsUsed(const DialogForm& form)
{
    return form.isChecked(kUse);
}

using Binding = RecordBinding<MachineType::GlobalColorList>;
// All three switches default to off.
constexpr Binding::Row kSwitches[] = {
    BindCheck(kUse, &MachineType::GlobalColorList::USE, "USE", false),
    BindCheck(kInBlock, &MachineType::GlobalColorList::INBLOCK, "INBLOCK", false).EnabledWhen(&ColorsUsed),
    BindCheck(kModal, &MachineType::GlobalColorList::USEMODALCOLORS, "USEMODALCOLORS", false).EnabledWhen(&ColorsUsed),
};

// Role r's caption is message kFirstRoleText + r, so role 3 uses 1265. kNewWordText titles the
// column and is the name an added word starts with.
constexpr std::uint32_t kFirstRoleText = 1262;
constexpr std::uint32_t kNewWordText = 426;

// The fixed roles (rows 0 to 11 of the list) are settings of their own, each with the colour
// the Default button gives it. The user's words have no default (Default removes them).
constexpr SettingControl Role(int row, const char* key, std::uint32_t factory)
{
    // A colour setting on row `row` of the list, whose Default value is factory.
    return SettingControl{SettingKind::Colour, kList, key}.Entry(row).Factory(static_cast<double>(factory));
}
constexpr SettingControl kRoles[DMchColors::kFixedRows] = {
    Role(0, "FIXCOLOR0", 0x000000),  Role(1, "FIXCOLOR1", 0xFFFFFF),  Role(2, "FIXCOLOR2", 0x00FFFF),
    Role(3, "FIXCOLOR3", 0xC00000),  Role(4, "FIXCOLOR4", 0x800000),  Role(5, "FIXCOLOR5", 0x0000C0),
    Role(6, "FIXCOLOR6", 0x00C000),  Role(7, "FIXCOLOR7", 0xC00000),  Role(8, "FIXCOLOR8", 0xC00000),
    Role(9, "FIXCOLOR9", 0xFF8080),  Role(10, "FIXCOLOR10", 0x0000FF), Role(11, "FIXCOLOR11", 0xFF00FF),
};

// One entry per role, giving its setting, key, caption number and the table index it reads. The
// index equals the role's row.
std::vector<EntryTable::Entry> RoleEntries()
{
    std::vector<EntryTable::Entry> entries;
    for (const SettingControl& role : kRoles)
        entries.push_back({role, role.key, kFirstRoleText + static_cast<std::uint32_t>(role.entry), {},
                           static_cast<std::size_t>(role.entry)});
    return entries;
}

// Null when there is no type or the table is too short for the index, so loading and storing
// report failure instead of touching the table.
ColorTable::Entry* RoleOf(MachineType* type, const EntryTable::Entry& entry)
{
    return type && entry.index < type->colorTable.entries.size() ? &type->colorTable.entries[entry.index] : nullptr;
}

// The fixed roles are kept in the colour table's first entries, without option bits.
constexpr EntryTable::Source kRoleSource{
    &RoleEntries,
    [](MachineType* type, const EntryTable::Entry& entry, SettingValue& value) {
        const ColorTable::Entry* role = RoleOf(type, entry);
        // The stored int32 is read as unsigned first, so a negative value becomes a large positive
        // number rather than a negative double.
        if (role)
            value = SettingValue{static_cast<double>(static_cast<std::uint32_t>(role->value))};
        return role != nullptr;
    },
    [](MachineType* type, const EntryTable::Entry& entry, const SettingValue& value) {
        ColorTable::Entry* role = RoleOf(type, entry);
        // Only the low 24 bits are kept: 0x1234567 is stored as 0x234567, so option bits never
        // reach a role.
        if (role)
            role->value = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.number) & 0xFFFFFF);
        return role != nullptr;
    },
    [](MachineType* type) -> const void* { return type ? &type->colorTable : nullptr; },
};
// The colour values Letter colours gives the one-letter words A to Z.
constexpr std::uint32_t kLetterColorValues[26] = {
    0x24080FF, 0x24080FF, 0x20080FF, 0x3800000, 0xFF0000,  0x2000080, 0x2808040, 0xA00000,  0xFF0000,
    0xC08000,  0x0000FF,  0x2808000, 0x2008000, 0x2000000, 0xFF0000,  0xFF0000,  0x00FF00,  0xFF0000,
    0x2000080, 0x2000080, 0xFF0000,  0xC08000,  0x0000FF,  0xFF0000,  0xC08000,  0x20000FF,
};
// Caption for a word's key in EntryCaption; its %s is replaced by the word.
constexpr std::uint32_t kWordCaption = 20552;
// The option boxes with their bits, and the short name of each option after a colour value.
struct OptionBox {
    int control;
    std::uint32_t bit;
    std::uint32_t shortName;
};
// This table drives the boxes' handlers, SelectionChanged and ValueText. ValueText appends the
// short names in this order: letters, digits, entire line.
constexpr OptionBox kOptions[] = {
    {kLettersBox, DMchColors::kTrailingLetters, 20553},
    {kDigitsBox, DMchColors::kTrailingDigits, 20554},
    {kEntireLineBox, DMchColors::kEntireLine, 20555},
};
constexpr int kValueRole = SettingControls::kEntryValueRole;

} // namespace

DMchColors::DMchColors()
    : WEditorConfigBase({&kDialog, 1006, kHelp, "edit_setup_colors", PageKind::MachineReloadOnShow})
{
    BindSettings<MachineType::GlobalColorList>(kSwitches, [](MachineType* type) { return type ? &type->GLOBALCOLORLIST : nullptr; });
    // roles_ keeps the table that BindEntries returns. LoadSettings and SaveSettings go through it
    // by row.
    roles_ = &BindEntries(kRoleSource);
}

void DMchColors::LoadSettings()
{
    DialogForm& form = *Form();
    QTreeWidget* list = form.list(kList);
    if (PrepareOnce()) {
        Captions::SetColumnTitle(list, 0, kNewWordText);
        list->setIconSize(QSize(ColorSwatchIcons::kSize, ColorSwatchIcons::kSize));
        list->setRootIsDecorated(false);
        form.onChanged(kList, [this] { SelectionChanged(); });
        form.onDoubleClicked(kList, [this] { ChooseColor(); });
        new WSyntaxColorPreview(*this); // a child of the page's controls
        form.onClicked(kChooseColor, [this] { ChooseColor(); });
        form.onClicked(kAdd, [this] { AddWord(); });
        form.onClicked(kDelete, [this] { DeleteWord(); });
        form.onClicked(kUp, [this] { MoveWord(-1); });
        form.onClicked(kDown, [this] { MoveWord(1); });
        form.onChanged(kText, [this] { TextChanged(); });
        for (const OptionBox& option : kOptions)
            form.onClicked(option.control, [this, option] { OptionToggled(option.control, option.bit); });
        form.onClicked(kLetterColors, [this] { AddLetterColors(); });
        // A row's swatch follows its value, however it was set (a reset of one role too).
        connect(list->model(), &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                    // Only changes of the value role redraw the swatch; renaming a row leaves its
                    // icon alone.
                    if (roles.contains(kValueRole))
                        for (int row = first.row(); row <= last.row(); ++row)
                            if (QTreeWidgetItem* item = Row(row))
                                item->setIcon(0, swatches_.Icon(ValueOf(row)));
                });
    }
    // Without a type, the list keeps the rows it already has.
    MachineType* type = LoadTarget();
    if (!type)
        return;
    {
        // The blocker silences the list's own signals while it is rebuilt, and changingList_ mutes
        // the handlers for the rest of the rebuild.
        const QSignalBlocker quiet(list);
        changingList_ = true;
        list->clear();
        const ColorTable& table = type->colorTable;
        // Roles are read through the entry table by row, so row r is role r whatever the table
        // holds.
        for (std::size_t row = 0; row < roles_->Size(); ++row) {
            SettingValue value;
            roles_->Stored(row, type, value);
            AddRow(MessageTable::Host().Text(roles_->At(row).caption), static_cast<std::uint32_t>(value.number));
        }
        // The words in the user's order, by display number. A file whose numbers have gaps or
        // repeats still shows every word, so that saving cannot drop one.
        std::vector<const ColorTable::Entry*> words;
        for (std::size_t entry = kFixedRows; entry < table.entries.size(); ++entry)
            words.push_back(&table.entries[entry]);
        // The sort is stable, so words that share a display number keep their order in the table.
        std::stable_sort(words.begin(), words.end(),
                         [](const auto* a, const auto* b) { return a->displayNumber < b->displayNumber; });
        for (const ColorTable::Entry* word : words)
            AddRow(word->text, static_cast<std::uint32_t>(word->value));
        changingList_ = false;
    }
    Binding::Load(form, type->GLOBALCOLORLIST, kSwitches);
    // SelectionChanged is called directly, so the text field and the boxes show row 0 even when
    // the selection did not change.
    SelectRow(0);
    SelectionChanged();
    MarkSettings();
}

bool DMchColors::SaveSettings()
{
    MachineType* type = StoreTarget();
    if (!type)
        return true;
    const DialogForm& form = *Form();
    Binding::Store(form, type->GLOBALCOLORLIST, kSwitches);
    // Each role is read from the form through its setting and written into the table's first
    // entries.
    for (std::size_t row = 0; row < roles_->Size(); ++row)
        roles_->Store(row, type, SettingControls::Read(form, roles_->Setting(row)));
    ColorTable& table = type->colorTable;
    std::vector<Word> words;
    // Words are taken in list order, and that order becomes their display numbering in StoreWords.
    for (int row = kFixedRows; row < RowCount(); ++row)
        words.push_back({AnsiText::FromQString(Row(row)->text(0)), ValueOf(row)});
    StoreWords(words, table);
    type->changed = true;
    return true;
}

// Cuts the table back to its fixed entries, then appends each word trimmed, upper-cased and cut to
// kMaxTextLength. Display numbers count up from kFixedCount in list order, and blank words are
// dropped without using a number. For example, " g1 ", "" and "m3" become G1 and M3, numbered
// kFixedCount and kFixedCount+1. The value keeps its option bits through the cast to int32.
void DMchColors::StoreWords(const std::vector<Word>& words, ColorTable& table)
{
    table.entries.resize(ColorTable::kFixedCount);
    std::int32_t display = ColorTable::kFixedCount;
    for (const Word& word : words) {
        std::string text = GString::Upper(GString::Trim(word.text));
        if (text.empty())
            continue;
        text.resize(std::min(text.size(), ColorTable::kMaxTextLength));
        table.entries.push_back({static_cast<std::int32_t>(word.value), display++, std::move(text)});
    }
    table.SortForEditor();
}

// The user-colour prefix, a space and at least one more character give the word caption with %s
// replaced by the rest of the key. A fixed role key gives that role's caption, and any other key
// gives an empty string.
QString DMchColors::EntryCaption(std::string_view key)
{
    const std::string_view user = machinetypekeys::kUserColorKey.prefix;
    if (key.size() > user.size() + 1 && key.starts_with(user) && key[user.size()] == ' ')
        return AnsiText::Message(kWordCaption).replace(QStringLiteral("%s"), AnsiText::ToQString(key.substr(user.size() + 1)));
    const int role = RoleRow(key);
    return role < 0 ? QString() : AnsiText::Message(kFirstRoleText + static_cast<std::uint32_t>(role));
}

// After the fixed prefix, the rest must consist only of decimal digits naming a row below
// kFixedRows. A rest of "3" gives 3, while "3x", "", "-1" or a number at or above kFixedRows gives
// -1.
int DMchColors::RoleRow(std::string_view key)
{
    const std::string_view fixed = machinetypekeys::kFixedColorKey.prefix;
    if (!key.starts_with(fixed))
        return -1;
    const std::string_view number = key.substr(fixed.size());
    int role = -1;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), role);
    if (error != std::errc() || end != number.data() + number.size() || role < 0 || role >= kFixedRows)
        return -1;
    return role;
}

// The colour's name, followed by the short name of each option bit that is set, each after a
// comma.
QString DMchColors::ValueText(std::uint32_t value)
{
    QString text = ColorRef::Name(value);
    for (const OptionBox& option : kOptions)
        if (value & option.bit)
            text += QStringLiteral(", ") + AnsiText::Message(option.shortName);
    return text;
}

// Row 0 is selected first, so no word stays selected while the words are removed. Each role reset
// changes its value, so the model hook redraws its swatch. The switches are reloaded from the
// current type rather than given defaults.
void DMchColors::SetDefaults()
{
    DialogForm& form = *Form();
    SelectRow(0);
    RemoveUserRows();
    for (const SettingControl& role : kRoles)
        SettingControls::Reset(form, role);
    SelectionChanged();
    if (const MachineType* type = CurrentType())
        Binding::Load(form, type->GLOBALCOLORLIST, kSwitches);
}

void DMchColors::UpdateControls()
{
    DialogForm* form = Form();
    if (!form)
        return;
    Binding::Enable(*form, kSwitches);
}

QTreeWidgetItem* DMchColors::AddRow(const std::string& text, std::uint32_t value)
{
    // Filled before it joins the list: a row being added is no change of a value.
    auto* item = new QTreeWidgetItem;
    item->setText(0, AnsiText::ToQString(text));
    item->setData(0, kValueRole, QVariant::fromValue(value));
    item->setIcon(0, swatches_.Icon(value));
    Form()->list(kList)->addTopLevelItem(item); // owns it
    return item;
}

QTreeWidgetItem* DMchColors::Row(int index) const
{
    return Form()->list(kList)->topLevelItem(index);
}

int DMchColors::RowCount() const
{
    return Form()->list(kList)->topLevelItemCount();
}

int DMchColors::SelectedRow() const
{
    return Form()->currentIndex(kList);
}

void DMchColors::SelectRow(int index)
{
    Form()->setCurrentIndex(kList, index);
}

// Gives 0 for a row that does not exist.
std::uint32_t DMchColors::ValueOf(int index) const
{
    const QTreeWidgetItem* item = Row(index);
    return item ? item->data(0, kValueRole).toUInt() : 0;
}

void DMchColors::SetValue(int index, std::uint32_t value)
{
    if (QTreeWidgetItem* item = Row(index))
        item->setData(0, kValueRole, QVariant::fromValue(value)); // its swatch follows
}

// Deletes the item at index kFixedRows until only the roles remain.
void DMchColors::RemoveUserRows()
{
    QTreeWidget* list = Form()->list(kList);
    changingList_ = true;
    while (list->topLevelItemCount() > kFixedRows)
        delete list->takeTopLevelItem(kFixedRows);
    changingList_ = false;
}

// Trailing letters and digits are disabled for a whole-line word. Up needs a word above the
// selected one, because the first word may not pass the roles. Down needs a word below, and Add
// stops at kMaxRows.
void DMchColors::ApplyButtonRules()
{
    DialogForm& form = *Form();
    const int selected = SelectedRow();
    const int count = RowCount();
    const bool userRow = selected >= kFixedRows;
    const bool wholeLine = userRow && (ValueOf(selected) & kEntireLine) != 0;
    form.setEnabled(kText, userRow);
    form.setEnabled(kEntireLineBox, userRow);
    form.setEnabled(kLettersBox, userRow && !wholeLine);
    form.setEnabled(kDigitsBox, userRow && !wholeLine);
    form.setEnabled(kDelete, userRow);
    form.setEnabled(kUp, selected >= kFixedRows + 1);
    form.setEnabled(kDown, userRow && selected < count - 1);
    form.setEnabled(kAdd, count < kMaxRows);
}

// A role row shows cleared boxes and an empty text field. The text is set under changingList_ so
// that TextChanged does not write it back onto the row.
void DMchColors::SelectionChanged()
{
    if (changingList_)
        return;
    DialogForm& form = *Form();
    ApplyButtonRules();
    const int selected = SelectedRow();
    const bool userRow = selected >= kFixedRows;
    const std::uint32_t value = userRow ? ValueOf(selected) : 0;
    for (const OptionBox& option : kOptions)
        form.setChecked(option.control, (value & option.bit) != 0);
    changingList_ = true;
    form.setText(kText, userRow ? AnsiText::FromQString(Row(selected)->text(0)) : std::string());
    changingList_ = false;
}

// Does nothing with no selection. Only a confirmed choice is stored, and the swatch then follows
// through the value role.
void DMchColors::ChooseColor()
{
    const int selected = SelectedRow();
    if (selected < 0)
        return;
    std::uint32_t value = ValueOf(selected);
    if (UiServices::Current().ChooseColor(this, value))
        SetValue(selected, value);
}

// Appends a word named by kNewWordText with value 0. It is selected before its text is selected
// and focused, so the field already holds the new name and typing replaces it.
void DMchColors::AddWord()
{
    if (RowCount() >= kMaxRows)
        return;
    const std::string text = MessageTable::Host().Text(kNewWordText);
    changingList_ = true;
    AddRow(text, 0);
    changingList_ = false;
    SelectRow(RowCount() - 1);
    QLineEdit* field = Form()->edit(kText);
    field->selectAll();
    field->setFocus();
}

// Roles and the no-selection case are never deleted. SelectionChanged is called afterwards because
// the change made during the removal was muted by changingList_.
void DMchColors::DeleteWord()
{
    const int selected = SelectedRow();
    if (selected < kFixedRows)
        return;
    changingList_ = true;
    delete Form()->list(kList)->takeTopLevelItem(selected);
    changingList_ = false;
    SelectionChanged();
}

// Words move only among words: a step onto a role row or past the end is refused. The item is
// taken out and reinserted, so its text and value move with it.
void DMchColors::MoveWord(int step)
{
    const int selected = SelectedRow();
    const int target = selected + step;
    if (selected < kFixedRows || target < kFixedRows || target >= RowCount())
        return;
    QTreeWidget* list = Form()->list(kList);
    changingList_ = true;
    QTreeWidgetItem* item = list->takeTopLevelItem(selected);
    list->insertTopLevelItem(target, item);
    changingList_ = false;
    SelectRow(target);
    ApplyButtonRules();
}

// The trimmed text renames the row as the user types; upper-casing happens only when saving.
void DMchColors::TextChanged()
{
    const int selected = SelectedRow();
    if (changingList_ || selected < kFixedRows)
        return;
    Row(selected)->setText(0, AnsiText::ToQString(GString::Trim(Form()->text(kText))));
}

// Sets or clears bit in the selected word's value according to the box. Only the entire-line bit
// changes the enabling of the other boxes.
void DMchColors::OptionToggled(int control, std::uint32_t bit)
{
    const int selected = SelectedRow();
    if (selected < kFixedRows)
        return;
    const std::uint32_t value = ValueOf(selected);
    SetValue(selected, Form()->isChecked(control) ? value | bit : value & ~bit);
    if (bit == kEntireLine)
        ApplyButtonRules();
}

// Appends each letter from A to Z that is not already a word (compared trimmed, in any case),
// using its value from kLetterColorValues, and stops at kMaxRows.
void DMchColors::AddLetterColors()
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (RowCount() >= kMaxRows)
            break;
        bool present = false;
        for (int row = kFixedRows; row < RowCount() && !present; ++row)
            present = GString::EqualNoCase(GString::Trim(AnsiText::FromQString(Row(row)->text(0))),
                                           std::string_view(&letter, 1));
        if (!present) {
            changingList_ = true;
            AddRow(std::string(1, letter), kLetterColorValues[letter - 'A']);
            changingList_ = false;
        }
    }
    // Modal colours are unchecked even when no letter was added.
    Form()->setChecked(kModal, false);
    ApplyButtonRules();
}
