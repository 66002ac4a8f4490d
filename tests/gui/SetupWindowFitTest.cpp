// The setup window on the screen it opens on: never larger than the screen's available area, the
// page area scrolling instead, OK, Cancel, Apply, Default and Help always on the screen. The test command
// also runs these cases on a 1366 x 768 screen at 100, 150 and 200 % (tests/CMakeLists.txt).
#include "SetupFixture.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cstdio>
#include <cstdlib>

namespace {

class SetupWindowFit : public SetupFixture {};

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// EC_TEST_SCREEN ("1366x768") names the screen the test command configured: the case checks that it
// really runs on it, so that a configuration Qt ignored does not pass unnoticed.
TEST_F(SetupWindowFit, TheScreenIsTheOneTheTestCommandAskedFor)
{
    const char* wanted = std::getenv("EC_TEST_SCREEN");
    if (!wanted)
        GTEST_SKIP() << "the default offscreen screen";
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // In device pixels; a scale that does not divide the size evenly rounds by a pixel.
    int width = 0, height = 0;
    ASSERT_EQ(std::sscanf(wanted, "%dx%d", &width, &height), 2) << wanted;
    const QSizeF device = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    EXPECT_NEAR(device.width(), width, 1.0) << wanted;
    EXPECT_NEAR(device.height(), height, 1.0) << wanted;
}

TEST_F(SetupWindowFit, EveryPageKeepsTheButtonsOnTheScreenAndScrollsWhatDoesNotFit)
{
    AddMachineType("Fanuc 31i Mill with a long machine type name");
    DEditorSetupMain window;
    window.Open(0);
    window.show();
    QApplication::processEvents();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_TRUE(available.contains(window.frameGeometry()))
        << "window " << Describe(window.frameGeometry()) << " on " << Describe(available);

    auto* scroll = window.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    for (const SetupPageRow& row : SetupPageTable()) {
        if (!window.SelectPage(row.pageClass))
            continue;
        QApplication::processEvents();
        EXPECT_TRUE(available.contains(window.frameGeometry())) << row.pageClass << ": the window grew off the screen";
        for (int id : {DEditorSetupMain::kOk, DEditorSetupMain::kCancel, DEditorSetupMain::kApply,
                       DEditorSetupMain::kDefault, DEditorSetupMain::kHelp}) {
            const QAbstractButton* button = window.Form()->button(id);
            const QRect global(button->mapToGlobal(QPoint(0, 0)), button->size());
            EXPECT_TRUE(button->isVisible()) << row.pageClass << " button " << id;
            EXPECT_TRUE(available.contains(global)) << row.pageClass << " button " << id << " at " << Describe(global);
            EXPECT_GE(button->width(), button->minimumSizeHint().width()) << row.pageClass << " button " << id;
        }
        // The page keeps at least the room its layout needs: what the viewport lacks, it scrolls.
        const WEditorConfigBase* page = window.CurrentPage();
        const QSize needed = page->minimumSizeHint();
        EXPECT_GE(page->width(), needed.width()) << row.pageClass;
        EXPECT_GE(page->height(), needed.height()) << row.pageClass;
        const QSize viewport = scroll->viewport()->size();
        if (needed.height() > viewport.height()) {
            EXPECT_GE(scroll->verticalScrollBar()->maximum(), needed.height() - viewport.height()) << row.pageClass;
        }
        if (needed.width() > viewport.width()) {
            EXPECT_GE(scroll->horizontalScrollBar()->maximum(), needed.width() - viewport.width()) << row.pageClass;
        }
    }
}

} // namespace
