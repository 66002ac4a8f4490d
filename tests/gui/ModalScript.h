#pragma once
// Acts on the modal dialogs that a call opens, one step per dialog as it comes up: the test
// queues what to do with the first, the second ... modal window, the script runs each step once
// that window is the active modal widget, and records the class of every window it met.

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ModalScript {
public:
    using Step = std::function<void(QDialog&)>;

    ModalScript()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    // What to do with the next modal window; a window without a step is cancelled.
    void Then(Step step) { steps_.push_back(std::move(step)); }

    const std::vector<std::string>& Seen() const { return seen_; }

private:
    void Poll()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || dialog == last_)
            return;
        last_ = dialog;
        seen_.push_back(dialog->metaObject()->className());
        Step step = steps_.empty() ? Step([](QDialog& d) { d.reject(); }) : std::move(steps_.front());
        if (!steps_.empty())
            steps_.pop_front();
        step(*dialog);
    }

    QTimer timer_;
    std::deque<Step> steps_;
    std::vector<std::string> seen_;
    QPointer<QDialog> last_; // null once that window is gone, whatever comes at its address
};
