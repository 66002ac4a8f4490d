#pragma once
// The base of the page previews: a panel put below a page's controls that shows the effect of
// the page's current controls on an NC program. It carries the program (the sample of the
// installation that fits the current machine type, or one the user picks with its button),
// watches every control of the page and refreshes once in the next turn of the event loop after
// any number of edits. A preview reads controls only: it writes no setting and no file.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class DialogForm;
class MachineType;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;
class WEditorConfigBase;

class WPagePreview : public QWidget {
    Q_OBJECT
public:
    // Message numbers of the previews' texts.
    static constexpr std::uint32_t kPreviewWith = 20200;
    static constexpr std::uint32_t kTestOnProgram = 20201;
    static constexpr std::uint32_t kNoProgram = 20215;
    static constexpr std::uint32_t kProgramFilter = 20216;
    static constexpr std::uint32_t kAllFiles = 20217;
    static constexpr std::uint32_t kFirstLines = 20218;
    // Programs larger than this are not read for a preview.
    static constexpr std::size_t kMaxProgramBytes = std::size_t(256) << 20;

    // Puts the preview below the controls of page (whose form exists) and watches them.
    // pickText is the message number of the pick button ("Preview with...").
    WPagePreview(WEditorConfigBase& page, std::uint32_t pickText);
    ~WPagePreview() override;

    // The program the preview shows (8-bit text) and its file name.
    const std::string& Program() const { return *program_; }
    // The same text, kept alive for work off the user-interface thread.
    std::shared_ptr<const std::string> SharedProgram() const { return program_; }
    QString ProgramName() const;
    // The first maxLines lines of the program, and whether that is all of it.
    std::string ProgramHead(std::size_t maxLines, bool* whole = nullptr) const;
    // Uses the program at path instead of the sample; false when it cannot be read.
    bool UseProgram(const std::string& path);
    // Refreshes at once (edits refresh in the next turn of the event loop).
    void RefreshNow();
    // How often the preview has refreshed.
    int Refreshes() const { return refreshes_; }

protected:
    virtual void Refresh() = 0;
    // Whether the sample fits the current machine type; otherwise it is the ISO milling sample.
    virtual bool FollowsMachineType() const { return true; }
    DialogForm& Form() const;
    WEditorConfigBase& Page() const { return page_; }
    QVBoxLayout* Body() const { return body_; }
    void ScheduleRefresh();
    void showEvent(QShowEvent* event) override;

private:
    void WatchControls();
    // Takes the sample fitting the current machine type unless the user picked a program.
    void FollowMachineType();
    void PickProgram();

    WEditorConfigBase& page_;
    QLabel* name_ = nullptr;
    QPushButton* pick_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QTimer* timer_ = nullptr;
    std::shared_ptr<const std::string> program_ = std::make_shared<const std::string>();
    std::string path_;
    bool picked_ = false;
    int refreshes_ = 0;
};
