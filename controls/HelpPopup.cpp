/*
 * Shows one help label at a time, like a tooltip, next to the control it explains. Show closes any
 * visible popup and builds a new one parented to the control's window. It sizes the popup with
 * word wrap, positions it with Place inside the screen's available area, and stores it in the
 * static pointer that Open returns. The popup filters every event of the application and closes on
 * the first click, key or wheel; because it is deleted on close, that pointer then becomes null.
 */
#include "controls/HelpPopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include <algorithm>

namespace {

// The widest a popup grows before its text wraps, in average characters.
constexpr int kWrapChars = 60;

int Clamp(int value, int low, int high)
{
    // When the popup is larger than the screen, high falls below low and the result is low, so the
    // popup's left or top edge lines up with the screen's.
    return high < low ? low : std::clamp(value, low, high);
}

} // namespace

HelpPopup::HelpPopup(QWidget* parent)
    : QLabel(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(kMargin);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

QPointer<HelpPopup>& HelpPopup::Open()
{
    static QPointer<HelpPopup> open;
    return open;
}

HelpPopup* HelpPopup::Current()
{
    // A closed popup is deleted later; until then it is hidden.
    HelpPopup* open = Open().data();
    return open && open->isVisible() ? open : nullptr;
}

QPoint HelpPopup::Place(const QSize& size, const QRect& anchor, const QPoint& point, const QRect& screen)
{
    const int maxX = screen.right() - size.width() + 1;
    const int maxY = screen.bottom() - size.height() + 1;
    if (anchor.isEmpty())
        return {Clamp(point.x(), screen.left(), maxX), Clamp(point.y(), screen.top(), maxY)};
    const int x = Clamp(anchor.left(), screen.left(), maxX);
    const int below = anchor.bottom() + 1 + kGap;
    // Example on a 1920x1080 screen: a 200x50 popup for an anchor at y 1040 that is 30 high gets
    // below = 1076, which would overflow, so it goes above at 1040 - 6 - 50 = 984.
    if (below + size.height() <= screen.bottom() + 1)
        return {x, below};
    const int above = anchor.top() - kGap - size.height();
    if (above >= screen.top())
        return {x, above};
    // Neither below nor above: beside it, where there is more room.
    const int y = Clamp(anchor.top(), screen.top(), maxY);
    const int right = anchor.right() + 1 + kGap;
    // Compares the free width right of the anchor with the free width to its left; a tie puts the
    // popup on the right.
    if (screen.right() + 1 - right >= anchor.left() - screen.left())
        return {Clamp(right, screen.left(), maxX), y};
    return {Clamp(anchor.left() - kGap - size.width(), screen.left(), maxX), y};
}

HelpPopup* HelpPopup::Show(QWidget* control, const QPoint& point, const QString& text)
{
    if (HelpPopup* previous = Current())
        previous->close();
    QWidget* window = control ? control->window() : nullptr;
    auto* popup = new HelpPopup(window);
    popup->setText(text);
    // Caps the width at about kWrapChars average characters plus both margins, so adjustSize wraps
    // longer text instead of growing wider.
    popup->setMaximumWidth(popup->fontMetrics().averageCharWidth() * kWrapChars + 2 * kMargin);
    popup->adjustSize();
    QRect anchor;
    if (control) {
        const QRect rect(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (rect.contains(point))
            anchor = rect;
    }
    const QScreen* screen = control ? control->screen() : QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the area is the popup's own rectangle at point; with an empty anchor,
    // Place then returns point itself.
    const QRect area = screen ? screen->availableGeometry() : QRect(point, popup->size());
    popup->move(Place(popup->size(), anchor, point, area));
    popup->show();
    Open() = popup;
    // Any click or key anywhere closes it, as a tooltip would.
    qApp->installEventFilter(popup);
    return popup;
}

bool HelpPopup::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::Wheel)
        close();
    // Closing does not stop the event here; whether it goes on is left to the base filter.
    return QLabel::eventFilter(watched, event);
}

void HelpPopup::mousePressEvent(QMouseEvent* /*event*/)
{
    close();
}

void HelpPopup::keyPressEvent(QKeyEvent* /*event*/)
{
    close();
}
