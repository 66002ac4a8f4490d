#pragma once
// The syntax colours of a machine type: twelve fixed colour roles followed by the user's
// words, each with a colour value, a display number and its text, and the first-letter
// index by which the editor finds the words of a line quickly.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ColorTable {
public:
    static constexpr std::size_t kFixedCount = 12;
    static constexpr std::size_t kMaxUserEntries = 256;
    // Slots A to Z and one for any other first character.
    static constexpr std::size_t kLetterSlots = 27;
    // A user text is kept to this length so that its row ("%d:%d:%s") stays within the
    // 1024 characters a row is read with, whatever the two numbers are.
    static constexpr std::size_t kMaxTextLength = 1000;

    struct Entry {
        // Fixed entries: a colour 0x00BBGGRR. User entries: the colour in the low 24 bits
        // and option bits in the top byte.
        std::int32_t value = 0;
        std::int32_t displayNumber = 0; // the place the colour page shows a user entry at
        std::string text;               // user entries only
        bool operator==(const Entry&) const = default;
    };

    ColorTable() { Reset(); }

    // Twelve fixed entries of colour 0, no user entries, an empty letter index.
    void Reset();

    // Appends a user entry (its text cut to kMaxTextLength) and sets the letter slot of its
    // first character when that slot is still free. False when the table is full.
    bool AddUser(std::int32_t value, std::int32_t displayNumber, std::string_view text);
    // Appends the user entry of a stored row "colour:display number:text". A row without
    // two ':' or with an empty text is skipped (false).
    bool AddUserRow(std::string_view row);
    // The stored row of entry index (a user entry).
    std::string UserRow(std::size_t index) const;

    std::size_t UserCount() const { return entries.size() - kFixedCount; }
    // Sets every slot anew from the user entries in table order.
    void RebuildLetterIndex();
    // The order the editor searches in: words beginning with a letter first, by that letter,
    // the longer of two words of one letter first; the others after them in their order (a
    // stable sort, display numbers travel with their entries). Then rebuilds the letter index.
    void SortForEditor();
    // The slot of a text that begins with first: A to Z in any case, else the last slot.
    static std::size_t LetterSlot(char first);

    bool operator==(const ColorTable&) const = default;

    std::vector<Entry> entries; // entries[0..11] are the fixed roles
    // Per slot the number + 1 of the first user entry whose text begins with that letter; 0 = none.
    std::array<std::int32_t, kLetterSlots> letterIndex{};
};
