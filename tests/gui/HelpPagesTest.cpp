// The help pages installed with the product: every help topic a page or dialog can name to the
// host has a page in English and in German, every page has a title, and every link between pages
// leads to a page that exists.
#include "SetupFixture.h"

#include "Modules/EditorConfig/DAddMch.h"
#include "Modules/EditorConfig/DRenameMch.h"
#include "Modules/EditorConfig/WInspect5Axis.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <QUrl>

#include <set>
#include "tests/common/TestPaths.h"

namespace {

class HelpPages : public SetupFixture {
protected:
    static QString HelpFolder(const char* language)
    {
        return QString::fromStdString(test_paths::BuildInstallDir()) + "/Help/" + language;
    }

    static QString Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Every topic the setup can name: each page of the table, its dialogs and the index.
    static std::set<std::string> Topics()
    {
        std::set<std::string> topics{"index"};
        for (const SetupPageRow& row : SetupPageTable())
            if (std::unique_ptr<WEditorConfigBase> page = DEditorSetupMain::MakeRegisteredPage(row))
                topics.insert(page->Description().helpTopic);
        DAddMch add;
        DRenameMch rename;
        WInspect5Axis fiveAxis;
        for (const char* topic : {add.HelpTopic(), rename.HelpTopic(), fiveAxis.HelpTopic()})
            topics.insert(topic);
        return topics;
    }
};

TEST_F(HelpPages, EveryTopicThePagesNameHasATitledPageInBothLanguages)
{
    const std::set<std::string> topics = Topics();
    ASSERT_GT(topics.size(), 10u); // the pages name their own topics, not only the index
    for (const char* language : {"us", "de"}) {
        for (const std::string& topic : topics) {
            const QString path = HelpFolder(language) + "/" + QString::fromStdString(topic) + ".html";
            const QString html = Read(path);
            ASSERT_FALSE(html.isEmpty()) << language << ": no page for " << topic;
            QTextDocument document;
            document.setHtml(html);
            EXPECT_FALSE(document.metaInformation(QTextDocument::DocumentTitle).isEmpty()) << path.toStdString();
            EXPECT_GT(document.toPlainText().size(), 200) << path.toStdString() << " says almost nothing";
        }
    }
}

TEST_F(HelpPages, EveryLinkLeadsToAPageOfTheSameLanguageAndEveryPageIsReachableFromTheIndex)
{
    static const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    for (const char* language : {"us", "de"}) {
        const QDir folder(HelpFolder(language));
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        ASSERT_FALSE(pages.isEmpty()) << language;
        std::set<QString> linked;
        for (const QString& page : pages) {
            QRegularExpressionMatchIterator it = link.globalMatch(Read(folder.filePath(page)));
            while (it.hasNext()) {
                const QString target = it.next().captured(1);
                const QUrl url(target);
                if (!url.scheme().isEmpty())
                    continue; // a link out of the help opens in the desktop's browser
                EXPECT_TRUE(QFileInfo(folder.filePath(url.path())).isFile())
                    << language << "/" << page.toStdString() << " links to " << target.toStdString();
                if (page == QLatin1String("index.html"))
                    linked.insert(url.path());
            }
        }
        for (const QString& page : pages)
            if (page != QLatin1String("index.html")) {
                EXPECT_TRUE(linked.contains(page)) << language << ": the contents do not lead to " << page.toStdString();
            }
    }
}

} // namespace
