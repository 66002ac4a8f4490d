// Two machine types compared: exactly the settings that differ, by section and key, with both values.
#include "MachineTypeFixture.h"

#include "store/MachineTypeComparison.h"

#include <set>
#include <tuple>

namespace {

class MachineTypeComparisonTest : public MachineTypeFixture {};

using Row = std::tuple<std::string, std::string, std::string, std::string>;

// A set ignores the order of the differences but also merges duplicates, so tests that care about
// the count check size separately.
std::set<Row> Rows(const std::vector<MachineTypeComparison::Difference>& differences)
{
    std::set<Row> rows;
    for (const auto& d : differences)
        rows.insert({d.section, d.key, d.first, d.second});
    return rows;
}

TEST_F(MachineTypeComparisonTest, ListsExactlyTheKeysThatDiffer)
{
    // Two types that differ in their names, their last-used paths and in six settings.
    SteadyStateType("Left");
    SteadyStateType("Right", "[RENUM]\r\nSTART = 10\r\n[MACHINETYPE]\r\nDECIMAL = ,\r\n"
                             "[LOADSAVE]\r\nLOADEXT = nc, iso, h\r\n[GLOBALCOLORLIST]\r\nFIXCOLOR3 = 255\r\n"
                             "COUNT = 1\r\nUSRCOLOR0 = 255:0:G\r\n[CNCCALC]\r\nGRIDSIZE = 2.5\r\n"
                             "[GENERAL]\r\nLASTLOADPATH = /elsewhere\r\nLOADORDER = 4\r\n");
    MachineType left(TypePath("Left").c_str());
    MachineType right(TypePath("Right").c_str());

    // Values appear as the records hold them: left's defaults such as GRIDSIZE 10, LOADEXT
    // upper-cased without spaces. TYPENAME, DESCRIPTION, LASTLOADPATH and LOADORDER differ too but
    // are not listed, so the comparison leaves them out.
    const std::set<Row> expected = {
        {"GLOBALCOLORLIST", "FIXCOLOR3", "12582912", "255"},
        {"GLOBALCOLORLIST", "USRCOLOR G", "", "255"},
        {"RENUM", "START", "0", "10"},
        {"LOADSAVE", "LOADEXT", "NCL,ISO", "NC,ISO,H"},
        {"MACHINETYPE", "DECIMAL", ".", ","},
        {"CNCCALC", "GRIDSIZE", "10", "2.5"},
    };
    EXPECT_EQ(Rows(MachineTypeComparison::Compare(left, right)), expected);
    // The other way round the values change places.
    std::set<Row> swapped;
    for (const auto& [section, key, a, b] : expected)
        swapped.insert({section, key, b, a});
    EXPECT_EQ(Rows(MachineTypeComparison::Compare(right, left)), swapped);
    EXPECT_TRUE(MachineTypeComparison::Compare(left, left).empty());
}

TEST_F(MachineTypeComparisonTest, UserColoursCompareByTheirTextWhateverTheirPlace)
{
    SteadyStateType("Left", "[GLOBALCOLORLIST]\r\nCOUNT = 3\r\nUSRCOLOR0 = 1:0:G00\r\nUSRCOLOR1 = 2:1:G01\r\n"
                            "USRCOLOR2 = 3:2:M30\r\n");
    SteadyStateType("Right", "[GLOBALCOLORLIST]\r\nCOUNT = 3\r\nUSRCOLOR0 = 2:0:G01\r\nUSRCOLOR1 = 9:1:G00\r\n"
                             "USRCOLOR2 = 4:2:T\r\n");
    MachineType left(TypePath("Left").c_str());
    MachineType right(TypePath("Right").c_str());
    // G01 has colour 2 on both sides though at different places, so it gives no row; the value
    // compared is the first field of each entry.
    const std::set<Row> expected = {
        {"GLOBALCOLORLIST", "USRCOLOR G00", "1", "9"},
        {"GLOBALCOLORLIST", "USRCOLOR M30", "3", ""},
        {"GLOBALCOLORLIST", "USRCOLOR T", "", "4"},
    };
    EXPECT_EQ(Rows(MachineTypeComparison::Compare(left, right)), expected);
}

TEST_F(MachineTypeComparisonTest, ToolRowsCompareByPlace)
{
    SteadyStateType("Left");
    SteadyStateType("Right");
    MachineType left(TypePath("Left").c_str());
    MachineType right(TypePath("Right").c_str());
    // A default row with only its second text set, appended after the rows both types share.
    ToolRow extra;
    extra.secondText = "Drill 5";
    right.tools.push_back(extra);
    const auto differences = MachineTypeComparison::Compare(left, right);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].section, "INSPECT");
    // The key is TOOL00 plus the row's place, e.g. TOOL003 when right ends with four rows.
    EXPECT_EQ(differences[0].key, "TOOL00" + std::to_string(right.tools.size() - 1));
    // Empty because left has no row at that place.
    EXPECT_EQ(differences[0].first, "");
    EXPECT_EQ(differences[0].second, extra.Format());
}

} // namespace
