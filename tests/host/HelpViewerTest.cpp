// The host's help viewer over the installed help pages: topics, the index for anything else,
// English where a language lacks a page, links and the search.
#include "host/ui/HelpViewer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

#include <vector>
#include "tests/common/TestPaths.h"

namespace {

// The help folder of one language in the built installation, such as ".../Help/de".
QString Installed(const char* language)
{
    return QString::fromStdString(test_paths::BuildInstallDir()) + "/Help/" + language;
}

// The file name and its folder name of the page the browser shows; the folder name tells which
// language's help the page came from.
QString ShownFile(const HelpViewer& viewer)
{
    return QFileInfo(viewer.Browser()->source().toLocalFile()).fileName();
}

QString ShownFolder(const HelpViewer& viewer)
{
    return QFileInfo(viewer.Browser()->source().toLocalFile()).dir().dirName();
}

TEST(HelpViewerTest, ShowsATopicsPageAndTheIndexForTopicsWithoutOne)
{
    // Folders are searched in the given order, German before English.
    HelpViewer viewer({Installed("de"), Installed("us")}, HelpViewer::Texts{});
    struct Case {
        const char* topic;
        const char* shown;
    };
    // A topic names "<topic>.html". An unknown topic, an empty one and one with a path in it all
    // fall back to index.html. Every page here exists in German, so the folder is always "de".
    const Case cases[] = {
        {"edit_setup_renum", "edit_setup_renum.html"},
        {"index", "index.html"},
        {"no_such_topic", "index.html"},
        {"../us/edit_setup_renum", "index.html"}, // a topic is a name, never a path
        {"", "index.html"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(viewer.ShowTopic(c.topic)) << c.topic;
        EXPECT_EQ(ShownFile(viewer).toStdString(), c.shown) << c.topic;
        EXPECT_EQ(ShownFolder(viewer).toStdString(), "de") << c.topic;
    }
    // The last page shown is the German index, so its text is German.
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Inhalt")));
}

TEST(HelpViewerTest, APageTheLanguageLacksComesFromTheEnglishHelpAndNoHelpAtAllIsSaid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The German folder holds only index.html, so "edit_setup_machine" must come from the English
    // folder while "index" still comes from the German one.
    const QString german = folder.filePath("de");
    QDir().mkpath(german);
    ASSERT_TRUE(QFile::copy(Installed("de") + "/index.html", german + "/index.html"));
    HelpViewer viewer({german, Installed("us")}, HelpViewer::Texts{});
    ASSERT_TRUE(viewer.ShowTopic("edit_setup_machine"));
    EXPECT_EQ(ShownFolder(viewer).toStdString(), "us");
    ASSERT_TRUE(viewer.ShowTopic("index"));
    EXPECT_EQ(ShownFolder(viewer).toStdString(), "de");

    // With no folder that exists, ShowTopic returns false.
    HelpViewer empty({folder.filePath("nothing")}, HelpViewer::Texts{});
    EXPECT_FALSE(empty.ShowTopic("index"));
}

TEST(HelpViewerTest, LinksLeadFromPageToPageAndBack)
{
    HelpViewer viewer({Installed("us")}, HelpViewer::Texts{});
    ASSERT_TRUE(viewer.ShowTopic("edit_setup_filetypes"));
    // A click on a link resolves it against the page shown.
    const QString html = viewer.Browser()->toHtml();
    ASSERT_TRUE(html.contains("edit_setup_add_mch.html"));
    // A click is imitated by resolving the relative link against the shown page's URL and setting
    // it as the source, which also fills the browser's history for backward.
    viewer.Browser()->setSource(viewer.Browser()->source().resolved(QUrl("edit_setup_add_mch.html")));
    EXPECT_EQ(ShownFile(viewer).toStdString(), "edit_setup_add_mch.html");
    EXPECT_TRUE(viewer.Browser()->isBackwardAvailable());
    viewer.Browser()->backward();
    EXPECT_EQ(ShownFile(viewer).toStdString(), "edit_setup_filetypes.html");
}

TEST(HelpViewerTest, SearchListsThePagesWithEveryWordAndSaysWhenThereIsNone)
{
    HelpViewer viewer({Installed("de"), Installed("us")}, HelpViewer::Texts{});
    struct Case {
        const char* words;
        std::vector<const char*> found; // pages listed
        std::vector<const char*> notFound;
    };
    // Each case lists pages the result must name and pages it must not. The results are read from
    // the HTML the search puts into the browser.
    const Case cases[] = {
        {"satznummern", {"edit_setup_renum.html", "edit_setup_filecompare.html"}, {"edit_setup_printer.html"}},
        {"Kanal Synchronisation", {"edit_setup_multichannel.html"}, {"edit_setup_renum.html"}},
        {"Fräsen Rundachse", {"edit_setup_backplot.html"}, {"edit_setup_machine.html"}},
    };
    for (const Case& c : cases) {
        viewer.Search(QString::fromUtf8(c.words));
        const QString html = viewer.Browser()->toHtml();
        for (const char* page : c.found)
            EXPECT_TRUE(html.contains(page)) << c.words << " should list " << page;
        for (const char* page : c.notFound)
            EXPECT_FALSE(html.contains(page)) << c.words << " should not list " << page;
    }
    viewer.Search(QStringLiteral("xylophon"));
    // A search with no match says so, quoting the words searched for.
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("No page contains \"xylophon\"")));
}

} // namespace

namespace {

// TopicFor passes any topic other than "index" through unchanged. "index" is replaced only while
// an application-modal window is active and carries an "ecHelpTopic" property.
TEST(HelpViewerTopicTest, AnIndexRequestOpensTheTopicTheAskingModalWindowNames)
{
    EXPECT_EQ(HelpViewer::TopicFor("index").toStdString(), "index"); // no modal window
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    // The dialog must be the active modal widget, or TopicFor would see no window.
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
    EXPECT_EQ(HelpViewer::TopicFor("index").toStdString(), "index"); // the window names none
    dialog.setProperty("ecHelpTopic", QStringLiteral("edit_setup_renum"));
    EXPECT_EQ(HelpViewer::TopicFor("index").toStdString(), "edit_setup_renum");
    EXPECT_EQ(HelpViewer::TopicFor("edit_setup_colors").toStdString(), "edit_setup_colors");
}

} // namespace
