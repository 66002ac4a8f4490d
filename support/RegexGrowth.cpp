/*
 * Estimates how large an expression becomes once its repetitions are written out, and how deeply
 * its repetitions nest, in one pass. A stack of Frames follows the open groups; each operator
 * rewrites the size of the last part of the innermost frame. All sums and products saturate at
 * 2^40, so the answer never wraps.
 */
#include "support/RegexGrowth.h"

#include "support/BracketExpression.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t kSaturated = std::size_t(1) << 40;

std::size_t Add(std::size_t a, std::size_t b)
{
    return std::min(a + b, kSaturated);
}

std::size_t Multiply(std::size_t a, std::size_t b)
{
    // The division test comes before the product, so a * b is formed only when it cannot pass the
    // cap.
    return (a != 0 && b > kSaturated / a) ? kSaturated : std::min(a * b, kSaturated);
}

// One open group: its size so far, and the size and repetition depth of its last part, which
// a following repetition operator applies to.
struct Frame {
    std::size_t total = 0;
    std::size_t last = 0;
    int lastDepth = 0;
    int depth = 0; // deepest part of the group
};

void AddPart(Frame& frame, std::size_t size, int depth)
{
    frame.total = Add(frame.total, size);
    frame.last = size;
    frame.lastDepth = depth;
    frame.depth = std::max(frame.depth, depth);
}

void Repeat(Frame& frame, std::size_t grownLast)
{
    // The last part is swapped for its grown size; the min keeps the subtraction from going below
    // zero.
    frame.total = Add(frame.total - std::min(frame.total, frame.last), grownLast);
    frame.last = grownLast;
    frame.depth = std::max(frame.depth, ++frame.lastDepth);
}

// "{m}", "{m,}", "{m,n}" or "{,n}" at text[pos]: the last part becomes that many copies of
// itself. False when text[pos] opens no interval (the engine then reads it otherwise or rejects it).
bool ApplyInterval(std::string_view text, std::size_t& pos, Frame& frame)
{
    std::size_t at = pos + 1;
    auto number = [&] {
        std::size_t value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            value = std::min<std::size_t>(value * 10 + std::size_t(text[at++] - '0'), kSaturated);
        return value;
    };
    const std::size_t least = number();
    std::size_t most = least;
    bool unbounded = false;
    if (at < text.size() && text[at] == ',') {
        ++at;
        // "{2,}" is unbounded because no digit follows the comma; "{,3}" is bounded.
        unbounded = at >= text.size() || text[at] < '0' || text[at] > '9';
        most = number();
    }
    if (at >= text.size() || text[at] != '}')
        return false;
    // For example, "{2,}" counts as 3 copies, "{2,5}" as 5, "{,3}" as 3, and "{0}" as 1.
    const std::size_t copies = unbounded ? Add(least, 1) : std::max<std::size_t>(std::max(least, most), 1);
    Repeat(frame, Multiply(frame.last, copies));
    pos = at + 1;
    return true;
}

} // namespace

RegexGrowth MeasureRegexGrowth(std::string_view expression)
{
    std::vector<Frame> groups(1);
    std::size_t pos = 0;
    while (pos < expression.size()) {
        Frame& frame = groups.back();
        switch (expression[pos]) {
        case '(':
            groups.emplace_back();
            ++pos;
            break;
        case ')':
            if (groups.size() > 1) {
                const Frame group = groups.back();
                groups.pop_back();
                // The parentheses add 1, and the group's deepest nesting becomes the part's depth,
                // so a repetition after ")" nests one level deeper.
                AddPart(groups.back(), Add(group.total, 1), group.depth);
            } else {
                // A ")" with no group open counts as one ordinary character.
                AddPart(frame, 1, 0);
            }
            ++pos;
            break;
        case '|':
            // A new alternative has no last part yet, so a repetition straight after "|" grows
            // nothing.
            frame.total = Add(frame.total, 1);
            frame.last = 0;
            frame.lastDepth = 0;
            ++pos;
            break;
        case '[': {
            const std::size_t end = BracketExpressionEnd(expression, pos);
            pos = end == std::string_view::npos ? expression.size() : end;
            AddPart(frame, 1, 0);
            break;
        }
        case '\\':
            // A backslash and the character after it make one part; at the end of the text pos
            // passes the size and the loop stops.
            pos += 2;
            AddPart(frame, 1, 0);
            break;
        case '*':
        case '?':
            // In "a*", "a" gives 1, "*" adds 1, and Repeat keeps the part's size, for a total of 2
            // and a depth of 1.
            frame.total = Add(frame.total, 1);
            Repeat(frame, frame.last);
            ++pos;
            break;
        case '+': // x+ is x x*
            // In "a+", the part grows from 1 to 3 (two copies and the star), so the total is 3.
            Repeat(frame, Add(Multiply(frame.last, 2), 1));
            ++pos;
            break;
        case '{':
            if (!ApplyInterval(expression, pos, frame)) {
                // A "{" that opens no interval counts as an ordinary character.
                AddPart(frame, 1, 0);
                ++pos;
            }
            break;
        default:
            AddPart(frame, 1, 0);
            ++pos;
            break;
        }
    }
    RegexGrowth growth;
    // Groups still open at the end are counted too, so an unbalanced "(" loses none of its size.
    for (const Frame& frame : groups) {
        growth.expandedSize = Add(growth.expandedSize, frame.total);
        growth.repetitionDepth = std::max(growth.repetitionDepth, frame.depth);
    }
    return growth;
}
