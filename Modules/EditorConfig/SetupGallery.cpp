#include "Modules/EditorConfig/SetupGallery.h"

#include "Modules/EditorConfig/DGetConfigPassword.h"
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
    window.hide();

    DGetConfigPassword prompt;
    prompt.Open("");
    prompt.show();
    const std::string path = folder + "/dialog-DGetConfigPassword.png";
    if (Save(prompt, path))
        written.push_back(path);
    prompt.hide();
    return written;
}
