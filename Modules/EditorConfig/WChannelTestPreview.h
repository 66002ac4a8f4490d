#pragma once
// The multi-channel page's "Test on a program...": the page's current detection (preset or the
// user's three patterns, made as BuildChannelDetection makes them) run over a whole program,
// listing the channels (number, program, first and last line, line count) and under each its
// synchronisation points, those whose number is missing in a channel marked. A program larger
// than kInlineBytes is tested off the user-interface thread with a progress bar and Cancel; a
// new edit cancels a test still running and starts another.

#include "Modules/EditorConfig/WPagePreview.h"
#include "preview/GChannelTest.h"

#include <atomic>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;
class WMchMultiChannel;

class WChannelTestPreview : public WPagePreview {
    Q_OBJECT
public:
    static constexpr std::size_t kInlineBytes = std::size_t(1) << 20;
    // The list shows this many channels at most; the summary counts all of them.
    static constexpr std::size_t kMaxShownChannels = 500;
    static constexpr std::uint32_t kChannel = 20205;
    static constexpr std::uint32_t kProgram = 20206;
    static constexpr std::uint32_t kFirstLine = 20207;
    static constexpr std::uint32_t kLastLine = 20208;
    static constexpr std::uint32_t kLines = 20209;
    static constexpr std::uint32_t kSync = 20210;
    static constexpr std::uint32_t kMissing = 20211;
    static constexpr std::uint32_t kCancel = 20212;
    static constexpr std::uint32_t kNoChannel = 20213;
    static constexpr std::uint32_t kCancelled = 20214;
    static constexpr std::uint32_t kSummary = 20219;

    explicit WChannelTestPreview(WMchMultiChannel& page);
    ~WChannelTestPreview() override;

    bool Running() const { return running_ != nullptr; }
    // The result shown last.
    const GChannelTest::Result& Result() const { return result_; }
    QTreeWidget* Channels() const { return channels_; }
    void Cancel();

protected:
    void Refresh() override;

private:
    struct Job;
    void Start(std::shared_ptr<const std::string> program);
    void Show(const GChannelTest::Result& result);
    void Finished(std::uint64_t generation, const GChannelTest::Result& result);
    void StopRunning();

    WMchMultiChannel& multiChannelPage_;
    QTreeWidget* channels_ = nullptr;
    QLabel* summary_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    GChannelTest::Result result_;
    std::shared_ptr<Job> running_;
    QThread* thread_ = nullptr;
    std::uint64_t generation_ = 0;
};
