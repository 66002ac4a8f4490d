/*
 * Tests Mch5Axis, a five-axis machine record, and its one-line text form. The form is a version
 * digit and 27 fields separated by '$', with reals written to seven decimals. FromString parses
 * that form (optionally converting offsets from millimetres to inches) and leaves the record
 * unchanged when it rejects a string. ToString writes the canonical text, cleaning and limiting
 * the name on the way. The fingerprint is Checksum of that canonical text. The helpers split and
 * rejoin fields, so each test can change one position of the default string.
 */
#include "Modules/EditorConfig/Mch5Axis.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The default string's machine is the DMU-70 with its first axis offset -155 along Z.
const std::string kDefault(Mch5Axis::kDefaultString);
// Positions of the 19 real fields in a five-axis string.
constexpr std::size_t kRealPositions[] = {5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// The fields of a five-axis string, position 0 being the version digit.
std::vector<std::string> Split(const std::string& text)
{
    // Always gives one field more than there are '$' separators; an empty text gives a single
    // empty field.
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('$', begin)) != std::string::npos; begin = end + 1)
        fields.push_back(text.substr(begin, end - begin));
    fields.push_back(text.substr(begin));
    return fields;
}

std::string Join(const std::vector<std::string>& fields)
{
    // The inverse of Split: Join(Split(t)) == t for any t.
    std::string text = fields.empty() ? std::string() : fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        text += "$" + fields[i];
    return text;
}

// The default string with field `position` replaced.
std::string WithField(std::size_t position, const std::string& value)
{
    // at() throws on a position past the 28 fields instead of writing out of range.
    std::vector<std::string> fields = Split(kDefault);
    fields.at(position) = value;
    return Join(fields);
}

// Reports a parse failure without stopping the test, then returns the default-constructed record.
Mch5Axis Parsed(const std::string& text, bool imperial = false)
{
    Mch5Axis machine;
    EXPECT_TRUE(machine.FromString(text, imperial)) << text;
    return machine;
}

TEST(Mch5Axis, ChecksumIsTheZipCrcWithItsOwnStartAndNoInversion)
{
    // With no bytes to fold in and no final inversion, the result for the empty input is the start
    // value itself.
    EXPECT_EQ(Mch5Axis::Checksum("abc"), 0xB3E8D206u);
    EXPECT_EQ(Mch5Axis::Checksum(""), 0xABADBABEu);
}

TEST(Mch5Axis, DefaultRecordIsEmptyWithToolAlongZ)
{
    const Mch5Axis machine;
    EXPECT_TRUE(machine.name.empty());
    EXPECT_EQ(machine.axis1, RotaryAxis{});
    EXPECT_EQ(machine.axis2, RotaryAxis{});
    EXPECT_EQ(machine.toolDirection, (std::array<double, 3>{0.0, 0.0, 1.0}));
    EXPECT_EQ(machine.reserved, 0);
    EXPECT_EQ(machine.fingerprint, 0u);
}

TEST(Mch5Axis, DefaultStringIsTheDmu70AndFormatsToTheSameText)
{
    Mch5Axis machine = Parsed(kDefault);
    EXPECT_EQ(machine.name, "DMU-70");

    const RotaryAxis b = {1, RotaryAxis::kInTable, RotaryAxis::kLetterB, {0.0, 1.0, -1.0}, {0.0, 0.0, -155.0}, 0.0, 180.0};
    const RotaryAxis c = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}, -99999.0, 99999.0};
    EXPECT_EQ(machine.axis1, b);
    EXPECT_EQ(machine.axis2, c);
    EXPECT_EQ(machine.toolDirection, (std::array<double, 3>{0.0, 0.0, 1.0}));
    EXPECT_EQ(machine.reserved, 0);

    const std::string text = machine.ToString();
    // The default string is already canonical, so writing it back reproduces it exactly, all 227
    // characters.
    EXPECT_EQ(text.size(), 227u);
    EXPECT_EQ(text, kDefault);
    EXPECT_EQ(machine.fingerprint, Mch5Axis::Checksum(kDefault));
    EXPECT_EQ(machine.Fingerprint(), machine.fingerprint);
}

TEST(Mch5Axis, LimitsKeepTheirOppositeOrderInBothDirections)
{
    Mch5Axis machine = Parsed(kDefault);
    machine.axis1.minAngle = -30.0;
    machine.axis1.maxAngle = 110.0;
    machine.axis2.minAngle = -360.0;
    machine.axis2.maxAngle = 720.0;
    // Axis 1 writes its maximum before its minimum (fields 11 and 12), while axis 2 writes minimum
    // then maximum (fields 22 and 23). Both must come back in place.
    const std::vector<std::string> fields = Split(machine.ToString());
    ASSERT_EQ(fields.size(), 28u);
    EXPECT_EQ(fields[11], "110.0000000");
    EXPECT_EQ(fields[12], "-30.0000000");
    EXPECT_EQ(fields[22], "-360.0000000");
    EXPECT_EQ(fields[23], "720.0000000");

    Mch5Axis back = Parsed(Join(fields));
    EXPECT_EQ(back.axis1, machine.axis1);
    EXPECT_EQ(back.axis2, machine.axis2);
}

TEST(Mch5Axis, MalformedStringsAreRejectedAndLeaveTheRecord)
{
    std::vector<std::string> fields = Split(kDefault);
    std::vector<std::string> fewer(fields.begin(), fields.end() - 1);
    std::vector<std::string> more = fields;
    more.push_back("0");
    // Each case must fail as a whole: the field count must be exactly 27 after version 1, and '$'
    // must separate every field.
    const std::string cases[] = {
        Join(fewer),                           // 26 fields after the version
        Join(more),                            // 28 fields
        kDefault + "$",                        // a separator after the last field
        "2" + kDefault.substr(1),              // another version
        "1 " + kDefault.substr(2),             // a blank instead of the separator
        "$" + kDefault,
        "",
        "1",
        "1$",
        "1$DMU-70",
        "1$" + std::string(127, 'n') + kDefault.substr(8), // the name does not end in time
    };
    // The name "kept" differs from anything these strings would parse to, so a partial overwrite
    // before rejection would show.
    Mch5Axis machine = Parsed(kDefault);
    machine.name = "kept";
    const Mch5Axis before = machine;
    for (const std::string& text : cases) {
        EXPECT_FALSE(machine.FromString(text, false)) << text;
        EXPECT_EQ(machine, before) << text;
    }
    EXPECT_FALSE(machine.FromString(static_cast<const char*>(nullptr), false));
}

TEST(Mch5Axis, RealFieldsTakeCommaOrPointAndNoExponent)
{
    struct Case {
        const char* field;
        double value;
    };
    // Both comma and point are decimal marks, and parsing stops at the first other character.
    // "1e3" therefore reads as 1, garbage reads as 0, and a trailing CRLF is ignored.
    const Case cases[] = {
        {"0,5", 0.5}, {"0.5", 0.5}, {" 0.5", 0.5}, {"-,25", -0.25}, {"+2", 2.0},
        {"1e3", 1.0}, {"", 0.0}, {"abc", 0.0}, {"12.5\r\n", 12.5},
    };
    for (const Case& c : cases) {
        Mch5Axis machine = Parsed(WithField(8, c.field)); // axis 1, offset X
        EXPECT_EQ(machine.axis1.offset[0], c.value) << c.field;
    }
    // Only the canonical text counts: other notations of the same values fingerprint alike.
    EXPECT_EQ(Parsed(WithField(11, "180")).fingerprint, Parsed(kDefault).fingerprint);
    EXPECT_EQ(Parsed(WithField(6, "1,0")).fingerprint, Parsed(kDefault).fingerprint);
}

TEST(Mch5Axis, IntegerFieldsReadLikeAtoiAndSaturate)
{
    struct Case {
        const char* field;
        std::int32_t value;
    };
    // Digits are read up to the first non-digit; anything that is not a number reads as 0. Values
    // beyond 32 bits clamp to INT_MAX or INT_MIN.
    const Case cases[] = {
        {" 7", 7}, {"-3", -3}, {"12abc", 12}, {"", 0}, {"x1", 0}, {"1.9", 1},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    for (const Case& c : cases) {
        Mch5Axis machine = Parsed(WithField(27, c.field)); // reserved
        EXPECT_EQ(machine.reserved, c.value) << c.field;
    }
    // Field 3 is axis 1's mount and field 15 is axis 2's letter; 0 selects the in-head mount and
    // the letter A.
    EXPECT_EQ(Parsed(WithField(3, "0")).axis1.mount, RotaryAxis::kInHead);
    EXPECT_EQ(Parsed(WithField(15, "0")).axis2.letter, RotaryAxis::kLetterA);
}

TEST(Mch5Axis, NamesAreCleanedOnReadingAndKeptOneFieldOnWriting)
{
    // Leading and trailing blanks and control characters are trimmed from a name; a name of blanks
    // alone becomes empty.
    EXPECT_EQ(Parsed(WithField(1, " \t\a\bDMU-70 \r\n")).name, "DMU-70");
    EXPECT_EQ(Parsed(WithField(1, "  ")).name, "");

    // A line end after the last field changes nothing, fingerprint included.
    EXPECT_EQ(Parsed(kDefault + "\r\n"), Parsed(kDefault));

    Mch5Axis machine = Parsed(kDefault);
    // On writing, '$' turns into ':' in both the record and the text, while ',' turns into '.' in
    // the text only. The name therefore stays one field, and 28 fields remain.
    machine.name = "Axis$Cube, 5";
    const std::string text = machine.ToString();
    EXPECT_EQ(Split(text).size(), 28u);
    EXPECT_EQ(Split(text)[1], "Axis:Cube. 5");
    EXPECT_EQ(machine.name, "Axis:Cube, 5"); // the record gets the colon, the text the full stop
    EXPECT_EQ(Parsed(text).name, "Axis:Cube. 5");
}

TEST(Mch5Axis, NameLimitIsSharedByReaderWriterAndPrompt)
{
    const std::string longest(Mch5Axis::kMaxNameLength, 'n');
    EXPECT_EQ(Parsed(WithField(1, longest)).name, longest);

    Mch5Axis machine = Parsed(kDefault);
    // ToString cuts an over-long name in the record itself to kMaxNameLength, so the text and the
    // record agree and read back the same.
    machine.name = std::string(200, 'x');
    const std::string text = machine.ToString();
    EXPECT_EQ(machine.name, std::string(Mch5Axis::kMaxNameLength, 'x'));
    EXPECT_EQ(Parsed(text).name, machine.name);
    EXPECT_EQ(Parsed(text).ToString(), text);

    EXPECT_EQ(Mch5Axis::CleanName("  new machine \t"), "new machine");

    // Line breaks in a name are written as blanks, one per character, so "two\r\nlines" comes back
    // as "two  lines" and the record stays on one line.
    machine.name = "two\r\nlines";
    const std::string oneLine = machine.ToString();
    EXPECT_EQ(oneLine.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Parsed(oneLine).name, "two  lines");
    // The length cut comes before trimming: the leading blank takes one of the kMaxNameLength
    // places and is then removed, leaving kMaxNameLength - 1 letters.
    EXPECT_EQ(Mch5Axis::CleanName(" " + std::string(200, 'y')), std::string(Mch5Axis::kMaxNameLength - 1, 'y'));
}

TEST(Mch5Axis, ImperialReadConvertsOffsetsOnly)
{
    // With imperial set, only offsets are divided by 25.4: -155 becomes -6.1023622 at seven
    // decimals. Directions and angle limits stay as written.
    Mch5Axis machine = Parsed(kDefault, true);
    EXPECT_EQ(machine.name, "DMU-70");
    EXPECT_DOUBLE_EQ(machine.axis1.offset[2], -155.0 / 25.4);
    EXPECT_EQ(Split(machine.ToString())[10], "-6.1023622");
    EXPECT_EQ(machine.axis1.direction, (std::array<double, 3>{0.0, 1.0, -1.0}));
    EXPECT_EQ(machine.axis1.maxAngle, 180.0);
    EXPECT_EQ(machine.axis2.minAngle, -99999.0);

    // 25.4 mm becomes 1 inch. Since the converted value appears in the canonical text, the
    // fingerprint differs from the millimetre read.
    Mch5Axis offsets = Parsed(WithField(19, "25.4"), true);
    EXPECT_DOUBLE_EQ(offsets.axis2.offset[0], 1.0);
    EXPECT_NE(offsets.fingerprint, Parsed(kDefault).fingerprint);
}

TEST(Mch5Axis, RecordsWithoutTextFormAreInvalid)
{
    Mch5Axis machine = Parsed(kDefault);
    // A value with no finite text form makes ToString return an empty string and Fingerprint
    // return 0.
    machine.axis1.offset[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(machine.ToString(), "");
    EXPECT_EQ(machine.Fingerprint(), 0u);

    machine = Parsed(kDefault);
    machine.toolDirection[2] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(machine.Fingerprint(), 0u);

    // Values that fit a string but would format longer than any line may be.
    std::vector<std::string> fields = Split(kDefault);
    // 19 fields of 210 digits stay within kMaxStringLength as input. Written back with ".0000000"
    // appended to each, they would exceed it, so the string is refused on reading.
    for (std::size_t position : kRealPositions)
        fields[position] = std::string(210, '9');
    const std::string huge = Join(fields);
    ASSERT_LE(huge.size(), Mch5Axis::kMaxStringLength);
    Mch5Axis parsed;
    EXPECT_FALSE(parsed.FromString(huge, false));

    // Just below the bound the text is written and read back.
    fields = Split(kDefault);
    // Eleven fields of 200 digits give text over 2000 characters that still writes and reads back
    // equal.
    for (std::size_t position : {5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18})
        fields[position] = std::string(200, '9');
    Mch5Axis big = Parsed(Join(fields));
    const std::string text = big.ToString();
    EXPECT_GT(text.size(), 2000u);
    EXPECT_EQ(Parsed(text), big);
}

TEST(Mch5Axis, WrittenRecordsReadBackUnchanged)
{
    Mch5Axis free;
    free.name = "Free form";
    free.axis1 = {1, RotaryAxis::kInHead, RotaryAxis::kLetterA, {0.6, 0.0, 0.8}, {12.5, -3.25, 400.0}, -120.0, 30.0};
    // Axis 2 uses a direction against Z and a -0.0 limit, which the free-form round trip must
    // survive.
    free.axis2 = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 0.0, -1.0}, {0.0, 0.0, 0.0}, -0.0, 0.0};
    free.toolDirection = {0.0, -1.0, 0.0};
    free.reserved = 0;

    // The text must be stable after one round trip; the default parsed in inches tests that the
    // converted offsets format identically again.
    for (Mch5Axis machine : {free, Mch5Axis::FallbackMachine(), Parsed(kDefault, true)}) {
        const std::string text = machine.ToString();
        Mch5Axis back = Parsed(text);
        EXPECT_EQ(back.ToString(), text);
        EXPECT_EQ(back.fingerprint, machine.Fingerprint());
        EXPECT_EQ(back.name, machine.name);
        EXPECT_EQ(back.axis1.present, 1);
    }
    EXPECT_EQ(Parsed(free.ToString()).axis1, free.axis1);
}

TEST(Mch5Axis, FingerprintFollowsTheName)
{
    Mch5Axis machine = Parsed(kDefault);
    const std::uint32_t before = machine.Fingerprint();
    // The name is part of the canonical text, so renaming changes the fingerprint.
    machine.name = "DMU-70 copy";
    EXPECT_NE(machine.Fingerprint(), before);
    EXPECT_EQ(machine.Fingerprint(), Mch5Axis::Checksum(machine.ToString()));
}

TEST(Mch5Axis, FallbackMachineHasBothAxesCWithoutLimits)
{
    const Mch5Axis machine = Mch5Axis::FallbackMachine();
    EXPECT_EQ(machine.name, "DMU-70");
    // Unlike the default string's machine, both axes carry the letter C and both limits are 0. Its
    // fingerprint therefore differs from the default's.
    const RotaryAxis first = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 1.0, -1.0}, {0.0, 0.0, -155.0}, 0.0, 0.0};
    const RotaryAxis second = {1, RotaryAxis::kInTable, RotaryAxis::kLetterC, {0.0, 0.0, 1.0}, {0.0, 0.0, 0.0}, 0.0, 0.0};
    EXPECT_EQ(machine.axis1, first);
    EXPECT_EQ(machine.axis2, second);
    EXPECT_EQ(machine.toolDirection, (std::array<double, 3>{0.0, 0.0, 1.0}));
    EXPECT_NE(machine.fingerprint, 0u);
    EXPECT_EQ(machine.fingerprint, machine.Fingerprint());
    EXPECT_NE(machine.fingerprint, Parsed(kDefault).fingerprint); // not the default string's machine
}

} // namespace
