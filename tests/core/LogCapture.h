/*
 * Redirects the platform log sink into a list of lines from construction until destruction, which
 * sets back the earlier sink function; copying is deleted because the sink holds this object's
 * address.
 */
#pragma once
// Collects what the settings core logs while the object lives.

#include "platform/LogSink.h"

#include <string>
#include <string_view>
#include <vector>

class LogCapture {
public:
    LogCapture() { previous_ = platform::LogSink::Set(&Collect, this); }
    ~LogCapture() { platform::LogSink::Set(previous_, nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    // Whether some line contains every one of the words.
    bool Has(std::initializer_list<std::string_view> words) const
    {
        for (const std::string& line : lines_) {
            bool all = true;
            // An empty word list leaves all true, so any captured line matches; with no lines at
            // all Has is false.
            for (std::string_view word : words)
                all = all && line.find(word) != std::string::npos;
            if (all)
                return true;
        }
        return false;
    }
    void Clear() { lines_.clear(); }

private:
    static void Collect(std::string_view line, void* self)
    {
        // self is the this pointer that the constructor registered with the sink.
        static_cast<LogCapture*>(self)->lines_.emplace_back(line);
    }
    std::vector<std::string> lines_;
    platform::LogSink::Function previous_ = nullptr;
};
