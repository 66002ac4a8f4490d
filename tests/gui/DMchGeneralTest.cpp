// The general page of a machine type: print columns, column indicator and the spaces switch
// against the current machine type and its file.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DMchGeneral.h"

#include <QComboBox>

namespace {

// Two machine types are added and Fanuc is made current. Okuma only serves to show that edits stay
// with the type that was shown when they were made.
class MchGeneralPage : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        type_ = AddMachineType("Fanuc");
        other_ = AddMachineType("Okuma");
        SetupState::Library().BeginSetup();
        SetupState::Library().SetCurrent(type_);
    }
    // Creates the page inside area_ and shows it, which loads the current type's settings into the
    // form.
    DMchGeneral& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return page_;
    }
    DialogForm& Form() { return *page_.Form(); }
    // Reads a key of section GENERAL from the type's file on disk, giving (missing) when the key
    // is absent.
    static std::string Stored(const MachineType* type, const char* key)
    {
        char value[64] = {};
        ReadIniValue("GENERAL", key, "(missing)", value, sizeof value, type->Path());
        return value;
    }

    // Declared before page_, so the page is destroyed before the widget it was created in.
    QWidget area_;
    DMchGeneral page_;
    MachineType* type_ = nullptr;
    MachineType* other_ = nullptr;
};

// The four items stand for stored values 1 to 4, with item = value - 1 clamped to 0..3. So 3
// selects item 2, 7 selects the last item 3, and 0 and -5 both select item 0.
TEST_F(MchGeneralPage, PrintColumnsOutsideTheListSelectTheNearestItem)
{
    Shown();
    for (const auto& [stored, item] : {std::pair{7, 3}, std::pair{0, 0}, std::pair{3, 2}, std::pair{-5, 0}}) {
        type_->GENERAL.PRINTCOL = stored;
        // Reloads the form from the record without showing the page again.
        page_.LoadSettings();
        EXPECT_EQ(Form().currentIndex(DMchGeneral::kPrintColumns), item) << stored;
    }
    EXPECT_EQ(Form().combo(DMchGeneral::kPrintColumns)->count(), 4);
}

// A stored 7 differs from the default. Resetting selects item 1, which saves as 2.
TEST_F(MchGeneralPage, PrintColumnsAreMarkedAndResetAsOneSetting)
{
    type_->GENERAL.PRINTCOL = 7;
    Shown();
    EXPECT_TRUE(page_.SettingDiffers(DMchGeneral::kPrintColumns));
    ASSERT_TRUE(page_.ResetSetting(DMchGeneral::kPrintColumns));
    EXPECT_EQ(Form().currentIndex(DMchGeneral::kPrintColumns), 1);
    EXPECT_FALSE(page_.SettingDiffers(DMchGeneral::kPrintColumns));
    page_.SaveSettings();
    EXPECT_EQ(type_->GENERAL.PRINTCOL, 2);
}

// Item 2 saves as 3, the text 120 as the number 120, and the check as Yes once Save writes the
// file.
TEST_F(MchGeneralPage, EditsReachTheRecordAndTheFile)
{
    type_->GENERAL.PRINTCOL = 1;
    type_->GENERAL.COLINDICATOR = 80;
    Shown();
    EXPECT_EQ(Form().text(DMchGeneral::kColumnIndicator), "80");
    EXPECT_FALSE(Form().isChecked(DMchGeneral::kInsertSpaces));
    Form().setCurrentIndex(DMchGeneral::kPrintColumns, 2);
    Form().setText(DMchGeneral::kColumnIndicator, "120");
    Form().setChecked(DMchGeneral::kInsertSpaces, true);
    page_.SaveSettings();
    EXPECT_EQ(type_->GENERAL.PRINTCOL, 3);
    EXPECT_EQ(type_->GENERAL.COLINDICATOR, 120);
    EXPECT_TRUE(type_->GENERAL.LOADINSERTWS);
    EXPECT_TRUE(type_->changed);
    type_->Save();
    EXPECT_EQ(Stored(type_, "PRINTCOL"), "3");
    EXPECT_EQ(Stored(type_, "COLINDICATOR"), "120");
    EXPECT_EQ(Stored(type_, "LOADINSERTWS"), "Yes");
}

// 1500 is held to 1000, text that is no number and a negative number both store 0, and 990 stays
// as typed.
TEST_F(MchGeneralPage, ColumnIndicatorIsLimitedAndReadAsADecimalInteger)
{
    Shown();
    for (const auto& [typed, stored] : {std::pair{"1500", 1000}, std::pair{"abc", 0}, std::pair{"-3", 0}, std::pair{"990", 990}}) {
        Form().setText(DMchGeneral::kColumnIndicator, typed);
        page_.SaveSettings();
        EXPECT_EQ(type_->GENERAL.COLINDICATOR, stored) << typed;
    }
}

TEST_F(MchGeneralPage, DefaultsThenCancelStoreNothing)
{
    type_->GENERAL.PRINTCOL = 4;
    type_->GENERAL.COLINDICATOR = 72;
    type_->GENERAL.LOADINSERTWS = true;
    Shown();
    // RestoreDefaults changes only the form (item 1, text 0, box cleared), while the record keeps
    // 4, 72 and true.
    page_.RestoreDefaults();
    EXPECT_EQ(Form().currentIndex(DMchGeneral::kPrintColumns), 1);
    EXPECT_EQ(Form().text(DMchGeneral::kColumnIndicator), "0");
    EXPECT_FALSE(Form().isChecked(DMchGeneral::kInsertSpaces));
    // Cancel destroys the page without asking it to store.
    EXPECT_EQ(type_->GENERAL.PRINTCOL, 4);
    EXPECT_EQ(type_->GENERAL.COLINDICATOR, 72);
    EXPECT_TRUE(type_->GENERAL.LOADINSERTWS);
}

TEST_F(MchGeneralPage, EditsBelongToTheTypeTheyWereMadeOn)
{
    other_->GENERAL.COLINDICATOR = 40;
    Shown();
    Form().setText(DMchGeneral::kColumnIndicator, "60");
    page_.ShowPage(false); // left: stores into Fanuc
    SetupState::Library().SetCurrent(other_);
    page_.SaveSettings();  // OK while hidden stores nothing
    EXPECT_EQ(type_->GENERAL.COLINDICATOR, 60);
    EXPECT_EQ(other_->GENERAL.COLINDICATOR, 40);
    // Showing again loads Okuma, the type that is current now, not the edit made on Fanuc.
    page_.ShowPage(true);
    EXPECT_EQ(Form().text(DMchGeneral::kColumnIndicator), "40");
}

} // namespace
