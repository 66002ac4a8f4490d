#pragma once
// The multi-channel page of a machine type: whether the editor offers its multi-channel view,
// and how it finds channel starts, channel ends and synchronisation commands, either by one of
// the presets or by three patterns of the user's own. The patterns are tried live on a test
// line, which the page keeps straight in the machine-type file (TESTVALUE).

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <string>
#include <string_view>

class ChannelDetection;

class WMchMultiChannel : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1105;

    WMchMultiChannel();

    void LoadSettings() override;
    bool SaveSettings() override;
    // The live test: enabling, then the results on the test line.
    void UpdateControls() override;

    // What the test shows for line: the channel start and end result ...
    static std::string StartEndResult(const ChannelDetection& set, std::string_view line);
    // ... and the synchronisation result (text 315, or the channels named, "1,2").
    static std::string SyncResult(ChannelDetection& set, std::string_view line);

    // The detection the controls describe now, as BuildChannelDetection takes it (triggers in
    // stored form); the channel test runs it.
    struct Detection {
        int mode = 0;
        bool syncByChannelNumbers = false;
        std::string start;
        std::string sync;
        std::string end;
    };
    Detection CurrentDetection() const;

private:
    // The stored form of a pattern field: "2:" or "1:" and its text.
    std::string StoredTrigger(int control) const;
};
