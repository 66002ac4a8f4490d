#pragma once
// Where the settings core reports what it could not do: a dropped write, a refused file, a
// write made without a lock, a fallback of the configuration root. The user sees no message
// box for these; the host shows the lines on standard error and keeps them in a file.
// Without a sink installed the lines go nowhere.

#include <string_view>

namespace platform {

class LogSink {
public:
    using Function = void (*)(std::string_view line, void* context);

    // Installs the sink (nullptr removes it). Returns the previous one.
    static Function Set(Function function, void* context = nullptr);
    static void* Context();

    // One line, without a line end.
    static void Write(std::string_view line);
    // "what: path: reason", reason from an errno value when it is not 0.
    static void Report(std::string_view what, std::string_view path, int error = 0);
};

} // namespace platform
