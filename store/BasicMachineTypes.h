#pragma once
// The catalogue of basic machine types: every control family the backplot can read, with
// the NC filter plug-in that reads it and the filter's namespace URI. Built once per
// settings record and kept there; a plain value, copied and compared like one.

#include "store/BasicMachineType.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BasicMachineTypes {
public:
    static constexpr std::size_t kMaxEntries = 64;
    // The common beginning of every namespace URI of the NC filters.
    static constexpr std::string_view kNamespaceBaseUri =
        "https://velmo-integration.example/editorconfig";
    // Message-table texts that replace the words in display names.
    static constexpr unsigned kMillingText = 2074;
    static constexpr unsigned kTurningText = 2075;

    // kNamespaceBaseUri followed by path ("/namespace/nc/format/iso/advanced").
    static std::string NamespaceUri(std::string_view path);

    // Adds the built-in families in their fixed order when the catalogue is empty.
    // Returns the number of entries either way.
    int BuildBasicTypes();

    // Appends one entry; ignored when the catalogue is full. The filter and the URI follow
    // from internalName; a given uri (a whole URI) replaces the URI of any name, and a name
    // without a filter of its own then reads without a plug-in. Texts longer than their
    // fields are cut.
    void AddBasicType(std::string_view displayName, std::string_view internalName,
                      std::optional<std::string_view> uri = std::nullopt);

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const BasicMachineType& operator[](std::size_t index) const { return entries_[index]; }
    const std::vector<BasicMachineType>& Entries() const { return entries_; }

    bool operator==(const BasicMachineTypes&) const = default;

private:
    std::vector<BasicMachineType> entries_;
};
