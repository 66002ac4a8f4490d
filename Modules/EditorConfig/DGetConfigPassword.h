#pragma once
// The configuration password prompt. It closes only when the expected password is typed (letter
// case and outer blanks do not matter) or the user cancels; a wrong password shows a refusal and
// leaves the prompt open, as often as the user tries.

#include "Modules/EditorConfig/WTemplateDialog.h"

#include <string_view>

class DGetConfigPassword : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1065;
    static constexpr int kPasswordField = 1053;
    static constexpr int kMaxTyped = 255;

    // No owner window.
    explicit DGetConfigPassword(QWidget* parent = nullptr);

    // Asks for expected (text owned by the caller): kResultOk when it was typed, kResultCancel
    // when the user cancelled or expected is null.
    int Run(const char* expected);

    // The opening: texts, the field empty and focused, expected remembered. Run calls it.
    void Open(const char* expected);

    // Whether typed, trimmed as the prompt trims it, is expected (letter case ignored).
    static bool Matches(std::string_view typed, std::string_view expected);

protected:
    bool AcceptOk() override;

private:
    const char* expected_ = nullptr;
};
