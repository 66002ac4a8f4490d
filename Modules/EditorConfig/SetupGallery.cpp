#include "Modules/EditorConfig/SetupGallery.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DChooseMch.h"
#include "Modules/EditorConfig/DCompareMch.h"
#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "Modules/EditorConfig/SetupFind.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "controls/DialogForm.h"
#include "platform/FileSystem.h"
#include "store/MachineType.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>

#include <algorithm>
#include <cstdio>

namespace {

// Machine page controls the marker picture edits.
enum : int { kBlockSkip = 1026, kToolChange = 1035, kDecimals = 1061 };

std::string Numbered(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

} // namespace

Mch5Axis SetupGallery::SampleMachine(int type)
{
    Mch5Axis machine;
    machine.name = "Sample type " + std::to_string(type);
    const bool twoTilting = type == 2 || type == 5;
    Mch5AxisLayout::Shape shape{Mch5AxisLayout::IsStandard(type) ? type : 0, {RotaryAxis::kLetterB, false},
                                {twoTilting ? RotaryAxis::kLetterA : RotaryAxis::kLetterC, false}, 155.0, 40.0};
    Mch5AxisLayout::Build(shape, machine);
    if (type == Mch5AxisLayout::kFreeForm)
        machine.axis1.direction = {0.0, 0.6, 0.8};
    machine.axis1.minAngle = -30.0;
    machine.axis1.maxAngle = 110.0;
    return machine;
}

bool SetupGallery::Save(QWidget& window, const std::string& path)
{
    QApplication::processEvents();
    return window.grab().save(QString::fromStdString(path), "PNG");
}

// Shows a dialog, saves its picture to folder/dialog-<name>.png and hides it again.
void SetupGallery::SaveDialog(QWidget& dialog, const std::string& folder, const std::string& name,
                              std::vector<std::string>& written)
{
    dialog.show();
    const std::string path = folder + "/dialog-" + name + ".png";
    if (Save(dialog, path))
        written.push_back(path);
    dialog.hide();
}

// The multi-channel page once more on the first other machine type with the multi-channel view,
// whose sample program has channels for the channel test to show. A program-wide page is shown
// while the current machine type changes, so that no machine page stores into another type.
void SetupGallery::SaveChannelTest(DEditorSetupMain& window, const std::string& folder, std::vector<std::string>& written)
{
    SetupState& setup = SetupState::Library();
    MachineType* const shown = setup.Current();
    const std::string_view programWide = SetupPageTable().front().pageClass;
    for (MachineType* type : setup.MachineTypes()) {
        if (type == shown || !type->MULTICHANNEL.ENABLE)
            continue;
        window.SelectPage(programWide);
        setup.SetCurrent(type);
        const std::string path = folder + "/setup-preview-WMchMultiChannel.png";
        if (window.SelectPage("WMchMultiChannel") && Save(window, path))
            written.push_back(path);
        window.SelectPage(programWide);
        setup.SetCurrent(shown);
        return;
    }
}

// The dialogs of Export (the types to write) and Compare (the current type against the next one).
void SetupGallery::SaveTransferDialogs(DEditorSetupMain& window, const std::string& folder,
                                       std::vector<std::string>& written)
{
    const SetupState& state = SetupState::Library();
    const std::vector<MachineType*>& types = state.MachineTypes();
    const auto current = std::find(types.begin(), types.end(), state.Current());
    if (current == types.end())
        return;
    const std::vector<std::string> names = MachineTypeName::NamesOf(types);
    DChooseMch choose(&window);
    choose.Open(20537, 20538, names, true, {static_cast<int>(current - types.begin())});
    SaveDialog(choose, folder, "DChooseMch", written);
    if (types.size() < 2)
        return;
    DCompareMch compare(&window);
    compare.Open(**current, *types[(static_cast<std::size_t>(current - types.begin()) + 1) % types.size()]);
    SaveDialog(compare, folder, "DCompareMch", written);
}

// The search results, and the Machine page with settings that differ from their defaults and a
// number typed out of its range. Nothing is stored: the page takes its values back before it is left.
void SetupGallery::SaveFindAndMarkers(DEditorSetupMain& window, const std::string& folder,
                                      std::vector<std::string>& written)
{
    SetupFind& find = *window.Find();
    find.Field()->setText(QStringLiteral("comment"));
    if (Save(window, folder + "/setup-find.png"))
        written.push_back(folder + "/setup-find.png");
    find.Field()->clear();

    WEditorConfigBase* machine = window.Page("DMchMachine");
    if (!window.SelectPage("DMchMachine") || !machine || !machine->Form() || !SetupState::Library().Current())
        return;
    DialogForm& form = *machine->Form();
    const struct {
        int control;
        const char* text;
    } edits[] = {{kBlockSkip, "//"}, {kToolChange, "TT"}, {kDecimals, "12"}};
    for (const auto& edit : edits)
        form.setText(edit.control, edit.text);
    const std::string path = folder + "/setup-markers-DMchMachine.png";
    if (Save(window, path))
        written.push_back(path);
    machine->LoadSettings(); // the stored values back, before anything leaves the page
}

std::vector<std::string> SetupGallery::Render(const std::string& folder, const DEditorSetupMain::PageMaker& makePage)
{
    std::vector<std::string> written;
    platform::FileSystem::CreateDirectories(folder);

    DEditorSetupMain window(nullptr, makePage);
    window.Open(0);
    window.show();
    int number = 0;
    for (const SetupPageRow& row : SetupPageTable()) {
        if (!window.SelectPage(row.pageClass))
            continue;
        const std::string path = folder + "/setup-" + Numbered(++number) + "-" + row.pageClass + ".png";
        if (Save(window, path))
            written.push_back(path);
    }
    SaveChannelTest(window, folder, written);
    SaveFindAndMarkers(window, folder, written);
    // The machine type dialogs on the installation's types, while the window holds them.
    const SetupState& state = SetupState::Library();
    if (const MachineType* current = state.Current()) {
        const std::vector<std::string> names = MachineTypeName::NamesOf(state.MachineTypes());
        DAddMch add(&window);
        add.Open(current->GENERAL.DESCRIPTION, names);
        SaveDialog(add, folder, "DAddMch", written);
        DRenameMch rename(&window);
        rename.Open(current->GENERAL.DESCRIPTION, names);
        SaveDialog(rename, folder, "DRenameMch", written);
        SaveTransferDialogs(window, folder, written);
    }
    window.hide();

    DGetConfigPassword prompt;
    prompt.Open("");
    SaveDialog(prompt, folder, "DGetConfigPassword", written);

    for (int type = 0; type < Mch5AxisLayout::kTypeCount; ++type) {
        Mch5Axis machine = SampleMachine(type);
        WInspect5Axis fiveAxis;
        fiveAxis.Open(machine);
        SaveDialog(fiveAxis, folder, "WInspect5Axis-type" + std::to_string(type), written);
    }
    return written;
}
