#include "Modules/EditorConfig/MachineTypeName.h"

#include <QLineEdit>
#include <QString>

// The parts of the name rules that work on Qt's text and line edit; the rest of the class
// is Qt-free and belongs to the core.

namespace {

constexpr int kShownCharacters = 40;

} // namespace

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
