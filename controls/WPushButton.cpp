#include "controls/WPushButton.h"

#include <QStyle>

#include <algorithm>

WPushButton::WPushButton(QWidget* parent)
    : QPushButton(parent)
{
}

WPushButton::WPushButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
}

int WPushButton::WidthForText() const
{
    if (text().isEmpty())
        return 0;
    const QStyle* buttonStyle = style();
    const int margin = buttonStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    const int frame = buttonStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    // A default button may draw an indicator around its frame.
    const int indicator =
        autoDefault() || isDefault() ? buttonStyle->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, this) : 0;
    // The icon stands before the text with a small gap, as QPushButton lays it out.
    const int iconWidth = icon().isNull() ? 0 : iconSize().width() + 4;
    const int textWidth = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return textWidth + 2 * (margin + frame + indicator) + iconWidth;
}

QSize WPushButton::sizeHint() const
{
    QSize hint = QPushButton::sizeHint();
    hint.setWidth(std::max(hint.width(), WidthForText()));
    return hint;
}

QSize WPushButton::minimumSizeHint() const
{
    QSize hint = QPushButton::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), WidthForText()));
    return hint;
}
