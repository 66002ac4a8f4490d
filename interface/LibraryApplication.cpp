#include "interface/LibraryApplication.h"

#include "controls/UiServices.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

bool DisplayAvailable()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace

bool LibraryApplication::Ensure()
{
    if (!QCoreApplication::instance()) {
        if (!DisplayAvailable())
            return false;
        static int argc = 1;
        static char name[] = "EditorConfig";
        static char* argv[] = {name, nullptr};
        // Kept until the process ends and never destroyed: when static destructors run, Qt's own
        // globals are already gone, and destroying the application then crashes the host.
        static_cast<void>(std::make_unique<QApplication>(argc, argv).release());
    }
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    static const bool hooked = [] {
        UiServices::InstallMessageBoxHook();
        return true;
    }();
    return hooked;
}
