/*
 * Wraps one dlopen handle: Open loads a library and drops any held before, Symbol looks names up
 * in it, and the handle is closed by Close, by the destructor, or when a move assignment replaces
 * it.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <utility>

namespace platform {

DynamicLibrary::~DynamicLibrary()
{
    Close();
}

// Nulling other's handle stops its destructor from closing the library this object now owns.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), lastError_(std::move(other.lastError_))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        Close();
        handle_ = std::exchange(other.handle_, nullptr);
        lastError_ = std::move(other.lastError_);
    }
    return *this;
}

bool DynamicLibrary::Open(std::string_view path)
{
    Close();
    lastError_.clear();
    std::string terminated(path);
    // A string_view may hold a NUL that c_str would cut the path at; such a path is refused, as is
    // an empty one.
    if (terminated.empty() || terminated.find('\0') != std::string::npos) {
        lastError_ = "invalid library path";
        return false;
    }
    handle_ = ::dlopen(terminated.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* reason = ::dlerror();
        lastError_ = reason ? reason : "dlopen failed";
        return false;
    }
    return true;
}

void DynamicLibrary::Close()
{
    if (handle_) {
        ::dlclose(handle_);
        handle_ = nullptr;
    }
}

void* DynamicLibrary::Symbol(const char* name) const
{
    if (!handle_ || !name)
        return nullptr;
    ::dlerror(); // clear a stale error so a null symbol is told apart from a failure
    return ::dlsym(handle_, name);
}

} // namespace platform
