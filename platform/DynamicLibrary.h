#pragma once
// A shared library loaded at run time (dlopen). The object owns the handle and closes
// it when it goes away; it can be moved but not copied. Nothing here throws.

#include <string>
#include <string_view>

namespace platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    ~DynamicLibrary();
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads the library at path (closing any library held before). A path without a '/'
    // goes through the system's search order; any other path is taken as it stands.
    // Symbols are bound at once and kept local to the library. False on failure; the
    // reason is in LastError().
    bool Open(std::string_view path);
    void Close();
    bool IsOpen() const { return handle_ != nullptr; }

    // Address of an exported symbol, or null when it is missing or nothing is loaded.
    void* Symbol(const char* name) const;

    // The system's description of the last failure of Open, empty after a success.
    const std::string& LastError() const { return lastError_; }

private:
    void* handle_ = nullptr;
    std::string lastError_;
};

} // namespace platform
