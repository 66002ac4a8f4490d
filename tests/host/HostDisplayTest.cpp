// When the host may show a window that waits for a person: a table of environments.
#include "host/HostDisplay.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

struct DisplayCase {
    // A null field leaves that variable unset, unlike an empty string.
    const char* platform; // QT_QPA_PLATFORM, null: not set
    const char* display;  // DISPLAY
    const char* wayland;  // WAYLAND_DISPLAY
    bool real;
};

// With no platform named, or an empty one, a non-empty DISPLAY or WAYLAND_DISPLAY counts, but
// empty ones do not. Offscreen and minimal never count, even with options after ":" or with a
// display set. xcb and wayland need their display variable. vnc and linuxfb count without any
// display.
constexpr DisplayCase kCases[] = {
    {nullptr, nullptr, nullptr, false},
    {nullptr, ":0", nullptr, true},
    {nullptr, nullptr, "wayland-0", true},
    {nullptr, "", "", false},
    {"offscreen", ":0", nullptr, false},
    {"offscreen:size=1366x768", ":0", "wayland-0", false},
    {"minimal", ":0", nullptr, false},
    {"xcb", ":0", nullptr, true},
    {"xcb", nullptr, nullptr, false},
    {"wayland", nullptr, "wayland-0", true},
    {"wayland-egl", nullptr, nullptr, false},
    {"xcb;offscreen", nullptr, nullptr, false},
    {"offscreen;xcb", ":0", nullptr, false},
    {"vnc", nullptr, nullptr, true},
    {"linuxfb:fb=/dev/fb0", nullptr, nullptr, true},
    {"", ":1", nullptr, true},
};

TEST(HostDisplayTest, OnlyAPlatformThatShowsWindowsWhereSomeoneCanAnswerCounts)
{
    for (const DisplayCase& c : kCases) {
        std::map<std::string, const char*> environment{
            {"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}};
        // IsReal asks a lookup function for variables instead of reading the process environment.
        // A name missing from the map and a null value both come back as null, meaning unset.
        const bool real = HostDisplay::IsReal([&environment](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second;
        });
        EXPECT_EQ(real, c.real) << "QT_QPA_PLATFORM=" << (c.platform ? c.platform : "(unset)")
                                << " DISPLAY=" << (c.display ? c.display : "(unset)")
                                << " WAYLAND_DISPLAY=" << (c.wayland ? c.wayland : "(unset)");
    }
}

} // namespace
