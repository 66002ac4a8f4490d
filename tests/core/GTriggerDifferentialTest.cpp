// The trigger's fast path (literal screening, the single-line engine) must give exactly what
// plain regexec of the same expression gives: the same yes/no and the same extracted part, on
// every subject.

#include "support/ChannelDetection.h"
#include "support/GTrigger.h"
#include "tests/common/NcProgramGenerator.h"
#include "tests/common/PlainRegexec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include "tests/common/TestPaths.h"

namespace {

// Shows every byte outside printable ASCII as \xHH, so failure messages stay readable for subjects
// with line ends, tabs or Windows-1252 letters.
std::string Printable(std::string_view text)
{
    std::string shown;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f) {
            shown += char(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        }
    }
    return shown;
}

// Compares one pattern in both modes over the subjects; returns false when it does not compile.
class Differential {
public:
    // Compiles the pattern once per mode, then builds each plain regexec reference from the
    // expression its trigger reports, so both sides run the same expression. Returns false when
    // either side fails to compile.
    bool Load(std::string_view pattern)
    {
        pattern_ = std::string(pattern);
        if (!match_.Compile(pattern, GTrigger::ModeMatch) || !extract_.Compile(pattern, GTrigger::ModeExtract))
            return false;
        // emplace replaces any reference left from an earlier Load. The second argument is true
        // only for the reference that mirrors the extract trigger.
        plainMatch_.emplace(match_.Expression(), false);
        plainExtract_.emplace(extract_.Expression(), true);
        return plainMatch_->Compiled() && plainExtract_->Compiled();
    }

    // Runs both sides on one subject. A mismatch is counted when the match answer in either mode
    // differs or the extracted length differs; the start of the part is compared only when the
    // part is non-empty.
    void Check(std::string_view subject)
    {
        ++compared_;
        const bool expectMatch = plainMatch_->Match(subject.data(), subject.size());
        const bool expectExtractMatch = plainExtract_->Match(subject.data(), subject.size());
        std::size_t expectedStart = 0;
        // The reference is given the extract trigger's markers, so both sides cut out the same
        // part of a match.
        const std::size_t expectedLength = plainExtract_->Find(subject.data(), subject.size(), extract_.Markers(), expectedStart);
        std::size_t start = 0;
        const std::size_t length = extract_.Find(subject.data(), subject.size(), start);
        const bool matched = match_.Match(subject.data(), subject.size());
        const bool same = matched == expectMatch && extract_.Match(subject.data(), subject.size()) == expectExtractMatch
                          && length == expectedLength && (length == 0 || start == expectedStart);
        // Only the first ten mismatches per pattern are reported, so one failing pattern cannot
        // flood the log. Every mismatch still fails the test.
        if (!same && ++mismatches_ <= 10)
            ADD_FAILURE() << "pattern \"" << Printable(pattern_) << "\" subject \"" << Printable(subject)
                          << "\": plain " << expectMatch << " part " << expectedLength << "@" << expectedStart
                          << ", trigger " << matched << " part " << length << "@" << start;
        // Subjects that do not match are counted, so callers can confirm the rejecting path was
        // compared at all.
        if (!expectMatch)
            ++noMatch_;
    }

    // True only when both modes have a prefilter, the literal screening of the fast path.
    bool Screens() const { return match_.HasPrefilter() && extract_.HasPrefilter(); }
    std::size_t Compared() const { return compared_; }
    std::size_t NoMatch() const { return noMatch_; }

private:
    std::string pattern_;
    GTrigger match_;
    GTrigger extract_;
    std::optional<PlainRegexec> plainMatch_;
    std::optional<PlainRegexec> plainExtract_;
    std::size_t compared_ = 0;
    std::size_t noMatch_ = 0;
    std::size_t mismatches_ = 0;
};

// \n \t \r, \0 and \xHH become their bytes; other backslashes stay.
std::string ExpandEscapes(std::string_view text)
{
    std::string bytes;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // A backslash as the last character is kept as it is.
        if (text[pos] != '\\' || pos + 1 >= text.size()) {
            bytes += text[pos];
            continue;
        }
        const char next = text[pos + 1];
        if (next == 'n' || next == 't' || next == 'r' || next == '0') {
            bytes += next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : '\0';
            ++pos;
        } else if (next == 'x' && pos + 3 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[pos + 2]))
                   && std::isxdigit(static_cast<unsigned char>(text[pos + 3]))) {
            bytes += static_cast<char>(std::stoi(std::string(text.substr(pos + 2, 2)), nullptr, 16));
            pos += 3;
        } else {
            // An unknown escape keeps only the backslash here; the following character is copied
            // by the next iteration, so \d stays \d.
            bytes += '\\';
        }
    }
    return bytes;
}

std::vector<std::string> ReadLines(const std::string& path)
{
    // Binary mode keeps CR bytes inside the lines; getline splits on LF only.
    std::ifstream file(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

std::vector<std::string> SplitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t tab = line.find('\t', pos);
        const std::size_t end = tab == std::string::npos ? line.size() : tab;
        // Empty fields are dropped, so a run of tabs counts as one separator and the columns still
        // land at indices 0, 1 and 2.
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        if (tab == std::string::npos)
            break;
        pos = tab + 1;
    }
    return fields;
}

// Splits on LF only. A final line end adds no trailing empty entry, while an empty line in the
// middle stays as an empty entry.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        lines.emplace_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

TEST(GTriggerDifferential, GeneratedProgram)
{
    // The preset channel patterns, plus hand-written ones covering alternation, marked parts,
    // anchors, classes and Windows-1252 letters of both cases.
    std::vector<std::string> patterns;
    for (const ChannelDetection::Preset& preset : ChannelDetection::kPresets) {
        patterns.push_back(preset.start);
        patterns.push_back(preset.sync);
    }
    for (const char* user : {"(O1)|(O2)", "M<[0-9]>", "T<[0-9][0-9]>[0-9][0-9]", "^%", "G<[0-9]+>", "\\(<[^)]*>\\)",
                             "X<[0-9.]+> Z<-?[0-9.]+>", "L\xc4NGE|l\xe4nge", "^<[^ ]*> *$", "M30$"})
        patterns.push_back(user);

    // A generated lathe program of 300 * 1024 bytes supplies the subjects.
    const std::string program = nc_program::GenerateLatheProgram(300 * 1024, 7);
    const std::vector<std::string> lines = Lines(program);
    // Several lines at once, so that line ends fall inside the subject.
    std::vector<std::string> chunks;
    // Groups of four consecutive lines joined by LF. Lines left over at the end are used only in
    // the single-line checks.
    for (std::size_t i = 0; i + 4 < lines.size(); i += 4)
        chunks.push_back(lines[i] + "\n" + lines[i + 1] + "\n" + lines[i + 2] + "\n" + lines[i + 3]);

    for (const std::string& pattern : patterns) {
        Differential differential;
        ASSERT_TRUE(differential.Load(pattern)) << pattern;
        for (const std::string& line : lines)
            differential.Check(line);
        for (const std::string& chunk : chunks)
            differential.Check(chunk);
        // Every pattern must reject at least one subject, so the rejecting answer is actually
        // compared.
        EXPECT_GT(differential.NoMatch(), 0u) << pattern;
    }
}

TEST(GTriggerDifferential, PresetPatternsAreScreened)
{
    // The fast path exists for every preset; a change that loses it slows the host down badly.
    for (const ChannelDetection::Preset& preset : ChannelDetection::kPresets) {
        Differential start;
        Differential sync;
        ASSERT_TRUE(start.Load(preset.start));
        ASSERT_TRUE(sync.Load(preset.sync));
        EXPECT_TRUE(start.Screens()) << preset.start;
        EXPECT_TRUE(sync.Screens()) << preset.sync;
    }
}

TEST(GTriggerDifferential, EdgeCaseFile)
{
    // Pattern lines start with P and a tab, subject lines with S and a tab, both with escapes
    // expanded; all other lines are ignored.
    const std::vector<std::string> lines = ReadLines(test_paths::SourceDir() + "/tests/core/data/trigger-edge-cases.txt");
    ASSERT_FALSE(lines.empty());
    std::vector<std::string> patterns;
    std::vector<std::string> subjects;
    for (const std::string& line : lines) {
        if (line.rfind("P\t", 0) == 0)
            patterns.push_back(ExpandEscapes(line.substr(2)));
        else if (line.rfind("S\t", 0) == 0)
            subjects.push_back(ExpandEscapes(line.substr(2)));
    }
    ASSERT_GT(patterns.size(), 40u);
    ASSERT_GT(subjects.size(), 40u);
    std::size_t screened = 0;
    for (const std::string& pattern : patterns) {
        Differential differential;
        // Patterns the trigger cannot compile are skipped rather than failed.
        if (!differential.Load(pattern))
            continue;
        screened += differential.Screens() ? 1 : 0;
        for (const std::string& subject : subjects) {
            differential.Check(subject);
            // The same subject inside a longer text, at its end and across a line end.
            differential.Check("zz" + subject);
            differential.Check(subject + "\nq");
        }
    }
    // More than half of all patterns in the file, counting those that did not compile, must have a
    // prefilter.
    EXPECT_GT(screened, patterns.size() / 2);
}

TEST(GTriggerDifferential, PosixRegexCorpus)
{
    std::vector<std::string> patterns;
    std::vector<std::string> subjects;
    for (const char* name : {"basic.dat", "nullsubexpr.dat", "repetition.dat"}) {
        const std::vector<std::string> lines = ReadLines(test_paths::SharedDataDir() + "/posix-regex/" + name);
        ASSERT_FALSE(lines.empty()) << name;
        std::string previous;
        for (const std::string& line : lines) {
            // The data rows are tab-separated: flags, pattern, subject. Rows starting with #, {,
            // }, : or NOTE are skipped, and only rows whose flag field contains E are used. SAME
            // repeats the previous pattern, NULL means an empty subject, and a $ in the flags asks
            // for escape expansion.
            if (line.empty() || line[0] == '#' || line[0] == '{' || line[0] == '}' || line[0] == ':'
                || line.rfind("NOTE", 0) == 0)
                continue;
            const std::vector<std::string> fields = SplitTabs(line);
            if (fields.size() < 3 || fields[0].find('E') == std::string::npos)
                continue;
            const bool escapes = fields[0].find('$') != std::string::npos;
            std::string pattern = fields[1] == "SAME" ? previous : fields[1];
            previous = pattern;
            std::string subject = fields[2] == "NULL" ? std::string() : fields[2];
            if (escapes) {
                pattern = ExpandEscapes(pattern);
                subject = ExpandEscapes(subject);
            }
            patterns.push_back(pattern);
            subjects.push_back(subject);
        }
    }
    ASSERT_GT(patterns.size(), 200u);
    // Every pattern over every subject of the corpus: most pairs do not match, which is where
    // the screening decides.
    std::size_t loaded = 0;
    std::size_t compared = 0;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        // Consecutive rows often share one pattern, so it is loaded only once. All subjects of the
        // corpus are still checked against it.
        if (i > 0 && patterns[i] == patterns[i - 1])
            continue;
        Differential differential;
        if (!differential.Load(patterns[i]))
            continue; // the engine cannot compile it
        ++loaded;
        for (const std::string& subject : subjects)
            differential.Check(subject);
        compared += differential.Compared();
    }
    // At least 150 distinct patterns must compile and more than 50000 pairs must be compared, so
    // the test cannot pass while skipping most of the corpus.
    EXPECT_GT(loaded, 150u);
    EXPECT_GT(compared, 50000u);
}

} // namespace
