/*
 * Builds the machine types page from a control template and keeps three things in step: its list,
 * the library's current machine type and the enabling of the buttons. LoadSettings wires the
 * controls on the first load only, then rebuilds one row per library machine type and selects the
 * settings record's current type. Every button runs an admin or transfer operation through
 * RunOnSelection, which passes it the list and the selected row and then re-enables the buttons
 * for whatever is selected afterwards. Selecting a row makes its type the library's current one.
 * SaveSettings writes nothing but each type's database-store flag, taken from its row's check box.
 */
#include "Modules/EditorConfig/DMch.h"

#include "Modules/EditorConfig/MachineTypeAdmin.h"
#include "Modules/EditorConfig/MachineTypeTransfer.h"
#include "Modules/EditorConfig/SetupState.h"
#include "controls/Captions.h"
#include "controls/DialogForm.h"
#include "interface/EditorConfig.h"
#include "store/MachineType.h"
#include "support/GString.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// The list spans nine rows of the group's first column, and the buttons stand one per row beside
// it. An expanding label under the buttons pushes them up, and the panel below the list holds the
// legend for the check boxes.
constexpr ControlTemplate kControls[] = {
    Control(ControlKind::GroupBox, DMch::kGroup, "!Machine Types").Caption(1238).At(0, 0).Flags(kGrowRow | kGrowColumn),
    Control(ControlKind::ListView, DMch::kList).In(DMch::kGroup, 0, 0, 9, 1).Items("Machine type\nBasic type")
        .Flags(kGrowColumn),
    Control(ControlKind::IconButton, DMch::kMoveUp).In(DMch::kGroup, 0, 1).Image(1044).Tip(1260),
    Control(ControlKind::IconButton, DMch::kMoveDown).In(DMch::kGroup, 1, 1).Image(1045).Tip(1261),
    Control(ControlKind::PushButton, DMch::kAdd, "!Add").Caption(438).In(DMch::kGroup, 2, 1),
    Control(ControlKind::PushButton, DMch::kRename, "!Rename").Caption(445).In(DMch::kGroup, 3, 1),
    Control(ControlKind::PushButton, DMch::kRemove, "!Remove").Caption(485).In(DMch::kGroup, 4, 1),
    Control(ControlKind::PushButton, DMch::kExport, "Export...").Caption(20520).In(DMch::kGroup, 5, 1),
    Control(ControlKind::PushButton, DMch::kImport, "Import...").Caption(20521).In(DMch::kGroup, 6, 1),
    Control(ControlKind::PushButton, DMch::kCompare, "Compare...").Caption(20522).In(DMch::kGroup, 7, 1),
    Control(ControlKind::Label).In(DMch::kGroup, 8, 1).Flags(kGrowRow),
    Control(ControlKind::Panel, 1000).In(DMch::kGroup, 9, 0, 1, 2),
    Control(ControlKind::Picture, DMch::kLegendPicture).In(1000, 0, 0).Image(1062),
    Control(ControlKind::Label, DMch::kLegendText, "= Store in Vaultra").Caption(20304).In(1000, 0, 1).Flags(kGrowColumn),
};

constexpr DialogTemplate kDialog{DMch::kTemplate, "", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 11228},           {DMch::kLegendPicture, 1240}, {DMch::kLegendText, 1240}, {DMch::kMoveUp, 1241},
    {DMch::kRename, 1242}, {DMch::kRemove, 1243},        {DMch::kGroup, 1239},      {DMch::kMoveDown, 1244},
    {DMch::kAdd, 1245},    {DMch::kList, 1246},         {DMch::kExport, 20540},    {DMch::kImport, 20541},
    {DMch::kCompare, 20542},
};

// Message numbers of the two column titles, and the share of the viewport's width that SizeColumns
// gives the name column.
constexpr std::uint32_t kNameColumnTitle = 497;
constexpr std::uint32_t kKindColumnTitle = 499;
constexpr int kNameColumnPercent = 70;

// Missing settings count as no database column, so the check boxes and the legend stay hidden.
bool DatabaseColumnShown(const EcSettings* settings)
{
    return settings && settings->databaseColumnShown;
}

} // namespace

DMch::DMch()
    : WEditorConfigBase({&kDialog, 1238, kHelp, "edit_setup_filetypes", PageKind::ProgramWide})
{
}

QTreeWidget* DMch::List() const
{
    return Form()->list(kList);
}

// Returns at once unless NotLoaded reports the page as not yet loaded. The controls are wired on
// the first load only, while the list is rebuilt on every load.
void DMch::LoadSettings()
{
    if (!NotLoaded())
        return;
    if (PrepareOnce())
        Prepare();
    FillList();
}

void DMch::Prepare()
{
    DialogForm& form = *Form();
    Captions::SetColumnTitle(List(), 0, kNameColumnTitle);
    Captions::SetColumnTitle(List(), 1, kKindColumnTitle);
    List()->header()->setSectionsMovable(false);
    // Resizes of the viewport reach eventFilter, which sizes the columns again.
    List()->viewport()->installEventFilter(this);
    // The legend is shown only when the rows carry the store check boxes it explains.
    const bool withChecks = DatabaseColumnShown(Settings());
    form.setVisible(kLegendPicture, withChecks);
    form.setVisible(kLegendText, withChecks);
    form.onChanged(kList, [this] { OnSelectionChanged(); });
    // Each handler passes the list and the current row (-1 when none is selected) to the
    // operation. Compare takes only the row.
    form.onClicked(kAdd, [this] { RunOnSelection([this](QTreeWidget* list, int sel) {
        return MachineTypeAdmin::Add(this, list, sel); }); });
    form.onClicked(kRename, [this] { RunOnSelection([this](QTreeWidget* list, int sel) {
        return MachineTypeAdmin::Rename(this, list, sel); }); });
    form.onClicked(kRemove, [this] { RunOnSelection([this](QTreeWidget* list, int sel) {
        return MachineTypeAdmin::Remove(this, list, sel); }); });
    form.onClicked(kExport, [this] { RunOnSelection([this](QTreeWidget* list, int sel) {
        return MachineTypeTransfer::Export(this, list, sel); }); });
    form.onClicked(kImport, [this] { RunOnSelection([this](QTreeWidget* list, int sel) {
        return MachineTypeTransfer::Import(this, list, sel); }); });
    form.onClicked(kCompare, [this] { RunOnSelection([this](QTreeWidget*, int sel) {
        return MachineTypeTransfer::Compare(this, sel); }); });
    // MoveUp and MoveDown already take the list and the row, so their addresses serve as the
    // operation directly.
    form.onClicked(kMoveUp, [this] { RunOnSelection(&MachineTypeAdmin::MoveUp); });
    form.onClicked(kMoveDown, [this] { RunOnSelection(&MachineTypeAdmin::MoveDown); });
}

// The selection is read again after the operation runs, because adding, removing, importing or
// moving a row can change which row is current.
template <typename Operation>
void DMch::RunOnSelection(Operation operation)
{
    operation(List(), Form()->currentIndex(kList));
    EnableButtons(Form()->currentIndex(kList));
}

// Rows are rebuilt in library order, so row i stands for MachineTypes()[i]. OnSelectionChanged and
// SaveSettings rely on that.
void DMch::FillList()
{
    QTreeWidget* list = List();
    const EcSettings* settings = Settings();
    const bool withChecks = DatabaseColumnShown(settings);
    SetupState& state = SetupState::Library();
    list->clear();
    for (MachineType* type : state.MachineTypes()) {
        auto* row = new QTreeWidgetItem(list);
        MachineTypeAdmin::FillRow(row, type, withChecks);
    }
    const int count = list->topLevelItemCount();
    // The saved current type is clamped into the rows: with 5 rows, a stored 7 selects row 4 and a
    // stored -2 selects row 0. An empty list gives -1, and missing settings select row 0.
    const int sel = count > 0 ? GString::Clamp(settings ? settings->currentMachineType : 0, 0, count - 1) : -1;
    // The library's current type follows the selection, and is cleared when the list is empty.
    state.SetCurrent(sel >= 0 ? state.MachineTypes()[sel] : nullptr);
    Form()->setCurrentIndex(kList, sel);
    SizeColumns();
    EnableButtons(sel);
}

// Rows outside the library's list, and -1, leave the current type as it is, but the buttons are
// enabled for sel either way.
void DMch::OnSelectionChanged()
{
    const int sel = Form()->currentIndex(kList);
    SetupState& state = SetupState::Library();
    if (sel >= 0 && static_cast<std::size_t>(sel) < state.MachineTypes().size())
        state.SetCurrent(state.MachineTypes()[sel]);
    EnableButtons(sel);
}

// Remove and Compare need at least two rows, so the last type can never be removed. Add and Import
// stop at kMaxMachineTypes rows. With 3 rows and sel 2, Up is on, Down is off, and Remove is on.
void DMch::EnableButtons(int sel)
{
    const int rows = List()->topLevelItemCount();
    const bool selected = sel >= 0;
    DialogForm& form = *Form();
    form.setEnabled(kMoveUp, sel >= 1);
    form.setEnabled(kMoveDown, selected && sel < rows - 1);
    form.setEnabled(kRemove, selected && rows >= 2);
    form.setEnabled(kRename, selected && rows >= 1);
    form.setEnabled(kAdd, selected && rows < static_cast<int>(SetupState::kMaxMachineTypes));
    form.setEnabled(kExport, selected);
    form.setEnabled(kImport, selected && rows < static_cast<int>(SetupState::kMaxMachineTypes));
    form.setEnabled(kCompare, selected && rows >= 2);
}

// Returns true without writing when there is no store target. Row i's check box sets the flag of
// type i, and a hidden column or a missing row clears the flag.
bool DMch::SaveSettings()
{
    if (!StoreSettingsTarget())
        return true;
    const bool withChecks = DatabaseColumnShown(Settings());
    const QTreeWidget* list = List();
    const auto& types = SetupState::Library().MachineTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(i));
        types[i]->VAULTRA.STORE = withChecks && row && row->checkState(0) == Qt::Checked;
    }
    return true;
}

// With a viewport 400 pixels wide, the name column gets 280 pixels.
void DMch::SizeColumns()
{
    QTreeWidget* list = List();
    list->setColumnWidth(0, list->viewport()->width() * kNameColumnPercent / 100);
}

// The event is always passed on to the base class afterwards, so the filter never consumes it.
bool DMch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && Form() && watched == List()->viewport())
        SizeColumns();
    return WEditorConfigBase::eventFilter(watched, event);
}
