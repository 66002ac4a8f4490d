#pragma once
// The host's message table: the texts of one language from Msg/msg_<code>.bin of the
// installation, in a table of at least EC_MESSAGE_TABLE_SIZE entries as every host hands over.

#include "interface/EditorConfig.h"
#include "support/MessageFile.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class HostMessages {
public:
    static constexpr char kFallbackCode[] = "us";

    // Reads the file of code, or the English one when that is missing or not a message file.
    // False when neither can be read.
    bool Load(std::string_view installFolder, std::string_view code);

    const EcMessageTable* Table() const { return &table_; }
    // The code of the texts read (text 312).
    std::string Code() const;
    const char* Text(std::uint32_t n) const { return n < texts_.size() && texts_[n] ? texts_[n] : ""; }
    // Text n in UTF-8 (english when the table has none) with %1, %2, ... replaced by arguments.
    std::string Utf8(std::uint32_t n, std::string_view english, std::initializer_list<std::string> arguments = {}) const;

private:
    bool Read(std::string_view installFolder, std::string_view code);

    MessageFile file_;
    std::vector<const char*> texts_;
    EcMessageTable table_{nullptr, 0};
};
