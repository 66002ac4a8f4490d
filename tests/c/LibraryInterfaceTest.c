/* The library's exports called from C: the library is loaded with dlopen, the five functions are
 * looked up by name and called through the public header's C view. Run with the library's path
 * as the only argument. Prints one line per check and returns the number of failed checks.
 * Nothing here opens a window: a program without a user interface cannot answer one. */
#include "interface/EditorConfig.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void Check(int condition, const char* what)
{
    printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition)
        ++failures;
}

#define TABLE_SIZE 700
static const char* textsA[TABLE_SIZE];
static const char* textsB[TABLE_SIZE];

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    EcDllInitExport dllInit = (EcDllInitExport)dlsym(library, "DllInit");
    EcDllVersionExport dllVersion = (EcDllVersionExport)dlsym(library, "DllVersion");
    EcRunSetupExport runSetup = (EcRunSetupExport)dlsym(library, "RunSetup");
    EcCheckCfgPassExport checkCfgPass = (EcCheckCfgPassExport)dlsym(library, "CheckCfgPass");
    EcRun5AxisMchSetupExport run5Axis = (EcRun5AxisMchSetupExport)dlsym(library, "Run5AxisMchSetup");
    Check(dllInit && dllVersion && runSetup && checkCfgPass && run5Axis, "the five exports are found by name");
    Check(dlsym(library, "_ZN12MessageTable4HostEv") == NULL, "the library's own C++ symbols stay inside it");
    if (!dllInit || !dllVersion || !runSetup || !checkCfgPass || !run5Axis)
        return failures;

    Check(dllVersion() == EC_DLL_VERSION, "DllVersion before DllInit is 60136");
    Check(dllInit(NULL) == EC_INIT_REFUSED, "DllInit without a table refuses");

    /* A table without entry 687 is refused but stays bound: the first table wins. */
    EcMessageTable tableA = {textsA, TABLE_SIZE};
    EcMessageTable tableB = {textsB, TABLE_SIZE};
    textsB[687] = "***";
    Check(dllInit(&tableA) == EC_INIT_REFUSED, "DllInit with a table that lacks entry 687 refuses");
    Check(dllInit(&tableB) == EC_INIT_REFUSED, "a later table does not replace the first one");
    textsA[687] = "***";
    Check(dllInit(&tableB) == EC_INIT_ACCEPTED, "DllInit checks entry 687 of the first table again");
    textsB[687] = NULL;
    Check(dllInit(&tableB) == EC_INIT_ACCEPTED, "the first table is still the one that is bound");

    int32_t count = 1234;
    MachineType* list[EC_MACHINE_TYPE_LIST_SIZE];
    Check(runSetup(0, list, &count, NULL, NULL) == 0 && count == 1234,
          "RunSetup without a settings record returns 0 and leaves the count alone");
    Check(!checkCfgPass(NULL), "CheckCfgPass without a password is false");

    char buffer[EC_FIVE_AXIS_STRING_SIZE];
    strcpy(buffer, "not a machine");
    Check(!run5Axis(buffer, NULL) && strcmp(buffer, "not a machine") == 0,
          "Run5AxisMchSetup on a string that is no machine is false and leaves the buffer");
    Check(!run5Axis(NULL, NULL), "Run5AxisMchSetup without a buffer is false");

    Check(dllVersion() == 60136, "DllVersion after the calls is still 60136");
    return failures;
}
