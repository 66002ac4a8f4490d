#pragma once
// The colour table of the backplot and the CNC calculator as the host fills it at its start: 83
// named colours with their colour numbers, factory colours, whether their opacity may be edited,
// and the text number under which the backplot colours page lists them (0: not listed).

#include "interface/EditorConfig.h"

#include <span>

std::span<const EcInspectColor> InspectColorTable();
