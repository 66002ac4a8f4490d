#pragma once
// Reads the tool path of an ISO (G-code) program for the backplot previews: rapid (G0), linear
// (G1), circular (G2 clockwise, G3 counter-clockwise) and helical moves (an arc whose third axis
// changes), with the bounding box and the tool of each move. The rules:
// - Words are a letter and a number; block numbers, comments (comment start to end, or to the
//   line end when both characters are one), a leading block-skip text and unknown words are
//   passed over. Motion (G0 to G3), the plane (G17 XY, G18 ZX, G19 YZ) and G90/G91 (absolute,
//   incremental) are modal; the first motion is G0, the plane G17, absolute.
// - A block with X, Y or Z moves with the motion in force. Blocks with G4, G10, G28, G30, G50,
//   G52, G53 or G92 carry other values in their axis words and do not move.
// - An arc's centre is I, J, K from its start (incremental), or from R: the shorter arc for a
//   positive R, the longer for a negative one. An arc ending where it starts is a full circle.
// - The tool is the number of the last tool word (T); 0 before the first.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class GToolPath {
public:
    struct Point {
        double x = 0, y = 0, z = 0;
        bool operator==(const Point&) const = default;
    };
    enum class Kind { Rapid, Linear, Circular, Helical };
    struct Move {
        Kind kind = Kind::Rapid;
        Point from, to;
        Point centre;           // arcs: in the plane of the arc; its third coordinate is from's
        bool clockwise = false; // arcs
        int plane = 17;         // 17, 18 or 19
        int tool = 0;
        std::size_t line = 0;   // from 1
    };
    struct Box {
        Point min, max;
        bool empty = true;
        void Add(const Point& p);
    };
    struct Settings {
        char commentStart = '(';
        char commentEnd = ')';
        std::string blockSkip = "/";
        char toolLetter = 'T';
    };

    static GToolPath Parse(std::string_view program, const Settings& settings);
    static GToolPath Parse(std::string_view program) { return Parse(program, Settings()); }

    // The points along a move, from its start to its end: two for a straight move, one per
    // segment of at most maxStepDegrees for an arc.
    static void Points(const Move& move, std::vector<Point>& points, double maxStepDegrees = 5.0);

    std::vector<Move> moves;
    Box bounds; // of every point drawn
};
