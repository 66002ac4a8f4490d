#include "Modules/EditorConfig/SettingCaptions.h"

#include "controls/AnsiText.h"
#include "controls/DialogTemplate.h"

#include <QRegularExpression>

#include <span>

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
            names[control] = AnsiText::WithoutAmpersands(AnsiText::Message(row.caption))
                                 .trimmed()
                                 .remove(QRegularExpression(QStringLiteral("[:\\s]+$")));
    }
    return names;
}
