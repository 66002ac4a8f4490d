// The syntax colours page: fixed and user rows, option bits, list edits, letter colours, and the
// save-time order and letter index.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/DMchColors.h"
#include "controls/AnsiText.h"
#include "store/ColorTable.h"

#include <QAbstractButton>
#include <QTreeWidget>

namespace {

enum : int {
    kUse = 1037,
    kInBlock = 1010,
    kModal = 1011,
    kList = 9112,
    kChooseColor = 1035,
    kAdd = 1039,
    kDelete = 1041,
    kUp = 9104,
    kDown = 9105,
    kText = 1038,
    kDigits = 1006,
    kLetters = 1005,
    kEntireLine = 1007,
    kLetterColors = 1123,
};

// AddWord clicks Add and then types into the text field. The typed text therefore lands on the row
// that Add selects.
class ColorsPage : public MachinePageFixture<DMchColors> {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        Begin("Mill");
    }
    QTreeWidget* List() { return page_.Form()->list(kList); }
    int Rows() { return List()->topLevelItemCount(); }
    // The text comes from column 0 of the top-level item and passes through AnsiText, so it
    // compares with std::string and the host message texts.
    std::string RowText(int row) { return AnsiText::FromQString(List()->topLevelItem(row)->text(0)); }
    void AddWord(const char* text)
    {
        page_.Form()->button(kAdd)->click();
        page_.Form()->setText(kText, text);
    }
    void Click(int control) { page_.Form()->button(control)->click(); }
    bool Enabled(int control) { return page_.Form()->control(control)->isEnabled(); }

};

// The page starts with 12 fixed rows. Five words are added; the empty one is dropped on save,
// leaving 12 + 4 = 16 entries.
TEST_F(ColorsPage, SavingSortsForTheEditorAndKeepsTheUsersOrderOnThePage)
{
    DialogForm& form = Shown();
    ASSERT_EQ(Rows(), 12);
    EXPECT_EQ(RowText(0), MessageTable::Host().Text(1262));
    AddWord("g0");
    AddWord(" g01 ");
    AddWord("#1");
    AddWord("");
    AddWord("M3");
    Click(kEntireLine); // on the selected row, M3
    ASSERT_TRUE(form.isChecked(kEntireLine));
    page_.ShowPage(false);

    const ColorTable& table = type_->colorTable;
    // The saved user entries are upper-cased and trimmed. They are put in the editor's order: G01
    // before its prefix G0, and words starting with letters before #1.
    ASSERT_EQ(table.entries.size(), 16u); // the empty row is dropped
    EXPECT_EQ(table.entries[12].text, "G01");
    EXPECT_EQ(table.entries[13].text, "G0");
    EXPECT_EQ(table.entries[14].text, "M3");
    EXPECT_EQ(table.entries[15].text, "#1");
    // displayNumber keeps each word's row on the page. G0 was row 12 and G01 row 13, so reloading
    // shows them in the user's order even though the table order swapped them.
    EXPECT_EQ(table.entries[12].displayNumber, 13);
    EXPECT_EQ(table.entries[13].displayNumber, 12);
    EXPECT_EQ(table.entries[14].displayNumber, 15);
    EXPECT_EQ(table.entries[15].displayNumber, 14);
    EXPECT_EQ(static_cast<std::uint32_t>(table.entries[14].value), DMchColors::kEntireLine);
    // The letter index holds the position plus one of the first entry for that letter. G01 sits at
    // 12, giving 13; M3 at 14 gives 15; #1 at 15 gives 16. A letter with no entry keeps 0.
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('G')], 13);
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('M')], 15);
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('#')], 16);
    EXPECT_EQ(table.letterIndex[ColorTable::LetterSlot('A')], 0);
    EXPECT_TRUE(type_->changed);

    page_.ShowPage(true);
    ASSERT_EQ(Rows(), 16);
    EXPECT_EQ(RowText(12), "G0");
    EXPECT_EQ(RowText(13), "G01");
    EXPECT_EQ(RowText(14), "#1");
    EXPECT_EQ(RowText(15), "M3");

    type_->Save();
    // Saving writes the first stored user entry under USRCOLOR0, and that entry contains G01.
    char row[64] = {};
    ReadIniValue("GLOBALCOLORLIST", "USRCOLOR0", "", row, sizeof row, MachineType::FilePath("Mill").c_str());
    EXPECT_NE(std::string(row).find("G01"), std::string::npos) << row;
}

TEST_F(ColorsPage, StoreWordsTable)
{
    struct Case {
        std::vector<DMchColors::Word> words;
        std::vector<std::string> stored;
    };
    // The cases show blank words dropped, letters stored before digits and other signs, and a word
    // stored before any word that is its prefix (ABC, AB, A).
    const Case cases[] = {
        {{{"b", 1}, {"a", 2}, {"abc", 3}, {"ab", 4}}, {"ABC", "AB", "A", "B"}},
        {{{"1", 1}, {"x", 2}, {"_", 3}}, {"X", "1", "_"}},
        {{{"  ", 1}, {"n", 2}}, {"N"}},
        {{{"G1", 1}, {"G2", 2}}, {"G1", "G2"}},
    };
    for (const Case& c : cases) {
        ColorTable table;
        DMchColors::StoreWords(c.words, table);
        std::vector<std::string> stored;
        // Entries before kFixedCount are the fixed rows, so only the user words are collected.
        for (std::size_t i = ColorTable::kFixedCount; i < table.entries.size(); ++i)
            stored.push_back(table.entries[i].text);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST_F(ColorsPage, ButtonRulesAndMoves)
{
    DialogForm& form = Shown();
    // On a fresh page none of these controls is enabled.
    for (int control : {kText, kDelete, kUp, kDown, kEntireLine, kLetters})
        EXPECT_FALSE(Enabled(control)) << control;
    AddWord("A");
    AddWord("B");
    // The last added row, B, is selected. Up is enabled and Down is not, since B is the last row.
    EXPECT_TRUE(Enabled(kUp));
    EXPECT_FALSE(Enabled(kDown));
    Click(kDown); // the last row down: nothing
    EXPECT_EQ(RowText(13), "B");
    // Up swaps B with the row above and keeps it selected at 12, the first user row. There Up is
    // disabled, and a click cannot move it into the fixed rows.
    Click(kUp);
    EXPECT_EQ(RowText(12), "B");
    EXPECT_EQ(form.currentIndex(kList), 12);
    EXPECT_FALSE(Enabled(kUp));
    Click(kUp); // the first user row up: nothing
    EXPECT_EQ(RowText(12), "B");
    EXPECT_EQ(RowText(11), MessageTable::Host().Text(1273));

    // The entire-line switch disables the letter and digit switches of the selected row only.
    // Selecting row 13 shows that row's own unchecked state.
    Click(kEntireLine);
    EXPECT_FALSE(Enabled(kLetters));
    EXPECT_FALSE(Enabled(kDigits));
    form.setCurrentIndex(kList, 13);
    EXPECT_TRUE(Enabled(kLetters));
    EXPECT_FALSE(form.isChecked(kEntireLine));
    Click(kDelete);
    EXPECT_EQ(Rows(), 13);

    // On a fixed row the text and Delete are disabled, but the colour can still be chosen.
    form.setCurrentIndex(kList, 3); // a fixed row: text cannot change, colour can
    EXPECT_FALSE(Enabled(kText));
    EXPECT_FALSE(Enabled(kDelete));
    ui_.AnswerColor(QColor(0x12, 0x34, 0x56));
    Click(kChooseColor);
    page_.SaveSettings();
    // The colour is stored with red in the low byte. Red 0x12, green 0x34 and blue 0x56 give
    // 0x563412.
    EXPECT_EQ(type_->colorTable.entries[3].value, 0x563412);
}

// " m " is trimmed to M, so Letter colours adds the other 25 letters. It skips M, putting N right
// after L, and turns modal colours off.
TEST_F(ColorsPage, LetterColorsSkipExistingLettersAndTurnModalColoursOff)
{
    DialogForm& form = Shown();
    form.setChecked(kModal, true);
    AddWord(" m ");
    Click(kLetterColors);
    EXPECT_FALSE(form.isChecked(kModal));
    ASSERT_EQ(Rows(), 12 + 1 + 25);
    EXPECT_EQ(RowText(13), "A");
    EXPECT_EQ(RowText(24), "L");
    EXPECT_EQ(RowText(25), "N");
    page_.SaveSettings();
    const auto& entries = type_->colorTable.entries;
    const auto z = std::find_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.text == "Z"; });
    ASSERT_NE(z, entries.end());
    EXPECT_EQ(z->value, 0x20000FF);
}

TEST_F(ColorsPage, FullListRefusesMoreRows)
{
    Shown();
    // Rows are added until the limit is reached. At the limit Add is disabled and Letter colours
    // adds nothing.
    for (int i = Rows(); i < DMchColors::kMaxRows; ++i)
        AddWord(("W" + std::to_string(i)).c_str());
    EXPECT_EQ(Rows(), DMchColors::kMaxRows);
    EXPECT_FALSE(Enabled(kAdd));
    Click(kLetterColors);
    EXPECT_EQ(Rows(), DMchColors::kMaxRows);
}

TEST_F(ColorsPage, UseColoursEnablesItsTwoSwitches)
{
    DialogForm& form = Shown();
    // The switch is set checked first so that the first click turns it off.
    form.setChecked(kUse, true);
    Click(kUse);
    EXPECT_FALSE(Enabled(kInBlock));
    EXPECT_FALSE(Enabled(kModal));
    Click(kUse);
    EXPECT_TRUE(Enabled(kInBlock));
}

// The enabler table of the switches: "in block" and modal colours follow the use of colours,
// whatever changes it.
TEST_F(ColorsPage, SwitchEnablersFollowEveryChange)
{
    // The type starts with colours in use, so the page loads with the switch on. A reset goes to
    // the factory value, off, while RestoreDefaults keeps the type's own value, on.
    type_->GLOBALCOLORLIST.USE = 1;
    Shown();
    struct Step {
        const char* what;
        void (*apply)(DMchColors& page);
        bool used;
    };
    const Step steps[] = {
        {"loaded", [](DMchColors&) {}, true},
        {"cleared", [](DMchColors& page) { page.Form()->setChecked(kUse, false); }, false},
        {"set", [](DMchColors& page) { page.Form()->setChecked(kUse, true); }, true},
        {"reset (factory: off)", [](DMchColors& page) { page.ResetSetting(kUse); }, false},
        {"set again", [](DMchColors& page) { page.Form()->setChecked(kUse, true); }, true},
        {"cleared before Default", [](DMchColors& page) { page.Form()->setChecked(kUse, false); }, false},
        {"Default (keeps the type's switches)", [](DMchColors& page) { page.RestoreDefaults(); }, true},
    };
    for (const Step& step : steps) {
        step.apply(page_);
        ASSERT_EQ(page_.Form()->isChecked(kUse), step.used) << step.what;
        EXPECT_EQ(Enabled(kInBlock), step.used) << step.what;
        EXPECT_EQ(Enabled(kModal), step.used) << step.what;
        // Only the two dependent switches follow; the use switch itself stays enabled at every
        // step.
        EXPECT_TRUE(Enabled(kUse)) << step.what;
    }
}

TEST_F(ColorsPage, DefaultThenCancelStoresNothing)
{
    // A user row G0 is added to the type before showing, so the defaults must remove it from the
    // page.
    type_->colorTable.AddUser(0xFF, 12, "G0");
    DialogForm& form = Shown();
    const ColorTable before = type_->colorTable;
    type_->changed = false;
    page_.RestoreDefaults();
    EXPECT_EQ(Rows(), 12);
    // Each row keeps its colour as an unsigned number in Qt::UserRole. After the defaults the
    // fixed rows hold their factory colours.
    EXPECT_EQ(List()->topLevelItem(11)->data(0, Qt::UserRole).toUInt(), 0xFF00FFu);
    EXPECT_EQ(List()->topLevelItem(1)->data(0, Qt::UserRole).toUInt(), 0xFFFFFFu);
    // The defaults put the selection back on row 0. The type's table and changed flag stay
    // untouched, so cancelling stores nothing.
    EXPECT_EQ(form.currentIndex(kList), 0);
    EXPECT_EQ(type_->colorTable, before);
    EXPECT_FALSE(type_->changed);
}

} // namespace
