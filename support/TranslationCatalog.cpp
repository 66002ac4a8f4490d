#include "support/TranslationCatalog.h"

#include "platform/HostEnvironment.h"
#include "support/GString.h"
#include "support/MessageTable.h"

#include <algorithm>
#include <cstring>

TranslationCatalog::TranslationCatalog(const MessageTable& host, std::string installFolder)
    : host_(host), installFolder_(std::move(installFolder))
{
}

TranslationCatalog& TranslationCatalog::Library()
{
    static TranslationCatalog library(MessageTable::Host(),
                                      platform::HostEnvironment::ExecutableFolder());
    return library;
}

bool TranslationCatalog::IsAvailable()
{
    if (state_ == State::NotBuilt)
        Build();
    return state_ == State::Built;
}

void TranslationCatalog::Build()
{
    // Without a bound table the host's language is not known yet: try again later.
    if (!host_.IsBound())
        return;
    state_ = State::Unavailable;
    if (GString::EqualNoCase(host_.Text(MessageTable::kLanguageCode), kEnglishCode))
        return; // the host shows English already
    if (installFolder_.empty())
        return;
    // A file too short to hold all literals is treated like a missing one.
    if (ReadMessageFile(installFolder_ + kEnglishFile, english_) < kFirstText + kTextCount) {
        english_.Clear();
        return;
    }
    sorted_.reserve(kTextCount);
    for (std::uint32_t k = 0; k < kTextCount; ++k)
        sorted_.emplace_back(english_.Text(kFirstText + k), k);
    // string_view compares bytes as unsigned characters, as the lookup must.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    state_ = State::Built;
}

int TranslationCatalog::Find(std::string_view text) const
{
    auto found = std::lower_bound(sorted_.begin(), sorted_.end(), text,
                                  [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (found == sorted_.end() || found->first != text)
        return -1;
    return static_cast<int>(found->second);
}

char* TranslationCatalog::Translate(char* buffer, std::size_t size)
{
    if (!buffer || size == 0 || !IsAvailable())
        return buffer;
    std::string_view text(buffer, ::strnlen(buffer, size));
    int position = Find(text);
    if (position < 0)
        return buffer;
    const char* translated = host_.Text(kFirstText + static_cast<std::uint32_t>(position));
    // A host without this text would otherwise wipe the caller's text.
    if (*translated != '\0')
        GString::CopyBounded(buffer, translated, size);
    return buffer;
}

char* TranslateText(char* buffer, std::size_t size)
{
    return TranslationCatalog::Library().Translate(buffer, size);
}
