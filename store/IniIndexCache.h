#pragma once
// The key indexes of the sections of one held text, one per section body, kept until the text
// changes. Records revisit sections (a second look at the same section later in their load),
// and each visit would otherwise index the section again.

#include "store/IniSectionIndex.h"

#include <string>
#include <string_view>
#include <vector>

class IniIndexCache {
public:
    IniText::KeyLine Find(const std::string& buffer, std::size_t bodyStart, std::string_view key);
    void Clear()
    {
        indexes_.clear();
        last_ = 0;
    }

private:
    std::vector<IniSectionIndex> indexes_;
    std::size_t last_ = 0; // the index used last: the next lookup is mostly in the same section
};
