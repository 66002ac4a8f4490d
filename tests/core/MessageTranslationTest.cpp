/*
 * Tests TranslationCatalog, which maps the English literals stored in Msg/msg_us.bin at positions
 * kFirst to kFirst + kCount - 1 to the host table's texts at the same positions. Translate
 * rewrites a caller's buffer in place. The fixture writes a full English file and binds a host
 * table whose code is "de" and whose literal positions hold Translated(k). Each test then changes
 * the file, the host table or the buffer size and checks whether the text is translated, kept
 * unchanged, or cut to fit.
 */
#include "MessageTestFiles.h"
#include "TempDir.h"

#include "support/MessageTable.h"
#include "support/TranslationCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

// These are short aliases for the catalogue's own range, so the tests follow it if it changes.
constexpr std::uint32_t kFirst = TranslationCatalog::kFirstText;
constexpr std::uint32_t kCount = TranslationCatalog::kTextCount;

// The English literal at position k and its counterpart in the host language. Distinct,
// not in sorted order, and every third one starts with a byte above 0x7F, which sorts
// after the ASCII letters only when bytes compare unsigned.
std::string English(std::uint32_t k)
{
    // For k = 4: 4 % 3 is 1, so there is no prefix, and 4 * 7919 = 31676, which leaves 1655 modulo
    // 10007. The text is "Literal 1655", 12 bytes long.
    return (k % 3 == 0 ? "\xC4 " : "") + std::string("Literal ") + std::to_string((k * 7919) % 10007);
}
std::string Translated(std::uint32_t k)
{
    return "Uebersetzung " + std::to_string(k);
}

// An installation folder with Msg/msg_us.bin and a host table in another language.
class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir_.File("Msg"));
        // The file holds exactly as many texts as the literal range needs, with the marker at 687
        // set by messagetest::Texts.
        WriteEnglishFile(kFirst + kCount);
        // The code "de" at 312 makes the host a non-English one, so the catalogue has something to
        // translate into.
        hostTexts_ = messagetest::Texts(kFirst + kCount, "Deutsch", "de");
        for (std::uint32_t k = 0; k < kCount; ++k)
            hostTexts_[kFirst + k] = Translated(k);
        BindHost();
    }

    void WriteEnglishFile(std::uint32_t count)
    {
        auto texts = messagetest::Texts(count);
        // The loop stops at count, so a shorter file simply lacks the trailing literals.
        for (std::uint32_t k = 0; k < kCount && kFirst + k < count; ++k)
            texts[kFirst + k] = English(k);
        dir_.Write("Msg/msg_us.bin", BuildMessageBuffer(texts));
    }

    // The host table points into hostTexts_, so BindHost must run again after any change to
    // hostTexts_ before a catalogue is built.
    void BindHost()
    {
        pointers_.clear();
        for (const std::string& text : hostTexts_)
            pointers_.push_back(text.c_str());
        // Bind is called even though host_ may already be bound, so each call replaces the
        // previous binding.
        host_.Bind({pointers_.data(), static_cast<std::uint32_t>(pointers_.size())});
    }

    std::string Translate(TranslationCatalog& catalog, std::string text, std::size_t size = 256)
    {
        EXPECT_LT(text.size(), size) << "the text must fit the buffer";
        // The buffer is at least size bytes, and larger when the text would not fit. A text that
        // is too long then fails the check above without writing out of bounds.
        std::vector<char> buffer(std::max(size, text.size() + 1), '\0');
        std::copy(text.begin(), text.end(), buffer.begin());
        // Only size is passed, so the catalogue may use at most that many bytes of the buffer.
        catalog.Translate(buffer.data(), size);
        // The result is read up to the first NUL, which is where the catalogue ends the rewritten
        // text.
        return buffer.data();
    }

    TempDir dir_;
    std::vector<std::string> hostTexts_;
    std::vector<const char*> pointers_;
    MessageTable host_;
};

TEST_F(TranslationTest, EveryLiteralTranslatesToItsCounterpart)
{
    TranslationCatalog catalog(host_, dir_.path());
    // The test covers every position, so each English literal must map back to its own position.
    for (std::uint32_t k = 0; k < kCount; ++k)
        EXPECT_EQ(Translate(catalog, English(k)), Translated(k)) << k;
}

TEST_F(TranslationTest, OtherTextsStayUnchanged)
{
    TranslationCatalog catalog(host_, dir_.path());
    // Only whole, exact matches translate. A prefix ("Literal"), a trailing space ("Literal 1655
    // "), a different letter case after the 0xC4 byte, and an ordinary text ("text 311") all stay
    // unchanged.
    for (std::string text : {"Unknown text", "", "Literal", "Literal 0", "\xC4 literal 0", "text 311", "Literal 1655 "})
        EXPECT_EQ(Translate(catalog, text), text) << text;
}

TEST_F(TranslationTest, TranslationIsCutToTheBuffer)
{
    TranslationCatalog catalog(host_, dir_.path());
    // English(4) fits 13 bytes, "Uebersetzung 4" does not: size - 1 characters remain.
    ASSERT_EQ(English(4).size(), 12u);
    // A 13-byte buffer holds 12 characters plus the NUL, so the 14-character translation loses "
    // 4".
    EXPECT_EQ(Translate(catalog, English(4), 13), "Uebersetzung");
    // Fifteen bytes fit all 14 characters of "Uebersetzung 4" and the NUL.
    EXPECT_EQ(Translate(catalog, English(4), 15), Translated(4));
}

TEST_F(TranslationTest, EnglishHostReadsNoFile)
{
    // Every letter-case spelling of "us" counts as English. No file is read, and the catalogue
    // reports itself unavailable.
    for (const char* code : {"us", "US", "Us"}) {
        hostTexts_[312] = code;
        BindHost();
        TranslationCatalog catalog(host_, dir_.path());
        EXPECT_EQ(Translate(catalog, English(0)), English(0)) << code;
        EXPECT_FALSE(catalog.IsAvailable()) << code;
    }
}

TEST_F(TranslationTest, UnusableEnglishFileMakesTranslationUnavailable)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // Each case damages an otherwise sound English file in one way: it is removed, one text short
    // of the literals, missing its marker at 687, or cut to 5000 bytes.
    const Case cases[] = {
        {"missing file", [&] { std::filesystem::remove(dir_.File("Msg/msg_us.bin")); }},
        {"file one text short of the literals", [&] { WriteEnglishFile(kFirst + kCount - 1); }},
        {"unmarked file", [&] {
             auto texts = messagetest::Texts(kFirst + kCount);
             // An empty marker at 687 is enough for the file to count as unmarked.
             texts[687] = "";
             dir_.Write("Msg/msg_us.bin", BuildMessageBuffer(texts));
         }},
        {"truncated file", [&] { dir_.Write("Msg/msg_us.bin", dir_.Read("Msg/msg_us.bin").substr(0, 5000)); }},
    };
    for (const Case& c : cases) {
        // SetUp runs again to restore a sound file and host binding. Its create_directories
        // accepts an existing Msg folder.
        SetUp();
        c.damage();
        TranslationCatalog catalog(host_, dir_.path());
        EXPECT_EQ(Translate(catalog, English(1)), English(1)) << c.what;
        EXPECT_FALSE(catalog.IsAvailable()) << c.what;
        // Once unavailable it stays so, even when the file is repaired.
        WriteEnglishFile(kFirst + kCount);
        EXPECT_EQ(Translate(catalog, English(1)), English(1)) << c.what;
    }
}

TEST_F(TranslationTest, HostWithoutTheTranslationKeepsTheText)
{
    // An empty host text at a literal position leaves that literal untranslated.
    hostTexts_[kFirst + 5] = "";
    // Cutting the host table to kFirst + 10 entries puts literal 20 past its end. Literal 6
    // remains and still translates.
    hostTexts_.resize(kFirst + 10); // the host table ends early
    BindHost();
    TranslationCatalog catalog(host_, dir_.path());
    EXPECT_EQ(Translate(catalog, English(5)), English(5));
    EXPECT_EQ(Translate(catalog, English(20)), English(20));
    EXPECT_EQ(Translate(catalog, English(6)), Translated(6));
}

TEST_F(TranslationTest, CatalogueWaitsForTheHostTable)
{
    MessageTable unbound;
    // The catalogue is built against a table that is not bound yet.
    TranslationCatalog catalog(unbound, dir_.path());
    // Before binding there is no host table, so the text is kept, but the catalogue does not give
    // up for good.
    EXPECT_EQ(Translate(catalog, English(2)), English(2));
    // Binding the same MessageTable object afterwards is seen by the catalogue, which therefore
    // refers to the table rather than copying it.
    unbound.Bind({pointers_.data(), static_cast<std::uint32_t>(pointers_.size())});
    EXPECT_EQ(Translate(catalog, English(2)), Translated(2));
}

TEST_F(TranslationTest, BuiltCatalogueIsKeptWhenTheFileGoes)
{
    TranslationCatalog catalog(host_, dir_.path());
    // IsAvailable returning true means the catalogue is already built, so the file is no longer
    // needed.
    ASSERT_TRUE(catalog.IsAvailable());
    std::filesystem::remove(dir_.File("Msg/msg_us.bin"));
    EXPECT_EQ(Translate(catalog, English(9)), Translated(9));
}

TEST(Translation, DuplicateEnglishTextsStillTranslate)
{
    // Two positions share one English text: either counterpart is a translation of it.
    TempDir dir;
    std::filesystem::create_directories(dir.File("Msg"));
    auto english = messagetest::Texts(kFirst + kCount);
    auto german = messagetest::Texts(kFirst + kCount, "Deutsch", "de");
    for (std::uint32_t k = 0; k < kCount; ++k) {
        // Every literal position shares one English text and one German text, so any duplicate
        // resolves to "Gleich".
        english[kFirst + k] = "Same";
        german[kFirst + k] = "Gleich";
    }
    dir.Write("Msg/msg_us.bin", BuildMessageBuffer(english));
    std::vector<const char*> pointers;
    for (const std::string& text : german)
        pointers.push_back(text.c_str());
    MessageTable host;
    host.Bind({pointers.data(), static_cast<std::uint32_t>(pointers.size())});
    TranslationCatalog catalog(host, dir.path());
    char buffer[32] = "Same";
    // Translate's return value is compared as a string, so it points at the rewritten text.
    EXPECT_STREQ(catalog.Translate(buffer, sizeof buffer), "Gleich");
}

} // namespace
