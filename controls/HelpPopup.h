#pragma once
// The context-help popup: a numbered help text in a small framed window beside the control it
// explains, never on it, so that the user still sees what the text is about. It closes on the
// next click or key.

#include <QLabel>
#include <QPointer>

class HelpPopup : public QLabel {
    Q_OBJECT
public:
    // Room between the control and the popup, and the text's margins.
    static constexpr int kGap = 6;
    static constexpr int kMargin = 10;

    // Where a popup of size goes on screen: below anchor, else above it, else beside it on the
    // side with more room, moved into the screen. An empty anchor: at point (its top-left).
    static QPoint Place(const QSize& size, const QRect& anchor, const QPoint& point, const QRect& screen);

    // Shows text for control (null: at point only); anchored to control when point lies on it.
    // Replaces a popup that is still open.
    static HelpPopup* Show(QWidget* control, const QPoint& point, const QString& text);

    // The popup that is open, null when none.
    static HelpPopup* Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit HelpPopup(QWidget* parent);
    static QPointer<HelpPopup>& Open();
};
