/*
 * Keeps the selection index on the same entry through inserts, removals and clears, and answers
 * reads outside the list with an empty text or null.
 */
#include "Modules/EditorConfig/Mch5AxisList.h"

#include "support/GString.h"

const std::string& Mch5AxisList::Text(int index) const
{
    // A static empty string gives a reference that can be returned for a bad index.
    static const std::string kNoText;
    return IsIndex(index) ? entries_[static_cast<std::size_t>(index)].text : kNoText;
}

Mch5Axis* Mch5AxisList::Record(int index) const
{
    return IsIndex(index) ? entries_[static_cast<std::size_t>(index)].record.get() : nullptr;
}

void Mch5AxisList::Insert(int position, std::string text, std::unique_ptr<Mch5Axis> record)
{
    // A position outside 0..Count() is limited, so -5 inserts at the front and a very large value
    // appends.
    position = GString::Clamp(position, 0, Count());
    entries_.insert(entries_.begin() + position, Entry{std::move(text), std::move(record)});
    // Inserting at the selected index pushes that entry down, so the selection follows it: with
    // entry 2 selected, an insert at 2 moves the selection to 3.
    if (selection_ != kNoSelection && position <= selection_)
        ++selection_;
}

void Mch5AxisList::Append(std::string text, std::unique_ptr<Mch5Axis> record)
{
    Insert(Count(), std::move(text), std::move(record));
}

void Mch5AxisList::SetText(int index, std::string text)
{
    if (IsIndex(index))
        entries_[static_cast<std::size_t>(index)].text = std::move(text);
}

void Mch5AxisList::Remove(int index)
{
    if (!IsIndex(index))
        return;
    entries_.erase(entries_.begin() + index);
    if (index == selection_)
        selection_ = kNoSelection;
    else if (index < selection_)
        --selection_;
}

void Mch5AxisList::Clear()
{
    entries_.clear();
    selection_ = kNoSelection;
}

void Mch5AxisList::Select(int index)
{
    selection_ = IsIndex(index) ? index : kNoSelection;
}
