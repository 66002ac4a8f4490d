/*
 * Turns the text of a G-code program into a list of moves with a bounding box. Parse splits the
 * program into lines, and ReadBlock turns each line into the letter values and G codes of one
 * block. Parse keeps the modal motion, plane, distance mode and tool across blocks, and builds
 * each Move from the previous end point. Arc centres are worked out once in Parse, from R or from
 * I, J, K. Points turns any move into a polyline, and Parse calls it for every move, so the box
 * covers the drawn arc points and not only the end points.
 */
#include "preview/GToolPath.h"

#include "preview/NcText.h"
#include "preview/ProgramLines.h"
#include "support/ParseDecimal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

using nc_text::IsLetter;

// Whole G numbers, without the times-ten scaling of Block::gCodes, whose blocks make no move even
// when they carry X, Y or Z.
constexpr int kNonMoving[] = {4, 10, 28, 30, 50, 52, 53, 92};

// A blank ends the number run, as do a letter or any other character, so a sign may appear
// anywhere inside the run.
bool IsNumberChar(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
}

// The coordinates of p in the plane of an arc (a, b) and along its axis (n).
struct PlaneAxes {
    double GToolPath::Point::*a;
    double GToolPath::Point::*b;
    double GToolPath::Point::*n;
};

// Any value other than 18 or 19 is taken as G17, so a = x, b = y and the axis is z. For G18, a = z
// and b = x; for G19, a = y and b = z. The order of a and b decides which way counter-clockwise
// turns.
PlaneAxes AxesOf(int plane)
{
    using P = GToolPath::Point;
    switch (plane) {
    case 18: return {&P::z, &P::x, &P::y};
    case 19: return {&P::y, &P::z, &P::x};
    default: return {&P::x, &P::y, &P::z};
    }
}

// The last value of each address letter A to Z, indexed by letter minus 'A', and every G word in
// order as its number times ten rounded: G1 gives 10 and G41.1 gives 411. A letter that is absent
// reads as 0.
struct Block {
    std::array<bool, 26> has{};
    std::array<double, 26> value{};
    std::vector<int> gCodes;
    bool Has(char letter) const { return has[std::size_t(letter - 'A')]; }
    double Value(char letter) const { return value[std::size_t(letter - 'A')]; }
};

Block ReadBlock(std::string_view line, const GToolPath::Settings& settings)
{
    Block block;
    // Only leading blanks are skipped before the block-skip prefix is tested, and the prefix is
    // removed once.
    std::size_t i = line.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return block;
    if (!settings.blockSkip.empty() && line.substr(i).starts_with(settings.blockSkip))
        i += settings.blockSkip.size();
    while (i < line.size()) {
        const char c = line[i];
        if (c == settings.commentStart) {
            // With the same start and end character no closing search is made, so such a comment
            // ends the scan of the line, just as a comment with no closing character does.
            const std::size_t close = settings.commentEnd == settings.commentStart ? std::string_view::npos
                                                                                   : line.find(settings.commentEnd, i + 1);
            if (close == std::string_view::npos)
                break;
            i = close + 1;
            continue;
        }
        // Characters that start no word, such as punctuation or a stray sign, are stepped over one
        // at a time.
        if (!IsLetter(c)) {
            ++i;
            continue;
        }
        // Blanks between the letter and its number are allowed, so "X 10" reads as X10.
        std::size_t end = i + 1;
        while (end < line.size() && (line[end] == ' ' || line[end] == '\t'))
            ++end;
        std::size_t numberEnd = end;
        while (numberEnd < line.size() && IsNumberChar(line[numberEnd]))
            ++numberEnd;
        // A letter with no number after it gives no word. So does a letter that follows another
        // letter, such as the X of "GX1" or the D of "END1". The scan then resumes after the
        // number run, or after the letter when there is no run.
        if (numberEnd == end || IsLetter(i > 0 ? line[i - 1] : ' ')) {
            i = std::max(numberEnd, i + 1);
            continue;
        }
        const double value = ParseDecimal(line.substr(end, numberEnd - end));
        // Clearing bit 0x20 uppercases an ASCII letter, so "g1 x5" counts the same as "G1 X5".
        const char letter = char(c & ~0x20);
        if (letter == 'G')
            block.gCodes.push_back(int(std::lround(value * 10)));
        block.has[std::size_t(letter - 'A')] = true;
        block.value[std::size_t(letter - 'A')] = value;
        i = numberEnd;
    }
    return block;
}

double Angle(double a, double b)
{
    return std::atan2(b, a);
}

// The signed sweep of an arc from start angle s to end angle e, full turn when they meet.
double Sweep(double s, double e, bool clockwise, bool closed)
{
    constexpr double kTurn = 2 * std::numbers::pi;
    if (closed)
        return clockwise ? -kTurn : kTurn;
    // Example: s = 0 and e = π/2 give π/2 counter-clockwise but −3π/2 clockwise. The loops bring
    // the difference into (0, 2π] or [−2π, 0), so equal angles without closed also give a full
    // turn.
    double sweep = e - s;
    if (clockwise) {
        while (sweep >= 0)
            sweep -= kTurn;
    } else {
        while (sweep <= 0)
            sweep += kTurn;
    }
    return sweep;
}

bool Same(double a, double b)
{
    // An absolute tolerance in program units, used to decide whether an arc is planar or closed.
    return std::fabs(a - b) < 1e-9;
}

} // namespace

void GToolPath::Box::Add(const Point& p)
{
    // The first point sets both corners and clears empty; each later point widens each axis on its
    // own.
    if (empty) {
        min = max = p;
        empty = false;
        return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

GToolPath GToolPath::Parse(std::string_view program, const Settings& settings)
{
    GToolPath path;
    // State carried from block to block: the position (the origin at first), the modal motion,
    // plane and distance mode, and the tool. lineNumber counts every line from 1, blank ones
    // included, and points is one buffer reused for Points on each move.
    Point at;
    int motion = 0;
    int plane = 17;
    bool incremental = false;
    int tool = 0;
    std::size_t lineNumber = 0;
    std::vector<Point> points;
    program_lines::ForEach(program, [&](std::string_view line, std::string_view) {
        ++lineNumber;
        const Block block = ReadBlock(line, settings);
        bool moves = true;
        for (int code : block.gCodes) {
            // Only whole G numbers are acted on: G2.5 arrives as 25 and is passed over. Within one
            // block, the last code of each group wins.
            if (code % 10 != 0)
                continue;
            const int g = code / 10;
            if (g >= 0 && g <= 3)
                motion = g;
            else if (g >= 17 && g <= 19)
                plane = g;
            else if (g == 90 || g == 91)
                incremental = g == 91;
            else if (std::find(std::begin(kNonMoving), std::end(kNonMoving), g) != std::end(kNonMoving))
                moves = false;
        }
        // The tool letter is uppercased like word letters and must be A to Z before it indexes the
        // block. The value is truncated toward zero, so T3.7 gives tool 3.
        const char toolLetter = char(settings.toolLetter & ~0x20);
        if (toolLetter >= 'A' && toolLetter <= 'Z' && block.Has(toolLetter))
            tool = int(block.Value(toolLetter));
        if (!moves || !(block.Has('X') || block.Has('Y') || block.Has('Z')))
            return;
        // Axes that are not given keep the current position. With G91 the value is added, so from
        // X10 the word X5 goes to X15.
        Point to = at;
        for (auto [letter, field] : {std::pair{'X', &Point::x}, std::pair{'Y', &Point::y}, std::pair{'Z', &Point::z}})
            if (block.Has(letter))
                to.*field = incremental ? at.*field + block.Value(letter) : block.Value(letter);

        Move move;
        move.from = at;
        move.to = to;
        move.plane = plane;
        move.tool = tool;
        move.line = lineNumber;
        move.kind = motion == 0 ? Kind::Rapid : Kind::Linear;
        if (motion == 2 || motion == 3) {
            const PlaneAxes axes = AxesOf(plane);
            move.clockwise = motion == 2;
            // An arc whose axis coordinate changes between start and end is Helical. The centre
            // starts as a copy of the start, so its third coordinate is the start's.
            move.kind = Same(at.*axes.n, to.*axes.n) ? Kind::Circular : Kind::Helical;
            move.centre = at;
            if (block.Has('R')) {
                const double da = to.*axes.a - at.*axes.a;
                const double db = to.*axes.b - at.*axes.b;
                const double chord = std::hypot(da, db);
                const double r = block.Value('R');
                // h is the distance from the chord's midpoint to the centre. It is clamped to 0
                // when |R| is under half the chord. Example: G3 from (0,0) to (6,0) with R5 gives
                // chord 6, h = √(25 − 9) = 4, side +1 and centre (3, 4); G2, or R−5, gives (3,
                // −4).
                const double h = chord > 0 ? std::sqrt(std::max(0.0, r * r - chord * chord / 4)) : 0;
                // Counter-clockwise short arcs have their centre left of the chord.
                const double side = (move.clockwise ? -1.0 : 1.0) * (r < 0 ? -1.0 : 1.0);
                move.centre.*axes.a = at.*axes.a + da / 2 - (chord > 0 ? side * h * db / chord : 0);
                move.centre.*axes.b = at.*axes.b + db / 2 + (chord > 0 ? side * h * da / chord : 0);
            } else {
                const std::array<char, 3> offsets = plane == 18 ? std::array<char, 3>{'K', 'I', 'J'}
                                                  : plane == 19 ? std::array<char, 3>{'J', 'K', 'I'}
                                                                : std::array<char, 3>{'I', 'J', 'K'};
                move.centre.*axes.a = at.*axes.a + block.Value(offsets[0]);
                move.centre.*axes.b = at.*axes.b + block.Value(offsets[1]);
            }
        }
        // The bounds take every point of the polyline at the default step, so an arc's bulge
        // beyond its end points widens the box.
        Points(move, points);
        for (const Point& p : points)
            path.bounds.Add(p);
        path.moves.push_back(move);
        // The programmed end becomes the next move's start, even for an arc whose end lies off its
        // circle.
        at = to;
    });
    return path;
}

void GToolPath::Points(const Move& move, std::vector<Point>& points, double maxStepDegrees)
{
    points.clear();
    if (move.kind == Kind::Rapid || move.kind == Kind::Linear) {
        points = {move.from, move.to};
        return;
    }
    const PlaneAxes axes = AxesOf(move.plane);
    const double ca = move.centre.*axes.a;
    const double cb = move.centre.*axes.b;
    const double s = Angle(move.from.*axes.a - ca, move.from.*axes.b - cb);
    const double e = Angle(move.to.*axes.a - ca, move.to.*axes.b - cb);
    // Start and end equal in the plane mean a full circle, whatever their angles give.
    const bool closed = Same(move.from.*axes.a, move.to.*axes.a) && Same(move.from.*axes.b, move.to.*axes.b);
    const double sweep = Sweep(s, e, move.clockwise, closed);
    const double radius = std::hypot(move.from.*axes.a - ca, move.from.*axes.b - cb);
    const double step = std::max(maxStepDegrees, 0.1) * std::numbers::pi / 180;
    const int segments = std::max(1, int(std::ceil(std::fabs(sweep) / step)));
    for (int i = 0; i <= segments; ++i) {
        const double t = double(i) / segments;
        Point p = move.from;
        if (i == segments) {
            p = move.to;
        } else {
            p.*axes.a = ca + radius * std::cos(s + sweep * t);
            p.*axes.b = cb + radius * std::sin(s + sweep * t);
            p.*axes.n = move.from.*axes.n + (move.to.*axes.n - move.from.*axes.n) * t;
        }
        points.push_back(p);
    }
}
