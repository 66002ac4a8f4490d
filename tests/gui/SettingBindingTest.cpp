// The one binding of a page's settings: the markers beside settings that differ from their
// factory defaults (following edits), "Reset to default" of one setting, the enablers as a table,
// the setup tree's marks, and what a table tells without the page (stored values, Copy/Compare).
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DGlobal.h"
#include "Modules/EditorConfig/DMchMachine.h"
#include "Modules/EditorConfig/SettingMarker.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

namespace {

enum : int {
    kBlockSkip = 1026, kDecimal = 1037, kMultiLineStart = 1036, kMultiLineEnd = 1041, kMultiLineComments = 1053,
    kToolChange = 1035, kPathUnits = 2016, kDecimals = 1061, kSkipAfterNumber = 1051,
};
constexpr int kTabWidth = 1024;

using MachineBinding = MachinePageFixture<DMchMachine>;

// The "Reset to default" entry of the control's context menu.
QAction* ResetEntry(QMenu& menu)
{
    const QList<QAction*> actions = menu.actions();
    return actions.isEmpty() ? nullptr : actions.back();
}

TEST_F(MachineBinding, MarkersFollowEditsAndNameTheDefault)
{
    MachineType* type = AddType("Fanuc");
    Show(type);
    page_.RestoreDefaults();
    for (int control : {kBlockSkip, kDecimal, kToolChange, kPathUnits, kDecimals, kSkipAfterNumber})
        EXPECT_EQ(SettingMarker::Of(Form().control(control)), nullptr) << control;
    EXPECT_FALSE(page_.AnySettingDiffers());

    Form().setText(kBlockSkip, "//");
    Form().setCurrentIndex(kPathUnits, 3);
    Form().button(kSkipAfterNumber)->click(); // on for ISO: now off
    const SettingMarker* skip = SettingMarker::Of(Form().control(kBlockSkip));
    ASSERT_NE(skip, nullptr);
    EXPECT_EQ(skip->toolTip(), QStringLiteral("Default: \"/\""));
    ASSERT_NE(SettingMarker::Of(Form().control(kPathUnits)), nullptr);
    EXPECT_EQ(SettingMarker::Of(Form().control(kPathUnits))->toolTip(), QStringLiteral("Default: mm"));
    ASSERT_NE(SettingMarker::Of(Form().control(kSkipAfterNumber)), nullptr);
    EXPECT_EQ(SettingMarker::Of(Form().control(kSkipAfterNumber))->toolTip(), QStringLiteral("Default: on"));
    EXPECT_TRUE(page_.AnySettingDiffers());

    Form().setText(kBlockSkip, " / "); // stored trimmed: the default again
    EXPECT_EQ(SettingMarker::Of(Form().control(kBlockSkip)), nullptr);
}

TEST_F(MachineBinding, ResetToDefaultResetsThatSettingOnly)
{
    MachineType* type = AddType("Heidenhain", "", 1);
    Show(type);
    const std::string storedToolChange = type->MACHINETYPE.TOOLCHANGE;
    page_.RestoreDefaults();
    Form().setText(kToolChange, "TC");
    Form().setText(kBlockSkip, "%");
    std::unique_ptr<QMenu> menu = page_.MakeSettingMenu(kToolChange);
    ASSERT_NE(menu, nullptr);
    QAction* reset = ResetEntry(*menu);
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), QStringLiteral("Reset to default"));
    EXPECT_TRUE(reset->isEnabled());
    reset->trigger();
    EXPECT_EQ(Form().text(kToolChange), "TOOL CALL"); // Heidenhain's own default
    EXPECT_EQ(Form().text(kBlockSkip), "%");
    EXPECT_EQ(type->MACHINETYPE.TOOLCHANGE, storedToolChange) << "nothing stored before OK";

    // An edit's menu keeps its own entries; a setting at its default offers the entry disabled.
    menu = page_.MakeSettingMenu(kToolChange);
    EXPECT_GT(menu->actions().size(), 2);
    EXPECT_FALSE(ResetEntry(*menu)->isEnabled());
    EXPECT_EQ(page_.MakeSettingMenu(1050), nullptr) << "the rapid-rate label is no setting";
}

TEST_F(MachineBinding, EnablersAreRunAfterEveryChange)
{
    struct Case {
        bool multiLine;
        bool startEnabled;
    };
    const Case cases[] = {{true, true}, {false, false}, {true, true}};
    MachineType* type = AddType("Fanuc");
    Show(type);
    for (const Case& c : cases) {
        Form().setChecked(kMultiLineComments, c.multiLine); // no click: the change alone
        EXPECT_EQ(Form().control(kMultiLineStart)->isEnabled(), c.startEnabled) << c.multiLine;
        EXPECT_EQ(Form().control(kMultiLineEnd)->isEnabled(), c.startEnabled) << c.multiLine;
    }
}

TEST_F(MachineBinding, TableReadsAndWritesARecordWithoutThePage)
{
    MachineType* first = AddType("Fanuc");
    MachineType* second = AddType("Other");
    first->MACHINETYPE.BLOCKSKIP = "//";
    first->MACHINETYPE.DECIMAL = ',';
    ASSERT_EQ(page_.BoundTables().size(), 1u);
    const BoundTable& table = *page_.BoundTables().front();
    // Copy every setting of the page from the first type to the second, as "Copy from" does.
    for (std::size_t row = 0; row < table.Size(); ++row) {
        SettingValue value;
        ASSERT_TRUE(table.Stored(row, first, value)) << table.Setting(row).key;
        ASSERT_TRUE(table.Store(row, second, value)) << table.Setting(row).key;
    }
    EXPECT_EQ(second->MACHINETYPE.BLOCKSKIP, "//");
    EXPECT_EQ(second->MACHINETYPE.DECIMAL, ',');
    SettingValue none;
    EXPECT_FALSE(table.Stored(0, nullptr, none));
}

TEST_F(MachineBinding, StoredTextLongerThanTheTypingLimitShowsWholeAndStoresUnchanged)
{
    MachineType* type = AddType("Fanuc");
    const std::string longest(63, 'w');
    for (std::string* text : {&type->MACHINETYPE.BLOCKSKIP, &type->MACHINETYPE.MLCSTART, &type->MACHINETYPE.FEED})
        *text = longest;
    Show(type);
    page_.SaveSettings();
    EXPECT_EQ(type->MACHINETYPE.BLOCKSKIP, longest);
    EXPECT_EQ(type->MACHINETYPE.MLCSTART, longest);
    EXPECT_EQ(type->MACHINETYPE.FEED, longest);
}

class TreeMarks : public SetupFixture {};

TEST_F(TreeMarks, TreeMarksThePagesThatHoldChangedSettings)
{
    DEditorSetupMain window;
    window.Open(0); // the General page
    WEditorConfigBase* general = window.Page("DGlobal");
    ASSERT_NE(general, nullptr);
    general->RestoreDefaults();
    QTreeWidgetItem* node = window.NodeOf("DGlobal");
    const auto marked = [node] { return node->data(0, Qt::ForegroundRole).isValid(); };
    EXPECT_FALSE(marked());
    general->Form()->setText(kTabWidth, "4");
    EXPECT_TRUE(marked());
    EXPECT_FALSE(node->toolTip(0).isEmpty());
    EXPECT_TRUE(general->ResetSetting(kTabWidth));
    EXPECT_EQ(general->Form()->text(kTabWidth), "8");
    EXPECT_FALSE(marked());
}

} // namespace
