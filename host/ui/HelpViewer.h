#pragma once
// The host's help viewer: the pages of the installation's help folder (Help/<language>, one HTML
// page per help topic plus index.html) in a browser with links between topics, back and forward,
// the contents page and a search over every page of the language.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QTextBrowser;
class QToolButton;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // The viewer's own words, in the host's language.
    struct Texts {
        QString title = QStringLiteral("VELMO Settings Help");
        QString contents = QStringLiteral("Contents");
        QString back = QStringLiteral("Back");
        QString forward = QStringLiteral("Forward");
        QString searchHint = QStringLiteral("Search the help");
        QString results = QStringLiteral("Pages with \"%1\"");
        QString noResults = QStringLiteral("No page contains \"%1\".");
    };

    static constexpr char kIndexTopic[] = "index";

    // folders: where pages are looked for, in order (the language's folder, then the English one).
    HelpViewer(const QStringList& folders, const Texts& texts, QWidget* parent = nullptr);

    // Shows the page of topic, or the index when the topic has no page. False when there is not
    // even an index.
    bool ShowTopic(const QString& topic);
    // Lists the pages that contain every word of words (letter case aside), each as a link.
    void Search(const QString& words);

    // The file of topic's page, empty when no folder has one.
    QString PageOf(const QString& topic) const;
    // The topics of every page in the folders (file names without .html), sorted.
    QStringList Topics() const;

    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* SearchField() const { return search_; }

    // The host's viewer on install's Help/<code> (Help/us behind it), opened on topic as a window
    // of the dialog that is open (so that a modal dialog does not block it); made on first use and
    // reused. False when the installation has no help pages.
    static bool Open(const QString& install, const QString& code, const QString& topic, const Texts& texts);
    // The topic to show for a request that names requested: the library names the index and
    // leaves the asking page's own topic on the modal window that runs (property "ecHelpTopic").
    static QString TopicFor(const QString& requested);
    // The viewer Open made, null when none is open.
    static HelpViewer* Shown();

private:
    static QString TitleOf(const QString& file);
    static QString PlainTextOf(const QString& file);

    QStringList folders_;
    Texts texts_;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_ = nullptr;
    static QPointer<HelpViewer> shown_;
};
