#pragma once
// One key of a machine-type file: its name, the field of the record that holds it, its
// type, default and range. Tables of these (MachineTypeKeys.h) drive loading, saving and
// resetting a section, so that each key is described in one place.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class MachineType;

template <typename Section>
struct MachineTypeKey {
    // A default that depends on the record (its basic type, the installation folder, ...).
    using NumberDefault = double (*)(const MachineType&);
    using TextDefault = std::string (*)(const MachineType&);
    // The type of the field is the type of the key: bool ("Yes"/"No"), int, double, text,
    // one character (kept from a text), or the list of load extensions.
    using Field = std::variant<bool Section::*, std::int32_t Section::*, double Section::*,
                               std::string Section::*, char Section::*, std::vector<std::string> Section::*>;

    const char* key = "";
    Field field;
    double inch = 0;   // default of a bool, int or double key in inch locales
    double metric = 0; // and in metric ones
    double min = 0;    // range of an int or double key
    double max = 0;
    std::size_t length = 0;     // greatest length of a text key
    std::size_t readLength = 0; // a text read longer and trimmed before it is cut (0: not)
    const char* text = "";      // default of a text or character key
    NumberDefault numberDefault = nullptr;
    TextDefault textDefault = nullptr;
    bool emptyTakesDefault = false; // a value stored empty reads as the default
};

namespace keyspec {

inline constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
inline constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();
// Doubles without a range of their own are read within these bounds.
inline constexpr double kRealMin = -1e100;
inline constexpr double kRealMax = 1e100;
// Length of a text key that has no greatest length of its own.
inline constexpr std::size_t kUnlimitedText = 16383;
// A character key is read as a text of up to this many characters; the first is kept.
inline constexpr std::size_t kCharacterReadLength = 9;

template <typename S>
constexpr MachineTypeKey<S> Bool(const char* key, bool S::*field, bool value)
{
    MachineTypeKey<S> k{key, field};
    k.inch = k.metric = value ? 1 : 0;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> BoolBy(const char* key, bool S::*field,
                                   typename MachineTypeKey<S>::NumberDefault value)
{
    MachineTypeKey<S> k{key, field};
    k.numberDefault = value;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> IntByLocale(const char* key, std::int32_t S::*field, std::int32_t inch,
                                        std::int32_t metric, double min, double max)
{
    MachineTypeKey<S> k{key, field};
    k.inch = inch;
    k.metric = metric;
    k.min = min;
    k.max = max;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> Int(const char* key, std::int32_t S::*field, std::int32_t value,
                                double min = kIntMin, double max = kIntMax)
{
    return IntByLocale(key, field, value, value, min, max);
}

template <typename S>
constexpr MachineTypeKey<S> IntBy(const char* key, std::int32_t S::*field,
                                  typename MachineTypeKey<S>::NumberDefault value,
                                  double min = kIntMin, double max = kIntMax)
{
    MachineTypeKey<S> k = Int(key, field, 0, min, max);
    k.numberDefault = value;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> RealByLocale(const char* key, double S::*field, double inch,
                                         double metric, double min = kRealMin, double max = kRealMax)
{
    MachineTypeKey<S> k{key, field};
    k.inch = inch;
    k.metric = metric;
    k.min = min;
    k.max = max;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> Real(const char* key, double S::*field, double value)
{
    return RealByLocale(key, field, value, value);
}

template <typename S>
constexpr MachineTypeKey<S> Text(const char* key, std::string S::*field, std::size_t length,
                                 const char* value = "")
{
    MachineTypeKey<S> k{key, field};
    k.length = length;
    k.text = value;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> TextBy(const char* key, std::string S::*field, std::size_t length,
                                   typename MachineTypeKey<S>::TextDefault value)
{
    MachineTypeKey<S> k = Text(key, field, length);
    k.textDefault = value;
    return k;
}

// A text that reads as its default also when it is stored empty.
template <typename S>
constexpr MachineTypeKey<S> TextNotEmpty(const char* key, std::string S::*field, std::size_t length,
                                         const char* value)
{
    MachineTypeKey<S> k = Text(key, field, length, value);
    k.emptyTakesDefault = true;
    return k;
}

// One character, read as a short text; a value stored empty reads as the default.
template <typename S>
constexpr MachineTypeKey<S> Character(const char* key, char S::*field, const char* value)
{
    MachineTypeKey<S> k{key, field};
    k.length = kCharacterReadLength;
    k.text = value;
    k.emptyTakesDefault = true;
    return k;
}

template <typename S>
constexpr MachineTypeKey<S> List(const char* key, std::vector<std::string> S::*field, std::size_t length,
                                 typename MachineTypeKey<S>::TextDefault value)
{
    MachineTypeKey<S> k{key, field};
    k.length = length;
    k.textDefault = value;
    return k;
}

// The rows of table from the key first to the key last, both included; a compile-time
// error when either is missing.
template <typename S, std::size_t N>
consteval std::span<const MachineTypeKey<S>> Keys(const MachineTypeKey<S> (&table)[N], std::string_view first,
                                                  std::string_view last)
{
    std::size_t begin = N;
    std::size_t end = N;
    for (std::size_t i = 0; i < N; ++i) {
        if (std::string_view(table[i].key) == first)
            begin = i;
        if (std::string_view(table[i].key) == last)
            end = i;
    }
    if (begin == N || end == N || end < begin)
        throw "no such keys in the table"; // stops the compilation
    return std::span<const MachineTypeKey<S>>(table + begin, end - begin + 1);
}

template <typename S, std::size_t N>
consteval std::span<const MachineTypeKey<S>> Keys(const MachineTypeKey<S> (&table)[N], std::string_view only)
{
    return Keys(table, only, only);
}

template <typename S, std::size_t N>
consteval std::span<const MachineTypeKey<S>> AllKeys(const MachineTypeKey<S> (&table)[N])
{
    return std::span<const MachineTypeKey<S>>(table, N);
}

// Reads the keys into fields, writing each missing key with its default and each unusable
// number corrected. keyPrefix goes in front of every key name (the parameters of a macro).
template <typename S>
void Load(MachineType& record, const char* section, S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix = {});
// Writes the fields of the keys, each with the writer of its type.
template <typename S>
void Save(MachineType& record, const char* section, const S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix = {});
// Sets the fields of the keys to their defaults without touching the file.
template <typename S>
void ApplyDefaults(const MachineType& record, S& fields, std::span<const MachineTypeKey<S>> keys);

} // namespace keyspec
