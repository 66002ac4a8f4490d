// The five-axis setup dialog on a temporary installation with the sample template list.
#include "ModalScript.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/Mch5Axis.h"
#include "Modules/EditorConfig/Mch5AxisLayout.h"
#include "Modules/EditorConfig/WInspect5Axis.h"
#include "Modules/EditorConfig/WInspect5AxisGetName.h"
#include "controls/AnsiText.h"
#include "controls/NumberInputCheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <fstream>
#include <sstream>
#include "tests/common/TestPaths.h"

namespace {

using W = WInspect5Axis;
using Layout = Mch5AxisLayout;

// Ids of the detail fields; after a first axis the layout rejects, every one of them must be
// empty.
constexpr int kDetailFields[] = {1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100,
                                 1101, 1102, 1103, 1104, 1108, 1109, 1110};

// Each test gets a temporary installation from SetupFixture with the sample template list copied
// in, so the dialog lists template entries. The helpers reach controls by id through Form() and
// read or write the user list file.
class FiveAxisDialog : public SetupFixture {
protected:
    void SetUp() override
    {
        SetupFixture::SetUp();
        // copy_file needs the Templates folder to exist first.
        std::filesystem::create_directories(Install() + "/Templates");
        std::filesystem::copy_file(test_paths::SourceDir() + "/resources/install/Templates/5Axis.cfg",
                                   Install() + "/Templates/5Axis.cfg");
    }
    static Mch5Axis Default()
    {
        Mch5Axis machine;
        // EXPECT_TRUE reports a parse failure but still returns the machine, so the test goes on.
        EXPECT_TRUE(machine.FromString(Mch5Axis::kDefaultString, false));
        return machine;
    }
    static Mch5Axis Parsed(const std::string& text)
    {
        Mch5Axis machine;
        EXPECT_TRUE(machine.FromString(text, false)) << text;
        return machine;
    }
    std::string UserListPath() const { return MakePath("\\Types\\User5Axis.cfg"); }
    void WriteUserList(const std::string& content)
    {
        // Binary mode writes "\n" as it stands, so UserList() can be compared byte for byte with
        // what was written.
        std::ofstream(UserListPath(), std::ios::binary) << content;
    }
    std::string UserList() const
    {
        std::ifstream file(UserListPath(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string Text(W& dialog, int id) { return dialog.Form()->text(id); }
    static void Type(W& dialog, int id, const char* text) { dialog.Form()->edit(id)->setText(text); }
    static void Choose(W& dialog, int id, int index) { dialog.Form()->combo(id)->setCurrentIndex(index); }
    static void Click(W& dialog, int id) { dialog.Form()->button(id)->click(); }
    static bool Enabled(W& dialog, int id) { return dialog.Form()->control(id)->isEnabled(); }

    // A user machine of type 0 (A+ in the head, C+ in the head, L1 100).
    static std::string UserMachineLine(const std::string& name)
    {
        return "1$" + name + "$1$0$0$1$0$0$0$0$100$90$-90$1$0$2$0$0$1$0$0$0$-360$360$0$0$1$0\n";
    }
};

// FormatNumber rounds to the given decimals and drops trailing zeros and a bare separator.
// 155.123456 with 4 gives 155.1235, 180.0 gives "180", and 0 decimals still prints 100 as "100".
TEST(FiveAxisNumbers, TrailingZerosAndSeparatorGo)
{
    EXPECT_EQ(W::FormatNumber(180.0, 5), "180");
    EXPECT_EQ(W::FormatNumber(0.5, 5), "0.5");
    EXPECT_EQ(W::FormatNumber(-155.0, 5), "-155");
    EXPECT_EQ(W::FormatNumber(155.123456, 4), "155.1235");
    EXPECT_EQ(W::FormatNumber(100.0, 0), "100");
}

// Every standard layout built from a shape is recognised as that shape again (or as a lower
// type that builds the same vectors).
TEST(FiveAxisLayouts, BuiltLayoutsAreRecognisedAsBuilt)
{
    // Each standard type below kFreeForm is tried with first-axis indexes 0 to 3 and second-axis
    // indexes 0 to 5. Each pair that Check accepts is built, recognised and built again.
    for (int type = 0; type < Layout::kFreeForm; ++type) {
        for (int index1 : {0, 1, 2, 3}) {
            for (int index2 = 0; index2 < 6; ++index2) {
                Layout::Shape shape{type, Layout::AxisChoice::FromIndex(index1), Layout::AxisChoice::FromIndex(index2),
                                    120.5, Layout::UsesL2(type) ? 33.25 : Layout::kUnusedLength};
                if (Layout::Check(type, shape.axis1.letter, shape.axis2.letter) != Layout::Fault::None)
                    continue;
                Mch5Axis machine;
                Layout::Build(shape, machine);
                // Recognise may choose a lower type that builds the same axis vectors; ASSERT_LE
                // stops the case if it reports a higher one.
                const Layout::Shape back = Layout::Recognise(machine);
                Mch5Axis rebuilt;
                ASSERT_LE(back.type, type);
                Layout::Build(back, rebuilt);
                // Either way the rebuilt axes must equal the built ones; the shape fields
                // themselves are compared only when the same type came back.
                EXPECT_EQ(rebuilt.axis1, machine.axis1) << "type " << type;
                EXPECT_EQ(rebuilt.axis2, machine.axis2) << "type " << type;
                if (back.type == type) {
                    EXPECT_EQ(back.axis1, shape.axis1);
                    EXPECT_EQ(back.axis2, shape.axis2);
                    EXPECT_EQ(back.l1, shape.l1);
                    EXPECT_EQ(back.l2, shape.l2);
                }
            }
        }
    }
}

// Check names the axis choice a type cannot take: Axis1, Axis2 or None. Type 0 takes letters 0 and
// 2, but not 2 for both nor 1 then 0. Type 9, the free form of a later test, accepts even 2 and 2.
TEST(FiveAxisLayouts, AxisChoicesFollowTheLayoutRules)
{
    struct Case {
        int type, letter1, letter2;
        Layout::Fault fault;
    };
    const Case cases[] = {
        {0, 0, 2, Layout::Fault::None},   {0, 2, 2, Layout::Fault::Axis1}, {0, 1, 0, Layout::Fault::Axis2},
        {2, 0, 1, Layout::Fault::None},   {2, 1, 1, Layout::Fault::Axis2}, {5, 1, 2, Layout::Fault::Axis2},
        {8, 1, 2, Layout::Fault::None},   {9, 2, 2, Layout::Fault::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Layout::Check(c.type, c.letter1, c.letter2), c.fault) << c.type << " " << c.letter1 << c.letter2;
}

// The default machine opens on type index 8 with B+ and C+ and L1 155. Axis 1 is limited to
// 0..180, axis 2 to -99999..99999, and the L2 field is hidden.
TEST_F(FiveAxisDialog, DefaultMachineOpensAsTableTableWith45DegreeAxis)
{
    Mch5Axis machine = Default();
    W dialog;
    dialog.Open(machine);
    EXPECT_EQ(dialog.Form()->currentIndex(W::kTypeList), 8);
    EXPECT_EQ(dialog.Form()->combo(W::kAxis1List)->currentText(), "B+");
    EXPECT_EQ(dialog.Form()->combo(W::kAxis2List)->currentText(), "C+");
    EXPECT_EQ(Text(dialog, W::kL1), "155");
    EXPECT_EQ(Text(dialog, W::kMin1), "0");
    EXPECT_EQ(Text(dialog, W::kMax1), "180");
    EXPECT_EQ(Text(dialog, W::kMin2), "-99999");
    EXPECT_EQ(Text(dialog, W::kMax2), "99999");
    // isVisibleTo checks against the dialog, which is never shown here, so it tells whether the
    // field itself is hidden.
    EXPECT_FALSE(dialog.Form()->control(W::kL2)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.windowTitle(), AnsiText::Message(1585));
}

TEST_F(FiveAxisDialog, TemplateEntryIsReadOnlyButAddMakesAnEditableCopyOnTop)
{
    Mch5Axis machine = Default();
    W dialog;
    dialog.Open(machine);
    // Opening the default machine selects a template entry: every editing control is off, and only
    // the list, Add, OK and Cancel answer.
    ASSERT_EQ(dialog.UserCount(), 0);
    for (int id : {int(W::kTypeList), int(W::kAxis1List), int(W::kAxis2List), int(W::kMin1), int(W::kMax1),
                   int(W::kMin2), int(W::kMax2), int(W::kL1), int(W::kL2), 1093, 1110, int(W::kDetailsIcon),
                   int(W::kRecogniseIcon), int(W::kRename), int(W::kDelete)})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    for (int id : {int(W::kMachineList), int(W::kAdd), int(WTemplateDialog::kIdOk), int(WTemplateDialog::kIdCancel)})
        EXPECT_TRUE(Enabled(dialog, id)) << id;

    // Each Then step handles the next modal dialog in order, and Seen lists the class names of the
    // dialogs handled.
    ModalScript script;
    script.Then([](QDialog& prompt) {
        auto& name = static_cast<WInspect5AxisGetName&>(prompt);
        name.Form()->edit(WInspect5AxisGetName::kNameField)->setText("  My mill ");
        name.Form()->button(WTemplateDialog::kIdOk)->click();
    });
    // Add opens the name prompt modally; the script step fills it in and confirms it.
    Click(dialog, W::kAdd);
    ASSERT_EQ(dialog.UserCount(), 1);
    EXPECT_EQ(dialog.Machines().Selection(), 0);
    // The typed name is trimmed. The copy goes to position 0 and is selected, which enables
    // editing and Rename.
    EXPECT_EQ(dialog.Machines().Record(0)->name, "My mill");
    EXPECT_EQ(dialog.Form()->combo(W::kMachineList)->currentText(), "My mill");
    EXPECT_TRUE(Enabled(dialog, W::kTypeList));
    EXPECT_TRUE(Enabled(dialog, W::kRename));
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"WInspect5AxisGetName"});
}

TEST_F(FiveAxisDialog, WrongFirstAxisEmptiesTheDetailsAndOkFocusesIt)
{
    // A user entry is editable; choosing C+, list index 4, as the first axis gives a layout the
    // type rejects, which empties every detail field.
    WriteUserList(UserMachineLine("Fork"));
    Mch5Axis machine = Parsed(UserMachineLine("Fork"));
    W dialog;
    dialog.Open(machine);
    ASSERT_EQ(dialog.Machines().Selection(), 0);
    ASSERT_EQ(dialog.Form()->currentIndex(W::kTypeList), 0);
    EXPECT_EQ(Text(dialog, 1093), "1");
    EXPECT_EQ(Text(dialog, 1098), "100");
    dialog.show();
    Choose(dialog, W::kAxis1List, 4); // C+
    for (int id : kDetailFields)
        EXPECT_EQ(Text(dialog, id), "") << id;
    // OK refuses the broken layout: the result stays 0, focus goes to the axis 1 list and the user
    // list file keeps its first content.
    Click(dialog, WTemplateDialog::kIdOk);
    EXPECT_EQ(dialog.result(), 0); // still open
    EXPECT_EQ(dialog.focusWidget(), dialog.Form()->control(W::kAxis1List));
    EXPECT_EQ(UserList(), UserMachineLine("Fork"));
}

TEST_F(FiveAxisDialog, EmptyLimitsStoreNoLimitAndShowEmptyAgain)
{
    WriteUserList(UserMachineLine("Fork"));
    Mch5Axis machine = Parsed(UserMachineLine("Fork"));
    W dialog;
    dialog.Open(machine);
    // An empty or blank limit means no limit: after a refresh both axis 1 limits hold kNoLimit in
    // the working copy and in record 0.
    Type(dialog, W::kMin1, "");
    Type(dialog, W::kMax1, " ");
    Choose(dialog, W::kTypeList, 0); // any edit that refreshes
    Type(dialog, W::kL1, "101"); // limits take effect with the next refresh
    EXPECT_EQ(dialog.Working().axis1.minAngle, W::kNoLimit);
    EXPECT_EQ(dialog.Working().axis1.maxAngle, W::kNoLimit);
    EXPECT_EQ(dialog.Machines().Record(0)->axis1.maxAngle, W::kNoLimit);

    // Differs from UserMachineLine only by 0$0 in place of 90$-90 and -360$360; opened again,
    // those min and max fields show empty.
    const std::string unlimitedLine = "1$Free$1$0$0$1$0$0$0$0$100$0$0$1$0$2$0$0$1$0$0$0$0$0$0$0$1$0\n";
    WriteUserList(unlimitedLine);
    Mch5Axis unlimited = Parsed(unlimitedLine);
    W second;
    second.Open(unlimited);
    EXPECT_EQ(Text(second, W::kMin1), "");
    EXPECT_EQ(Text(second, W::kMax2), "");
}

TEST_F(FiveAxisDialog, LengthsAndLimitsThatAreNoNumberAreMarkedAndStillReadAsZero)
{
    WriteUserList(UserMachineLine("Fork"));
    Mch5Axis machine = Parsed(UserMachineLine("Fork"));
    W dialog;
    dialog.Open(machine);
    struct Case {
        int field;
        const char* text;
        bool marked;
    };
    // L1 is marked when it is no number or empty, but "12,5" passes with a comma separator. An
    // empty limit is not marked because it means no limit, while "-9x" and "1e5" are.
    const Case cases[] = {
        {W::kL1, "abc", true}, {W::kL1, "", true},      {W::kL1, "12,5", false}, {W::kMin1, "", false},
        {W::kMin1, "-9x", true}, {W::kMax2, "360", false}, {W::kMax2, "1e5", true},
    };
    for (const Case& c : cases) {
        Type(dialog, c.field, c.text);
        EXPECT_EQ(NumberInputCheck::IsMarked(dialog.Form()->edit(c.field)), c.marked) << c.field << " " << c.text;
    }
    Type(dialog, W::kL1, "abc");
    Choose(dialog, W::kTypeList, 0); // refresh
    // On refresh "abc" in L1 becomes 0 in axis1.offset[2], the same place that OK stores a typed
    // L1 in.
    EXPECT_EQ(dialog.Working().axis1.offset[2], 0.0) << "text that is no number still reads as 0";
}

TEST_F(FiveAxisDialog, FreeFormValuesOfAStandardLayoutSwitchToItOnRecognise)
{
    // Type 9: axis 1 along 0.6, 0, 0.8.
    const std::string line = "1$Odd$1$0$0$0.6$0$0.8$0$0$50$90$-90$1$0$2$0$0$1$0$0$0$-360$360$0$0$1$0\n";
    WriteUserList(line);
    Mch5Axis machine = Parsed(line);
    W dialog;
    dialog.Open(machine);
    // A direction that no standard layout builds opens as type 9, with the vector shown in the
    // detail fields.
    ASSERT_EQ(dialog.Form()->currentIndex(W::kTypeList), 9);
    EXPECT_EQ(Text(dialog, 1093), "0.6");
    EXPECT_EQ(Text(dialog, 1095), "0.8");
    // The axis 1 list names the free direction with "A/" followed by message 1599.
    EXPECT_EQ(dialog.Form()->combo(W::kAxis1List)->currentText(), "A/" + AnsiText::Message(1599));
    // Recognise finds no standard layout for 0.6, 0, 0.8, so the type and the stored direction
    // stay as they were.
    Click(dialog, W::kRecogniseIcon);
    EXPECT_EQ(dialog.Form()->currentIndex(W::kTypeList), 9); // stays free form, values kept
    EXPECT_EQ(dialog.Machines().Record(0)->axis1.direction, (std::array<double, 3>{0.6, 0.0, 0.8}));

    // Typed as type 0 would build it: A+ in the head, 0, 0, 123.5 as offset, C+ in the head.
    Type(dialog, 1093, "1");
    Type(dialog, 1095, "0");
    Type(dialog, 1098, "123.5");
    // Now the vector is 1, 0, 0 with offset 123.5, which type 0 builds, so Recognise switches to
    // it and fills L1 and the axis lists.
    Click(dialog, W::kRecogniseIcon);
    EXPECT_EQ(dialog.Form()->currentIndex(W::kTypeList), 0);
    EXPECT_EQ(Text(dialog, W::kL1), "123.5");
    EXPECT_EQ(dialog.Form()->combo(W::kAxis1List)->currentText(), "A+");
    EXPECT_EQ(dialog.Form()->combo(W::kAxis2List)->currentText(), "C+");
}

TEST_F(FiveAxisDialog, RenameOfATemplateAndDeleteOfTheLastEntryDoNothing)
{
    Mch5Axis machine = Default();
    W dialog;
    dialog.Open(machine);
    ModalScript script;
    Click(dialog, W::kRename); // disabled: no prompt
    dialog.Form()->button(W::kRename)->setEnabled(true);
    Click(dialog, W::kRename); // even when reached, a template entry is not renamed
    EXPECT_TRUE(script.Seen().empty());
    // The template entry keeps its name.
    EXPECT_EQ(dialog.Machines().Record(0)->name, "DMU-70");

    // Only template entries: nothing to delete. One user entry alone: not deleted either.
    std::filesystem::remove(Install() + "/Templates/5Axis.cfg");
    WriteUserList(UserMachineLine("Alone"));
    Mch5Axis alone = Parsed(UserMachineLine("Alone"));
    W single;
    single.Open(alone);
    ASSERT_EQ(single.Machines().Count(), 1);
    // Deleting the only entry does nothing and asks nothing: no message request reaches the
    // scripted UI services.
    Click(single, W::kDelete);
    EXPECT_EQ(single.Machines().Count(), 1);
    EXPECT_TRUE(ui_.RequestsOf(ScriptedUiServices::Kind::Message).empty());
}

TEST_F(FiveAxisDialog, CancelAfterAddDeleteAndRenameLeavesTheUserList)
{
    // Two user entries, so Delete has one it may remove.
    const std::string content = UserMachineLine("First") + UserMachineLine("Second");
    WriteUserList(content);
    Mch5Axis machine = Parsed(UserMachineLine("Second"));
    ModalScript script;
    // The prompts open from a queued call: the script acts on one window at a time.
    script.Then([](QDialog& dialog) { QTimer::singleShot(0, &dialog, [&dialog] {
        auto& setup = static_cast<W&>(dialog);
        setup.Form()->combo(W::kMachineList)->setCurrentIndex(0);
        setup.Form()->edit(W::kL1)->setText("7");
        // Delete asks for confirmation, answered Yes below.
        setup.Form()->button(W::kDelete)->click();
        setup.Form()->button(W::kAdd)->click();
        setup.Form()->button(W::kRename)->click();
        setup.Form()->button(WTemplateDialog::kIdCancel)->click();
    }); });
    script.Then([](QDialog& prompt) { // Add
        static_cast<WInspect5AxisGetName&>(prompt).Form()->edit(WInspect5AxisGetName::kNameField)->setText("Third");
        static_cast<WInspect5AxisGetName&>(prompt).Form()->button(WTemplateDialog::kIdOk)->click();
    });
    script.Then([](QDialog& prompt) { // Rename
        static_cast<WInspect5AxisGetName&>(prompt).Form()->edit(WInspect5AxisGetName::kNameField)->setText("Renamed");
        static_cast<WInspect5AxisGetName&>(prompt).Form()->button(WTemplateDialog::kIdOk)->click();
    });
    // The answer is queued before Run, so the Delete confirmation receives it.
    ui_.AnswerMessage(UiServices::kIdYes);
    const Mch5Axis before = machine;
    W dialog;
    // Cancel discards the edit, the delete, the added entry and the rename: neither the file nor
    // the passed machine changes.
    EXPECT_EQ(dialog.Run(machine), WTemplateDialog::kResultCancel);
    EXPECT_EQ(UserList(), content);
    EXPECT_EQ(machine, before);
}

TEST_F(FiveAxisDialog, OkWritesTheUserListAndCopiesTheSelection)
{
    WriteUserList(UserMachineLine("Fork"));
    Mch5Axis machine = Parsed(UserMachineLine("Fork"));
    ModalScript script;
    script.Then([](QDialog& dialog) {
        auto& setup = static_cast<W&>(dialog);
        // "250,5" is read with a comma separator as 250.5.
        setup.Form()->edit(W::kL1)->setText("250,5");
        setup.Form()->button(WTemplateDialog::kIdOk)->click();
    });
    W dialog;
    // OK copies the selected entry into machine and recomputes its fingerprint. It also writes the
    // user list, which parses back with the new value.
    ASSERT_EQ(dialog.Run(machine), WTemplateDialog::kResultOk);
    EXPECT_EQ(machine.axis1.offset[2], 250.5);
    EXPECT_EQ(machine.name, "Fork");
    EXPECT_EQ(machine.fingerprint, machine.Fingerprint());
    // The file holds one entry, so it parses as a single machine.
    Mch5Axis stored = Parsed(UserList());
    EXPECT_EQ(stored.axis1.offset[2], 250.5);
}

TEST_F(FiveAxisDialog, NamePromptKeepsOpenOnAnEmptyNameAndCancelsWithoutBuffer)
{
    WInspect5AxisGetName prompt;
    // A null buffer gives Cancel.
    EXPECT_EQ(prompt.Run(nullptr), WTemplateDialog::kResultCancel);
    prompt.Open("Old");
    // The title depends on the name given to Open: message 1598 with an existing name, 1597 with
    // an empty one.
    EXPECT_EQ(prompt.windowTitle(), AnsiText::Message(1598));
    prompt.Form()->edit(WInspect5AxisGetName::kNameField)->setText(" \t ");
    prompt.Form()->button(WTemplateDialog::kIdOk)->click();
    // A name of only blanks and a tab is refused: OK leaves the prompt open with result 0.
    EXPECT_EQ(prompt.result(), 0);
    WInspect5AxisGetName adding;
    adding.Open("");
    EXPECT_EQ(adding.windowTitle(), AnsiText::Message(1597));
}

TEST_F(FiveAxisDialog, RunOnStringGivesTheChosenMachinesLine)
{
    ModalScript script;
    script.Then([](QDialog& dialog) { static_cast<W&>(dialog).Form()->button(WTemplateDialog::kIdOk)->click(); });
    std::string text(Mch5Axis::kDefaultString);
    // RunOnString parses the text, runs the dialog and writes the chosen machine's line back; OK
    // without edits returns the default line unchanged.
    EXPECT_EQ(W::RunOnString(nullptr, text), WTemplateDialog::kResultOk);
    EXPECT_EQ(text, std::string(Mch5Axis::kDefaultString));
    std::string broken = "1$broken";
    // Text that does not parse returns Cancel without opening the dialog, since Seen lists only
    // the first run.
    EXPECT_EQ(W::RunOnString(nullptr, broken), WTemplateDialog::kResultCancel);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"WInspect5Axis"});
}

} // namespace

namespace {

// The shown label whose text is text, null when none.
QLabel* LabelWithText(QWidget& dialog, const QString& text)
{
    // findChildren searches all descendants, so labels in nested layouts count; the first match in
    // its order is returned.
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    return nullptr;
}

TEST_F(FiveAxisDialog, ATemplateSaysWhyItIsGreyAndTheIconsAndVectorColumnsAreNamed)
{
    Mch5Axis machine = Default();
    W dialog;
    dialog.Open(machine);
    ASSERT_EQ(dialog.UserCount(), 0); // a template entry is selected
    // Message 20307 is the note shown while a template entry is selected; it stays enabled while
    // the controls around it are off.
    QLabel* note = LabelWithText(dialog, AnsiText::Message(20307));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisibleTo(&dialog));
    EXPECT_TRUE(note->isEnabled());

    for (const auto& [icon, tip] : {std::pair{int(W::kDetailsIcon), 20305u}, std::pair{int(W::kRecogniseIcon), 20306u}}) {
        // A non-empty text keeps the equality below from passing on two empty strings.
        EXPECT_FALSE(AnsiText::Message(tip).isEmpty());
        EXPECT_EQ(dialog.Form()->control(icon)->toolTip(), AnsiText::Message(tip)) << icon;
    }

    // The X, Y, Z headings stand over the vector fields exactly while those are shown.
    QWidget* firstField = dialog.Form()->control(1093);
    for (const char* axis : {"X", "Y", "Z"}) {
        QLabel* heading = LabelWithText(dialog, axis);
        ASSERT_NE(heading, nullptr) << axis;
        // The headings and the vector fields are hidden and shown together.
        EXPECT_EQ(heading->isVisibleTo(&dialog), firstField->isVisibleTo(&dialog)) << axis;
    }

    ModalScript script;
    script.Then([](QDialog& prompt) {
        auto& name = static_cast<WInspect5AxisGetName&>(prompt);
        name.Form()->edit(WInspect5AxisGetName::kNameField)->setText("My mill");
        name.Form()->button(WTemplateDialog::kIdOk)->click();
    });
    Click(dialog, W::kAdd);
    ASSERT_EQ(dialog.UserCount(), 1);
    // After Add an editable copy is selected and the note is hidden.
    EXPECT_FALSE(note->isVisibleTo(&dialog)); // an editable copy needs no note

    // The details icon shows the vector fields, and with them the X, Y and Z headings.
    Click(dialog, W::kDetailsIcon);
    ASSERT_TRUE(firstField->isVisibleTo(&dialog));
    for (const char* axis : {"X", "Y", "Z"})
        EXPECT_TRUE(LabelWithText(dialog, axis)->isVisibleTo(&dialog)) << axis;
}

} // namespace
