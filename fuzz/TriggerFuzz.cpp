// Random trigger patterns over random subjects: translation, compilation, Match and Find must
// never fault, and the fast path must give exactly what plain regexec of the same expression gives.
//
// Input: one byte with the pattern length, the pattern, then the subject.

#include "support/GTrigger.h"
#include "tests/common/PlainRegexec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxPattern = 64;
constexpr std::size_t kMaxSubject = 256;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t patternLength = std::min<std::size_t>(data[0] % (kMaxPattern + 1), size - 1);
    // Exact-size heap copies, so that reading past either end is caught. The subject carries
    // one NUL behind its end: the sanitizer's regexec interceptor measures the string with
    // strlen even under REG_STARTEND, which the library itself does not do.
    const std::vector<char> pattern(data + 1, data + 1 + patternLength);
    std::vector<char> subject(data + 1 + patternLength, data + std::min(size, 1 + patternLength + kMaxSubject));
    subject.push_back('\0');
    const std::size_t subjectLength = subject.size() - 1;

    GTrigger match;
    GTrigger extract;
    const bool compiled = match.Compile(pattern.data(), pattern.size(), GTrigger::ModeMatch);
    Check(extract.Compile(pattern.data(), pattern.size(), GTrigger::ModeExtract) == compiled);
    if (!compiled) {
        Check(match.IsEmpty() && !match.Match(subject.data(), subjectLength));
        return 0;
    }
    Check(extract.Markers().size() <= GTrigger::kMaxMarkers);

    PlainRegexec plainMatch(match.Expression(), false);
    PlainRegexec plainExtract(extract.Expression(), true);
    Check(plainMatch.Compiled() && plainExtract.Compiled());

    // The whole subject, and each of its lines as the host hands them over.
    std::vector<std::string_view> texts{std::string_view(subject.data(), subjectLength)};
    for (std::size_t begin = 0; begin < subjectLength;) {
        std::size_t end = begin;
        while (end < subjectLength && subject[end] != '\n')
            ++end;
        texts.emplace_back(subject.data() + begin, end - begin);
        begin = end + 1;
    }
    for (std::string_view text : texts) {
        Check(match.Match(text.data(), text.size()) == plainMatch.Match(text.data(), text.size()));
        Check(extract.Match(text.data(), text.size()) == plainExtract.Match(text.data(), text.size()));
        std::size_t start = 0;
        std::size_t expectedStart = 0;
        const std::size_t length = extract.Find(text.data(), text.size(), start);
        const std::size_t expected = plainExtract.Find(text.data(), text.size(), extract.Markers(), expectedStart);
        Check(length == expected);
        Check(length == 0 || (start == expectedStart && start + length <= text.size()));
    }
    return 0;
}
