#pragma once
// The machine list of the five-axis setup without its control: entries in list order,
// each a text and the five-axis record it owns, and the selected entry. The combo box of
// the dialog mirrors it. Entries are kept in three blocks: user machines, metric
// template machines, imperial template machines.

#include "Modules/EditorConfig/Mch5Axis.h"

#include <memory>
#include <string>
#include <vector>

class Mch5AxisList {
public:
    static constexpr int kNoSelection = -1;

    int Count() const { return static_cast<int>(entries_.size()); }
    bool Empty() const { return entries_.empty(); }

    // The entry's text; empty for an index outside the list.
    const std::string& Text(int index) const;
    // The entry's record; null for an index outside the list or an entry without one.
    Mch5Axis* Record(int index) const;

    // Inserts before position (limited to 0..Count()); a selected entry behind it stays selected.
    void Insert(int position, std::string text, std::unique_ptr<Mch5Axis> record);
    void Append(std::string text, std::unique_ptr<Mch5Axis> record);
    void SetText(int index, std::string text);
    // Removes the entry and frees its record. Removing the selected entry leaves none selected.
    void Remove(int index);
    void Clear();

    int Selection() const { return selection_; }
    // Selects the entry; an index outside the list selects none.
    void Select(int index);
    Mch5Axis* SelectedRecord() const { return Record(selection_); }

private:
    struct Entry {
        std::string text;
        std::unique_ptr<Mch5Axis> record;
    };

    bool IsIndex(int index) const { return index >= 0 && index < Count(); }

    std::vector<Entry> entries_;
    int selection_ = kNoSelection;
};
