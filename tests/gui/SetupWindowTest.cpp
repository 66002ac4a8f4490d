// The setup window over test pages at every row of the page tree: start pages, hidden pages, the
// save order of OK, Default, Help, captions, and Run's report of the machine-type list.
#include "SetupFixture.h"

#include "controls/AnsiText.h"
#include "controls/CGradientStatic.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Adds to the shared setup fixture a way to open the window over the fixture's test pages, with or
// without a DNC block, and a way to name the page that shows.
class SetupWindow : public SetupFixture {
protected:
    // Binds the setup calls to the fixture's settings and, only when withDnc is set, to the stub
    // DNC block; binding null is what leaves the DNC pages out (see ModuleSwitchesHidePages). The
    // window is built over TestPages(), opened at startPage and handed to the caller, who owns it.
    std::unique_ptr<DEditorSetupMain> OpenWindow(int startPage, bool withDnc = false)
    {
        SetupCalls::Bind(&Settings(), withDnc ? &dnc_ : nullptr);
        auto window = std::make_unique<DEditorSetupMain>(nullptr, TestPages());
        window->Open(startPage);
        return window;
    }

    // Walks the page table and returns the class of the first row whose page is the current page,
    // or "(none)" when no row's page is.
    static std::string ShownClass(const DEditorSetupMain& window)
    {
        for (const SetupPageRow& row : SetupPageTable())
            if (window.Page(row.pageClass) == window.CurrentPage())
                return row.pageClass;
        return "(none)";
    }

    // A DNC block whose Load and Save report success and whose PrepareSetup does nothing, so a
    // test can hand the window a DNC block that brings no behaviour of its own.
    struct NoDnc : EcDncSettings {
        bool Load() override { return true; }
        bool Save() override { return true; }
        void PrepareSetup() override {}
    } dnc_;
};

// One row of the start-page table: the page number given to Open, an optional module switch to set
// first, whether a DNC block is bound, and the page class expected to show.
struct StartCase {
    int startPage;
    std::uint8_t EcSettings::*disabled; // a module switch to set, or null
    bool withDnc;
    const char* shown;
};

TEST_F(SetupWindow, StartPagesSelectTheirNodeAndEverythingElseSelectsGeneral)
{
    // Numbers without their own start page (7, 15, 17, 18, 21, 1000), a start page whose module is
    // switched off, and 14 without a DNC block all fall back to DGlobal; 0 and 1 both land there
    // too.
    const StartCase cases[] = {
        {0, nullptr, false, "DGlobal"},
        {1, nullptr, false, "DGlobal"},
        {3, nullptr, false, "DPrinter"},
        {4, nullptr, false, "DMch"},
        {5, nullptr, false, "DMchColors"},
        {8, nullptr, false, "DMchFile"},
        {10, nullptr, false, "DMchInspect"},
        {10, &EcSettings::DISABLEBACKPLOT, false, "DGlobal"},
        {11, &EcSettings::DISABLEMINICAD, false, "DGlobal"},
        {13, nullptr, false, "DMchGeneral"},
        {14, nullptr, true, "DVIZIvi"},
        {14, nullptr, false, "DGlobal"},
        {14, &EcSettings::DISABLEVIZIVI, true, "DGlobal"},
        {16, nullptr, false, "DInspectColors"},
        {19, nullptr, false, "DMchToollist"},
        {20, nullptr, false, "WMchMultiChannel"},
        {20, &EcSettings::DISABLEMATHFUNC, false, "DGlobal"},
        {7, nullptr, false, "DGlobal"},
        {15, nullptr, false, "DGlobal"},
        {17, nullptr, false, "DGlobal"},
        {18, nullptr, false, "DGlobal"},
        {21, nullptr, false, "DGlobal"},
        {1000, nullptr, false, "DGlobal"},
    };
    for (const StartCase& c : cases) {
        // Settings() lives for the whole test, so all four switches are cleared before every case;
        // without this a switch set by one case would carry into the next.
        Settings().DISABLEBACKPLOT = Settings().DISABLEMINICAD = Settings().DISABLEVIZIVI = 0;
        Settings().DISABLEMATHFUNC = 0;
        // Pointer to member: sets only the one switch this case names.
        if (c.disabled)
            Settings().*c.disabled = 1;
        auto window = OpenWindow(c.startPage, c.withDnc);
        EXPECT_EQ(ShownClass(*window), c.shown) << "start page " << c.startPage;
        // Being current is not enough: the start page must also have been shown.
        EXPECT_TRUE(window->CurrentPage() && window->CurrentPage()->Shown()) << "start page " << c.startPage;
    }
}

// Up to two switches to set, whether a DNC block is bound, and the page classes that must have no
// tree node; every other row of the table must have one.
struct PresenceCase {
    const char* name;
    std::uint8_t EcSettings::*first;
    std::uint8_t EcSettings::*second;
    bool withDnc;
    std::vector<std::string> absent;
};

TEST_F(SetupWindow, ModuleSwitchesHidePages)
{
    // The pairs matter: file compare alone hides nothing and only with the database switch too is
    // DMchFilecompare dropped, while DInspectColors goes only when backplot and calculator are
    // both off.
    const PresenceCase cases[] = {
        {"nothing disabled, no DNC block", nullptr, nullptr, false, {"DVIZIvi", "DVIZIviPortlist"}},
        {"DNC block given", nullptr, nullptr, true, {}},
        {"backplot", &EcSettings::DISABLEBACKPLOT, nullptr, true, {"DMchInspect"}},
        {"calculator", &EcSettings::DISABLEMINICAD, nullptr, true, {"DMchCNCCalc"}},
        {"backplot and calculator", &EcSettings::DISABLEBACKPLOT, &EcSettings::DISABLEMINICAD, true,
         {"DMchInspect", "DMchCNCCalc", "DInspectColors"}},
        {"file compare alone", &EcSettings::DISABLEFILECOMP, nullptr, true, {}},
        {"file compare and database", &EcSettings::DISABLEFILECOMP, &EcSettings::DISABLEVAULTRA, true,
         {"DMchFilecompare"}},
        {"advanced NC functions", &EcSettings::DISABLEMATHFUNC, nullptr, true, {"WMchMultiChannel", "DMchToollist"}},
        {"DNC client", &EcSettings::DISABLEVIZIVI, nullptr, true, {"DVIZIvi", "DVIZIviPortlist"}},
    };
    for (const PresenceCase& c : cases) {
        // All six switches are cleared before each case so that no flag from the previous case
        // stays set.
        for (auto flag : {&EcSettings::DISABLEBACKPLOT, &EcSettings::DISABLEMINICAD, &EcSettings::DISABLEFILECOMP,
                          &EcSettings::DISABLEVAULTRA, &EcSettings::DISABLEMATHFUNC, &EcSettings::DISABLEVIZIVI})
            Settings().*flag = 0;
        // A null member is skipped, so a case may set two switches, one or none.
        for (auto flag : {c.first, c.second})
            if (flag)
                Settings().*flag = 1;
        auto window = OpenWindow(0, c.withDnc);
        for (const SetupPageRow& row : SetupPageTable()) {
            const bool expectAbsent =
                std::find(c.absent.begin(), c.absent.end(), row.pageClass) != c.absent.end();
            // The check runs both ways: a page missing that should be present fails as well as a
            // page present that should be gone.
            EXPECT_EQ(window->NodeOf(row.pageClass) == nullptr, expectAbsent) << c.name << ": " << row.pageClass;
        }
    }
}

TEST_F(SetupWindow, TreeNestsAndLabelsPagesByShortTitle)
{
    // A machine type is added so that DMchRenum has a node; the assertion stops the test if it
    // does not.
    AddMachineType("Fanuc");
    auto window = OpenWindow(0);
    QTreeWidget* tree = window->Tree();
    ASSERT_NE(window->NodeOf("DMchRenum"), nullptr);
    EXPECT_EQ(window->NodeOf("DMchRenum")->parent(), window->NodeOf("DMch"));
    EXPECT_EQ(window->NodeOf("DPrinter")->parent(), window->NodeOf("DGlobal"));
    // DExternalCmd is a top-level node, and parent() of a top-level QTreeWidgetItem is null.
    EXPECT_EQ(window->NodeOf("DExternalCmd")->parent(), nullptr);
    EXPECT_TRUE(window->NodeOf("DGlobal")->isExpanded());
    EXPECT_TRUE(window->NodeOf("DMch")->isExpanded());
    // Short titles, also on machine-type pages.
    EXPECT_EQ(window->NodeOf("DMchRenum")->text(0), AnsiText::Message(1004));
    EXPECT_EQ(tree->topLevelItem(0)->text(0), AnsiText::Message(1002));
}

TEST_F(SetupWindow, CaptionLineAndTitleShowTheLongTitle)
{
    AddMachineType("Fanuc");
    // Start page 6 with one machine type: the caption joins the page's long title and the type
    // name with " - ", and the window title puts message 338 and ": " in front of that.
    auto window = OpenWindow(6);
    const QString longTitle = AnsiText::Message(1004) + " - Fanuc";
    EXPECT_EQ(window->Form()->gradientCaption(DEditorSetupMain::kCaption)->text(), longTitle);
    EXPECT_EQ(window->windowTitle(), AnsiText::Message(338) + ": " + longTitle);
    // A page outside the machine types shows its title alone, with no type name after it.
    window->SelectPage("DExternalCmd");
    EXPECT_EQ(window->Form()->gradientCaption(DEditorSetupMain::kCaption)->text(), AnsiText::Message(1571));
    // The button captions come from the message table as well.
    EXPECT_EQ(window->Form()->button(DEditorSetupMain::kOk)->text(), AnsiText::Message(333));
    EXPECT_EQ(window->Form()->button(DEditorSetupMain::kDefault)->text(), AnsiText::Message(321));
}

TEST_F(SetupWindow, OkAsksEveryPageToStoreInTheSaveOrder)
{
    // A DNC block is bound so that the DNC pages exist too and every row of the save order is
    // present.
    auto window = OpenWindow(0, true);
    window->OnOk();
    std::vector<std::string> expected;
    // Each index in SetupPageSaveOrder is mapped to its row's class, so saveLog_ must match both
    // in which pages it names and in their order.
    for (int row : SetupPageSaveOrder())
        expected.push_back(SetupPageTable()[row].pageClass);
    EXPECT_EQ(saveLog_, expected);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SetupWindow, OkStoresOnlyPagesThatWereShown)
{
    Settings().TABCHARS = 8;
    auto window = OpenWindow(2); // Editor shown; General and Printer never were
    window->OnOk();
    EXPECT_EQ(AsTest(window->Page("DGlobal"))->calls.saves, 0);
    EXPECT_EQ(AsTest(window->Page("DEditor"))->calls.saves, 1);
    EXPECT_EQ(AsTest(window->Page("DPrinter"))->calls.saves, 0);
}

TEST_F(SetupWindow, DefaultAsksFirstAndResetsOnlyOnYes)
{
    auto window = OpenWindow(1);
    TestPage* page = AsTest(window->CurrentPage());
    // A value is put on the page so that No can be seen to keep it and Yes to replace it with the
    // test page's default of 42.
    page->Form()->setText(TestPage::kValue, "7");

    // The answer is scripted before the question is asked; with No the page's defaults must not
    // run and the field must keep its value.
    ui_.AnswerMessage(UiServices::kIdNo);
    window->OnDefault();
    EXPECT_EQ(page->calls.defaults, 0);
    EXPECT_EQ(page->Form()->text(TestPage::kValue), "7");

    ui_.AnswerMessage(UiServices::kIdYes);
    const int updatesBefore = page->calls.updates;
    window->OnDefault();
    EXPECT_EQ(page->calls.defaults, 1);
    EXPECT_EQ(page->calls.updates, updatesBefore + 1); // RestoreDefaults: defaults, then the enabling
    EXPECT_EQ(page->Form()->text(TestPage::kValue), "42");

    // Both OnDefault calls asked the question; only the first request's text, caption and style
    // are checked.
    const auto questions = ui_.RequestsOf(ScriptedUiServices::Kind::Message);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, AnsiText::Message(10592));
    EXPECT_EQ(questions[0].caption, AnsiText::Message(324));
    EXPECT_EQ(questions[0].style, 0x2124u); // Yes discards the page's values: No is the default
}

TEST_F(SetupWindow, DefaultThenCancelStoresNothing)
{
    Settings().TABCHARS = 8;
    // The ini file is read before the window opens, so the test can show that Cancel wrote nothing
    // to it, not even the defaults just applied.
    const std::string fileBefore = temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI");
    auto window = OpenWindow(1);
    ui_.AnswerMessage(UiServices::kIdYes);
    window->OnDefault();
    window->reject();
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    // 99 is a sentinel, so the test can see that Finish wrote EC_LIST_UNCHANGED into count.
    int count = 99;
    window->Finish(list, count);
    EXPECT_EQ(Settings().TABCHARS, 8);
    EXPECT_EQ(AsTest(window->Page("DGlobal"))->calls.saves, 0);
    EXPECT_EQ(temp_.Read(std::string(kTitle) + "/Cfg/VELMO.INI"), fileBefore);
    EXPECT_EQ(count, EC_LIST_UNCHANGED);
}

TEST_F(SetupWindow, HelpButtonAsksTheHostForItsIndexAndFallsBackToTheApplicationHelp)
{
    auto window = OpenWindow(1);
    // With helpAnswer as the fixture set it, the host alone takes the request and the application
    // help is not used.
    window->OnHelp();
    EXPECT_EQ(host_.helpTopics, std::vector<std::string>{"index"});
    EXPECT_TRUE(host_.applicationHelp.empty());

    host_.helpAnswer = 0; // the host did not show it
    window->OnHelp();
    // The host is still asked first, so it logs two topics, and only after it answers 0 does the
    // application help get the index.
    EXPECT_EQ(host_.helpTopics.size(), 2u);
    EXPECT_EQ(host_.applicationHelp, std::vector<std::string>{"index"});
}

TEST_F(SetupWindow, HelpLeavesTheShownPagesTopicOnTheModalWindowForTheHost)
{
    auto window = OpenWindow(1);
    // Made application-modal and shown so that it is QApplication::activeModalWidget, the widget
    // on which the topic is expected.
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    ASSERT_EQ(QApplication::activeModalWidget(), window.get());
    EXPECT_FALSE(window->property("ecHelpTopic").isValid());
    window->OnHelp();
    // The request still names the index; the page's own topic waits on the window for the host.
    EXPECT_EQ(host_.helpTopics, std::vector<std::string>{"index"});
    EXPECT_EQ(window->property("ecHelpTopic").toString().toStdString(), "test_topic");
}

TEST_F(SetupWindow, UnchangedListReportsMinusOneAfterOkOrCancel)
{
    AddMachineType("Fanuc");
    AddMachineType("Heidenhain");
    // Runs once accepting and once cancelling; with no list edits, both must return 1, set count
    // from 5 to EC_LIST_UNCHANGED and leave the list empty.
    for (bool ok : {true, false}) {
        auto window = OpenWindow(4);
        ok ? window->OnOk() : window->reject();
        MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
        int count = 5;
        EXPECT_EQ(window->Finish(list, count), 1);
        EXPECT_EQ(count, EC_LIST_UNCHANGED);
        EXPECT_EQ(list[0], nullptr);
    }
}

TEST_F(SetupWindow, AddedTypeIsReportedAfterOkAndEveryTypeGetsItsLoadOrder)
{
    MachineType* fanuc = AddMachineType("Fanuc");
    MachineType* heidenhain = AddMachineType("Heidenhain");
    auto window = OpenWindow(4);
    std::unique_ptr<MachineType> added = MakeNewMachineType("Okuma");
    MachineType* okuma = added.get();
    // The library takes ownership; index 1 puts Okuma between the two existing types, so the
    // reported order is Fanuc, Okuma, Heidenhain.
    ASSERT_TRUE(SetupState::Library().Insert(1, std::move(added)));
    window->OnOk();

    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    int count = 0;
    window->Finish(list, count);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(list[0], fanuc);
    EXPECT_EQ(list[1], okuma);
    EXPECT_EQ(list[2], heidenhain);
    // Each reported type's load order is its 1-based position, both on the record and in its
    // GENERAL section on disk; Okuma at index 1 gets 1 + 1 = 2.
    for (int p = 0; p < count; ++p) {
        EXPECT_EQ(list[p]->GENERAL.LOADORDER, p + 1);
        char stored[16] = {};
        ReadIniValue("GENERAL", "LOADORDER", "", stored, sizeof stored, list[p]->Path());
        EXPECT_STREQ(stored, std::to_string(p + 1).c_str());
    }
    std::unique_ptr<MachineType> ownedByHost(okuma); // the host owns what the setup made
}

TEST_F(SetupWindow, AddedTypeIsGoneAfterCancelAndTheListIsReportedUnchanged)
{
    MachineType* fanuc = AddMachineType("Fanuc");
    // Fanuc's file is kept before the window opens, read through its path relative to the
    // temporary folder, so the test can later show that Cancel left it as it was.
    const std::string fanucFile = temp_.Read(std::filesystem::relative(fanuc->Path(), temp_.path()).string());
    auto window = OpenWindow(4);
    std::unique_ptr<MachineType> added = MakeNewMachineType("Okuma");
    const std::string okumaPath = added->Path();
    ASSERT_TRUE(SetupState::Library().Insert(0, std::move(added)));
    window->reject();

    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    int count = 0;
    window->Finish(list, count);
    EXPECT_EQ(count, EC_LIST_UNCHANGED);
    EXPECT_EQ(list[0], nullptr);
    // Cancel deletes the added type's file, takes it out of the library and leaves
    // machineTypesChanged at 0.
    EXPECT_FALSE(std::filesystem::exists(okumaPath));
    EXPECT_EQ(SetupState::Library().MachineTypes(), std::vector<MachineType*>{fanuc});
    EXPECT_EQ(Settings().machineTypesChanged, 0);
    // No load order was written either.
    EXPECT_EQ(temp_.Read(std::filesystem::relative(fanuc->Path(), temp_.path()).string()), fanucFile);
}

TEST_F(SetupWindow, TypeAddedAndRemovedAgainLosesItsFileAndIsNotReported)
{
    MachineType* fanuc = AddMachineType("Fanuc");
    auto window = OpenWindow(4);
    std::unique_ptr<MachineType> added = MakeNewMachineType("Scratch");
    const std::string scratchFile = added->Path();
    ASSERT_TRUE(SetupState::Library().Insert(1, std::move(added)));
    // Remove(1) takes out the record just inserted at 1, so only Fanuc is reported; the new type's
    // file is deleted and no removal goes to the host.
    ASSERT_TRUE(SetupState::Library().Remove(1));
    window->OnOk();

    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    int count = 0;
    window->Finish(list, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(list[0], fanuc);
    EXPECT_FALSE(std::filesystem::exists(scratchFile));
    EXPECT_TRUE(host_.removed.empty());
}

TEST_F(SetupWindow, RemovedHostTypeKeptInTheDatabaseIsReportedToTheNotificationWindow)
{
    AddMachineType("Fanuc");
    MachineType* stored = AddMachineType("Stored", 7);
    MachineType* local = AddMachineType("Local");
    int window = 0;
    // The link flag and a non-null notification window are both set; the next test clears the link
    // and nothing is reported.
    Settings().databaseLinkActive = 1;
    Settings().notificationWindow = &window;
    auto setup = OpenWindow(4);
    // Index 2 goes first so that index 1 still names Stored; removing 1 first would shift Local to
    // index 1.
    ASSERT_TRUE(SetupState::Library().Remove(2)); // Local: no database identifier
    ASSERT_TRUE(SetupState::Library().Remove(1)); // Stored
    setup->OnOk();
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    int count = 0;
    setup->Finish(list, count);
    EXPECT_EQ(count, 1);
    // Only Stored is reported, and its VAULTRA.STORE is cleared.
    EXPECT_EQ(host_.removed, std::vector<MachineType*>{stored});
    EXPECT_FALSE(stored->VAULTRA.STORE);
    // The records stay with the host; their files went to the user's trash.
    EXPECT_FALSE(std::filesystem::exists(local->Path()));
    // Local's file lands in a trash folder laid out as files/ beside info/ with a .trashinfo
    // entry, the freedesktop trash layout.
    EXPECT_TRUE(std::filesystem::exists(temp_.File("data/Trash/files/Local.MAC")));
    EXPECT_TRUE(std::filesystem::exists(temp_.File("data/Trash/info/Local.MAC.trashinfo")));
}

TEST_F(SetupWindow, RemovedHostTypeIsNotReportedWithoutTheDatabaseLink)
{
    AddMachineType("Fanuc");
    MachineType* stored = AddMachineType("Stored", 7);
    int window = 0;
    Settings().notificationWindow = &window; // databaseLinkActive stays 0
    auto setup = OpenWindow(4);
    ASSERT_TRUE(SetupState::Library().Remove(1));
    setup->OnOk();
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    int count = 0;
    setup->Finish(list, count);
    EXPECT_TRUE(host_.removed.empty());
    // Without the link, Stored keeps its VAULTRA.STORE flag set.
    EXPECT_TRUE(stored->VAULTRA.STORE);
}

TEST_F(SetupWindow, ListOperationsSetTheFlagsTheirKindSets)
{
    MachineType* first = AddMachineType("Fanuc");
    MachineType* second = AddMachineType("Heidenhain");
    auto window = OpenWindow(4);
    SetupState& state = SetupState::Library();
    EXPECT_FALSE(state.ListChanged());
    // With two types, each of these calls names a position beyond the list and must fail without
    // marking it changed.
    EXPECT_FALSE(state.Swap(0, 2));
    EXPECT_FALSE(state.Remove(2));
    EXPECT_FALSE(state.Insert(3, MakeNewMachineType("Late")));
    EXPECT_FALSE(state.ListChanged());

    EXPECT_TRUE(state.Swap(0, 1)); // a move: the list changed, the record's byte stays
    EXPECT_EQ(state.MachineTypes(), (std::vector<MachineType*>{second, first}));
    EXPECT_TRUE(state.ListChanged());
    EXPECT_EQ(Settings().machineTypesChanged, 0);

    // A removal both lists the type in Removed() and sets machineTypesChanged to 1.
    EXPECT_TRUE(state.Remove(0));
    EXPECT_EQ(state.Removed(), std::vector<MachineType*>{second});
    EXPECT_EQ(Settings().machineTypesChanged, 1);
}

TEST_F(SetupWindow, OpeningMakesTheHostsActiveTypeCurrent)
{
    AddMachineType("Fanuc");
    MachineType* second = AddMachineType("Heidenhain");
    // currentMachineType is a 0-based index: 1 selects the second type.
    Settings().currentMachineType = 1;
    auto window = OpenWindow(4);
    EXPECT_EQ(SetupState::Library().Current(), second);
    EXPECT_EQ(SetupState::Library().MachineTypes().size(), 2u);

    Settings().currentMachineType = 5; // outside the list: none
    // OpenWindow builds the new window before the assignment destroys the old one, so both exist
    // while the second opens.
    window = OpenWindow(4);
    EXPECT_EQ(SetupState::Library().Current(), nullptr);
}

TEST_F(SetupWindow, FilterTableIsBuiltWithTheBackplotNodeOnly)
{
    Settings().DISABLEBACKPLOT = 1;
    auto window = OpenWindow(0);
    EXPECT_TRUE(Settings().basicTypes.Empty());
    Settings().DISABLEBACKPLOT = 0;
    window = OpenWindow(0);
    // With backplot off no filter table is built; with it on, Open fills basicTypes with 43
    // entries.
    EXPECT_EQ(Settings().basicTypes.Count(), 43u);
}

TEST_F(SetupWindow, RegisteredPagesMatchTheirRowOfThePageTable)
{
    // Rows without a registered page give null and are skipped; for the rest, template number,
    // title and whether it is a machine page must match the row, a machine page being one whose
    // parent row is 3.
    for (const SetupPageRow& row : SetupPageTable()) {
        std::unique_ptr<WEditorConfigBase> page = DEditorSetupMain::MakeRegisteredPage(row);
        if (!page)
            continue;
        EXPECT_EQ(page->TemplateNumber(), row.dialogTemplate) << row.pageClass;
        EXPECT_EQ(page->Description().title, row.title) << row.pageClass;
        EXPECT_EQ(page->IsMachinePage(), row.parent == 3) << row.pageClass;
    }
}

} // namespace
