/*
 * Implements the page contract: a page loads its settings only on its first showing, lets the page
 * react through OnShowPage or QueryShowPage, and then records its state, updates its controls and
 * sets its visibility in FinishShowPage. Saving skips a page that was never loaded. The event
 * handlers turn What's-This clicks and F1 into help requests answered by OnHelp, and swallow Enter
 * and Escape. When Tab would leave the page, focus goes to the setup window's OK button.
 */
#include "Modules/EditorConfig/WConfigBase.h"

#include "controls/ControlLinks.h"

#include <QAbstractButton>
#include <QCursor>
#include <QHelpEvent>
#include <QKeyEvent>

WConfigBase::WConfigBase(int templateNumber)
    : QWidget(nullptr)
    , templateNumber_(templateNumber)
{
}

WConfigBase::~WConfigBase() = default;

// The base accepts every show or hide once the page has reacted through OnShowPage. An override
// that returns false stops ShowPageChecked before the state or the visibility changes.
bool WConfigBase::QueryShowPage(bool show, int /*reserved*/)
{
    OnShowPage(show);
    return true;
}

void WConfigBase::RestoreDefaults()
{
    SetDefaults();
    UpdateControls();
}

// LoadSettings runs before OnShowPage, so the page's reaction sees filled controls. FinishShowPage
// clears notLoaded only afterwards, so on the first showing OnShowPage still sees notLoaded as
// true.
void WConfigBase::ShowPage(bool show)
{
    if (show && notLoaded)
        LoadSettings();
    OnShowPage(show);
    FinishShowPage(show);
}

void WConfigBase::FinishShowPage(bool show)
{
    shown = show;
    notLoaded = false;
    if (show) {
        // The enabling is brought up to date before the page becomes visible.
        UpdateControls();
        if (isHidden())
            QWidget::show();
    } else if (!isHidden()) {
        hide();
    }
}

bool WConfigBase::ShowPageChecked(bool show, int reserved)
{
    if (show && notLoaded)
        LoadSettings();
    if (!QueryShowPage(show, reserved))
        return false;
    FinishShowPage(show);
    return true;
}

// A page that was never loaded reports success and stores nothing. Otherwise OnShowPage(false)
// first gives the page the same store it gets when it is left, and then SaveSettings stores.
bool WConfigBase::SaveIfLoaded()
{
    if (notLoaded)
        return true;
    OnShowPage(false);
    return SaveSettings();
}

bool WConfigBase::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::QueryWhatsThis:
        event->accept(); // every control of a page has help, or leads to the host's topic
        return true;
    case QEvent::WhatsThis: {
        const auto* help = static_cast<QHelpEvent*>(event);
        // childAt takes page coordinates. A click on the page's empty area falls back to the page
        // itself.
        QWidget* clicked = childAt(help->pos());
        RequestHelpFor(clicked ? clicked : this, help->globalPos());
        event->accept();
        return true;
    }
    default:
        return QWidget::event(event);
    }
}

void WConfigBase::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // a page has nothing to confirm or cancel; the setup window stays open
        return;
    case Qt::Key_F1:
        if (event->modifiers() == Qt::NoModifier) {
            QWidget* focus = focusWidget();
            // F1 counts only with no modifier. The focused widget is used only if it lies inside
            // this page; otherwise the page asks for its own help, placed at the cursor.
            RequestHelpFor(focus && isAncestorOf(focus) ? focus : this, QCursor::pos());
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void WConfigBase::RequestHelpFor(QWidget* widget, const QPoint& globalPos)
{
    OnHelp(ContextHelp::ControlRequest(widget, this, globalPos));
}

QWidget* WConfigBase::NextTabStop(bool next) const
{
    QWidget* focus = window()->focusWidget();
    if (!focus || !isAncestorOf(focus))
        return nullptr;
    // This walks Qt's focus chain from the focused control. Reaching null, coming back round to
    // the start, or reaching a widget outside the page all mean that Tab would leave.
    for (QWidget* w = focus;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == focus || !isAncestorOf(w))
            return nullptr; // Tab would leave the page
        if (w->isVisibleTo(window()) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy())
            return w;
    }
}

QWidget* WConfigBase::SetupOkButton() const
{
    if (!parentWidget() || !parentWidget()->parentWidget())
        return nullptr;
    // The search takes the first button whose id is kOkButtonId and that lies outside this page,
    // so a page control with the same id is never taken.
    for (QAbstractButton* button : window()->findChildren<QAbstractButton*>())
        if (ControlLinks::Id(button) == kOkButtonId && !isAncestorOf(button))
            return button;
    return nullptr;
}

bool WConfigBase::focusNextPrevChild(bool next)
{
    QWidget* focus = window()->focusWidget();
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    if (QWidget* target = NextTabStop(next)) {
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    if (QWidget* ok = SetupOkButton()) {
        // The window is activated first so that the focus set on OK takes effect. Only with no OK
        // button does Qt's own focus chain decide.
        window()->activateWindow();
        ok->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}
