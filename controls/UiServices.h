#pragma once
// Message boxes, the common dialogs and help popups, reached through one small interface so
// that tests can answer them. UiServices::Current() is what the controls and pages use: the Qt
// implementation unless another one has been installed.

#include "controls/FileOpenRequest.h"

#include "support/LogFont.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

class UiServices {
public:
    // Buttons a message box answers with.
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;
    static constexpr int kIdAbort = 3;
    static constexpr int kIdRetry = 4;
    static constexpr int kIdIgnore = 5;
    static constexpr int kIdYes = 6;
    static constexpr int kIdNo = 7;

    // Message numbers of the standard boxes.
    static constexpr std::uint32_t kErrorCaption = 322;
    static constexpr std::uint32_t kQuestionCaption = 324;
    static constexpr std::uint32_t kRestartNotice = 3615;

    virtual ~UiServices() = default;

    // A message box of the given style (buttons in the low four bits, icon in the next four,
    // 0x2000 task-modal); returns the button chosen (kIdOk ...).
    virtual int ShowMessage(QWidget* parent, const QString& text, const QString& caption, unsigned style) = 0;
    // The colour dialog (full, on initial); nothing when cancelled.
    virtual std::optional<QColor> PickColor(QWidget* parent, const QColor& initial) = 0;
    // The font dialog on initial: screen fonts that exist, no vertical fonts.
    virtual std::optional<QFont> PickFont(QWidget* parent, const QFont& initial) = 0;
    virtual std::optional<QString> PickOpenFile(QWidget* parent, const FileOpenRequest& request) = 0;
    virtual std::optional<QString> PickFolder(QWidget* parent, const QString& title, const QString& start) = 0;
    // A context-help popup at a global position.
    virtual void ShowHelpPopup(QWidget* widget, const QPoint& globalPos, const QString& text) = 0;

    // Yes/no question, question icon, caption text 324: true for yes.
    bool AskQuestion(QWidget* parent, std::uint32_t textNumber);
    // The same for a question whose Yes discards or removes something: No is the default.
    bool AskDestructiveQuestion(QWidget* parent, std::uint32_t textNumber);
    // Refusal or error, stop icon, caption text 322.
    void ShowRefusal(QWidget* parent, std::uint32_t textNumber);
    // The restart notice, exclamation icon, caption text 324.
    void ShowRestartNotice(QWidget* parent, std::uint32_t textNumber = kRestartNotice);
    // Text n of the message table as a help popup.
    void ShowHelpText(QWidget* widget, const QPoint& globalPos, std::uint32_t textNumber);

    // The colour dialog on the low 24 bits of value; a chosen colour replaces them and the top
    // byte stays. False (value unchanged) when cancelled.
    bool ChooseColor(QWidget* parent, std::uint32_t& value);
    // The font dialog on font; a chosen font is merged into the record (fields the dialog did
    // not change keep their values; there are no effects controls, so underline and strike-out
    // stay). With forceItalicOff the italic byte is then 0. False when cancelled.
    bool ChooseFont(QWidget* parent, LogFont& font, bool forceItalicOff = false);

    static UiServices& Current();
    // Makes services current (null: the Qt implementation) and returns the one replaced
    // (null when that was the Qt implementation). The caller keeps ownership.
    static UiServices* Install(UiServices* services);
    // Routes the message boxes of code without a user interface (MessageBoxHook) to the
    // current services.
    static void InstallMessageBoxHook();
};
