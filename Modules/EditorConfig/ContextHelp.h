#pragma once
// The help routine every page and dialog shares: a request from a control (F1, What's-This),
// a hover request from an automatic check box, or the setup window's Help button. Control help
// shows the control's numbered help text as a popup; everything else asks the host for a help
// topic.

#include <QPoint>

#include <cstdint>
#include <optional>
#include <span>

class QWidget;

// One row of a page's context table: a control and the number of its help text. A table ends at
// its last row or at the first row whose text is 0.
struct HelpEntry {
    int control;
    std::uint32_t text;
};

struct HelpRequest {
    // Context types of a request.
    static constexpr unsigned kWindow = 1;         // F1 or What's-This on a control
    static constexpr unsigned kHelpButton = 0xBEEF; // the setup window's Help button
    static constexpr unsigned kHover = 0xBABE;      // the mouse rests on an automatic check box

    unsigned contextType = kWindow;
    int controlId = 0;          // 0: the page or dialog itself
    QWidget* control = nullptr; // the control asked about (kWindow, kHover)
    QPoint mousePos;            // global mouse position at the request
};

class ContextHelp {
public:
    // Gap between a hovered check box and its help popup.
    static constexpr int kHoverGap = 15;
    // The topic the host is asked for, whatever topic the page names.
    static constexpr char kHostTopic[] = "index";

    // Answers request with table; topic names the page's help topic. Returns false when nothing
    // was shown and the host was not asked (a hover over a control without help).
    static bool Handle(const HelpRequest& request, std::span<const HelpEntry> table, const char* topic);

    // The help text of control in table.
    static std::optional<std::uint32_t> Lookup(std::span<const HelpEntry> table, int control);

    // Asks the host of the bound settings record for a help topic (message 0x42A); when the host
    // does not answer 717, asks the application's own help. topic is accepted but not sent.
    static void AskHost(const char* topic);

    // The request of F1 or What's-This on widget, a child of owner (the page or dialog): the
    // control widget belongs to, or owner itself with identifier 0.
    static HelpRequest ControlRequest(QWidget* widget, QWidget* owner, const QPoint& globalPos);

    // The identifier of the control that widget belongs to: the widget itself or the nearest
    // parent made from a template row; 0 for the page or dialog (stopAt) and anything else.
    static int ControlIdOf(QWidget* widget, const QWidget* stopAt);
    // The template-made widget that widget belongs to (itself or a parent below stopAt).
    static QWidget* ControlOf(QWidget* widget, const QWidget* stopAt);

private:
    static bool ShowControlHelp(const HelpRequest& request, std::span<const HelpEntry> table);
    static bool ShowHoverHelp(const HelpRequest& request, std::span<const HelpEntry> table);
};
