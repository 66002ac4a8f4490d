#include "Modules/EditorConfig/SettingCaptions.h"

#include "controls/AnsiText.h"
#include "controls/DialogTemplate.h"

#include <QRegularExpression>

#include <span>

namespace {

// A caption as a name: no mnemonic marks, no placeholder of a caption the page fills at run
// time ("Rapid rate (%s):" names "Rapid rate"), no colon at the end.
QString NameOf(const QString& caption)
{
    static const QRegularExpression placeholder(QStringLiteral("\\s*\\(\\s*%[sd]\\s*\\)|%[sd]"));
    static const QRegularExpression end(QStringLiteral("[:\\s]+$"));
    return AnsiText::WithoutAmpersands(caption).remove(placeholder).trimmed().remove(end);
}

} // namespace

std::map<int, QString> SettingCaptions::Of(const DialogTemplate& dialog)
{
    std::map<int, QString> names;
    const std::span<const ControlTemplate> rows = dialog.controls;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ControlTemplate& row = rows[i];
        if (!row.caption)
            continue;
        const bool label = row.kind == ControlKind::Label;
        const int control = label ? (i + 1 < rows.size() ? rows[i + 1].id : kNoControlId) : row.id;
        if (control != kNoControlId && !names.contains(control))
            names[control] = NameOf(AnsiText::Message(row.caption));
    }
    return names;
}
