/*
 * Tests MessageFile, which parses message buffers. A buffer holds a 32-bit text count, a 32-bit
 * text-area size, one 32-bit offset per text, and then an area of null-terminated texts with every
 * byte masked. BuildMessageBuffer writes that layout from a list of texts, and Parse checks each
 * count, size and offset against the buffer before exposing any text. ReadMessageBuffer and
 * ReadMessageFile return the count and additionally require text 687 to be exactly "***";
 * otherwise they return 0. Any failure leaves the file empty.
 */
#include "MessageTestFiles.h"
#include "TempDir.h"

#include "support/MessageFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using messagetest::File;
using messagetest::Get32;
using messagetest::Put32;

TEST(MessageFile, BuildAndParseRoundTrip)
{
    std::vector<std::string> texts = {"", "first", "", "Fr\xE4sen", "last"};
    std::string bytes = BuildMessageBuffer(texts);
    // n, s, the offsets, then the masked area: each text with its terminator, in order.
    ASSERT_EQ(Get32(bytes, 0), 5u);
    // For 5 texts, the area size is the buffer minus the 8-byte header minus 5 four-byte offsets.
    EXPECT_EQ(Get32(bytes, 4), bytes.size() - 8 - 4 * 5);
    // Text 0 is empty, so the area's first byte is its terminator, 0, stored as 0x5D once masked.
    EXPECT_EQ(static_cast<unsigned char>(bytes[8 + 4 * 5]), 0x5Du); // empty text 0, masked
    MessageFile file;
    ASSERT_TRUE(file.Parse(bytes));
    ASSERT_EQ(file.Count(), 5u);
    for (std::uint32_t n = 0; n < 5; ++n)
        EXPECT_EQ(file.Text(n), texts[n]) << n;
    // A number past the count yields an empty text rather than an error.
    EXPECT_STREQ(file.Text(5), "");
    EXPECT_FALSE(file.IsMarked());

    EcMessageTable table = file.AsTable();
    EXPECT_EQ(table.count, 5u);
    EXPECT_STREQ(table.texts[4], "last");
}

TEST(MessageFile, TextsFollowEachOther)
{
    MessageFile file;
    ASSERT_TRUE(file.Parse(File(700, "Deutsch", "de")));
    // The language scan relies on text 312 directly following text 311.
    EXPECT_EQ(file.Text(312), file.Text(311) + std::strlen(file.Text(311)) + 1);
}

TEST(MessageFile, MarkedFileIsRead)
{
    MessageFile file;
    // File(700) carries the "***" marker at 687, so the read succeeds and returns the count.
    EXPECT_EQ(ReadMessageBuffer(File(700), file), 700u);
    EXPECT_STREQ(file.Text(687), "***");
    EXPECT_STREQ(file.Text(312), "us");
}

TEST(MessageFile, UnmarkedFilesAreRejected)
{
    struct Case {
        const char* what;
        std::vector<std::string> texts;
    };
    // Takes a valid 700-text list and replaces only text 687, so the marker check alone decides
    // each case.
    auto with687 = [](std::string marker) {
        auto texts = messagetest::Texts(700);
        texts[687] = std::move(marker);
        return texts;
    };
    const Case cases[] = {
        {"687 empty", with687("")},
        {"687 longer", with687("****")},
        {"687 other text", with687("**")},
        {"too few texts for 687", messagetest::Texts(687)},
    };
    for (const Case& c : cases) {
        MessageFile file;
        EXPECT_EQ(ReadMessageBuffer(BuildMessageBuffer(c.texts), file), 0u) << c.what;
        EXPECT_EQ(file.Count(), 0u) << c.what;
    }
}

TEST(MessageFile, EveryTruncationIsRejected)
{
    const std::string whole = File(700);
    // Every prefix, down to the empty one, must fail: the header, the offsets and the area are
    // each checked against the actual length.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        MessageFile file;
        EXPECT_FALSE(file.Parse(std::string_view(whole).substr(0, size))) << size;
    }
}

TEST(MessageFile, BytesAfterTheTextAreaAreIgnored)
{
    MessageFile file;
    EXPECT_EQ(ReadMessageBuffer(File(700) + "trailing bytes", file), 700u);
}

TEST(MessageFile, DamagedHeadersAreRejected)
{
    const std::string sound = File(700);
    const std::uint32_t areaSize = Get32(sound, 4);
    const std::size_t areaStart = 8 + 4 * 700;
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // 0x40000001 * 4 wraps to 4 in 32 bits, so the size of the offset table must be computed
    // without overflow. An offset equal to the area size points past the last terminator.
    const Case cases[] = {
        {"zero count", 0, 0},
        {"count beyond the file", 0, 701},
        {"count that overflows 4n", 0, 0x40000001u},
        {"largest count", 0, 0xFFFFFFFFu},
        {"zero area size", 4, 0},
        {"area size beyond the file", 4, areaSize + 1},
        {"largest area size", 4, 0xFFFFFFFFu},
        {"offset at the end of the area", 8 + 4 * 5, areaSize},
        {"offset far beyond the area", 8 + 4 * 699, 0xFFFFFFF0u},
    };
    for (const Case& c : cases) {
        std::string bytes = sound;
        Put32(bytes, c.at, c.value);
        MessageFile file;
        EXPECT_FALSE(file.Parse(bytes)) << c.what;
        EXPECT_EQ(file.Count(), 0u) << c.what;
    }
    // A smaller area size that cuts the last text off its terminator.
    std::string cut = sound;
    Put32(cut, 4, areaSize - 1);
    MessageFile file;
    EXPECT_FALSE(file.Parse(cut));
    ASSERT_EQ(areaStart + areaSize, sound.size());
}

TEST(MessageFile, UnterminatedLastTextIsRejected)
{
    std::string bytes = File(700);
    // The mask is applied to the byte, so after unmasking it reads as 'x', not 0.
    bytes.back() = static_cast<char>('x' ^ 0x5D); // the last terminator becomes a letter
    MessageFile file;
    EXPECT_FALSE(file.Parse(bytes));
}

TEST(MessageFile, ParseFailureEmptiesAnEarlierResult)
{
    MessageFile file;
    ASSERT_TRUE(file.Parse(File(700)));
    // A failed parse must not leave texts from the earlier successful one behind.
    EXPECT_FALSE(file.Parse("short"));
    EXPECT_EQ(file.Count(), 0u);
    EXPECT_STREQ(file.Text(687), "");
}

TEST(MessageFile, ReadsFilesWithoutRegardToCase)
{
    TempDir dir;
    std::filesystem::create_directories(dir.File("Msg"));
    dir.Write("Msg/msg_US.bin", File(700));
    MessageFile file;
    // The folder and the file are stored as "Msg/msg_US.bin" but requested in lower case, so the
    // path is matched without regard to case.
    EXPECT_EQ(ReadMessageFile(dir.File("msg/msg_us.bin"), file), 700u);
    EXPECT_EQ(ReadMessageFile(dir.File("msg/missing.bin"), file), 0u);
    dir.Write("Msg/broken.bin", File(700).substr(0, 100));
    EXPECT_EQ(ReadMessageFile(dir.File("Msg/broken.bin"), file), 0u);
    // A folder is not a message file and gives 0.
    EXPECT_EQ(ReadMessageFile(dir.path(), file), 0u); // a folder
}

TEST(MessageFile, MovedFileKeepsItsTexts)
{
    MessageFile file;
    ASSERT_TRUE(file.Parse(BuildMessageBuffer({"a", "b"}))); // short texts: no heap in a string
    // The table pointers must still point into valid storage after the move, even for texts short
    // enough to sit inside a string object.
    MessageFile moved(std::move(file));
    EXPECT_STREQ(moved.Text(1), "b");
    EXPECT_STREQ(moved.AsTable().texts[0], "a");
}

} // namespace
