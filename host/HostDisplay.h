#pragma once
// Whether the host runs where a person can see and answer its windows. Qt's offscreen and minimal
// platforms draw into memory only, and the desktop platforms need a display server: a prompt shown
// on any of these would wait for an answer that never comes.

#include <functional>

class HostDisplay {
public:
    // Looks an environment variable up; null when it is not set.
    using Environment = std::function<const char*(const char* name)>;

    // True when windows the host shows can be seen: the Qt platform that will be used is not
    // offscreen or minimal, and a desktop platform (xcb, wayland or the default) has a display.
    static bool IsReal(const Environment& environment);
    static bool IsReal();
};
