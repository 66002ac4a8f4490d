/*
 * Tests WAutoCheckbox in two roles: bound to a yes/no key of an IniFile section, where Bind reads
 * the key or writes the given default back when it is missing and Store writes the box's state;
 * and as a hover source, where a mouse resting past the set delay emits hoverHelp with the
 * identifier ControlLinks gave the box.
 */
#include "controls/ControlLinks.h"
#include "controls/WAutoCheckbox.h"

#include "store/IniFile.h"
#include "tests/core/TempDir.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WAutoCheckbox, BindsToAYesNoKey)
{
    TempDir folder;
    folder.Write("velmo.ini", "[PRINTERSETUP]\r\nRAW=yes\r\n");
    IniFile document(folder.File("velmo.ini").c_str());
    document.SetSection("PRINTERSETUP");

    WAutoCheckbox raw;
    WAutoCheckbox colors;
    EXPECT_TRUE(raw.Bind(document, "RAW", false));
    EXPECT_TRUE(raw.isChecked());
    EXPECT_TRUE(colors.Bind(document, "USECOLORS", true)); // missing: the default, written back
    EXPECT_EQ(IniFile(folder.File("velmo.ini").c_str()).ReadString("PRINTERSETUP", "USECOLORS"), "Yes");

    raw.setChecked(false);
    // Store's result follows the box's state here, whether the box is bound or not.
    EXPECT_FALSE(raw.Store());
    IniFile reread(folder.File("velmo.ini").c_str());
    EXPECT_FALSE(reread.ReadBool("PRINTERSETUP", "RAW", true));

    WAutoCheckbox unbound;
    unbound.setChecked(true);
    EXPECT_TRUE(unbound.Store());
}

class Hover : public ::testing::Test {
protected:
    Hover()
    {
        ControlLinks::SetId(&box_, 1035);
        box_.SetHoverDelay(20);
    }

    void Enter()
    {
        // The enter event is sent straight to the box and stands for the mouse arriving, without
        // moving the real cursor.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&box_, &enter);
    }

    WAutoCheckbox box_;
};

TEST_F(Hover, RestingMouseAsksForHelpWithTheIdentifier)
{
    QSignalSpy spy(&box_, &WAutoCheckbox::hoverHelp);
    Enter();
    EXPECT_EQ(spy.count(), 0); // not before the delay
    ASSERT_TRUE(spy.wait(2000));
    EXPECT_EQ(spy.at(0).at(0).toInt(), 1035);
}

TEST_F(Hover, LeavingOrClickingCancelsTheRequest)
{
    QSignalSpy spy(&box_, &WAutoCheckbox::hoverHelp);
    Enter();
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box_, &leave);
    Enter();
    // A leave before the delay, then a press after entering again; the 100 ms wait outlasts the
    // delay set above, so a timer still running would have fired.
    QTest::mousePress(&box_, Qt::LeftButton);
    QTest::qWait(100);
    EXPECT_EQ(spy.count(), 0);
}

} // namespace
