#pragma once
// A push button that leaves the style's button margin on both sides of its text. Qt's own size
// hint has room for one margin in all, so a long caption (a German one, a large font) touches
// the frame. The hint follows every later text, font and style change.

#include <QPushButton>

class WPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit WPushButton(QWidget* parent = nullptr);
    explicit WPushButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The width the text needs: the text, the margin and the frame on each side, the icon.
    int WidthForText() const;
};
