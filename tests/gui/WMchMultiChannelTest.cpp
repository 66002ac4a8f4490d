// The multi-channel page: presets and user patterns tried live on the test line, the stored
// trigger forms, and the test line kept straight in the machine-type file.
#include "MachinePageFixture.h"

#include "Modules/EditorConfig/WMchMultiChannel.h"
#include "controls/WEditAscii.h"
#include "support/ChannelDetection.h"

#include <QComboBox>

namespace {

// Control ids of the multi-channel page used by these tests.
enum : int {
    kEnable = 1130,
    kAutoStart = 1131,
    kModeList = 1059,
    kSyncByNumbers = 1132,
    kStartField = 1060,
    kEndField = 1063,
    kSyncField = 1061,
    kTestLine = 1062,
    kStartEndResult = 1133,
    kSyncResult = 1134,
};

// Each test opens the Lathe machine type. File reads the raw machine-type file from the temporary
// folder, and Stored reads one key of its MULTICHANNEL section.
class MultiChannelPage : public MachinePageFixture<WMchMultiChannel> {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        Begin("Lathe");
    }
    std::string File() const { return temp_.Read(std::filesystem::relative(MachineType::FilePath("Lathe"), temp_.path()).string()); }
    std::string Stored(const char* key) const { return MachinePageFixture::Stored("MULTICHANNEL", key); }

};

struct LiveCase {
    int mode;
    bool syncByNumbers;
    const char* start; // user-defined patterns in text form
    const char* sync;
    const char* line;
    // "start" expects message 350 in the start/end result; "" expects nothing.
    const char* startEnd; // "" or the text numbers joined
    // "found" expects message 315; any other text is the expected channel numbers as shown.
    const char* syncResult;
};

TEST_F(MultiChannelPage, LiveTestShowsTheResultsOfTheTestLine)
{
    const std::string start = MessageTable::Host().Text(350);
    const std::string found = MessageTable::Host().Text(315);
    // Mode 1 reads channel digits after '!': "!12" gives 1,2 and "!3 !1 !0" gives 1,3, sorted with
    // 0 left out. With user patterns (mode 0), a sync match lists numbers only when sync by
    // numbers is on and otherwise shows the found text. "M0 M00 M" holds no channel above 0 and
    // shows nothing.
    const LiveCase cases[] = {
        {2, false, "", "", "O1000 P100", "start", ""},
        {1, false, "", "", "$1", "start", ""},
        {1, false, "", "", "!12", "", "1,2"},
        {1, false, "", "", "!3", "", "3"},
        {1, false, "", "", "!3 !1 !0", "", "1,3"},
        {0, false, "O", "", "N10 O2000", "start", ""},
        {0, true, "", "M", "M1 M2", "", "1,2"},
        {0, false, "", "M", "M1 M2", "", "found"},
        {0, true, "", "M", "M0 M00 M", "", ""},
    };
    DialogForm& form = Shown();
    form.setChecked(kEnable, true);
    for (const LiveCase& c : cases) {
        form.setCurrentIndex(kModeList, c.mode);
        form.setChecked(kSyncByNumbers, c.syncByNumbers);
        form.setText(kStartField, c.start);
        form.setText(kSyncField, c.sync);
        form.setText(kTestLine, c.line);
        // UpdateControls runs the test on the current form values.
        page_.UpdateControls();
        const std::string expectStart = std::string(c.startEnd) == "start" ? start : "";
        const std::string expectSync = std::string(c.syncResult) == "found" ? found : c.syncResult;
        EXPECT_EQ(form.text(kStartEndResult), expectStart) << c.mode << " " << c.line;
        EXPECT_EQ(form.text(kSyncResult), expectSync) << c.mode << " " << c.line;
    }
}

TEST_F(MultiChannelPage, StartAndEndBothFoundAreJoined)
{
    ChannelDetection set;
    // Start pattern O and end pattern M30, both in text form.
    BuildChannelDetection(set, 0, false, "1:O", "", "1:M30");
    // When start and end both match, the two texts are joined with " / "; when only the end
    // matches, its text stands alone.
    EXPECT_EQ(WMchMultiChannel::StartEndResult(set, "O1 M30"),
              std::string(MessageTable::Host().Text(350)) + " / " + MessageTable::Host().Text(351));
    EXPECT_EQ(WMchMultiChannel::StartEndResult(set, "M30"), MessageTable::Host().Text(351));
}

TEST_F(MultiChannelPage, TheTestLineTypedRunsTheTestAtOnce)
{
    DialogForm& form = Shown();
    form.setChecked(kEnable, true);
    form.setCurrentIndex(kModeList, 1);
    // Setting the test line alone updates the result, without an UpdateControls call.
    form.setText(kTestLine, "!12");
    EXPECT_EQ(form.text(kSyncResult), "1,2");
}

TEST_F(MultiChannelPage, EnablingFollowsTheSwitchAndTheMode)
{
    DialogForm& form = Shown();
    form.setChecked(kEnable, false);
    page_.UpdateControls();
    // With multi-channel off, the controls behind the switch are all disabled.
    for (int control : {kAutoStart, kModeList, kTestLine, kStartField, kSyncByNumbers})
        EXPECT_FALSE(form.control(control)->isEnabled()) << control;
    form.setChecked(kEnable, true);
    form.setCurrentIndex(kModeList, 0);
    page_.UpdateControls();
    for (int control : {kAutoStart, kModeList, kTestLine, kStartField, kEndField, kSyncField, kSyncByNumbers})
        EXPECT_TRUE(form.control(control)->isEnabled()) << control;
    // Mode 3 keeps the mode list on but turns the pattern fields and the sync switch off.
    form.setCurrentIndex(kModeList, 3);
    page_.UpdateControls();
    EXPECT_TRUE(form.control(kModeList)->isEnabled());
    for (int control : {kStartField, kEndField, kSyncField, kSyncByNumbers})
        EXPECT_FALSE(form.control(control)->isEnabled()) << control;
}

TEST_F(MultiChannelPage, SavingStoresTriggersInTheirFormsAndTheTestLineStraightIntoTheFile)
{
    type_->MULTICHANNEL.ENABLE = true;
    type_->MULTICHANNEL.MODE = 0;
    // A stored "2:" prefix opens the field in regex mode with the prefix removed; a trigger
    // without a prefix opens in text mode.
    type_->MULTICHANNEL.PRGTRIG = "2:^O<[0-9]+>";
    type_->MULTICHANNEL.SYNCTRIG = "M";
    DialogForm& form = Shown();
    EXPECT_EQ(form.editAscii(kStartField)->GetMode(), WEditAscii::ModeRegex);
    EXPECT_EQ(form.text(kStartField), "^O<[0-9]+>");
    EXPECT_EQ(form.editAscii(kSyncField)->GetMode(), WEditAscii::ModeText);
    EXPECT_EQ(form.text(kSyncField), "M");
    EXPECT_EQ(form.text(kTestLine), "O1000 P100");
    // The mode list offers 8 entries.
    EXPECT_EQ(form.combo(kModeList)->count(), 8);

    form.setText(kEndField, "M30");
    form.setChecked(kAutoStart, true);
    form.setChecked(kSyncByNumbers, true);
    form.setText(kTestLine, "O2 M1 M2");
    // Leaving the page writes the fields back into the type. Text-mode triggers gain the "1:"
    // prefix, the regex trigger keeps "2:", and the type is marked changed.
    page_.ShowPage(false); // leaving the page stores into the type
    EXPECT_EQ(type_->MULTICHANNEL.PRGTRIG, "2:^O<[0-9]+>");
    EXPECT_EQ(type_->MULTICHANNEL.SYNCTRIG, "1:M");
    EXPECT_EQ(type_->MULTICHANNEL.ENDTRIG, "1:M30");
    EXPECT_TRUE(type_->MULTICHANNEL.SYNCUSINGCHNO);
    EXPECT_TRUE(type_->changed);
    // The test line is in the file before the record is saved.
    EXPECT_EQ(Stored("TESTVALUE"), "O2 M1 M2");
    // The channel detection is rebuilt from the new triggers, so the end trigger already matches
    // "M30".
    ASSERT_NE(type_->Channels(), nullptr);
    EXPECT_TRUE(type_->Channels()->end.Match("M30", 3));

    type_->Save();
    // Save writes the remaining keys, with flags stored as Yes.
    EXPECT_EQ(Stored("ENABLE"), "Yes");
    EXPECT_EQ(Stored("AUTOSTART"), "Yes");
    EXPECT_EQ(Stored("MODE"), "0");
    EXPECT_EQ(Stored("SYNCUSINGCHNO"), "Yes");
    EXPECT_EQ(Stored("PRGTRIG"), "2:^O<[0-9]+>");
    EXPECT_EQ(Stored("SYNCTRIG"), "1:M");
    EXPECT_EQ(Stored("ENDTRIG"), "1:M30");
}

struct TriggerCase {
    const char* stored;
    int mode; // the field's mode
    const char* text;
    bool differs; // from the factory default (empty, text form)
    const char* storedAgain; // by OK without an edit
};

TEST_F(MultiChannelPage, TriggerMarkSetsTheModeAndIsStoredAgain)
{
    // "2:" is an empty regex that still differs from the default. "1:" and "" both load as empty
    // text and are stored as "1:", and "M" without a prefix is stored as "1:M". In "1:2:x" only
    // the first prefix is removed, so the field shows "2:x" and stores the same string again.
    const TriggerCase cases[] = {
        {"2:^O<[0-9]+>", WEditAscii::ModeRegex, "^O<[0-9]+>", true, "2:^O<[0-9]+>"},
        {"2:", WEditAscii::ModeRegex, "", true, "2:"},
        {"1:", WEditAscii::ModeText, "", false, "1:"},
        {"", WEditAscii::ModeText, "", false, "1:"},
        {"M", WEditAscii::ModeText, "M", true, "1:M"},
        {"1:2:x", WEditAscii::ModeText, "2:x", true, "1:2:x"},
    };
    type_->MULTICHANNEL.ENABLE = true;
    DialogForm& form = Shown();
    // Hidden first, so each ShowPage(true) below loads the changed trigger into the field.
    page_.ShowPage(false);
    for (const TriggerCase& c : cases) {
        type_->MULTICHANNEL.PRGTRIG = c.stored;
        page_.ShowPage(true); // loads the type's values
        EXPECT_EQ(form.editAscii(kStartField)->GetMode(), c.mode) << c.stored;
        EXPECT_EQ(form.text(kStartField), c.text) << c.stored;
        EXPECT_EQ(page_.SettingDiffers(kStartField), c.differs) << c.stored;
        page_.ShowPage(false);
        EXPECT_EQ(type_->MULTICHANNEL.PRGTRIG, c.storedAgain) << c.stored;
    }
}

TEST_F(MultiChannelPage, TheLongestPatternThatCanBeTypedComesBackWhole)
{
    type_->MULTICHANNEL.ENABLE = true;
    DialogForm& form = Shown();
    for (int field : {kStartField, kEndField, kSyncField})
        form.setText(field, std::string(1100, 'M'));
    form.editAscii(kSyncField)->SetMode(WEditAscii::ModeRegex);
    page_.ShowPage(false);
    type_->Save();
    type_->Flush();
    // Reading the file into a new MachineType checks what reached the disk after Save and Flush.
    const MachineType reloaded(MachineType::FilePath("Lathe").c_str());
    for (const auto& [stored, again] : {std::pair{type_->MULTICHANNEL.PRGTRIG, reloaded.MULTICHANNEL.PRGTRIG},
                                        std::pair{type_->MULTICHANNEL.ENDTRIG, reloaded.MULTICHANNEL.ENDTRIG},
                                        std::pair{type_->MULTICHANNEL.SYNCTRIG, reloaded.MULTICHANNEL.SYNCTRIG}}) {
        // More than 1000 characters must have survived the field, and the file gives them back
        // unchanged.
        EXPECT_GT(stored.size(), 1000u);
        EXPECT_EQ(again, stored);
    }
}

TEST_F(MultiChannelPage, ResetPutsTheTriggerBackInTextFormAndTheTestLineToItsDefault)
{
    type_->MULTICHANNEL.ENABLE = true;
    type_->MULTICHANNEL.SYNCTRIG = "1:";
    DialogForm& form = Shown();
    EXPECT_FALSE(page_.SettingDiffers(kSyncField));
    form.editAscii(kSyncField)->SetMode(WEditAscii::ModeRegex); // the mode alone is an edit
    EXPECT_TRUE(page_.SettingDiffers(kSyncField));
    // Reset puts the field back in text mode, which matches the stored "1:" again.
    ASSERT_TRUE(page_.ResetSetting(kSyncField));
    EXPECT_EQ(form.editAscii(kSyncField)->GetMode(), WEditAscii::ModeText);
    EXPECT_FALSE(page_.SettingDiffers(kSyncField));

    form.setText(kTestLine, "N10 M1");
    EXPECT_TRUE(page_.SettingDiffers(kTestLine));
    ASSERT_TRUE(page_.ResetSetting(kTestLine));
    // The test line resets to O1000 P100 and is written to the file when the page is left.
    EXPECT_EQ(form.text(kTestLine), "O1000 P100");
    page_.ShowPage(false);
    EXPECT_EQ(type_->MULTICHANNEL.SYNCTRIG, "1:");
    EXPECT_EQ(Stored("TESTVALUE"), "O1000 P100");
}

TEST_F(MultiChannelPage, ModeNamingNoPresetShowsUserDefined)
{
    type_->MULTICHANNEL.ENABLE = true;
    // 12 is no preset index, so the mode list shows entry 0.
    type_->MULTICHANNEL.MODE = 12;
    DialogForm& form = Shown();
    EXPECT_EQ(form.currentIndex(kModeList), 0);
}

TEST_F(MultiChannelPage, DefaultThenCancelStoresNothing)
{
    DialogForm& form = Shown();
    const std::string before = File();
    const MachineType::MultiChannel values = type_->MULTICHANNEL;
    // Cleared so the check below sees whether the restore marks the type changed.
    type_->changed = false;
    // Flips the switch so there is an edit for RestoreDefaults to act on.
    form.setChecked(kEnable, !values.ENABLE);
    page_.RestoreDefaults();
    // Restoring defaults on the page writes neither the file nor the type's values.
    EXPECT_EQ(File(), before);
    EXPECT_EQ(type_->MULTICHANNEL, values);
    EXPECT_FALSE(type_->changed);
}

} // namespace
