#include "host/ui/HostNotice.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

QApplication* HostNotice::Application(bool realDisplay)
{
    if (!QCoreApplication::instance() && realDisplay) {
        static int argc = 1;
        static char name[] = "VELMOEdit";
        static char* argv[] = {name, nullptr};
        // Never destroyed, like the one the library would make: by the time static destructors
        // run, Qt's own globals are gone.
        static_cast<void>(std::make_unique<QApplication>(argc, argv).release());
    }
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

void HostNotice::Show(Kind kind, const std::string& caption, const std::string& text) const
{
    std::fprintf(stderr, "VELMOEdit: %s\n", text.c_str());
    if (!realDisplay_ || !Application(true))
        return;
    QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::Warning,
                    QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    box.exec();
}
