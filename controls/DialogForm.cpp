/*
 * Holds the widgets that DialogBuilder made, in template order, and finds them by identifier
 * through a map from each identifier to its first entry. Register is private and reachable only
 * from DialogBuilder (a friend) and the form itself. Each call appends an entry and chains the
 * widget to the one registered before it through ControlLinks, which labelOf and setEnabled follow
 * back to a field's label. The remaining methods look a control up by identifier and act on it if
 * its kind fits; an unknown identifier or the wrong kind of control makes them return null, empty,
 * false or -1, or do nothing. Text crosses between the 8-bit settings and Qt only through
 * AnsiText.
 */
#include "controls/DialogForm.h"

#include "controls/AnsiText.h"
#include "controls/CGradientStatic.h"
#include "controls/Captions.h"
#include "controls/ControlLinks.h"
#include "controls/WAutoCheckbox.h"
#include "controls/WColorSwatch.h"
#include "controls/WEditAscii.h"
#include "controls/WIconButton.h"
#include "controls/WPathField.h"
#include "controls/WSpinValue.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTreeWidget>
#include <QVariant>

#include <algorithm>

namespace {

// Dynamic property that keeps the maxLength an edit had when it was registered, so the built limit
// survives showStored raising maxLength for a long value.
constexpr char kTypingLimitProperty[] = "ecTypingLimit";

// Null or unlisted widget kinds give an empty QString, since qobject_cast of a null pointer yields
// null and every test fails.
QString ShownText(const QWidget* control)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    if (auto* path = qobject_cast<const WPathField*>(control))
        return path->Path();
    return {};
}

} // namespace

DialogForm::DialogForm(QWidget* host, const DialogTemplate& dialogTemplate)
    : QObject(host)
    , template_(dialogTemplate)
    , host_(host)
{
}

void DialogForm::Register(const ControlTemplate& row, QWidget* widget)
{
    // Recorded before anything else can change maxLength, so the property holds the limit the
    // builder gave.
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setProperty(kTypingLimitProperty, field->maxLength());
    ControlLinks::SetId(widget, row.id);
    // The first entry is linked to nothing; each later widget is linked to the entry just before
    // it in template order.
    ControlLinks::Link(entries_.empty() ? nullptr : entries_.back().widget, widget);
    // On a duplicate identifier the first row keeps the lookup; rows with kNoControlId stay in
    // entries_ but can only be reached through controls(). entries_.size() is the index the entry
    // gets from the push_back below.
    if (row.id != kNoControlId && !byId_.contains(row.id))
        byId_.emplace(row.id, entries_.size());
    entries_.push_back({&row, widget});
}

QWidget* DialogForm::control(int id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : entries_[found->second].widget;
}

// Each typed accessor casts the looked-up widget, so an identifier of another kind of control
// gives null.
QLabel* DialogForm::label(int id) const { return control<QLabel>(id); }
QLineEdit* DialogForm::edit(int id) const { return control<QLineEdit>(id); }
WEditAscii* DialogForm::editAscii(int id) const { return control<WEditAscii>(id); }
WSpinValue* DialogForm::spin(int id) const { return control<WSpinValue>(id); }
QAbstractButton* DialogForm::button(int id) const { return control<QAbstractButton>(id); }
WAutoCheckbox* DialogForm::autoCheckbox(int id) const { return control<WAutoCheckbox>(id); }
WIconButton* DialogForm::iconButton(int id) const { return control<WIconButton>(id); }
QComboBox* DialogForm::combo(int id) const { return control<QComboBox>(id); }
QTreeWidget* DialogForm::list(int id) const { return control<QTreeWidget>(id); }
QSlider* DialogForm::slider(int id) const { return control<QSlider>(id); }
WColorSwatch* DialogForm::swatch(int id) const { return control<WColorSwatch>(id); }
WPathField* DialogForm::pathField(int id) const { return control<WPathField>(id); }
QGroupBox* DialogForm::groupBox(int id) const { return control<QGroupBox>(id); }
CGradientStatic* DialogForm::gradientCaption(int id) const { return control<CGradientStatic>(id); }

const ControlTemplate* DialogForm::templateOf(int id) const
{
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : entries_[found->second].row;
}

// Gives whatever widget was registered just before the control, which need not be a label.
QWidget* DialogForm::labelOf(int id) const
{
    return ControlLinks::Previous(control(id));
}

std::vector<QWidget*> DialogForm::controls() const
{
    std::vector<QWidget*> widgets;
    widgets.reserve(entries_.size());
    for (const Entry& entry : entries_)
        widgets.push_back(entry.widget);
    return widgets;
}

void DialogForm::applyCaptions()
{
    // The title is set only when host is a top-level window, so a page embedded in another widget
    // leaves its parent's title alone.
    if (template_.titleCaption != 0 && host_->isWindow())
        Captions::SetText(host_, template_.titleCaption);
    for (const Entry& entry : entries_) {
        // A caption or tip of 0 means the row keeps its template text.
        if (entry.row->caption != 0)
            Captions::SetText(entry.widget, entry.row->caption, (entry.row->flags & kNoAmpersand) != 0);
        if (entry.row->tip != 0)
            Captions::SetToolTip(entry.widget, entry.row->tip);
    }
}

std::string DialogForm::text(int id, std::size_t maxChars) const
{
    return AnsiText::FromQString(ShownText(control(id)), maxChars);
}

void DialogForm::setText(int id, std::string_view bytes)
{
    Captions::ShowText(control(id), AnsiText::ToQString(bytes));
}

void DialogForm::showStored(int id, std::string_view bytes)
{
    QLineEdit* field = edit(id);
    if (!field) {
        setText(id, bytes);
        return;
    }
    const QString text = AnsiText::ToQString(bytes);
    // Example: built limit 8 and a stored value of 12 characters: maxLength becomes 12, the text
    // is set and the limit stays 12. A later value of 5 characters is set and then the limit goes
    // back to 8.
    const int limit = typingLimit(id);
    // Raised before the text is set (a lower limit would cut it), lowered after.
    if (text.size() > field->maxLength())
        field->setMaxLength(static_cast<int>(text.size()));
    field->setText(text);
    if (limit > 0 && text.size() <= limit)
        field->setMaxLength(limit);
}

int DialogForm::typingLimit(int id) const
{
    const QLineEdit* field = edit(id);
    if (!field)
        return 0;
    const QVariant built = field->property(kTypingLimitProperty);
    // Every edit found through edit() was given the property in Register, so the fallback to the
    // current maxLength covers only a missing property.
    return built.isValid() ? built.toInt() : field->maxLength();
}

bool DialogForm::isChecked(int id) const
{
    const QAbstractButton* box = button(id);
    return box && box->isChecked();
}

void DialogForm::setChecked(int id, bool checked)
{
    if (QAbstractButton* box = button(id))
        box->setChecked(checked);
}

int DialogForm::currentIndex(int id) const
{
    if (const QComboBox* box = combo(id))
        return box->currentIndex();
    if (const QTreeWidget* view = list(id))
        return view->currentItem() ? view->indexOfTopLevelItem(view->currentItem()) : -1;
    return -1;
}

void DialogForm::setCurrentIndex(int id, int index)
{
    if (QComboBox* box = combo(id))
        box->setCurrentIndex(index);
    else if (QTreeWidget* view = list(id))
        view->setCurrentItem(view->topLevelItem(index));
}

void DialogForm::setEnabled(int id, bool enabled)
{
    QWidget* widget = control(id);
    if (!widget)
        return;
    widget->setEnabled(enabled);
    // The label that names a field is greyed with it, so that an unusable field does not look usable.
    if (auto* label = qobject_cast<QLabel*>(ControlLinks::Previous(widget)); label && label->buddy() == widget)
        label->setEnabled(enabled);
}

void DialogForm::setVisible(int id, bool visible)
{
    if (QWidget* widget = control(id))
        widget->setVisible(visible);
}

void DialogForm::onClicked(int id, std::function<void()> handler)
{
    if (QAbstractButton* clickable = button(id))
        connect(clickable, &QAbstractButton::clicked, this, [handler = std::move(handler)] { handler(); });
}

void DialogForm::onChanged(int id, std::function<void()> handler)
{
    QWidget* widget = control(id);
    const auto run = [handler = std::move(handler)] { handler(); };
    // Kept apart from the chain below, so a pattern field also gets whatever text-change
    // connection its kind matches.
    if (auto* pattern = qobject_cast<WEditAscii*>(widget))
        connect(pattern, &WEditAscii::modeChanged, this, run);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        connect(edit, &QLineEdit::textChanged, this, run);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        connect(plain, &QPlainTextEdit::textChanged, this, run);
    } else if (auto* box = qobject_cast<QComboBox*>(widget)) {
        connect(box, &QComboBox::currentIndexChanged, this, run);
        // An editable drop-down reports both an index and an edit-text change, so one choice can
        // run the handler twice.
        if (box->isEditable())
            connect(box, &QComboBox::editTextChanged, this, run);
    } else if (auto* view = qobject_cast<QTreeWidget*>(widget)) {
        connect(view, &QTreeWidget::currentItemChanged, this, run);
    } else if (auto* bar = qobject_cast<QSlider*>(widget)) {
        connect(bar, &QSlider::valueChanged, this, run);
    } else if (auto* colour = qobject_cast<WColorSwatch*>(widget)) {
        connect(colour, &WColorSwatch::colorChosen, this, run);
    } else if (auto* path = qobject_cast<WPathField*>(widget)) {
        connect(path, &WPathField::pathChanged, this, run);
    }
}

void DialogForm::onDoubleClicked(int id, std::function<void()> handler)
{
    if (QTreeWidget* view = list(id))
        connect(view, &QTreeWidget::itemDoubleClicked, this, [handler = std::move(handler)] { handler(); });
}
