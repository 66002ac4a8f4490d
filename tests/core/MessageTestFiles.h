#pragma once
// Message files for the tests: sound ones made with BuildMessageBuffer and helpers to
// damage them.

#include "support/MessageFile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace messagetest {

// count texts: text n reads "text n", 311 is name, 312 is code and 687 the marker (when
// the count reaches them).
inline std::vector<std::string> Texts(std::uint32_t count, const std::string& name = "English",
                                      const std::string& code = "us")
{
    std::vector<std::string> texts;
    for (std::uint32_t n = 0; n < count; ++n)
        texts.push_back("text " + std::to_string(n));
    if (count > 311)
        texts[311] = name;
    if (count > 312)
        texts[312] = code;
    if (count > 687)
        texts[687] = "***";
    return texts;
}

inline std::string File(std::uint32_t count, const std::string& name = "English", const std::string& code = "us")
{
    return BuildMessageBuffer(Texts(count, name, code));
}

inline void Put32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t Get32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

} // namespace messagetest
