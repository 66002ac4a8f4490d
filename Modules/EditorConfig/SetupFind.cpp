/*
 * Builds a search panel into the setup window and answers queries over its pages. The constructor
 * takes the window's tree out of its grid and puts a column in its place that holds a line edit, a
 * result list and the tree, then wires Ctrl+F, text changes and item activation. Each text change
 * runs Search, which asks every page that has a tree node for hits through AddPageHits. The hits
 * are kept in shownHits_ and each list row stores its index into it. Activating a row, or pressing
 * Enter in the field or the list, calls Choose, which selects the page, focuses the control and
 * draws a timed frame.
 */
#include "Modules/EditorConfig/SetupFind.h"

#include "Modules/EditorConfig/DEditorSetupMain.h"
#include "Modules/EditorConfig/SettingCaptions.h"
#include "Modules/EditorConfig/SetupPageTable.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "support/MessageTable.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Text numbers for the field's placeholder and for the empty-result row; each use passes
// AnsiText::Message an English fallback.
constexpr std::uint32_t kPlaceholderText = 20108;
constexpr std::uint32_t kNothingFoundText = 20109;
// The role that holds each result row's index into shownHits_. The "nothing found" row has no data
// in this role, so OnActivated ignores it.
constexpr int kHitRole = Qt::UserRole;
// Goes between the page title and the setting in a hit's shown text, giving "title › caption".
constexpr char kSeparator[] = " \u203A ";

// Help texts are found through this: the message text with its mnemonic ampersands and outer
// whitespace removed, so it compares and shows like a caption.
QString Message(std::uint32_t n)
{
    return AnsiText::WithoutAmpersands(AnsiText::Message(n)).trimmed();
}

// Draws a frame with an orange border, 3 pixels larger than the control on every side. It is a
// sibling in the control's parent, so raise() puts it over the control, and mouse events pass
// through it. The timer is tied to the frame, so a page destroyed first takes the frame and its
// pending deletion with it.
void Highlight(QWidget* control)
{
    auto* frame = new QFrame(control->parentWidget()); // goes with the timer, or with the page
    frame->setObjectName(QStringLiteral("ecFindHighlight"));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setStyleSheet(QStringLiteral("QFrame#ecFindHighlight { border: 2px solid #f0a000; background: transparent; }"));
    frame->setGeometry(control->geometry().adjusted(-3, -3, 3, 3));
    frame->show();
    frame->raise();
    QTimer::singleShot(SetupFind::kHighlightMilliseconds, frame, &QObject::deleteLater);
}

} // namespace

SetupFind::SetupFind(DEditorSetupMain& window)
    : QObject(&window)
    , window_(window)
    , field_(new QLineEdit)
    , results_(new QListWidget)
{
    QTreeWidget* tree = window.Tree();
    auto* panel = new QWidget;
    auto* grid = qobject_cast<QGridLayout*>(tree->parentWidget()->layout());
    if (grid) {
        // replaceWidget hands back the layout item that held the tree, which the layout no longer
        // owns, so it is deleted. The panel takes the tree's grid cell.
        delete grid->replaceWidget(tree, panel);
    }
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(field_);
    column->addWidget(results_, 1);
    // Results and tree both stretch with factor 1. OnTextChanged shows only one of them at a time,
    // so the visible one fills the height under the field.
    column->addWidget(tree, 1);
    results_->hide();
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setTextElideMode(Qt::ElideMiddle);
    field_->setObjectName(QStringLiteral("ecFindField"));
    field_->setClearButtonEnabled(true);
    field_->setPlaceholderText(AnsiText::Message(kPlaceholderText, "Find a setting (Ctrl+F)"));
    // Key presses in both widgets pass through eventFilter first, so Enter picks a result instead
    // of triggering the window's default button.
    field_->installEventFilter(this);
    results_->installEventFilter(this);
    // Tab from the field goes straight to the tree and skips the result list.
    QWidget::setTabOrder(field_, tree);

    // The shortcut belongs to the window, so Ctrl+F works from any page. selectAll lets new typing
    // replace the previous query.
    auto* shortcut = new QShortcut(QKeySequence::Find, &window);
    connect(shortcut, &QShortcut::activated, this, [this] {
        field_->setFocus(Qt::ShortcutFocusReason);
        field_->selectAll();
    });
    connect(field_, &QLineEdit::textChanged, this, &SetupFind::OnTextChanged);
    connect(results_, &QListWidget::itemActivated, this, &SetupFind::OnActivated);
    connect(results_, &QListWidget::itemClicked, this, &SetupFind::OnActivated);
}

// The text is decomposed under NFKD so that accents become separate non-spacing marks, which the
// loop drops before case folding. For example, "&Größe" becomes "Große" without the ampersand and
// diaeresis, then "große", then "grosse".
QString SetupFind::Folded(const QString& text)
{
    const QString decomposed = AnsiText::WithoutAmpersands(text).normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c;
    // German sharp s folds to "ss" as the case folding of "SS" does.
    return folded.toCaseFolded().replace(QChar(0x00DF), QStringLiteral("ss"));
}

// Sources are tried in this order: the page title as control 0, the captions from the template,
// combo or template list items, help texts, and the entries of bound tables. The found set allows
// one hit per (control, entry) pair, so the first matching source decides the hit. The shown
// setting is the entry caption for entries, nothing for the page itself, otherwise the control's
// caption when it has one, else the matched text.
void SetupFind::AddPageHits(const char* pageClass, WEditorConfigBase& page, const QString& folded,
                            std::vector<Hit>& hits) const
{
    // A page without a form adds nothing, not even its title.
    const DialogForm* form = page.Form();
    if (!form)
        return;
    const QString pageTitle = AnsiText::ToQString(page.GetTitle(true));
    const std::map<int, QString> names = SettingCaptions::Of(form->dialogTemplate());
    std::set<std::pair<int, int>> found; // (control, entry)
    const auto add = [&](int control, const QString& text, int entry = -1) {
        // A plain substring test on folded text, so "size" matches any caption that contains it
        // anywhere.
        if (found.contains({control, entry}) || !Folded(text).contains(folded))
            return;
        found.insert({control, entry});
        const auto name = names.find(control);
        const QString setting = entry >= 0    ? text.trimmed()
                                : control == 0 ? QString()
                                : name != names.end() ? name->second
                                                      : text.trimmed();
        hits.push_back({pageClass, control,
                        setting.isEmpty() ? pageTitle : pageTitle + QString::fromUtf8(kSeparator) + setting, entry});
    };
    add(0, pageTitle);
    for (const auto& [control, name] : names)
        add(control, name);
    for (const ControlTemplate& row : form->dialogTemplate().controls) {
        // Template rows without a control id cannot be focused by Choose, so they are skipped.
        if (row.id == kNoControlId)
            continue;
        // Lists: the items they hold (translated once the page was shown), else the template's.
        const QComboBox* box = form->combo(row.id);
        // A combo that already holds items is searched by those items. Otherwise the template's
        // newline-separated Latin-1 list is searched, except for list views.
        if (box && box->count() > 0) {
            for (int item = 0; item < box->count(); ++item)
                add(row.id, box->itemText(item));
        } else if (row.items && row.kind != ControlKind::ListView) {
            for (const QString& item : QString::fromLatin1(row.items).split(u'\n'))
                add(row.id, item);
        }
    }
    // A help text that matches for a control already found adds nothing, because of the found set.
    for (const HelpEntry& entry : page.Description().help)
        if (entry.text)
            add(entry.control, Message(entry.text));
    // The entries of lists that are settings, by what the list calls them.
    for (const auto& table : page.BoundTables())
        for (std::size_t row = 0; row < table->Size(); ++row)
            if (const SettingControl& setting = table->Setting(row); setting.IsEntry())
                add(setting.control, table->EntryCaption(row), setting.entry);
}

std::vector<SetupFind::Hit> SetupFind::Search(const QString& text) const
{
    std::vector<Hit> hits;
    // Text that is blank, or that consists only of removed marks, folds to empty and gives no
    // hits.
    const QString folded = Folded(text.trimmed());
    if (folded.isEmpty())
        return hits;
    // Goes in page-table order. Only rows with a tree node are searched, so absent pages are
    // skipped, and a null page is skipped as well.
    for (const SetupPageRow& row : SetupPageTable())
        if (window_.NodeOf(row.pageClass))
            if (WEditorConfigBase* page = window_.Page(row.pageClass))
                AddPageHits(row.pageClass, *page, folded, hits);
    return hits;
}

void SetupFind::Choose(const Hit& hit)
{
    // If the page cannot be selected, nothing changes.
    if (!window_.SelectPage(hit.pageClass))
        return;
    WEditorConfigBase* page = window_.Page(hit.pageClass);
    QWidget* control = hit.control != 0 && page && page->Form() ? page->Form()->control(hit.control) : nullptr;
    // The page itself (control 0), a missing form and a control hidden within the page all put the
    // focus on the tree, with no highlight.
    if (!control || !control->isVisibleTo(page)) {
        window_.Tree()->setFocus(Qt::OtherFocusReason);
        return;
    }
    // For a tree-widget list, the entry index is the row of the top-level item. An index past the
    // end selects nothing, but the list still gets focus.
    if (auto* list = qobject_cast<QTreeWidget*>(control); list && hit.entry >= 0)
        if (QTreeWidgetItem* item = list->topLevelItem(hit.entry)) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
        }
    control->setFocus(Qt::OtherFocusReason);
    Highlight(control);
}

void SetupFind::OnTextChanged(const QString& text)
{
    shownHits_ = Search(text);
    results_->clear();
    // Each row stores i under kHitRole. This is why shownHits_ must be replaced together with the
    // list, or rows would point at the wrong hits.
    for (std::size_t i = 0; i < shownHits_.size(); ++i) {
        auto* item = new QListWidgetItem(shownHits_[i].shown, results_);
        item->setData(kHitRole, static_cast<int>(i));
        item->setToolTip(shownHits_[i].shown); // the list is as narrow as the tree
    }
    // The empty-result row has no flags, so it cannot be selected, and it carries no index.
    if (shownHits_.empty() && !text.trimmed().isEmpty()) {
        auto* none = new QListWidgetItem(AnsiText::Message(kNothingFoundText, "No setting found"), results_);
        none->setFlags(Qt::NoItemFlags);
    }
    const bool searching = !text.trimmed().isEmpty();
    results_->setVisible(searching);
    window_.Tree()->setVisible(!searching);
    // Row 0 is made current, so Enter in the field chooses the first hit.
    if (results_->count() > 0)
        results_->setCurrentRow(0);
}

void SetupFind::OnActivated(QListWidgetItem* item)
{
    const QVariant index = item ? item->data(kHitRole) : QVariant();
    if (!index.isValid())
        return;
    const int hit = index.toInt();
    // The bounds check guards against a stored index that no longer fits shownHits_.
    if (hit >= 0 && hit < static_cast<int>(shownHits_.size()))
        Choose(shownHits_[static_cast<std::size_t>(hit)]);
}

// In the field, Enter chooses the list's current row, Down moves into the visible list, and Escape
// clears any text. Clearing goes through textChanged, which hides the list and shows the tree
// again. An Escape on an empty field is passed on to the window. All other events go to the base
// filter.
bool SetupFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == results_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) { // the chosen result, not the window's OK
            OnActivated(results_->currentItem());
            return true;
        }
    }
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: // the first result, not the window's OK
            OnActivated(results_->currentItem());
            return true;
        case Qt::Key_Down:
            if (results_->isVisible()) {
                results_->setFocus(Qt::OtherFocusReason);
                return true;
            }
            break;
        case Qt::Key_Escape: // clears the search; the window stays open
            if (!field_->text().isEmpty()) {
                field_->clear();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
