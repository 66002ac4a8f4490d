// Random text as a five-axis string (the first byte chooses an imperial read). Checks, on
// every input that parses:
//  - its canonical text is a valid line: version and 27 fields, within the length bound,
//    and reads back with the same fingerprint;
//  - the canonical text is a fixed point: the record read from it formats to the same
//    text and reads again to an equal record.

#include "Modules/EditorConfig/Mch5Axis.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool imperial = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    Mch5Axis machine;
    if (!machine.FromString(text, imperial)) {
        Check(machine == Mch5Axis()); // a rejected string leaves the record alone
        return 0;
    }
    Check(machine.fingerprint != 0);
    Check(machine.name.size() <= Mch5Axis::kMaxNameLength);

    const std::string canonical = machine.ToString();
    Check(!canonical.empty() && canonical.size() <= Mch5Axis::kMaxStringLength);
    Check(canonical.starts_with("1$"));
    Check(std::count(canonical.begin(), canonical.end(), '$') == 27);
    Check(canonical.find(',') == std::string::npos);
    Check(Mch5Axis::Checksum(canonical) == machine.fingerprint);

    Mch5Axis again;
    Check(again.FromString(canonical, false));
    Check(again.fingerprint == machine.fingerprint);
    Check(again.ToString() == canonical);

    Mch5Axis third;
    Check(third.FromString(canonical, false));
    Check(third == again);
    return 0;
}
