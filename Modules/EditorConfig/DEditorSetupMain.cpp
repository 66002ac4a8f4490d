#include "Modules/EditorConfig/DEditorSetupMain.h"

#include "Modules/EditorConfig/SettingMarker.h"
#include "Modules/EditorConfig/SetupFind.h"
#include "Modules/EditorConfig/SetupSession.h"
#include "Modules/EditorConfig/PageScrollArea.h"
#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/AnsiText.h"
#include "controls/CGradientStatic.h"
#include "controls/DialogBuilder.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "interface/EditorConfig.h"
#include "support/MessageTable.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QWhatsThis>

#include <algorithm>

namespace {

enum : int {
    kButtonRow = 1099, // the panel that holds the buttons
};

constexpr ControlTemplate kControls[] = {
    Control(ControlKind::TreeView, DEditorSetupMain::kTree).At(0, 0, 2, 1),
    Control(ControlKind::GradientCaption, DEditorSetupMain::kCaption).At(0, 1).Flags(kGrowColumn),
    Control(ControlKind::PageArea, DEditorSetupMain::kPageArea).At(1, 1).Flags(kGrowRow | kGrowColumn),
    Control(ControlKind::Line).At(2, 0, 1, 2),
    Control(ControlKind::Panel, kButtonRow).At(3, 0, 1, 2),
    Control(ControlKind::Label).In(kButtonRow, 0, 1).Flags(kGrowColumn),
    Control(ControlKind::PushButton, DEditorSetupMain::kOk, "OK").Caption(333).In(kButtonRow, 0, 2).Flags(kDefault),
    Control(ControlKind::PushButton, DEditorSetupMain::kApply, "&Apply").Caption(20000).In(kButtonRow, 0, 3),
    Control(ControlKind::PushButton, DEditorSetupMain::kCancel, "Cancel").Caption(329).In(kButtonRow, 0, 4),
    Control(ControlKind::PushButton, DEditorSetupMain::kDefault, "&Default").Caption(321).In(kButtonRow, 0, 5),
    Control(ControlKind::PushButton, DEditorSetupMain::kHelp, "&Help").Caption(337).In(kButtonRow, 0, 6),
};

constexpr std::uint32_t kWindowTitle = 338;
constexpr std::uint32_t kDefaultQuestion = 10592;
constexpr std::uint32_t kChangedPageTip = 20110;
constexpr DialogTemplate kDialog{DEditorSetupMain::kTemplate, "Dialog", kWindowTitle, kControls};

// The caption line's font: bold, 1.2 times the dialog font.
constexpr double kCaptionScale = 1.2;
// Share of the screen the window may take at most, and the tree alone.
constexpr double kScreenShare = 0.95;
// Room for the window manager's frame below and beside the window, beyond the title bar.
constexpr int kFrameAllowance = 16;
// The window's margins and the spacing between the tree and the page column.
constexpr int kWindowChrome = 40;
constexpr double kTreeScreenShare = 0.7;
constexpr double kCaptionScreenShare = 0.6;
constexpr int kTreeSlack = 6;
// Room beside the text of the caption line.
constexpr int kCaptionMargin = 8;

constexpr int kRowRole = Qt::UserRole;

QWidget* FirstTabStop(QWidget* page)
{
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            break;
        if (w->isVisibleTo(page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !w->focusProxy())
            return w;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<WEditorConfigBase> DEditorSetupMain::MakeRegisteredPage(const SetupPageRow& row)
{
    const PageFactory make = FindPageFactory(row.pageClass);
    return make ? make() : nullptr;
}

DEditorSetupMain::DEditorSetupMain(QWidget* parent, const PageMaker& makePage)
    : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    form_ = DialogBuilder::Build(this, kDialog);
    // The page area scrolls when the window is smaller than the page; its place in the grid stays.
    QWidget* pageArea = form_->control(kPageArea);
    auto* scroll = new PageScrollArea(this);
    delete layout()->replaceWidget(pageArea, scroll);
    scroll->setWidget(pageArea);
    const std::span<const SetupPageRow> table = SetupPageTable();
    nodes_.resize(table.size());
    for (std::size_t row = 0; row < table.size(); ++row)
        nodes_[row].page = makePage(table[row]);

    // The title bar's help button is not offered by every window manager: the button row has one.
    auto* whatsThis = new QToolButton(form_->control(kButtonRow));
    whatsThis->setDefaultAction(QWhatsThis::createAction(whatsThis));
    whatsThis->setAutoRaise(true);
    static_cast<QGridLayout*>(form_->control(kButtonRow)->layout())->addWidget(whatsThis, 0, 0);

    connect(form_->button(kOk), &QAbstractButton::clicked, this, &DEditorSetupMain::OnOk);
    connect(form_->button(kApply), &QAbstractButton::clicked, this, &DEditorSetupMain::OnApply);
    connect(form_->button(kCancel), &QAbstractButton::clicked, this, &QDialog::reject);
    connect(form_->button(kDefault), &QAbstractButton::clicked, this, &DEditorSetupMain::OnDefault);
    connect(form_->button(kHelp), &QAbstractButton::clicked, this, &DEditorSetupMain::OnHelp);
    QTreeWidget* tree = Tree();
    tree->setRootIsDecorated(true);
    // The tree is made wide enough for its labels (FitTree); a horizontal bar would only take a row.
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->installEventFilter(this);
    connect(tree, &QTreeWidget::currentItemChanged, this, &DEditorSetupMain::OnSelectionChanged);
    find_ = new SetupFind(*this);
}

DEditorSetupMain::~DEditorSetupMain()
{
    // The pages go before the page area that holds them; a page that is still shown is not
    // asked to store anything.
    Tree()->disconnect(this);
}

QTreeWidget* DEditorSetupMain::Tree() const
{
    return form_->list(kTree);
}

int DEditorSetupMain::Run(int startPage, MachineType** resultList, int& resultCount)
{
    Open(startPage);
    exec();
    return Finish(resultList, resultCount);
}

void DEditorSetupMain::Open(int startPage)
{
    startPage_ = startPage;
    SetTexts();
    CreateCaptionFont();
    SetupState& state = SetupState::Library();
    state.BeginSetup();
    session_ = std::make_unique<SetupSession>(state); // before any page loads
    visibility_ = PageVisibility::Of(state.Settings(), state.Dnc() != nullptr);
    BuildTree();
    FitCaption();
    FitPageArea();
    FitToScreen();
}

int DEditorSetupMain::Finish(MachineType** resultList, int& resultCount)
{
    SetupState& state = SetupState::Library();
    if (result() != QDialog::Accepted && session_)
        session_->Cancel();
    if (!state.ListChanged()) {
        resultCount = EC_LIST_UNCHANGED;
        return 1;
    }
    resultCount = state.FinishSetup(resultList);
    return 1;
}

void DEditorSetupMain::SetTexts()
{
    form_->applyCaptions();
}

void DEditorSetupMain::CreateCaptionFont()
{
    QWidget* caption = form_->control(kCaption);
    QFont font = caption->font();
    font.setWeight(QFont::Bold);
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * kCaptionScale);
    else
        font.setPixelSize(static_cast<int>(font.pixelSize() * kCaptionScale));
    caption->setFont(font);
}

QTreeWidgetItem* DEditorSetupMain::InsertNode(int row)
{
    if (nodes_[row].item)
        return nodes_[row].item;
    const SetupPageRow& entry = SetupPageTable()[row];
    QTreeWidgetItem* parentItem = entry.parent >= 0 ? InsertNode(entry.parent) : nullptr;
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(Tree());
    item->setData(0, kRowRole, row);
    // A parent whose own page does not exist yet is labelled with its page's title.
    const WEditorConfigBase* page = nodes_[row].page.get();
    const std::string label = page ? page->GetTitle(true) : MessageTable::Host().Text(entry.title);
    item->setText(0, AnsiText::ToQString(label.empty() ? entry.node : label));
    nodes_[row].item = item;
    return item;
}

void DEditorSetupMain::BuildTree()
{
    const std::span<const SetupPageRow> table = SetupPageTable();
    EcSettings* settings = SetupState::Library().Settings();
    QWidget* pageArea = form_->control(kPageArea);
    auto* pageGrid = static_cast<QGridLayout*>(pageArea->layout());
    QTreeWidgetItem* startNode = nullptr;
    for (int row = 0; row < static_cast<int>(table.size()); ++row) {
        WEditorConfigBase* page = nodes_[row].page.get();
        if (!page || !visibility_.IsPresent(table, row))
            continue;
        if (table[row].needsFilterTable && settings)
            settings->basicTypes.BuildBasicTypes();
        page->Create(pageArea);
        pageGrid->addWidget(page, 0, 0);
        connect(page, &WEditorConfigBase::settingsDifferChanged, this, &DEditorSetupMain::MarkChangedPages);
        QTreeWidgetItem* item = InsertNode(row);
        if (table[row].startPage != 0 && table[row].startPage == startPage_)
            startNode = item;
    }
    // The branches opened after their last node, also when that node's page is absent.
    for (const SetupPageRow& row : table)
        if (row.expandAfter >= 0 && nodes_[row.expandAfter].item)
            nodes_[row.expandAfter].item->setExpanded(true);
    if (!startNode)
        startNode = nodes_[kDefaultPageRow].item ? nodes_[kDefaultPageRow].item : Tree()->topLevelItem(0);
    FitTree();
    if (startNode)
        Tree()->setCurrentItem(startNode);
    MarkChangedPages();
}

void DEditorSetupMain::MarkChangedPages()
{
    for (const Node& node : nodes_) {
        if (!node.page || !node.item)
            continue;
        // A colour, not a bolder font: the tree keeps the width it was fitted to.
        const bool differs = node.page->AnySettingDiffers();
        node.item->setData(0, Qt::ForegroundRole, differs ? QVariant(SettingMarker::Colour()) : QVariant());
        node.item->setToolTip(0, differs ? AnsiText::Message(kChangedPageTip, "Holds settings that differ from their defaults") : QString());
    }
}

void DEditorSetupMain::FitTree()
{
    QTreeWidget* tree = Tree();
    ensurePolished(); // measured with the fonts and metrics the window is shown with
    tree->resizeColumnToContents(0);
    // Room for every node, also those of branches the user may expand.
    int rows = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++rows;
    const int rowHeight = rows > 0 ? tree->sizeHintForRow(0) : 0;
    // The frame, and a little room so that the view does not decide it needs scroll bars.
    const int frame = 2 * tree->frameWidth() + kTreeSlack;
    const int allRows = rows * rowHeight + frame;
    const QScreen* screen = this->screen();
    const int tallest = screen ? static_cast<int>(screen->availableGeometry().height() * kTreeScreenShare) : allRows;
    int width = tree->columnWidth(0) + frame;
    if (allRows > tallest)
        width += tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    tree->setMinimumSize(width, std::min(allRows, tallest));
}

void DEditorSetupMain::FitCaption()
{
    // Wide enough for the longest title of a page that is in the tree.
    QWidget* caption = form_->control(kCaption);
    const QFontMetrics metrics(caption->font());
    int widest = 0;
    for (const Node& node : nodes_)
        if (node.page && node.item)
            widest = std::max(widest, metrics.horizontalAdvance(AnsiText::ToQString(node.page->GetTitle(false))));
    // At most what the screen leaves beside the tree: a long title on a small screen is cut
    // rather than pushing the buttons off the screen.
    const QScreen* screen = this->screen();
    int limit = widest + 2 * kCaptionMargin;
    if (screen) {
        const int beside = static_cast<int>(screen->availableGeometry().width() * kScreenShare) -
                           Tree()->minimumWidth() - kWindowChrome;
        limit = std::min({limit, static_cast<int>(screen->availableGeometry().width() * kCaptionScreenShare), beside});
    }
    caption->setMinimumWidth(std::max(limit, 0));
}

void DEditorSetupMain::FitPageArea()
{
    QSize largest;
    for (const Node& node : nodes_)
        if (node.page && node.item)
            largest = largest.expandedTo(node.page->sizeHint()).expandedTo(node.page->minimumSizeHint());
    form_->control(kPageArea)->setMinimumSize(largest);
}

void DEditorSetupMain::FitToScreen()
{
    resize(FittedSize());
}

// The whole of the largest page where the screen has room; otherwise the screen's available
// area less the window frame, and the page area scrolls.
QSize DEditorSetupMain::FittedSize()
{
    ensurePolished();
    QSize wanted = sizeHint().expandedTo(minimumSizeHint());
    const QScreen* screen = this->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        const QSize room(static_cast<int>(available.width() * kScreenShare),
                         available.height() - titleBar - kFrameAllowance);
        // Where the page scrolls one way, the scroll bar takes its room from the other way.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        wanted = wanted.boundedTo(room);
    }
    return wanted;
}

// A page shown for the first time may need more room than the pages the window opened with
// (its captions, lists and previews are set when it loads): the window grows as far as the
// screen has room, and stays on the screen. It never shrinks, so a size the user chose stays
// where it is large enough.
void DEditorSetupMain::GrowForPage()
{
    // The scroll area's hint follows the page area inside it, which the window's layout does
    // not see change: its cached hints go.
    layout()->invalidate();
    const QSize grown = size().expandedTo(FittedSize());
    if (grown == size())
        return;
    resize(grown);
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const QRect frame = frameGeometry();
        const QPoint inside(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())),
                            std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
        move(pos() + (inside - frame.topLeft()));
    }
}

WEditorConfigBase* DEditorSetupMain::PageOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    const int row = item->data(0, kRowRole).toInt();
    return row >= 0 && row < static_cast<int>(nodes_.size()) ? nodes_[row].page.get() : nullptr;
}

WEditorConfigBase* DEditorSetupMain::Page(std::string_view pageClass) const
{
    const std::span<const SetupPageRow> table = SetupPageTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        if (pageClass == table[row].pageClass)
            return nodes_[row].page.get();
    return nullptr;
}

QTreeWidgetItem* DEditorSetupMain::NodeOf(std::string_view pageClass) const
{
    const std::span<const SetupPageRow> table = SetupPageTable();
    for (std::size_t row = 0; row < table.size(); ++row)
        if (pageClass == table[row].pageClass)
            return nodes_[row].item;
    return nullptr;
}

WEditorConfigBase* DEditorSetupMain::CurrentPage() const
{
    return PageOf(Tree()->currentItem());
}

bool DEditorSetupMain::SelectPage(std::string_view pageClass)
{
    QTreeWidgetItem* item = NodeOf(pageClass);
    if (!item)
        return false;
    Tree()->setCurrentItem(item);
    return true;
}

std::vector<WEditorConfigBase*> DEditorSetupMain::PresentPages() const
{
    std::vector<WEditorConfigBase*> pages;
    for (const Node& node : nodes_)
        if (node.page && node.item)
            pages.push_back(node.page.get());
    return pages;
}

void DEditorSetupMain::OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (WEditorConfigBase* left = PageOf(previous))
        left->ShowPage(false);
    WEditorConfigBase* entered = PageOf(current);
    if (!entered)
        return;
    entered->ShowPage(true);
    // Loaded, a page may need more room than before (its captions, lists, previews): the page
    // area grows with it and scrolls where the window is smaller.
    QWidget* pageArea = form_->control(kPageArea);
    const QSize before = pageArea->minimumSize();
    pageArea->setMinimumSize(before.expandedTo(entered->minimumSizeHint()));
    if (isVisible() && pageArea->minimumSize() != before)
        GrowForPage();
    ShowCaption(*entered);
    MarkChangedPages(); // machine-type pages follow the type that is now current
}

void DEditorSetupMain::ShowCaption(const WEditorConfigBase& page)
{
    const QString longTitle = AnsiText::ToQString(page.GetTitle(false));
    QWidget* caption = form_->control(kCaption);
    static_cast<CGradientStatic*>(caption)->setText(longTitle);
    caption->update();
    // A title longer than the ones the window opened with (another machine type): the window grows.
    const int missing = caption->sizeHint().width() - caption->width();
    if (missing > 0 && isVisible()) {
        const QScreen* screen = this->screen();
        const int widest = screen ? static_cast<int>(screen->availableGeometry().width() * kScreenShare) : width() + missing;
        resize(std::min(width() + missing, std::max(width(), widest)), height());
    }
    setWindowTitle(QStringLiteral("%1: %2").arg(AnsiText::Message(kWindowTitle, "Settings"), longTitle));
}

void DEditorSetupMain::OnDefault()
{
    WEditorConfigBase* page = CurrentPage();
    if (page && UiServices::Current().AskDestructiveQuestion(this, kDefaultQuestion))
        page->RestoreDefaults();
}

void DEditorSetupMain::OnHelp()
{
    WEditorConfigBase* page = CurrentPage();
    if (!page)
        return;
    HelpRequest request;
    request.contextType = HelpRequest::kHelpButton;
    page->OnHelp(request);
}

void DEditorSetupMain::SavePages()
{
    for (int row : SetupPageSaveOrder())
        if (WEditorConfigBase* page = nodes_[row].page.get())
            page->SaveSettings();
}

void DEditorSetupMain::OnOk()
{
    SavePages();
    accept();
}

void DEditorSetupMain::OnApply()
{
    SavePages();
    if (session_)
        session_->Apply();
}

void DEditorSetupMain::FocusFromTree(bool /*forward: both directions enter the page*/)
{
    form_->control(kOk)->setFocus(Qt::TabFocusReason);
    if (WEditorConfigBase* page = CurrentPage())
        if (QWidget* first = FirstTabStop(page))
            first->setFocus(Qt::TabFocusReason);
}

bool DEditorSetupMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Tree() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && Tree()->currentItem()) {
            FocusFromTree(key == Qt::Key_Tab);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
