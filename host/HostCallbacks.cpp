/*
 * Turns the library's window messages into lines on standard error. Table hands the library static
 * functions whose context is this object; each one recovers the object through Of and records its
 * line with Report. Requests gets every reported line, and Posted gets only the open-file and
 * tool-library requests, to be acted on after the setup returns. The object must outlive every use
 * of the table, since the table holds its address.
 */
#include "host/HostCallbacks.h"

#include "store/MachineType.h"

#include <cstdio>
#include <cstring>

namespace {

// Formats a message number or command as upper-case hex, e.g. 255 as "0xFF"; the 24-byte buffer
// holds any unsigned long.
std::string Hex(std::uintptr_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

// A null type prints as (none), so a message about no type still reads.
std::string NameOf(const MachineType* type)
{
    return type ? "\"" + type->GENERAL.DESCRIPTION + "\"" : "(none)";
}

} // namespace

EcHostCallbacks HostCallbacks::Table()
{
    EcHostCallbacks table;
    table.context = this;
    table.machineTypeRemoved = &HostCallbacks::MachineTypeRemoved;
    table.helpTopic = &HostCallbacks::HelpTopic;
    table.applicationHelp = &HostCallbacks::ApplicationHelp;
    table.openFile = &HostCallbacks::OpenFile;
    table.toolLibrary = &HostCallbacks::ToolLibrary;
    return table;
}

// Each line goes to standard error first and is then kept, in call order, for Requests.
void HostCallbacks::Report(std::string line)
{
    std::fprintf(stderr, "VELMOEdit: %s\n", line.c_str());
    requests_.push_back(std::move(line));
}

void HostCallbacks::MachineTypeRemoved(void* context, void* /*window*/, MachineType* type, std::intptr_t value)
{
    Of(context).Report("message " + Hex(kEcMsgMachineTypeRemoved) + ": machine type " + NameOf(type) +
                       " removed (value " + std::to_string(value) + "); the database no longer stores it");
}

std::intptr_t HostCallbacks::HelpTopic(void* context, const char* topic, std::uintptr_t command)
{
    HostCallbacks& host = Of(context);
    const std::string asked = topic ? topic : "";
    host.Report("message " + Hex(kEcMsgHelpTopic) + ": help topic \"" + asked + "\", command " + Hex(command));
    // Without a shower, every request counts as handled once it has been reported.
    if (host.showHelp_ && !host.showHelp_(asked))
        return 0; // not shown: the library falls back to the application's help
    return kEcHelpTopicHandled;
}

void HostCallbacks::ApplicationHelp(void* context, const char* topic, std::uintptr_t command)
{
    Of(context).Report(std::string("application help \"") + (topic ? topic : "") + "\", command " + Hex(command));
}

void HostCallbacks::OpenFile(void* context, const EcOpenFileRequest* request)
{
    // A null request is dropped without any report.
    if (!request)
        return;
    // strnlen bounds the read to the path array, so a path that fills it with no terminator is
    // still read within it.
    const std::string path(request->path, strnlen(request->path, sizeof request->path));
    HostCallbacks& host = Of(context);
    host.Report("message " + std::to_string(kEcMsgOpenFile) + ": open \"" + path + "\" in the editor");
    host.posted_.push_back("open file \"" + path + "\"");
}

void HostCallbacks::ToolLibrary(void* context, MachineType* type, void* /*setupWindow*/)
{
    HostCallbacks& host = Of(context);
    host.Report("message " + std::to_string(kEcMsgToolLibrary) + ": tool library of machine type " + NameOf(type));
    host.posted_.push_back("tool library of " + NameOf(type));
}
