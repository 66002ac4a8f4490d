// The five exports of the library. Each is a C function that lets no exception out: a failure
// inside reads as a refusal (11, false) or as a setup that changed nothing.
#include "interface/EditorConfig.h"

#include "Modules/EditorConfig/SetupCalls.h"
#include "interface/LibraryApplication.h"
#include "support/MessageTable.h"

extern "C" {

EC_API int32_t DllInit(const EcMessageTable* table)
{
    try {
        return MessageTable::Host().Init(table);
    } catch (...) {
        return EC_INIT_REFUSED;
    }
}

EC_API int32_t DllVersion(void)
{
    return EC_DLL_VERSION;
}

EC_API int32_t RunSetup(int32_t startPage, MachineType** resultList, int32_t* resultCount, EcSettings* settings,
                        EcDncSettings* dnc)
{
    try {
        if (LibraryApplication::Ensure())
            SetupCalls::RunSetup(startPage, resultList, resultCount, settings, dnc);
    } catch (...) {
    }
    return 0;
}

EC_API bool CheckCfgPass(const char* password)
{
    try {
        return password && LibraryApplication::Ensure() && SetupCalls::CheckCfgPass(password);
    } catch (...) {
        return false;
    }
}

EC_API bool Run5AxisMchSetup(char* fiveAxis, EcSettings* settings)
{
    try {
        return fiveAxis && LibraryApplication::Ensure() && SetupCalls::Run5AxisMchSetup(fiveAxis, settings);
    } catch (...) {
        return false;
    }
}

} // extern "C"
