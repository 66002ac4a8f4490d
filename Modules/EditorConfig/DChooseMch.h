#pragma once
// The small dialog that picks machine types by name: several with check boxes (the types to
// export) or one from a drop-down list (the type to compare with or to copy from). The title
// and the label are message texts the caller gives.

#include "Modules/EditorConfig/WTemplateDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class DChooseMch : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 20524;
    static constexpr int kLabel = 20525;
    static constexpr int kChecks = 20526;
    static constexpr int kChoice = 20527;

    explicit DChooseMch(QWidget* parent = nullptr);

    // Opens on names: with several, the rows of preselected checked; otherwise the drop-down
    // shows names with the entry preselected[0] chosen (the first when none is given).
    void Open(std::uint32_t title, std::uint32_t label, const std::vector<std::string>& names, bool several,
              const std::vector<int>& preselected);
    // The indexes chosen in names (in list order); valid once the dialog ended with OK.
    const std::vector<int>& Chosen() const { return chosen_; }

    // Opens and runs: kResultOk with at least one index chosen, else kResultCancel.
    int Run(std::uint32_t title, std::uint32_t label, const std::vector<std::string>& names, bool several,
            const std::vector<int>& preselected);

protected:
    bool AcceptOk() override;

private:
    bool several_ = false;
    std::vector<int> chosen_;
};
