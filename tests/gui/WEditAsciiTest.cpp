/*
 * Tests of WEditAscii, an ASCII input field whose kind decides which of the character-set, text
 * and regular-expression modes it offers. Each test builds a fresh field and calls SetKind first
 * where the kind matters. It then drives the field through setText, SetMode, SetModeFromDigit or a
 * triggered menu action, and reads back the mode, status image, validity, text and decoded bytes.
 * Table-driven tests pair an input struct with its expected results and tag each failure with the
 * input. ScopedMessageTable replaces message texts only while it lives, so menu and label texts
 * can be checked.
 */
#include "controls/ControlLinks.h"
#include "controls/WEditAscii.h"

#include "support/EscapeDecoding.h"

#include "ScopedMessageTable.h"

#include <QLabel>
#include <QMenu>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One row per kind setting: the mode, status image and mode menu a field has right after SetKind.
struct KindCase {
    int kind;
    // Second argument of SetKind; the last row shows that with kKindAll it drops the character-set
    // entry, so the checked text entry moves from index 1 to 0.
    bool noCharacterSet;
    int mode;
    int image;
    std::vector<QString> menu; // entries of the mode menu
    int checked;               // the entry that carries the check mark
};

// Kinds that offer text or character set alone show no image. A choice of modes shows the image of
// the current mode. A regex-only field starts on the valid image because its empty text passes the
// check.
const std::vector<KindCase> kKinds = {
    {WEditAscii::kKindCharacterSet, false, WEditAscii::ModeCharacterSet, WEditAscii::kImageNone, {"Text"}, 0},
    {WEditAscii::kKindText, false, WEditAscii::ModeText, WEditAscii::kImageNone, {"Text"}, 0},
    {WEditAscii::kKindSetOrText, false, WEditAscii::ModeText, WEditAscii::kImageText, {"Character set", "Text"}, 1},
    {WEditAscii::kKindRegex, false, WEditAscii::ModeRegex, WEditAscii::kImageRegexValid, {"Regular expression"}, 0},
    {WEditAscii::kKindAll, false, WEditAscii::ModeText, WEditAscii::kImageText,
     {"Character set", "Text", "Regular expression"}, 1},
    {WEditAscii::kKindAll, true, WEditAscii::ModeText, WEditAscii::kImageText, {"Text", "Regular expression"}, 0},
};

TEST(WEditAscii, KindSelectsItsModeImageAndMenu)
{
    for (const KindCase& c : kKinds) {
        // A new field per row, so no mode or check result carries over from the previous kind.
        WEditAscii field;
        field.SetKind(c.kind, c.noCharacterSet);
        EXPECT_EQ(field.GetMode(), c.mode) << "kind " << c.kind;
        EXPECT_EQ(field.ShownImage(), c.image) << "kind " << c.kind;
        // The menu is built on each call from the current kind and mode and is owned by the
        // caller.
        std::unique_ptr<QMenu> menu = field.CreateModeMenu();
        const QList<QAction*> actions = menu->actions();
        // ASSERT stops the row here, so the loop below never indexes past the expected entries.
        ASSERT_EQ(actions.size(), static_cast<qsizetype>(c.menu.size())) << "kind " << c.kind;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            EXPECT_EQ(actions[i]->text(), c.menu[i]) << "kind " << c.kind;
            // Exactly one entry, the one at c.checked, may carry the check mark.
            EXPECT_EQ(actions[i]->isChecked(), i == c.checked) << "kind " << c.kind << " entry " << i;
        }
    }
}

// A field never given a kind is a text field. LastValidity is -1 until a regular expression has
// been checked, while IsValid already reports true.
TEST(WEditAscii, StartsAsATextFieldWithNoImageYet)
{
    WEditAscii field;
    EXPECT_EQ(field.Kind(), WEditAscii::kKindText);
    EXPECT_EQ(field.GetMode(), WEditAscii::ModeText);
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageNone);
    EXPECT_EQ(field.LastValidity(), -1);
    EXPECT_TRUE(field.IsValid());
    EXPECT_EQ(field.maxLength(), 255);
    EXPECT_EQ(field.Name(), "UNKNOWN");
}

TEST(WEditAscii, ModeMenuTextsComeFromTheMessageTable)
{
    // The \xe4 byte in the table comes out as U+00E4 in the menu, so the table texts are read as
    // Latin-1.
    ScopedMessageTable table({{5000, "Zeichenmenge"}, {5001, "Text"}, {5002, "Regul\xe4rer Ausdruck"}});
    WEditAscii field;
    field.SetKind(WEditAscii::kKindAll);
    std::unique_ptr<QMenu> menu = field.CreateModeMenu();
    // Index 2 is the third entry of the kKindAll menu, so its text follows the table installed
    // above.
    EXPECT_EQ(menu->actions().at(2)->text(), QStringLiteral("Regul\u00e4rer Ausdruck"));
}

TEST(WEditAscii, ChoosingFromTheModeMenu)
{
    WEditAscii field;
    field.SetKind(WEditAscii::kKindAll);
    // An unclosed group: text mode accepts it, a regular expression does not.
    field.setText(QStringLiteral("(G1"));
    int announced = 0;
    // Counts modeChanged emissions, one per actual change of mode.
    QObject::connect(&field, &WEditAscii::modeChanged, [&announced] { ++announced; });

    // Entry 2 of the kKindAll menu is the regular expression. Switching checks the kept text at
    // once, so the invalid image and LastValidity 0 appear without any typing.
    field.CreateModeMenu()->actions().at(2)->trigger();
    EXPECT_EQ(field.GetMode(), WEditAscii::ModeRegex);
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageRegexInvalid);
    EXPECT_EQ(field.LastValidity(), 0);
    EXPECT_FALSE(field.IsValid());
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(field.text(), QStringLiteral("(G1")); // the text stays

    field.CreateModeMenu()->actions().at(0)->trigger();
    EXPECT_EQ(field.GetMode(), WEditAscii::ModeCharacterSet);
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageCharacterSet);
    EXPECT_TRUE(field.IsValid()); // only a regular expression can be unusable

    field.CreateModeMenu()->actions().at(0)->trigger(); // the current mode: no change
    // Only the two real switches were announced; the repeated choice emitted nothing.
    EXPECT_EQ(announced, 2);

    // A regex-only field has a single entry, and triggering it leaves the mode where it is.
    WEditAscii fixed;
    fixed.SetKind(WEditAscii::kKindRegex);
    fixed.CreateModeMenu()->actions().at(0)->trigger();
    EXPECT_EQ(fixed.GetMode(), WEditAscii::ModeRegex);
}

// With noCharacterSet set, '1' gives text and '2' gives regular expression; any other character
// returns false and keeps the current mode.
TEST(WEditAscii, ModeFromTheStoredDigit)
{
    WEditAscii field;
    field.SetKind(WEditAscii::kKindAll, true);
    EXPECT_TRUE(field.SetModeFromDigit('2'));
    EXPECT_EQ(field.GetMode(), WEditAscii::ModeRegex);
    // The empty text is a valid pattern, so the switch shows the valid image.
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageRegexValid);
    EXPECT_FALSE(field.SetModeFromDigit('3'));
    EXPECT_FALSE(field.SetModeFromDigit('T'));
    EXPECT_EQ(field.GetMode(), WEditAscii::ModeRegex);
    EXPECT_TRUE(field.SetModeFromDigit('1'));
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageText);
}

struct TypingStep {
    const char* text;
    int image;
    bool valid;
};

// Typing into a regular-expression field: the image follows every change of validity.
const TypingStep kTyping[] = {
    {"", WEditAscii::kImageRegexValid, true},
    {"(", WEditAscii::kImageRegexInvalid, false},
    {"(G", WEditAscii::kImageRegexInvalid, false},
    {"(G)", WEditAscii::kImageRegexValid, true},
    {"(G)[", WEditAscii::kImageRegexInvalid, false},
    {"", WEditAscii::kImageRegexValid, true},
    {"(", WEditAscii::kImageRegexInvalid, false}, // after an empty field an invalid pattern shows again
    {"\\CR", WEditAscii::kImageRegexValid, true},
    {"^ *\\$<[0-9]+>", WEditAscii::kImageRegexValid, true},
    {"a\\0b", WEditAscii::kImageRegexInvalid, false}, // a NUL byte cannot be matched
};

// Each step replaces the whole text. The image, IsValid and LastValidity must follow every change
// in both directions, including the step back to an empty field.
TEST(WEditAscii, RegularExpressionIsCheckedWhileTyping)
{
    WEditAscii field;
    field.SetKind(WEditAscii::kKindRegex);
    for (const TypingStep& step : kTyping) {
        // fromLatin1 maps each byte to one character, so the backslash escapes reach the field as
        // written.
        field.setText(QString::fromLatin1(step.text));
        EXPECT_EQ(field.ShownImage(), step.image) << step.text;
        EXPECT_EQ(field.IsValid(), step.valid) << step.text;
        // After any check, LastValidity holds 1 for a valid pattern and 0 for an invalid one.
        EXPECT_EQ(field.LastValidity(), step.valid ? 1 : 0) << step.text;
    }
}

// Outside regex mode no pattern check runs: an unbalanced "((" leaves the field valid with the
// text image shown.
TEST(WEditAscii, TextChangesOutsideRegularExpressionModeCheckNothing)
{
    WEditAscii field;
    field.SetKind(WEditAscii::kKindAll);
    field.setText(QStringLiteral("(("));
    EXPECT_TRUE(field.IsValid());
    EXPECT_EQ(field.ShownImage(), WEditAscii::kImageText);
}

struct BytesCase {
    int mode;
    const char* text;
    bool keepSpaces;
    std::string bytes;
};

// Text mode decodes an escape such as \CR and drops the space after it, while other spaces stay
// even without keepSpaces. Character-set mode drops spaces and repeats: "  x\CR x\13 " gives x and
// CR, then x and \13 (13, CR again) are skipped. Regex mode drops spaces only without keepSpaces.
// "\300" shows a numeric escape takes two decimal digits: 30 is 0x1e, then '0' stays literal. A
// byte above 127 passes through.
const BytesCase kBytes[] = {
    {WEditAscii::ModeText, "\\CR \\LF", false, "\r\n"},
    {WEditAscii::ModeText, "A B", false, "A B"},
    {WEditAscii::ModeCharacterSet, "A B", true, "AB"},
    {WEditAscii::ModeCharacterSet, "aab", true, "ab"},
    {WEditAscii::ModeCharacterSet, "  x\\CR x\\13 ", true, "x\r"},
    {WEditAscii::ModeRegex, "O1 P", true, "O1 P"},
    {WEditAscii::ModeRegex, "O1 P", false, "O1P"},
    {WEditAscii::ModeText, "\\300", true, "\x1e" "0"},
    {WEditAscii::ModeText, "L\xe4nge", true, "L\xe4nge"},
};

TEST(WEditAscii, BytesAreDecodedByMode)
{
    for (const BytesCase& c : kBytes) {
        WEditAscii field;
        // kKindAll lets SetMode reach all three modes.
        field.SetKind(WEditAscii::kKindAll);
        field.SetMode(c.mode);
        field.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(field.Bytes(c.keepSpaces), c.bytes) << c.text << " in mode " << c.mode;
        // 64 bytes fit every row, so GetBytes must return the full count that Bytes gives.
        char buffer[64];
        EXPECT_EQ(field.GetBytes(buffer, sizeof buffer, c.keepSpaces), static_cast<int>(c.bytes.size()));
        // Only the counted bytes are compared; termination is checked in the next test.
        EXPECT_EQ(std::string(buffer, c.bytes.size()), c.bytes);
    }
}

TEST(WEditAscii, GetBytesCutsToTheBufferAndTerminates)
{
    WEditAscii field;
    field.setText(QStringLiteral("ABCDEF"));
    // Prefilled with 'x' so the check below proves a terminator was written: four bytes hold three
    // characters plus NUL.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(field.GetBytes(buffer, sizeof buffer, true), 3);
    EXPECT_STREQ(buffer, "ABC");
    // A zero size or a null buffer returns 0.
    EXPECT_EQ(field.GetBytes(buffer, 0, true), 0);
    EXPECT_EQ(field.GetBytes(nullptr, 4, true), 0);
}

TEST(WEditAscii, EditMenuOffersTheEditCommandsAndThe34ControlCharacters)
{
    WEditAscii field;
    std::unique_ptr<QMenu> menu = field.CreateEditMenu();
    const QList<QAction*> actions = menu->actions();
    // Nine edit entries, with separators at 1, 6 and 8, come before the control-character entries.
    // Entry 9 + i stands for code i for the codes shown, and the last entry is DEL, 127.
    ASSERT_EQ(actions.size(), 9 + 34);
    const int separators[] = {1, 6, 8};
    for (int index : separators)
        EXPECT_TRUE(actions[index]->isSeparator()) << index;
    EXPECT_EQ(actions[9]->text(), QStringLiteral("ASCII 0\tNUL / x00"));
    EXPECT_EQ(actions[9 + 13]->text(), QStringLiteral("ASCII 13\tCR / x0D"));
    EXPECT_EQ(actions[9 + 33]->text(), QStringLiteral("ASCII 127\tDEL / x7F"));
}

TEST(WEditAscii, ControlCharacterEntriesInsertTheirEscape)
{
    // Entry i of kControlCharacterNames belongs to menu action 9 + i.
    for (std::size_t i = 0; i < std::size(kControlCharacterNames); ++i) {
        const ControlCharacterName& entry = kControlCharacterNames[i];
        WEditAscii field;
        field.SetKind(WEditAscii::kKindText);
        field.setText(QStringLiteral("A"));
        // The selection is replaced by the escape, which must decode to the single byte
        // entry.code.
        field.selectAll();
        field.CreateEditMenu()->actions().at(9 + static_cast<int>(i))->trigger();
        const QString escape = QStringLiteral("\\") + QString::fromLatin1(entry.name);
        // Escapes shorter than four characters get a trailing space: "CR" gives "\CR ", while
        // "ETX" gives "\ETX" alone.
        const QString expected = escape.size() < 4 ? escape + u' ' : escape;
        EXPECT_EQ(field.text(), expected) << entry.name;
        EXPECT_EQ(field.Bytes(true), std::string(1, static_cast<char>(entry.code))) << entry.name;
        // One undo brings back "A", so replacing the selection and inserting the escape count as
        // one edit.
        field.undo();
        EXPECT_EQ(field.text(), QStringLiteral("A")) << entry.name;
    }
}

struct InsertCase {
    const char* text;
    int caret;
    unsigned char code;
    const char* result;
    std::string bytes;
};

// A four-character escape gets its separating space only where a letter would join its name.
const InsertCase kInserts[] = {
    {"G1X", 2, 13, "G1\\CR X", "G1\rX"},
    {"G1X", 2, 3, "G1\\ETX X", "G1\x03X"},
    {"G15", 2, 3, "G1\\ETX5", "G1\x03" "5"},
    {"G1", 2, 127, "G1\\DEL", "G1\x7f"},
    {"x", 0, 17, "\\DC1 x", "\x11x"},
};

// A three-character escape like \CR is always followed by a space. \ETX gets one before the letter
// X, but none before the digit 5 or at the end of the text. \DC1 inserted at position 0 gets one
// before x.
TEST(WEditAscii, InsertingAtTheCaretKeepsTheRestReadable)
{
    for (const InsertCase& c : kInserts) {
        WEditAscii field;
        field.setText(QString::fromLatin1(c.text));
        field.setCursorPosition(c.caret);
        field.InsertControlCharacter(c.code);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(field.Bytes(true), c.bytes) << c.text;
    }
}

TEST(WEditAscii, LabelFollowsEnabling)
{
    QWidget page;
    auto* label = new QLabel(QStringLiteral("Channel start:"), &page);
    auto* field = new WEditAscii(&page);
    // Link ties the label to the field, so enabling or disabling the field does the same to the
    // label, until SetEnableLabel(false) cuts that tie.
    ControlLinks::Link(label, field);
    field->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    field->setEnabled(true);
    EXPECT_TRUE(label->isEnabled());
    field->SetEnableLabel(false);
    field->setEnabled(false);
    EXPECT_TRUE(label->isEnabled());

    ScopedMessageTable table({{1526, "Kanalstart:"}});
    // SetLabelText looks up the message id and puts its text on the linked label; true reports
    // that it did.
    EXPECT_TRUE(field->SetLabelText(1526));
    EXPECT_EQ(label->text(), QStringLiteral("Kanalstart:"));
}

} // namespace
