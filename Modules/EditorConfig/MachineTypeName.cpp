#include "Modules/EditorConfig/MachineTypeName.h"

#include "support/GString.h"
#include "store/MachineType.h"

#include <QLineEdit>
#include <QString>

namespace {

constexpr std::u16string_view kRefused = u"\"*/:<>?\\|,";
constexpr int kShownCharacters = 40;
constexpr std::string_view kLeadingTrimmed = " \t\r\n\f\b\a";

} // namespace

bool MachineTypeName::Allowed(char16_t c)
{
    return c >= 32 && c != 127 && kRefused.find(c) == std::u16string_view::npos;
}

QString MachineTypeName::Filtered(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (Allowed(c.unicode()))
            kept.append(c);
    return kept;
}

void MachineTypeName::Attach(QLineEdit* field)
{
    field->setMaxLength(kMaxLength);
    // Wide enough to read a long name whole.
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kShownCharacters);
    QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
        const QString kept = Filtered(text);
        if (kept == text)
            return;
        // The cursor stays behind the last character the user typed that was kept.
        const auto cursor = Filtered(text.left(field->cursorPosition())).size();
        field->setText(kept);
        field->setCursorPosition(static_cast<int>(cursor));
    });
}

std::string MachineTypeName::Trimmed(std::string_view name)
{
    const std::size_t first = name.find_first_not_of(kLeadingTrimmed);
    if (first == std::string_view::npos)
        return {};
    name.remove_prefix(first);
    while (!name.empty() && GString::IsSpace(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}

std::vector<std::string> MachineTypeName::NamesOf(const std::vector<MachineType*>& types)
{
    std::vector<std::string> names;
    std::size_t bytes = 0;
    for (const MachineType* type : types) {
        if (bytes >= kNamesListBytes)
            break;
        names.push_back(type->GENERAL.DESCRIPTION);
        bytes += type->GENERAL.DESCRIPTION.size() + 1;
    }
    return names;
}

bool MachineTypeName::Contains(const std::vector<std::string>& names, std::string_view name)
{
    for (const std::string& taken : names)
        if (GString::EqualNoCase(taken, name))
            return true;
    return false;
}
