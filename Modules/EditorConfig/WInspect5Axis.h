#pragma once
// The five-axis machine setup: one list of every known machine (the user's, then the templates
// in millimetres and in inches), the kinematic type of the selected machine with its axis
// choices, lengths and travel limits, or all vectors in the free form, and Add, Rename, Delete.
// Template machines are shown read-only; Add copies one into an editable user machine. Edits of
// a user machine reach its list entry at once and the user list file only on OK; Cancel drops
// them all.

#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "Modules/EditorConfig/Mch5AxisList.h"
#include "Modules/EditorConfig/WTemplateDialog.h"

#include <optional>
#include <string>

class WInspect5Axis : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1081;
    enum : int {
        kGroup = 1040,
        kMachineList = 1092,
        kAdd = 1039,
        kDelete = 1003,
        kRename = 9111,
        kTypeList = 1083,
        kDetailsIcon = 1119,
        kAxis1List = 1089,
        kMin1 = 1062,
        kMax1 = 1063,
        kRecogniseIcon = 1120,
        kAxis2List = 1090,
        kMin2 = 1064,
        kMax2 = 1065,
        kL1Label = 1107,
        kL1 = 1059,
        kL2Label = 1106,
        kL2 = 1060,
        kAxis1DirectionX = 1093, // detail fields: 1093 to 1104 (axes and offsets), 1108 to 1110 (tool)
        kToolZ = 1110,
        kPicture = 1087,
        kTopLine = 1111,
        kBottomLine = 1112,
    };
    // A limit field left empty stands for no limit.
    static constexpr double kNoLimit = 1e11;

    explicit WInspect5Axis(QWidget* parent = nullptr);
    ~WInspect5Axis() override;

    // Runs the dialog on machine: kResultOk with the chosen machine copied into it (its
    // fingerprint set), or kResultCancel with it unchanged.
    int Run(Mch5Axis& machine);
    // The same on a five-axis string, as the backplot page keeps it: on OK fiveAxis holds the
    // chosen machine's string. kResultCancel without a window when fiveAxis is no machine.
    static int RunOnString(QWidget* parent, std::string& fiveAxis);

    // The opening on machine (remembered as the caller's record). Run calls it.
    void Open(Mch5Axis& machine);

    // What the dialog holds, for its callers' checks.
    const Mch5AxisList& Machines() const { return machines_; }
    int UserCount() const { return userCount_; }
    const Mch5Axis& Working() const { return working_; }

    // The number display: "%.*f", then trailing zeros and a trailing separator removed.
    static std::string FormatNumber(double value, int decimals);

protected:
    bool AcceptOk() override;

private:
    struct BusyScope;

    void BuildTypeList();
    void ConnectHandlers();
    void OnEdited();
    void OnMachineSelected();
    void OnAdd();
    void OnRename();
    void OnDelete();

    // Puts record into the controls, recognising its type.
    void Show(const Mch5Axis& record);
    // Reads the controls into the working record (and the selected user entry). With validate,
    // a wrong axis choice takes the focus and gives false.
    bool Refresh(bool validate);

    void ShowType(int type);
    void FillAxisLists(bool freeForm);
    void ApplyReadOnly(bool readOnly);
    void ShowDetails(bool visible);
    void WriteVectors(const Mch5Axis& record);
    void ClearVectors();
    void ReadVectors(Mch5Axis& record) const;
    void ShowLimits(int minField, int maxField, const RotaryAxis& axis);
    double ReadLimit(int field) const;
    double ReadNumber(int field) const;
    void SetField(int field, const std::string& text);
    void SyncMachineCombo();
    bool IsUserEntry(int index) const { return index >= 0 && index < userCount_; }

    Mch5Axis* caller_ = nullptr;
    Mch5Axis working_;
    Mch5AxisList machines_;
    int userCount_ = 0;
    std::optional<int> shownType_;
    std::optional<bool> readOnlyShown_;
    bool busy_ = false;
    bool details_ = false;
    bool ready_ = false;
};
