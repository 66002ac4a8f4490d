#include "platform/LogSink.h"

#include <cstring>
#include <mutex>
#include <string>

namespace platform {

namespace {
std::mutex sinkMutex;
LogSink::Function sinkFunction = nullptr; // guarded by sinkMutex
void* sinkContext = nullptr;
} // namespace

LogSink::Function LogSink::Set(Function function, void* context)
{
    std::lock_guard lock(sinkMutex);
    Function previous = sinkFunction;
    sinkFunction = function;
    sinkContext = context;
    return previous;
}

void* LogSink::Context()
{
    std::lock_guard lock(sinkMutex);
    return sinkContext;
}

void LogSink::Write(std::string_view line)
{
    // A sink that writes a file may itself log (a refused log file); that line is dropped
    // rather than looping.
    thread_local bool inSink = false;
    if (inSink)
        return;
    Function function;
    void* context;
    {
        std::lock_guard lock(sinkMutex);
        function = sinkFunction;
        context = sinkContext;
    }
    if (!function)
        return;
    inSink = true;
    function(line, context);
    inSink = false;
}

void LogSink::Report(std::string_view what, std::string_view path, int error)
{
    std::string line(what);
    line += ": ";
    line += path;
    if (error != 0) {
        line += ": ";
        char buffer[128];
        line += ::strerror_r(error, buffer, sizeof buffer); // the GNU form returns the text
    }
    Write(line);
}

} // namespace platform
