// msgc: compiles a gettext PO catalogue of message texts into the binary message file the
// editor reads ("msg_<code>.bin").
//
//   msgc --code <code> <input.po> <output.bin>
//
// Every entry carries its text number as msgctxt. The compiler fills the texts that every
// message file holds: 312 the language code given here, 687 the marker "***"; text 311
// (the language's own name) must be in the catalogue. Numbers the catalogue leaves out
// become empty texts. Exit status 0 on success, 1 on any error (reported on stderr).

#include "support/MessageFile.h"
#include "support/MessageTable.h"
#include "tools/PoCatalog.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

int Fail(const std::string& message)
{
    std::fprintf(stderr, "msgc: %s\n", message.c_str());
    return 1;
}

bool IsValidCode(std::string_view code)
{
    if (code.empty() || code.size() > 8)
        return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool ReadFile(const char* path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFile(const char* path, const std::string& content)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return static_cast<bool>(out);
}

// A text the compiler fills itself may appear in the catalogue only with the same value.
bool PlaceFixedText(std::vector<std::string>& texts, const PoCatalog& catalog, std::uint32_t number,
                    const std::string& value, std::string& error)
{
    auto given = catalog.Texts().find(number);
    if (given != catalog.Texts().end() && given->second != value) {
        error = "text " + std::to_string(number) + " must be \"" + value + "\"";
        return false;
    }
    texts[number] = value;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5 || std::string_view(argv[1]) != "--code")
        return Fail("usage: msgc --code <code> <input.po> <output.bin>");
    const std::string code = argv[2];
    if (!IsValidCode(code))
        return Fail("the language code must be 1 to 8 letters or digits");

    std::string content;
    if (!ReadFile(argv[3], content))
        return Fail(std::string("cannot read ") + argv[3]);
    PoCatalog catalog;
    std::string error;
    if (!catalog.Parse(content, error))
        return Fail(std::string(argv[3]) + ": " + error);
    if (catalog.Texts().count(MessageTable::kLanguageName) == 0 ||
        catalog.Texts().at(MessageTable::kLanguageName).empty())
        return Fail(std::string(argv[3]) + ": text 311, the language's own name, is missing");

    std::uint32_t count = MessageTable::kRequiredEntry + 1;
    if (!catalog.Texts().empty() && catalog.Texts().rbegin()->first >= count)
        count = catalog.Texts().rbegin()->first + 1;
    std::vector<std::string> texts(count);
    for (const auto& [number, text] : catalog.Texts())
        texts[number] = text;
    if (!PlaceFixedText(texts, catalog, MessageTable::kLanguageCode, code, error) ||
        !PlaceFixedText(texts, catalog, MessageTable::kRequiredEntry, MessageFile::kMarker, error))
        return Fail(std::string(argv[3]) + ": " + error);

    if (!WriteFile(argv[4], BuildMessageBuffer(texts)))
        return Fail(std::string("cannot write ") + argv[4]);
    return 0;
}
