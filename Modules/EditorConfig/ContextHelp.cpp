#include "Modules/EditorConfig/ContextHelp.h"

#include "Modules/EditorConfig/SetupState.h"
#include "controls/ControlLinks.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"

#include <QApplication>
#include <QWidget>

namespace {

// The dynamic property of the modal window that holds the topic of the last help request.
constexpr char kTopicProperty[] = "ecHelpTopic";

QPoint LeftMiddle(const QWidget* control)
{
    return control->mapToGlobal(QPoint(0, control->height() / 2));
}

QPoint BelowAtMouse(const QWidget* control, const QPoint& mouse)
{
    const QPoint bottom = control->mapToGlobal(QPoint(0, control->height()));
    return QPoint(mouse.x(), bottom.y() + ContextHelp::kHoverGap);
}

} // namespace

std::optional<std::uint32_t> ContextHelp::Lookup(std::span<const HelpEntry> table, int control)
{
    for (const HelpEntry& entry : table) {
        if (entry.text == 0)
            break;
        if (entry.control == control)
            return entry.text;
    }
    return std::nullopt;
}

QWidget* ContextHelp::ControlOf(QWidget* widget, const QWidget* stopAt)
{
    for (QWidget* w = widget; w && w != stopAt; w = w->parentWidget()) {
        if (ControlLinks::Id(w) != ControlLinks::kNoId || ControlLinks::Previous(w) || ControlLinks::Next(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

int ContextHelp::ControlIdOf(QWidget* widget, const QWidget* stopAt)
{
    const QWidget* control = ControlOf(widget, stopAt);
    return control ? ControlLinks::Id(control) : 0;
}

HelpRequest ContextHelp::ControlRequest(QWidget* widget, QWidget* owner, const QPoint& globalPos)
{
    HelpRequest request;
    request.contextType = HelpRequest::kWindow;
    request.control = ControlOf(widget, owner);
    request.controlId = request.control ? ControlLinks::Id(request.control) : 0;
    if (!request.control)
        request.control = owner;
    request.mousePos = globalPos;
    return request;
}

bool ContextHelp::ShowControlHelp(const HelpRequest& request, std::span<const HelpEntry> table)
{
    QWidget* shownAt = request.control;
    std::optional<std::uint32_t> text = Lookup(table, request.controlId);
    if (!text && request.control) {
        // A control without a text of its own (a label, a frame) takes the one of the control
        // after it, which is usually what it introduces.
        shownAt = ControlLinks::Next(request.control);
        if (shownAt)
            text = Lookup(table, ControlLinks::Id(shownAt));
    }
    if (!text)
        return false;
    const bool atMouse = request.controlId == 0 || !shownAt;
    const QPoint position = atMouse ? request.mousePos : LeftMiddle(shownAt);
    // The popup is placed beside the control the text explains (the point lies on it).
    QWidget* anchor = atMouse ? request.control : shownAt;
    UiServices::Current().ShowHelpText(anchor, position, *text);
    return true;
}

bool ContextHelp::ShowHoverHelp(const HelpRequest& request, std::span<const HelpEntry> table)
{
    const std::optional<std::uint32_t> text = Lookup(table, request.controlId);
    if (!text || !request.control)
        return false;
    UiServices::Current().ShowHelpText(request.control, BelowAtMouse(request.control, request.mousePos), *text);
    return true;
}

bool ContextHelp::Handle(const HelpRequest& request, std::span<const HelpEntry> table, const char* topic)
{
    switch (request.contextType) {
    case HelpRequest::kHover:
        return ShowHoverHelp(request, table);
    case HelpRequest::kHelpButton:
        AskHost(topic);
        return true;
    default:
        if (!ShowControlHelp(request, table))
            AskHost(topic);
        return true;
    }
}

void ContextHelp::AskHost(const char* topic)
{
    const EcSettings* settings = SetupState::Library().Settings();
    if (!settings)
        return;
    // The request names the index. A host with a help viewer finds the asking page's own topic on
    // the modal window that runs (property "ecHelpTopic"), so that it can open that topic's page.
    if (QWidget* window = QApplication::activeModalWidget())
        window->setProperty(kTopicProperty, QString::fromLatin1(topic && *topic ? topic : kHostTopic));
    const EcHostCallbacks& host = settings->host;
    std::intptr_t answer = 0;
    if (host.helpTopic)
        answer = host.helpTopic(host.context, kHostTopic, kEcHelpCommand);
    if (answer != kEcHelpTopicHandled && host.applicationHelp)
        host.applicationHelp(host.context, kHostTopic, kEcHelpCommand);
}
