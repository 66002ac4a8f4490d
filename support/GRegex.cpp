#include "support/GRegex.h"

#include "support/GCLocaleScope.h"
#include "support/RegexGrowth.h"

#include <algorithm>
#include <climits>

struct GRegex::Compiled {
    regex_t regex{};
    bool valid = false; // a regex_t that failed to compile must not be freed
    ~Compiled()
    {
        if (valid)
            regfree(&regex);
    }
};

GRegex::GRegex() = default;
GRegex::~GRegex() = default;
GRegex::GRegex(GRegex&&) noexcept = default;
GRegex& GRegex::operator=(GRegex&&) noexcept = default;

bool GRegex::Compile(const std::string& expression, int flags)
{
    Clear();
    // regcomp reads a terminated string: a NUL inside would silently cut the expression.
    if (expression.find('\0') != std::string::npos)
        return false;
    // Stacked repetitions would make regcomp itself run for minutes or exhaust memory or stack.
    const RegexGrowth growth = MeasureRegexGrowth(expression);
    if (growth.expandedSize > std::max(kMinExpandedBudget, 2 * expression.size())
        || growth.repetitionDepth > kMaxRepetitionDepth)
        return false;
    auto compiled = std::make_unique<Compiled>();
    {
        GCLocaleScope cLocale;
        compiled->valid = regcomp(&compiled->regex, expression.c_str(), flags) == 0;
    }
    if (!compiled->valid)
        return false;
    compiled_ = std::move(compiled);
    return true;
}

void GRegex::Clear()
{
    compiled_.reset();
}

std::size_t GRegex::GroupCount() const
{
    return compiled_ ? compiled_->regex.re_nsub : 0;
}

bool GRegex::Exec(const char* bytes, std::size_t length, regmatch_t* groups, std::size_t groupCount) const
{
    // Offsets are ints in the library's interface.
    if (!compiled_ || length > std::size_t(INT_MAX))
        return false;
    regmatch_t range[1];
    regmatch_t* match = groupCount > 0 ? groups : range;
    match[0].rm_so = 0;
    match[0].rm_eo = regoff_t(length);
    GCLocaleScope cLocale;
    return regexec(&compiled_->regex, bytes != nullptr ? bytes : "", groupCount, match, REG_STARTEND) == 0;
}
