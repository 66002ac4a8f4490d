#pragma once
// Binds the controls of a page to fields of a record (the settings record, or a section of a
// machine type) and to the INI keys those fields persist to, by a table of rows:
//
//   constexpr RecordBinding<EcSettings>::Row kRows[] = {
//       BindNumber(1026, &EcSettings::MAZAKDECIMALS, "MAZAKDECIMALS", 0, 4, /*factory*/ 3),
//       BindCheck(1128, &EcSettings::MAZAKSHOWTPC, "MAZAKSHOWTPC", /*factory*/ true),
//   };
//
// The table is the page's one list of what it edits: LoadSettings fills the controls from the
// record, SaveSettings stores them back and writes the keys (in table order), and SetDefaults
// puts the factory defaults (the last column) into the controls. Values the record is loaded
// with are not the factory defaults; they belong to whoever fills the record.

#include "controls/DialogForm.h"
#include "store/IniFile.h"
#include "support/GString.h"
#include "support/ParseInteger.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

template <typename Fields>
class RecordBinding {
public:
    enum class Kind {
        Check,         // check box, written "Yes"/"No"
        CheckOneZero,  // check box, written 1/0 as an integer
        Number,        // edit (with spin arrows) read as a decimal integer, limited to the range
        ListIndex,     // drop-down list: the field is the selected item's index
    };
    using Field = std::variant<std::uint8_t Fields::*, bool Fields::*, std::int32_t Fields::*>;

    struct Row {
        Kind kind;
        int control;
        Field field;
        const char* key;
        std::int32_t minimum;
        std::int32_t maximum;
        std::int32_t factoryDefault;
    };

    // Fills the controls of rows from fields.
    static void Load(DialogForm& form, const Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            Show(form, row, Get(fields, row.field));
    }

    // The controls of rows into fields.
    static void Store(const DialogForm& form, Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            Set(fields, row.field, Read(form, row));
    }

    // The factory defaults of rows into the controls.
    static void SetDefaults(DialogForm& form, std::span<const Row> rows)
    {
        for (const Row& row : rows)
            Show(form, row, row.factoryDefault);
    }

    // The keys of rows into section of document, in table order.
    static void Write(IniFile& document, const char* section, const Fields& fields, std::span<const Row> rows)
    {
        for (const Row& row : rows) {
            const std::int32_t value = Get(fields, row.field);
            if (row.kind == Kind::Check)
                document.WriteBool(section, row.key, value != 0);
            else
                document.WriteInt(section, row.key, value);
        }
    }

    static std::int32_t Get(const Fields& fields, const Field& field)
    {
        return std::visit([&fields](auto member) { return static_cast<std::int32_t>(fields.*member); }, field);
    }

    static void Set(Fields& fields, const Field& field, std::int32_t value)
    {
        std::visit(
            [&fields, value](auto member) {
                using Value = std::remove_reference_t<decltype(fields.*member)>;
                if constexpr (std::is_same_v<Value, std::int32_t>)
                    fields.*member = value;
                else
                    fields.*member = static_cast<Value>(value != 0 ? 1 : 0);
            },
            field);
    }

private:
    static void Show(DialogForm& form, const Row& row, std::int32_t value)
    {
        switch (row.kind) {
        case Kind::Check:
        case Kind::CheckOneZero:
            form.setChecked(row.control, value != 0);
            break;
        case Kind::Number:
            form.setText(row.control, std::to_string(value));
            break;
        case Kind::ListIndex:
            form.setCurrentIndex(row.control, value);
            break;
        }
    }

    static std::int32_t Read(const DialogForm& form, const Row& row)
    {
        switch (row.kind) {
        case Kind::Check:
        case Kind::CheckOneZero:
            return form.isChecked(row.control) ? 1 : 0;
        case Kind::Number:
            return GString::Clamp(ParseInteger(form.text(row.control)), row.minimum, row.maximum);
        case Kind::ListIndex:
            return GString::Clamp(form.currentIndex(row.control), row.minimum, row.maximum);
        }
        return 0;
    }
};

// Row makers that read like the page's table.
template <typename Fields, typename Flag>
constexpr typename RecordBinding<Fields>::Row BindCheck(int control, Flag Fields::*field, const char* key,
                                                    bool factoryDefault)
{
    return {RecordBinding<Fields>::Kind::Check, control, field, key, 0, 1, factoryDefault ? 1 : 0};
}

template <typename Fields, typename Flag>
constexpr typename RecordBinding<Fields>::Row BindCheckOneZero(int control, Flag Fields::*field, const char* key,
                                                           bool factoryDefault)
{
    return {RecordBinding<Fields>::Kind::CheckOneZero, control, field, key, 0, 1, factoryDefault ? 1 : 0};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindNumber(int control, std::int32_t Fields::*field, const char* key,
                                                     std::int32_t minimum, std::int32_t maximum,
                                                     std::int32_t factoryDefault)
{
    return {RecordBinding<Fields>::Kind::Number, control, field, key, minimum, maximum, factoryDefault};
}

template <typename Fields>
constexpr typename RecordBinding<Fields>::Row BindListIndex(int control, std::int32_t Fields::*field, const char* key,
                                                        std::int32_t lastIndex, std::int32_t factoryDefault)
{
    return {RecordBinding<Fields>::Kind::ListIndex, control, field, key, 0, lastIndex, factoryDefault};
}
