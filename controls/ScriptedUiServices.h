#pragma once
// UI services for tests: records every request and answers it from queues the test fills
// beforehand, so that modal flows run without dialogs or timers. While an object lives it is
// the current services; it puts the previous ones back when it goes.
//
// A request whose queue is empty is answered as if the user had dismissed the dialog
// (Cancel, No, or OK for a box with only OK) and counted in Unanswered().

#include "controls/UiServices.h"

#include <deque>
#include <vector>

class ScriptedUiServices : public UiServices {
public:
    enum class Kind { Message, Color, Font, OpenFile, Folder, HelpPopup };

    struct Request {
        Kind kind = Kind::Message;
        QString text;    // message text, help text, dialog title
        QString caption; // message caption
        unsigned style = 0;
        QColor color;    // initial colour
        QFont font;      // initial font
        FileOpenRequest file;
        QString start;   // start folder
        QPoint position; // help popup position
        QWidget* widget = nullptr;
    };

    ScriptedUiServices();
    ~ScriptedUiServices() override;
    ScriptedUiServices(const ScriptedUiServices&) = delete;
    ScriptedUiServices& operator=(const ScriptedUiServices&) = delete;

    void AnswerMessage(int button) { messages_.push_back(button); }
    void AnswerColor(std::optional<QColor> color) { colors_.push_back(std::move(color)); }
    void AnswerFont(std::optional<QFont> font) { fonts_.push_back(std::move(font)); }
    void AnswerOpenFile(std::optional<QString> path) { files_.push_back(std::move(path)); }
    void AnswerFolder(std::optional<QString> path) { folders_.push_back(std::move(path)); }

    const std::vector<Request>& Requests() const { return requests_; }
    // Requests of one kind, in order.
    std::vector<Request> RequestsOf(Kind kind) const;
    int Unanswered() const { return unanswered_; }
    // Answers still queued.
    std::size_t Pending() const;

    // What a dismissed box of this style answers.
    static int DismissedAnswer(unsigned style);

    int ShowMessage(QWidget* parent, const QString& text, const QString& caption, unsigned style) override;
    std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) override;
    std::optional<QFont> PickFont(QWidget* parent, const QFont& initial) override;
    std::optional<QString> PickOpenFile(QWidget* parent, const FileOpenRequest& request) override;
    std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& start) override;
    void ShowHelpPopup(QWidget* widget, const QPoint& globalPos, const QString& text) override;

private:
    Request& Record(Kind kind, QWidget* widget);
    template <typename Answer>
    Answer Next(std::deque<Answer>& queue, Answer dismissed);

    UiServices* previous_;
    std::vector<Request> requests_;
    std::deque<int> messages_;
    std::deque<std::optional<QColor>> colors_;
    std::deque<std::optional<QFont>> fonts_;
    std::deque<std::optional<QString>> files_;
    std::deque<std::optional<QString>> folders_;
    int unanswered_ = 0;
};
