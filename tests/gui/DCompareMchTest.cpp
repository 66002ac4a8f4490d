// Compare on two machine types that differ in every key the comparison reads: exactly those keys
// are listed, each named by the caption of the page that edits it, in English and German; the
// few keys no page edits keep their key as name, and they are exactly the ones listed here.
#include "BuildLanguage.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/DCompareMch.h"
#include "Modules/EditorConfig/DMchColors.h"
#include "controls/AnsiText.h"
#include "store/MachineType.h"
#include "store/MachineTypeKeys.h"
#include "tests/common/TestPaths.h"

#include <QScreen>
#include <QTreeWidget>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <variant>

namespace {

namespace k = machinetypekeys;

// The name Compare gives a setting: "[SECTION] KEY", as the row's tip shows it.
std::string Tip(std::string_view section, std::string_view key)
{
    return "[" + std::string(section) + "] " + std::string(key);
}

// Every key of a table changed in fields (a switch turned, a number one up, a text, a character
// and a list of extensions other than before); the names of the keys into changed.
template <typename S, std::size_t N>
void ChangeEvery(const char* section, const MachineTypeKey<S> (&keys)[N], S& fields, std::set<std::string>& changed)
{
    for (const MachineTypeKey<S>& key : keys) {
        std::visit(
            [&fields](auto member) {
                auto& value = fields.*member;
                using Value = std::remove_cvref_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>)
                    value = !value;
                else if constexpr (std::is_same_v<Value, std::string>)
                    value += "Q";
                else if constexpr (std::is_same_v<Value, char>)
                    value = value == 'Q' ? 'R' : 'Q';
                else if constexpr (std::is_same_v<Value, std::vector<std::string>>)
                    value.push_back("QQ");
                else
                    value += 1;
            },
            key.field);
        changed.insert(Tip(section, key.key));
    }
}

// Keys that differ but are not settings: Compare leaves them out.
constexpr std::string_view kLeftOut[] = {
    "[GENERAL] LANGUAGE", "[GENERAL] VERSION", "[GENERAL] DESCRIPTION", "[GENERAL] TYPENAME", // name the type
    "[GENERAL] LOADORDER", "[GENERAL] LASTLOADPATH", "[GENERAL] LASTSAVEPATH",                // its place, last use
    "[GENERAL] LASTLOADEXT", "[GENERAL] LASTSAVEEXT",
    "[VAULTRA] GROUPS", "[VAULTRA] STORE", "[VAULTRA] ID", // the database link
};

// Settings Compare names by their key, by the start of their tip: no page has a control for
// them, or the page edits them outside its binding rows. Each entry must still hold.
struct Unbound {
    std::string_view tip;
    const char* why;
};
constexpr Unbound kUnbound[] = {
    // No control on any page: the editor, the backplot or the type's creation keeps them.
    {"[GENERAL] BASICTYPE", "chosen when the type is created"},
    {"[GENERAL] HIDEASSIST", "the editor's own state"},
    {"[MACHINETYPE] TOOLCHANGETIME", "the Machine page has no field for it"},
    {"[MACHINETYPE] FILTERDLLINDEX", "no control"},
    {"[MACHINETYPE] IGNORETOOLREG", "no control"},
    {"[CNCCALC] DRAWDIR", "no control on the calculator page"},
    {"[CNCCALC] MACROHEAD", "no control on the calculator page"},
    {"[CNCCALC] MACROTAIL", "no control on the calculator page"},
    {"[CNCCALC] MODALZ", "no control on the calculator page"},
    {"[CNCCALC] TURNNEGATIVEX", "no control on the calculator page"},
    {"[INSPECT] STATE", "the backplot's last state (origins, tool and simulation modes)"},
    {"[INSPECT] SPEEDQUALITY", "the backplot's own quality settings"},
    {"[INSPECT] POINTSIZE", "the backplot's own quality settings"},
    {"[INSPECT] PATHWIDTH", "the backplot's own quality settings"},
    {"[INSPECT] BITMAPQUALITY", "the backplot's own quality settings"},
    {"[INSPECT] TOOL", "rows of the tool table: the editor's tool library keeps them"},
    // On a page, outside its binding rows.
    {"[INSPECT] AUTOX", "Backplot page: not on binding rows yet"},
    {"[INSPECT] TURNPRG", "Backplot page: follows the converter list"},
    {"[INSPECT] FILTER", "Backplot page: the converter list gives FILTERDLL, FILTERURI and FILTERTYPE together"},
    {"[INSPECT] CFG5AXIS", "Backplot page: the five-axis list and dialog"},
};

const Unbound* UnboundOf(std::string_view tip)
{
    for (const Unbound& key : kUnbound)
        if (tip.starts_with(key.tip))
            return &key;
    return nullptr;
}

struct Row {
    QString name, first, second;
    bool firstSwatch = false, secondSwatch = false;
    std::string page;
};

class CompareEveryKey : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        // Two copies of a sample machine type of the installation.
        const std::string sample = test_paths::SourceDir() + "/resources/install/Templates/ISO_MILL.typ";
        for (const char* name : {"Left", "Right"}) {
            const std::string path = MachineType::FilePath(name);
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            std::filesystem::copy_file(sample, path);
        }
        first_ = std::make_unique<MachineType>(MachineType::FilePath("Left").c_str());
        second_ = std::make_unique<MachineType>(MachineType::FilePath("Right").c_str());
        MachineType& b = *second_;
        ChangeEvery(k::kGeneralSection, k::kGeneral, b.GENERAL, changed_);
        ChangeEvery(k::kColorSection, k::kGlobalColorList, b.GLOBALCOLORLIST, changed_);
        ChangeEvery(k::kRenumSection, k::kRenum, b.RENUM, changed_);
        ChangeEvery(k::kFileCompareSection, k::kFileCompare, b.FILECOMPARE, changed_);
        ChangeEvery(k::kLoadSaveSection, k::kLoadSave, b.LOADSAVE, changed_);
        ChangeEvery(k::kMachineSection, k::kMachine, b.MACHINETYPE, changed_);
        ChangeEvery(k::kToolListSection, k::kToolList, b.TOOLLIST, changed_);
        ChangeEvery(k::kInspectSection, k::kInspect, b.INSPECT, changed_);
        ChangeEvery(k::kCncCalcSection, k::kCncCalc, b.CNCCALC, changed_);
        ChangeEvery(k::kVaultraSection, k::kVaultra, b.VAULTRA, changed_);
        ChangeEvery(k::kMultiChannelSection, k::kMultiChannel, b.MULTICHANNEL, changed_);
        // Every colour of the colour table, the words the sample has and one it lacks.
        auto& entries = b.colorTable.entries;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i].value ^= 0x000080;
            changed_.insert(Tip(k::kColorSection, i < ColorTable::kFixedCount
                                                      ? "FIXCOLOR" + std::to_string(i)
                                                      : "USRCOLOR " + entries[i].text));
        }
        entries.push_back({0x0000FF | DMchColors::kTrailingDigits | DMchColors::kEntireLine,
                           static_cast<std::int32_t>(entries.size()), "QWORD"});
        changed_.insert(Tip(k::kColorSection, "USRCOLOR QWORD"));
        // One tool more.
        char toolKey[16];
        std::snprintf(toolKey, sizeof toolKey, "TOOL%03zu", b.tools.size());
        ToolRow extra;
        extra.secondText = "Drill 5";
        b.tools.push_back(extra);
        changed_.insert(Tip(k::kInspectSection, toolKey));
        for (std::string_view tip : kLeftOut)
            ASSERT_EQ(changed_.erase(std::string(tip)), 1u) << tip;
    }

    // The rows the dialog shows, by tip.
    std::map<std::string, Row> Compared()
    {
        DCompareMch dialog;
        dialog.Open(*first_, *second_);
        const QTreeWidget* list = dialog.Form()->list(DCompareMch::kList);
        std::map<std::string, Row> rows;
        for (int g = 0; g < list->topLevelItemCount(); ++g) {
            const QTreeWidgetItem* group = list->topLevelItem(g);
            for (int i = 0; i < group->childCount(); ++i) {
                const QTreeWidgetItem* item = group->child(i);
                const std::string tip = item->toolTip(0).toStdString();
                EXPECT_FALSE(rows.contains(tip)) << tip;
                rows[tip] = {item->text(0),           item->text(1),
                             item->text(2),           !item->icon(1).isNull(),
                             !item->icon(2).isNull(), item->data(0, Qt::UserRole).toString().toStdString()};
            }
        }
        return rows;
    }

    std::unique_ptr<MachineType> first_, second_;
    std::set<std::string> changed_; // every key the comparison reads, by tip
};

TEST_F(CompareEveryKey, EverySettingIsNamedByItsPageCaptionSaveTheListedOnesInEnglishAndGerman)
{
    std::set<const Unbound*> seen;
    BuildLanguage language;
    for (const char* code : {"us", "de"}) {
        SCOPED_TRACE(code);
        language.Bind(code);
        const std::map<std::string, Row> rows = Compared();
        std::set<std::string> listed;
        for (const auto& [tip, row] : rows)
            listed.insert(tip);
        EXPECT_EQ(listed, changed_); // exactly the keys that differ
        std::vector<std::string> namedByKey; // none but those kUnbound lists
        for (const auto& [tip, row] : rows) {
            SCOPED_TRACE(tip);
            const QString key = QString::fromStdString(tip.substr(tip.find(' ') + 1));
            if (const Unbound* why = UnboundOf(tip)) {
                EXPECT_EQ(row.name, key) << why->why;
                seen.insert(why);
                continue;
            }
            if (row.name == key)
                namedByKey.push_back(tip);
            EXPECT_FALSE(row.name.isEmpty());
            EXPECT_FALSE(row.name.contains('%') || row.name.contains('&') || row.name.endsWith(':'))
                << row.name.toStdString();
            EXPECT_FALSE(row.page.empty());
        }
        EXPECT_EQ(namedByKey, std::vector<std::string>{}) << "bind them to their controls or list them in kUnbound";
    }
    EXPECT_EQ(seen.size(), std::size(kUnbound)) << "an entry of kUnbound that no longer differs by key";
}

TEST_F(CompareEveryKey, RuntimeLabelsTriggersColoursSwitchesAndListsReadAsThePageShowsThem)
{
    first_->MACHINETYPE.PATHUNITS = 0;
    second_->MACHINETYPE.PATHUNITS = 4;
    first_->TOOLLIST.SORT = true;
    second_->TOOLLIST.SORT = false;
    struct Case {
        const char* language;
        const char* tip;
        const char* name;   // UTF-8
        const char* second; // the second value, where it is not as stored (UTF-8)
        bool swatch;
    };
    const Case cases[] = {
        {"us", "[MACHINETYPE] PATHUNITS", "Tool path unit", "inches", false},
        {"us", "[TOOLLIST] SORT", "Sort tool list", "off", false},
        {"de", "[MACHINETYPE] PATHUNITS", "Einheit der Werkzeugbahn", "inches", false},
        {"de", "[TOOLLIST] SORT", "Werkzeugliste sortieren", "aus", false},
        {"us", "[MACHINETYPE] RAPIDRATE", "Rapid rate", nullptr, false},
        {"us", "[TOOLLIST] TRIGGER1", "$TOOL1 trigger", nullptr, false},
        {"us", "[TOOLLIST] PREFIX", "Tool prefix", nullptr, false},
        {"us", "[GLOBALCOLORLIST] FIXCOLOR3", "Block numbers", nullptr, true},
        {"us", "[GLOBALCOLORLIST] USRCOLOR QWORD", "Word QWORD", "#FF0000, trailing digits, entire line", true},
        {"de", "[MACHINETYPE] RAPIDRATE", "Eilganggeschwindigkeit", nullptr, false},
        {"de", "[TOOLLIST] TRIGGER1", "$TOOL1-Auslöser", nullptr, false},
        {"de", "[TOOLLIST] PREFIX", "Werkzeugpräfix", nullptr, false},
        {"de", "[GLOBALCOLORLIST] FIXCOLOR3", "Satznummern", nullptr, true},
        {"de", "[GLOBALCOLORLIST] USRCOLOR QWORD", "Wort QWORD", "#FF0000, folgende Ziffern, ganze Zeile", true},
    };
    const std::uint32_t fixed3 = static_cast<std::uint32_t>(first_->colorTable.entries[3].value);
    BuildLanguage language;
    for (const char* code : {"us", "de"}) {
        SCOPED_TRACE(code);
        language.Bind(code);
        const std::map<std::string, Row> rows = Compared();
        for (const Case& c : cases) {
            if (std::string_view(c.language) != code)
                continue;
            SCOPED_TRACE(c.tip);
            ASSERT_TRUE(rows.contains(c.tip));
            const Row& row = rows.at(c.tip);
            EXPECT_EQ(row.name, QString::fromUtf8(c.name));
            if (c.second) {
                EXPECT_EQ(row.second, QString::fromUtf8(c.second));
            }
            EXPECT_EQ(row.secondSwatch, c.swatch);
        }
        // A fixed colour on both sides, as "#RRGGBB"; a word the first type lacks is empty there.
        const Row& role = rows.at("[GLOBALCOLORLIST] FIXCOLOR3");
        EXPECT_EQ(role.first, DMchColors::ValueText(fixed3));
        EXPECT_EQ(role.second, DMchColors::ValueText(fixed3 ^ 0x000080));
        EXPECT_TRUE(role.first.startsWith('#') && role.first.size() == 7) << role.first.toStdString();
        EXPECT_EQ(role.page, "DMchColors");
        EXPECT_EQ(rows.at("[MACHINETYPE] PATHUNITS").first, "mm");
        EXPECT_EQ(rows.at("[TOOLLIST] SORT").first, code == std::string_view("us") ? "on" : "ein");
        const Row& word = rows.at("[GLOBALCOLORLIST] USRCOLOR QWORD");
        EXPECT_TRUE(word.first.isEmpty());
        EXPECT_FALSE(word.firstSwatch);
    }
}

TEST_F(CompareEveryKey, BothValuesShowWholeWhereTheScreenHasRoom)
{
    // A word with a long value on one side only: the dialog grows for it, within the screen.
    MachineType third(MachineType::FilePath("Left").c_str());
    third.colorTable.entries.push_back({0x0000FF | DMchColors::kTrailingLetters | DMchColors::kTrailingDigits |
                                            DMchColors::kEntireLine,
                                        static_cast<std::int32_t>(third.colorTable.entries.size()), "QWORD"});
    DCompareMch dialog;
    const int before = dialog.width();
    dialog.Open(*first_, third);
    QTreeWidget* list = dialog.Form()->list(DCompareMch::kList);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->child(0)->text(2),
              "#FF0000, trailing letters, trailing digits, entire line");
    for (int column = 0; column < 3; ++column) {
        const int shown = list->columnWidth(column);
        list->resizeColumnToContents(column);
        EXPECT_GE(shown, list->columnWidth(column)) << column; // nothing cut
    }
    EXPECT_GE(dialog.width(), before);
    EXPECT_LE(dialog.width(), dialog.screen()->availableGeometry().width());
}

} // namespace
