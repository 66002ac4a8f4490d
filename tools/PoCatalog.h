#pragma once
// A gettext PO catalogue of message texts: every entry carries its text number as its
// msgctxt ("3615"). The text of an entry is its msgstr, or its msgid while the msgstr is
// empty or marked fuzzy (the English source stands in for a missing translation).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class PoCatalog {
public:
    static constexpr std::uint32_t kMaxNumber = 65535;

    // Parses the UTF-8 text of a PO file; the texts are kept in Windows-1252. False with
    // error set ("line 12: ...") on anything the catalogue does not allow: a malformed
    // line, a missing or non-numeric msgctxt, a number above kMaxNumber or given twice,
    // plural forms, a NUL escape, a header that names another character set than UTF-8,
    // or a character that Windows-1252 cannot represent.
    bool Parse(std::string_view content, std::string& error);

    // Text number -> text.
    const std::map<std::uint32_t, std::string>& Texts() const { return texts_; }

private:
    struct Entry {
        int line = 0;
        bool fuzzy = false;
        bool hasContext = false, hasId = false, hasString = false;
        std::string context, id, string;
    };
    enum class Field { None, Context, Id, String };

    bool ParseLine(std::string_view line, std::string& error);
    bool StartField(Field field, std::string_view literal, std::string& error);
    bool Finish(std::string& error);
    bool AddEntry(const Entry& entry, std::string& error);

    int lineNumber_ = 0;
    Entry entry_;
    Field field_ = Field::None;
    bool pendingFuzzy_ = false;
    std::map<std::uint32_t, std::string> texts_;
};
