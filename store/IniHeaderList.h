#pragma once
// The lines of a held text that begin with '[' (after blanks), in file order. Looking a
// section up in this list gives exactly what a scan of the whole text gives, without
// passing over every byte between the headers again for each section.

#include "store/IniText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct IniHeaderList {
    void Build(const std::string& buffer);
    bool IsBuilt() const { return built_; }
    void Clear()
    {
        built_ = false;
        brackets_.clear();
    }
    // Body start of the first header of the section, or IniText::npos.
    std::size_t Find(const std::string& buffer, std::string_view name) const;

private:
    std::vector<std::uint32_t> brackets_;
    bool built_ = false;
};
