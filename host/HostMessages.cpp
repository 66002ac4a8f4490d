#include "host/HostMessages.h"

#include "support/MessageTable.h"

#include <algorithm>

bool HostMessages::Read(std::string_view installFolder, std::string_view code)
{
    const std::string path = std::string(installFolder) + "/Msg/msg_" + std::string(code) + ".bin";
    if (ReadMessageFile(path, file_) == 0)
        return false;
    texts_.assign(std::max<std::size_t>(EC_MESSAGE_TABLE_SIZE, file_.Count()), nullptr);
    for (std::uint32_t n = 0; n < file_.Count(); ++n)
        texts_[n] = file_.Text(n);
    table_ = {texts_.data(), static_cast<std::uint32_t>(texts_.size())};
    return true;
}

bool HostMessages::Load(std::string_view installFolder, std::string_view code)
{
    if (!code.empty() && Read(installFolder, code))
        return true;
    return Read(installFolder, kFallbackCode);
}

std::string HostMessages::Code() const
{
    return Text(MessageTable::kLanguageCode);
}
