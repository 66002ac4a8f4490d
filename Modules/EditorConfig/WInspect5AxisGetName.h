#pragma once
// Asks for the name of a five-axis machine: "New 5-axis machine" when adding, "Rename 5-axis
// machine" when a name is preset. OK with an empty (or blank) name keeps the prompt open.

#include "Modules/EditorConfig/WTemplateDialog.h"

#include <string>

class WInspect5AxisGetName : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1100;
    static constexpr int kNameField = 1046;

    explicit WInspect5AxisGetName(QWidget* parent = nullptr);

    // Runs the prompt on *name (the preset; empty when adding): kResultOk with the cleaned name in
    // *name, or kResultCancel with *name unchanged. A null name cancels at once.
    int Run(std::string* name);

    // The opening: title, label, the preset in the field with the caret at its end. Run calls it.
    void Open(const std::string& preset);

protected:
    bool AcceptOk() override;

private:
    std::string* name_ = nullptr;
};
