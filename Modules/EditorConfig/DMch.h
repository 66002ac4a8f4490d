#pragma once
// The machine types page: the list of machine types in load order, where the user picks the
// type the other machine-type pages edit, with the buttons that add, rename, remove and reorder
// types. When the host offers storing machine types in its database, each row carries a check
// box for the type's database-store flag.

#include "Modules/EditorConfig/WEditorConfigBase.h"

class QTreeWidget;

class DMch : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1036;
    enum : int {
        kGroup = 1040,
        kList = 9112,
        kMoveUp = 9104,
        kMoveDown = 9105,
        kAdd = 1039,
        kRename = 9111,
        kRemove = 1041,
        kLegendPicture = 1666,
        kLegendText = 1753,
        kExport = 20520,
        kImport = 20521,
        kCompare = 20522,
    };

    DMch();

    void LoadSettings() override;
    bool SaveSettings() override;

    QTreeWidget* List() const;
    // The enabling of the buttons for the selected row sel (-1: none).
    void EnableButtons(int sel);

protected:
    // The columns follow the width of the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Prepare();
    void FillList();
    void OnSelectionChanged();
    void SizeColumns();
    // Runs one of the list operations on the selected row.
    template <typename Operation>
    void RunOnSelection(Operation operation);
};
