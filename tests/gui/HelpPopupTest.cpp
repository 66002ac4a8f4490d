// The context-help popup stands beside the control it explains, never on it, and stays on the screen.
#include "controls/HelpPopup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// The anchor is the control's rectangle, and an empty rectangle means no control. The point is
// where help was asked for, and expected is the popup's top-left corner.
struct PlaceCase {
    const char* what;
    QRect anchor;
    QPoint point;
    QPoint expected;
};

// The screen and popup sizes are fixed so each expected corner can be worked out by hand.
const QRect kScreen(0, 0, 1000, 700);
const QSize kPopup(300, 100);

TEST(HelpPopupTest, PlacesThePopupBelowAboveOrBesideItsControlInsideTheScreen)
{
    // At the bottom, placing the popup below would end at 674 + gap + 100, past 700, so it goes
    // above. Near the right edge, 900 + 300 passes 1000, so x moves to 700. In the corner,
    // (950,680) becomes (700,600).
    const PlaceCase cases[] = {
        {"room below", QRect(100, 100, 200, 24), QPoint(100, 112), QPoint(100, 124 + HelpPopup::kGap)},
        {"at the bottom: above", QRect(100, 650, 200, 24), QPoint(100, 662), QPoint(100, 650 - HelpPopup::kGap - 100)},
        {"near the right edge: moved in", QRect(900, 100, 80, 24), QPoint(900, 112), QPoint(700, 124 + HelpPopup::kGap)},
        {"tall control: to the right", QRect(50, 20, 200, 660), QPoint(50, 350), QPoint(250 + HelpPopup::kGap, 20)},
        {"tall control at the right: to the left", QRect(750, 20, 200, 660), QPoint(750, 350),
         QPoint(750 - HelpPopup::kGap - 300, 20)},
        {"no control: at the point", QRect(), QPoint(400, 300), QPoint(400, 300)},
        {"no control near the corner: moved in", QRect(), QPoint(950, 680), QPoint(700, 600)},
    };
    for (const PlaceCase& c : cases) {
        const QPoint placed = HelpPopup::Place(kPopup, c.anchor, c.point, kScreen);
        EXPECT_EQ(placed, c.expected) << c.what;
        const QRect popup(placed, kPopup);
        EXPECT_TRUE(kScreen.contains(popup)) << c.what;
        // An empty anchor intersects nothing, so the cases without a control pass this check.
        EXPECT_FALSE(popup.intersects(c.anchor)) << c.what;
    }
}

TEST(HelpPopupTest, AShownPopupLeavesItsControlVisibleAndTheNextKeyClosesIt)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new QLineEdit(&window);
    layout->addWidget(field);
    window.resize(400, 80);
    window.show();
    QApplication::processEvents();

    // The help is asked for at a point on the control itself, yet the popup must not cover the
    // control.
    const QPoint leftMiddle = field->mapToGlobal(QPoint(0, field->height() / 2));
    HelpPopup* popup = HelpPopup::Show(field, leftMiddle, QStringLiteral("What this field is for, in a few words."));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    const QRect fieldRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    EXPECT_FALSE(popup->frameGeometry().intersects(fieldRect));
    EXPECT_TRUE(field->screen()->availableGeometry().contains(popup->frameGeometry()));

    // Any key press sent to the field closes the popup, after which Current reports no popup.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(field, &key);
    QApplication::processEvents();
    EXPECT_EQ(HelpPopup::Current(), nullptr);
}

} // namespace
