/*
 * Routes every message box through one process-wide handler pointer that Install swaps without
 * locking. While no handler is set, the box is written to standard error as "caption: text" and
 * reported as OK, so callers carry on as if the user had confirmed.
 */
#include "support/MessageBoxHook.h"

#include <cstdio>

namespace {

constexpr int kOkButton = 1;

int WriteToStandardError(const char* text, const char* caption, unsigned /*style*/)
{
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
    return kOkButton;
}

MessageBoxHook::Handler installed = nullptr;

} // namespace

MessageBoxHook::Handler MessageBoxHook::Install(Handler handler)
{
    Handler previous = installed;
    installed = handler;
    return previous;
}

int MessageBoxHook::Show(const char* text, const char* caption, unsigned style)
{
    return (installed ? installed : WriteToStandardError)(text, caption, style);
}
