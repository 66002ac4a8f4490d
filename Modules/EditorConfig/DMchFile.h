#pragma once
// The load and save page of a machine type: default folders, the default and additional file
// extensions (and whether the editor registers them), the autosave interval, the line-end type
// and the handling of UNICODE files. The values live in section LOADSAVE of the current machine
// type. Showing or leaving the page marks the host's machine types as changed, so that the host
// takes up new extensions.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <string>
#include <string_view>

class DMchFile : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1046;

    DMchFile();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The default extension as stored: trimmed, without one leading '.', cut to what the file
    // keeps, and without characters that may not stand in a file name. Letter case stays.
    static std::string CleanDefaultExtension(std::string_view typed);

private:
    void BrowseFolder(int edit);
    void ExcludeOther(int clicked, int other);
};
