#pragma once
// The External commands page: the two programs the editor can run on the file being edited,
// each with its menu title, program file, parameters and output file. The commands live in the
// settings record and in section EXTCMD of the global settings file.

#include "Modules/EditorConfig/WEditorConfigBase.h"

#include <cstdint>
#include <string>
#include <string_view>

struct EcExternalCommand;

class DExternalCmd : public WEditorConfigBase {
    Q_OBJECT
public:
    static constexpr int kTemplate = 1102;
    static constexpr int kCommandCount = 2;

    DExternalCmd();

    void LoadSettings() override;
    bool SaveSettings() override;
    void SetDefaults() override;
    void UpdateControls() override;

    // The parameters as the host runs them: every word that holds a placeholder ($PATH, $FILE,
    // $OUTFILE, any case) enclosed in double quotes unless it already starts with one, the words
    // separated by one blank.
    static std::string QuoteParameters(std::string_view parameters);
    // 0: not offered (no title or no program); 1: with an output file; 2: without.
    static std::int32_t StateOf(const EcExternalCommand& command);

private:
    void ChooseProgram(int command);
};
