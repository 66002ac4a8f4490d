// Random trigger patterns over random subjects: translation, compilation, Match and Find must
// never fault, and the fast path must give exactly what plain regexec of the same expression gives.
//
// Input: one byte of layout (low six bits: pattern length; bit 7: pattern bytes pick tokens of
// expression syntax instead of standing for themselves; bit 6: subject bytes pick from a small
// alphabet, so that random patterns match now and then), the pattern, then the subject.

#include "support/GTrigger.h"
#include "tests/common/PlainRegexec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kMaxPattern = 63;
constexpr std::size_t kMaxSubject = 256;

const char* const kTokens[] = {
    "(", ")", "<", ">", "|", "*", "+", "?", "{2}", "{1,3}", "{,2}", "{0}", "[", "]", "[^", "^", "$", ".",
    "\\", "\\<", "\\>", "\\.", "\\1", "[0-9]", "[a-c]", "[]a]", "[[:digit:]]", "-", "a", "b", "M", "O",
    "0", "1", "3", ":", " ", "\n", "\xe4", "P", "ab", "M3", "[O:]",
};
const char kAlphabet[] = {'a', 'b', 'M', 'O', 'P', '0', '1', '3', ':', ' ', '\n', '<', '>', '\xe4', '$', '!'};

std::vector<char> Pattern(const std::uint8_t* bytes, std::size_t length, bool tokens)
{
    if (!tokens)
        return std::vector<char>(bytes, bytes + length);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += kTokens[bytes[i] % std::size(kTokens)];
    return std::vector<char>(text.begin(), text.end());
}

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
    const std::size_t patternLength = std::min<std::size_t>(data[0] & kMaxPattern, size - 1);
    const bool tokens = (data[0] & 0x80) != 0;
    const bool smallAlphabet = (data[0] & 0x40) != 0;
    // Exact-size heap copies, so that reading past either end is caught. The subject carries
    // one NUL behind its end: the sanitizer's regexec interceptor measures the string with
    // strlen even under REG_STARTEND, which the library itself does not do.
    const std::vector<char> pattern = Pattern(data + 1, patternLength, tokens);
    std::vector<char> subject(data + 1 + patternLength, data + std::min(size, 1 + patternLength + kMaxSubject));
    if (smallAlphabet)
        for (char& c : subject)
            c = kAlphabet[static_cast<unsigned char>(c) % sizeof kAlphabet];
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
