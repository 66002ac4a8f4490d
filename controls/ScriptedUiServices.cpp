/*
 * Acts as a test double for the UI services: it records every call as a Request and answers from
 * per-kind queues that the test fills. The constructor installs the object as the current services
 * and the destructor reinstalls whatever it replaced, so nested objects need to end in reverse
 * order of creation to restore each previous one. Each picker takes the front of its queue; an
 * empty queue yields the dismissed answer and counts as unanswered. Help popups are recorded but
 * take no answer.
 */
#include "controls/ScriptedUiServices.h"

namespace {

constexpr unsigned kButtonMask = 0x0F;

// The answer of a dismissed box, by its button set (the style's low four bits): OK for OK
// alone, Cancel where there is one, No for yes/no, Abort for abort/retry/ignore.
constexpr int kDismissedAnswers[] = {UiServices::kIdOk,     UiServices::kIdCancel, UiServices::kIdAbort,
                                     UiServices::kIdCancel, UiServices::kIdNo,     UiServices::kIdCancel};

} // namespace

ScriptedUiServices::ScriptedUiServices()
    : previous_(UiServices::Install(this))
{
}

ScriptedUiServices::~ScriptedUiServices()
{
    UiServices::Install(previous_);
}

std::vector<ScriptedUiServices::Request> ScriptedUiServices::RequestsOf(Kind kind) const
{
    std::vector<Request> found;
    for (const Request& request : requests_)
        if (request.kind == kind)
            found.push_back(request);
    return found;
}

std::size_t ScriptedUiServices::Pending() const
{
    return messages_.size() + colors_.size() + fonts_.size() + files_.size() + folders_.size();
}

int ScriptedUiServices::DismissedAnswer(unsigned style)
{
    const unsigned set = style & kButtonMask;
    // Sets outside the table answer OK, as a box with OK alone would.
    return set < std::size(kDismissedAnswers) ? kDismissedAnswers[set] : kIdOk;
}

template <typename Answer>
Answer ScriptedUiServices::Next(std::deque<Answer>& queue, Answer dismissed)
{
    if (queue.empty()) {
        ++unanswered_;
        return dismissed;
    }
    // Swapping moves the queued answer into the return value before the front is dropped.
    std::swap(dismissed, queue.front());
    queue.pop_front();
    return dismissed;
}

ScriptedUiServices::Request& ScriptedUiServices::Record(Kind kind, QWidget* widget)
{
    // The reference stays valid only until the next Record, since a later emplace_back may move
    // the vector's elements; each caller fills it at once.
    Request& request = requests_.emplace_back();
    request.kind = kind;
    request.widget = widget;
    return request;
}

int ScriptedUiServices::ShowMessage(QWidget* parent, const QString& text, const QString& caption, unsigned style)
{
    Request& request = Record(Kind::Message, parent);
    request.text = text;
    request.caption = caption;
    request.style = style;
    // The dismissed answer follows the style: an empty queue answers a Yes/No box (set 4) with No.
    return Next(messages_, DismissedAnswer(style));
}

std::optional<QColor> ScriptedUiServices::PickColor(QWidget* parent, const QColor& initial)
{
    Record(Kind::Color, parent).color = initial;
    return Next<std::optional<QColor>>(colors_, std::nullopt);
}

std::optional<QFont> ScriptedUiServices::PickFont(QWidget* parent, const QFont& initial)
{
    Record(Kind::Font, parent).font = initial;
    return Next<std::optional<QFont>>(fonts_, std::nullopt);
}

std::optional<QString> ScriptedUiServices::PickOpenFile(QWidget* parent, const FileOpenRequest& request)
{
    Request& recorded = Record(Kind::OpenFile, parent);
    recorded.text = request.title;
    recorded.file = request;
    return Next<std::optional<QString>>(files_, std::nullopt);
}

std::optional<QString> ScriptedUiServices::PickFolder(QWidget* parent, const QString& title, const QString& start)
{
    Request& request = Record(Kind::Folder, parent);
    request.text = title;
    request.start = start;
    return Next<std::optional<QString>>(folders_, std::nullopt);
}

void ScriptedUiServices::ShowHelpPopup(QWidget* widget, const QPoint& globalPos, const QString& text)
{
    Request& request = Record(Kind::HelpPopup, widget);
    request.text = text;
    request.position = globalPos;
}
