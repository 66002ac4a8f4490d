/*
 * Draws a colour swatch as a button: a button-coloured background, the colour inset by kInset
 * pixels with a shadow outline, and a focus frame while focused. A click runs Choose, which hands
 * value_ to the UI services' colour dialog, then repaints and emits colorChosen only when that
 * returns true; read-only swatches skip the dialog and take no focus.
 */
#include "controls/WColorSwatch.h"

#include "controls/ColorRef.h"
#include "controls/UiServices.h"

#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {

constexpr int kInset = 3;

} // namespace

WColorSwatch::WColorSwatch(QWidget* parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { Choose(); });
}

void WColorSwatch::SetColor(std::uint32_t value)
{
    value_ = value;
    update();
}

void WColorSwatch::SetReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

bool WColorSwatch::Choose()
{
    if (readOnly_ || !UiServices::Current().ChooseColor(this, value_))
        return false;
    update();
    emit colorChosen(value_);
    return true;
}

QSize WColorSwatch::sizeHint() const
{
    // For example, a font 13 pixels high gives side 19 and a hint of 38 by 19.
    const int side = fontMetrics().height() + 2 * kInset;
    return {2 * side, side};
}

void WColorSwatch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.fillRect(rect(), palette().color(group, QPalette::Button));
    // The extra -1 leaves room for the outline that drawRect adds past the right and bottom edge.
    const QRect swatch = rect().adjusted(kInset, kInset, -kInset - 1, -kInset - 1);
    painter.fillRect(swatch, ColorRef::ToQColor(value_));
    painter.setPen(palette().color(group, QPalette::Shadow));
    painter.drawRect(swatch);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
