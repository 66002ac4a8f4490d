// The literal screening behind GTrigger: what it derives from an expression and how it scans.

#include "support/GLiteralPrefilter.h"
#include "support/GRequiredLiterals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Clause = GRequiredLiterals::Clause;

bool HasClause(const std::vector<Clause>& clauses, const Clause& wanted)
{
    return std::find(clauses.begin(), clauses.end(), wanted) != clauses.end();
}

Clause Digits(const std::string& before)
{
    Clause strings;
    for (char d = '0'; d <= '9'; ++d)
        strings.push_back(before + d);
    return strings;
}

TEST(GTriggerLiterals, DerivesSelectiveClausesFromChannelPatterns)
{
    // The translated preset expressions: each must leave ordinary motion lines nothing to match.
    EXPECT_EQ(GRequiredLiterals::Derive("!([0-9]+)").front(), Digits("!"));
    EXPECT_EQ(GRequiredLiterals::Derive("^ *N*[0-9]* *\\$([0-9]+)").front(), Digits("$"));
    EXPECT_EQ(GRequiredLiterals::Derive("(G13($|[^0-9]))|(G14($|[^0-9]))").front(), (Clause{"G13", "G14"}));
    EXPECT_EQ(GRequiredLiterals::Derive("M(3[0-9][0-9])($|[^0-9])").front(), Digits("M3"));
    const std::vector<Clause> sync = GRequiredLiterals::Derive("M[1-9][0-9][0-9] *P([0-9]*)");
    EXPECT_TRUE(HasClause(sync, Clause{"P"}));
    EXPECT_TRUE(HasClause(sync, (Clause{"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"})));
    Clause programNumber = Digits("O");
    const Clause colon = Digits(":");
    programNumber.insert(programNumber.begin(), colon.begin(), colon.end());
    EXPECT_EQ(GRequiredLiterals::Derive("^ *N*[0-9]* *[O:]([0-9]+)").front(), programNumber);
}

TEST(GTriggerLiterals, ReadsOperatorsAsTheEngineDoes)
{
    const struct {
        const char* expression;
        Clause first;
    } cases[] = {
        {"colou?r", {"color", "colour"}},
        {"(ab)+c", {"abc"}},
        {"(ab){2,3}c", {"abc"}},
        {"a\\.b", {"a.b"}},
        {"a\\|b", {"a|b"}},
        {"[]a]b", {"]b", "ab"}},
        {"[-a]y", {"-y", "ay"}},
        {"x}", {"x}"}},
        {"(a|b)\\1c", {"c"}},    // a back-reference is not a literal
        {"\\bword\\b", {"word"}},
    };
    for (const auto& c : cases) {
        const std::vector<Clause> clauses = GRequiredLiterals::Derive(c.expression);
        ASSERT_FALSE(clauses.empty()) << c.expression;
        EXPECT_EQ(clauses.front(), c.first) << c.expression;
    }
}

TEST(GTriggerLiterals, GivesUpOnWhatItDoesNotModel)
{
    // No clause: nothing is required, the expression is unusual, or the engine rejects it.
    for (const char* expression : {"", "a*", "a?", ".", "[^x]", "[[:digit:]]", "[--z]", "a|", "x{0}", "a{2",
                                   "a{}", "(*a)", "a)b", "^*a", "a|*b", "(a", "[a", "\\", "x{,3}"})
        EXPECT_TRUE(GRequiredLiterals::Derive(expression).empty()) << expression;
}

TEST(GTriggerLiterals, ScreensOnlyInsideTheGivenRange)
{
    GLiteralPrefilter filter;
    EXPECT_FALSE(filter.IsActive());
    EXPECT_TRUE(filter.MayMatch("anything", 8));

    const char text[] = "xxab";
    for (const std::vector<Clause>& clauses : {std::vector<Clause>{{"ab"}}, std::vector<Clause>{{"ab", "cd"}}}) {
        filter.Build(clauses);
        ASSERT_TRUE(filter.IsActive());
        EXPECT_TRUE(filter.MayMatch(text, 4));
        EXPECT_FALSE(filter.MayMatch(text, 3)); // "ab" crosses the end of the range
        EXPECT_FALSE(filter.MayMatch(text, 0));
        EXPECT_FALSE(filter.MayMatch(nullptr, 0));
    }
    // Every clause must be satisfied.
    filter.Build({{"M1", "M2"}, {"P"}});
    EXPECT_TRUE(filter.MayMatch("M101 P2", 7));
    EXPECT_FALSE(filter.MayMatch("M101", 4));
    EXPECT_FALSE(filter.MayMatch("G4 P2", 5));
    // A clause that any text satisfies leaves the filter off rather than rejecting.
    filter.Build({{"x"}, {""}});
    EXPECT_FALSE(filter.IsActive());
}

} // namespace
