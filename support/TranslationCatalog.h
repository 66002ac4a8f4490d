#pragma once
// Translation of the English literals the library writes into settings files (machine-type
// descriptions, macro names and parameter texts of the templates). The English message
// file names the 692 literals that can be translated (texts 12661 to 13352); the host's
// table holds their counterparts at the same numbers in the host's language.

#include "support/MessageFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class MessageTable;

class TranslationCatalog {
public:
    static constexpr std::uint32_t kFirstText = 12661;
    static constexpr std::uint32_t kTextCount = 692; // texts 12661 to 13352
    static constexpr char kEnglishCode[] = "us";
    static constexpr char kEnglishFile[] = "/Msg/msg_us.bin";

    // host: the table to translate into; installFolder: the folder that holds "Msg".
    TranslationCatalog(const MessageTable& host, std::string installFolder);

    // The catalogue of this library: the host's table and the host executable's folder.
    static TranslationCatalog& Library();

    // Replaces the English text in buffer (size bytes) by its counterpart in the host's
    // language, cut to size - 1 characters; leaves it unchanged when the text is not one
    // of the literals, when the host runs in English, when the English file cannot be
    // used, or when the host has no (or an empty) text at that number. Returns buffer.
    char* Translate(char* buffer, std::size_t size);

    // Builds the catalogue on first use; false once it is unavailable.
    bool IsAvailable();

private:
    enum class State { NotBuilt, Unavailable, Built };

    void Build();
    // Position 0..691 of text among the literals, or -1.
    int Find(std::string_view text) const;

    const MessageTable& host_;
    std::string installFolder_;
    State state_ = State::NotBuilt;
    MessageFile english_;
    std::vector<std::pair<std::string_view, std::uint32_t>> sorted_; // text, position
};

// TranslateText of the library: TranslationCatalog::Library().Translate.
char* TranslateText(char* buffer, std::size_t size);
