#pragma once
// The dialog that names a new machine type and chooses what it starts from: an existing type,
// a template file of the installation or one of the four basic kinds. A name already taken by
// a type or a kind (letter case ignored) is refused; templates do not take names.

#include "Modules/EditorConfig/WTemplateDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class DAddMch : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1056;
    static constexpr int kNameField = 1046;
    static constexpr int kOriginList = 1038;
    // The texts of the four kinds, in list order, and the BASICTYPE each one stands for.
    struct Kind {
        std::uint32_t text;
        std::int32_t basicType;
    };
    static const Kind kKinds[4];

    explicit DAddMch(QWidget* parent = nullptr);

    // Runs the dialog; name and origin receive the results on OK. origin is a template's path
    // when a template was chosen, otherwise the chosen entry's text. kResultCancel at once when
    // an argument is missing.
    int Run(std::string* name, std::string* origin, const char* preselected, const std::vector<std::string>* names);

    // The opening: texts, the origin list filled, preselected chosen, the name field focused.
    void Open(const std::string& preselected, const std::vector<std::string>& names);
    const std::string& Name() const { return name_; }
    const std::string& Origin() const { return origin_; }

protected:
    bool AcceptOk() override;

private:
    void FillOrigins(const std::vector<std::string>& names);
    // Whether name is taken: an existing type or a kind, or a file already at its path.
    bool Taken(const std::string& name) const;

    std::string name_;
    std::string origin_;
};
