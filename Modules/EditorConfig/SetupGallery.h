#pragma once
// Pictures of what the user sees: the setup window on each of its pages and the library's small
// dialogs, rendered to PNG files (also without a display, on Qt's offscreen platform). Runs on the
// bound settings record.

#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/Mch5Axis.h"

#include <string>
#include <vector>

class SetupGallery {
public:
    // Renders into folder (created when missing) and returns the files written, in order:
    // "setup-NN-<page class>.png" for every page in the tree, "setup-preview-WMchMultiChannel.png"
    // when another machine type has the multi-channel view, "setup-find.png" (search results),
    // "setup-markers-DMchMachine.png" (changed settings marked, a number out of range), then
    // "dialog-<class>.png".
    static std::vector<std::string> Render(const std::string& folder,
                                           const DEditorSetupMain::PageMaker& makePage = DEditorSetupMain::MakeRegisteredPage);
    // A machine of each kinematic type (0 to 9; type 9: a tilted first axis) for the five-axis dialog.
    static Mch5Axis SampleMachine(int type);

private:
    static bool Save(QWidget& window, const std::string& path);
    static void SaveChannelTest(DEditorSetupMain& window, const std::string& folder, std::vector<std::string>& written);
    static void SaveTransferDialogs(DEditorSetupMain& window, const std::string& folder,
                                    std::vector<std::string>& written);
    static void SaveDialog(QWidget& dialog, const std::string& folder, const std::string& name,
                           std::vector<std::string>& written);
    static void SaveFindAndMarkers(DEditorSetupMain& window, const std::string& folder,
                                   std::vector<std::string>& written);
};
