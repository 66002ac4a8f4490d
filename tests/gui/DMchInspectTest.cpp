// The backplot page: the converter list from the catalogue, turning / milling / Heidenhain
// enabling, map letters, the two global values and the tool-library request.
#include "ModalScript.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/DMchInspect.h"
#include "controls/AnsiText.h"

#include <QAbstractButton>
#include <QComboBox>

namespace {

// Control ids of the backplot form, as the tests address them.
enum : int {
    kConverterList = 2001,
    kToolLibrary = 1085,
    kDiameterPrg = 2032,
    kDiameterArc = 2034,
    kShowCycles = 2035,
    kIgnoreM6 = 2037,
    kArcTypeList = 2014,
    kFiveAxisPlot = 2040,
    kNoRadiusComp = 2043,
    kIgnoreTool0 = 2041,
    kUvw = 2038,
    kOrientation = 2015,
    kFiveAxisList = 2002,
    kFiveAxisSetup = 1086,
    kMapping = 2039,
    kMapLetters = 1059,
    kZeroArcs = 2016,
    kMilli = 2042,
    kShortAngle = 2044,
};

// Collects each machine type the host's tool-library callback is called with, in call order.
struct ToolLibraryLog {
    std::vector<MachineType*> types;
};

class InspectPage : public SetupFixture {
protected:
    // The host callback captures nothing and reaches the log through the context pointer set on
    // the line before. Building the basic types fills the catalogue that the converter list is
    // made from.
    void SetUp() override
    {
        SetupFixture::SetUp();
        type_ = AddMachineType("Mill");
        SetupState::Library().BeginSetup();
        SetupState::Library().SetCurrent(type_);
        Settings().host.context = &toolLog_;
        Settings().host.toolLibrary = [](void* context, MachineType* type, void*) {
            static_cast<ToolLibraryLog*>(context)->types.push_back(type);
        };
        Settings().basicTypes.BuildBasicTypes();
    }
    // Creates the page inside area_ and shows it, which loads the current type, then returns its
    // form.
    DialogForm& Shown()
    {
        page_.Create(&area_);
        page_.ShowPage(true);
        return *page_.Form();
    }
    // The first catalogue entry that is turning (or not), Heidenhain (or not).
    int EntryWhere(bool turning, bool heidenhain) const
    {
        // Scans in catalogue order. An entry counts as Heidenhain when its internal name starts
        // with HEID, in any case.
        const auto& entries = settings().basicTypes.Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].turning == turning &&
                GString::StartsWithNoCase(entries[i].internalName, "HEID") == heidenhain)
                return static_cast<int>(i);
        // Returns -1 when no entry matches.
        return -1;
    }
    // Gives const access to the fixture's settings, casting const away only to reach the non-const
    // Settings().
    const EcSettings& settings() const { return const_cast<InspectPage*>(this)->Settings(); }
    bool Enabled(int control) { return page_.Form()->control(control)->isEnabled(); }

    // area_ comes before page_, so the page is destroyed before its parent widget.
    MachineType* type_ = nullptr;
    ToolLibraryLog toolLog_;
    QWidget area_;
    DMchInspect page_;
};

// The stored uri is upper-cased while the catalogue's is not, yet loading must select item 2. The
// list holds the whole catalogue in order, with item 0 showing the display name of entry 0.
TEST_F(InspectPage, ConverterListIsTheCatalogueAndLoadingSelectsTheStoredFilter)
{
    const BasicMachineTypes& catalogue = Settings().basicTypes;
    // Entry 2 must exist for the case below.
    ASSERT_GT(catalogue.Count(), 2u);
    type_->INSPECT.FILTERURI = GString::Upper(catalogue[2].uri);
    type_->INSPECT.FILTERTYPE = catalogue[2].internalName;
    DialogForm& form = Shown();
    ASSERT_EQ(form.combo(kConverterList)->count(), static_cast<int>(catalogue.Count()));
    EXPECT_EQ(AnsiText::FromQString(form.combo(kConverterList)->itemText(0)), catalogue[0].displayName);
    EXPECT_EQ(form.currentIndex(kConverterList), 2);
}

// With a filter that matches no entry, the list keeps every item, and saving writes back all four
// fields of whatever entry is selected.
TEST_F(InspectPage, ConverterNotInTheCatalogueKeepsTheListAndSavesTheSelectedEntry)
{
    type_->INSPECT.FILTERURI = "urn:nothing";
    type_->INSPECT.FILTERTYPE = "NOTHING";
    DialogForm& form = Shown();
    const int shown = form.currentIndex(kConverterList);
    page_.SaveSettings();
    // std::max turns a current index of -1 (no item selected) into entry 0.
    const BasicMachineType& entry = Settings().basicTypes[static_cast<std::size_t>(std::max(shown, 0))];
    EXPECT_EQ(type_->INSPECT.FILTERURI, entry.uri);
    EXPECT_EQ(type_->INSPECT.FILTERDLL, entry.filter);
    EXPECT_EQ(type_->INSPECT.FILTERTYPE, entry.internalName);
    EXPECT_EQ(type_->INSPECT.TURNPRG, entry.turning);
}

// Walks one page through a turning, a milling and a Heidenhain entry and checks which controls
// each one enables.
TEST_F(InspectPage, TurningMillingAndHeidenhainEnabling)
{
    const int milling = EntryWhere(false, false);
    const int turning = EntryWhere(true, false);
    const int heidenhain = EntryWhere(false, true);
    ASSERT_GE(milling, 0);
    ASSERT_GE(turning, 0);
    ASSERT_GE(heidenhain, 0);
    DialogForm& form = Shown();
    // Five-axis plot and Diameter programming are checked first, so the disabled dependents below
    // come from the converter, not from the switches.
    form.setChecked(kFiveAxisPlot, true);
    form.setChecked(kDiameterPrg, true);

    form.setCurrentIndex(kConverterList, turning);
    EXPECT_TRUE(type_->INSPECT.TURNPRG); // before saving
    EXPECT_TRUE(Enabled(kOrientation));
    EXPECT_TRUE(Enabled(kDiameterPrg));
    EXPECT_TRUE(Enabled(kDiameterArc));
    // Under turning, the five-axis list and setup stay disabled even though Five-axis plot is
    // checked.
    for (int control : {kFiveAxisPlot, kFiveAxisList, kFiveAxisSetup, kToolLibrary, kNoRadiusComp})
        EXPECT_FALSE(Enabled(control)) << control;
    // The UVW button's caption switches between two host message texts for turning and milling.
    EXPECT_EQ(AnsiText::FromQString(form.button(kUvw)->text()), MessageTable::Host().Text(2241));

    form.setCurrentIndex(kConverterList, milling);
    EXPECT_FALSE(type_->INSPECT.TURNPRG);
    EXPECT_FALSE(Enabled(kOrientation));
    // Under milling, the diameter controls are disabled although Diameter programming is still
    // checked.
    EXPECT_FALSE(Enabled(kDiameterPrg));
    EXPECT_FALSE(Enabled(kDiameterArc));
    for (int control : {kFiveAxisPlot, kFiveAxisList, kToolLibrary, kNoRadiusComp, kShowCycles, kArcTypeList})
        EXPECT_TRUE(Enabled(control)) << control;
    EXPECT_EQ(AnsiText::FromQString(form.button(kUvw)->text()), MessageTable::Host().Text(2239));
    form.button(kFiveAxisPlot)->click(); // off
    // With the plot off, the five-axis list is disabled even under milling.
    EXPECT_FALSE(Enabled(kFiveAxisList));

    // A Heidenhain entry disables cycles, tool 0, UVW and arc type, while M6 and the tool library
    // stay enabled.
    form.setCurrentIndex(kConverterList, heidenhain);
    for (int control : {kShowCycles, kIgnoreTool0, kUvw, kArcTypeList})
        EXPECT_FALSE(Enabled(control)) << control;
    EXPECT_TRUE(Enabled(kIgnoreM6));
    EXPECT_TRUE(Enabled(kToolLibrary));
}

// The enabler table of the page: every control with the converter it needs (read from the list's
// current item) and the switches it follows; changes alone run it, in any order.
TEST_F(InspectPage, EnablersFollowTheConverterAndTheSwitches)
{
    // The three converter kinds tried, each found with EntryWhere. A turning Heidenhain entry is
    // not among them.
    struct Converter {
        bool turning;
        bool heidenhain;
    };
    const Converter converters[] = {{false, false}, {true, false}, {false, true}};
    DialogForm& form = Shown();
    for (const Converter& converter : converters) {
        const int entry = EntryWhere(converter.turning, converter.heidenhain);
        ASSERT_GE(entry, 0);
        // Twelve combinations: three converters, two diameter states and two five-axis states. The
        // switches are set before the converter, so each check sees the state after a converter
        // change.
        for (const bool diameter : {false, true}) {
            for (const bool fiveAxis : {false, true}) {
                form.setChecked(kDiameterPrg, diameter);
                form.setChecked(kFiveAxisPlot, fiveAxis);
                form.setCurrentIndex(kConverterList, entry);
                const bool turning = converter.turning;
                // Builds the failure message only when an expectation fails, naming all four
                // inputs.
                const auto where = [&] {
                    return ::testing::Message() << "turning " << turning << " heidenhain " << converter.heidenhain
                                                << " diameter " << diameter << " five-axis " << fiveAxis;
                };
                for (int id : {kOrientation, kDiameterPrg})
                    EXPECT_EQ(Enabled(id), turning) << id << where();
                // Diameter arc needs a turning converter and Diameter programming checked. Turning
                // with diameter off gives disabled.
                EXPECT_EQ(Enabled(kDiameterArc), turning && diameter) << where();
                for (int id : {kFiveAxisPlot, kNoRadiusComp, kToolLibrary})
                    EXPECT_EQ(Enabled(id), !turning) << id << where();
                // The five-axis list and setup need a non-turning converter and Five-axis plot
                // checked.
                for (int id : {kFiveAxisList, kFiveAxisSetup})
                    EXPECT_EQ(Enabled(id), !turning && fiveAxis) << id << where();
                // These six follow only the Heidenhain flag of the converter.
                for (int id : {kShowCycles, kZeroArcs, kIgnoreTool0, kMilli, kUvw, kArcTypeList})
                    EXPECT_EQ(Enabled(id), !converter.heidenhain) << id << where();
                // These stay enabled in all twelve combinations.
                for (int id : {kIgnoreM6, kShortAngle, kMapping, kMapLetters, kConverterList})
                    EXPECT_TRUE(Enabled(id)) << id << where();
            }
        }
    }
}

// Diameter programming starts checked, so the first click clears it and disables Diameter arc, and
// the second click sets it back.
TEST_F(InspectPage, DiameterArcFollowsDiameterProgramming)
{
    const int turning = EntryWhere(true, false);
    DialogForm& form = Shown();
    form.setCurrentIndex(kConverterList, turning);
    form.setChecked(kDiameterPrg, true);
    form.button(kDiameterPrg)->click();
    EXPECT_FALSE(Enabled(kDiameterArc));
    form.button(kDiameterPrg)->click();
    EXPECT_TRUE(Enabled(kDiameterArc));
}

TEST_F(InspectPage, MapLettersAreTidied)
{
    // "; " becomes one blank, the empty item in ", , " shrinks to a single comma, and the rest is
    // kept.
    EXPECT_EQ(DMchInspect::TidyMapLetters("A=WB; B=WA, , I=J"), "A=WB B=WA,I=J");
    // Leading and trailing commas are removed.
    EXPECT_EQ(DMchInspect::TidyMapLetters(",A=B,"), "A=B");
    EXPECT_EQ(DMchInspect::TidyMapLetters(""), "");
    // A text of 2000 characters is cut to kMaxMapLetters.
    EXPECT_EQ(DMchInspect::TidyMapLetters(std::string(2000, 'x')).size(), DMchInspect::kMaxMapLetters);
}

TEST_F(InspectPage, SavingStoresTheFieldsTheGlobalValuesAndTheBackplotText)
{
    DialogForm& form = Shown();
    form.setCurrentIndex(kConverterList, EntryWhere(false, false));
    form.setCurrentIndex(kArcTypeList, 4);
    form.setChecked(kIgnoreTool0, true);
    form.setChecked(kShowCycles, false);
    form.setCurrentIndex(kMapping, 1);
    form.setText(kMapLetters, "A=WB; B=WA, , I=J");
    // Leaving the page is what stores here; SaveSettings is not called.
    page_.ShowPage(false);
    EXPECT_EQ(type_->MACHINETYPE.ARCTPYE, 4);
    EXPECT_TRUE(type_->INSPECT.IGNORETOOL0);
    EXPECT_FALSE(type_->INSPECT.SHOWCYCLES);
    EXPECT_EQ(type_->INSPECT.MAPLETTERS, "A=WB B=WA,I=J");
    EXPECT_TRUE(type_->changed);
    EXPECT_NE(type_->backplotSettings.find("ARCMODE=4;"), std::string::npos) << type_->backplotSettings;
    EXPECT_EQ(Settings().MAPPING, 1);
    char value[16] = {};
    ReadIniValue("INSPECT", "MAPPING", "", value, sizeof value, (Install() + "/Cfg/VELMO.INI").c_str());
    EXPECT_STREQ(value, "1");

    // Save writes the type's own file, and the tidied letters and the Yes switch are read back
    // from it.
    type_->Save();
    char stored[256] = {};
    ReadIniValue("INSPECT", "MAPLETTERS", "", stored, sizeof stored, MachineType::FilePath("Mill").c_str());
    EXPECT_STREQ(stored, "A=WB B=WA,I=J");
    ReadIniValue("INSPECT", "IGNORETOOL0", "", stored, sizeof stored, MachineType::FilePath("Mill").c_str());
    EXPECT_STREQ(stored, "Yes");
}

// With Heidenhain as basic type, Default selects the HEIDENHAIN converter and sets the other
// defaults on the form. The record and its changed mark stay as they were.
TEST_F(InspectPage, DefaultsFollowTheBasicTypeAndCancelStoresNothing)
{
    type_->GENERAL.BASICTYPE = MachineType::kHeidenhain;
    type_->INSPECT.NORADIUSCOMP = true;
    DialogForm& form = Shown();
    const MachineType::Inspect before = type_->INSPECT;
    // Cleared after loading, so only Default could set it.
    type_->changed = false;
    page_.RestoreDefaults();
    const BasicMachineType& chosen = Settings().basicTypes[static_cast<std::size_t>(form.currentIndex(kConverterList))];
    EXPECT_EQ(chosen.internalName, "HEIDENHAIN");
    EXPECT_EQ(form.currentIndex(kArcTypeList), 0);
    EXPECT_EQ(form.currentIndex(kOrientation), 0);
    EXPECT_TRUE(form.isChecked(kDiameterPrg));
    EXPECT_FALSE(form.isChecked(kNoRadiusComp));
    EXPECT_EQ(form.currentIndex(kMapping), 0);
    EXPECT_EQ(type_->INSPECT.NORADIUSCOMP, before.NORADIUSCOMP);
    EXPECT_EQ(type_->INSPECT.FILTERTYPE, before.FILTERTYPE);
    EXPECT_FALSE(type_->changed);
}

// Map letters are one setting: marked, reset alone, and stored tidied from all that was typed
// (a long text with blanks that tidies shorter than the stored length loses nothing).
TEST_F(InspectPage, MapLettersAreOneSettingTidiedFromAllThatWasTyped)
{
    // A stored A=WB differs from the default, which the reset below shows to be empty.
    type_->INSPECT.MAPLETTERS = "A=WB";
    DialogForm& form = Shown();
    EXPECT_TRUE(page_.SettingDiffers(kMapLetters));
    std::string typed;
    std::string tidy;
    // 150 items of A=B, a comma and four blanks give 1200 typed characters. Tidied, they join with
    // commas into 150 × 3 + 149 = 599 characters, all of which must be stored.
    for (int item = 0; item < 150; ++item) {
        typed += "A=B,    ";
        tidy += item ? ",A=B" : "A=B";
    }
    // The typed text must pass 1023 characters while the tidied one stays well below that.
    ASSERT_GT(typed.size(), 1023u);
    form.setText(kMapLetters, typed);
    page_.SaveSettings();
    EXPECT_EQ(type_->INSPECT.MAPLETTERS, tidy);
    ASSERT_TRUE(page_.ResetSetting(kMapLetters));
    EXPECT_EQ(form.text(kMapLetters), "");
    EXPECT_FALSE(page_.SettingDiffers(kMapLetters));
}

// The arc type is a setting of the machine section: marked and reset alone where its factory
// default is known (basic types 0 to 3); for other basic types it is never marked and "Reset to
// default" leaves it.
TEST_F(InspectPage, ArcTypeIsMarkedAndResetOnlyForKnownBasicTypes)
{
    // A basic type, and whether the page knows the arc type's factory default for it.
    struct Case {
        std::int32_t basicType;
        bool known;
    };
    DialogForm& form = Shown();
    // kIso and kHeidenhain are known; 7 lies outside 0 to 3.
    for (const Case& c : {Case{MachineType::kIso, true}, Case{MachineType::kHeidenhain, true}, Case{7, false}}) {
        page_.ShowPage(false); // stores, then the type changes while the page is hidden
        type_->GENERAL.BASICTYPE = c.basicType;
        // 3 differs from the factory default 0 of the known types.
        type_->MACHINETYPE.ARCTPYE = 3;
        page_.ShowPage(true);
        EXPECT_EQ(form.currentIndex(kArcTypeList), 3) << c.basicType;
        EXPECT_EQ(page_.SettingDiffers(kArcTypeList), c.known) << c.basicType;
        EXPECT_EQ(page_.ResetSetting(kArcTypeList), c.known) << c.basicType;
        // Reset moves the known types to item 0 and leaves the unknown one on 3, and the save
        // stores the same.
        EXPECT_EQ(form.currentIndex(kArcTypeList), c.known ? 0 : 3) << c.basicType;
        page_.SaveSettings();
        EXPECT_EQ(type_->MACHINETYPE.ARCTPYE, c.known ? 0 : 3) << c.basicType;
    }
}

// One click calls the host once with the current type, sets the request mark on the type and sets
// the global counter to 1.
TEST_F(InspectPage, ToolLibraryAsksTheHostAndSetsBothMarks)
{
    DialogForm& form = Shown();
    // A milling entry keeps the tool library enabled; under turning it is disabled.
    form.setCurrentIndex(kConverterList, EntryWhere(false, false));
    form.button(kToolLibrary)->click();
    ASSERT_EQ(toolLog_.types.size(), 1u);
    EXPECT_EQ(toolLog_.types[0], type_);
    EXPECT_TRUE(type_->toolLibraryRequested);
    EXPECT_EQ(Settings().toolLibraryRequested, 1);
}

TEST_F(InspectPage, FiveAxisListHoldsTheMachinesAndSavingKeepsTheSelection)
{
    // The user list is written beside the type's file, with its path given relative to the temp
    // directory that temp_ writes into.
    const std::string userList = std::filesystem::path(MachineType::FilePath("Mill")).parent_path() / "User5Axis.cfg";
    temp_.Write(std::filesystem::relative(userList, temp_.path()).string(),
                "1$M$1$1$1$0$1$-1$0$0$-155$180$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0\r\n"
                "1$N$1$1$1$0$1$-1$0$0$-120$120$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0\r\n");
    DialogForm& form = Shown();
    const Mch5AxisList& machines = page_.FiveAxisMachines();
    // The list holds one item per machine of FiveAxisMachines, and at least the two written here
    // are required.
    ASSERT_EQ(form.combo(kFiveAxisList)->count(), machines.Count());
    ASSERT_GE(machines.Count(), 2);
    EXPECT_EQ(machines.Text(1), "N");
    form.setCurrentIndex(kFiveAxisList, 1);
    page_.SaveSettings();
    // Saving stores the selected machine as its record text.
    EXPECT_EQ(type_->INSPECT.CFG5AXIS, machines.Record(1)->ToString());
}

// Cancelling the setup dialog keeps the list selection made before it was opened.
TEST_F(InspectPage, FiveAxisSetupCancelledKeepsTheListSelection)
{
    const std::string userList = std::filesystem::path(MachineType::FilePath("Mill")).parent_path() / "User5Axis.cfg";
    temp_.Write(std::filesystem::relative(userList, temp_.path()).string(),
                "1$M$1$1$1$0$1$-1$0$0$-155$180$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0\r\n"
                "1$N$1$1$1$0$1$-1$0$0$-120$120$0$1$1$2$0$0$1$0$0$0$-99999$99999$0$0$1$0\r\n");
    DialogForm& form = Shown();
    form.setCurrentIndex(kConverterList, EntryWhere(false, false));
    form.setChecked(kFiveAxisPlot, true);
    // Refreshes the enabling before Five-axis setup is checked.
    page_.UpdateControls();
    ASSERT_TRUE(Enabled(kFiveAxisSetup));
    form.setCurrentIndex(kFiveAxisList, 1);
    ModalScript script; // no step: the dialog is cancelled
    form.button(kFiveAxisSetup)->click();
    // Exactly one modal dialog was opened by the click.
    ASSERT_EQ(script.Seen().size(), 1u);
    EXPECT_EQ(type_->INSPECT.CFG5AXIS, page_.FiveAxisMachines().Record(1)->ToString());
}

} // namespace
