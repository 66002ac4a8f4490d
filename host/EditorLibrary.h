#pragma once
// The settings library as the host loads it: the shared library and its five exports.

#include "interface/EditorConfig.h"
#include "platform/DynamicLibrary.h"

#include <string>
#include <string_view>

class EditorLibrary {
public:
    static constexpr char kFileName[] = "libEditorConfig.so";

    // Loads the library at path and looks up the five exports. False (with Error() saying why)
    // when it does not load or lacks an export.
    bool Load(std::string_view path);
    const std::string& Error() const { return error_; }

    EcDllInitExport DllInit = nullptr;
    EcDllVersionExport DllVersion = nullptr;
    EcRunSetupExport RunSetup = nullptr;
    EcCheckCfgPassExport CheckCfgPass = nullptr;
    EcRun5AxisMchSetupExport Run5AxisMchSetup = nullptr;

private:
    template <typename Function>
    bool Find(Function& function, const char* name);

    platform::DynamicLibrary library_;
    std::string error_;
};
