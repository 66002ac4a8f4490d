/*
 * Shows a path in a sunken frame, shortened to fit the current width each time it is drawn.
 * SetPath stores the path, makes it the tooltip and repaints, emitting pathChanged only when the
 * text differs. paintEvent asks ShownText, which measures with the widget's font and hands the
 * width left inside the margins to the static Shorten, so Shorten can be driven by any width
 * function.
 */
#include "controls/WPathField.h"

#include <QPainter>

namespace {

const QString kEllipsis = QStringLiteral("...");
constexpr int kTextMargin = 3;
constexpr int kHintCharacters = 32;

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

// End of the root that a shortened path keeps: the leading separators and the first
// component with the separator after it ("C:\", "/home/", "\\server\"); -1 when there is none.
qsizetype RootEnd(const QString& path)
{
    qsizetype pos = 0;
    while (pos < path.size() && IsSeparator(path.at(pos)))
        ++pos;
    while (pos < path.size() && !IsSeparator(path.at(pos)))
        ++pos;
    // For example, "C:\a" gives 3 and "/home/x" gives 6, while "abc" or "C:", with nothing after
    // the component, has no root and gives -1.
    return pos < path.size() ? pos + 1 : -1;
}

// text cut at the end until it fits with "..." after it.
QString CutAtEnd(const QString& text, int available, const std::function<int(const QString&)>& widthOf)
{
    // Tries prefixes from one character shorter than the text down to one character; if none fits,
    // only "..." is left, even when that is wider than available.
    for (qsizetype keep = text.size() - 1; keep > 0; --keep) {
        QString candidate = text.left(keep) + kEllipsis;
        if (widthOf(candidate) <= available)
            return candidate;
    }
    return kEllipsis;
}

} // namespace

WPathField::WPathField(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void WPathField::SetPath(const QString& path)
{
    const bool changed = path != path_;
    path_ = path;
    setToolTip(path);
    update();
    if (changed)
        emit pathChanged();
}

QString WPathField::ShownText() const
{
    const QFontMetrics metrics = fontMetrics();
    const int available = contentsRect().width() - 2 * kTextMargin;
    return Shorten(path_, available, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); });
}

QString WPathField::Shorten(const QString& path, int available, const std::function<int(const QString&)>& widthOf)
{
    if (widthOf(path) <= available)
        return path;
    const qsizetype rootEnd = RootEnd(path);
    if (rootEnd >= 0) {
        // Each later separator keeps less of the tail; the first that fits keeps the most.
        for (qsizetype pos = rootEnd + 1; pos < path.size(); ++pos) {
            // Only the first separator of a run starts a tail, so "a//b" is tried once.
            if (!IsSeparator(path.at(pos)) || IsSeparator(path.at(pos - 1)))
                continue;
            // For example, "C:\a\b\c" first tries "C:\...\b\c", then "C:\...\c".
            QString candidate = path.left(rootEnd) + kEllipsis + path.mid(pos);
            if (widthOf(candidate) <= available)
                return candidate;
        }
    }
    qsizetype lastSeparator = path.size() - 1;
    while (lastSeparator >= 0 && !IsSeparator(path.at(lastSeparator)))
        --lastSeparator;
    // Without a root or any fitting tail, the last component keeps its separator, as in "...\c"; a
    // path with no separator is kept whole here.
    const QString tail = lastSeparator >= 0 ? kEllipsis + path.mid(lastSeparator) : path;
    if (widthOf(tail) <= available)
        return tail;
    return CutAtEnd(tail, available, widthOf);
}

QSize WPathField::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int frame = 2 * frameWidth();
    return {metrics.averageCharWidth() * kHintCharacters + frame + 2 * kTextMargin,
            metrics.height() + frame + 2 * kTextMargin};
}

QSize WPathField::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int frame = 2 * frameWidth();
    // The minimum width is room for "..." alone, the shortest form Shorten returns.
    return {metrics.horizontalAdvance(kEllipsis) + frame + 2 * kTextMargin, metrics.height() + frame + 2 * kTextMargin};
}

void WPathField::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect area = contentsRect().adjusted(kTextMargin, 0, -kTextMargin, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, ShownText());
}
