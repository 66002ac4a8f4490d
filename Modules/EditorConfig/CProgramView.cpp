/*
 * A read-only, non-wrapping, fixed-font text view. It can draw a vertical line at a chosen column
 * over the painted text. SetColors sets the palette's text and base colours, and
 * SetColumnIndicator stores the column and repaints the viewport.
 */
#include "Modules/EditorConfig/CProgramView.h"

#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>

CProgramView::CProgramView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setMinimumHeight(fontMetrics().height() * 8);
}

void CProgramView::SetColumnIndicator(int column, const QColor& color)
{
    column_ = column;
    columnColor_ = color;
    viewport()->update();
}

void CProgramView::SetColors(const QColor& text, const QColor& background)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::Base, background);
    setPalette(colours);
}

void CProgramView::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    // Column 0 or below draws no line.
    if (column_ <= 0)
        return;
    QPainter painter(viewport());
    painter.setPen(columnColor_);
    // With a fixed-pitch font, column n starts after n − 1 character widths. For example, column
    // 73 puts the line after 72 zero widths, shifted by the scroll offset and the document margin.
    const qreal x = contentOffset().x() + document()->documentMargin() +
                    fontMetrics().horizontalAdvance(QString(column_ - 1, QLatin1Char('0')));
    painter.drawLine(QPointF(x, 0), QPointF(x, viewport()->height()));
}
