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

// A page that needs more room once it is loaded than the window opened with (its captions and
// lists set, a preview added).
class GrowingPage : public TestPage {
public:
    using TestPage::TestPage;
    static constexpr QSize kLoadedSize{480, 260};

    void LoadSettings() override
    {
        TestPage::LoadSettings();
        Form()->control(kUnhelped)->setMinimumSize(kLoadedSize);
    }
};

TEST_F(SetupWindowFit, TheWindowGrowsForAPageThatNeedsMoreRoomOnceLoadedAsFarAsTheScreenHas)
{
    AddMachineType("Fanuc 31i Mill");
    DEditorSetupMain window(nullptr, [](const SetupPageRow& row) -> std::unique_ptr<WEditorConfigBase> {
        if (std::string_view(row.pageClass) == "DMchRenum")
            return std::make_unique<GrowingPage>(row, TestPage::KindOf(row));
        return std::make_unique<TestPage>(row, TestPage::KindOf(row));
    });
    window.Open(0);
    window.show();
    QApplication::processEvents();
    const QSize opened = window.size();
    const QRect available = window.screen()->availableGeometry();
    ASSERT_TRUE(window.SelectPage("DMchRenum"));
    QApplication::processEvents();

    const QSize needed = window.CurrentPage()->minimumSizeHint();
    ASSERT_GE(needed.width(), GrowingPage::kLoadedSize.width());
    const QSize viewport = window.findChild<QScrollArea*>()->viewport()->size();
    const QRect frame = window.frameGeometry();
    EXPECT_TRUE(available.contains(frame)) << Describe(frame) << " on " << Describe(available);
    // The page shows whole, unless the window already takes (nearly) all the screen has.
    const bool widthUsed = frame.width() >= available.width() * 9 / 10;
    const bool heightUsed = frame.height() >= available.height() * 8 / 10;
    EXPECT_TRUE(viewport.width() >= needed.width() || widthUsed)
        << "viewport " << viewport.width() << ", page " << needed.width() << ", window " << Describe(frame);
    EXPECT_TRUE(viewport.height() >= needed.height() || heightUsed)
        << "viewport " << viewport.height() << ", page " << needed.height() << ", window " << Describe(frame);
    EXPECT_GE(window.width(), opened.width());
    EXPECT_GE(window.height(), opened.height());

    // Back on a smaller page the window keeps its size: it never shrinks under the user.
    const QSize grown = window.size();
    ASSERT_TRUE(window.SelectPage("DGlobal"));
    QApplication::processEvents();
    EXPECT_EQ(window.size(), grown);
}

} // namespace
