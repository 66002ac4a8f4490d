#pragma once
// Switches the calling thread to the C locale for its lifetime and restores the thread's
// previous locale afterwards. Pattern matching runs in the C locale so that text bytes of the
// 8-bit code page are single characters whatever locale the process has set.

#include <locale.h>

class GCLocaleScope {
public:
    GCLocaleScope();
    ~GCLocaleScope();
    GCLocaleScope(const GCLocaleScope&) = delete;
    GCLocaleScope& operator=(const GCLocaleScope&) = delete;

private:
    locale_t previous_ = nullptr;
};
