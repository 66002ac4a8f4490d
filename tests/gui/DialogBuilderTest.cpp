/*
 * Builds a page and a small dialog from constant templates with DialogBuilder, then checks the
 * DialogForm that comes back. The checks cover lookup of controls by identifier and kind,
 * placement inside containers and the links between neighbouring rows, template texts and limits,
 * and captions replaced from a bound message table. They also cover radio groups, conversion of
 * 8-bit text, click and change notifications, and hover help. The fixture builds the page afresh
 * for each test on its own QWidget, and every check reads through the returned form. A host that
 * already has a layout receives no controls at all.
 */
#include "controls/CGradientStatic.h"
#include "controls/ControlLinks.h"
#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"
#include "controls/WAutoCheckbox.h"
#include "controls/WColorSwatch.h"
#include "controls/WEditAscii.h"
#include "controls/WIconButton.h"
#include "controls/WPathField.h"
#include "controls/WSpinValue.h"

#include "ScopedMessageTable.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A small page in the shape of the real ones: a group box with labelled fields, a spin field,
// check boxes, two radio groups, lists and the program's own controls.
constexpr ControlTemplate kPageRows[] = {
    Control(ControlKind::GroupBox, 1042, "Print options").Caption(1172).At(0, 0, 1, 2),
    Control(ControlKind::Label, kNoControlId, "&Left:").Caption(1177).Flags(kNoAmpersand).In(1042, 0, 0),
    Control(ControlKind::Edit, 1031).MaxLength(253).In(1042, 0, 1),
    Control(ControlKind::Label, 1050, "Paper Width:").Caption(1191).In(1042, 1, 0),
    Control(ControlKind::Edit, 1115).In(1042, 1, 1),
    Control(ControlKind::SpinValue, 1044).Range(10, 300),
    Control(ControlKind::CheckBox, 1035, "&Raw print").Caption(1167).In(1042, 2, 0),
    Control(ControlKind::AutoCheckBox, 1037, "&Use colors").Caption(1169).In(1042, 2, 1),
    Control(ControlKind::RadioButton, 2001, "Metric").At(1, 0),
    Control(ControlKind::RadioButton, 2002, "Inch").At(1, 1),
    Control(ControlKind::RadioButton, 2003, "Mill").Flags(kGroupStart).At(2, 0),
    Control(ControlKind::RadioButton, 2004, "Lathe").At(2, 1),
    Control(ControlKind::Label, kNoControlId, "Format:").At(3, 0),
    Control(ControlKind::ComboList, 1097).Items("N10\nN0010\n%N").At(3, 1),
    Control(ControlKind::ListView, 9112).Items("Name\nKind").Caption(497).At(4, 0, 1, 2).Flags(kGrowRow),
    Control(ControlKind::IconButton, 1018).Image(1040).Tip(1137).At(5, 0),
    Control(ControlKind::PathField, 1164).At(5, 1),
    Control(ControlKind::ColorSwatch, 1067).Flags(kReadOnly).At(6, 0),
    Control(ControlKind::Slider, 1068).Range(0, 255, 1, 32).At(6, 1),
    Control(ControlKind::Label, kNoControlId, "Prefix:").At(7, 0),
    Control(ControlKind::EditAscii, 1338).At(7, 1),
    Control(ControlKind::GradientCaption, 1032, "Caption").At(8, 0, 1, 2),
    Control(ControlKind::Edit, 2014).Flags(kHidden | kDisabled).At(9, 0),
};
// Every row, including the labels without an identifier, becomes one control, so the form's
// control count equals std::size(kPageRows).
constexpr DialogTemplate kPage{.number = 9001, .controls = kPageRows};

class BuiltPage : public ::testing::Test {
protected:
    // form_ is built from &page_, which works because page_ is declared first and so is
    // constructed before form_.
    BuiltPage()
        : form_(DialogBuilder::Build(&page_, kPage))
    {
    }

    QWidget page_;
    DialogForm* form_;
};

TEST_F(BuiltPage, FindsEveryControlByIdentifierAsItsKind)
{
    // Each typed accessor returns a control only when its kind matches.
    EXPECT_NE(form_->groupBox(1042), nullptr);
    EXPECT_NE(form_->edit(1031), nullptr);
    EXPECT_NE(form_->label(1050), nullptr);
    EXPECT_NE(form_->spin(1044), nullptr);
    EXPECT_NE(form_->control<QCheckBox>(1035), nullptr);
    EXPECT_NE(form_->autoCheckbox(1037), nullptr);
    EXPECT_NE(form_->control<QRadioButton>(2004), nullptr);
    EXPECT_NE(form_->combo(1097), nullptr);
    EXPECT_NE(form_->list(9112), nullptr);
    EXPECT_NE(form_->iconButton(1018), nullptr);
    EXPECT_NE(form_->pathField(1164), nullptr);
    EXPECT_NE(form_->swatch(1067), nullptr);
    EXPECT_NE(form_->slider(1068), nullptr);
    EXPECT_NE(form_->editAscii(1338), nullptr);
    // The edit-ascii field also answers edit(), and both return the same pointer.
    EXPECT_EQ(form_->edit(1338), form_->editAscii(1338)); // a pattern field is an edit too
    EXPECT_NE(form_->gradientCaption(1032), nullptr);

    // spin(1031) is null because 1031 is an edit. An unknown identifier (4711) and kNoControlId
    // also give null.
    EXPECT_EQ(form_->spin(1031), nullptr); // another kind
    EXPECT_EQ(form_->control(4711), nullptr);
    EXPECT_EQ(form_->control(kNoControlId), nullptr);
    // ControlLinks::Id reads the identifier back from the widget.
    EXPECT_EQ(ControlLinks::Id(form_->control(1097)), 1097);
    EXPECT_EQ(form_->controls().size(), std::size(kPageRows));
}

TEST_F(BuiltPage, ControlsSitInTheirContainersAndLinkInTemplateOrder)
{
    QGroupBox* group = form_->groupBox(1042);
    // Rows placed with In(1042, ...) sit inside the group box. The spin row has no placement of
    // its own, yet it lands there too, because it attaches to the preceding edit 1115 and shares
    // that edit's parent.
    EXPECT_TRUE(group->isAncestorOf(form_->edit(1031)));
    EXPECT_TRUE(group->isAncestorOf(form_->spin(1044)));
    EXPECT_FALSE(group->isAncestorOf(form_->combo(1097)));

    // Links follow template order. The spin's Previous is edit 1115, label 1050's Next is that
    // edit, and labelOf(1115) finds the label placed just before it.
    EXPECT_EQ(ControlLinks::Previous(form_->spin(1044)), form_->edit(1115));
    EXPECT_EQ(form_->labelOf(1115), form_->label(1050));
    EXPECT_EQ(ControlLinks::Next(form_->label(1050)), form_->edit(1115));
    EXPECT_EQ(form_->spin(1044)->Buddy(), form_->edit(1115));
    EXPECT_EQ(form_->spin(1044)->Maximum(), 300);
    // The arrows sit right beside their edit.
    EXPECT_EQ(form_->spin(1044)->parentWidget(), form_->edit(1115)->parentWidget());
}

TEST_F(BuiltPage, ShowsTemplateTextsAndLimits)
{
    // The unnumbered label before edit 1031 becomes that edit's buddy, so its mnemonic moves focus
    // to the edit.
    auto* leftLabel = static_cast<QLabel*>(form_->labelOf(1031));
    EXPECT_EQ(leftLabel->buddy(), form_->edit(1031));
    EXPECT_EQ(leftLabel->text(), QStringLiteral("&Left:")); // a mnemonic for its edit
    EXPECT_EQ(form_->groupBox(1042)->title(), QStringLiteral("Print options"));
    EXPECT_EQ(form_->edit(1031)->maxLength(), 253);
    // Items are split at each newline, giving three combo entries and two list columns.
    EXPECT_EQ(form_->combo(1097)->count(), 3);
    EXPECT_EQ(form_->combo(1097)->itemText(2), QStringLiteral("%N"));
    EXPECT_EQ(form_->list(9112)->columnCount(), 2);
    EXPECT_EQ(form_->list(9112)->headerItem()->text(1), QStringLiteral("Kind"));
    // Range(0, 255, 1, 32) gives maximum 255 and page step 32.
    EXPECT_EQ(form_->slider(1068)->maximum(), 255);
    EXPECT_EQ(form_->slider(1068)->pageStep(), 32);
    EXPECT_TRUE(form_->swatch(1067)->IsReadOnly());
    EXPECT_EQ(form_->iconButton(1018)->Image(), 1040);
    EXPECT_FALSE(form_->iconButton(1018)->icon().isNull());
    // kHidden | kDisabled applies both flags to the one control.
    EXPECT_TRUE(form_->control(2014)->isHidden());
    EXPECT_FALSE(form_->control(2014)->isEnabled());
}

TEST_F(BuiltPage, CaptionsReplaceTemplateTextsOnceATableIsBound)
{
    // With no table bound, applyCaptions keeps every template text.
    form_->applyCaptions(); // no table: the template texts stay
    EXPECT_EQ(form_->button(1035)->text(), QStringLiteral("&Raw print"));

    ScopedMessageTable table({{1172, "Druckoptionen"}, {1177, "&Links:"}, {1191, "Papierbreite:"},
                              {1167, "&Roh drucken"}, {1169, "&Farben"}, {497, "Name"}, {1137, "Schrift w\xe4hlen"}});
    // Each Caption number replaces its text: the group title, the labels, the button, the list
    // header and the tooltip. The kNoAmpersand label drops the ampersand from "&Links:", while the
    // button keeps "&Roh drucken". The byte \xe4 in the tooltip arrives as U+00E4.
    form_->applyCaptions();
    EXPECT_EQ(form_->groupBox(1042)->title(), QStringLiteral("Druckoptionen"));
    EXPECT_EQ(static_cast<QLabel*>(form_->labelOf(1031))->text(), QStringLiteral("Links:"));
    EXPECT_EQ(form_->label(1050)->text(), QStringLiteral("Papierbreite:"));
    EXPECT_EQ(form_->button(1035)->text(), QStringLiteral("&Roh drucken"));
    EXPECT_EQ(form_->list(9112)->headerItem()->text(0), QStringLiteral("Name"));
    EXPECT_EQ(form_->iconButton(1018)->toolTip(), QStringLiteral("Schrift w\u00e4hlen"));
}

TEST_F(BuiltPage, RadioButtonsFormTheirGroups)
{
    // kGroupStart on 2003 splits the radios into two groups, 2001–2002 and 2003–2004. Clicking
    // 2001, 2003 and 2002 leaves 2002 and 2003 checked. Clicking 2004 then unchecks only 2003.
    auto radio = [this](int id) { return form_->control<QRadioButton>(id); };
    radio(2001)->click();
    radio(2003)->click();
    radio(2002)->click();
    EXPECT_FALSE(radio(2001)->isChecked());
    EXPECT_TRUE(radio(2002)->isChecked());
    EXPECT_TRUE(radio(2003)->isChecked()); // another group
    radio(2004)->click();
    EXPECT_FALSE(radio(2003)->isChecked());
    EXPECT_TRUE(radio(2002)->isChecked());
}

TEST_F(BuiltPage, ValuesCrossTheEightBitBoundary)
{
    // setText reads 8-bit text, so the byte \xe4 shows as U+00E4. text() converts back to the same
    // bytes, and text(id, 3) keeps three characters, giving "L\xe4n".
    form_->setText(1031, "L\xe4nge %F");
    EXPECT_EQ(form_->edit(1031)->text(), QStringLiteral("L\u00e4nge %F"));
    EXPECT_EQ(form_->text(1031), "L\xe4nge %F");
    EXPECT_EQ(form_->text(1031, 3), "L\xe4n");

    form_->setText(1164, "C:\\VELMO\\Sys\\Toollist.txt");
    EXPECT_EQ(form_->pathField(1164)->Path(), QStringLiteral("C:\\VELMO\\Sys\\Toollist.txt"));
    EXPECT_EQ(form_->text(1164), "C:\\VELMO\\Sys\\Toollist.txt");

    // isChecked is false for a control that is not a check box.
    form_->setChecked(1037, true);
    EXPECT_TRUE(form_->isChecked(1037));
    EXPECT_FALSE(form_->isChecked(1031)); // not a check box

    // Combo index 1 reads back as the text "N0010"; a list view with no current row reports -1.
    form_->setCurrentIndex(1097, 1);
    EXPECT_EQ(form_->currentIndex(1097), 1);
    EXPECT_EQ(form_->text(1097), "N0010");
    EXPECT_EQ(form_->currentIndex(9112), -1);
}

TEST_F(BuiltPage, NotificationsReachTheirHandlers)
{
    int clicks = 0;
    int changes = 0;
    // The three change handlers fire for an edit's text, a combo's index and the edit-ascii
    // field's SetKind, giving 3, while one real mouse click reaches onClicked once.
    form_->onClicked(1035, [&clicks] { ++clicks; });
    form_->onChanged(1031, [&changes] { ++changes; });
    form_->onChanged(1097, [&changes] { ++changes; });
    form_->onChanged(1338, [&changes] { ++changes; });

    QTest::mouseClick(form_->button(1035), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    form_->edit(1031)->setText(QStringLiteral("%F"));
    form_->combo(1097)->setCurrentIndex(2);
    form_->editAscii(1338)->SetKind(WEditAscii::kKindAll);
    EXPECT_EQ(changes, 3);
}

TEST_F(BuiltPage, HoverOnAnAutomaticCheckBoxAsksForItsHelp)
{
    QSignalSpy spy(form_, &DialogForm::hoverHelp);
    WAutoCheckbox* box = form_->autoCheckbox(1037);
    // A 1 ms delay lets the enter event trigger hoverHelp quickly. The spy waits up to 2000 ms and
    // then checks that the signal carries identifier 1037.
    box->SetHoverDelay(1);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(box, &enter);
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1037);
}

// The panel with identifier -2 holds both push buttons through In(-2, ...). kPassword sets the
// edit's echo mode, and kDefault makes OK the default button.
constexpr ControlTemplate kDialogRows[] = {
    Control(ControlKind::Label, kNoControlId, "Static").Caption(9069).At(0, 0),
    Control(ControlKind::Edit, 1053).Flags(kPassword).At(0, 1),
    Control(ControlKind::Panel, -2).At(1, 0, 1, 2),
    Control(ControlKind::PushButton, 1, "OK").Caption(332).Flags(kDefault).In(-2, 0, 0),
    Control(ControlKind::PushButton, 2, "Cancel").Caption(330).In(-2, 0, 1),
};
// The title "Dialog" stays until a table is bound, after which titleCaption 1017 replaces it.
constexpr DialogTemplate kDialog{.number = 1065, .title = "Dialog", .titleCaption = 1017, .controls = kDialogRows};

TEST(DialogBuilder, BuildsADialogWithTitleAndDefaultButton)
{
    QDialog dialog;
    DialogForm* form = DialogBuilder::Build(&dialog, kDialog);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    EXPECT_EQ(form->edit(1053)->echoMode(), QLineEdit::Password);
    auto* ok = form->control<QPushButton>(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_TRUE(form->control(-2)->isAncestorOf(ok));

    ScopedMessageTable table({{1017, "Passwort"}, {332, "OK"}, {330, "Abbrechen"}, {9069, "Passwort:"}});
    form->applyCaptions();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Passwort"));
    EXPECT_EQ(form->button(2)->text(), QStringLiteral("Abbrechen"));

    // Once shown, the dialog is at least as wide as the two buttons' size hints added together.
    dialog.show();
    EXPECT_GE(dialog.width(), ok->sizeHint().width() + form->button(2)->sizeHint().width());
}

TEST(DialogBuilder, AHostWithALayoutIsLeftAlone)
{
    // Because the widget already has a layout, Build adds nothing, so even control 1 is absent
    // from the returned form.
    QWidget page;
    new QGridLayout(&page);
    DialogForm* form = DialogBuilder::Build(&page, kDialog);
    EXPECT_EQ(form->control(1), nullptr);
}

} // namespace
