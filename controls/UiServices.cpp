/*
 * Holds the single installed services pointer that Current reads, falling back to a function-local
 * Qt implementation. The standard question, refusal, notice, help, colour and font helpers are
 * built on the virtual calls, so an installed test double sees and answers them too. The message
 * box hook sends code without widgets through the same Current.
 */
#include "controls/UiServices.h"

#include "controls/AnsiText.h"
#include "controls/ColorRef.h"
#include "controls/FontConversion.h"
#include "controls/QtUiServices.h"

#include "support/MessageBoxHook.h"

namespace {

UiServices* installed = nullptr;

int ShowThroughCurrentServices(const char* text, const char* caption, unsigned style)
{
    // A null text or caption becomes an empty string, and the box has no parent window.
    return UiServices::Current().ShowMessage(nullptr, AnsiText::ToQString(text ? text : ""),
                                             AnsiText::ToQString(caption ? caption : ""), style);
}

} // namespace

UiServices& UiServices::Current()
{
    static QtUiServices qtServices;
    // The Qt services are constructed on the first call, even when another implementation is
    // installed.
    return installed ? *installed : qtServices;
}

UiServices* UiServices::Install(UiServices* services)
{
    UiServices* previous = installed;
    installed = services;
    return previous;
}

void UiServices::InstallMessageBoxHook()
{
    MessageBoxHook::Install(ShowThroughCurrentServices);
}

bool UiServices::AskQuestion(QWidget* parent, std::uint32_t textNumber)
{
    // Any answer other than Yes, including a dismissed box, counts as no.
    return ShowMessage(parent, AnsiText::Message(textNumber), AnsiText::Message(kQuestionCaption),
                       MessageBoxHook::kQuestion) == kIdYes;
}

bool UiServices::AskDestructiveQuestion(QWidget* parent, std::uint32_t textNumber)
{
    return ShowMessage(parent, AnsiText::Message(textNumber), AnsiText::Message(kQuestionCaption),
                       MessageBoxHook::kDestructiveQuestion) == kIdYes;
}

void UiServices::ShowRefusal(QWidget* parent, std::uint32_t textNumber)
{
    ShowMessage(parent, AnsiText::Message(textNumber), AnsiText::Message(kErrorCaption), MessageBoxHook::kStop);
}

void UiServices::ShowRestartNotice(QWidget* parent, std::uint32_t textNumber)
{
    ShowMessage(parent, AnsiText::Message(textNumber), AnsiText::Message(kQuestionCaption),
                MessageBoxHook::kExclamation);
}

void UiServices::ShowHelpText(QWidget* widget, const QPoint& globalPos, std::uint32_t textNumber)
{
    ShowHelpPopup(widget, globalPos, AnsiText::Message(textNumber));
}

bool UiServices::ChooseColor(QWidget* parent, std::uint32_t& value)
{
    const std::optional<QColor> chosen = PickColor(parent, ColorRef::ToQColor(value));
    if (!chosen || !chosen->isValid())
        return false;
    value = ColorRef::FromQColor(*chosen, value);
    return true;
}

bool UiServices::ChooseFont(QWidget* parent, LogFont& font, bool forceItalicOff)
{
    const QFont offered = FontConversion::InWholePoints(FontConversion::ToQFont(font));
    std::optional<QFont> chosen = PickFont(parent, offered);
    if (!chosen)
        return false;
    // Restored from the offered font, so the merge cannot clear them whatever the dialog returned.
    chosen->setUnderline(offered.underline());
    chosen->setStrikeOut(offered.strikeOut());
    font = FontConversion::FromQFont(*chosen, offered, font);
    // Applied after the merge, so it overrides any italic chosen in the dialog.
    if (forceItalicOff)
        font.italic = 0;
    return true;
}
