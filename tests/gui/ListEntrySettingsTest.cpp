// Lists whose entries are settings of their own (the backplot colours, the syntax colours' fixed
// roles): each entry is marked in its row while it differs from its factory default, "Reset to
// default" of the list's context menu resets that entry alone, the tree marks the page, and Find
// finds an entry by what the list calls it and selects it.
#include "BuildLanguage.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/SettingMarker.h"
#include "Modules/EditorConfig/SetupFind.h"
#include "controls/ColorRef.h"
#include "host/InspectColorTable.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <algorithm>
#include <string_view>

namespace {

constexpr int kList = 9112; // the colour list of both pages

// The place of the host's colour name in the backplot colours list (the colours with a text,
// in table order); -1 when it is not listed.
int ListedPlace(std::string_view name)
{
    int place = 0;
    for (const EcInspectColor& colour : InspectColorTable()) {
        if (colour.text == 0)
            continue;
        if (name == colour.name)
            return place;
        ++place;
    }
    return -1;
}

class ListEntrySettings : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        const std::span<const EcInspectColor> host = InspectColorTable();
        std::copy(host.begin(), host.end(), Settings().inspectColors);
        AddMachineType("Fanuc Mill");
    }

    // Every bound setting of page at its factory default.
    static void ResetAll(WEditorConfigBase& page)
    {
        for (const auto& table : page.BoundTables())
            for (std::size_t row = 0; row < table->Size(); ++row)
                page.ResetSetting(table->Setting(row).control, table->Setting(row).entry);
    }

    static std::uint32_t EntryValue(WEditorConfigBase& page, int entry)
    {
        return page.Form()->list(kList)->topLevelItem(entry)->data(0, SettingControls::kEntryValueRole).toUInt();
    }

    // The user picks colour for entry with the page's colour button.
    void Choose(WEditorConfigBase& page, int chooseButton, int entry, QColor colour)
    {
        page.Form()->setCurrentIndex(kList, entry);
        ui_.AnswerColor(colour);
        page.Form()->button(chooseButton)->click();
    }
};

struct PageCase {
    const char* pageClass;
    int chooseButton;
    int first;  // the entry edited and reset through the context menu
    int second; // an entry edited as well, left alone by the first reset
};

TEST_F(ListEntrySettings, EachEntryIsMarkedAndResetAlone)
{
    const PageCase cases[] = {
        {"DInspectColors", 1073, ListedPlace("toolpath rapid"), ListedPlace("tool holder")},
        {"DMchColors", 1035, 3, 11},
    };
    DEditorSetupMain window;
    window.Open(0);
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.pageClass);
        ASSERT_GE(c.first, 0);
        ASSERT_TRUE(window.SelectPage(c.pageClass));
        WEditorConfigBase& page = *window.Page(c.pageClass);
        QTreeWidget* list = page.Form()->list(kList);
        QTreeWidgetItem* node = window.NodeOf(c.pageClass);
        const auto pageMarked = [node] { return node->data(0, Qt::ForegroundRole).isValid(); };
        ResetAll(page);
        const std::uint32_t firstFactory = EntryValue(page, c.first);
        const std::uint32_t secondFactory = EntryValue(page, c.second);
        EXPECT_FALSE(SettingMarker::EntryMarked(list, c.first));
        EXPECT_FALSE(pageMarked());

        Choose(page, c.chooseButton, c.first, QColor(0x12, 0x34, 0x56));
        EXPECT_TRUE(SettingMarker::EntryMarked(list, c.first));
        EXPECT_EQ(list->topLevelItem(c.first)->toolTip(0), QStringLiteral("Default: ") + ColorRef::Name(firstFactory));
        EXPECT_FALSE(SettingMarker::EntryMarked(list, c.second));
        EXPECT_TRUE(pageMarked());
        Choose(page, c.chooseButton, c.second, QColor(0x65, 0x43, 0x21));
        const std::uint32_t secondEdited = EntryValue(page, c.second);
        EXPECT_NE(secondEdited, secondFactory);

        std::unique_ptr<QMenu> menu = page.MakeSettingMenu(kList, c.first);
        ASSERT_NE(menu, nullptr);
        QAction* reset = menu->actions().back();
        EXPECT_EQ(reset->text(), QStringLiteral("Reset to default"));
        ASSERT_TRUE(reset->isEnabled());
        reset->trigger();
        EXPECT_EQ(EntryValue(page, c.first), firstFactory);
        EXPECT_FALSE(SettingMarker::EntryMarked(list, c.first));
        EXPECT_EQ(EntryValue(page, c.second), secondEdited) << "the other entry keeps its edit";
        EXPECT_TRUE(SettingMarker::EntryMarked(list, c.second));
        EXPECT_TRUE(pageMarked());
        EXPECT_FALSE(page.MakeSettingMenu(kList, c.first)->actions().back()->isEnabled());

        ASSERT_TRUE(page.ResetSetting(kList, c.second));
        EXPECT_FALSE(SettingMarker::EntryMarked(list, c.second));
        EXPECT_FALSE(pageMarked());
    }
}

TEST_F(ListEntrySettings, FindSelectsAnEntryByItsCaption)
{
    struct Case {
        const char* language;
        const char* typed;
        const char* pageClass;
        int entry;
    };
    const Case cases[] = {
        {"us", "TOOL holder", "DInspectColors", ListedPlace("tool holder")},
        {"de", "werkzeughalter", "DInspectColors", ListedPlace("tool holder")},
        {"us", "block numbers", "DMchColors", 3},
        {"de", "Satznummern", "DMchColors", 3},
    };
    BuildLanguage language;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.typed);
        language.Bind(c.language);
        DEditorSetupMain window;
        window.Open(0);
        const std::vector<SetupFind::Hit> hits = window.Find()->Search(QString::fromUtf8(c.typed));
        const auto hit = std::find_if(hits.begin(), hits.end(), [&c](const SetupFind::Hit& h) {
            return h.pageClass == c.pageClass && h.control == kList && h.entry == c.entry;
        });
        ASSERT_NE(hit, hits.end());
        window.Find()->Choose(*hit);
        ASSERT_EQ(window.CurrentPage(), window.Page(c.pageClass));
        EXPECT_EQ(window.CurrentPage()->Form()->currentIndex(kList), c.entry);
        EXPECT_TRUE(hit->shown.endsWith(window.CurrentPage()->Form()->list(kList)->currentItem()->text(0).trimmed()))
            << hit->shown.toStdString();
    }
}

} // namespace
