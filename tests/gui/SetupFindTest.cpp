// Find above the page tree: captions, list items and help texts of every page in the current
// language, without regard to case or accents; choosing a result shows its page and puts the
// focus on its control with a highlight.
#include "BuildLanguage.h"
#include "SetupFixture.h"

#include "Modules/EditorConfig/SetupFind.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

enum : int {
    kTabWidth = 1024,           // General page
    kBlockSkip = 1026,          // Machine page
    kPathUnits = 2016,          // Machine page
    kMultiLineComments = 1053,  // Machine page
};

class SetupFindTest : public SetupFixture {
protected:
    // The texts of language bound as the host's table (the build's message file).
    void BindLanguage(const char* code) { language_.Bind(code); }

    static bool Finds(const std::vector<SetupFind::Hit>& hits, const char* pageClass, int control)
    {
        for (const SetupFind::Hit& hit : hits)
            if (hit.pageClass == pageClass && hit.control == control)
                return true;
        return false;
    }

    BuildLanguage language_;
};

TEST_F(SetupFindTest, FindsCaptionsListItemsAndHelpTextsInEnglishAndGerman)
{
    struct Case {
        const char* language;
        const char* typed;
        const char* pageClass;
        int control;
    };
    const Case cases[] = {
        {"us", "tab WIDTH", "DGlobal", kTabWidth},                         // a caption, any case
        {"us", "inches / 1000", "DMchMachine", kPathUnits},                // a list item
        {"us", "columns between two tab stops", "DGlobal", kTabWidth},     // a help text
        {"us", "multi-line comments", "DMchMachine", kMultiLineComments},  // a check box
        {"de", "tabulatorbreite", "DGlobal", kTabWidth},
        {"de", "Satzunterdruckung", "DMchMachine", kBlockSkip},            // without the umlaut
        {"de", "inches / 1000", "DMchMachine", kPathUnits},
        {"de", "columns between two tab stops", "DGlobal", kTabWidth},     // untranslated: English
        {"de", "mehrzeilige kommentare", "DMchMachine", kMultiLineComments},
    };
    AddMachineType("Fanuc Mill");
    for (const Case& c : cases) {
        BindLanguage(c.language);
        DEditorSetupMain window;
        window.Open(0);
        const std::vector<SetupFind::Hit> hits = window.Find()->Search(QString::fromUtf8(c.typed));
        EXPECT_TRUE(Finds(hits, c.pageClass, c.control)) << c.language << ": " << c.typed;
    }
}

TEST_F(SetupFindTest, FoldingIgnoresCaseAccentsAndMnemonics)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Satzunterdrückung", "satzunterdruckung"}, {"&Zeilenlänge", "zeilenlange"},
        {"STRASSE", "strasse"}, {"Straße", "strasse"}, {"Éditeur", "editeur"},
    };
    for (const auto& [text, folded] : cases)
        EXPECT_EQ(SetupFind::Folded(QString::fromUtf8(text)), QString::fromUtf8(folded)) << text;
}

TEST_F(SetupFindTest, TypingShowsResultsAndChoosingShowsThePageAndFocusesTheControl)
{
    AddMachineType("Fanuc Mill");
    DEditorSetupMain window;
    window.Open(0);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    SetupFind& find = *window.Find();
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(window.focusWidget(), find.Field());

    QTest::keyClicks(find.Field(), QStringLiteral("ENABLE multi-line"));
    EXPECT_TRUE(find.Results()->isVisibleTo(&window));
    EXPECT_FALSE(window.Tree()->isVisibleTo(&window));
    ASSERT_GT(find.Results()->count(), 0);
    EXPECT_EQ(find.Results()->item(0)->text(), QStringLiteral("Machine \u203A Enable multi-line comments"));

    QTest::keyClick(find.Field(), Qt::Key_Return); // the first result; the window stays open
    EXPECT_TRUE(window.isVisible());
    ASSERT_NE(window.CurrentPage(), nullptr);
    EXPECT_EQ(window.CurrentPage(), window.Page("DMchMachine"));
    QWidget* control = window.CurrentPage()->Form()->control(kMultiLineComments);
    EXPECT_EQ(window.focusWidget(), control)
        << (window.focusWidget() ? window.focusWidget()->metaObject()->className() : "none");
    EXPECT_NE(control->parentWidget()->findChild<QFrame*>(QStringLiteral("ecFindHighlight")), nullptr);

    QTest::keyClick(find.Field(), Qt::Key_Escape); // clears the search, the tree comes back
    EXPECT_TRUE(find.Field()->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.Tree()->isVisibleTo(&window));

    find.Field()->setText(QStringLiteral("no such setting anywhere"));
    ASSERT_EQ(find.Results()->count(), 1);
    EXPECT_EQ(find.Results()->item(0)->flags(), Qt::NoItemFlags);
}

} // namespace
