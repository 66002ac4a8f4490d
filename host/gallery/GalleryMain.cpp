// ec-gallery: renders the setup window's pages and the library's dialogs to PNG files, on Qt's
// offscreen platform, for an installation. It plays the host like VELMOEdit (same settings record,
// machine types and texts) but runs the library's code in its own process, since the library's
// exports show windows rather than pictures.
//
//   ec-gallery OUTPUT-FOLDER [--install DIR] [--language CODE]
#include "Modules/EditorConfig/SetupCalls.h"
#include "Modules/EditorConfig/SetupGallery.h"
#include "host/HostDncSettings.h"
#include "host/HostMachineTypes.h"
#include "host/HostMessages.h"
#include "host/HostSettings.h"
#include "platform/HostEnvironment.h"
#include "support/MessageTable.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The offscreen platform says on every shown window that it cannot pass size hints on; that
// says nothing about the pictures and would bury the list of files.
QtMessageHandler previousHandler = nullptr;

void DropPlatformChatter(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    std::string output;
    std::string install;
    std::string language;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--install" && i + 1 < argc)
            install = argv[++i];
        else if (argument == "--language" && i + 1 < argc)
            language = argv[++i];
        else if (output.empty() && argument.rfind("--", 0) != 0)
            output = argument;
        else {
            std::fprintf(stderr, "usage: ec-gallery OUTPUT-FOLDER [--install DIR] [--language CODE]\n");
            return 2;
        }
    }
    if (output.empty() || install.empty()) {
        std::fprintf(stderr, "usage: ec-gallery OUTPUT-FOLDER --install DIR [--language CODE]\n");
        return 2;
    }
    // A screen large enough for the whole window also at 150 or 200 % (QT_SCALE_FACTOR), so that
    // each picture shows the page whole rather than the part a small screen leaves.
    QTemporaryFile screen(QDir::tempPath() + "/ec-gallery-screen-XXXXXX.json");
    if (screen.open()) {
        screen.write(R"({"screens": [{"name": "gallery", "x": 0, "y": 0, "width": 3840, "height": 2400,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screen.flush();
        ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen.fileName().toStdString()).c_str(), 1);
    } else {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    previousHandler = qInstallMessageHandler(DropPlatformChatter);
    QApplication application(argc, argv);
    platform::HostEnvironment::SetExecutablePath(install + "/VELMOEdit");

    HostMessages messages;
    if (!messages.Load(install, language.empty() ? "us" : language)) {
        std::fprintf(stderr, "ec-gallery: no message file in %s/Msg\n", install.c_str());
        return 1;
    }
    MessageTable::Host().Bind(*messages.Table());
    auto settings = std::make_unique<EcSettings>();
    HostSettings::Load(*settings, install, messages.Code());
    HostMachineTypes machineTypes;
    machineTypes.LoadAll();
    machineTypes.FillRecord(*settings);
    settings->databaseColumnShown = settings->DISABLEVAULTRA ? 0 : 1;
    HostDncSettings dnc;
    SetupCalls::Bind(settings.get(), settings->DISABLEDNC ? nullptr : &dnc);

    const std::vector<std::string> files = SetupGallery::Render(output);
    for (const std::string& file : files)
        std::printf("%s\n", file.c_str());
    return files.empty() ? 1 : 0;
}
