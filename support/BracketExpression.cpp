/*
 * Finds where a bracket expression ends by scanning forward from its '[' and skipping class,
 * equivalence and collating elements whole.
 */
#include "support/BracketExpression.h"

std::size_t BracketExpressionEnd(std::string_view expression, std::size_t open)
{
    const std::size_t size = expression.size();
    std::size_t pos = open + 1;
    if (pos < size && expression[pos] == '^')
        ++pos;
    // In "[]a]" the first ']' is a member, so the scan goes on to the ']' at index 3 and returns
    // 4.
    if (pos < size && expression[pos] == ']')
        ++pos;
    while (pos < size) {
        const char c = expression[pos];
        if (c == ']')
            return pos + 1;
        if (c == '[' && pos + 1 < size
            && (expression[pos + 1] == ':' || expression[pos + 1] == '=' || expression[pos + 1] == '.')) {
            const char terminator[] = {expression[pos + 1], ']'};
            const std::size_t close = expression.find(std::string_view(terminator, 2), pos + 2);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            pos = close + 2;
            continue;
        }
        ++pos;
    }
    return std::string_view::npos;
}
