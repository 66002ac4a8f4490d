/*
 * Loads one language's message file and exposes its texts in two ways: as the table the library
 * reads, and through Utf8 as filled-in UTF-8 for the host's own output.
 */
#include "host/HostMessages.h"

#include "support/MessageTable.h"
#include "support/Windows1252.h"

#include <algorithm>

bool HostMessages::Read(std::string_view installFolder, std::string_view code)
{
    const std::string path = std::string(installFolder) + "/Msg/msg_" + std::string(code) + ".bin";
    if (ReadMessageFile(path, file_) == 0)
        return false;
    // Entries past the file's count stay null, and Text reads those as empty.
    texts_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, file_.Count()), nullptr);
    for (std::uint32_t n = 0; n < file_.Count(); ++n)
        texts_[n] = file_.Text(n);
    table_ = {texts_.data(), static_cast<std::uint32_t>(texts_.size())};
    return true;
}

bool HostMessages::Load(std::string_view installFolder, std::string_view code)
{
    // An empty code goes straight to the fallback.
    if (!code.empty() && Read(installFolder, code))
        return true;
    return Read(installFolder, kFallbackCode);
}

std::string HostMessages::Code() const
{
    return Text(MessageTable::kLanguageCode);
}

std::string HostMessages::Utf8(std::uint32_t n, std::string_view english, std::initializer_list<std::string> arguments) const
{
    const char* text = Text(n);
    std::string result = *text ? Windows1252::ToUtf8(text) : std::string(english);
    // Placeholders are filled in one pass, so an argument that holds "%2" stays as it is.
    std::string filled;
    for (std::size_t i = 0; i < result.size(); ++i) {
        // A digit '1' to '9' after a percent sign maps to argument 0 to 8; any other character
        // gives an index that no list of up to nine arguments reaches. Example: "%2 of %1" with
        // {"a", "b"} gives "b of a".
        const std::size_t index = i + 1 < result.size() ? static_cast<std::size_t>(result[i + 1] - '1') : 9;
        if (result[i] == '%' && index < arguments.size()) {
            filled += arguments.begin()[index];
            ++i;
        } else {
            filled += result[i];
        }
    }
    return filled;
}
