// The tool list page: the prefix's stored forms, the template path, choosing the template and
// opening it (rich text with its own program, anything else in the editor, closing the setup).
#include "SetupFixture.h"

#include "Modules/EditorConfig/DMchToollist.h"
#include "Modules/EditorConfig/SettingMarker.h"
#include "controls/AnsiText.h"
#include "controls/WEditAscii.h"
#include "controls/WPathField.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace {

// Control ids of the page's form; every control in these tests is reached through DialogForm by
// one of these numbers.
enum : int { kPrefix = 1338, kTrigger1 = 1339, kSort = 1815, kTwoLines = 1818, kTemplatePath = 1164, kChoose = 1042, kOpen = 1044 };

// Paths the page handed to the document opener, which SetUp replaces with RecordShellOpen; it is
// cleared in SetUp, and again for each case of the Windows-share test.
std::vector<QString> shellOpened;
// Stands in as the page's document opener: it records the path and returns true, so the page goes
// on as though the file was opened.
bool RecordShellOpen(const QString& path)
{
    shellOpened.push_back(path);
    return true;
}

// Collects the paths the page sends through the host's openFile callback; the fixture puts its own
// instance in host.context, so a test can tell the editor route from the shell route.
struct OpenLog {
    std::vector<std::string> paths;
};

// Fixture with a "Mill" machine type made current in a begun setup, whose TOOLLIST record the page
// edits, and with both open routes replaced by recorders.
class ToollistPage : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        type_ = AddMachineType("Mill");
        SetupState::Library().BeginSetup();
        SetupState::Library().SetCurrent(type_);
        shellOpened.clear();
        // SetDocumentOpener is called on the class and returns the opener it replaced, so the
        // recorder would outlive the test unless TearDown puts the old one back.
        previousOpener_ = DMchToollist::SetDocumentOpener(&RecordShellOpen);
        Settings().host.context = &openLog_;
        // The callback fails the test unless the request has the same path for display and for use
        // and a zero first reserved value; it then logs the path into the OpenLog given as
        // context.
        Settings().host.openFile = [](void* context, const EcOpenFileRequest* request) {
            EXPECT_STREQ(request->path, request->displayPath);
            EXPECT_EQ(request->reserved[0], 0);
            static_cast<OpenLog*>(context)->paths.push_back(request->path);
        };
    }
    void TearDown() override
    {
        DMchToollist::SetDocumentOpener(previousOpener_);
        SetupFixture::TearDown();
    }
    // Shows the window first, then creates the page inside it and shows the page; tests where
    // opening hides the window call window_.show() again before the next click.
    DialogForm& Shown()
    {
        window_.show();
        page_.Create(&window_);
        page_.ShowPage(true);
        return *page_.Form();
    }

    // Set in SetUp to the "Mill" type; tests write its TOOLLIST fields directly before Shown() so
    // that loading reads them.
    MachineType* type_ = nullptr;
    OpenLog openLog_;
    DMchToollist::DocumentOpener previousOpener_ = nullptr;
    QWidget window_;
    // Declared after window_, so it is destroyed before the window it was created in.
    DMchToollist page_;
};

// StoredPrefix puts "2:" in front of a regular expression and stores text as typed, while an empty
// prefix stays empty in either mode. The test then loads a "1:" form and checks that saving writes
// it back without any marker.
TEST_F(ToollistPage, PrefixStoredForms)
{
    struct Case {
        const char* text;
        bool regex;
        const char* stored;
    };
    const Case cases[] = {{"T[0-9]+", true, "2:T[0-9]+"}, {"T[0-9]+", false, "T[0-9]+"}, {"", true, ""}, {"", false, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(DMchToollist::StoredPrefix(c.text, c.regex), c.stored) << c.text << c.regex;

    // "1:T" loads as "T" in text mode, and SaveSettings then stores plain "T", so the "1:" form is
    // not kept.
    type_->TOOLLIST.PREFIX = "1:T";
    DialogForm& form = Shown();
    EXPECT_EQ(form.text(kPrefix), "T");
    EXPECT_EQ(form.editAscii(kPrefix)->GetMode(), WEditAscii::ModeText);
    page_.SaveSettings();
    EXPECT_EQ(type_->TOOLLIST.PREFIX, "T");

    // Hiding the page stores the prefix: the spaces around the typed text are trimmed and regex
    // mode adds "2:", giving "2:T<[0-9]+>".
    form.editAscii(kPrefix)->SetMode(WEditAscii::ModeRegex);
    form.setText(kPrefix, " T<[0-9]+> ");
    page_.ShowPage(false);
    EXPECT_EQ(type_->TOOLLIST.PREFIX, "2:T<[0-9]+>");
    // Showing the page again reads the stored form back: "2:" selects regex mode and the marker is
    // left out of the text.
    page_.ShowPage(true);
    EXPECT_EQ(form.editAscii(kPrefix)->GetMode(), WEditAscii::ModeRegex);
    EXPECT_EQ(form.text(kPrefix), "T<[0-9]+>");

    // The factory prefix is "T" as text: resetting it also leaves the regular-expression mode.
    EXPECT_TRUE(page_.SettingDiffers(kPrefix));
    ASSERT_TRUE(page_.ResetSetting(kPrefix));
    EXPECT_EQ(form.editAscii(kPrefix)->GetMode(), WEditAscii::ModeText);
    EXPECT_FALSE(page_.SettingDiffers(kPrefix));
    page_.ShowPage(false);
    EXPECT_EQ(type_->TOOLLIST.PREFIX, "T");
}

// The choose button asks the scripted UI for one file and puts the answer in the path field.
// Hiding the page copies the form into the record, Save writes the machine-type file, and each key
// is then read back from its TOOLLIST section.
TEST_F(ToollistPage, SavingWritesTheToolListLines)
{
    DialogForm& form = Shown();
    form.setText(kTrigger1, "(TOOL");
    form.setChecked(kTwoLines, true);
    form.setChecked(kSort, false);
    ui_.AnswerOpenFile(QString("/tmp/tools/List.rtf"));
    form.button(kChoose)->click();
    const auto requests = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(form.pathField(kTemplatePath)->Path(), "/tmp/tools/List.rtf");
    page_.ShowPage(false);
    type_->Save();
    const std::string file = MachineType::FilePath("Mill");
    // "(missing)" is the fallback, so a key that was never written fails its comparison instead of
    // reading as empty.
    auto stored = [&file](const char* key) {
        char value[256] = {};
        ReadIniValue("TOOLLIST", key, "(missing)", value, sizeof value, file.c_str());
        return std::string(value);
    };
    EXPECT_EQ(stored("TEMPLATE"), "/tmp/tools/List.rtf");
    EXPECT_EQ(stored("TRIGGER1"), "(TOOL");
    EXPECT_EQ(stored("TWOLINE"), "Yes");
    EXPECT_EQ(stored("SORT"), "No");
}

// Only the extension decides the route: "A.RTF" in upper case goes to the shell and leaves the
// window open, while "list.txt" and a file named "list" inside a folder "rtf.d" go to the editor
// and hide the window.
TEST_F(ToollistPage, RichTextGoesToTheShellAnythingElseToTheEditorWhichClosesTheSetup)
{
    DialogForm& form = Shown();
    ui_.AnswerOpenFile(QString("/tmp/A.RTF"));
    form.button(kChoose)->click();
    form.button(kOpen)->click();
    // Runs pending events so that anything the click queued has happened before the recorders are
    // checked.
    QCoreApplication::processEvents();
    ASSERT_EQ(shellOpened.size(), 1u);
    EXPECT_EQ(shellOpened[0], "/tmp/A.RTF");
    EXPECT_TRUE(openLog_.paths.empty());
    EXPECT_TRUE(window_.isVisible());

    for (const char* path : {"/tmp/list.txt", "/tmp/rtf.d/list"}) {
        window_.show();
        ui_.AnswerOpenFile(QString(path));
        form.button(kChoose)->click();
        form.button(kOpen)->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window_.isVisible()) << path;
    }
    // Both editor paths arrive in order, and the shell count is still the single rich-text file
    // from before the loop.
    EXPECT_EQ(openLog_.paths, (std::vector<std::string>{"/tmp/list.txt", "/tmp/rtf.d/list"}));
    EXPECT_EQ(shellOpened.size(), 1u);
}

// RestoreDefaults fills only the form: the template comes back as the Toollist.txt file below the
// installation folder, with prefix "T", sorting on and two lines off. The record copied before the
// call is compared at the end to show nothing was stored.
TEST_F(ToollistPage, DefaultRestoresTheTemplateBelowTheInstallationAndCancelStoresNothing)
{
    type_->TOOLLIST.TEMPLATE = "/elsewhere/x.txt";
    DialogForm& form = Shown();
    const MachineType::ToolList before = type_->TOOLLIST;
    page_.RestoreDefaults();
    EXPECT_EQ(page_.TemplatePath(), InstallPaths::BelowInstallFolder("\\Sys\\Toollist.txt"));
    EXPECT_NE(page_.TemplatePath().find(kTitle), std::string::npos);
    EXPECT_EQ(form.text(kPrefix), "T");
    EXPECT_TRUE(form.isChecked(kSort));
    EXPECT_FALSE(form.isChecked(kTwoLines));
    EXPECT_EQ(type_->TOOLLIST, before);
}

// The template is one setting: marked while it differs from the installation's list, also
// right after the choose button filled it, and reset alone.
TEST_F(ToollistPage, TemplateIsMarkedAfterChoosingAndResetAlone)
{
    // The template starts at the installation's list, so it is unmarked. Choosing a file marks it
    // at once, without hiding the page.
    type_->TOOLLIST.TEMPLATE = InstallPaths::BelowInstallFolder("\\Sys\\Toollist.txt");
    DialogForm& form = Shown();
    EXPECT_FALSE(page_.SettingDiffers(kTemplatePath));
    EXPECT_EQ(SettingMarker::Of(form.control(kTemplatePath)), nullptr);
    ui_.AnswerOpenFile(QString("/tmp/tools/Other.txt"));
    form.button(kChoose)->click();
    EXPECT_TRUE(page_.SettingDiffers(kTemplatePath));
    EXPECT_NE(SettingMarker::Of(form.control(kTemplatePath)), nullptr);
    // Unchecking sort beforehand proves that resetting the template leaves other controls as they
    // are.
    form.setChecked(kSort, false);
    ASSERT_TRUE(page_.ResetSetting(kTemplatePath));
    // Reset returns the path to the record's value, which here is the installation's list.
    EXPECT_EQ(page_.TemplatePath(), type_->TOOLLIST.TEMPLATE);
    EXPECT_EQ(SettingMarker::Of(form.control(kTemplatePath)), nullptr);
    EXPECT_FALSE(form.isChecked(kSort)) << "only that setting";
}

// A template on a Windows share is chosen and opened where the drive map puts it; the record
// keeps the path as the Windows program wrote it. One on a share the map lacks is not opened.
TEST_F(ToollistPage, TemplateOnAWindowsShareIsChosenAndOpenedThroughTheDriveMap)
{
    // Maps the share \\server\cnc to a temporary folder through DRIVEMAP in the global settings
    // file. The files there have mixed-case names, so the first two cases only resolve if server,
    // share and file names match regardless of case.
    std::filesystem::create_directories(temp_.File("share/Tools"));
    temp_.Write("share/Tools/List.rtf", "{\\rtf1}");
    temp_.Write("share/Tools/List.txt", "T1");
    ASSERT_TRUE(WriteIniValue("DRIVEMAP", "\\\\server\\cnc", temp_.File("share").c_str(),
                              (Install() + "/Cfg/VELMO.INI").c_str(), false));
    // stored is put into the TEMPLATE record; used is both the dialog's starting path and the file
    // that should be opened; rtf selects the shell route over the editor.
    struct Case {
        const char* stored;
        std::string used; // empty: not opened
        bool rtf;
    };
    const Case cases[] = {
        {"\\\\SERVER\\cnc\\tools\\list.rtf", temp_.File("share/Tools/List.rtf"), true},
        {"\\\\server\\CNC\\Tools\\LIST.TXT", temp_.File("share/Tools/List.txt"), false},
        {"\\\\office\\docs\\list.rtf", "", false},
    };
    DialogForm& form = Shown();
    // Hides the page once so that each case can show it again after setting TEMPLATE and load the
    // new record.
    page_.ShowPage(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        shellOpened.clear();
        openLog_.paths.clear();
        type_->TOOLLIST.TEMPLATE = c.stored;
        window_.show();
        page_.ShowPage(true);
        // A nullopt answer cancels the dialog, so only the starting path of the request is checked
        // and the field keeps the stored path.
        ui_.AnswerOpenFile(std::nullopt);
        form.button(kChoose)->click();
        const auto requests = ui_.RequestsOf(ScriptedUiServices::Kind::OpenFile);
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().file.initialPath, QString::fromStdString(c.used));
        form.button(kOpen)->click();
        QCoreApplication::processEvents();
        // Derived expectations: a rich-text case opens only through the shell, a resolved
        // non-rich-text case only in the editor, and the unmapped share "\\office\docs" opens
        // nothing, so its window stays visible.
        const std::vector<QString> expectedShell =
            c.rtf ? std::vector<QString>{QString::fromStdString(c.used)} : std::vector<QString>{};
        const std::vector<std::string> expectedEditor =
            !c.rtf && !c.used.empty() ? std::vector<std::string>{c.used} : std::vector<std::string>{};
        EXPECT_EQ(shellOpened, expectedShell);
        EXPECT_EQ(openLog_.paths, expectedEditor);
        EXPECT_EQ(window_.isVisible(), expectedEditor.empty()); // the editor's file closes the setup
        // Hiding the page stores the template unchanged, in its Windows share form and not as the
        // mapped local path.
        page_.ShowPage(false);
        EXPECT_EQ(type_->TOOLLIST.TEMPLATE, c.stored);
    }
}

} // namespace
