/*
 * Adds the Copy from button to a machine page and runs the copy. Run lists every other machine
 * type. After a choice it swaps the chosen type in as SetupState's current type, lets the page
 * load from it, and then puts the original back.
 */
#include "Modules/EditorConfig/MachinePageCopyFrom.h"

#include "Modules/EditorConfig/DChooseMch.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/AnsiText.h"
#include "controls/WPushButton.h"
#include "store/MachineType.h"

#include <QGridLayout>

#include <algorithm>

namespace {

constexpr std::uint32_t kButtonText = 20523;
constexpr std::uint32_t kButtonTip = 20543;
constexpr std::uint32_t kTitle = 20550;
constexpr std::uint32_t kLabel = 20551;

} // namespace

void MachinePageCopyFrom::Attach(WEditorConfigBase* page)
{
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    if (!grid)
        return;
    auto* button = new WPushButton(AnsiText::Message(kButtonText, "Copy from..."), page);
    button->setObjectName(kButtonName);
    button->setToolTip(AnsiText::Message(kButtonTip));
    // The button takes a new row below all existing ones and spans every column (at least one),
    // aligned right.
    grid->addWidget(button, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()), Qt::AlignRight);
    QObject::connect(button, &QPushButton::clicked, page, [page] { Run(page); });
}

bool MachinePageCopyFrom::Run(WEditorConfigBase* page)
{
    SetupState& state = SetupState::Library();
    MachineType* current = state.Current();
    if (!current)
        return false;
    std::vector<std::string> names;
    std::vector<MachineType*> others;
    for (MachineType* type : state.MachineTypes())
        if (type != current) {
            names.push_back(type->GENERAL.DESCRIPTION);
            others.push_back(type);
        }
    DChooseMch choose(page);
    if (choose.Run(kTitle, kLabel, names, false, {}) != WTemplateDialog::kResultOk)
        return false;
    // The page loads from the current type: let the source stand in for it while it does.
    state.SetCurrent(others[static_cast<std::size_t>(choose.Chosen().front())]);
    page->LoadSettings();
    // The original current type is put back before UpdateControls, so nothing after the load sees
    // the source as current.
    state.SetCurrent(current);
    page->UpdateControls();
    return true;
}
