// The two DNC pages on the DNC settings block: the block's fields, the two keys of its settings
// document, the restart notice rules and the reset time.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DVIZIvi.h"
#include "Modules/EditorConfig/DVIZIviPortlist.h"
#include "Modules/EditorConfig/SettingMarker.h"

#include <QAbstractButton>

namespace {

// A DNC block whose settings document is a file of the temporary installation.
class TestDncBlock : public EcDncSettings {
public:
    // Load and Save report success without touching any file, so the tests look only at the
    // block's fields and at the document opened in SetUp.
    bool Load() override { return true; }
    bool Save() override { return true; }
    void PrepareSetup() override {}
};

// The client page's identifiers come first, then the port list's. Values repeat between the two
// lists (7243, 11100), but each is looked up only on its own page's form. kColumn1, kColumn4 and
// kColumn10 map to showColumn[0], [3] and [9].
enum : int {
    kShowManual = 7227,
    kShowLog = 7229,
    kShowDebug = 7251,
    kShowMessenger = 7248,
    kLocalServerOnly = 7243,
    kAllowLocalFiles = 7246,
    kShowLinks = 7249,
    kUseDatabaseLogins = 7253,
    kDatabasePortsOnly = 7254,
    kConfirmOverwrite = 7257,
    kFixedServer = 11100,
    // Port list.
    kStateColours = 2244,
    kProgressBackground = 2245,
    kGroupsWhenDocked = 7247,
    kColumn1 = 7230,
    kColumn4 = 7236,
    kColumn10 = 7243,
    kResetSeconds = 11100,
};

class DncPages : public SetupFixture {
protected:
    void SetUp() override
    {
        // The document is opened on DNC.INI of the temporary installation before binding, so the
        // keys the pages write land in a file that Stored can read back. After Bind, the pages
        // load and save dnc_'s fields.
        SetupFixture::SetUp();
        dnc_.settings.Open(DncPath().c_str());
        SetupCalls::Bind(&Settings(), &dnc_);
    }
    std::string DncPath() const { return Install() + "/Cfg/DNC.INI"; }
    // Gives "(missing)" for an absent key; NeverShownPagesStoreNothing relies on this to show that
    // no key was written.
    std::string Stored(const char* section, const char* key) const
    {
        char value[64] = {};
        ReadIniValue(section, key, "(missing)", value, sizeof value, DncPath().c_str());
        return value;
    }
    // Create then ShowPage. Only a shown page loads its controls and stores on save, as the
    // never-shown test checks.
    template <typename Page>
    DialogForm& Show(Page& page)
    {
        page.Create(&area_);
        page.ShowPage(true);
        return *page.Form();
    }
    // The notice is shared library state, so a test that checks it clears it before the change.
    bool RestartNotice() const { return SetupState::Library().RestartNotice(); }

    TestDncBlock dnc_;
    QWidget area_;
};

TEST_F(DncPages, ClientPageStoresTheBlockAndItsTwoKeys)
{
    // showDebug 1 loads as a checked box. The messenger box is checked but hidden, and FIXEDSERVER
    // from the document fills the server edit.
    dnc_.showDebug = 1;
    dnc_.settings.WriteString("GLOBAL", "FIXEDSERVER", "dnc.example");
    DVIZIvi page;
    DialogForm& form = Show(page);
    EXPECT_TRUE(form.isChecked(kShowDebug));
    EXPECT_TRUE(form.isChecked(kShowMessenger));
    EXPECT_TRUE(form.control(kShowMessenger)->isHidden());
    EXPECT_FALSE(form.isChecked(kConfirmOverwrite));
    EXPECT_EQ(form.text(kFixedServer), "dnc.example");

    form.setChecked(kShowDebug, false);
    form.setChecked(kShowManual, false);
    form.setChecked(kShowLinks, false);
    form.setChecked(kConfirmOverwrite, true);
    form.setText(kFixedServer, "server-2");
    // The save writes the box states into the block's fields and two keys into the document:
    // WARNOVERWRITE under USERCONFIG as "Yes", and FIXEDSERVER under GLOBAL. showLog stays 1
    // because its box was left alone, and none of these changes sets the restart notice.
    page.SaveSettings();

    EXPECT_EQ(dnc_.showDebug, 0);
    EXPECT_EQ(dnc_.showManual, 0);
    EXPECT_EQ(dnc_.showLog, 1);
    EXPECT_EQ(dnc_.showLinks, 0);
    EXPECT_EQ(Stored("USERCONFIG", "WARNOVERWRITE"), "Yes");
    EXPECT_EQ(Stored("GLOBAL", "FIXEDSERVER"), "server-2");
    EXPECT_FALSE(RestartNotice());
}

TEST_F(DncPages, OnlyTheConnectionSwitchesSetTheRestartNotice)
{
    // Each pass clears the notice, flips one box on a fresh page and saves; only local-server-only
    // and allow-local-files set the notice. The passes share dnc_, so the flips remain afterwards:
    // both connection switches end at 1 and showLog at 0.
    const struct {
        int control;
        bool notice;
    } cases[] = {{kShowLog, false}, {kShowLinks, false}, {kLocalServerOnly, true}, {kAllowLocalFiles, true}};
    for (const auto& c : cases) {
        SetupState::Library().ClearRestartNotice();
        DVIZIvi page;
        DialogForm& form = Show(page);
        form.setChecked(c.control, !form.isChecked(c.control));
        page.SaveSettings();
        EXPECT_EQ(RestartNotice(), c.notice) << c.control;
    }
    EXPECT_EQ(dnc_.localServerOnly, 1);
    EXPECT_EQ(dnc_.allowLocalFiles, 1);
    EXPECT_EQ(dnc_.showLog, 0);
}

TEST_F(DncPages, DatabasePortsOnlyFollowsTheLoginsSwitchAndKeepsItsState)
{
    // The ports-only box is enabled only while the logins box is checked. Disabling it keeps its
    // checked state, and the disabled box still saves its value 1.
    dnc_.databasePortsOnly = 1;
    DVIZIvi page;
    DialogForm& form = Show(page);
    EXPECT_FALSE(form.control(kDatabasePortsOnly)->isEnabled());
    form.button(kUseDatabaseLogins)->click();
    EXPECT_TRUE(form.control(kDatabasePortsOnly)->isEnabled());
    form.button(kUseDatabaseLogins)->click();
    EXPECT_FALSE(form.control(kDatabasePortsOnly)->isEnabled());
    EXPECT_TRUE(form.isChecked(kDatabasePortsOnly));
    page.SaveSettings();
    EXPECT_EQ(dnc_.databasePortsOnly, 1);
}

TEST_F(DncPages, ClientDefaultThenCancelStoresNothing)
{
    // RestoreDefaults fills the controls with log on, debug off, local-server-only off and an
    // empty server. Because SaveSettings is never called, the block's fields and the FIXEDSERVER
    // key keep their old values.
    dnc_.showLog = 0;
    dnc_.localServerOnly = 1;
    dnc_.settings.WriteString("GLOBAL", "FIXEDSERVER", "keep");
    DVIZIvi page;
    DialogForm& form = Show(page);
    page.RestoreDefaults();
    EXPECT_TRUE(form.isChecked(kShowLog));
    EXPECT_FALSE(form.isChecked(kShowDebug));
    EXPECT_FALSE(form.isChecked(kLocalServerOnly));
    EXPECT_EQ(form.text(kFixedServer), "");
    EXPECT_EQ(dnc_.showLog, 0);
    EXPECT_EQ(dnc_.localServerOnly, 1);
    EXPECT_EQ(Stored("GLOBAL", "FIXEDSERVER"), "keep");
}

TEST_F(DncPages, NeverShownPagesStoreNothing)
{
    // Both pages are created but never shown. Their saves leave showLog at 0 and the reset time at
    // 7, and no WARNOVERWRITE key appears.
    dnc_.showLog = 0;
    dnc_.resetErrorsSeconds = 7;
    DVIZIvi client;
    DVIZIviPortlist ports;
    client.Create(&area_);
    ports.Create(&area_);
    client.SaveSettings();
    ports.SaveSettings();
    EXPECT_EQ(dnc_.showLog, 0);
    EXPECT_EQ(dnc_.resetErrorsSeconds, 7);
    EXPECT_EQ(Stored("USERCONFIG", "WARNOVERWRITE"), "(missing)");
}

TEST_F(DncPages, PortListStoresSwitchesColumnsAndTheLimitedResetTime)
{
    DVIZIviPortlist page;
    DialogForm& form = Show(page);
    EXPECT_TRUE(form.isChecked(kColumn1));
    EXPECT_FALSE(form.isChecked(kColumn4));
    EXPECT_EQ(form.text(kResetSeconds), "60");
    form.setChecked(kColumn1, false);
    form.setChecked(kColumn10, true);
    form.setChecked(kGroupsWhenDocked, true);

    const struct {
        const char* typed;
        std::int32_t stored;
    } times[] = {{"-5", 0}, {"125", 125}, {"999999999", 100000000}, {"abc", 0}};
    for (const auto& t : times) {
        form.setText(kResetSeconds, t.typed);
        page.SaveSettings();
        EXPECT_EQ(dnc_.resetErrorsSeconds, t.stored) << t.typed;
    }
    EXPECT_EQ(dnc_.showColumn[0], 0);
    EXPECT_EQ(dnc_.showColumn[9], 1);
    EXPECT_EQ(dnc_.groupsWhenDocked, 1);
}

TEST_F(DncPages, PortListEnablingAndDefaults)
{
    // With state colours 0, the progress-background box starts disabled and a click on state
    // colours enables it.
    dnc_.showStateColours = 0;
    dnc_.showColumn[5] = 1;
    dnc_.resetErrorsSeconds = 300;
    DVIZIviPortlist page;
    DialogForm& form = Show(page);
    EXPECT_FALSE(form.control(kProgressBackground)->isEnabled());
    form.button(kStateColours)->click();
    EXPECT_TRUE(form.control(kProgressBackground)->isEnabled());

    // RestoreDefaults checks state colours and so keeps the enabler on, unchecks the docked-groups
    // box and shows 60 seconds. The block still holds 300 and column 6 on until a save.
    page.RestoreDefaults();
    EXPECT_TRUE(form.isChecked(kStateColours));
    EXPECT_TRUE(form.control(kProgressBackground)->isEnabled());
    EXPECT_FALSE(form.isChecked(kGroupsWhenDocked));
    EXPECT_EQ(form.text(kResetSeconds), "60");
    EXPECT_EQ(dnc_.resetErrorsSeconds, 300); // nothing stored before OK
    EXPECT_EQ(dnc_.showColumn[5], 1);
}

// The columns are rows of the one table: each is marked, reset and stored alone; the progress
// background follows the state colours on a change alone.
TEST_F(DncPages, PortListColumnsAreSettingsAndTheEnablerFollowsChanges)
{
    dnc_.showColumn[0] = 0;
    dnc_.showColumn[3] = 1;
    DVIZIviPortlist page;
    DialogForm& form = Show(page);
    // The loaded columns show as unchecked and checked. Columns 1 and 4 carry a setting marker,
    // while column 10's control has none.
    EXPECT_FALSE(form.isChecked(kColumn1));
    EXPECT_TRUE(form.isChecked(kColumn4));
    for (int column : {kColumn1, kColumn4})
        EXPECT_NE(SettingMarker::Of(form.control(column)), nullptr) << column;
    EXPECT_EQ(SettingMarker::Of(form.control(kColumn10)), nullptr);

    // Resetting column 4 clears only that box to its default, off; column 1 keeps its loaded off
    // state.
    ASSERT_TRUE(page.ResetSetting(kColumn4));
    EXPECT_FALSE(form.isChecked(kColumn4));
    EXPECT_FALSE(form.isChecked(kColumn1)) << "only that column";
    // Each change of the state-colours box moves the enabler with it, through off, on and off
    // again.
    for (const bool on : {false, true, false}) {
        form.setChecked(kStateColours, on);
        EXPECT_EQ(form.control(kProgressBackground)->isEnabled(), on);
    }
    // All three checked columns are stored as 0: column 1 as loaded, column 4 after its reset, and
    // column 10 from its default.
    page.SaveSettings();
    EXPECT_EQ(dnc_.showColumn[0], 0);
    EXPECT_EQ(dnc_.showColumn[3], 0);
    EXPECT_EQ(dnc_.showColumn[9], 0);
}

} // namespace
