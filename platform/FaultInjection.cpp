#include "platform/FaultInjection.h"

namespace platform {

namespace {
// Plain statics: the hooks are for single-threaded tests.
int writeCountdown = 0;    // > 0: the write call that brings it to 0 fails
bool failFlush = false;
bool failRename = false;
bool failMove = false;
int failReadOpens = 0;     // opens for reading still to fail
long diskBudget = -1;      // bytes that may still be written; -1 = unlimited
int lockError = 0;         // errno of every lock attempt; 0 = off
} // namespace

void FaultInjection::FailNthWrite(int n) { writeCountdown = n > 0 ? n : 0; }
void FaultInjection::FailFlush(bool on) { failFlush = on; }
void FaultInjection::FailRename(bool on) { failRename = on; }
void FaultInjection::FailMove(bool on) { failMove = on; }
void FaultInjection::FailNextReadOpens(int n) { failReadOpens = n > 0 ? n : 0; }
void FaultInjection::DiskFullAfter(long bytes) { diskBudget = bytes < 0 ? -1 : bytes; }

void FaultInjection::FailLocks(int error) { lockError = error; }
int FaultInjection::LockError() { return lockError; }

void FaultInjection::Reset()
{
    lockError = 0;
    writeCountdown = 0;
    failFlush = false;
    failRename = false;
    failMove = false;
    failReadOpens = 0;
    diskBudget = -1;
}

bool FaultInjection::ShouldFailWrite()
{
    if (writeCountdown <= 0)
        return false;
    return --writeCountdown == 0; // fires once, then stays disarmed
}

bool FaultInjection::ShouldFailFlush() { return failFlush; }
bool FaultInjection::ShouldFailRename() { return failRename; }
bool FaultInjection::ShouldFailMove() { return failMove; }

bool FaultInjection::ShouldFailReadOpen()
{
    if (failReadOpens <= 0)
        return false;
    --failReadOpens;
    return true;
}

long FaultInjection::DiskFullBudget() { return diskBudget; }

void FaultInjection::ConsumeDiskBudget(long bytes)
{
    if (diskBudget < 0 || bytes <= 0)
        return;
    diskBudget = bytes >= diskBudget ? 0 : diskBudget - bytes;
}

} // namespace platform
