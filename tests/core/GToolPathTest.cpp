/*
 * Tests the tool path parser by rendering each parsed move as one word: its kind letter, its end
 * point, for arcs the direction and centre, and the tool when it is not 0. A whole program's moves
 * then compare as one string. Coordinates are rounded to three decimals, so arc centres computed
 * from R come out as fixed text. Further tests check the bounding box of an arc, the points
 * sampled along a helix, and a program without moves.
 */
#include "preview/GToolPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Format(const GToolPath::Point& p)
{
    char text[96];
    // Adding 0.0 turns a rounded -0 into +0, so a coordinate that rounds to zero prints as 0
    // rather than -0.
    std::snprintf(text, sizeof text, "%g,%g,%g", std::round(p.x * 1000) / 1000 + 0.0, std::round(p.y * 1000) / 1000 + 0.0,
                  std::round(p.z * 1000) / 1000 + 0.0);
    return text;
}

// One word per move: its kind (R rapid, L linear, C circular, H helical), its end, for arcs the
// direction and centre, and the tool when it is not 0.
std::string Render(const GToolPath& path)
{
    // Indexed by the kind's integer value, so the order must follow GToolPath::Kind: rapid,
    // linear, circular, helical.
    static const char* const kKinds[] = {"R", "L", "C", "H"};
    std::string out;
    for (const GToolPath::Move& move : path.moves) {
        if (!out.empty())
            out += ' ';
        out += kKinds[int(move.kind)];
        out += Format(move.to);
        if (move.kind == GToolPath::Kind::Circular || move.kind == GToolPath::Kind::Helical)
            out += (move.clockwise ? "@cw" : "@ccw") + Format(move.centre);
        if (move.tool != 0)
            out += "T" + std::to_string(move.tool);
    }
    return out;
}

struct Case {
    const char* name;
    std::string program;
    std::string moves;
};

// In the R case, G2 X10 Y0 R8 starts at (0,0) with a chord 10 long. The centre lies on x = 5 at
// sqrt(64 - 25) = 6.245 from the chord, below it for this clockwise arc, which gives 5,-6.245. R-5
// over the same chord gives the half circle centred at 5,0.
const Case kCases[] = {
    {"rapid and linear, modal motion", "G0 X10 Y5\nZ-1\nG1 X20\nY10 F500\n", "R10,5,0 R10,5,-1 L20,5,-1 L20,10,-1"},
    {"block numbers, comments and block skip passed over", "N10 G0 X1 (X99 Y99)\n/N20 G1 Y2 ; not a comment here\n(G0 X50)\n",
     "R1,0,0 L1,2,0"},
    {"incremental", "G91 G0 X10\nX5 Y-5\nG90 X0\n", "R10,0,0 R15,-5,0 R0,-5,0"},
    {"circular with I and J", "G0 X10 Y0\nG2 X0 Y-10 I-10 J0\nG3 X-10 Y0 I0 J10\n",
     "R10,0,0 C0,-10,0@cw0,0,0 C-10,0,0@ccw0,0,0"},
    {"circular with R, short and long", "G0 X0 Y0\nG3 X10 Y0 R5\nG2 X0 Y0 R-5\nG2 X10 Y0 R8\n",
     "R0,0,0 C10,0,0@ccw5,0,0 C0,0,0@cw5,0,0 C10,0,0@cw5,-6.245,0"},
    {"helical", "G0 X5 Y0 Z0\nG3 X5 Y0 Z-2 I-5 J0\n", "R5,0,0 H5,0,-2@ccw0,0,0"},
    {"an arc in the ZX plane", "G18 G0 X10 Z0\nG2 X0 Z10 I-10 K0\n", "R10,0,0 C0,0,10@cw0,0,0"},
    {"moves that are none", "G0 X1\nG28 Z0\nG4 X2.\nG53 Z100\nG92 X0 Y0\nX3\n", "R1,0,0 R3,0,0"},
    {"tools", "T1 M6\nG0 X1\nN50 T0303\nG1 X2\n", "R1,0,0T1 L2,0,0T303"},
    {"lower case and CR LF", "g0 x1.5 y2.\r\ng1z-1\r\n", "R1.5,2,0 L1.5,2,-1"},
    {"words inside other words are none", "MSG(\"X5\")\nG0 X1\n", "R1,0,0"},
};

class GToolPathCase : public testing::TestWithParam<Case> {};

TEST_P(GToolPathCase, ReadsMoves)
{
    EXPECT_EQ(Render(GToolPath::Parse(GetParam().program)), GetParam().moves);
}

INSTANTIATE_TEST_SUITE_P(Programs, GToolPathCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != 0; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

TEST(GToolPath, BoundingBoxHoldsArcsBulges)
{
    // A half circle from (10,0) to (-10,0) counter-clockwise passes (0,10).
    const GToolPath path = GToolPath::Parse("G0 X10 Y0 Z5\nG1 Z0\nG3 X-10 Y0 I-10 J0\n");
    ASSERT_FALSE(path.bounds.empty);
    EXPECT_EQ(Format(path.bounds.min), "-10,0,0");
    EXPECT_EQ(Format(path.bounds.max), "10,10,5");
}

TEST(GToolPath, ArcPointsFollowTheCircle)
{
    const GToolPath path = GToolPath::Parse("G0 X5 Y0 Z0\nG2 X5 Y0 Z-3 I-5 J0\n");
    ASSERT_EQ(path.moves.size(), 2u);
    std::vector<GToolPath::Point> points;
    // Sampling a full 360-degree turn every 10 degrees gives 36 steps and 37 points, the first and
    // last equal to the move's ends.
    GToolPath::Points(path.moves[1], points, 10.0);
    ASSERT_EQ(points.size(), 37u); // a full turn in steps of 10 degrees
    EXPECT_EQ(points.front(), path.moves[1].from);
    EXPECT_EQ(points.back(), path.moves[1].to);
    for (const GToolPath::Point& p : points)
        EXPECT_NEAR(std::hypot(p.x, p.y), 5.0, 1e-9);
    EXPECT_NEAR(points[18].z, -1.5, 1e-9); // half way down at half a turn
    EXPECT_NEAR(points[9].y, -5.0, 1e-9);  // clockwise: a quarter turn from (5,0) is (0,-5)
}

TEST(GToolPath, EmptyProgramHasNoBox)
{
    // None of these lines moves the tool, so there are no moves, and the box stays flagged empty
    // rather than holding zeros.
    const GToolPath path = GToolPath::Parse("%\n(NOTHING)\nM30\n");
    EXPECT_TRUE(path.moves.empty());
    EXPECT_TRUE(path.bounds.empty);
}

} // namespace
