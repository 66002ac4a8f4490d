/*
 * Checks AnsiText, which converts between single-byte strings and QString, strips mnemonic marks
 * and looks texts up by number with a fallback. It also checks Captions, which sets the texts of
 * Qt controls from the bound message table and reports false when it cannot. The message-table
 * tests bind their texts through ScopedMessageTable, and each Captions call is checked against the
 * control's visible text.
 */
#include "controls/AnsiText.h"
#include "controls/Captions.h"
#include "controls/ControlLinks.h"

#include "ScopedMessageTable.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// All 256 byte values convert to 256 characters, one each, and come back byte for byte.
TEST(AnsiText, EveryByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    const QString text = AnsiText::ToQString(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(AnsiText::FromQString(text), all);
}

// One byte and the character it must convert to, checked in both directions.
struct CodePoint {
    unsigned char byte;
    char16_t character;
};

// The assigned bytes of 0x80-0x9F are their typographic characters; the five unassigned ones
// stand for the C1 controls of the same value, so that they come back unchanged.
const CodePoint kHighBytes[] = {
    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F},
    {0x90, 0x0090}, {0x93, 0x201C}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xE4, 0x00E4},
};

TEST(AnsiText, HighBytesMapToTheCodePageCharacters)
{
    // Each entry is converted both ways, so each of these bytes and characters must map onto the
    // other and onto nothing else.
    for (const CodePoint& entry : kHighBytes) {
        const std::string byte(1, static_cast<char>(entry.byte));
        EXPECT_EQ(AnsiText::ToQString(byte), QString(QChar(entry.character))) << int(entry.byte);
        EXPECT_EQ(AnsiText::FromQString(QString(QChar(entry.character))), byte) << int(entry.byte);
    }
}

TEST(AnsiText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // A character with no byte becomes a single '?', and its neighbours are kept.
    EXPECT_EQ(AnsiText::FromQString(QString::fromUtf8("a\u03A9b")), "a?b");
    EXPECT_EQ(AnsiText::FromQString(QString(QChar(0x0080))), "?"); // C1 control whose byte is the euro sign
    EXPECT_EQ(AnsiText::FromQString(QString::fromUtf8("x\U0001F600y")), "x?y"); // one character, one byte
}

TEST(AnsiText, ConversionStopsAtTheByteLimit)
{
    // The limit counts output bytes, so conversion stops after four, and a limit of zero gives an
    // empty string.
    EXPECT_EQ(AnsiText::FromQString(QStringLiteral("abcdef"), 4), "abcd");
    EXPECT_EQ(AnsiText::FromQString(QStringLiteral("abc"), 0), "");
}

TEST(AnsiText, MnemonicMarksAreRemovedAsTheWindowShowsThem)
{
    // A single '&' is dropped, "&&" becomes one '&', and a trailing lone '&' is dropped.
    EXPECT_EQ(AnsiText::WithoutMnemonics(QStringLiteral("&Format:")), QStringLiteral("Format:"));
    EXPECT_EQ(AnsiText::WithoutMnemonics(QStringLiteral("R&&D")), QStringLiteral("R&D"));
    EXPECT_EQ(AnsiText::WithoutMnemonics(QStringLiteral("end&")), QStringLiteral("end"));
    // WithoutAmpersands drops every '&', so both of a doubled pair go as well.
    EXPECT_EQ(AnsiText::WithoutAmpersands(QStringLiteral("R&&D &x")), QStringLiteral("RD x"));
}

TEST(AnsiText, MessageFallsBackWhileTheTableLacksTheText)
{
    // No table is bound yet, so the fallback text comes back.
    EXPECT_EQ(AnsiText::Message(5001, "Text"), QStringLiteral("Text"));
    ScopedMessageTable table({{5001, "Texte"}});
    EXPECT_EQ(AnsiText::Message(5001, "Text"), QStringLiteral("Texte"));
    // Number 5002 is not in the bound table, so the fallback is used.
    EXPECT_EQ(AnsiText::Message(5002, "Regular expression"), QStringLiteral("Regular expression"));
}

// Without a bound table each call returns false and leaves the control as it was.
TEST(Captions, DoNothingWhileNoTableIsBound)
{
    QLabel label(QStringLiteral("template"));
    QComboBox list;
    EXPECT_FALSE(Captions::SetText(&label, 10));
    EXPECT_FALSE(Captions::AddItem(&list, 10));
    EXPECT_FALSE(Captions::SetToolTip(&label, 10));
    EXPECT_EQ(label.text(), QStringLiteral("template"));
    EXPECT_EQ(list.count(), 0);
}

TEST(Captions, SetTheTextOfEveryKindOfControl)
{
    // The byte 0xE4 in the table's text shows up as the character U+00E4 in every control.
    ScopedMessageTable table({{10, "&Save \xe4nderungen"}, {11, "Title"}});
    QDialog window;
    auto* button = new QPushButton(&window);
    auto* group = new QGroupBox(&window);
    auto* edit = new QLineEdit(&window);
    auto* plainLabel = new QLabel(&window);
    auto* list = new QTreeWidget(&window);

    EXPECT_TRUE(Captions::SetText(button, 10));
    EXPECT_EQ(button->text(), QStringLiteral("&Save \u00e4nderungen"));
    // Passing true drops the mnemonic mark, which the button and the column title keep.
    EXPECT_TRUE(Captions::SetText(group, 10, true));
    EXPECT_EQ(group->title(), QStringLiteral("Save \u00e4nderungen"));
    EXPECT_TRUE(Captions::SetText(edit, 11));
    EXPECT_EQ(edit->text(), QStringLiteral("Title"));
    EXPECT_TRUE(Captions::SetText(plainLabel, 10)); // no buddy: the mark is not shown
    EXPECT_EQ(plainLabel->text(), QStringLiteral("Save \u00e4nderungen"));
    EXPECT_TRUE(Captions::SetText(list, 11));
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Title"));
    EXPECT_TRUE(Captions::SetColumnTitle(list, 1, 10));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("&Save \u00e4nderungen"));
    // On a top-level dialog the text becomes the window title.
    EXPECT_TRUE(Captions::SetText(&window, 11));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Title"));
}

// SetLabel writes to the label linked to the control, not to the control itself.
TEST(Captions, LabelIsTheWindowBeforeTheControl)
{
    ScopedMessageTable table({{20, "&Interval:"}});
    QWidget page;
    auto* label = new QLabel(QStringLiteral("Label"), &page);
    auto* edit = new QLineEdit(&page);
    auto* loose = new QLineEdit(&page);
    ControlLinks::Link(label, edit);
    label->setBuddy(edit);

    EXPECT_TRUE(Captions::SetLabel(edit, 20));
    EXPECT_EQ(label->text(), QStringLiteral("&Interval:"));
    EXPECT_TRUE(Captions::SetLabel(edit, 20, true));
    EXPECT_EQ(label->text(), QStringLiteral("Interval:"));
    // A control with no linked label gets no text, and the call returns false.
    EXPECT_FALSE(Captions::SetLabel(loose, 20));
}

TEST(Captions, AppendItemsToLists)
{
    ScopedMessageTable table({{1067, "Bytes"}, {1068, "KB"}});
    QComboBox combo;
    QTreeWidget tree;
    // A combo box gets each text as a new item, and a tree gets it as a new top-level row in
    // column 0.
    EXPECT_TRUE(Captions::AddItem(&combo, 1067));
    EXPECT_TRUE(Captions::AddItem(&combo, 1068));
    EXPECT_TRUE(Captions::AddItem(&tree, 1068));
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), QStringLiteral("KB"));
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("KB"));
    QLabel notAList;
    // A widget that is not a list takes no item.
    EXPECT_FALSE(Captions::AddItem(&notAList, 1067));
}

} // namespace
