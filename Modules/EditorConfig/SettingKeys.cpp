/*
 * Reads and writes one setting's value as keys of a settings file, choosing the IniFile reader or
 * writer by the setting's kind. A setting with a key form is handed to that form instead of either
 * path. Read gets the factory default from SettingControls::Factory and passes it as the read
 * default. It passes the clamp as the read range for integers and decimals. Write stores the value
 * as given, with no clamp. Fonts go through FontKeys under a prefix taken from the setting's key.
 */
#include "Modules/EditorConfig/SettingKeys.h"

#include "store/FontKeys.h"
#include "store/IniFile.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The read range of an integer key: its clamp, else any 32-bit value.
std::int32_t Low(const SettingControl& setting)
{
    // Without a clamp (minimum not below maximum) the whole 32-bit range is passed, so ReadInt
    // limits nothing.
    return setting.HasClamp() ? static_cast<std::int32_t>(setting.minimum) : std::numeric_limits<std::int32_t>::min();
}

std::int32_t High(const SettingControl& setting)
{
    return setting.HasClamp() ? static_cast<std::int32_t>(setting.maximum) : std::numeric_limits<std::int32_t>::max();
}

// Read range of a decimal without a clamp, ±1e100, wide enough that ordinary values are not
// limited.
constexpr double kNoDecimalLimit = 1e100;
// Buffer length used when the setting's stored length is 0.
constexpr std::size_t kMaxTextChars = 1023;

std::string ReadText(IniFile& document, const char* section, const SettingControl& setting, const char* byDefault)
{
    // One byte more than the stored length leaves room for the terminator, e.g. stored 63 gives a
    // 64-byte buffer.
    std::vector<char> text((setting.stored > 0 ? setting.stored : kMaxTextChars) + 1, '\0');
    document.ReadString(section, setting.key, byDefault, text.data(), text.size());
    return text.data();
}

// The prefix of a font group's keys: "" for "FONT", "M" for "MFONT".
std::string FontPrefix(const SettingControl& setting)
{
    const std::string key = setting.key;
    constexpr std::string_view kFont = "FONT";
    // Drops the last four characters of the key: "MFONT" (5) keeps "M", "FONT" keeps "", and a key
    // shorter than four gives "".
    return key.size() >= kFont.size() ? key.substr(0, key.size() - kFont.size()) : std::string();
}

} // namespace

SettingValue SettingKeys::Read(IniFile& document, const char* section, const SettingControl& setting)
{
    if (setting.keyForm && setting.keyForm->read)
        return setting.keyForm->read(document, section, setting);
    SettingValue byDefault;
    // The result is not checked: whatever Factory leaves in byDefault becomes the read default,
    // and NumberForKnownTypes sets the number even when it returns false.
    SettingControls::Factory(setting, byDefault);
    SettingValue value;
    switch (setting.kind) {
    case SettingKind::Check:
        value.number = document.ReadBool(section, setting.key, byDefault.number != 0) ? 1 : 0;
        break;
    case SettingKind::CheckOneZero:
    case SettingKind::Number:
    case SettingKind::ListIndex:
        value.number = document.ReadInt(section, setting.key, static_cast<std::int32_t>(byDefault.number), Low(setting),
                                        High(setting));
        break;
    case SettingKind::Decimal:
        value.number = document.ReadDouble(section, setting.key, byDefault.number,
                                           setting.HasClamp() ? setting.minimum : -kNoDecimalLimit,
                                           setting.HasClamp() ? setting.maximum : kNoDecimalLimit);
        break;
    case SettingKind::Colour: {
        // A colour is kept as decimal text, so the default 0x00BBGGRR is formatted as an unsigned
        // decimal, and text that is not a number parses as 0.
        const std::string byDefaultText = std::to_string(static_cast<std::uint32_t>(byDefault.number));
        value.number = static_cast<double>(std::strtoul(ReadText(document, section, setting, byDefaultText.c_str()).c_str(), nullptr, 10));
        break;
    }
    case SettingKind::Text:
    case SettingKind::EditableList:
        value.text = ReadText(document, section, setting, byDefault.text.c_str());
        break;
    case SettingKind::Character:
        // Only the first character is kept; an empty read gives an empty text, meaning no
        // character.
        value.text = ReadText(document, section, setting, byDefault.text.c_str()).substr(0, 1);
        break;
    case SettingKind::Font:
        value.font = FontKeys::Read(document, section, FontPrefix(setting).c_str(), byDefault.font);
        break;
    }
    return value;
}

void SettingKeys::Write(IniFile& document, const char* section, const SettingControl& setting, const SettingValue& value)
{
    if (setting.keyForm && setting.keyForm->write) {
        setting.keyForm->write(document, section, setting, value);
        return;
    }
    const char* key = setting.key;
    switch (setting.kind) {
    case SettingKind::Check:
        document.WriteBool(section, key, value.number != 0);
        break;
    case SettingKind::CheckOneZero:
    case SettingKind::Number:
    case SettingKind::ListIndex:
        // The value is cast to 32 bits as it stands; the clamp is applied only when reading.
        document.WriteInt(section, key, static_cast<std::int32_t>(value.number));
        break;
    case SettingKind::Decimal:
        document.WriteDouble(section, key, value.number);
        break;
    case SettingKind::Colour:
        document.WriteUnsigned(section, key, static_cast<std::uint32_t>(value.number));
        break;
    case SettingKind::Text:
    case SettingKind::Character:
    case SettingKind::EditableList:
        document.WriteString(section, key, value.text.c_str());
        break;
    case SettingKind::Font:
        FontKeys::Write(document, section, FontPrefix(setting).c_str(), value.font);
        break;
    }
}
