/*
 * Tests the user-interface services: ScriptedUiServices answers message, colour, file, folder and
 * help requests from a script and records every request, and QtUiServices is tested for its
 * file-name filters and font dialog. Creating a ScriptedUiServices makes it UiServices::Current()
 * until it is destroyed, nesting like a stack, so the tests call through Current() rather than
 * through the object. Answers are queued with AnswerMessage, AnswerColor and the like and are used
 * in call order; a request with nothing queued gets the dismissed answer and is counted by
 * Unanswered(). ScopedMessageTable supplies the texts that numbered requests resolve to.
 */
#include "controls/QtUiServices.h"
#include "controls/ScriptedUiServices.h"
#include "controls/WColorSwatch.h"

#include "support/MessageBoxHook.h"

#include "ScopedMessageTable.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = ScriptedUiServices::Kind;

TEST(ScriptedUiServices, AnswersAQuestionAndRecordsIt)
{
    ScopedMessageTable table({{324, "Frage"}, {10592, "Standardwerte setzen?"}});
    ScriptedUiServices ui;
    ui.AnswerMessage(UiServices::kIdYes);
    ui.AnswerMessage(UiServices::kIdNo);

    // The queued Yes makes AskQuestion return true and the queued No makes it return false; both
    // answers are used, so Unanswered stays 0.
    EXPECT_TRUE(UiServices::Current().AskQuestion(nullptr, 10592));
    EXPECT_FALSE(UiServices::Current().AskQuestion(nullptr, 10592));
    ASSERT_EQ(ui.Requests().size(), 2u);
    const ScriptedUiServices::Request& asked = ui.Requests().front();
    EXPECT_EQ(asked.kind, Kind::Message);
    EXPECT_EQ(asked.text, QStringLiteral("Standardwerte setzen?"));
    EXPECT_EQ(asked.caption, QStringLiteral("Frage"));
    EXPECT_EQ(asked.style, 0x2024u);
    EXPECT_EQ(ui.Unanswered(), 0);
}

TEST(ScriptedUiServices, StandardBoxesCarryTheirStylesAndCaptions)
{
    ScopedMessageTable table({{322, "Fehler"}, {324, "Hinweis"}, {451, "Falsches Passwort"}, {3615, "Neu starten"}});
    ScriptedUiServices ui;
    // ShowRefusal takes its text from the number it is given and its caption from 322;
    // ShowRestartNotice shows 3615 under 324.
    UiServices::Current().ShowRefusal(nullptr, 451);
    UiServices::Current().ShowRestartNotice(nullptr);
    const std::vector<ScriptedUiServices::Request> boxes = ui.RequestsOf(Kind::Message);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].style, 0x2010u);
    EXPECT_EQ(boxes[0].caption, QStringLiteral("Fehler"));
    EXPECT_EQ(boxes[0].text, QStringLiteral("Falsches Passwort"));
    EXPECT_EQ(boxes[1].style, 0x2030u);
    EXPECT_EQ(boxes[1].caption, QStringLiteral("Hinweis"));
    EXPECT_EQ(boxes[1].text, QStringLiteral("Neu starten"));
}

TEST(ScriptedUiServices, AnUnscriptedRequestIsDismissedAndCounted)
{
    ScriptedUiServices ui;
    // With nothing scripted the question returns false; DismissedAnswer gives the answer a
    // dismissed box returns for each style, Ok for 0x2010 and Cancel for 0x2003.
    EXPECT_FALSE(UiServices::Current().AskQuestion(nullptr, 1));
    EXPECT_EQ(ScriptedUiServices::DismissedAnswer(0x2010), UiServices::kIdOk);
    EXPECT_EQ(ScriptedUiServices::DismissedAnswer(0x2003), UiServices::kIdCancel);
    std::uint32_t colour = 0x12345678;
    // An unanswered colour request returns false and leaves the value as it was; the three
    // unanswered requests are the question, the colour and the file.
    EXPECT_FALSE(UiServices::Current().ChooseColor(nullptr, colour));
    EXPECT_EQ(colour, 0x12345678u);
    EXPECT_FALSE(UiServices::Current().PickOpenFile(nullptr, {}).has_value());
    EXPECT_EQ(ui.Unanswered(), 3);
}

TEST(ScriptedUiServices, IsCurrentWhileItLives)
{
    // Before any scripted services exist, Current() is the Qt implementation, and it comes back
    // when the outermost scripted one is destroyed.
    UiServices* qt = &UiServices::Current();
    {
        ScriptedUiServices outer;
        EXPECT_EQ(&UiServices::Current(), &outer);
        {
            ScriptedUiServices inner;
            EXPECT_EQ(&UiServices::Current(), &inner);
        }
        EXPECT_EQ(&UiServices::Current(), &outer);
    }
    EXPECT_EQ(&UiServices::Current(), qt);
    EXPECT_NE(dynamic_cast<QtUiServices*>(qt), nullptr);
}

TEST(ScriptedUiServices, MessagesOfCodeWithoutAUserInterfaceArriveThroughTheHook)
{
    ScriptedUiServices ui;
    // Installs the hook that routes MessageBoxHook::Show to the current services; Install(nullptr)
    // removes it before the checks. The byte \xe4 arrives as U+00E4, each byte mapped to the code
    // point of the same value.
    UiServices::InstallMessageBoxHook();
    EXPECT_EQ(MessageBoxHook::Show("Library \xe4 not found", "GDll", MessageBoxHook::kStop), UiServices::kIdOk);
    MessageBoxHook::Install(nullptr);
    ASSERT_EQ(ui.Requests().size(), 1u);
    EXPECT_EQ(ui.Requests()[0].text, QStringLiteral("Library \u00e4 not found"));
    EXPECT_EQ(ui.Requests()[0].style, MessageBoxHook::kStop);
}

TEST(ScriptedUiServices, ChosenColourReplacesTheColourBitsOnly)
{
    ScriptedUiServices ui;
    ui.AnswerColor(QColor(0x11, 0x22, 0x33));
    std::uint32_t value = 0xC000F0F0; // opacity in the top byte
    EXPECT_TRUE(UiServices::Current().ChooseColor(nullptr, value));
    // The answer 0x11, 0x22, 0x33 is stored as 0x332211 in the low three bytes, red lowest and
    // blue highest, and the top byte C0 stays.
    EXPECT_EQ(value, 0xC0332211u);
    ASSERT_EQ(ui.RequestsOf(Kind::Color).size(), 1u);
    // The dialog is offered the old value decoded the same way: low byte F0 as red, F0 as green,
    // 00 as blue.
    EXPECT_EQ(ui.RequestsOf(Kind::Color)[0].color, QColor(0xF0, 0xF0, 0x00));
}

TEST(ScriptedUiServices, ASwatchChoosesThroughTheServices)
{
    ScriptedUiServices ui;
    ui.AnswerColor(QColor(0, 0, 255));
    ui.AnswerColor(std::nullopt);
    WColorSwatch swatch;
    swatch.SetColor(0x04000000); // an option bit of a syntax colour
    std::vector<std::uint32_t> chosen;
    QObject::connect(&swatch, &WColorSwatch::colorChosen, [&chosen](std::uint32_t v) { chosen.push_back(v); });

    QTest::mouseClick(&swatch, Qt::LeftButton);
    QTest::mouseClick(&swatch, Qt::LeftButton); // cancelled
    // Blue 255 lands in the third byte and the option bit 0x04 in the top byte survives, giving
    // 0x04FF0000; the cancelled second pick emits nothing.
    EXPECT_EQ(swatch.Color(), 0x04FF0000u);
    EXPECT_EQ(chosen, std::vector<std::uint32_t>{0x04FF0000u});

    // A read-only swatch makes no request when clicked, so the count stays at the two clicks
    // above.
    swatch.SetReadOnly(true);
    QTest::mouseClick(&swatch, Qt::LeftButton);
    EXPECT_EQ(ui.RequestsOf(Kind::Color).size(), 2u);
}

TEST(ScriptedUiServices, FileAndFolderRequestsAreRecordedAndAnswered)
{
    ScriptedUiServices ui;
    ui.AnswerOpenFile(QStringLiteral("/tmp/Toollist.rtf"));
    ui.AnswerFolder(std::nullopt);
    FileOpenRequest request;
    request.title = QStringLiteral("Template");
    request.initialPath = QStringLiteral("/opt/velmo/Sys/Toollist.txt");
    request.filters = {{QStringLiteral("Text (*.txt, *.rtf)"), {QStringLiteral("*.txt"), QStringLiteral("*.rtf")}}};

    EXPECT_EQ(UiServices::Current().PickOpenFile(nullptr, request), QStringLiteral("/tmp/Toollist.rtf"));
    // The folder answer of nullopt yields no folder; Pending() then shows that both queued answers
    // were used.
    EXPECT_FALSE(UiServices::Current().PickFolder(nullptr, QStringLiteral("Types"), QStringLiteral("/opt")));
    const std::vector<ScriptedUiServices::Request> files = ui.RequestsOf(Kind::OpenFile);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].file.initialPath, request.initialPath);
    EXPECT_EQ(ui.RequestsOf(Kind::Folder).at(0).start, QStringLiteral("/opt"));
    EXPECT_EQ(ui.Pending(), 0u);
}

TEST(ScriptedUiServices, HelpPopupsAreRecorded)
{
    ScopedMessageTable table({{1140, "Zeigt die Bildlaufleiste."}});
    ScriptedUiServices ui;
    UiServices::Current().ShowHelpText(nullptr, QPoint(10, 20), 1140);
    ASSERT_EQ(ui.RequestsOf(Kind::HelpPopup).size(), 1u);
    EXPECT_EQ(ui.Requests()[0].text, QStringLiteral("Zeigt die Bildlaufleiste."));
    EXPECT_EQ(ui.Requests()[0].position, QPoint(10, 20));
}

TEST(QtUiServices, NameFiltersShowTheLabelAndMatchEitherCase)
{
    const FileOpenRequest::Filter filter{QStringLiteral("Text (*.txt, *.rtf)"),
                                         {QStringLiteral("*.txt"), QStringLiteral("*.rtf"), QStringLiteral("*")}};
    // Each pattern appears as written and, where it has letters, once more in upper case; the bare
    // * has no upper-case form and appears once, so three patterns give five.
    EXPECT_EQ(QtUiServices::NameFilter(filter), QStringLiteral("Text (*.txt, *.rtf) (*.txt *.TXT *.rtf *.RTF *)"));
}

TEST(QtUiServices, FontDialogShowsNoEffects)
{
    QFontDialog dialog;
    // Qt's own dialog is forced because a native dialog has no Qt child widgets to find.
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    const auto visibleBoxes = [&dialog] {
        int visible = 0;
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
            visible += box->isVisibleTo(&dialog) ? 1 : 0;
        return visible;
    };
    ASSERT_GT(visibleBoxes(), 0) << "Qt's dialog offers underline and strikeout";
    // HideFontEffects must hide every check box yet leave the family, style and size lists
    // visible.
    QtUiServices::HideFontEffects(dialog);
    EXPECT_EQ(visibleBoxes(), 0);
    for (const QListView* list : dialog.findChildren<QListView*>())
        EXPECT_TRUE(list->isVisibleTo(&dialog)) << "family, style and size stay";
}

} // namespace
