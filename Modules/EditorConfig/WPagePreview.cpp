/*
 * Implements the preview base. The constructor builds a bar with the program name and a pick
 * button above an empty body layout for subclasses, and appends the widget as a new row of the
 * page's grid. It then hooks every control of the page to ScheduleRefresh. Edits restart a
 * zero-interval single-shot timer, so a burst of changes in one event-loop turn ends in a single
 * RefreshNow. RefreshNow first re-reads the sample for the current machine type (unless a program
 * was picked), counts the refresh and calls the subclass's Refresh. The program text is const and
 * shared, so it is only ever replaced as a whole and SharedProgram copies stay unchanged.
 */
#include "Modules/EditorConfig/WPagePreview.h"

#include "Modules/EditorConfig/SetupState.h"
#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/UiServices.h"
#include "controls/WColorSwatch.h"
#include "controls/WEditAscii.h"
#include "controls/WPushButton.h"
#include "preview/PreviewSettings.h"
#include "preview/ProgramLines.h"
#include "preview/SampleProgram.h"
#include "store/InstallPaths.h"
#include "store/MachineType.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace {

constexpr int kPreviewStretch = 4; // the preview takes most of the room a page leaves

} // namespace

// The widget starts as a child of the page form's host. page_ is a reference, so the page must
// outlive the preview.
WPagePreview::WPagePreview(WEditorConfigBase& page, std::uint32_t pickText) : QWidget(page.Form()->host()), page_(page)
{
    setObjectName("pagePreview");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    name_ = new QLabel(this);
    name_->setObjectName("previewProgram");
    pick_ = new WPushButton(AnsiText::Message(pickText), this);
    pick_->setObjectName("previewPick");
    bar->addWidget(name_, 1);
    bar->addWidget(pick_);
    layout->addLayout(bar);
    body_ = new QVBoxLayout;
    layout->addLayout(body_, 1);

    // QTimer::start restarts an active timer, so any number of ScheduleRefresh calls before the
    // event loop runs give one timeout.
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &WPagePreview::RefreshNow);
    connect(pick_, &QPushButton::clicked, this, &WPagePreview::PickProgram);

    // The preview is placed only when the host lays out with a grid. It takes a new row below the
    // last, spans every column (at least one), and gets stretch 4 so it takes most of the spare
    // height.
    if (auto* grid = qobject_cast<QGridLayout*>(Form().host()->layout())) {
        const int row = grid->rowCount();
        grid->addWidget(this, row, 0, 1, std::max(grid->columnCount(), 1));
        grid->setRowStretch(row, kPreviewStretch);
    }
    WatchControls();
    // The first refresh is only scheduled. Refresh is pure virtual and the subclass is not yet
    // constructed here, so it must not be called from this constructor.
    ScheduleRefresh();
}

WPagePreview::~WPagePreview() = default;

DialogForm& WPagePreview::Form() const
{
    return *page_.Form();
}

QString WPagePreview::ProgramName() const
{
    return path_.empty() ? QString() : QFileInfo(QString::fromStdString(path_)).fileName();
}

// The callback returns false once maxLines lines are counted. end is the offset just past the last
// counted line's ending. For "a\r\nb\nc" with maxLines 2, end is 5, the head is "a\r\nb\n", and
// whole is false because the size is 6.
std::string WPagePreview::ProgramHead(std::size_t maxLines, bool* whole) const
{
    std::size_t end = 0;
    std::size_t lines = 0;
    const std::string& program = *program_;
    program_lines::ForEach(program, [&](std::string_view line, std::string_view ending) {
        if (lines == maxLines)
            return false;
        ++lines;
        end = std::size_t(line.data() - program.data()) + line.size() + ending.size();
        return true;
    });
    if (whole)
        *whole = end == program.size();
    return program.substr(0, end);
}

// Every kind of control a page is built from: any change of a value schedules one refresh.
void WPagePreview::WatchControls()
{
    const auto schedule = &WPagePreview::ScheduleRefresh;
    // Only the first matching branch of the else chain connects. The WEditAscii mode signal is
    // connected in addition to whichever branch matches.
    for (QWidget* widget : Form().controls()) {
        if (auto* pattern = qobject_cast<WEditAscii*>(widget))
            connect(pattern, &WEditAscii::modeChanged, this, schedule);
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            connect(edit, &QLineEdit::textChanged, this, schedule);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            connect(plain, &QPlainTextEdit::textChanged, this, schedule);
        else if (auto* box = qobject_cast<QComboBox*>(widget))
            connect(box, &QComboBox::currentIndexChanged, this, schedule);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            connect(button, &QAbstractButton::toggled, this, schedule);
        else if (auto* bar = qobject_cast<QSlider*>(widget))
            connect(bar, &QSlider::valueChanged, this, schedule);
        else if (auto* colour = qobject_cast<WColorSwatch*>(widget))
            connect(colour, &WColorSwatch::colorChosen, this, schedule);
        else if (auto* view = qobject_cast<QTreeWidget*>(widget)) {
            // A tree refreshes on item edits, on a change of current item, and on rows inserted,
            // removed or moved in its model.
            connect(view, &QTreeWidget::itemChanged, this, schedule);
            connect(view, &QTreeWidget::currentItemChanged, this, schedule);
            connect(view->model(), &QAbstractItemModel::rowsInserted, this, schedule);
            connect(view->model(), &QAbstractItemModel::rowsRemoved, this, schedule);
            connect(view->model(), &QAbstractItemModel::rowsMoved, this, schedule);
        }
    }
    // Edits inside compound controls (spin fields, pattern fields), each connected once.
    for (QLineEdit* edit : Form().host()->findChildren<QLineEdit*>())
        if (!isAncestorOf(edit))
            connect(edit, &QLineEdit::textChanged, this, schedule, Qt::UniqueConnection);
}

void WPagePreview::ScheduleRefresh()
{
    timer_->start();
}

void WPagePreview::RefreshNow()
{
    // Stopping the timer keeps a refresh that was scheduled earlier from running a second time
    // after this forced one.
    timer_->stop();
    FollowMachineType();
    ++refreshes_;
    Refresh();
}

void WPagePreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each show refreshes, which also re-runs FollowMachineType for the machine type current at
    // that moment.
    ScheduleRefresh();
}

void WPagePreview::FollowMachineType()
{
    // Once the user has picked a program, it is kept whatever machine type becomes current.
    if (picked_)
        return;
    std::string path;
    // With no current machine type, or when the subclass does not follow it, a default
    // SampleMachine chooses the sample.
    const MachineType* type = FollowsMachineType() ? SetupState::Library().Current() : nullptr;
    if (type)
        path = SampleProgram::PathFor(InstallPaths::BelowInstallFolder("\\Samples"), PreviewSettings::Sample(*type));
    else
        path = SampleProgram::PathFor(InstallPaths::BelowInstallFolder("\\Samples"), SampleMachine{});
    // An unchanged path keeps the program already read, so refreshes do not re-read the file.
    if (path == path_)
        return;
    path_ = path;
    auto text = std::make_shared<std::string>();
    // A failed read discards any partial text. An empty path gives empty text and the kNoProgram
    // label.
    if (!path_.empty() && !SampleProgram::Read(path_, *text, kMaxProgramBytes))
        text->clear();
    program_ = std::move(text);
    name_->setText(path_.empty() ? AnsiText::Message(kNoProgram) : ProgramName());
}

bool WPagePreview::UseProgram(const std::string& path)
{
    auto text = std::make_shared<std::string>();
    // The file is read into a new string first, so on failure the previous program, path and
    // picked flag all stay.
    if (!SampleProgram::Read(path, *text, kMaxProgramBytes))
        return false;
    picked_ = true;
    path_ = path;
    program_ = std::move(text);
    name_->setText(ProgramName());
    ScheduleRefresh();
    return true;
}

void WPagePreview::PickProgram()
{
    FileOpenRequest request;
    request.title = pick_->text();
    // The dialog opens at the current program, or at the samples folder when there is none.
    request.initialPath = QString::fromStdString(path_.empty() ? InstallPaths::BelowInstallFolder("\\Samples") : path_);
    request.filters = {
        {AnsiText::Message(kProgramFilter), {"*.nc", "*.mpf", "*.min", "*.h", "*.apt", "*.iso", "*.ncl", "*.txt"}},
        {AnsiText::Message(kAllFiles), {"*.*"}},
    };
    // Cancelling yields no value. A chosen file that UseProgram cannot read leaves the current
    // program shown.
    if (const std::optional<QString> chosen = UiServices::Current().PickOpenFile(this, request))
        UseProgram(chosen->toStdString());
}
