#pragma once
// The code page conversion lives in platform/ (file names need it there); older includes
// find it here.

#include "platform/Windows1252.h"

using platform::Windows1252;
