/*
 * Reads, writes and defaults the typed fields of one section, driven by a table of MachineTypeKey
 * entries that each pair a key name with a member pointer, a default, a range and lengths. Load
 * first tries the file's kept text through the FindKept calls and falls back to the typed Read
 * calls with the key's default. Save writes every field in table order, and ApplyDefaults sets
 * fields to their defaults without touching the file. A default comes from the key's own function
 * when it has one; otherwise the host locale chooses between the inch and metric values. The
 * templates are explicitly instantiated for each section struct at the end.
 */
#include "store/MachineTypeKey.h"

#include "platform/HostEnvironment.h"
#include "store/MachineType.h"
#include "support/GString.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <type_traits>

namespace keyspec {
namespace {

// The longest text a key holds (a macro's formula text), and the terminating NUL.
constexpr std::size_t kTextBufferSize = 32767 + 1;

// The key's own default function wins; without one, the result depends on LocaleIsInch alone.
template <typename S>
double NumberDefault(const MachineType& record, const MachineTypeKey<S>& key)
{
    if (key.numberDefault != nullptr)
        return key.numberDefault(record);
    return platform::HostEnvironment::LocaleIsInch() ? key.inch : key.metric;
}

template <typename S>
std::string TextDefault(const MachineType& record, const MachineTypeKey<S>& key)
{
    return key.textDefault != nullptr ? key.textDefault(record) : std::string(key.text);
}

// The key's name, behind the prefix when there is one. A macro's parameters compose a few
// hundred of these per load; they fit the short buffer.
class KeyName {
public:
    // With no prefix the view points at key itself, so key must outlive this object. A composed
    // name uses short_ when it fits 47 characters plus the NUL, and composed_ otherwise.
    KeyName(std::string_view prefix, const char* key)
    {
        if (prefix.empty()) {
            name_ = key;
            return;
        }
        const std::string_view rest = key;
        if (prefix.size() + rest.size() < sizeof short_) {
            char* end = std::copy(rest.begin(), rest.end(), std::copy(prefix.begin(), prefix.end(), short_));
            *end = '\0';
            name_ = std::string_view(short_, static_cast<std::size_t>(end - short_));
            return;
        }
        composed_.assign(prefix);
        composed_ += rest;
        name_ = composed_;
    }
    // name_ may point into this object's own short_, so a copy would point into the original's
    // buffer.
    KeyName(const KeyName&) = delete;
    KeyName& operator=(const KeyName&) = delete;
    // Each of the three cases ends in a NUL, so the view's data can serve as a C string.
    const char* c_str() const { return name_.data(); } // NUL-terminated: a whole key, short_ or composed_
    std::string_view view() const { return name_; }

private:
    char short_[48];
    std::string composed_;
    std::string_view name_;
};

// Reads a text key into out. A value found in the kept text is taken as it stands; the default
// is made only when the key is missing (and written back then) or an empty value takes it.
template <typename S>
void ReadText(MachineType& record, const char* section, const KeyName& key, const MachineTypeKey<S>& spec,
              std::string& out)
{
    // Uses readLength when it is set and length otherwise, capped so that the value and its NUL
    // fit the 32768-byte stack buffer.
    const std::size_t readLength =
        std::min(spec.readLength != 0 ? spec.readLength : spec.length, kTextBufferSize - 1);
    std::string_view value;
    char buffer[kTextBufferSize];
    // A kept value skips the typed read, so the default is built only when the text has no usable
    // value; ReadString returns the length it filled.
    if (!record.FindKept(section, key.view(), value)) {
        const int length =
            record.ReadString(section, key.c_str(), TextDefault(record, spec).c_str(), buffer, readLength + 1);
        value = std::string_view(buffer, static_cast<std::size_t>(length));
    }
    // Trimming happens only when readLength is set, so a longer read lets spaces be dropped before
    // the cut to length. With length 3 and readLength 5, "  AB " becomes "AB"; without readLength
    // it would become "  A".
    value = value.substr(0, readLength);
    if (spec.readLength != 0)
        value = GString::Trim(value);
    value = value.substr(0, spec.length);
    // Text that is empty after trimming takes the default in the field only; nothing is written
    // here.
    if (value.empty() && spec.emptyTakesDefault)
        out = TextDefault(record, spec);
    else
        out.assign(value);
}

template <typename S>
std::string ReadText(MachineType& record, const char* section, const KeyName& key, const MachineTypeKey<S>& spec)
{
    std::string text;
    ReadText(record, section, key, spec, text);
    return text;
}

} // namespace

template <typename S>
void Load(MachineType& record, const char* section, S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix)
{
    // A value found usable in the kept text is taken as it stands; otherwise the typed read
    // brings in the default (made only then) or the correction and writes it back.
    const std::string_view sectionName = section;
    // A KeyName is built for each key; the prefix lets one table serve numbered sections such as a
    // macro's parameters.
    for (const MachineTypeKey<S>& spec : keys) {
        KeyName key(keyPrefix, spec.key);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(fields.*member)>;
                Field& field = fields.*member;
                if constexpr (std::is_same_v<Field, bool>) {
                    const std::optional<bool> kept = record.FindKeptBool(sectionName, key.view());
                    field = kept ? *kept : record.ReadBool(section, key.c_str(), NumberDefault(record, spec) != 0);
                } else if constexpr (std::is_same_v<Field, std::int32_t>) {
                    // The range bounds are stored as doubles and cast here; a kept value is
                    // accepted only inside the range, and otherwise ReadInt applies the range.
                    const auto min = static_cast<std::int32_t>(spec.min);
                    const auto max = static_cast<std::int32_t>(spec.max);
                    const std::optional<std::int32_t> kept = record.FindKeptInt(sectionName, key.view(), min, max);
                    field = kept ? *kept
                                 : record.ReadInt(section, key.c_str(),
                                                  static_cast<std::int32_t>(NumberDefault(record, spec)), min, max);
                } else if constexpr (std::is_same_v<Field, double>) {
                    const std::optional<double> kept =
                        record.FindKeptDouble(sectionName, key.view(), spec.min, spec.max);
                    field = kept ? *kept
                                 : record.ReadDouble(section, key.c_str(), NumberDefault(record, spec), spec.min, spec.max);
                } else if constexpr (std::is_same_v<Field, std::string>) {
                    ReadText(record, section, key, spec, field);
                } else if constexpr (std::is_same_v<Field, char>) {
                    // An empty text yields its terminating NUL, so a missing char reads as '\0'.
                    field = ReadText(record, section, key, spec).c_str()[0];
                } else {
                    field = MachineType::ParseLoadExtensions(ReadText(record, section, key, spec));
                }
            },
            spec.field);
    }
}

template <typename S>
void Save(MachineType& record, const char* section, const S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix)
{
    // Writes every key of the table whatever has changed; choosing what to save is left to the
    // caller.
    for (const MachineTypeKey<S>& spec : keys) {
        KeyName key(keyPrefix, spec.key);
        std::visit(
            [&](auto member) {
                const auto& field = fields.*member;
                using Field = std::remove_cvref_t<decltype(field)>;
                if constexpr (std::is_same_v<Field, bool>)
                    record.WriteBool(section, key.c_str(), field);
                else if constexpr (std::is_same_v<Field, std::int32_t>)
                    record.WriteInt(section, key.c_str(), field);
                else if constexpr (std::is_same_v<Field, double>)
                    record.WriteDouble(section, key.c_str(), field);
                else if constexpr (std::is_same_v<Field, std::string>)
                    record.WriteString(section, key.c_str(), field.c_str());
                else if constexpr (std::is_same_v<Field, char>)
                    record.WriteString(section, key.c_str(), std::string(field != '\0' ? 1 : 0, field).c_str());
                else
                    record.WriteString(section, key.c_str(), MachineType::JoinLoadExtensions(field).c_str());
            },
            spec.field);
    }
}

// Uses the same default sources as Load but never reads or writes the file; record is used only to
// compute defaults.
template <typename S>
void ApplyDefaults(const MachineType& record, S& fields, std::span<const MachineTypeKey<S>> keys)
{
    for (const MachineTypeKey<S>& spec : keys) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(fields.*member)>;
                Field& field = fields.*member;
                if constexpr (std::is_same_v<Field, bool>)
                    field = NumberDefault(record, spec) != 0;
                else if constexpr (std::is_same_v<Field, std::int32_t>)
                    field = static_cast<std::int32_t>(NumberDefault(record, spec));
                else if constexpr (std::is_same_v<Field, double>)
                    field = NumberDefault(record, spec);
                else if constexpr (std::is_same_v<Field, std::string>)
                    field = TextDefault(record, spec);
                else if constexpr (std::is_same_v<Field, char>)
                    field = TextDefault(record, spec).c_str()[0];
                else
                    field = MachineType::ParseLoadExtensions(TextDefault(record, spec));
            },
            spec.field);
    }
}

// Every section of the record and of its macros.
#define EC_MACHINE_TYPE_SECTION(S)                                                                      \
    template void Load<S>(MachineType&, const char*, S&, std::span<const MachineTypeKey<S>>, std::string_view); \
    template void Save<S>(MachineType&, const char*, const S&, std::span<const MachineTypeKey<S>>,          \
                          std::string_view);                                                             \
    template void ApplyDefaults<S>(const MachineType&, S&, std::span<const MachineTypeKey<S>>);

// Each section struct used with these templates needs a line here, or the calls from other files
// will not link.
EC_MACHINE_TYPE_SECTION(MachineType::General)
EC_MACHINE_TYPE_SECTION(MachineType::GlobalColorList)
EC_MACHINE_TYPE_SECTION(MachineType::Renum)
EC_MACHINE_TYPE_SECTION(MachineType::FileCompare)
EC_MACHINE_TYPE_SECTION(MachineType::LoadSave)
EC_MACHINE_TYPE_SECTION(MachineType::Machine)
EC_MACHINE_TYPE_SECTION(MachineType::ToolList)
EC_MACHINE_TYPE_SECTION(MachineType::Inspect)
EC_MACHINE_TYPE_SECTION(MachineType::CncCalc)
EC_MACHINE_TYPE_SECTION(MachineType::Vaultra)
EC_MACHINE_TYPE_SECTION(MachineType::MultiChannel)
EC_MACHINE_TYPE_SECTION(MachineType::MacroInfo)
EC_MACHINE_TYPE_SECTION(FormulaMacro)
EC_MACHINE_TYPE_SECTION(FormulaMacro::Parameter)
#undef EC_MACHINE_TYPE_SECTION

} // namespace keyspec
