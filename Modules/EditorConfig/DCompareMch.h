#pragma once
// Shows every setting in which two machine types differ, grouped by the page that edits it
// (the page's title as group row), each by the page's caption for it (its key in the tip; the
// key alone where no page binds it) with both values as the page shows them (a switch on or off,
// a list's item, a colour as "#RRGGBB" beside its swatch with the options of a colour entry). A double click on a setting closes the
// dialog and names that page and control (PageToShow, ControlToShow), which the caller shows.

#include "Modules/EditorConfig/ColorSwatchIcons.h"
#include "Modules/EditorConfig/MachineSettingPlaces.h"
#include "Modules/EditorConfig/WTemplateDialog.h"
#include "store/MachineTypeComparison.h"

#include <optional>
#include <string>
#include <vector>

class MachineType;
class QTreeWidget;
class QTreeWidgetItem;

class DCompareMch : public WTemplateDialog {
    Q_OBJECT
public:
    static constexpr int kTemplate = 20530;
    static constexpr int kList = 20531;
    static constexpr int kSummary = 20532;

    explicit DCompareMch(QWidget* parent = nullptr);

    // Fills the list with the differences between first and second.
    void Open(const MachineType& first, const MachineType& second);
    int Run(const MachineType& first, const MachineType& second);

    // The class of the page the user asked for by a double click; empty otherwise.
    const std::string& PageToShow() const { return pageToShow_; }
    // The control of the setting double-clicked; 0 for a group or a setting no page binds.
    int ControlToShow() const { return controlToShow_; }
    // The entry of that control's list the setting is (a colour's role), -1 when none.
    int EntryToShow() const { return entryToShow_; }
    // The page class that edits a key of the section (empty when no page does).
    static const char* PageOfSection(const std::string& section);

private:
    void OnDoubleClick();
    // A stored value in column of row as the page shows it: a switch on or off, a list's item
    // where its template names the items, a colour; anything else as stored.
    void ShowValue(QTreeWidgetItem& row, int column, const std::string& stored,
                   const std::optional<MachineSettingPlaces::Place>& place);
    void FitColumns(QTreeWidget& list);

    ColorSwatchIcons swatches_;
    std::string pageToShow_;
    int controlToShow_ = 0;
    int entryToShow_ = -1;
};
