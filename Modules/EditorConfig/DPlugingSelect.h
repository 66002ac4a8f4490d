#pragma once
// The modules page: switches the editor's optional modules off and on, sets the configuration
// password that guards the setup window, and chooses the folder of the machine-type files. The
// host applies the switches and the folder only at its next start, so changing them sets the
// restart notice.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <string>

class DPlugingSelect : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1064;
    // Longest password the page stores (the record's field holds one more byte).
    static constexpr std::size_t kPasswordLength = 15;
    // Longest types folder the page stores.
    static constexpr std::size_t kFolderLength = 1022;

    DPlugingSelect();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The stored form of a typed password: at most 15 characters, trimmed, upper case.
    static std::string StoredPassword(std::string_view typed);

private:
    bool ModuleSwitchesChanged(const EcSettings& settings) const;
    void SavePassword(EcSettings& settings) const;
    void SaveTypesFolder(EcSettings& settings) const;
    void ChooseFolder();
};
