// A plug-in that refuses every message table, as a plug-in without entry 687 would.

#include "support/MessageTable.h"

extern "C" {

__attribute__((visibility("default"))) int DllInit(const EcMessageTable*)
{
    return 11;
}

__attribute__((visibility("default"))) int Answer()
{
    return 42;
}

} // extern "C"
