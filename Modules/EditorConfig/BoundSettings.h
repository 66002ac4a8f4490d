#pragma once
// The settings a page binds, as the setup window and other tools see them without knowing the
// page's record: one BoundTable per binding table of the page, each row a SettingControl with
// a way to read and write the value that a machine type (or the settings record) holds.
//
// A page registers its tables once, in its constructor:
//   BindSettings(kRows, [](MachineType* type) { return type ? &type->MACHINETYPE : nullptr; });
//   BindSettings(kGlobalRows, [](MachineType*) { return Settings(); });
//   BindKeys(kPrinterRows, "PRINTERSETUP", [](MachineType*) { return &Settings()->globalSettings; });
//   BindEntries(kColourEntries); // the entries of one list control, listed at run time
//
// Copy from / Compare: for each table and row, Stored(row, typeA) against Stored(row, typeB);
// Store(row, typeB, value) copies one setting into typeB's record (the page shows it at its next
// load; the machine type is marked changed by whoever calls Store).

#include "Modules/EditorConfig/RecordBinding.h"
#include "Modules/EditorConfig/SettingKeys.h"
#include "controls/AnsiText.h"
#include "store/IniFile.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

class MachineType;

class BoundTable {
public:
    virtual ~BoundTable() = default;
    virtual std::size_t Size() const = 0;
    virtual const SettingControl& Setting(std::size_t row) const = 0;
    // The value the record of type holds for row (program-wide tables ignore type and use the
    // settings record); false when there is no record.
    virtual bool Stored(std::size_t row, MachineType* type, SettingValue& value) const = 0;
    // value into the record of type; false when there is no record.
    virtual bool Store(std::size_t row, MachineType* type, const SettingValue& value) const = 0;
    // The record the rows of type are kept in (a section of type, or the program-wide record);
    // null when there is none. Tells which section of a machine type a table binds.
    virtual const void* Record(MachineType* type) const = 0;
    // What the list calls the entry of row (SettingControl::entry), in the current language;
    // empty for a row that is no entry: its control's caption names it.
    virtual QString EntryCaption(std::size_t) const { return {}; }
};

template <typename Fields>
class RecordTable final : public BoundTable {
public:
    using Binding = RecordBinding<Fields>;
    using Target = Fields* (*)(MachineType* type);

    RecordTable(std::span<const typename Binding::Row> rows, Target target)
        : rows_(rows)
        , target_(target)
    {
    }

    std::size_t Size() const override { return rows_.size(); }
    const SettingControl& Setting(std::size_t row) const override { return rows_[row].setting; }
    bool Stored(std::size_t row, MachineType* type, SettingValue& value) const override
    {
        const Fields* fields = target_(type);
        if (!fields)
            return false;
        value = Binding::Get(*fields, rows_[row].field);
        return true;
    }
    bool Store(std::size_t row, MachineType* type, const SettingValue& value) const override
    {
        Fields* fields = target_(type);
        if (!fields)
            return false;
        Binding::Set(*fields, rows_[row].field, value);
        return true;
    }
    const void* Record(MachineType* type) const override { return target_(type); }

private:
    std::span<const typename Binding::Row> rows_;
    Target target_;
};

// Settings kept straight in keys of a section of a settings file (KeyBinding.h). Reading a
// stored value writes nothing back.
class KeyTable final : public BoundTable {
public:
    using Target = IniFile* (*)(MachineType* type);

    KeyTable(std::span<const SettingControl> rows, const char* section, Target target)
        : rows_(rows)
        , section_(section)
        , target_(target)
    {
    }

    std::size_t Size() const override { return rows_.size(); }
    const SettingControl& Setting(std::size_t row) const override { return rows_[row]; }
    bool Stored(std::size_t row, MachineType* type, SettingValue& value) const override
    {
        IniFile* document = target_(type);
        if (!document)
            return false;
        IniFile::QuietReads quiet(*document);
        value = SettingKeys::Read(*document, section_, rows_[row]);
        return true;
    }
    bool Store(std::size_t row, MachineType* type, const SettingValue& value) const override
    {
        IniFile* document = target_(type);
        if (!document)
            return false;
        SettingKeys::Write(*document, section_, rows_[row], value);
        return true;
    }
    const void* Record(MachineType* type) const override { return target_(type); }

private:
    std::span<const SettingControl> rows_;
    const char* section_;
    Target target_;
};

// Settings that are the entries of one list control (a colour each), listed at run time from
// what the record holds: each row is the list's control with the entry's place in it
// (SettingControl::Entry), the key the entry is stored under, what the list calls it, its
// factory default, and where the record keeps it. The entries do not depend on the machine
// type (a type's values do); they are listed when first asked for and again after Relist.
class EntryTable final : public BoundTable {
public:
    struct Entry {
        SettingControl setting; // its key is set from key
        std::string key;
        std::uint32_t caption = 0; // message number of what the list calls it
        std::string name;          // what the list calls it where the message is missing
        std::size_t index = 0;     // its place in the record
    };
    struct Source {
        // The entries in list order; none while there is no record.
        std::vector<Entry> (*list)() = nullptr;
        // The value the record of type holds for entry; false when there is no record.
        bool (*get)(MachineType* type, const Entry& entry, SettingValue& value) = nullptr;
        bool (*set)(MachineType* type, const Entry& entry, const SettingValue& value) = nullptr;
        const void* (*record)(MachineType* type) = nullptr;
    };

    explicit EntryTable(const Source& source)
        : source_(source)
    {
    }

    // Lists the entries again when next asked (the record's entries were filled anew).
    void Relist() { listed_ = false; }
    const Entry& At(std::size_t row) const { return Listed()[row]; }

    std::size_t Size() const override { return Listed().size(); }
    const SettingControl& Setting(std::size_t row) const override { return Listed()[row].setting; }
    bool Stored(std::size_t row, MachineType* type, SettingValue& value) const override
    {
        return source_.get(type, Listed()[row], value);
    }
    bool Store(std::size_t row, MachineType* type, const SettingValue& value) const override
    {
        return source_.set(type, Listed()[row], value);
    }
    const void* Record(MachineType* type) const override { return source_.record(type); }
    QString EntryCaption(std::size_t row) const override
    {
        const Entry& entry = Listed()[row];
        return AnsiText::Message(entry.caption, entry.name.c_str());
    }

private:
    const std::vector<Entry>& Listed() const
    {
        if (!listed_) {
            entries_ = source_.list();
            for (Entry& entry : entries_)
                entry.setting.key = entry.key.c_str(); // the strings stay where they are from here on
            listed_ = !entries_.empty();
        }
        return entries_;
    }

    Source source_;
    mutable std::vector<Entry> entries_;
    mutable bool listed_ = false;
};
