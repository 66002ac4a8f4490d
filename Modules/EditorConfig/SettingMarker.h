#pragma once
// The mark beside a control whose value differs from its factory default: a narrow bar at the
// control's left, in the space between it and its label, with a tooltip naming the default. It
// follows the control's place, size and visibility.

#include <QPointer>
#include <QWidget>

class SettingMarker : public QWidget {
    Q_OBJECT
public:
    // Shows (differs true) or hides the mark of control; tooltip names the default.
    static void Mark(QWidget* control, bool differs, const QString& tooltip);
    // The mark of control while it is shown; null otherwise.
    static SettingMarker* Of(const QWidget* control);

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
