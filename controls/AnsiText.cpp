/*
 * Converts between single-byte Windows-1252 text and QString through one 256-entry table built on
 * first use. ToQString looks each byte up in the table, and FromQString maps each UTF-16 unit back
 * through ByteOf. The Message overloads run message-table texts through ToQString, and the two
 * mnemonic helpers work on QString alone.
 */
#include "controls/AnsiText.h"

#include "support/MessageTable.h"
#include "support/Windows1252.h"

#include <algorithm>
#include <array>

namespace {

constexpr char kUnmappable = '?';
constexpr char16_t kUnassignedMark = 0xFFFD;

// One character per byte. The assignments come from the code page table of support/; only
// the unassigned bytes are decided here.
struct ByteTable {
    std::array<char16_t, 256> characters{};

    // Each byte is decoded on its own. An empty result or U+FFFD marks the byte as unassigned, and
    // it then keeps its own value, so 0x41 gives 'A' and 0x81 gives U+0081.
    ByteTable()
    {
        for (unsigned byte = 0; byte < 256; ++byte) {
            const char single = static_cast<char>(byte);
            const QString decoded = QString::fromStdString(Windows1252::ToUtf8(std::string_view(&single, 1)));
            const char16_t character = decoded.isEmpty() ? kUnassignedMark : decoded.at(0).unicode();
            characters[byte] = character == kUnassignedMark ? static_cast<char16_t>(byte) : character;
        }
    }

    char ByteOf(char16_t character) const
    {
        // Outside 0x80..0x9F the code page matches Latin-1, so the character's value is the byte.
        // Inside that range the table is searched, which finds both the assigned characters and
        // the C1 codes of the unassigned bytes. U+0080 finds nothing and becomes '?'.
        if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
            return static_cast<char>(character);
        for (unsigned byte = 0x80; byte < 0xA0; ++byte)
            if (characters[byte] == character)
                return static_cast<char>(byte);
        return kUnmappable;
    }
};

const ByteTable& Table()
{
    static const ByteTable table;
    return table;
}

} // namespace

QString AnsiText::ToQString(std::string_view bytes)
{
    const ByteTable& table = Table();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (char byte : bytes)
        *out++ = QChar(table.characters[static_cast<unsigned char>(byte)]);
    return text;
}

std::string AnsiText::FromQString(const QString& text, std::size_t maxBytes)
{
    const ByteTable& table = Table();
    std::string bytes;
    bytes.reserve(std::min(static_cast<std::size_t>(text.size()), maxBytes));
    for (qsizetype i = 0; i < text.size() && bytes.size() < maxBytes; ++i) {
        const QChar character = text.at(i);
        // "a😀b" gives "a?b": the pair is consumed as one character. A lone surrogate also gives
        // '?'.
        if (character.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i; // one character outside the code page
        bytes.push_back(character.isSurrogate() ? kUnmappable : table.ByteOf(character.unicode()));
    }
    return bytes;
}

QString AnsiText::Message(std::uint32_t n)
{
    return ToQString(MessageTable::Host().Text(n));
}

QString AnsiText::Message(std::uint32_t n, const char* fallback)
{
    const MessageTable& table = MessageTable::Host();
    return ToQString(table.Has(n) ? table.Text(n) : fallback);
}

QString AnsiText::WithoutMnemonics(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    // "Save && &Exit&" becomes "Save & Exit": each '&' shows the character after it, and a
    // trailing '&' is dropped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i; // the marked character, or the second '&' of "&&"
        else if (text.at(i) == u'&')
            continue;
        shown.append(text.at(i));
    }
    return shown;
}

QString AnsiText::WithoutAmpersands(QString text)
{
    return text.remove(u'&');
}
