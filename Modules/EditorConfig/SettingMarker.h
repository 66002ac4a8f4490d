#pragma once
// The mark beside a control whose value differs from its factory default: a narrow bar at the
// control's left, in the space between it and its label, with a tooltip naming the default. It
// follows the control's place, size and visibility. An entry of a list that is a setting of its
// own is marked by the same bar at the left of its row, the row's tooltip naming the default.

#include <QPointer>
#include <QWidget>

class QTreeWidget;

class SettingMarker : public QWidget {
    Q_OBJECT
public:
    // Shows (differs true) or hides the mark of control; tooltip names the default.
    static void Mark(QWidget* control, bool differs, const QString& tooltip);
    // The mark of control while it is shown; null otherwise.
    static SettingMarker* Of(const QWidget* control);

    // Marks (differs true) or unmarks the row of entry in list; tooltip names the default.
    // The list leaves room for the mark at the left of every row.
    static void MarkEntry(QTreeWidget* list, int entry, bool differs, const QString& tooltip);
    // Whether the row of entry in list is marked.
    static bool EntryMarked(const QTreeWidget* list, int entry);

    // The colour of the mark (the page tree marks pages in it too).
    static QColor Colour();

    static constexpr int kWidth = 3;
    static constexpr int kGap = 2; // between the mark and the control

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit SettingMarker(QWidget* control);
    void Follow();

    QPointer<QWidget> control_; // the mark may live above the control's page, and outlive it
    bool wanted_ = false;
};
