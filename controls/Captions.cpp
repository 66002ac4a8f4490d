/*
 * Puts message-table texts into dialog controls. Each public operation first checks that the host
 * table is bound and fetches the text through AnsiText. It then either hands the text to ShowText,
 * which picks the setter by widget type, or calls the list or tooltip setter directly. SetLabel
 * targets the window that ControlLinks records before the control.
 */
#include "controls/Captions.h"

#include "controls/AnsiText.h"
#include "controls/ControlLinks.h"
#include "controls/WPathField.h"

#include "support/MessageTable.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

bool TableBound()
{
    return MessageTable::Host().IsBound();
}

QString CaptionText(std::uint32_t n, bool removeAmpersands)
{
    const QString text = AnsiText::Message(n);
    return removeAmpersands ? AnsiText::WithoutAmpersands(text) : text;
}

} // namespace

bool Captions::ShowText(QWidget* control, const QString& text)
{
    if (!control)
        return false;
    // The casts run in order and the first match wins. A combo that is not editable falls through
    // to the remaining checks.
    if (auto* label = qobject_cast<QLabel*>(control)) {
        // A label marks a mnemonic only for the control it introduces; without one the
        // marks would show as they are.
        label->setText(label->buddy() ? text : AnsiText::WithoutMnemonics(text));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(control)) {
        plain->setPlainText(text);
    } else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable()) {
        combo->setEditText(text);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(control)) {
        tree->headerItem()->setText(0, text);
    } else if (auto* path = qobject_cast<WPathField*>(control)) {
        path->SetPath(text);
    } else if (control->isWindow()) {
        // Window titles get the marks removed.
        control->setWindowTitle(AnsiText::WithoutMnemonics(text));
    } else {
        return false;
    }
    return true;
}

bool Captions::SetText(QWidget* control, std::uint32_t n, bool removeAmpersands)
{
    // Short-circuit: with no table bound, the control keeps its text and the result is false.
    return TableBound() && ShowText(control, CaptionText(n, removeAmpersands));
}

bool Captions::SetLabel(QWidget* control, std::uint32_t n, bool removeAmpersands)
{
    // With no window before the control, ShowText gets null and returns false.
    return TableBound() && ShowText(ControlLinks::Previous(control), CaptionText(n, removeAmpersands));
}

bool Captions::AddItem(QWidget* list, std::uint32_t n)
{
    if (!TableBound() || !list)
        return false;
    const QString text = AnsiText::Message(n);
    if (auto* combo = qobject_cast<QComboBox*>(list))
        combo->addItem(text);
    else if (auto* box = qobject_cast<QListWidget*>(list))
        box->addItem(text);
    else if (auto* tree = qobject_cast<QTreeWidget*>(list))
        new QTreeWidgetItem(tree, QStringList{text}); // the list owns it
    else
        return false;
    return true;
}

bool Captions::SetColumnTitle(QTreeWidget* list, int column, std::uint32_t n)
{
    if (!TableBound() || !list || column < 0)
        return false;
    // A missing column is created, so column 2 on a one-column list makes three columns.
    if (list->columnCount() <= column)
        list->setColumnCount(column + 1);
    list->headerItem()->setText(column, AnsiText::Message(n));
    return true;
}

bool Captions::SetToolTip(QWidget* control, std::uint32_t n)
{
    if (!TableBound() || !control)
        return false;
    control->setToolTip(AnsiText::Message(n));
    return true;
}
