#pragma once
// The Qt application object the library's windows need. A Qt host has one; for any other host
// the library makes one on first use and keeps it until the process ends.

class LibraryApplication {
public:
    // True when widgets can be shown: an application object exists or could be made. False when
    // the host runs a non-widget Qt application, or when there is no display to show on and no
    // Qt platform was chosen (QT_QPA_PLATFORM), so that the library declines instead of ending
    // the host process.
    static bool Ensure();
};
