/*
 * Runs the multi-channel page's test on the sample program and lists each channel with its lines
 * and sync points. Programs up to kInlineBytes run directly in Refresh. Larger ones run on a
 * QThread started by Start, which posts progress and the result back to the user-interface thread
 * as queued calls. Each Refresh increments generation_, and every queued call carries its job's
 * generation, so output of an older run is dropped. StopRunning sets the job's cancel flag and
 * waits for the thread; it runs before each new job and in the destructor.
 */
#include "Modules/EditorConfig/WChannelTestPreview.h"

#include "Modules/EditorConfig/WMchMultiChannel.h"
#include "controls/AnsiText.h"
#include "controls/DialogForm.h"
#include "controls/WPushButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Progress uses a scale of 0 to 1000 steps, whatever the program's length.
constexpr int kProgressSteps = 1000;
constexpr int kEnableControl = 1130; // the test follows "Enable multi-channel view" as the test line does
const QColor kMissingColour(200, 0, 0);

} // namespace

// What a test off the user-interface thread needs; the thread holds it alive.
struct WChannelTestPreview::Job {
    WMchMultiChannel::Detection detection;
    std::shared_ptr<const std::string> program;
    // Atomic because the user-interface thread writes it while the worker reads it.
    std::atomic<bool> cancel{false};
    std::uint64_t generation = 0;
};

WChannelTestPreview::WChannelTestPreview(WMchMultiChannel& page) : WPagePreview(page, kTestOnProgram), multiChannelPage_(page)
{
    channels_ = new QTreeWidget(this);
    channels_->setObjectName("channelTest");
    channels_->setHeaderLabels({AnsiText::Message(kChannel), AnsiText::Message(kProgram), AnsiText::Message(kFirstLine),
                                AnsiText::Message(kLastLine), AnsiText::Message(kLines)});
    channels_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // At least eight text lines tall.
    channels_->setMinimumHeight(channels_->fontMetrics().height() * 8);
    Body()->addWidget(channels_, 1);
    auto* status = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName("channelSummary");
    progress_ = new QProgressBar(this);
    progress_->setRange(0, kProgressSteps);
    progress_->hide();
    cancel_ = new WPushButton(AnsiText::Message(kCancel), this);
    cancel_->setObjectName("channelCancel");
    cancel_->hide();
    status->addWidget(summary_, 1);
    status->addWidget(progress_, 1);
    status->addWidget(cancel_);
    Body()->addLayout(status);
    connect(cancel_, &QPushButton::clicked, this, &WChannelTestPreview::Cancel);
}

WChannelTestPreview::~WChannelTestPreview()
{
    StopRunning();
}

void WChannelTestPreview::StopRunning()
{
    // The flag is set before the reset because the thread keeps its own reference to the job.
    if (running_)
        running_->cancel = true;
    running_.reset();
    if (thread_) {
        // The progress callback returns false once cancel is set, and wait blocks until the
        // worker's lambda has returned.
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
}

void WChannelTestPreview::Cancel()
{
    if (!running_)
        return;
    StopRunning();
    progress_->hide();
    cancel_->hide();
    summary_->setText(AnsiText::Message(kCancelled));
}

void WChannelTestPreview::Refresh()
{
    // With the option off the list is disabled, yet the test still runs.
    setEnabled(Form().isChecked(kEnableControl));
    StopRunning();
    // Incremented before any new start, so queued calls still pending from the stopped job no
    // longer match.
    ++generation_;
    std::shared_ptr<const std::string> program = SharedProgram();
    // Small programs run inline: no thread, no progress bar, no Cancel button.
    if (program->size() <= kInlineBytes) {
        const WMchMultiChannel::Detection detection = multiChannelPage_.CurrentDetection();
        ChannelDetection set;
        BuildChannelDetection(set, detection.mode, detection.syncByChannelNumbers, detection.start, detection.sync, detection.end);
        Show(GChannelTest::Run(set, *program));
        return;
    }
    Start(std::move(program));
}

void WChannelTestPreview::Start(std::shared_ptr<const std::string> program)
{
    auto job = std::make_shared<Job>();
    job->detection = multiChannelPage_.CurrentDetection();
    job->program = std::move(program);
    job->generation = generation_;
    running_ = job;
    progress_->setValue(0);
    progress_->show();
    cancel_->show();
    summary_->clear();
    // Capturing this holds because the destructor waits for the thread. The job is captured by
    // value, which keeps it alive as long as the thread needs it.
    thread_ = QThread::create([this, job] {
        ChannelDetection set;
        const WMchMultiChannel::Detection& d = job->detection;
        BuildChannelDetection(set, d.mode, d.syncByChannelNumbers, d.start, d.sync, d.end);
        GChannelTest::Result result = GChannelTest::Run(set, *job->program, [this, job](std::size_t done, std::size_t total) {
            if (job->cancel)
                return false;
            // For example, 300 of 1200 done gives step 250, and a total of 0 shows a full bar.
            const int step = total > 0 ? int(double(done) / double(total) * kProgressSteps) : kProgressSteps;
            // Progress is applied only if no newer Refresh has begun in the meantime.
            QMetaObject::invokeMethod(this, [this, step, generation = job->generation] {
                if (generation == generation_)
                    progress_->setValue(step);
            }, Qt::QueuedConnection);
            return true;
        });
        // A cancelled run posts no result.
        if (job->cancel)
            return;
        QMetaObject::invokeMethod(this, [this, generation = job->generation, result = std::move(result)] {
            Finished(generation, result);
        }, Qt::QueuedConnection);
    });
    thread_->start();
}

void WChannelTestPreview::Finished(std::uint64_t generation, const GChannelTest::Result& result)
{
    // The result is dropped if a newer Refresh started or Cancel already reset running_.
    if (generation != generation_ || !running_)
        return;
    // This joins the finished worker and deletes its thread.
    StopRunning();
    progress_->hide();
    cancel_->hide();
    Show(result);
}

void WChannelTestPreview::Show(const GChannelTest::Result& result)
{
    // result_ keeps every channel, even those beyond the shown rows.
    result_ = result;
    channels_->clear();
    for (const GChannelTest::Channel& channel : result.channels) {
        // The list stops at kMaxShownChannels rows.
        if (std::size_t(channels_->topLevelItemCount()) == kMaxShownChannels)
            break;
        auto* item = new QTreeWidgetItem(channels_); // owned by the list
        item->setText(0, QString::number(channel.number));
        item->setText(1, AnsiText::ToQString(channel.name));
        item->setText(2, QString::number(channel.firstLine));
        item->setText(3, QString::number(channel.lastLine));
        item->setText(4, QString::number(channel.LineCount()));
        for (const GChannelTest::SyncPoint& sync : channel.syncs) {
            auto* point = new QTreeWidgetItem(item); // owned by its channel's row
            QString text = AnsiText::Message(kSync).arg(sync.number);
            if (sync.channels != 0) { // with channel numbers: the channels it joins
                QStringList joined;
                // Bits 1 to kHighestChannel are read and bit 0 is ignored. A mask of 0b0110 shows
                // " (1, 2)".
                for (int c = 1; c <= GChannelTest::kHighestChannel; ++c)
                    if (sync.channels >> c & 1u)
                        joined << QString::number(c);
                text += " (" + joined.join(", ") + ")";
            }
            point->setText(0, text);
            point->setText(2, QString::number(sync.line));
            // A sync point that is not in every channel is shown in red with the missing text.
            if (!sync.inEveryChannel) {
                point->setForeground(0, kMissingColour);
                point->setText(1, AnsiText::Message(kMissing));
                point->setForeground(1, kMissingColour);
            }
        }
    }
    channels_->expandAll();
    // An empty result shows the no-channel message; otherwise the summary shows the line count and
    // the number of channels.
    summary_->setText(result.channels.empty()
                          ? AnsiText::Message(kNoChannel)
                          : AnsiText::Message(kSummary).arg(result.lines).arg(result.channels.size()));
}
