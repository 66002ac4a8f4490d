#include "store/MachineTypeKey.h"

#include "platform/HostEnvironment.h"
#include "store/MachineType.h"
#include "support/GString.h"

#include <type_traits>

namespace keyspec {
namespace {

// The longest text a key holds (a macro's formula text), and the terminating NUL.
constexpr std::size_t kTextBufferSize = 32767 + 1;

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

// The key's name, behind the prefix when there is one.
class KeyName {
public:
    KeyName(std::string_view prefix, const char* key)
    {
        if (prefix.empty()) {
            name_ = key;
            return;
        }
        composed_.assign(prefix);
        composed_ += key;
        name_ = composed_.c_str();
    }
    const char* c_str() const { return name_; }

private:
    std::string composed_;
    const char* name_ = "";
};

template <typename S>
std::string ReadText(MachineType& record, const char* section, const char* key, const MachineTypeKey<S>& spec,
                     const std::string& fallback)
{
    char buffer[kTextBufferSize];
    std::size_t readLength = spec.readLength != 0 ? spec.readLength : spec.length;
    readLength = std::min(readLength, kTextBufferSize - 1);
    const int length = record.ReadString(section, key, fallback.c_str(), buffer, readLength + 1);
    std::string_view value(buffer, static_cast<std::size_t>(length));
    if (spec.readLength != 0)
        value = GString::Trim(value);
    value = value.substr(0, spec.length);
    if (value.empty() && spec.emptyTakesDefault)
        return fallback;
    return std::string(value);
}

} // namespace

template <typename S>
void Load(MachineType& record, const char* section, S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix)
{
    for (const MachineTypeKey<S>& spec : keys) {
        KeyName key(keyPrefix, spec.key);
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(fields.*member)>;
                Field& field = fields.*member;
                if constexpr (std::is_same_v<Field, bool>) {
                    field = record.ReadBool(section, key.c_str(), NumberDefault(record, spec) != 0);
                } else if constexpr (std::is_same_v<Field, std::int32_t>) {
                    field = record.ReadInt(section, key.c_str(), static_cast<std::int32_t>(NumberDefault(record, spec)),
                                           static_cast<std::int32_t>(spec.min), static_cast<std::int32_t>(spec.max));
                } else if constexpr (std::is_same_v<Field, double>) {
                    field = record.ReadDouble(section, key.c_str(), NumberDefault(record, spec), spec.min, spec.max);
                } else if constexpr (std::is_same_v<Field, std::string>) {
                    field = ReadText(record, section, key.c_str(), spec, TextDefault(record, spec));
                } else if constexpr (std::is_same_v<Field, char>) {
                    field = ReadText(record, section, key.c_str(), spec, TextDefault(record, spec)).c_str()[0];
                } else {
                    field = MachineType::ParseLoadExtensions(
                        ReadText(record, section, key.c_str(), spec, TextDefault(record, spec)));
                }
            },
            spec.field);
    }
}

template <typename S>
void Save(MachineType& record, const char* section, const S& fields, std::span<const MachineTypeKey<S>> keys,
          std::string_view keyPrefix)
{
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
