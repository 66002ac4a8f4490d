/*
 * Stores a machine type's syntax colours and keeps the first-letter index in step with the user
 * entries. AddUser fills a letter's slot only while it is still free, and SortForEditor reorders
 * the user entries and then rebuilds every slot, so a slot points at the first entry of its letter
 * in table order. AddUserRow and UserRow read and write the same "colour:display:text" row form.
 */
#include "store/ColorTable.h"

#include "store/RowFields.h"
#include "support/ParseInteger.h"
#include "support/GString.h"

#include <algorithm>
#include <cstdio>

void ColorTable::Reset()
{
    entries.assign(kFixedCount, Entry{});
    letterIndex.fill(0);
}

std::size_t ColorTable::LetterSlot(char first)
{
    char upper = GString::ToUpper(first);
    // For example, 'q' becomes 'Q' and takes slot 16, while '1' or '_' falls into slot 26.
    return upper >= 'A' && upper <= 'Z' ? static_cast<std::size_t>(upper - 'A') : kLetterSlots - 1;
}

bool ColorTable::AddUser(std::int32_t value, std::int32_t displayNumber, std::string_view text)
{
    if (UserCount() >= kMaxUserEntries)
        return false;
    entries.push_back({value, displayNumber, std::string(text.substr(0, kMaxTextLength))});
    if (!text.empty()) {
        std::int32_t& slot = letterIndex[LetterSlot(text.front())];
        if (slot == 0)
            slot = static_cast<std::int32_t>(entries.size()); // entry number + 1
    }
    return true;
}

bool ColorTable::AddUserRow(std::string_view row)
{
    RowFields fields(row, ':');
    std::string_view colour;
    std::string_view display;
    // A row with text but only one ':' fails here, because the second Next finds no second field.
    if (!fields.Next(colour) || !fields.Next(display) || fields.Rest().empty())
        return false;
    return AddUser(ParseInteger(colour), ParseInteger(display), fields.Rest());
}

std::string ColorTable::UserRow(std::size_t index) const
{
    const Entry& entry = entries[index];
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%d:%d:", entry.value, entry.displayNumber);
    return numbers + entry.text;
}

void ColorTable::RebuildLetterIndex()
{
    letterIndex.fill(0);
    for (std::size_t i = kFixedCount; i < entries.size(); ++i) {
        if (entries[i].text.empty())
            continue;
        std::int32_t& slot = letterIndex[LetterSlot(entries[i].text.front())];
        if (slot == 0)
            slot = static_cast<std::int32_t>(i + 1);
    }
}

void ColorTable::SortForEditor()
{
    auto isLetter = [](const Entry& e) { return !e.text.empty() && LetterSlot(e.text.front()) != kLetterSlots - 1; };
    std::stable_sort(entries.begin() + kFixedCount, entries.end(), [&](const Entry& a, const Entry& b) {
        const bool aLetter = isLetter(a);
        const bool bLetter = isLetter(b);
        if (aLetter != bLetter)
            return aLetter;
        // Words that do not begin with a letter all compare equal, so the stable sort keeps their
        // order.
        if (!aLetter)
            return false;
        if (a.text.front() != b.text.front())
            return a.text.front() < b.text.front();
        // Within one letter, "GOTO" comes before "G".
        return a.text.size() > b.text.size();
    });
    RebuildLetterIndex();
}
