#pragma once
// The dialog that gives a machine type a new name. A name taken by another type (letter case
// ignored) is refused; the type's own name in other letter case is accepted.

#include "Modules/EditorConfig/WTemplateDialog.h"

#include <string>
#include <vector>

class DRenameMch : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1057;
    static constexpr int kNameField = 1046;

    explicit DRenameMch(QWidget* parent = nullptr);

    // Runs the dialog on name, which receives the new name on OK. kResultCancel at once when an
    // argument is missing.
    int Run(std::string* name, const std::vector<std::string>* names);

    // The opening: texts, the field holding name, all of it selected.
    void Open(const std::string& name, const std::vector<std::string>& names);
    const std::string& Name() const { return name_; }

protected:
    bool AcceptOk() override;

private:
    std::string original_;
    std::vector<std::string> names_;
    std::string name_;
};
