#include "controls/CGradientStatic.h"

#include <QLinearGradient>
#include <QPainter>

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
    QLinearGradient gradient(rect().topLeft(), rect().topRight());
    gradient.setColorAt(0.0, palette().color(QPalette::Highlight));
    gradient.setColorAt(1.0, palette().color(QPalette::Window));
    painter.fillRect(rect(), gradient);
    painter.setPen(palette().color(QPalette::HighlightedText));
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
