#include "CutTextCheck.h"

#include "controls/WPushButton.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// Buttons in a row, each at the width the layout gives it from its size hint.
class ButtonRow : public ::testing::Test {
protected:
    template <typename Button>
    Button* Add(const QString& text)
    {
        auto* button = new Button(text, &dialog_);
        layout_->addWidget(button);
        return button;
    }

    std::vector<CutText> Shown()
    {
        dialog_.show();
        QApplication::processEvents();
        return CutTextCheck::Find(&dialog_, "row");
    }

    // A dialog, so that its buttons are auto-default ones (with room for the default frame).
    QDialog dialog_;
    QHBoxLayout* layout_ = new QHBoxLayout(&dialog_);
};

TEST_F(ButtonRow, LeavesTheMarginOnBothSidesOfEveryCaption)
{
    const char* const captions[] = {"OK", "&Übernehmen", "Werkzeugbibliothek", "Kopieren von...",
                                    "Copy from...", "&&Sonderzeichen && mehr"};
    for (const char* caption : captions)
        Add<WPushButton>(QString::fromUtf8(caption));
    Add<WPushButton>("Standard")->setDefault(true);
    Add<WPushButton>("Programm wählen")->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOpenButton));
    const std::vector<CutText> cut = Shown();
    EXPECT_TRUE(cut.empty()) << CutTextCheck::Describe(cut);
}

TEST_F(ButtonRow, FollowsALongerCaptionAndALargerFontSetAfterItIsShown)
{
    WPushButton* button = Add<WPushButton>("OK");
    ASSERT_TRUE(Shown().empty());
    button->setText("Werkzeugbibliothek einrichten");
    QFont large = button->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    button->setFont(large);
    const std::vector<CutText> cut = Shown();
    EXPECT_TRUE(cut.empty()) << CutTextCheck::Describe(cut);
    EXPECT_GE(button->width(), button->WidthForText());
}

// What the class is for: Qt's own push button, at its own size hint, leaves less than the
// margin on each side of a long caption.
TEST_F(ButtonRow, QtsOwnButtonIsFoundTooNarrowForALongCaption)
{
    Add<QPushButton>("Werkzeugbibliothek");
    const std::vector<CutText> cut = Shown();
    ASSERT_EQ(cut.size(), 1u) << CutTextCheck::Describe(cut);
    EXPECT_EQ(cut[0].kind, "push button");
}

} // namespace
