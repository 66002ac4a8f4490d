#pragma once
// A dialog template as data: its number, the window title of a dialog and the table of its
// controls. DialogBuilder makes the widgets from it.

#include "controls/ControlTemplate.h"

#include <cstdint>
#include <span>

struct DialogTemplate {
    int number = 0;
    const char* title = "";         // window title of a dialog; pages have none
    std::uint32_t titleCaption = 0; // message number that replaces the title
    std::span<const ControlTemplate> controls;
};
