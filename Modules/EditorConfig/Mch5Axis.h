#pragma once
// A five-axis machine: its name, two rotary axes and the tool direction, as the backplot
// needs them. Its text form, the five-axis string, is one line of "$"-separated fields:
//   1$name$ axis 1: present$mount$letter$direction x3$offset x3$max$min
//          $ axis 2: present$mount$letter$direction x3$offset x3$min$max
//          $ tool direction x3$reserved
// (the two axes keep their limits in opposite order). Integers are written with %d, reals
// with %.7f and always a full stop. The fingerprint, a checksum of that canonical text,
// identifies a machine; 0 marks a record that is not valid.

#include "Modules/EditorConfig/RotaryAxis.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Mch5Axis {
public:
    // Longest name that reads back: the reader looks for the end of the name within the
    // 127 characters after the first "$". The name prompt takes the same limit.
    static constexpr std::size_t kMaxNameLength = 126;
    // Longest five-axis string: the length of a CFG5AXIS value and of a machine-list line.
    // A record whose text would be longer (or that holds a value that is not finite) has
    // no text form: ToString gives nothing and its fingerprint is 0.
    static constexpr std::size_t kMaxStringLength = 4095;
    // Buffer size that holds any five-axis string and its terminator.
    static constexpr std::size_t kStringSize = kMaxStringLength + 1;
    static constexpr double kMillimetresPerInch = 25.4;
    // The machine-type default of CFG5AXIS: the machine DMU-70.
    static constexpr std::string_view kDefaultString =
        "1$DMU-70$1$1$1$0.0000000$1.0000000$-1.0000000$0.0000000$0.0000000$-155.0000000$"
        "180.0000000$0.0000000$1$1$2$0.0000000$0.0000000$1.0000000$0.0000000$0.0000000$"
        "0.0000000$-99999.0000000$99999.0000000$0.0000000$0.0000000$1.0000000$0";

    std::string name; // at most kMaxNameLength characters, never a "$" once written
    RotaryAxis axis1;
    RotaryAxis axis2;
    std::array<double, 3> toolDirection{0.0, 0.0, 1.0};
    std::int32_t reserved = 0; // carried for the backplot; 0 in every record made here
    std::uint32_t fingerprint = 0;

    // Reads a five-axis string. imperial divides the six offsets by 25.4 (a metric
    // template read for an inch machine). True when the string is valid and the record's
    // fingerprint is not 0; then the record holds it, fingerprint included. On false the
    // record is left as it was. The text ends at its first NUL; null is rejected.
    bool FromString(std::string_view text, bool imperial);
    bool FromString(const char* text, bool imperial);

    // The canonical five-axis string. Makes the name writable first, in the record itself:
    // every "$" becomes ":" and it is cut to kMaxNameLength. In the text a "," of the name
    // becomes ".". Empty when the record has no text form (see kMaxStringLength).
    std::string ToString();

    // Checksum of the canonical string (as ToString would give it); 0 without one.
    std::uint32_t Fingerprint() const;

    // CRC-32 of the zip table (reflected polynomial 0xEDB88320) with the register set to
    // 0xABADBABE and no final inversion.
    static std::uint32_t Checksum(std::string_view bytes);

    // A typed or read name as a record holds it: cut to kMaxNameLength, trailing white
    // space removed, leading blanks and control characters (BEL, BS, TAB, LF, VT, FF,
    // CR) removed.
    static std::string CleanName(std::string_view typed);

    // The machine offered when no template list exists: DMU-70 with both axes C in the
    // table and no limits; its fingerprint is set.
    static Mch5Axis FallbackMachine();

    bool operator==(const Mch5Axis&) const = default;

private:
    std::string CanonicalText() const;
};
