// Every page and dialog of the setup rendered to PNG files under the build tree (build/<x>/test-gallery,
// apart from the gallery of the sample installation that the run script renders, since these pages
// show the test's own small settings); and every text number they show exists in English.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "Modules/EditorConfig/SetupGallery.h"

#include <QImage>

#include <algorithm>
#include "tests/common/TestPaths.h"

namespace {

class SetupGalleryTest : public SetupFixture {};

TEST_F(SetupGalleryTest, RendersEveryPageAndDialog)
{
    AddMachineType("Fanuc Mill");
    AddMachineType("Heidenhain");
    const std::string folder = test_paths::BuildInstallDir() + "/../test-gallery";
    const std::vector<std::string> files = SetupGallery::Render(folder);

    // Every page in the tree and the password prompt have their picture, and every picture loads.
    DEditorSetupMain window;
    window.Open(0);
    const auto written = [&files](const std::string& suffix) {
        return std::any_of(files.begin(), files.end(), [&suffix](const std::string& file) {
            return file.size() >= suffix.size() && file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0;
        });
    };
    for (const SetupPageRow& row : SetupPageTable()) {
        if (window.NodeOf(row.pageClass)) {
            EXPECT_TRUE(written(std::string("-") + row.pageClass + ".png")) << row.pageClass;
        }
    }
    for (const char* dialog : {"/dialog-DGetConfigPassword.png", "/dialog-DAddMch.png", "/dialog-DRenameMch.png",
                               "/dialog-DChooseMch.png", "/dialog-DCompareMch.png"})
        EXPECT_TRUE(written(dialog)) << dialog;
    for (const std::string& file : files) {
        QImage image;
        ASSERT_TRUE(image.load(QString::fromStdString(file))) << file;
        EXPECT_GE(image.width(), 200) << file;
        EXPECT_GE(image.height(), 60) << file;
    }
}

// The English text of n, or a note that it is missing.
::testing::AssertionResult HasEnglishText(std::uint32_t n, const std::string& where)
{
    if (*MessageTable::Host().Text(n) != '\0')
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": text " << n << " is empty";
}

void ExpectFormTexts(const DialogForm& form, const std::string& where)
{
    const DialogTemplate& dialog = form.dialogTemplate();
    if (dialog.titleCaption) {
        EXPECT_TRUE(HasEnglishText(dialog.titleCaption, where + " title"));
    }
    for (const ControlTemplate& row : dialog.controls) {
        if (row.caption) {
            EXPECT_TRUE(HasEnglishText(row.caption, where + " control " + std::to_string(row.id)));
        }
        if (row.tip) {
            EXPECT_TRUE(HasEnglishText(row.tip, where + " tooltip of " + std::to_string(row.id)));
        }
    }
}

TEST_F(SetupGalleryTest, EveryTextNumberOfTheTemplatesAndPagesHasAnEnglishText)
{
    DEditorSetupMain window;
    window.Open(0);
    ExpectFormTexts(*window.Form(), "setup window");
    for (WEditorConfigBase* page : window.PresentPages()) {
        const std::string where = "template " + std::to_string(page->TemplateNumber());
        ExpectFormTexts(*page->Form(), where);
        EXPECT_TRUE(HasEnglishText(page->Description().title, where + " title"));
        for (const HelpEntry& entry : page->Description().help)
            if (entry.text) {
                EXPECT_TRUE(HasEnglishText(entry.text, where + " help of " + std::to_string(entry.control)));
            }
    }
    DGetConfigPassword prompt;
    ExpectFormTexts(*prompt.Form(), "password prompt");
    for (std::uint32_t n : {10592u, 3615u, 451u, 322u, 324u})
        EXPECT_TRUE(HasEnglishText(n, "message"));
}

} // namespace
