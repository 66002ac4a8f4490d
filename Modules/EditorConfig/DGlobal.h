#pragma once
// The General page: the editor's window and file behaviour switches, tab width, line feeds, the
// file-size unit, the recent-files list, the user-interface language and whether all users share
// one settings file. The values live in the settings record and in the global settings file
// (SYSTEM, GLOBAL/LANGUAGE); the sharing switch lives in the shared settings file of the
// installation folder.

#include "Modules/EditorConfig/WEditorConfigBase.h"
#include "store/IniFile.h"
#include "support/ScanLanguages.h"

#include <cstdint>
#include <vector>

class DGlobal : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1033;

    DGlobal();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;

    // The recent-list item a stored RECENTLISTSIZE selects (items "4", "8" .. "32").
    static int RecentListIndexOf(std::int32_t size);
    // Whether the sharing check box is locked (per-user settings, shared file read-only).
    bool SharedFileLocked() const { return sharedFileLocked_; }

private:
    void FillLanguageList();
    void LoadSharingState();
    void SaveLanguage(IniFile& document) const;
    void SaveSharing();

    std::vector<LanguageEntry> languages_;
    IniFile sharedSettings_;
    bool sharedFileLocked_ = false;
};
