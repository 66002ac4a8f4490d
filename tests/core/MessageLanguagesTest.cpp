/*
 * Tests ScanLanguages against a temporary installation folder whose Msg subfolder holds message
 * files built by messagetest::File. The fixture creates Msg before each test, and Write places raw
 * bytes under it, so a test can mix sound files, damaged files and other names. The cases cover
 * the order of the result, the cap at kMaxLanguages, how the name and code are cut, which files
 * are skipped, and case-insensitive lookup of the folder and file names.
 */
#include "MessageTestFiles.h"
#include "TempDir.h"

#include "support/ScanLanguages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class LanguagesTest : public ::testing::Test {
protected:
    // Msg must exist before Write, because Write only adds files and does not create folders.
    void SetUp() override { std::filesystem::create_directories(dir_.File("Msg")); }
    void Write(const std::string& name, const std::string& bytes) { dir_.Write("Msg/" + name, bytes); }

    TempDir dir_;
};

TEST_F(LanguagesTest, ListsNameAndCodeOfEachFile)
{
    Write("msg_us.bin", messagetest::File(700, "English", "us"));
    Write("msg_de.bin", messagetest::File(700, "Deutsch", "de"));
    // A file without the message-file name pattern is ignored, so only two entries come back.
    Write("readme.txt", "not a message file");
    auto languages = ScanLanguages(dir_.path());
    ASSERT_EQ(languages.size(), 2u);
    // The order follows the file names: "msg_de.bin" sorts before "msg_us.bin", so "de" comes
    // first even though the files were written the other way round.
    EXPECT_EQ(languages[0].code, "de"); // name order
    EXPECT_EQ(languages[0].name, "Deutsch");
    EXPECT_EQ(languages[1].code, "us");
    EXPECT_EQ(languages[1].name, "English");
}

TEST_F(LanguagesTest, FortyFilesGiveThirtyTwoEntries)
{
    for (int i = 0; i < 40; ++i) {
        // The code is two letters counted from 'a': i = 0 gives "aa", i = 26 gives "ba", and i =
        // 31 gives 'a' + 1 and 'a' + 5, which is "bf".
        char code[3] = {static_cast<char>('a' + i / 26), static_cast<char>('a' + i % 26), 0};
        // Count 313 reaches text 312 (the code), so each file is usable. The files are written in
        // name order, but the scan sorts them anyway.
        Write(std::string("msg_") + code + ".bin", messagetest::File(313, "Language " + std::to_string(i), code));
    }
    auto languages = ScanLanguages(dir_.path());
    ASSERT_EQ(languages.size(), kMaxLanguages);
    EXPECT_EQ(languages.front().code, "aa");
    EXPECT_EQ(languages.back().code, "bf"); // the 32nd file in name order
}

TEST_F(LanguagesTest, NameAndCodeAreCut)
{
    // A 100-byte name and a three-letter code check that the name is cut to 64 bytes and the code
    // to 2.
    Write("msg_jp2.bin", messagetest::File(313, std::string(100, 'N'), "jp2"));
    auto languages = ScanLanguages(dir_.path());
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].name, std::string(64, 'N'));
    EXPECT_EQ(languages[0].code, "jp");
}

TEST_F(LanguagesTest, UnusableFilesAreSkipped)
{
    const std::string sound = messagetest::File(700, "Deutsch", "de");
    // File(312) holds texts 0 to 311, so it has a name but no code at 312.
    Write("msg_a1.bin", messagetest::File(312));         // no text 312
    Write("msg_a2.bin", sound.substr(0, sound.size() - 1)); // truncated
    Write("msg_a3.bin", "");                              // empty
    std::string noTerminator = sound;
    // This changes only the final byte of an otherwise sound file, which is enough for the scan to
    // reject it.
    noTerminator.back() = 'x';
    Write("msg_a4.bin", noTerminator);
    // A folder named like a message file must be skipped rather than read.
    std::filesystem::create_directories(dir_.File("Msg/msg_a5.bin")); // a folder
    Write("msg_de.bin", sound);
    auto languages = ScanLanguages(dir_.path());
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].code, "de");
}

TEST_F(LanguagesTest, MarkerIsNotRequired)
{
    // Count 313 ends before text 687, and the file is still listed. The name's byte above 0x7F
    // comes back unchanged.
    Write("msg_fr.bin", messagetest::File(313, "Fran\xE7" "ais", "fr")); // ends before 687
    auto languages = ScanLanguages(dir_.path());
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].name, "Fran\xE7" "ais");
}

TEST_F(LanguagesTest, FolderNamesIgnoreCase)
{
    Write("MSG_DE.BIN", messagetest::File(313, "Deutsch", "de"));
    // An upper-case file name is also found.
    EXPECT_EQ(ScanLanguages(dir_.path()).size(), 1u);      // "msg" finds "Msg"
    // A missing installation folder gives an empty list rather than an error.
    EXPECT_TRUE(ScanLanguages(dir_.File("missing")).empty());
}

} // namespace
