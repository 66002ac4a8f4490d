#include "Modules/EditorConfig/SetupGallery.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/MachineTypeName.h"
#include "Modules/EditorConfig/SetupState.h"
#include "store/MachineType.h"
#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "platform/FileSystem.h"

#include <QApplication>
#include <QPixmap>

#include <cstdio>

namespace {

std::string Numbered(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

// A machine of each kinematic type for the five-axis pictures (type 9: a tilted first axis).
Mch5Axis SampleMachine(int type)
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

} // namespace

bool SetupGallery::Save(QWidget& window, const std::string& path)
{
    QApplication::processEvents();
    return window.grab().save(QString::fromStdString(path), "PNG");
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
    // The machine type dialogs on the installation's types, while the window holds them.
    const SetupState& state = SetupState::Library();
    if (const MachineType* current = state.Current()) {
        const std::vector<std::string> names = MachineTypeName::NamesOf(state.MachineTypes());
        DAddMch add(&window);
        add.Open(current->GENERAL.DESCRIPTION, names);
        add.show();
        if (Save(add, folder + "/dialog-DAddMch.png"))
            written.push_back(folder + "/dialog-DAddMch.png");
        add.hide();
        DRenameMch rename(&window);
        rename.Open(current->GENERAL.DESCRIPTION, names);
        rename.show();
        if (Save(rename, folder + "/dialog-DRenameMch.png"))
            written.push_back(folder + "/dialog-DRenameMch.png");
        rename.hide();
    }
    window.hide();

    DGetConfigPassword prompt;
    prompt.Open("");
    prompt.show();
    const std::string path = folder + "/dialog-DGetConfigPassword.png";
    if (Save(prompt, path))
        written.push_back(path);
    prompt.hide();

    for (int type = 0; type < Mch5AxisLayout::kTypeCount; ++type) {
        Mch5Axis machine = SampleMachine(type);
        WInspect5Axis fiveAxis;
        fiveAxis.Open(machine);
        fiveAxis.show();
        const std::string picture = folder + "/dialog-WInspect5Axis-type" + std::to_string(type) + ".png";
        if (Save(fiveAxis, picture))
            written.push_back(picture);
        fiveAxis.hide();
    }
    return written;
}
