#pragma once
// One control family of the catalogue of basic machine types: what the backplot page
// lists and what it stores into the machine type's INSPECT keys when the user picks it.

#include <cstddef>
#include <string>

struct BasicMachineType {
    static constexpr std::size_t kMaxFilterLength = 255;
    static constexpr std::size_t kMaxInternalNameLength = 63;
    static constexpr std::size_t kMaxUriLength = 255;
    static constexpr std::size_t kMaxDisplayNameLength = 255;

    std::string filter;       // NC filter plug-in without extension (FILTERDLL); empty: none
    std::string internalName; // FILTERTYPE
    std::string uri;          // the filter's namespace URI (FILTERURI)
    std::string displayName;  // shown in the list, milling and turning translated
    bool turning = false;     // internalName begins with "TURN"

    bool operator==(const BasicMachineType&) const = default;
};
