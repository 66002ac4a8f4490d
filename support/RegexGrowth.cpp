#include "support/ExpandedRegexSize.h"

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
    return (a != 0 && b > kSaturated / a) ? kSaturated : std::min(a * b, kSaturated);
}

// One open group: the size of its text so far and of the last part that a repetition copies.
struct Frame {
    std::size_t total = 0;
    std::size_t last = 0;
};

void AddPart(Frame& frame, std::size_t size)
{
    frame.total = Add(frame.total, size);
    frame.last = size;
}

// The last part becomes copies of itself; false when text[pos] does
// not open an interval, which the engine then reads otherwise or rejects.
bool ApplyInterval(std::string_view text, std::size_t& pos, Frame& frame)
{
    std::size_t at = pos + 1;
    std::size_t least = 0;
    std::size_t most = 0;
    bool unbounded = false;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        least = std::min<std::size_t>(least * 10 + std::size_t(text[at++] - '0'), kSaturated);
    most = least;
    if (at < text.size() && text[at] == ',') {
        ++at;
        unbounded = at >= text.size() || text[at] < '0' || text[at] > '9';
        most = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            most = std::min<std::size_t>(most * 10 + std::size_t(text[at++] - '0'), kSaturated);
    }
    if (at >= text.size() || text[at] != '}')
        return false;
    const std::size_t copies = unbounded ? Add(least, 1) : std::max<std::size_t>(std::max(least, most), 1);
    const std::size_t grown = Multiply(frame.last, copies);
    frame.total = Add(frame.total - std::min(frame.total, frame.last), grown);
    frame.last = grown;
    pos = at + 1;
    return true;
}

} // namespace

std::size_t ExpandedRegexSize(std::string_view expression)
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
                const std::size_t size = Add(groups.back().total, 1);
                groups.pop_back();
                AddPart(groups.back(), size);
            } else {
                AddPart(frame, 1);
            }
            ++pos;
            break;
        case '|':
            frame.total = Add(frame.total, 1);
            frame.last = 0;
            ++pos;
            break;
        case '[': {
            const std::size_t end = BracketExpressionEnd(expression, pos);
            pos = end == std::string_view::npos ? expression.size() : end;
            AddPart(frame, 1);
            break;
        }
        case '\\':
            pos += 2;
            AddPart(frame, 1);
            break;
        case '*':
        case '?':
            frame.total = Add(frame.total, 1);
            ++pos;
            break;
        case '+': // x+ is x x*
            frame.total = Add(frame.total, Add(frame.last, 1));
            frame.last = Add(Multiply(frame.last, 2), 1);
            ++pos;
            break;
        case '{':
            if (!ApplyInterval(expression, pos, frame)) {
                AddPart(frame, 1);
                ++pos;
            }
            break;
        default:
            AddPart(frame, 1);
            ++pos;
            break;
        }
    }
    std::size_t size = 0;
    for (const Frame& frame : groups)
        size = Add(size, frame.total);
    return size;
}
