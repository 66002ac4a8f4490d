// A plug-in that accepts any message table (and refuses to run without one) but exports
// nothing else.

#include "support/MessageTable.h"

extern "C" {

__attribute__((visibility("default"))) int DllInit(const EcMessageTable* table)
{
    return table && table->texts ? 0 : 11;
}

} // extern "C"
