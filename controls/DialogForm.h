#pragma once
// The controls that DialogBuilder made from a dialog template, found by identifier:
//   form->control(1046), form->edit(1046), form->spin(1043) ...
// It also reads and writes control values in the 8-bit text of the settings, sets the
// template's captions from the message table, and routes control notifications to handlers,
// so that a page consists of its template table and its handlers.
//
// The form is a child of the widget it was built into and dies with it.

#include "controls/DialogTemplate.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CGradientStatic;
class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSlider;
class QTreeWidget;
class QWidget;
class WAutoCheckbox;
class WColorSwatch;
class WEditAscii;
class WIconButton;
class WPathField;
class WSpinValue;

class DialogForm : public QObject {
    Q_OBJECT
public:
    static constexpr std::size_t kDefaultMaxChars = 1023;

    const DialogTemplate& dialogTemplate() const { return template_; }
    QWidget* host() const { return host_; }

    // The control with identifier id; null when there is none (and for kNoControlId).
    QWidget* control(int id) const;
    template <typename T>
    T* control(int id) const
    {
        return qobject_cast<T*>(control(id));
    }
    // Typed accessors: null when id names no control of that kind.
    QLabel* label(int id) const;
    QLineEdit* edit(int id) const; // also the edit of a pattern field
    WEditAscii* editAscii(int id) const;
    WSpinValue* spin(int id) const;
    QAbstractButton* button(int id) const; // push, icon and radio buttons, check boxes
    WAutoCheckbox* autoCheckbox(int id) const;
    WIconButton* iconButton(int id) const;
    QComboBox* combo(int id) const;
    QTreeWidget* list(int id) const; // list and tree views
    QSlider* slider(int id) const;
    WColorSwatch* swatch(int id) const;
    WPathField* pathField(int id) const;
    QGroupBox* groupBox(int id) const;
    CGradientStatic* gradientCaption(int id) const;

    // The template row of a control; null when there is none.
    const ControlTemplate* templateOf(int id) const;
    // The window before the control (its label).
    QWidget* labelOf(int id) const;
    // Every control in template order.
    std::vector<QWidget*> controls() const;

    // Replaces template texts by message-table texts (captions, tooltips, the window title).
    // Does nothing while no message table is bound.
    void applyCaptions();

    // The text of an edit, drop-down, label, button, group box or path field in 8-bit text,
    // at most maxChars characters.
    std::string text(int id, std::size_t maxChars = kDefaultMaxChars) const;
    // Shows 8-bit text in the control (a drop-down list without an edit field keeps its
    // selection: choose its item with setCurrentIndex).
    void setText(int id, std::string_view bytes);
    // Shows a stored value in an edit: the limit on typing never cuts it. An edit whose
    // value is longer than its limit takes the value's length as its limit until a shorter
    // value is shown; other controls as setText.
    void showStored(int id, std::string_view bytes);
    // The typing limit an edit was built with (0: none known).
    int typingLimit(int id) const;
    bool isChecked(int id) const;
    void setChecked(int id, bool checked);
    // Selected item of a drop-down or list view; -1 for none.
    int currentIndex(int id) const;
    void setCurrentIndex(int id, int index);
    void setEnabled(int id, bool enabled);
    void setVisible(int id, bool visible);

    // Runs handler on clicks of a button or check box.
    void onClicked(int id, std::function<void()> handler);
    // Runs handler when the value changes: an edit's text (and a pattern field's mode), a
    // drop-down's selection or edit text, a list's current item, a slider's value, a swatch's
    // chosen colour.
    void onChanged(int id, std::function<void()> handler);
    // Runs handler on a double click on an item of a list view.
    void onDoubleClicked(int id, std::function<void()> handler);

signals:
    // The mouse rests on an automatic check box: show the help text of controlId.
    void hoverHelp(int controlId, QPoint globalPos);

private:
    friend class DialogBuilder;

    struct Entry {
        const ControlTemplate* row;
        QWidget* widget;
    };

    DialogForm(QWidget* host, const DialogTemplate& dialogTemplate);
    void Register(const ControlTemplate& row, QWidget* widget);

    DialogTemplate template_;
    QWidget* host_;
    std::vector<Entry> entries_;                   // template order
    std::unordered_map<int, std::size_t> byId_;    // first row of each identifier
};
