/*
 * Sends the settings core's log lines to standard error and, once Install has named a folder,
 * appends each line with a local-time stamp to the log file there. logFile is shared state:
 * Install sets it and every write reads it.
 */
#include "host/HostLog.h"

#include "platform/FileSystem.h"
#include "platform/LogSink.h"

#include <cstdio>
#include <ctime>
#include <string_view>

namespace {

std::string logFile;

void Write(std::string_view line, void*)
{
    std::fprintf(stderr, "VELMOEdit: %.*s\n", static_cast<int>(line.size()), line.data());
    if (logFile.empty())
        return;
    char stamp[32] = {};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // If local time cannot be had, the stamp stays empty and the line is written without one.
    if (::localtime_r(&now, &local))
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S ", &local);
    // Append does not log, so a log file that cannot be written does not loop.
    platform::FileSystem::Append(logFile, std::string(stamp) + std::string(line) + "\n");
}

} // namespace

void HostLog::Install(const std::string& logFolder)
{
    logFile = logFolder.empty() ? std::string() : logFolder + "/" + kFileName;
    platform::LogSink::Set(&Write);
}

const std::string& HostLog::File() { return logFile; }
