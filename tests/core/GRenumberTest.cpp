/*
 * Tests the G-code renumbering engine against a table of cases. Each case starts from the Tens
 * settings, lets its lambda change some fields, runs GRenumber over a program and compares the
 * whole output text, so line ends, spacing and untouched bytes all count. Separate tests check the
 * step that Step derives from an interval code and a block count. Others check that a line
 * thousands of bytes long keeps every byte, and that a Result passed back into Run is overwritten
 * rather than added to.
 */
#include "preview/GRenumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Settings as a machine type of the sample installation has them: N10, N20, ...
RenumberSettings Tens()
{
    // Every parameterised case starts from these settings. Interval code 3 gives a step of 10, as
    // StepOfEachInterval also expects, and the first number is 10, so unchanged cases read N10,
    // N20, N30.
    RenumberSettings s;
    s.INTERVAL = 3; // 10
    s.START = 10;
    return s;
}

// One renumbering rule. set changes the settings in place before the run, and expected is the
// exact full output, including line ends and whitespace.
struct Case {
    const char* name;
    std::function<void(RenumberSettings&)> set;
    std::string program;
    std::string expected;
};

// Each case isolates one setting or one edge of the input. For example, "from and to line" sets
// FROM 2 and TO 3, so only the second and third of four lines are renumbered (to N10 and N20),
// while lines one and four keep N1. In "empty start", START 0 takes the first number found, N500,
// for the first line and steps by 10 from there: N500, N510, N520.
const Case kCases[] = {
    {"numbers replaced, comments inside blocks kept", [](RenumberSettings&) {},
     "N5 G0 X1 (N99 STAYS)\nN7 G1 Y2\n", "N10 G0 X1 (N99 STAYS)\nN20 G1 Y2\n"},
    {"lines without a number get one after the indentation", [](RenumberSettings&) {},
     "G0 X1\n  G1 Y2\n", "N10 G0 X1\n  N20 G1 Y2\n"},
    {"block skip stays in front of the number", [](RenumberSettings&) {},
     "/N5 G0\n/ G1 X1\nN8 /G2\n", "/N10 G0\n/ N20 G1 X1\nN30 /G2\n"},
    {"leading zeros read, format pads", [](RenumberSettings& s) { s.FORMAT = 3; },
     "N0005 G0\nN7 G1\n", "N0010 G0\nN0020 G1\n"},
    {"a number wider than the format keeps its digits", [](RenumberSettings& s) { s.FORMAT = 1; s.START = 995; s.INTERVAL = 2; },
     "G0\nG1\nG2\n", "N995 G0\nN1000 G1\nN1005 G2\n"},
    {"a number at the end of a line gets no trailing spaces", [](RenumberSettings&) {},
     "N1\nN2 M30\n", "N10\nN20 M30\n"},
    {"spaces after the number", [](RenumberSettings& s) { s.INSERTSPACE = 3; },
     "N1 G0\nN2G1\n", "N10   G0\nN20   G1\n"},
    {"no space", [](RenumberSettings& s) { s.INSERTSPACE = 0; },
     "N1    G0\nG1\n", "N10G0\nN20G1\n"},
    {"negative spacing keeps the line's own", [](RenumberSettings& s) { s.INSERTSPACE = -2; },
     "N1    G0\nN2G1\nG2\n", "N10    G0\nN20G1\nN30  G2\n"},
    {"CR LF line ends survive", [](RenumberSettings&) {},
     "N1 G0\r\nG1\r\n", "N10 G0\r\nN20 G1\r\n"},
    {"a last line without a line end", [](RenumberSettings&) {},
     "G0\nM30", "N10 G0\nN20 M30"},
    {"Windows-1252 bytes pass unchanged", [](RenumberSettings&) {},
     "N3 (L\xe4NGS \xdc" "BER)\n", "N10 (L\xe4NGS \xdc" "BER)\n"},
    {"skip lines starting with, any case, after indentation", [](RenumberSettings& s) { s.SKIP = "%,o, ("; },
     "%\nO1000\n  (HEAD)\nG0\n", "%\nO1000\n  (HEAD)\nN10 G0\n"},
    {"skip lines containing", [](RenumberSettings& s) { s.SKIPCONTAIN = "m30"; },
     "G0\nN5 M30\nG1\n", "N10 G0\nN5 M30\nN20 G1\n"},
    {"empty lines stay empty", [](RenumberSettings&) {},
     "G0\n\n  \nG1\n", "N10 G0\n\n  \nN20 G1\n"},
    {"empty lines numbered", [](RenumberSettings& s) { s.RENUMEMPTY = true; },
     "G0\n\nG1\n", "N10 G0\nN20\nN30 G1\n"},
    {"existing numbers only", [](RenumberSettings& s) { s.RENUMEXISTONLY = true; s.RENUMEMPTY = true; s.SKIP = "N"; },
     "N7 G0\nG1\n\nN9 G2\n", "N10 G0\nG1\n\nN20 G2\n"},
    {"empty start keeps the first number", [](RenumberSettings& s) { s.START = 0; },
     "G0\nN500 G1\nG2\n", "N500 G0\nN510 G1\nN520 G2\n"},
    {"a start of 2147483647 also keeps it; none found uses the step", [](RenumberSettings& s) { s.START = RenumberSettings::kKeepFirstNumber; },
     "G0\nG1\n", "N10 G0\nN20 G1\n"},
    {"from and to line", [](RenumberSettings& s) { s.FROM = 2; s.TO = 3; },
     "N1 A\nN1 B\nN1 C\nN1 D\n", "N1 A\nN10 B\nN20 C\nN1 D\n"},
    {"start from line and skip", [](RenumberSettings& s) { s.STARTFROM = 2; s.SKIPOVER = 1; },
     "A\nB\nC\nD\n", "A\nB\nN10 C\nN20 D\n"},
    {"start at the line containing", [](RenumberSettings& s) { s.STARTTRIG = " t1 "; },
     "A\nB T1 M6\nC\n", "A\nN10 B T1 M6\nN20 C\n"},
    {"start at the next block", [](RenumberSettings& s) { s.STARTTRIG = "T1"; s.STARTNEXT = true; },
     "A\nB T1 M6\nC\n", "A\nB T1 M6\nN10 C\n"},
    {"a start text that never occurs numbers nothing", [](RenumberSettings& s) { s.STARTTRIG = "T9"; },
     "A\nB\n", "A\nB\n"},
    {"restart every", [](RenumberSettings& s) { s.RESTART = 2; },
     "A\nB\nC\nD\nE\n", "N10 A\nN20 B\nN10 C\nN20 D\nN10 E\n"},
    {"restart on lines starting with", [](RenumberSettings& s) { s.RENUMRESTARTTRIG = "O"; s.SKIP = "O"; },
     "O1\nA\nB\nO2\nC\n", "O1\nN10 A\nN20 B\nO2\nN10 C\n"},
    {"alternate character kept on its blocks", [](RenumberSettings& s) { s.PRECEEDESTRALT = ":"; },
     "N1 G0\n:2 G1\nG2\n", "N10 G0\n:20 G1\nN30 G2\n"},
    {"an empty prefix numbers bare", [](RenumberSettings& s) { s.PRECEEDESTR = ""; s.START = 0; s.INTERVAL = 0; },
     "0 BEGIN PGM X MM\n7 L X+0\n9 END PGM X MM\n", "0 BEGIN PGM X MM\n1 L X+0\n2 END PGM X MM\n"},
    {"a longer prefix in any case", [](RenumberSettings& s) { s.PRECEEDESTR = "BL"; },
     "bl5 G0\nG1\n", "BL10 G0\nBL20 G1\n"},
    {"a prefix letter without digits is no number", [](RenumberSettings&) {},
     "NEXT\n", "N10 NEXT\n"},
    // Numbers of up to eight digits are written as one block, wider ones digit pair by digit pair.
    {"eight digits and more", [](RenumberSettings& s) { s.START = 9999990; },
     "A\nB\n", "N9999990 A\nN10000000 B\n"},
    {"nine digits and more", [](RenumberSettings& s) { s.START = 99999990; },
     "A\nB\nC\n", "N99999990 A\nN100000000 B\nN100000010 C\n"},
    {"a format of eight digits", [](RenumberSettings& s) { s.FORMAT = 7; },
     "N1 A\n", "N00000010 A\n"},
    {"a format of ten digits", [](RenumberSettings& s) { s.FORMAT = 9; s.START = 123456789; },
     "N1 A\nB\n", "N0123456789 A\nN0123456799 B\n"},
    // The bytes between two numbers are copied in one block of 32 when they and the 32 bytes read
    // fit, else as they are: 31, 32 and 33 bytes with room to read, then 41, then 1 without.
    {"runs between numbers of 31 to 33 bytes", [](RenumberSettings&) {},
     "N1 G1 " + std::string(27, 'X') + "\nN2 G1 " + std::string(28, 'X') + "\nN3 G1 " + std::string(29, 'X') + "\nN4 " +
         std::string(40, 'Y') + "\nN5\nN6",
     "N10 G1 " + std::string(27, 'X') + "\nN20 G1 " + std::string(28, 'X') + "\nN30 G1 " + std::string(29, 'X') +
         "\nN40 " + std::string(40, 'Y') + "\nN50\nN60"},
    {"a one-letter prefix in any case", [](RenumberSettings&) {},
     "n5 G0\n", "N10 G0\n"},
    {"a block skip of two characters", [](RenumberSettings& s) { s.blockSkip = "//"; },
     "//N5 G0\n/N5 G1\n", "//N10 G0\nN20 /N5 G1\n"},
    {"auto interval fits the blocks", [](RenumberSettings& s) { s.INTERVAL = 7; s.START = 0; }, // Auto 100
     "A\nB\nC\nD\nE\nF\nG\n", "N10 A\nN20 B\nN30 C\nN40 D\nN50 E\nN60 F\nN70 G\n"},
};

class GRenumberCase : public testing::TestWithParam<Case> {};

TEST_P(GRenumberCase, RenumbersTheProgram)
{
    // The settings are rebuilt for every case, so one lambda's changes never reach the next case.
    RenumberSettings settings = Tens();
    GetParam().set(settings);
    // Only the text of the Result is compared here; the numbered count is checked in the
    // standalone tests below.
    EXPECT_EQ(GRenumber(settings).Run(GetParam().program).text, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, GRenumberCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // gtest accepts only alphanumerics and underscores in parameter
                             // names, so only ASCII letters and digits of the description are
                             // kept. The index suffix keeps names unique when two descriptions
                             // reduce to the same characters.
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9'))
                                     name += *c;
                             return name + "_" + std::to_string(info.index);
                         });

// The step expected for one interval code and block count.
struct StepCase {
    int interval;
    std::size_t blocks;
    std::int64_t step;
};

TEST(GRenumber, StepOfEachInterval)
{
    // The auto codes follow the rule in the table's own notes. With 7 blocks under Auto 100, 7 x
    // 10 = 70 fits but 7 x 20 = 140 does not, so the step is 10. With 500 blocks no step fits, and
    // the result falls back to 1.
    const StepCase cases[] = {
        {0, 5, 1}, {3, 5, 10}, {6, 5, 1000},
        {7, 7, 10},      // Auto 100: 7 blocks of 10 fit, of 20 do not
        {7, 40, 2},      // 40 x 2 = 80
        {7, 500, 1},     // nothing fits: at least 1
        {8, 10, 100},    // Auto 1000
        {9, 3, 2000},    // Auto 10000: 3 x 2000 fits, 3 x 5000 does not
        {13, 1, 100000000},
    };
    // The streamed message names the failing row, since a failed EXPECT_EQ inside a loop would not
    // otherwise say which entry it was.
    for (const StepCase& c : cases)
        EXPECT_EQ(GRenumber::Step(c.interval, c.blocks), c.step) << "interval " << c.interval << ", " << c.blocks << " blocks";
}

TEST(GRenumber, LongLineKeepsEveryByte)
{
    // 5000 Y bytes plus 300 bytes of 0xE4 make a line far longer than usual, carrying bytes above
    // 0x7F. The output must reproduce both unchanged.
    const std::string body = "G1 X1 " + std::string(5000, 'Y') + " (" + std::string(300, '\xe4') + ")";
    const GRenumber::Result result = GRenumber(Tens()).Run("N7 " + body + "\r\nM30\r\n");
    EXPECT_EQ(result.text, "N10 " + body + "\r\nN20 M30\r\n");
    // numbered counts the lines that were given a number: the long line and M30, so 2.
    EXPECT_EQ(result.numbered, 2u);
}

} // namespace

// A result passed again is written over, whatever it held: the text and count are the fresh run's.
TEST(GRenumber, ResultPassedAgainIsWrittenOver)
{
    // The program mixes CR LF and LF ends, an indented line and a last line without a line end, so
    // a reused result must reproduce each of them.
    const std::string program = "N7 G0 X1\r\n  G1 Y2\nM30";
    const GRenumber::Result fresh = GRenumber(Tens()).Run(program);
    ASSERT_EQ(fresh.text, "N10 G0 X1\r\n  N20 G1 Y2\nN30 M30");
    const std::string longBody = "G1 X1 " + std::string(300000, 'Y');
    // The held contents range from empty to larger than the new output, including a real earlier
    // run's text. Bytes left past the new end would therefore show as a mismatch.
    const std::string held[] = {"", "N1", std::string(500000, '#'), GRenumber(Tens()).Run("N9 " + longBody).text};
    for (const std::string& before : held) {
        // numbered is preset to 99, so a count that is added to rather than reset fails.
        GRenumber::Result result{before, 99};
        GRenumber(Tens()).Run(program, result);
        EXPECT_EQ(result.text, fresh.text) << "held " << before.size() << " bytes";
        EXPECT_EQ(result.numbered, fresh.numbered);
    }
    // And growing past what the result held: a long program after a short one.
    GRenumber::Result result;
    GRenumber(Tens()).Run(program, result);
    // This run needs more room than the previous run left in result.text, so the result must grow
    // as well as shrink.
    GRenumber(Tens()).Run("N9 " + longBody + "\nG2", result);
    EXPECT_EQ(result.text, "N10 " + longBody + "\nN20 G2");
    EXPECT_EQ(result.numbered, 2u);
}
