// The PO catalogues, their compiler (msgc) and the message files the build makes of them.

#include "TempDir.h"

#include "support/MessageFile.h"
#include "support/TranslationCatalog.h"
#include "support/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include "tests/common/TestPaths.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "'" + text + "'"; // the paths of the build and of the temporary folder hold no quote
}

// Runs a command through the shell with its output discarded; the exit status.
int RunCommand(const std::string& command)
{
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string FindOnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

class MsgcTest : public ::testing::Test {
protected:
    // Compiles po (written to a file) with the given code; the exit status of msgc.
    int Compile(const std::string& po, const std::string& code = "xx")
    {
        dir_.Write("in.po", po);
        return RunCommand(Quoted(test_paths::MsgcPath()) + " --code " + code + " " + Quoted(dir_.File("in.po")) + " " +
                   Quoted(dir_.File("out.bin")));
    }

    TempDir dir_;
};

const char kHeader[] = R"(msgid ""
msgstr ""
"Language: de\n"
"Content-Type: text/plain; charset=UTF-8\n"

)";

TEST(MessageCatalogs, PassTheGettextCheck)
{
    std::string msgfmt = FindOnPath("msgfmt");
    if (msgfmt.empty())
        GTEST_SKIP() << "msgfmt is not installed";
    for (const char* code : {"us", "de"}) {
        std::string po = test_paths::SourceDir() + "/resources/msg/" + code + ".po";
        EXPECT_EQ(RunCommand(Quoted(msgfmt) + " --check -o /dev/null " + Quoted(po)), 0) << po;
    }
}

TEST_F(MsgcTest, CompiledCatalogueReadsBack)
{
    const std::string po = std::string(kHeader) + R"(#. the language's own name
msgctxt "311"
msgid "English"
msgstr "Deutsch"

msgctxt "2074"
msgid "Milling"
msgstr "Fräsen"

#, fuzzy
msgctxt "2075"
msgid "Turning"
msgstr "Drehen?"

msgctxt "3106"
msgid ""
"Remove the machine type "
"\"%s\"?"
msgstr ""

msgctxt "40"
msgid "Tab\tand \\ backslash"
msgstr "Tab\tund \\ Rückstrich"
)";
    ASSERT_EQ(Compile(po, "de"), 0);
    MessageFile file;
    ASSERT_EQ(ReadMessageFile(dir_.File("out.bin"), file), 3107u); // up to the highest number
    EXPECT_STREQ(file.Text(311), "Deutsch");
    EXPECT_STREQ(file.Text(312), "de");
    EXPECT_STREQ(file.Text(687), "***");
    EXPECT_STREQ(file.Text(2074), "Fr\xE4sen");                            // Windows-1252
    EXPECT_STREQ(file.Text(2075), "Turning");                               // fuzzy: the source stands
    EXPECT_STREQ(file.Text(3106), "Remove the machine type \"%s\"?");       // untranslated
    EXPECT_STREQ(file.Text(40), "Tab\tund \\ R\xFC" "ckstrich");
    EXPECT_STREQ(file.Text(41), "");                                        // not in the catalogue
}

TEST_F(MsgcTest, BrokenCataloguesAreRefused)
{
    const std::string name = "msgctxt \"311\"\nmsgid \"English\"\nmsgstr \"\"\n\n";
    struct Case {
        const char* what;
        std::string po;
    };
    const Case cases[] = {
        {"no language name", std::string(kHeader) + "msgctxt \"5\"\nmsgid \"a\"\nmsgstr \"b\"\n"},
        {"number given twice", name + "msgctxt \"5\"\nmsgid \"a\"\nmsgstr \"\"\n\nmsgctxt \"5\"\nmsgid \"b\"\nmsgstr \"\"\n"},
        {"entry without a number", name + "msgid \"a\"\nmsgstr \"b\"\n"},
        {"number that is not one", name + "msgctxt \"5a\"\nmsgid \"a\"\nmsgstr \"\"\n"},
        {"number too large", name + "msgctxt \"70000\"\nmsgid \"a\"\nmsgstr \"\"\n"},
        {"marker changed", name + "msgctxt \"687\"\nmsgid \"***\"\nmsgstr \"+++\"\n"},
        {"code changed", name + "msgctxt \"312\"\nmsgid \"us\"\nmsgstr \"fr\"\n"},
        {"plural forms", name + "msgctxt \"5\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"\"\n"},
        {"NUL escape", name + "msgctxt \"5\"\nmsgid \"a\\0b\"\nmsgstr \"\"\n"},
        {"unterminated string", name + "msgctxt \"5\"\nmsgid \"a\nmsgstr \"\"\n"},
        {"entry without msgstr", name + "msgctxt \"5\"\nmsgid \"a\"\n"},
        {"character outside Windows-1252", name + "msgctxt \"5\"\nmsgid \"a\"\nmsgstr \"\xE2\x88\x9E\"\n"},
        {"invalid UTF-8", name + "msgctxt \"5\"\nmsgid \"a\"\nmsgstr \"\xE4\"\n"},
        {"other character set", "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" + name},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(dir_.File("out.bin"));
        EXPECT_EQ(Compile(c.po), 1) << c.what;
    }
    EXPECT_EQ(Compile(name, "a b"), 1) << "code with a blank";
    EXPECT_EQ(Compile(name, "de"), 0) << "the catalogue the cases start from";
}

// The message files the build compiled from resources/msg.
TEST(BuiltMessageFiles, EnglishLiteralsAreDistinctAndComplete)
{
    MessageFile english;
    // The file reaches at least to the end of the translation literals; numbered texts of the
    // library's own (20000 and up) may follow.
    ASSERT_GE(ReadMessageFile(test_paths::BuildInstallDir() + "/Msg/msg_us.bin", english),
              TranslationCatalog::kFirstText + TranslationCatalog::kTextCount);
    EXPECT_STREQ(english.Text(312), "us");
    EXPECT_STREQ(english.Text(311), "English");
    std::set<std::string> literals;
    for (std::uint32_t k = 0; k < TranslationCatalog::kTextCount; ++k) {
        std::string text = english.Text(TranslationCatalog::kFirstText + k);
        EXPECT_FALSE(text.empty()) << TranslationCatalog::kFirstText + k;
        // A literal given twice could only ever translate to one of its counterparts.
        EXPECT_TRUE(literals.insert(text).second) << "given twice: " << text;
    }
}

TEST(BuiltMessageFiles, GermanFileTranslatesTheTemplateWords)
{
    MessageFile german;
    ASSERT_GT(ReadMessageFile(test_paths::BuildInstallDir() + "/Msg/msg_de.bin", german), 0u);
    EXPECT_STREQ(german.Text(312), "de");
    EXPECT_STREQ(german.Text(311), "Deutsch");
    EXPECT_STREQ(german.Text(2074), "Fr\xE4sen");
    EXPECT_STREQ(german.Text(2075), "Drehen");
    // Every number of the English file has a text in German too (at worst the English one).
    MessageFile english;
    ASSERT_GT(ReadMessageFile(test_paths::BuildInstallDir() + "/Msg/msg_us.bin", english), 0u);
    ASSERT_EQ(german.Count(), english.Count());
    for (std::uint32_t n = 0; n < english.Count(); ++n) {
        if (*english.Text(n) != '\0') {
            EXPECT_NE(*german.Text(n), '\0') << n;
        }
    }
}

TEST(Windows1252, ConvertsBothWays)
{
    std::string out;
    ASSERT_TRUE(Windows1252::FromUtf8("Fr\xC3\xA4sen \xE2\x82\xAC \xC5\x92", out)); // ä, €, Œ
    EXPECT_EQ(out, "Fr\xE4sen \x80 \x8C");
    EXPECT_EQ(Windows1252::ToUtf8(out), "Fr\xC3\xA4sen \xE2\x82\xAC \xC5\x92");
    EXPECT_EQ(Windows1252::ToUtf8("\x81"), "\xEF\xBF\xBD"); // unassigned byte
    for (const char* refused : {"\xE2\x88\x9E", "\xC3", "\xC0\xA4", "\xED\xA0\x80", "\xEF\xBF\xBD", "\xF4\x90\x80\x80"})
        EXPECT_FALSE(Windows1252::FromUtf8(refused, out)) << refused;
}

} // namespace
