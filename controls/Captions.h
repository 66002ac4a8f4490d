#pragma once
// Captions from the host's message table. Every operation does nothing (and returns false)
// while no message table is bound, so the template texts stay.

#include <QString>

#include <cstdint>

class QTreeWidget;
class QWidget;

class Captions {
public:
    // Sets the control's own text to text n: a button's or static's text, a group box's
    // title, an edit's contents, a list's first column title, a window's title.
    static bool SetText(QWidget* control, std::uint32_t n, bool removeAmpersands = false);
    // Sets the label in front of the control (the window before it) to text n; false when
    // there is no such window.
    static bool SetLabel(QWidget* control, std::uint32_t n, bool removeAmpersands = false);
    // Appends text n as an item to a drop-down list, list box or list view.
    static bool AddItem(QWidget* list, std::uint32_t n);
    static bool SetColumnTitle(QTreeWidget* list, int column, std::uint32_t n);
    static bool SetToolTip(QWidget* control, std::uint32_t n);

    // Shows a window text (mnemonic marks as the window system reads them) in the control,
    // whatever kind of control it is. False for a kind that shows no text.
    static bool ShowText(QWidget* control, const QString& text);
};
