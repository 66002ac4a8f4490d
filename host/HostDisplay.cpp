#include "host/HostDisplay.h"

#include <cstdlib>
#include <string_view>

namespace {

bool IsSet(const char* value)
{
    return value != nullptr && *value != '\0';
}

// The platform Qt will load: the first of QT_QPA_PLATFORM's fallback list ("xcb;wayland"),
// without its options ("offscreen:size=800x600"). Empty when none is named.
std::string_view PlatformName(const char* variable)
{
    if (!IsSet(variable))
        return {};
    std::string_view name(variable);
    name = name.substr(0, name.find(';'));
    return name.substr(0, name.find(':'));
}

} // namespace

bool HostDisplay::IsReal(const Environment& environment)
{
    const std::string_view platform = PlatformName(environment("QT_QPA_PLATFORM"));
    if (platform == "offscreen" || platform == "minimal")
        return false;
    // Frame-buffer and remote platforms (linuxfb, eglfs, vnc) show windows without a display server.
    const bool desktop = platform.empty() || platform == "xcb" || platform.starts_with("wayland");
    if (!desktop)
        return true;
    return IsSet(environment("DISPLAY")) || IsSet(environment("WAYLAND_DISPLAY"));
}

bool HostDisplay::IsReal()
{
    return IsReal([](const char* name) -> const char* { return std::getenv(name); });
}
