#include "controls/CGradientStatic.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kMargin = 4;

} // namespace

CGradientStatic::CGradientStatic(QWidget* parent)
    : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CGradientStatic::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text()) + 2 * kMargin, metrics.height() + 2 * kMargin};
}

QSize CGradientStatic::minimumSizeHint() const
{
    return {2 * kMargin, fontMetrics().height() + 2 * kMargin};
}

void CGradientStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    // The fade starts behind the end of the text, so the whole text stands on the
    // highlight colour that its pen is made for, however long the title is.
    const int textEnd = kMargin + fontMetrics().horizontalAdvance(shown) + kMargin;
    const double solid = width() > 0 ? std::clamp(double(textEnd) / width(), 0.0, 1.0) : 1.0;
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0.0, palette().color(QPalette::Highlight));
    gradient.setColorAt(solid, palette().color(QPalette::Highlight));
    if (solid < 1.0)
        gradient.setColorAt(1.0, palette().color(QPalette::Window));
    painter.fillRect(rect(), gradient);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, shown);
}
