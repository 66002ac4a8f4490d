#pragma once
// The host's answers to the library's window messages. The editor would show a help topic, open
// a file or its tool library; this host reports each request on standard error, and keeps the
// posted ones (open file, tool library) to act on after the setup has returned.

#include "interface/EditorConfig.h"

#include <functional>
#include <string>
#include <vector>

class HostCallbacks {
public:
    // The callback table that reports to this object.
    EcHostCallbacks Table();

    const std::vector<std::string>& Requests() const { return requests_; }
    // The posted requests, reported once the setup has returned.
    const std::vector<std::string>& Posted() const { return posted_; }

    // Shows a help topic's page; false when it could not. Without one, help requests are only
    // reported on standard error.
    using HelpShower = std::function<bool(const std::string& topic)>;
    void SetHelpShower(HelpShower shower) { showHelp_ = std::move(shower); }

private:
    static HostCallbacks& Of(void* context) { return *static_cast<HostCallbacks*>(context); }
    static void MachineTypeRemoved(void* context, void* window, MachineType* type, std::intptr_t value);
    static std::intptr_t HelpTopic(void* context, const char* topic, std::uintptr_t command);
    static void ApplicationHelp(void* context, const char* topic, std::uintptr_t command);
    static void OpenFile(void* context, const EcOpenFileRequest* request);
    static void ToolLibrary(void* context, MachineType* type, void* setupWindow);

    void Report(std::string line);

    std::vector<std::string> requests_;
    std::vector<std::string> posted_;
    HelpShower showHelp_;
};
