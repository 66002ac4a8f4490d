#pragma once
// The one binding of a page's settings: a table of rows, each naming a setting's control (with
// what belongs to the page, SettingControl) and the field of the record it is kept in (the
// settings record, the DNC record or a section of a machine type):
//
//   using Binding = RecordBinding<MachineType::Machine>;
//   constexpr Binding::Row kRows[] = {
//       BindKey(1026, machinetypekeys::kMachine, "BLOCKSKIP").Trimmed().FactoryBy(&BlockSkipDefault),
//       BindKey(1061, machinetypekeys::kMachine, "DECIMALCOUNT").Clamp(0, 10).Factory(3),
//       BindCheck(1128, &EcSettings::MAZAKSHOWTPC, "MAZAKSHOWTPC", /*factory*/ true),
//   };
//
// Rows of a machine type come from the store's key table (BindKey: the key, the field, its type
// and its stored length are the store's; a key that is not in the table stops the compilation).
// The table is the page's one list of what it edits: Load fills the controls from the record,
// Store puts them back, Write writes the keys (in table order), SetDefaults puts the factory
// defaults into the controls, Enable runs the enablers. Values the record is loaded with are
// not the factory defaults; they belong to whoever fills the record.

#include "Modules/EditorConfig/SettingControl.h"
#include "Modules/EditorConfig/SettingKeys.h"
#include "controls/DialogForm.h"
#include "store/IniFile.h"
#include "store/MachineType.h"
#include "store/MachineTypeKey.h"
#include "support/GString.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A fixed character array of a record shared with the host (char title[64]): where it is and
// how many bytes it holds, its terminating zero included. Made by CharArray<&Fields::member>().
template <typename Fields>
struct CharArrayField {
    const char* (*read)(const Fields& fields) = nullptr;
    char* (*write)(Fields& fields) = nullptr;
    std::size_t size = 0;
};

template <auto Member, typename Fields, std::size_t N>
constexpr CharArrayField<Fields> CharArrayOf(char (Fields::*)[N])
{
    return {[](const Fields& fields) -> const char* { return fields.*Member; },
            [](Fields& fields) -> char* { return fields.*Member; }, N};
}

template <auto Member>
constexpr auto CharArray()
{
    return CharArrayOf<Member>(Member);
}

// One element of a fixed array of numbers in a record shared with the host (std::uint8_t
// showColumn[10]), read and written as a number. Made by ArrayElement<&Fields::member, index>().
template <typename Fields>
struct ArrayElementField {
    double (*read)(const Fields& fields) = nullptr;
    void (*write)(Fields& fields, double value) = nullptr;
};

template <auto Member, std::size_t Index, typename Fields, typename Element, std::size_t N>
constexpr ArrayElementField<Fields> ArrayElementOf(Element (Fields::*)[N])
{
    static_assert(Index < N, "no such element");
    return {[](const Fields& fields) { return static_cast<double>((fields.*Member)[Index]); },
            [](Fields& fields, double value) { (fields.*Member)[Index] = static_cast<Element>(value); }};
}

template <auto Member, std::size_t Index>
constexpr auto ArrayElement()
{
    return ArrayElementOf<Member, Index>(Member);
}

template <typename Fields>
class RecordBinding {
public:
    using Kind = SettingKind;
    // A list of load extensions is shown and read as its stored text ("NC,ISO"); a character
    // array as its text up to the zero, stored cut to what the array holds.
    using Field = std::variant<std::uint8_t Fields::*, bool Fields::*, std::int32_t Fields::*, double Fields::*,
                               std::uint32_t Fields::*, std::string Fields::*, char Fields::*,
                               std::vector<std::string> Fields::*, CharArrayField<Fields>, LogFont Fields::*,
                               ArrayElementField<Fields>>;

    struct Row {
        SettingControl setting;
        Field field;

        // The page's own parts, chained after the row maker.
        constexpr Row Clamp(double low, double high) const { return With(setting.Clamp(low, high)); }
        constexpr Row Factory(double value) const { return With(setting.Factory(value)); }
        constexpr Row Factory(const char* text) const { return With(setting.Factory(text)); }
        constexpr Row FactoryBy(SettingFactory by) const { return With(setting.FactoryBy(by)); }
        constexpr Row Stored(std::size_t length) const { return With(setting.Stored(length)); }
        constexpr Row Trimmed() const { return With(setting.Trimmed()); }
        constexpr Row Format(const char* printfFormat) const { return With(setting.Format(printfFormat)); }
        constexpr Row EnabledWhen(SettingEnabler when) const { return With(setting.EnabledWhen(when)); }
        constexpr Row ShownAs(const SettingTextForm* form) const { return With(setting.ShownAs(form)); }
        constexpr Row ListedAs(const SettingListForm* form) const { return With(setting.ListedAs(form)); }
        constexpr Row KeptAs(const SettingKeyForm* form) const { return With(setting.KeptAs(form)); }
        constexpr Row ReadAsTyped() const { return With(setting.ReadAsTyped()); }
        constexpr Row KeptWhileSelected() const { return With(setting.KeptWhileSelected()); }
        constexpr Row MarkedByMode(const SettingModeMarks* marks) const { return With(setting.MarkedByMode(marks)); }
        constexpr Row ItemsStandFor(std::span<const std::int32_t> values, int other) const
        {
            return With(setting.ItemsStandFor(values, other));
        }
        // A text key shown in a drop-down list with an edit field.
        constexpr Row EditableList() const
        {
            Row row = *this;
            row.setting.kind = Kind::EditableList;
            return row;
        }
        // An integer key shown as the index of a drop-down list with items 0 to lastIndex.
        constexpr Row List(int lastIndex) const
        {
            Row row = With(setting.Clamp(0, lastIndex));
            row.setting.kind = Kind::ListIndex;
            return row;
        }

    private:
        constexpr Row With(const SettingControl& changed) const { return Row{changed, field}; }
    };

    // Fills the controls of rows from fields (a row whose control is missing is reported).
    static void Load(DialogForm& form, const Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            if (SettingControls::Check(form, row.setting))
                SettingControls::Show(form, row.setting, Get(fields, row.field));
    }

    // The controls of rows into fields.
    static void Store(const DialogForm& form, Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            Set(fields, row.field, SettingControls::Read(form, row.setting));
    }

    // The factory defaults of rows into the controls (rows without a known default keep theirs).
    static void SetDefaults(DialogForm& form, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            SettingControls::Reset(form, row.setting);
    }

    // Runs the enablers of rows.
    static void Enable(DialogForm& form, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            SettingControls::Enable(form, row.setting);
    }

    // The keys of rows into section of document, in table order, each with the writer of its kind.
    static void Write(IniFile& document, const char* section, const Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            SettingKeys::Write(document, section, row.setting, Get(fields, row.field));
    }

    static SettingValue Get(const Fields& fields, const Field& field)
    {
        return std::visit([&fields](auto member) { return GetOne(fields, member); }, field);
    }

    static void Set(Fields& fields, const Field& field, const SettingValue& value)
    {
        std::visit([&fields, &value](auto member) { SetOne(fields, member, value); }, field);
    }

private:
    static SettingValue GetOne(const Fields& fields, CharArrayField<Fields> array)
    {
        return SettingValue{0, array.read(fields)};
    }

    static SettingValue GetOne(const Fields& fields, ArrayElementField<Fields> element)
    {
        return SettingValue{element.read(fields)};
    }

    template <typename Member>
    static SettingValue GetOne(const Fields& fields, Member member)
    {
        using Value = std::remove_cvref_t<decltype(fields.*member)>;
        SettingValue value;
        if constexpr (std::is_same_v<Value, std::string>)
            value.text = fields.*member;
        else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
            value.text = MachineType::JoinLoadExtensions(fields.*member);
        else if constexpr (std::is_same_v<Value, char>)
            value.text = fields.*member == '\0' ? std::string() : std::string(1, fields.*member);
        else if constexpr (std::is_same_v<Value, LogFont>)
            value.font = fields.*member;
        else
            value.number = static_cast<double>(fields.*member);
        return value;
    }

    static void SetOne(Fields& fields, CharArrayField<Fields> array, const SettingValue& value)
    {
        GString::CopyBounded(array.write(fields), value.text, array.size);
    }

    static void SetOne(Fields& fields, ArrayElementField<Fields> element, const SettingValue& value)
    {
        element.write(fields, value.number);
    }

    template <typename Member>
    static void SetOne(Fields& fields, Member member, const SettingValue& value)
    {
        using Value = std::remove_reference_t<decltype(fields.*member)>;
        if constexpr (std::is_same_v<Value, std::string>)
            fields.*member = value.text;
        else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
            fields.*member = MachineType::ParseLoadExtensions(value.text);
        else if constexpr (std::is_same_v<Value, char>)
            fields.*member = value.text.empty() ? '\0' : value.text.front();
        else if constexpr (std::is_same_v<Value, LogFont>)
            fields.*member = value.font;
        else if constexpr (std::is_same_v<Value, bool> || std::is_same_v<Value, std::uint8_t>)
            fields.*member = static_cast<Value>(value.number != 0 ? 1 : 0);
        else
            fields.*member = static_cast<Value>(value.number);
    }
};

// Row makers that read like the page's table.
template <typename Fields, typename Flag>
constexpr typename RecordBinding<Fields>::Row BindCheck(int control, Flag Fields::*field, const char* key,
                                                    bool factoryDefault)
{
    return {SettingControl{SettingKind::Check, control, key}.Factory(factoryDefault ? 1.0 : 0.0), field};
}

// A switch kept as an element of a record's array (1 or 0).
template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindCheck(int control, ArrayElementField<Fields> field, const char* key,
                                                    bool factoryDefault)
{
    return {SettingControl{SettingKind::Check, control, key}.Factory(factoryDefault ? 1.0 : 0.0), field};
}

template <typename Fields, typename Flag>
constexpr typename RecordBinding<Fields>::Row BindCheckOneZero(int control, Flag Fields::*field, const char* key,
                                                           bool factoryDefault)
{
    return {SettingControl{SettingKind::CheckOneZero, control, key}.Factory(factoryDefault ? 1.0 : 0.0), field};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindNumber(int control, std::int32_t Fields::*field, const char* key,
                                                     std::int32_t minimum, std::int32_t maximum,
                                                     std::int32_t factoryDefault)
{
    return {SettingControl{SettingKind::Number, control, key}.Clamp(minimum, maximum).Factory(factoryDefault), field};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindListIndex(int control, std::int32_t Fields::*field, const char* key,
                                                        std::int32_t lastIndex, std::int32_t factoryDefault)
{
    return {SettingControl{SettingKind::ListIndex, control, key}.Clamp(0, lastIndex).Factory(factoryDefault), field};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindDecimal(int control, double Fields::*field, const char* key,
                                                      double factoryDefault)
{
    return {SettingControl{SettingKind::Decimal, control, key}.Factory(factoryDefault), field};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindText(int control, std::string Fields::*field, const char* key,
                                                   std::size_t storedLength, const char* factoryDefault)
{
    return {SettingControl{SettingKind::Text, control, key}.Stored(storedLength).Factory(factoryDefault), field};
}

// A text kept in a character array: stored up to what the array holds (storedLength may be less).
template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindText(int control, CharArrayField<Fields> field, const char* key,
                                                   std::size_t storedLength, const char* factoryDefault)
{
    return {SettingControl{SettingKind::Text, control, key}.Stored(std::min(storedLength, field.size - 1)).Factory(factoryDefault),
            field};
}

// A font kept in a record and written as the font group of its key ("FONT", "MFONT").
template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindFont(int control, LogFont Fields::*field, const char* key,
                                                   SettingFactory factoryDefault)
{
    return {SettingControl{SettingKind::Font, control, key}.FactoryBy(factoryDefault), field};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindColour(int control, std::uint32_t Fields::*field, const char* key,
                                                     std::uint32_t factoryDefault)
{
    return {SettingControl{SettingKind::Colour, control, key}.Factory(static_cast<double>(factoryDefault)), field};
}

// A row from the store's key table of a machine-type section: the key, the field, the kind (by
// the field's type), the stored length of a text and the range of an integer are the key row's;
// the factory default starts as the key's loading default (metric), to be replaced with .Factory
// where the page's differs. A key that is not in the table stops the compilation.
template <typename Fields, std::size_t N>
consteval typename RecordBinding<Fields>::Row BindKey(int control, const MachineTypeKey<Fields> (&table)[N],
                                                      std::string_view key)
{
    for (const MachineTypeKey<Fields>& row : table) {
        if (std::string_view(row.key) != key)
            continue;
        SettingControl setting{SettingKind::Check, control, row.key};
        // holds_alternative and get rather than get_if: the sanitizer builds cannot compare the
        // address of a table row with null while compiling.
        if (std::holds_alternative<bool Fields::*>(row.field))
            return {setting.Factory(row.metric), std::get<bool Fields::*>(row.field)};
        if (std::holds_alternative<std::int32_t Fields::*>(row.field)) {
            setting.kind = SettingKind::Number;
            return {setting.Clamp(row.min, row.max).Factory(row.metric), std::get<std::int32_t Fields::*>(row.field)};
        }
        if (std::holds_alternative<double Fields::*>(row.field)) {
            setting.kind = SettingKind::Decimal;
            return {setting.Factory(row.metric), std::get<double Fields::*>(row.field)};
        }
        if (std::holds_alternative<std::string Fields::*>(row.field)) {
            setting.kind = SettingKind::Text;
            return {setting.Stored(row.length).Factory(row.text), std::get<std::string Fields::*>(row.field)};
        }
        if (std::holds_alternative<std::vector<std::string> Fields::*>(row.field)) {
            setting.kind = SettingKind::Text;
            return {setting.Stored(row.length), std::get<std::vector<std::string> Fields::*>(row.field)};
        }
        if (std::holds_alternative<char Fields::*>(row.field)) {
            setting.kind = SettingKind::Character;
            return {setting.Factory(row.text), std::get<char Fields::*>(row.field)};
        }
        throw "the key's type has no control kind"; // stops the compilation
    }
    throw "no such key in the table"; // stops the compilation
}
