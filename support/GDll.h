#pragma once
// A library of the editor loaded at run time from the "DLL" folder below a given folder,
// bound to this library's message table through its "DllInit" export.
//
// Names: a name ending in ".dll" (any case) stands for the platform's shared library of
// the same stem, "lib<stem>.so" ("FileDirSelector.dll" loads "libFileDirSelector.so");
// any other name is used as it stands. A name holding a path separator is refused, so
// nothing outside the DLL folder is loaded. With an empty folder the bare (mapped) name
// goes through the system's library search order.

#include "platform/DynamicLibrary.h"

#include <cstddef>
#include <string>
#include <string_view>

class GDll {
public:
    static constexpr std::size_t kMaxText = 1024; // name and folder are cut to this

    // Copies name and folder (null gives ""); loads nothing yet.
    GDll(const char* name, const char* folder, bool reportErrors);
    virtual ~GDll() = default;
    GDll(const GDll&) = delete;
    GDll& operator=(const GDll&) = delete;

    // Address of the exported function, or null. Loads the library on first use; a
    // library that does not load, has no DllInit or refuses the message table is unloaded
    // again and reported (when reporting) as not loadable; a missing function is reported
    // as such.
    void* GetFunction(const char* functionName);

    // The path that loading uses (see above); empty for a refused name.
    std::string LibraryPath() const;
    static std::string PlatformLibraryName(std::string_view name);

    // Runs the folder picker of "FileDirSelector.dll" below programFolder on path (a
    // buffer of 1025 bytes that holds the start folder and receives the chosen one).
    // True when the picker reports a chosen folder; the library is unloaded again.
    static bool SelectFolder(const char* programFolder, char* path, int flagA, int flagB);

private:
    bool Load();
    void Report(const std::string& text) const;

    std::string name_;
    std::string folder_;
    platform::DynamicLibrary module_;
    bool reportErrors_;
};
