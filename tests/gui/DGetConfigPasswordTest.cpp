// The configuration password prompt and the password step of the exports.
#include "ModalScript.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/DGetConfigPassword.h"
#include "controls/AnsiText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

namespace {

// One row of the matching table: the text as typed, and whether Matches should accept it against
// the expected password "SECRET".
struct MatchCase {
    const char* typed;
    bool accepted;
};

TEST(ConfigPassword, TypedTextIsTrimmedAndComparedWithoutCase)
{
    // Traced cases: "  secret \t" loses its leading and trailing blanks and then equals "SECRET"
    // ignoring case. "se cret" keeps its inner space and fails. "   " trims to nothing, which does
    // not equal "SECRET". The blanks stripped include \a, \b, \v, \f, \r and \n as well as space
    // and tab.
    const MatchCase cases[] = {
        {"SECRET", true},
        {"secret", true},
        {"  secret \t", true},
        {"\a\b\v\fsecret\r\n", true},
        {"se cret", false},
        {"", false},
        {"   ", false},
        {"secrets", false},
        {"\x01secret", false}, // only the listed blanks go at the front
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(DGetConfigPassword::Matches(c.typed, "SECRET"), c.accepted) << '"' << c.typed << '"';
    // Two empty strings match, so an empty expected password accepts an empty entry. Compare the
    // {"", false} row above, where the expected password is "SECRET".
    EXPECT_TRUE(DGetConfigPassword::Matches("", ""));
}

class PasswordPrompt : public SetupFixture {
protected:
    // Types the text into the password field and presses OK. The cast holds only when the dialog
    // is a DGetConfigPassword, which every ModalScript callback below relies on.
    static void TypeAndConfirm(QDialog& dialog, const char* text)
    {
        auto& prompt = static_cast<DGetConfigPassword&>(dialog);
        prompt.Form()->edit(DGetConfigPassword::kPasswordField)->setText(text);
        prompt.Form()->button(WTemplateDialog::kIdOk)->click();
    }
    // Each rejected entry is recorded by the scripted UI services as one Message request. The
    // count of these therefore equals the number of refusals made in the current fixture so far.
    std::vector<ScriptedUiServices::Request> Refusals() const
    {
        return ui_.RequestsOf(ScriptedUiServices::Kind::Message);
    }
};

// Open takes the caption, both button texts and the field label from the host message table, and
// the field masks what is typed.
TEST_F(PasswordPrompt, OpensWithTheHostsTextsAndAHiddenField)
{
    DGetConfigPassword prompt;
    prompt.Open("SECRET");
    EXPECT_EQ(prompt.windowTitle(), AnsiText::Message(1017));
    EXPECT_EQ(prompt.Form()->button(WTemplateDialog::kIdOk)->text(), AnsiText::Message(332));
    EXPECT_EQ(prompt.Form()->button(WTemplateDialog::kIdCancel)->text(), AnsiText::Message(330));
    auto* label = qobject_cast<QLabel*>(prompt.Form()->labelOf(DGetConfigPassword::kPasswordField));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), AnsiText::Message(9069));
    EXPECT_EQ(prompt.Form()->edit(DGetConfigPassword::kPasswordField)->echoMode(), QLineEdit::Password);
}

// A wrong entry leaves result() at 0 because the dialog stays open, keeps the typed text for
// editing and posts exactly one message. The second entry differs only by blanks and case, so it
// is accepted without another message.
TEST_F(PasswordPrompt, WrongPasswordIsRefusedAndThePromptStaysWithTheFieldUnchanged)
{
    DGetConfigPassword prompt;
    prompt.Open("SECRET");
    TypeAndConfirm(prompt, "sec ret");
    EXPECT_EQ(prompt.result(), 0);
    EXPECT_EQ(prompt.Form()->text(DGetConfigPassword::kPasswordField), "sec ret");
    const auto refusals = Refusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].text, AnsiText::Message(451));
    EXPECT_EQ(refusals[0].caption, AnsiText::Message(322));
    // The style flags are compared as the exact value the prompt passes to the message box.
    EXPECT_EQ(refusals[0].style, 0x2010u);
    EXPECT_EQ(refusals[0].widget, nullptr); // no owner

    TypeAndConfirm(prompt, " secret ");
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(Refusals().size(), 1u);
}

// ModalScript runs the queued callback when Run shows the dialog modally. The three wrong entries,
// the empty one included, each add a refusal, and the final Cancel makes Run return kResultCancel.
TEST_F(PasswordPrompt, CancelAfterRefusalsEndsTheRunWithCancel)
{
    ModalScript script;
    script.Then([](QDialog& dialog) {
        TypeAndConfirm(dialog, "one");
        TypeAndConfirm(dialog, "");
        TypeAndConfirm(dialog, "three");
        static_cast<DGetConfigPassword&>(dialog).Form()->button(WTemplateDialog::kIdCancel)->click();
    });
    DGetConfigPassword prompt;
    EXPECT_EQ(prompt.Run("SECRET"), WTemplateDialog::kResultCancel);
    EXPECT_EQ(Refusals().size(), 3u);
}

// With no expected password, Run returns cancel without showing any window, and
// CheckCfgPass(nullptr) likewise yields false.
TEST_F(PasswordPrompt, RunWithoutAnExpectedPasswordCancelsAtOnce)
{
    ModalScript script;
    DGetConfigPassword prompt;
    EXPECT_EQ(prompt.Run(nullptr), WTemplateDialog::kResultCancel);
    EXPECT_TRUE(script.Seen().empty());
    EXPECT_FALSE(SetupCalls::CheckCfgPass(nullptr));
}

// Each Then queues the behaviour for the next dialog shown. A matching entry, case ignored, makes
// CheckCfgPass true; a reject makes it false.
TEST_F(PasswordPrompt, CheckCfgPassIsTrueOnlyForTheTypedPassword)
{
    ModalScript script;
    script.Then([](QDialog& dialog) { TypeAndConfirm(dialog, "abc"); });
    EXPECT_TRUE(SetupCalls::CheckCfgPass("ABC"));
    script.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(SetupCalls::CheckCfgPass("ABC"));
}

// Calls RunSetup with an empty machine-type list and the fixture's settings record. dnc_ stays
// null unless a test creates it.
class RunSetupCall : public PasswordPrompt {
protected:
    int Run(int startPage, int& count)
    {
        MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
        return SetupCalls::RunSetup(startPage, list, &count, &Settings(), dnc_.get());
    }
    // DNC settings stub: Load and Save always succeed, and PrepareSetup only counts how often it
    // is called.
    struct CountingDnc : EcDncSettings {
        bool Load() override { return true; }
        bool Save() override { return true; }
        void PrepareSetup() override { ++prepared; }
        int prepared = 0;
    };
    std::unique_ptr<CountingDnc> dnc_;
};

// With a password stored and start page 4, the prompt is the only window shown. Cancelling it
// makes RunSetup return 0 and leaves count at its sentinel 77.
TEST_F(RunSetupCall, CancelledPromptLeavesTheCountAndOpensNoWindow)
{
    GString::CopyBounded(Settings().PASSWORD, "SECRET", sizeof Settings().PASSWORD);
    ModalScript script; // every window is cancelled
    int count = 77;
    EXPECT_EQ(Run(4, count), 0);
    EXPECT_EQ(count, 77);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"DGetConfigPassword"});
}

// A negative start page goes straight to the setup window even though a password is stored, and
// count then receives EC_LIST_UNCHANGED.
TEST_F(RunSetupCall, NegativeStartPageSkipsThePrompt)
{
    GString::CopyBounded(Settings().PASSWORD, "SECRET", sizeof Settings().PASSWORD);
    ModalScript script;
    int count = 77;
    EXPECT_EQ(Run(-4, count), 0);
    EXPECT_EQ(count, EC_LIST_UNCHANGED);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"DEditorSetupMain"});
}

TEST_F(RunSetupCall, AcceptedPasswordOpensTheWindow)
{
    GString::CopyBounded(Settings().PASSWORD, "SECRET", sizeof Settings().PASSWORD);
    ModalScript script;
    script.Then([](QDialog& dialog) { TypeAndConfirm(dialog, "secret"); });
    int count = 77;
    Run(1, count);
    EXPECT_EQ(count, EC_LIST_UNCHANGED);
    EXPECT_EQ(script.Seen(), (std::vector<std::string>{"DGetConfigPassword", "DEditorSetupMain"}));
}

// No password is copied into Settings here, so RunSetup opens the setup window without the prompt.
TEST_F(RunSetupCall, WithoutAPasswordThereIsNoPrompt)
{
    ModalScript script;
    int count = 77;
    Run(4, count);
    EXPECT_EQ(script.Seen(), std::vector<std::string>{"DEditorSetupMain"});
}

// The callback plays the General page's OK. RunSetup shows the restart notice once, after the
// window closes, and clears the flag, so the second call adds no message.
TEST_F(RunSetupCall, RestartNoticeIsShownOnceAfterTheWindowCloses)
{
    ModalScript script;
    script.Then([this](QDialog& dialog) {
        // What the General page does at OK when the language changed.
        Settings().globalSettings.WriteString("GLOBAL", "LANGUAGE", "de");
        SetupState::Library().SetRestartNotice();
        dialog.accept();
    });
    int count = 0;
    Run(0, count);
    const auto notices = ui_.RequestsOf(ScriptedUiServices::Kind::Message);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, AnsiText::Message(3615));
    EXPECT_EQ(notices[0].caption, AnsiText::Message(324));
    EXPECT_EQ(notices[0].style, 0x2030u);

    Run(0, count); // the next call starts without a notice
    EXPECT_EQ(ui_.RequestsOf(ScriptedUiServices::Kind::Message).size(), 1u);
}

// prepared is read inside the callback, while the setup window is already shown, so a value of 1
// there proves PrepareSetup ran before the window was built. A value of 1 afterwards shows it was
// not called again.
TEST_F(RunSetupCall, DncBlockIsPreparedOnceBeforeTheWindowIsBuilt)
{
    dnc_ = std::make_unique<CountingDnc>();
    int preparedWhenShown = -1;
    ModalScript script;
    script.Then([&](QDialog& dialog) {
        preparedWhenShown = dnc_->prepared;
        dialog.reject();
    });
    int count = 0;
    Run(0, count);
    EXPECT_EQ(preparedWhenShown, 1);
    EXPECT_EQ(dnc_->prepared, 1);
}

TEST_F(RunSetupCall, RecordOfAnotherLayoutIsRefused)
{
    // A record size 8 bytes off from the one RunSetup expects makes it return 0 without writing
    // count or showing any window.
    Settings().recordSize -= 8;
    ModalScript script;
    int count = 77;
    EXPECT_EQ(Run(0, count), 0);
    EXPECT_EQ(count, 77);
    EXPECT_TRUE(script.Seen().empty());
    Settings().recordSize += 8;
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE] = {};
    // With the size restored, a null count pointer still makes RunSetup return 0 before any window
    // is shown.
    EXPECT_EQ(SetupCalls::RunSetup(0, list, nullptr, &Settings(), nullptr), 0); // no count to report into
    EXPECT_TRUE(script.Seen().empty());
}

} // namespace
