// A plug-in that accepts the message table, exports a folder picker with the contract of
// FileDirSelector, and lets the tests see what it was given.

#include "support/FileDirSelector.h"
#include "support/MessageTable.h"

#include <cstring>

namespace {

const EcMessageTable* receivedTable = nullptr;
int lastArguments[3] = {-1, -1, -1};

} // namespace

extern "C" {

__attribute__((visibility("default"))) int DllInit(const EcMessageTable* table)
{
    receivedTable = table;
    return 0;
}

__attribute__((visibility("default"))) const EcMessageTable* ReceivedTable()
{
    return receivedTable;
}

__attribute__((visibility("default"))) void LastSelectArguments(int* arguments)
{
    std::memcpy(arguments, lastArguments, sizeof lastArguments);
}

// Chooses "/chosen/folder" unless the buffer holds "cancel", which answers 0, or
// "two", which answers 2 after writing into the buffer.
__attribute__((visibility("default"))) int SelectDirectory(char* path, int first, int second, int third)
{
    lastArguments[0] = first;
    lastArguments[1] = second;
    lastArguments[2] = third;
    if (std::strcmp(path, "cancel") == 0)
        return 0;
    std::strcpy(path, "/chosen/folder");
    return std::strcmp(path, "two") == 0 ? 2 : 1;
}

} // extern "C"
