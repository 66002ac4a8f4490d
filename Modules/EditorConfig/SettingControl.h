#pragma once
// One setting as its page's control sees it: the kind of value, the control, the store key, and
// what belongs to the page alone: its factory default, its clamp, and the condition that enables
// the control. RecordBinding adds the record field. The length that may be typed is the
// template's MaxLength of the control (never restated here); a stored value longer than that is
// shown whole. What needs no record lives here: showing and reading a value, the factory
// default, whether the control differs from it, resetting one setting, enabling.
//
//   SettingControl{SettingKind::Text, 1026, "BLOCKSKIP"}.Stored(63).Trimmed()
//   SettingControl{SettingKind::Text, 1036, "MLCSTART"}.Factory("/*").EnabledWhen(MultiLineOn)

#include "support/LogFont.h"

#include <QtCore/qnamespace.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

class DialogForm;
class QString;

enum class SettingKind {
    Check,        // check box, stored "Yes"/"No"
    CheckOneZero, // check box, stored 1/0 as an integer
    Number,       // edit read as a decimal integer, limited to the clamp
    Decimal,      // edit read as a decimal number ('.' or ','), limited to the clamp when it has one
    ListIndex,    // drop-down list or list view: the selected item's index, limited to the clamp
    Text,         // edit text, at most the stored length, optionally trimmed
    Character,    // edit text: its first character after trimming ('\0' for none)
    Colour,       // colour swatch: 0x00BBGGRR
    EditableList, // drop-down with an edit field, read as Text; shown as the item equal to the
                  // text without regard to case, or as a new first item the list lacks
    Font,         // read-only sample field that keeps a logical font (FontSample); its key is the
                  // font group's ("FONT", "MFONT": "FONTHEIGHT" .. "FONTFACENAME", "MFONT...")
};

struct SettingValue {
    SettingValue() = default;
    SettingValue(double numberValue, std::string textValue = {})
        : number(numberValue)
        , text(std::move(textValue))
    {
    }

    double number = 0; // switches (0 or 1), numbers, indexes, colours
    std::string text;  // texts; a character as a text of one character (empty for none); a
                       // decimal's factory default as Default shows it (empty: formatted)
    LogFont font;      // fonts

    friend bool operator==(const SettingValue&, const SettingValue&) = default;
};

struct SettingControl;
class IniFile;

// Whether a control is enabled, from the state of other controls of the form.
using SettingEnabler = bool (*)(const DialogForm& form);
// A control that is no setting (a button, a sample, a result) but is enabled by a condition
// over the settings, as the rows' enablers are.
struct ControlEnabler {
    int control = 0;
    SettingEnabler enabled = nullptr;
};

// A factory default that depends on the current machine type (its basic type, a section of its
// file). False: no factory default is known, so Default and "Reset to default" leave the
// control and it is never marked.
using SettingFactory = bool (*)(const SettingControl& setting, SettingValue& value);

// A page's own text form of the values of an edit (a number shown empty, a list normalised when
// read). Either function may be null: the kind's own form. The row's clamp and stored length
// apply after read.
struct SettingTextForm {
    std::string (*show)(const SettingValue& value) = nullptr;
    SettingValue (*read)(std::string_view typed) = nullptr;
    bool blankAllowed = false; // an empty field is a value (the input check accepts it)
};

// A page's own rule between the items of a list and the values they store, where a table of
// values (ItemsStandFor) cannot say it: which item shows a stored value (any value, also one
// outside the list), and which value an item stores (also for no selection, -1).
struct SettingListForm {
    int (*itemOf)(double value) = nullptr;
    double (*valueOf)(int item) = nullptr;
};

// The marks before a text whose stored form carries the mode of its pattern field (WEditAscii):
// the field shows the text without its mark and in the mode the mark names.
struct SettingModeMarks {
    const char* textMark = "1:";    // text mode
    const char* patternMark = "2:"; // regular-expression mode
    bool textUnmarked = false;      // text mode is stored as the bare text
    bool emptyUnmarked = false;     // an empty text is stored bare in either mode
};

// How a setting kept in a settings file is read from and written to its keys, where that is not
// the one key of its kind (a margin kept as a number and an inch flag).
struct SettingKeyForm {
    SettingValue (*read)(IniFile& document, const char* section, const SettingControl& setting) = nullptr;
    void (*write)(IniFile& document, const char* section, const SettingControl& setting, const SettingValue& value) = nullptr;
};

struct SettingControl {
    SettingKind kind = SettingKind::Check;
    int control = 0;
    const char* key = "";         // the key the value is stored under
    double minimum = 0;           // the page's clamp of numbers and indexes (minimum == maximum: none)
    double maximum = 0;
    double factory = 0;           // factory default of switches, numbers, indexes and colours
    const char* factoryText = ""; // of texts and characters
    SettingFactory factoryBy = nullptr;
    std::size_t stored = 0;       // longest text stored (0: the form's limit)
    bool trimmed = false;         // texts stored without blanks around them
    const char* format = nullptr; // decimals shown with this format ("%.2f"; null: shortest form)
    const SettingTextForm* textForm = nullptr; // numbers and texts: the page's own text form
    std::span<const std::int32_t> itemValues{}; // a list whose item k stores itemValues[k] (empty: k)
    int otherItem = 0;                          // the item of a value itemValues lacks
    const SettingListForm* listForm = nullptr; // a list whose items stand for values by a rule
    bool keptWhileSelected = false; // a stored value its item does not store exactly is stored
                                    // again unchanged while that item stays selected
    const SettingModeMarks* modeMarks = nullptr; // texts: the stored form carries the field's mode
    bool readAsTyped = false; // texts: read as far as may be typed before the page's text form
                              // (which may shorten it, as tidying does), then cut to the stored length
    SettingEnabler enabler = nullptr;
    const SettingKeyForm* keyForm = nullptr; // kept in a settings file: its own keys (null: the key)
    bool clampWhenRead = false; // the clamp limits the key when read; what is typed is stored as it is
    int entry = -1; // one entry of a list control that stands for many settings (its place in the
                    // list; the value is the item's SettingControls::kEntryValueRole); -1: none

    constexpr SettingControl Clamp(double low, double high) const
    {
        SettingControl row = *this;
        row.minimum = low;
        row.maximum = high;
        return row;
    }
    constexpr SettingControl Factory(double value) const { return With(&SettingControl::factory, value); }
    constexpr SettingControl Factory(const char* text) const { return With(&SettingControl::factoryText, text); }
    constexpr SettingControl FactoryBy(SettingFactory by) const { return With(&SettingControl::factoryBy, by); }
    constexpr SettingControl Stored(std::size_t length) const { return With(&SettingControl::stored, length); }
    constexpr SettingControl Trimmed() const { return With(&SettingControl::trimmed, true); }
    constexpr SettingControl Format(const char* printfFormat) const { return With(&SettingControl::format, printfFormat); }
    constexpr SettingControl EnabledWhen(SettingEnabler when) const { return With(&SettingControl::enabler, when); }
    constexpr SettingControl ShownAs(const SettingTextForm* form) const { return With(&SettingControl::textForm, form); }
    constexpr SettingControl KeptAs(const SettingKeyForm* form) const { return With(&SettingControl::keyForm, form); }
    constexpr SettingControl ClampedWhenRead() const { return With(&SettingControl::clampWhenRead, true); }
    constexpr SettingControl Entry(int place) const { return With(&SettingControl::entry, place); }
    // A list whose items stand for values by the page's rule (ListIndex).
    constexpr SettingControl ListedAs(const SettingListForm* form) const
    {
        SettingControl row = With(&SettingControl::listForm, form);
        row.kind = SettingKind::ListIndex;
        row.minimum = row.maximum = 0;
        return row;
    }
    constexpr SettingControl ReadAsTyped() const { return With(&SettingControl::readAsTyped, true); }
    constexpr SettingControl KeptWhileSelected() const { return With(&SettingControl::keptWhileSelected, true); }
    constexpr SettingControl MarkedByMode(const SettingModeMarks* marks) const
    {
        return With(&SettingControl::modeMarks, marks);
    }
    // A drop-down list whose items stand for values; a stored value the table lacks shows other.
    constexpr SettingControl ItemsStandFor(std::span<const std::int32_t> values, int other) const
    {
        SettingControl row = With(&SettingControl::itemValues, values);
        row.kind = SettingKind::ListIndex;
        row.minimum = row.maximum = 0;
        row.otherItem = other;
        return row;
    }

    bool HasClamp() const { return minimum < maximum; }
    bool IsEntry() const { return entry >= 0; }

private:
    template <typename Member, typename Value>
    constexpr SettingControl With(Member SettingControl::*member, Value value) const
    {
        SettingControl row = *this;
        row.*member = value;
        return row;
    }
};

// Whether the pages know factory defaults for the current machine type's basic type (0 to 3;
// without a current type, 0).
bool KnownBasicTypeIsCurrent();

// A factory default that is the same for every known basic type, and none for the others.
template <int Number>
bool NumberForKnownTypes(const SettingControl&, SettingValue& value)
{
    value.number = Number;
    return KnownBasicTypeIsCurrent();
}

// The operations on the control of one setting.
class SettingControls {
public:
    // The item data role that holds the value of a list entry bound as a setting.
    static constexpr int kEntryValueRole = Qt::UserRole;

    // Reports (BindingCheck) unless the form has the control with the kind the setting needs.
    static bool Check(const DialogForm& form, const SettingControl& setting);
    // Shows value; a stored text is never cut by the typing limit; number fields get their
    // input check.
    static void Show(DialogForm& form, const SettingControl& setting, const SettingValue& value);
    // What storing the control gives: clamped, cut, trimmed, read as the kind reads.
    static SettingValue Read(const DialogForm& form, const SettingControl& setting);
    // The factory default; false when none is known.
    static bool Factory(const SettingControl& setting, SettingValue& value);
    // Whether a value as stored (or as Read gives it) differs from the factory default; false
    // while none is known.
    static bool DiffersFromFactory(const SettingControl& setting, const SettingValue& value);
    // Whether what the control would store differs from the factory default.
    static bool Differs(const DialogForm& form, const SettingControl& setting);
    // The factory default into the control; false when none is known.
    static bool Reset(DialogForm& form, const SettingControl& setting);
    // A switch's state as the user reads it ("on", "off").
    static QString SwitchText(bool on);
    // The factory default as the user reads it (the item text of a list, "on"/"off", the text).
    static std::string FactoryText(const DialogForm& form, const SettingControl& setting);
    // The list item that shows value, and the value that item stores (item k, or the value
    // its items stand for).
    static int ItemOf(const SettingControl& setting, double value);
    static double ValueOfItem(const SettingControl& setting, int item);
    // A stored text of a row with mode marks: the text without its mark and whether the mark
    // names the regular-expression mode; and back (the text as stored in that mode).
    static std::string Unmarked(const SettingModeMarks& marks, const std::string& stored, bool& regularExpression);
    static std::string Marked(const SettingModeMarks& marks, const std::string& text, bool regularExpression);
    // Runs the enabler of setting, if it has one, on the control and on its label.
    static void Enable(DialogForm& form, const SettingControl& setting);
    // Runs enabler on its control: with the label before it (not a button's) and the arrows of
    // a number field.
    static void Enable(DialogForm& form, const ControlEnabler& enabler);
};
