// The page contract: loading on the first showing, storing only what was shown, machine-type pages
// following the current machine type, keyboard inside a page, and the help routine.
#include "SetupFixture.h"

#include "controls/AnsiText.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>

namespace {

// Finds the table row of a page class; an unknown class throws logic_error, so a mistyped class
// name fails the test at once.
const SetupPageRow& Row(std::string_view pageClass)
{
    for (const SetupPageRow& row : SetupPageTable())
        if (pageClass == row.pageClass)
            return row;
    throw std::logic_error("no such page");
}

class PageFramework : public SetupFixture {
protected:
    // A setup window over the test pages, opened on the page with index startPage.
    std::unique_ptr<DEditorSetupMain> OpenWindow(int startPage)
    {
        auto window = std::make_unique<DEditorSetupMain>(nullptr, TestPages());
        window->Open(startPage);
        return window;
    }

    // A page on its own, created in area.
    std::unique_ptr<TestPage> MakePage(PageKind kind, const char* pageClass = "DMchRenum")
    {
        // The kind decides when the page loads and whether leaving it stores into the current
        // type, as the tests below check.
        auto page = std::make_unique<TestPage>(Row(pageClass), kind);
        page->Create(&area_);
        return page;
    }

    static QString Value(WEditorConfigBase* page) { return page->Form()->edit(TestPage::kValue)->text(); }
    static void Type(WEditorConfigBase* page, const char* text) { page->Form()->edit(TestPage::kValue)->setText(text); }

    std::vector<ScriptedUiServices::Request> Popups() const { return ui_.RequestsOf(ScriptedUiServices::Kind::HelpPopup); }

    QWidget area_;
};

TEST_F(PageFramework, AFirstShowingLoadsOnceAndStoresNothingBeforeIt)
{
    MachineType* type = AddMachineType("Fanuc");
    SetupState::Library().BeginSetup();
    // Set after BeginSetup; the page must read this value only at its first showing.
    type->RENUM.PRECEEDESTR = "N";
    auto page = MakePage(PageKind::MachineReloadOnShow);
    EXPECT_TRUE(page->NotLoaded());
    // A page that was never loaded returns true and stores nothing.
    EXPECT_TRUE(page->SaveIfLoaded()); // never shown: nothing to store
    EXPECT_EQ(page->calls.saves, 0);

    page->ShowPage(true);
    EXPECT_EQ(page->calls.loads, 1);
    EXPECT_FALSE(page->NotLoaded());
    EXPECT_TRUE(page->Shown());
    EXPECT_FALSE(page->isHidden());
    EXPECT_EQ(page->calls.updates, 1);

    // The typed value must reach the type only when the page is left.
    Type(page.get(), "Q");
    page->ShowPage(false);
    EXPECT_EQ(type->RENUM.PRECEEDESTR, "Q"); // left: stored into the type it was loaded from
    EXPECT_TRUE(page->isHidden());
    EXPECT_FALSE(page->Shown());
    // SaveSettings on a hidden page stores nothing more, so the count stays at one.
    page->SaveSettings(); // OK while hidden: nothing more
    EXPECT_EQ(page->calls.saves, 1);
}

struct VariantCase {
    PageKind kind;
    int loadsOnFirstShowing;
    int loadsOnSecondShowing;
    bool flagsTypesChanged;
};

TEST_F(PageFramework, MachinePageVariantsLoadAndStoreAsTheirKindSays)
{
    // ProgramWide loads once and never stores into a type. Both reload kinds load again on every
    // later showing. MachineAlwaysReload loads twice on its first showing. Only
    // MachineReloadAndFlag sets machineTypesChanged, both when shown and when left.
    const VariantCase cases[] = {
        {PageKind::ProgramWide, 1, 0, false},
        {PageKind::MachineReloadOnShow, 1, 1, false},
        {PageKind::MachineReloadAndFlag, 1, 1, true},
        {PageKind::MachineAlwaysReload, 2, 1, false},
    };
    AddMachineType("Fanuc");
    SetupState::Library().BeginSetup();
    for (const VariantCase& c : cases) {
        // The flag is cleared for each kind, and again between showing and leaving, so each check
        // sees only what that one step set.
        Settings().machineTypesChanged = 0;
        auto page = MakePage(c.kind, c.kind == PageKind::ProgramWide ? "DGlobal" : "DMchRenum");
        page->ShowPage(true);
        EXPECT_EQ(page->calls.loads, c.loadsOnFirstShowing) << int(c.kind);
        EXPECT_EQ(Settings().machineTypesChanged != 0, c.flagsTypesChanged) << int(c.kind);
        Settings().machineTypesChanged = 0;
        page->ShowPage(false);
        EXPECT_EQ(page->calls.saves, c.kind == PageKind::ProgramWide ? 0 : 1) << int(c.kind);
        EXPECT_EQ(Settings().machineTypesChanged != 0, c.flagsTypesChanged) << int(c.kind);
        const int loads = page->calls.loads;
        page->ShowPage(true);
        EXPECT_EQ(page->calls.loads - loads, c.loadsOnSecondShowing) << int(c.kind);
    }
}

TEST_F(PageFramework, ShowPageCheckedAndSaveIfLoadedCompleteTheContract)
{
    AddMachineType("Fanuc");
    SetupState::Library().BeginSetup();
    auto page = MakePage(PageKind::MachineReloadOnShow);
    // Shown through the checked variant, the page is visible and loaded, ready for the edit.
    EXPECT_TRUE(page->ShowPageChecked(true, 0));
    EXPECT_TRUE(page->Shown());
    Type(page.get(), "P");
    EXPECT_TRUE(page->SaveIfLoaded()); // loaded: leaves the page (storing), then stores at OK
    EXPECT_EQ(SetupState::Library().Current()->RENUM.PRECEEDESTR, "P");
}

TEST_F(PageFramework, MachinePageShowsTheTypeThatIsCurrentWhenItIsShown)
{
    MachineType* fanuc = AddMachineType("Fanuc");
    MachineType* heidenhain = AddMachineType("Heidenhain");
    fanuc->RENUM.PRECEEDESTR = "N";
    heidenhain->RENUM.PRECEEDESTR = "H";
    // Opening on this page loads Fanuc's value "N".
    auto window = OpenWindow(6); // Renumbering of the active type, Fanuc
    WEditorConfigBase* renum = window->Page("DMchRenum");
    EXPECT_EQ(Value(renum), "N");
    Type(renum, "Q");

    // Leaving the page stores "Q" into Fanuc. Changing the current type and coming back makes the
    // page load from Heidenhain.
    window->SelectPage("DMch");
    SetupState::Library().SetCurrent(heidenhain); // what the machine types page does
    window->SelectPage("DMchRenum");
    EXPECT_EQ(Value(renum), "H");
    EXPECT_EQ(fanuc->RENUM.PRECEEDESTR, "Q"); // the edit stayed with the first type
    EXPECT_EQ(heidenhain->RENUM.PRECEEDESTR, "H");
}

TEST_F(PageFramework, EditsOfALeftMachinePageDoNotGoToTheTypeSelectedAfterwards)
{
    MachineType* fanuc = AddMachineType("Fanuc");
    MachineType* heidenhain = AddMachineType("Heidenhain");
    heidenhain->RENUM.PRECEEDESTR = "H";
    auto window = OpenWindow(6);
    Type(window->Page("DMchRenum"), "Q");
    window->SelectPage("DMch");
    SetupState::Library().SetCurrent(heidenhain);
    // The edit was stored into Fanuc when the page was left, so OK after the switch does not store
    // it into Heidenhain.
    window->OnOk();
    EXPECT_EQ(fanuc->RENUM.PRECEEDESTR, "Q");
    EXPECT_EQ(heidenhain->RENUM.PRECEEDESTR, "H");
}

TEST_F(PageFramework, MachinePagesStoreNothingWithoutACurrentType)
{
    // No type is added, so there is no current type; OK must then never call the machine page's
    // store.
    auto window = OpenWindow(6);
    EXPECT_EQ(SetupState::Library().Current(), nullptr);
    Type(window->Page("DMchRenum"), "Q");
    window->OnOk();
    EXPECT_EQ(AsTest(window->Page("DMchRenum"))->calls.saves, 0);
}

// The window is shown and made active, and SetUp waits for that, so that focus moves and key
// events act as they do in use.
class PageKeyboard : public PageFramework {
protected:
    void SetUp() override
    {
        PageFramework::SetUp();
        window_ = OpenWindow(1);
        window_->show();
        QApplication::setActiveWindow(window_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        page_ = window_->CurrentPage();
    }
    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down what the window may still
        // use.
        window_.reset();
        PageFramework::TearDown();
    }
    QWidget* Control(int id) const { return page_->Form()->control(id); }
    QWidget* Ok() const { return window_->Form()->control(DEditorSetupMain::kOk); }

    std::unique_ptr<DEditorSetupMain> window_;
    WEditorConfigBase* page_ = nullptr;
};

TEST_F(PageKeyboard, TabFromTheTreeEntersThePage)
{
    // Tab and Backtab from the page tree both enter the page at its first control, kValue.
    window_->Tree()->setFocus();
    QTest::keyClick(window_->Tree(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(TestPage::kValue));
    window_->Tree()->setFocus();
    QTest::keyClick(window_->Tree(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Control(TestPage::kValue));
}

// Tab goes kValue, kFlag, kUnhelped, then leaves for OK; Backtab from the first control goes to OK
// as well.
TEST_F(PageKeyboard, TabMovesThroughThePageAndLeavesItForOk)
{
    Control(TestPage::kValue)->setFocus();
    QTest::keyClick(Control(TestPage::kValue), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(TestPage::kFlag));
    QTest::keyClick(Control(TestPage::kFlag), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Control(TestPage::kUnhelped));
    QTest::keyClick(Control(TestPage::kUnhelped), Qt::Key_Tab); // the last control
    EXPECT_EQ(QApplication::focusWidget(), Ok());

    Control(TestPage::kValue)->setFocus();
    QTest::keyClick(Control(TestPage::kValue), Qt::Key_Backtab, Qt::ShiftModifier); // the first control
    EXPECT_EQ(QApplication::focusWidget(), Ok());
}

TEST_F(PageKeyboard, EnterAndEscapeInsideAPageKeepTheWindowOpen)
{
    Control(TestPage::kValue)->setFocus();
    // Return, Enter and Escape are kept inside the page: the window stays open with result 0, and
    // no page stores anything.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(Control(TestPage::kValue), key);
        EXPECT_TRUE(window_->isVisible()) << key;
        EXPECT_EQ(window_->result(), 0) << key;
    }
    EXPECT_EQ(AsTest(page_)->calls.saves, 0);
}

// The popup sits at the control's left edge, half its height down, mapped to global coordinates;
// the host is not asked for help.
TEST_F(PageKeyboard, F1ShowsTheFocusedControlsHelpAtItsLeftEdge)
{
    QWidget* value = Control(TestPage::kValue);
    value->setFocus();
    QTest::keyClick(value, Qt::Key_F1);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, AnsiText::Message(kTestValueHelp));
    EXPECT_EQ(popups[0].position, value->mapToGlobal(QPoint(0, value->height() / 2)));
    EXPECT_TRUE(host_.helpTopics.empty());
}

// A control without help text makes the host open the "index" topic instead of showing a popup.
TEST_F(PageKeyboard, F1OnAControlWithoutHelpAsksTheHost)
{
    Control(TestPage::kUnhelped)->setFocus();
    QTest::keyClick(Control(TestPage::kUnhelped), Qt::Key_F1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(host_.helpTopics, std::vector<std::string>{"index"});
}

// WhatsThis on a label shows the help of the control it labels, at that control's left-centre
// point.
TEST_F(PageKeyboard, WhatsThisOnALabelShowsTheHelpOfTheControlAfterIt)
{
    QWidget* label = page_->Form()->labelOf(TestPage::kValue);
    ASSERT_NE(label, nullptr);
    const QPoint centre = label->rect().center();
    QHelpEvent event(QEvent::WhatsThis, centre, label->mapToGlobal(centre));
    QApplication::sendEvent(label, &event);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, AnsiText::Message(kTestValueHelp));
    QWidget* value = Control(TestPage::kValue);
    EXPECT_EQ(popups[0].position, value->mapToGlobal(QPoint(0, value->height() / 2)));
}

TEST_F(PageKeyboard, WhatsThisOnThePageItselfShowsThePageTextAtTheMouse)
{
    // A point two pixels inside the bottom-right corner, where no child sits, so the event reaches
    // the page itself.
    const QPoint corner(page_->width() - 2, page_->height() - 2);
    ASSERT_EQ(page_->childAt(corner), nullptr);
    QHelpEvent event(QEvent::WhatsThis, corner, page_->mapToGlobal(corner));
    QApplication::sendEvent(page_, &event);
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, AnsiText::Message(kTestPageHelp));
    EXPECT_EQ(popups[0].position, page_->mapToGlobal(corner));
}

// The popup sits at the mouse's x, 15 pixels below the check box's bottom edge. A hover over
// kUnhelped, which has no text, adds nothing.
TEST_F(PageKeyboard, HoverOverACheckBoxShowsItsHelpBelowIt)
{
    QWidget* flag = Control(TestPage::kFlag);
    const QPoint mouse = flag->mapToGlobal(QPoint(5, 3));
    emit page_->Form()->hoverHelp(TestPage::kFlag, mouse);
    emit page_->Form()->hoverHelp(TestPage::kUnhelped, mouse); // no text: nothing, not even the host
    const auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].text, AnsiText::Message(kTestFlagHelp));
    EXPECT_EQ(popups[0].position, QPoint(mouse.x(), flag->mapToGlobal(QPoint(0, flag->height())).y() + 15));
    EXPECT_TRUE(host_.helpTopics.empty());
}

// Lookup scans in order and stops at the first entry whose text is 0. So id 6 and id 7, which sits
// after it, are both unknown, and an empty table finds nothing.
TEST(ContextHelpTable, LookupEndsAtTheFirstEntryWithoutText)
{
    const HelpEntry table[] = {{0, 10}, {5, 11}, {6, 0}, {7, 12}};
    EXPECT_EQ(ContextHelp::Lookup(table, 0), 10u);
    EXPECT_EQ(ContextHelp::Lookup(table, 5), 11u);
    EXPECT_FALSE(ContextHelp::Lookup(table, 6).has_value());
    EXPECT_FALSE(ContextHelp::Lookup(table, 7).has_value()); // after the end marker
    EXPECT_FALSE(ContextHelp::Lookup({}, 0).has_value());
}

} // namespace
