// The escape decoder on random text and buffer sizes. Invariants: it never reads outside the
// text, it never yields more bytes than the text has characters or than the buffer holds, a
// smaller buffer yields a prefix of what a larger one yields, and text without a backslash
// decodes to itself (spaces dropped when they are not kept).
//
// Input: two bytes of buffer size (signed), one byte of flags, then the text.

#include "support/EscapeDecoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const int bufferSize = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const bool keepSpaces = (data[2] & 1) != 0;
    // An exact-size heap copy, so that reading past the end is caught.
    const std::vector<char> text(data + 3, data + size);
    const std::string_view view(text.data(), text.size());

    const std::string decoded = DecodeEscapes(view, keepSpaces, bufferSize);
    const std::size_t limit = (bufferSize >= 1 && bufferSize <= 16383) ? std::size_t(bufferSize) : 256;
    Check(decoded.size() <= limit - 1);
    Check(decoded.size() <= text.size());

    const std::string full = DecodeEscapes(view, keepSpaces, 16383);
    Check(full.compare(0, decoded.size(), decoded) == 0);

    if (view.find('\\') == std::string_view::npos && text.size() < 16383) {
        std::string expected;
        for (char c : text)
            if (c != ' ' || keepSpaces)
                expected += c;
        Check(full == expected);
    }
    return 0;
}
