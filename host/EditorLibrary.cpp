/*
 * Opens the settings library and binds its five exports in turn, storing the reason for any
 * failure in error_.
 */
#include "host/EditorLibrary.h"

template <typename Function>
bool EditorLibrary::Find(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(library_.Symbol(name));
    if (!function)
        error_ = std::string("the library has no function ") + name;
    return function != nullptr;
}

bool EditorLibrary::Load(std::string_view path)
{
    if (!library_.Open(path)) {
        error_ = library_.LastError();
        return false;
    }
    // The && chain stops at the first missing export, so the exports after it stay null and error_
    // names that export.
    return Find(DllInit, "DllInit") && Find(DllVersion, "DllVersion") && Find(RunSetup, "RunSetup") &&
           Find(CheckCfgPass, "CheckCfgPass") && Find(Run5AxisMchSetup, "Run5AxisMchSetup");
}
