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
    // Forgets every section but keeps the storage, so the next text indexes without allocating.
    void Clear()
    {
        for (std::size_t i = 0; i < used_; ++i)
            indexes_[i].Clear();
        used_ = 0;
        last_ = 0;
    }

private:
    std::vector<IniSectionIndex> indexes_; // the first used_ belong to the held text
    std::size_t used_ = 0;
    std::size_t last_ = 0; // the index used last: the next lookup is mostly in the same section
};
