/*
 * Builds the machine-type picker from its control template and runs it. Open fills a check list
 * and a drop-down from the same names and shows only the one that several selects. AcceptOk turns
 * the checked rows, or the current drop-down entry, into indexes. Run refuses an empty name list
 * before anything opens, and the caller reads the indexes through Chosen after the modal run.
 */
#include "Modules/EditorConfig/DChooseMch.h"

#include "controls/AnsiText.h"
#include "controls/DialogForm.h"

#include <QComboBox>
#include <QLabel>
#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Control id of the panel holding the button row; the filler label and both buttons below are
// placed In it.
constexpr int kButtonRow = 1000;

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::Label, DChooseMch::kLabel, "Machine types:").At(0, 0),
    Control(ControlKind::ListView, DChooseMch::kChecks).At(1, 0).Items("Machine type").Flags(kGrowRow | kGrowColumn),
    Control(ControlKind::ComboList, DChooseMch::kChoice).At(2, 0).Flags(kGrowColumn),
    Control(ControlKind::Panel, kButtonRow).At(3, 0),
    Control(ControlKind::Label).In(kButtonRow, 0, 0).Flags(kGrowColumn),
    Control(ControlKind::PushButton, WTemplateDialog::kIdOk, "OK").Caption(332).In(kButtonRow, 0, 1).Flags(kDefault),
    Control(ControlKind::PushButton, WTemplateDialog::kIdCancel, "Cancel").Caption(330).In(kButtonRow, 0, 2),
};

constexpr DialogTemplate kDialog{DChooseMch::kTemplate, "Machine types", 0, kControls};

constexpr HelpEntry kHelp[] = {
    {0, 20544}, {DChooseMch::kChecks, 20544}, {DChooseMch::kChoice, 20544},
};

} // namespace

DChooseMch::DChooseMch(QWidget* parent)
    : WTemplateDialog(parent, kDialog, kHelp, "edit_setup_filetypes")
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The list has a single column, so its header is hidden.
    Form()->list(kChecks)->header()->hide();
}

void DChooseMch::Open(std::uint32_t title, std::uint32_t label, const std::vector<std::string>& names, bool several,
                      const std::vector<int>& preselected)
{
    Form()->applyCaptions();
    setWindowTitle(AnsiText::Message(title));
    Form()->label(kLabel)->setText(AnsiText::Message(label));
    several_ = several;
    chosen_.clear();
    // Both widgets are filled below whatever several is; only the one matching several is visible.
    Form()->setVisible(kChecks, several);
    Form()->setVisible(kChoice, !several);
    QTreeWidget* checks = Form()->list(kChecks);
    QComboBox* choice = Form()->combo(kChoice);
    checks->clear();
    choice->clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A row is checked when its index appears anywhere in preselected, so duplicates in
        // preselected change nothing.
        const bool chosen = std::find(preselected.begin(), preselected.end(), static_cast<int>(i)) != preselected.end();
        auto* row = new QTreeWidgetItem(checks, {AnsiText::ToQString(names[i])});
        row->setCheckState(0, chosen ? Qt::Checked : Qt::Unchecked);
        choice->addItem(AnsiText::ToQString(names[i]));
    }
    // The drop-down uses only the first preselected index; with names a, b, c and preselected {2,
    // 0}, entry c is shown.
    choice->setCurrentIndex(preselected.empty() ? 0 : preselected.front());
    (several ? static_cast<QWidget*>(checks) : choice)->setFocus();
}

int DChooseMch::Run(std::uint32_t title, std::uint32_t label, const std::vector<std::string>& names, bool several,
                    const std::vector<int>& preselected)
{
    // With no names there is nothing to pick, so the dialog is never shown.
    if (names.empty())
        return kResultCancel;
    Open(title, label, names, several, preselected);
    return RunModal();
}

bool DChooseMch::AcceptOk()
{
    // Cleared first, so an OK that is refused leaves no indexes from an earlier attempt.
    chosen_.clear();
    if (several_) {
        const QTreeWidget* checks = Form()->list(kChecks);
        // Rows are visited in list order, which is the order of names, so the indexes come out
        // ascending.
        for (int i = 0; i < checks->topLevelItemCount(); ++i)
            if (checks->topLevelItem(i)->checkState(0) == Qt::Checked)
                chosen_.push_back(i);
    } else if (const int index = Form()->combo(kChoice)->currentIndex(); index >= 0) {
        chosen_.push_back(index);
    }
    return !chosen_.empty(); // nothing chosen: the dialog stays open
}
