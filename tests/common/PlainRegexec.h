#pragma once
// The reference the trigger's fast path is held to: regcomp and regexec of an expression in the
// C locale, newline-sensitive, on a byte range, with nothing in front of them. Used by the
// differential test, the trigger benchmark and the trigger fuzz target.

#include <locale.h>
#include <regex.h>

#include <cstddef>
#include <string>
#include <vector>

class PlainRegexec {
public:
    // extract: compile with subexpressions (trigger mode 4) instead of REG_NOSUB (mode 3).
    PlainRegexec(const std::string& expression, bool extract) : extract_(extract)
    {
        const locale_t previous = uselocale(CLocale());
        compiled_ = regcomp(&regex_, expression.c_str(), REG_EXTENDED | REG_NEWLINE | (extract ? 0 : REG_NOSUB)) == 0;
        uselocale(previous);
        groups_.resize(extract_ && compiled_ ? regex_.re_nsub + 1 : 1);
    }
    ~PlainRegexec()
    {
        if (compiled_)
            regfree(&regex_);
    }
    PlainRegexec(const PlainRegexec&) = delete;
    PlainRegexec& operator=(const PlainRegexec&) = delete;

    bool Compiled() const { return compiled_; }

    bool Match(const char* bytes, std::size_t length)
    {
        groups_[0].rm_so = 0;
        groups_[0].rm_eo = regoff_t(length);
        const locale_t previous = uselocale(CLocale());
        const bool matched = regexec(&regex_, bytes, extract_ ? groups_.size() : 0, groups_.data(), REG_STARTEND) == 0;
        uselocale(previous);
        return matched;
    }

    // The extracted part by the trigger's rule: of the listed marker groups that took part, the
    // one with the smallest start, the first listed on equal starts. Returns its length (0: none).
    std::size_t Find(const char* bytes, std::size_t length, const std::vector<int>& markers, std::size_t& start)
    {
        if (!extract_ || !Match(bytes, length))
            return 0;
        const regmatch_t* part = nullptr;
        for (int group : markers) {
            const regmatch_t& g = groups_[std::size_t(group)];
            if (g.rm_so >= 0 && (part == nullptr || g.rm_so < part->rm_so))
                part = &g;
        }
        if (part == nullptr)
            return 0;
        start = std::size_t(part->rm_so);
        return std::size_t(part->rm_eo - part->rm_so);
    }

private:
    static locale_t CLocale()
    {
        static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        return c;
    }

    regex_t regex_{};
    bool compiled_ = false;
    bool extract_;
    std::vector<regmatch_t> groups_;
};
