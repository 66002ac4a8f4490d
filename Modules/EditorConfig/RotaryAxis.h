#pragma once
// One rotary axis of a five-axis machine. The integer fields carry whatever the
// five-axis string held; the constants name the values this module gives them.

#include <array>
#include <cstdint>

struct RotaryAxis {
    // mount
    static constexpr std::int32_t kInHead = 0;
    static constexpr std::int32_t kInTable = 1;
    // letter
    static constexpr std::int32_t kLetterA = 0;
    static constexpr std::int32_t kLetterB = 1;
    static constexpr std::int32_t kLetterC = 2;

    std::int32_t present = 0; // 1 in every axis this module creates or stores
    std::int32_t mount = kInHead;
    std::int32_t letter = kLetterA;
    std::array<double, 3> direction{}; // axis of rotation X, Y, Z, not normalised
    std::array<double, 3> offset{};    // a point on that axis, in the machine's length unit
    double minAngle = 0.0;             // travel limits in degrees
    double maxAngle = 0.0;

    bool operator==(const RotaryAxis&) const = default;
};
