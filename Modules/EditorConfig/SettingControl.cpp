/*
 * Moves one setting between its stored value and its dialog control. Show writes a SettingValue
 * into the control according to its kind, Read takes it back, and Factory supplies the factory
 * value to DiffersFromFactory, Differs, Reset and FactoryText. Texts can pass through the page's
 * text form, a trim, a stored length and mode marks that prefix a pattern or plain-text mark.
 * Lists map between item and stored value by listForm, by itemValues with otherItem for unlisted
 * values, or by the index itself. When keptWhileSelected is set, a value that no item stores
 * exactly is kept as a widget property between Show and Read.
 */
#include "Modules/EditorConfig/SettingControl.h"

#include "Modules/EditorConfig/BindingCheck.h"
#include "Modules/EditorConfig/FontSample.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/AnsiText.h"
#include "controls/ColorRef.h"
#include "controls/ControlLinks.h"
#include "controls/DialogForm.h"
#include "controls/NumberInputCheck.h"
#include "controls/WColorSwatch.h"
#include "controls/WEditAscii.h"
#include "controls/WSpinValue.h"
#include "store/MachineType.h"
#include "support/GString.h"
#include "support/ParseDecimal.h"
#include "support/ParseInteger.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QVariant>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr std::uint32_t kOnText = 20104;
constexpr std::uint32_t kOffText = 20105;

// An entry is a row of a list control, so it needs a list whatever its kind; kinds outside the
// switch accept any control.
BindingCheck::Needs NeedsOf(const SettingControl& setting)
{
    if (setting.IsEntry())
        return BindingCheck::Needs::List;
    switch (setting.kind) {
    case SettingKind::Check:
    case SettingKind::CheckOneZero:
        return BindingCheck::Needs::Button;
    case SettingKind::Number:
    case SettingKind::Decimal:
    case SettingKind::Text:
    case SettingKind::Character:
    case SettingKind::Font:
        return BindingCheck::Needs::Edit;
    case SettingKind::ListIndex:
    case SettingKind::EditableList:
        return BindingCheck::Needs::List;
    case SettingKind::Colour:
        return BindingCheck::Needs::Colour;
    }
    return BindingCheck::Needs::Any;
}

// Only a setting with a clamp is limited: with minimum 0 and maximum 100, 150 gives 100 and -5
// gives 0.
double Clamped(const SettingControl& setting, double value)
{
    if (!setting.HasClamp())
        return value;
    return value < setting.minimum ? setting.minimum : value > setting.maximum ? setting.maximum : value;
}

std::string DecimalText(const SettingControl& setting, double value)
{
    char text[64];
    // The page's printf format receives one double; without one, %g prints 10.0 as "10" and 0.5 as
    // "0.5".
    std::snprintf(text, sizeof text, setting.format ? setting.format : "%g", value);
    return text;
}

// Without a clamp any decimal passes; with one, the kind picks a decimal or an integer range
// between minimum and maximum. A blank field is accepted only when the page's text form allows it.
NumberRange RangeOf(const SettingControl& setting)
{
    const bool decimal = setting.kind == SettingKind::Decimal;
    const bool blankAllowed = setting.textForm && setting.textForm->blankAllowed;
    if (!setting.HasClamp())
        return NumberRange::AnyDecimal(blankAllowed);
    NumberRange range = decimal ? NumberRange::Decimal(setting.minimum, setting.maximum)
                                : NumberRange::Integer(setting.minimum, setting.maximum);
    range.emptyAllowed = blankAllowed;
    return range;
}

// The stored text of setting: read in the page's text form, cut to its stored length, trimmed
// where it is.
std::string StoredText(const SettingControl& setting, std::string text)
{
    if (setting.textForm && setting.textForm->read)
        text = setting.textForm->read(text).text;
    // Trimming comes before the cut, so leading blanks do not use up the stored length: with
    // stored 4, "  abcdef" gives "abcd".
    if (setting.trimmed)
        text = GString::TrimCopy(text);
    if (setting.stored > 0 && text.size() > setting.stored)
        text.resize(setting.stored);
    return text;
}

// A stored text as the row stores it again: with its mode mark in the form storing gives it.
std::string StoredAgain(const SettingControl& setting, const std::string& stored)
{
    if (!setting.modeMarks)
        return StoredText(setting, stored);
    // Strips whichever mark the text has and marks it again for the same mode. Texts that differ
    // only in whether an optional mark was written therefore come out the same.
    bool regularExpression = false;
    const std::string text = SettingControls::Unmarked(*setting.modeMarks, stored, regularExpression);
    return SettingControls::Marked(*setting.modeMarks, StoredText(setting, text), regularExpression);
}

// How much of a text field is read: at least what is stored; a row read as typed as far as the
// field lets type.
std::size_t ReadLength(const DialogForm& form, const SettingControl& setting)
{
    // A stored length below the form's default maximum is raised to it. A typingLimit below zero
    // counts as zero, so it can only raise the length.
    const std::size_t length = std::max(setting.stored, DialogForm::kDefaultMaxChars);
    if (!setting.readAsTyped)
        return length;
    return std::max(length, static_cast<std::size_t>(std::max(form.typingLimit(setting.control), 0)));
}

bool InPatternMode(const DialogForm& form, int control)
{
    const WEditAscii* field = form.editAscii(control);
    // False for a control that is not a WEditAscii, so its text is marked as plain text.
    return field && field->GetMode() == WEditAscii::ModeRegex;
}

// A value its list item does not store exactly (KeptWhileSelected) stays with the list while
// that item is selected.
constexpr char kKeptValue[] = "settingKeptValue";
constexpr char kKeptItem[] = "settingKeptItem";

void KeepListValue(DialogForm& form, const SettingControl& setting, int item, double value)
{
    QWidget* list = form.control(setting.control);
    // When the value is exact the property is cleared, and Read falls back to the item's own
    // value. Example: itemValues {0, 10, 20} with otherItem 2 and value 15 shows item 2, whose
    // value 20 is not 15, so 15 is kept with item 2.
    if (!setting.keptWhileSelected || !list)
        return;
    const bool exact = SettingControls::ValueOfItem(setting, item) == value;
    list->setProperty(kKeptValue, exact ? QVariant() : QVariant(value));
    list->setProperty(kKeptItem, item);
}

double ListValue(const DialogForm& form, const SettingControl& setting)
{
    const int item = form.currentIndex(setting.control);
    const double value = SettingControls::ValueOfItem(setting, item);
    const QWidget* list = setting.keptWhileSelected ? form.control(setting.control) : nullptr;
    if (!list)
        return value;
    const QVariant kept = list->property(kKeptValue);
    // The kept value counts only while the kept item is the current one; any other item gives its
    // own value.
    return kept.isValid() && list->property(kKeptItem).toInt() == item ? kept.toDouble() : value;
}

// The text an edit shows for value: the page's form, else the kind's.
std::string ShownText(const SettingControl& setting, const SettingValue& value, std::string kindText)
{
    // show receives the whole value, so a page can format either its number or its text.
    return setting.textForm && setting.textForm->show ? setting.textForm->show(value) : kindText;
}

// What the text of a number edit gives, before the clamp.
double NumberOfText(const SettingControl& setting, const std::string& text)
{
    // A page's read replaces parsing entirely, for Decimal as well.
    if (setting.textForm && setting.textForm->read)
        return setting.textForm->read(text).number;
    return setting.kind == SettingKind::Decimal ? ParseDecimal(text) : ParseInteger(text);
}

// An editable list shows text as the item equal to it without regard to case; a text the list
// lacks joins it as its first item.
void ShowInEditableList(DialogForm& form, int control, const std::string& text)
{
    QComboBox* list = form.combo(control);
    if (!list)
        return;
    const QString shown = AnsiText::ToQString(text);
    // findText returns -1 when nothing matches, which sends the text to index 0.
    int index = list->findText(shown, Qt::MatchFixedString);
    if (index < 0) {
        list->insertItem(0, shown);
        index = 0;
    }
    list->setCurrentIndex(index);
}

// The list item of an entry setting; null when the list lacks it.
QTreeWidgetItem* EntryItem(const DialogForm& form, const SettingControl& setting)
{
    const QTreeWidget* list = form.list(setting.control);
    // topLevelItem gives null for an entry beyond the list's rows.
    return list ? list->topLevelItem(setting.entry) : nullptr;
}

} // namespace

bool KnownBasicTypeIsCurrent()
{
    const MachineType* type = SetupState::Library().Current();
    // Without a current type, the ISO basic type is judged.
    return MachineType::IsKnownBasicType(type ? type->GENERAL.BASICTYPE : MachineType::kIso);
}

bool SettingControls::Check(const DialogForm& form, const SettingControl& setting)
{
    // Checks that the bound control is of the kind NeedsOf asks for, with the setting's key passed
    // along.
    return BindingCheck::Control(form, setting.control, NeedsOf(setting), setting.key);
}

void SettingControls::Show(DialogForm& form, const SettingControl& setting, const SettingValue& value)
{
    switch (setting.kind) {
    case SettingKind::Check:
    case SettingKind::CheckOneZero:
        form.setChecked(setting.control, value.number != 0);
        return;
    case SettingKind::Number:
        NumberInputCheck::Attach(form.edit(setting.control), RangeOf(setting));
        // The value is truncated to an integer unless the page's show formats it: 3.7 shows as
        // "3".
        form.setText(setting.control, ShownText(setting, value, std::to_string(static_cast<long long>(value.number))));
        return;
    case SettingKind::Decimal:
        NumberInputCheck::Attach(form.edit(setting.control), RangeOf(setting));
        // A non-empty text is shown as given, so a typed form such as "10.00" survives; only a
        // bare number is formatted.
        form.setText(setting.control,
                     !value.text.empty() ? value.text : ShownText(setting, value, DecimalText(setting, value.number)));
        return;
    case SettingKind::ListIndex: {
        // ItemOf may fall back to otherItem; KeepListValue then keeps the exact value with that
        // item.
        const int item = SettingControls::ItemOf(setting, value.number);
        form.setCurrentIndex(setting.control, item);
        KeepListValue(form, setting, item, value.number);
        return;
    }
    case SettingKind::EditableList:
        ShowInEditableList(form, setting.control, value.text);
        return;
    case SettingKind::Text:
        if (setting.modeMarks) {
            bool regularExpression = false;
            // The mark sets the editor's mode and is not shown; the page's show form is not
            // applied to marked texts.
            const std::string text = Unmarked(*setting.modeMarks, value.text, regularExpression);
            if (WEditAscii* field = form.editAscii(setting.control))
                field->SetMode(regularExpression ? WEditAscii::ModeRegex : WEditAscii::ModeText);
            form.showStored(setting.control, text);
            return;
        }
        form.showStored(setting.control, ShownText(setting, value, value.text));
        return;
    case SettingKind::Character:
        form.showStored(setting.control, ShownText(setting, value, value.text));
        return;
    case SettingKind::Colour:
        if (setting.IsEntry()) {
            // An entry's colour is kept in its row's data under kEntryValueRole, where Read finds
            // it again.
            if (QTreeWidgetItem* item = EntryItem(form, setting))
                item->setData(0, kEntryValueRole, QVariant::fromValue(static_cast<std::uint32_t>(value.number)));
        } else if (WColorSwatch* swatch = form.swatch(setting.control)) {
            swatch->SetColor(static_cast<std::uint32_t>(value.number));
        }
        return;
    case SettingKind::Font:
        FontSample::Put(form, setting.control, value.font);
        return;
    }
}

SettingValue SettingControls::Read(const DialogForm& form, const SettingControl& setting)
{
    SettingValue value;
    switch (setting.kind) {
    case SettingKind::Check:
    case SettingKind::CheckOneZero:
        value.number = form.isChecked(setting.control) ? 1 : 0;
        break;
    case SettingKind::Number:
    case SettingKind::Decimal:
        value.number = NumberOfText(setting, form.text(setting.control));
        if (!setting.clampWhenRead)
            value.number = Clamped(setting, value.number);
        break;
    case SettingKind::ListIndex:
        value.number = ListValue(form, setting);
        break;
    case SettingKind::Text:
    case SettingKind::EditableList:
        // The field is read up to ReadLength and brought into stored form; its mark then follows
        // the editor's current mode.
        value.text = StoredText(setting, form.text(setting.control, ReadLength(form, setting)));
        if (setting.modeMarks)
            value.text = Marked(*setting.modeMarks, value.text, InPatternMode(form, setting.control));
        break;
    case SettingKind::Character: {
        const std::string text = form.text(setting.control);
        const std::string_view trimmed = GString::Trim(text);
        // Only the first non-blank character is kept: "  xy" gives "x", and a blank field gives an
        // empty text.
        value.text = trimmed.empty() ? std::string() : std::string(1, trimmed.front());
        break;
    }
    case SettingKind::Colour:
        // A missing row or swatch leaves the number as SettingValue starts it.
        if (setting.IsEntry()) {
            if (const QTreeWidgetItem* item = EntryItem(form, setting))
                value.number = item->data(0, kEntryValueRole).toUInt();
        } else if (const WColorSwatch* swatch = form.swatch(setting.control)) {
            value.number = swatch->Color();
        }
        break;
    case SettingKind::Font:
        value.font = FontSample::Of(form, setting.control);
        break;
    }
    return value;
}

bool SettingControls::Factory(const SettingControl& setting, SettingValue& value)
{
    // A page's factoryBy may decline; Differs then reports no difference and Reset shows nothing.
    if (setting.factoryBy)
        return setting.factoryBy(setting, value);
    // A null factoryText becomes an empty text.
    value = SettingValue{setting.factory, setting.factoryText ? setting.factoryText : ""};
    return true;
}

bool SettingControls::DiffersFromFactory(const SettingControl& setting, const SettingValue& value)
{
    SettingValue factory;
    if (!Factory(setting, factory))
        return false;
    switch (setting.kind) {
    case SettingKind::Text:
    case SettingKind::Character:
    case SettingKind::EditableList:
        // The factory text is brought into stored form; the read value is normalised this way only
        // when mode marks exist.
        return (setting.modeMarks ? StoredAgain(setting, value.text) : value.text) != StoredAgain(setting, factory.text);
    case SettingKind::Font:
        return value.font != factory.font;
    case SettingKind::Decimal:
        // Compared as shown: 10 and 10.00 are the same setting.
        return DecimalText(setting, value.number) != DecimalText(setting, Clamped(setting, factory.number));
    default:
        // The factory value is clamped first, so a factory value of 150 under a maximum of 100
        // matches a shown 100; numbers are otherwise compared exactly.
        return value.number != Clamped(setting, factory.number);
    }
}

bool SettingControls::Differs(const DialogForm& form, const SettingControl& setting)
{
    // Compares what the control holds now, as taken through Read.
    return DiffersFromFactory(setting, Read(form, setting));
}

bool SettingControls::Reset(DialogForm& form, const SettingControl& setting)
{
    SettingValue factory;
    if (!Factory(setting, factory))
        return false;
    Show(form, setting, factory);
    return true;
}

QString SettingControls::SwitchText(bool on)
{
    return on ? AnsiText::Message(kOnText, "on") : AnsiText::Message(kOffText, "off");
}

std::string SettingControls::FactoryText(const DialogForm& form, const SettingControl& setting)
{
    SettingValue factory;
    if (!Factory(setting, factory))
        return {};
    switch (setting.kind) {
    case SettingKind::Check:
    case SettingKind::CheckOneZero:
        return AnsiText::FromQString(SwitchText(factory.number != 0));
    case SettingKind::Number:
        return std::to_string(static_cast<long long>(factory.number));
    case SettingKind::Decimal:
        return DecimalText(setting, factory.number);
    case SettingKind::ListIndex: {
        // The caption comes from a combo box first, then from a tree list, and is the bare index
        // when neither has that item.
        const int index = SettingControls::ItemOf(setting, factory.number);
        if (const QComboBox* box = form.combo(setting.control); box && index >= 0 && index < box->count())
            return AnsiText::FromQString(box->itemText(index));
        if (const QTreeWidget* view = form.list(setting.control); view && view->topLevelItem(index))
            return AnsiText::FromQString(view->topLevelItem(index)->text(0));
        return std::to_string(index);
    }
    case SettingKind::Text:
    case SettingKind::Character:
    case SettingKind::EditableList:
        // Texts are quoted so that an empty or blank factory text stays visible.
        return "\"" + factory.text + "\"";
    case SettingKind::Colour:
        return AnsiText::FromQString(ColorRef::Name(static_cast<std::uint32_t>(factory.number)));
    case SettingKind::Font:
        return FontSample::Describe(factory.font);
    }
    return {};
}

void SettingControls::Enable(DialogForm& form, const SettingControl& setting)
{
    // Without an enabler, the control's state is left as it is.
    if (setting.enabler)
        Enable(form, ControlEnabler{setting.control, setting.enabler});
}

void SettingControls::Enable(DialogForm& form, const ControlEnabler& enabler)
{
    // enabled is asked once and applied to the control and, below, to its spin arrows and label.
    const bool enabled = enabler.enabled(form);
    form.setEnabled(enabler.control, enabled);
    QWidget* control = form.control(enabler.control);
    // The arrows of a number field go with their edit.
    if (auto* spin = qobject_cast<WSpinValue*>(ControlLinks::Next(control)); spin && spin->Buddy() == control)
        spin->setEnabled(enabled);
    // The label before a field goes with it (a check box is its own label).
    if (!qobject_cast<QAbstractButton*>(control))
        if (QWidget* label = form.labelOf(enabler.control); label && qobject_cast<QLabel*>(label))
            label->setEnabled(enabled);
}

std::string SettingControls::Unmarked(const SettingModeMarks& marks, const std::string& stored, bool& regularExpression)
{
    // The pattern mark is tested first; a text with neither mark is returned whole as plain text.
    regularExpression = stored.starts_with(marks.patternMark);
    if (regularExpression)
        return stored.substr(std::string_view(marks.patternMark).size());
    if (stored.starts_with(marks.textMark))
        return stored.substr(std::string_view(marks.textMark).size());
    return stored;
}

std::string SettingControls::Marked(const SettingModeMarks& marks, const std::string& text, bool regularExpression)
{
    // An empty text stays bare when emptyUnmarked is set, and plain text stays bare when
    // textUnmarked is set. Everything else gets its mode's mark, the inverse of Unmarked.
    if ((text.empty() && marks.emptyUnmarked) || (!regularExpression && marks.textUnmarked))
        return text;
    return (regularExpression ? marks.patternMark : marks.textMark) + text;
}

// The list item that shows value.
int SettingControls::ItemOf(const SettingControl& setting, double value)
{
    if (setting.listForm)
        return setting.listForm->itemOf(value);
    // Without itemValues the value is the index, truncated, so 2.9 gives item 2. Otherwise the
    // value is matched as an int32, and an unlisted one gives otherItem.
    if (setting.itemValues.empty())
        return static_cast<int>(value);
    const auto found = std::find(setting.itemValues.begin(), setting.itemValues.end(), static_cast<std::int32_t>(value));
    return found != setting.itemValues.end() ? static_cast<int>(found - setting.itemValues.begin()) : setting.otherItem;
}

// The value that list item stores.
double SettingControls::ValueOfItem(const SettingControl& setting, int item)
{
    if (setting.listForm)
        return setting.listForm->valueOf(item);
    // Without itemValues the index itself is the value, clamped: item 5 under a maximum of 3 gives
    // 3. An index outside itemValues takes otherItem's value.
    if (setting.itemValues.empty())
        return Clamped(setting, item);
    const bool known = item >= 0 && static_cast<std::size_t>(item) < setting.itemValues.size();
    return setting.itemValues[known ? static_cast<std::size_t>(item) : static_cast<std::size_t>(setting.otherItem)];
}
