/*
 * Shows the installation's HTML help pages in a window with contents, back, forward and a word
 * search, looking pages up in an ordered list of folders. Open lists the folders: the language's
 * own, then "us" unless the language is "us". TopicFor may swap an index request for the topic
 * left on the modal window. ShowTopic resolves the topic through PageOf and falls back to the
 * index. Search walks Topics and builds a page of links from each matching page's text and title.
 * A single viewer is kept in shown_ and reused only while the same modal widget owns it.
 */
#include "host/ui/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// QPointer goes null when the viewer is deleted, including by WA_DeleteOnClose on close, so Open
// and Shown can tell that no viewer exists.
QPointer<HelpViewer> HelpViewer::shown_;

namespace {

constexpr char kSuffix[] = ".html";
// Where the library leaves the topic of the page that asked for help (on the modal window).
constexpr char kTopicProperty[] = "ecHelpTopic";
// The viewer's first size, in average characters and lines, at most this share of the screen.
constexpr int kColumns = 90;
constexpr int kLines = 36;
constexpr double kScreenShare = 0.8;

// Gives an empty string when the file cannot be opened, so TitleOf then falls back to the file's
// base name and PlainTextOf matches no word.
QString ReadUtf8(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QToolButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

HelpViewer::HelpViewer(const QStringList& folders, const Texts& texts, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , folders_(folders)
    , texts_(texts)
{
    setWindowTitle(texts_.title);
    browser_ = new QTextBrowser(this);
    browser_->setSearchPaths(folders_);
    browser_->setOpenExternalLinks(true);
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(texts_.searchHint);
    search_->setClearButtonEnabled(true);
    QToolButton* contents = MakeButton(texts_.contents, this);
    QToolButton* back = MakeButton(texts_.back, this);
    QToolButton* forward = MakeButton(texts_.forward, this);
    // Both buttons start disabled; the backwardAvailable and forwardAvailable connections below
    // enable them once the browser has history.
    back->setEnabled(false);
    forward->setEnabled(false);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents);
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addStretch(1);
    bar->addWidget(search_, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    connect(contents, &QToolButton::clicked, this, [this] { ShowTopic(kIndexTopic); });
    connect(back, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });

    const QFontMetrics metrics(font());
    // Example: an average character width of 7 and a line spacing of 16 give 630×576; on a
    // 1366×768 available area the bound is about 1092×614, so the size stays 630×576.
    QSize size(metrics.averageCharWidth() * kColumns, metrics.lineSpacing() * kLines);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * kScreenShare);
    resize(size);
}

QString HelpViewer::PageOf(const QString& topic) const
{
    // A topic is a plain name: nothing that could leave the help folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // An empty topic, or one with dots or slashes such as "../x", gets no path, so ShowTopic shows
    // the index instead.
    if (!plainName.match(topic).hasMatch())
        return {};
    // The first folder that has the file wins, so a page in the language's folder hides the "us"
    // copy.
    for (const QString& folder : folders_) {
        const QString path = QDir(folder).filePath(topic + kSuffix);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList HelpViewer::Topics() const
{
    QStringList topics;
    for (const QString& folder : folders_)
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.html")}, QDir::Files))
            if (!topics.contains(file.completeBaseName()))
                topics.append(file.completeBaseName());
    topics.sort();
    return topics;
}

bool HelpViewer::ShowTopic(const QString& topic)
{
    QString page = PageOf(topic);
    // An unknown or rejected topic falls back to the index page; only when that is missing too
    // does the call fail.
    if (page.isEmpty())
        page = PageOf(kIndexTopic);
    if (page.isEmpty())
        return false;
    // setSource adds to the browser's history, which is what enables the back button.
    browser_->setSource(QUrl::fromLocalFile(page));
    return true;
}

QString HelpViewer::TitleOf(const QString& file)
{
    QTextDocument document;
    document.setHtml(ReadUtf8(file));
    const QString title = document.metaInformation(QTextDocument::DocumentTitle);
    return title.isEmpty() ? QFileInfo(file).completeBaseName() : title;
}

QString HelpViewer::PlainTextOf(const QString& file)
{
    QTextDocument document;
    document.setHtml(ReadUtf8(file));
    return document.toPlainText();
}

void HelpViewer::Search(const QString& words)
{
    // simplified collapses runs of whitespace, so blank input returns early and leaves the current
    // page shown.
    const QStringList wanted = words.simplified().split(u' ', Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return;
    QString list;
    for (const QString& topic : Topics()) {
        const QString page = PageOf(topic);
        // PageOf gives the same first-folder copy that ShowTopic would open, so each topic is
        // searched once.
        const QString text = PlainTextOf(page);
        const bool all = std::all_of(wanted.begin(), wanted.end(),
                                     [&text](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
        if (all)
            list += QStringLiteral("<li><a href=\"%1\">%2</a></li>")
                        .arg(QUrl::fromLocalFile(page).toString(), TitleOf(page).toHtmlEscaped());
    }
    const QString shown = words.simplified().toHtmlEscaped();
    const QString html = list.isEmpty()
                             ? QStringLiteral("<p>%1</p>").arg(texts_.noResults.arg(shown))
                             : QStringLiteral("<h2>%1</h2><ul>%2</ul>").arg(texts_.results.arg(shown), list);
    browser_->setHtml(html);
}

QString HelpViewer::TopicFor(const QString& requested)
{
    const QWidget* window = QApplication::activeModalWidget();
    const QString asked = window ? window->property(kTopicProperty).toString() : QString();
    // Only an "index" request is replaced. For example, "index" with the property "fonts" gives
    // "fonts", while "machines" stays "machines".
    return requested == QLatin1String(kIndexTopic) && !asked.isEmpty() ? asked : requested;
}

HelpViewer* HelpViewer::Shown()
{
    return shown_.data();
}

bool HelpViewer::Open(const QString& install, const QString& code, const QString& topic, const Texts& texts)
{
    const QString help = QDir(install).filePath(QStringLiteral("Help"));
    QStringList folders{QDir(help).filePath(code)};
    if (code != QLatin1String("us"))
        folders.append(QDir(help).filePath(QStringLiteral("us")));
    // A window of the modal dialog that asked: other windows do not take input while it runs.
    QWidget* owner = QApplication::activeModalWidget();
    // A viewer whose parent is not the current modal widget is deleted and rebuilt under it.
    // Deleting a null pointer does nothing.
    if (!shown_ || shown_->parentWidget() != owner) {
        delete shown_.data();
        shown_ = new HelpViewer(folders, texts, owner);
        shown_->setAttribute(Qt::WA_DeleteOnClose);
    }
    // When even the index is missing, the new or reused viewer is deleted, which leaves shown_
    // null.
    if (!shown_->ShowTopic(TopicFor(topic))) {
        delete shown_.data();
        return false;
    }
    // Raising and activating also brings a reused viewer to the front.
    shown_->show();
    shown_->raise();
    shown_->activateWindow();
    return true;
}
