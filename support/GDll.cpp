/*
 * Resolves a library name to a file below the folder's DLL directory and opens it only when a
 * function is first asked for. The library stays open only if its DllInit accepts the host message
 * table. GetFunction drives Load, which relies on LibraryPath and PlatformLibraryName. Failures
 * reach the user only through Report, and only when the object was made with reportErrors.
 */
#include "support/GDll.h"

#include "platform/FileSystem.h"
#include "support/FileDirSelector.h"
#include "support/GString.h"
#include "support/MessageBoxHook.h"
#include "support/MessageTable.h"

namespace {

constexpr std::uint32_t kErrorCaption = 322;
constexpr char kWindowsSuffix[] = ".dll";
constexpr char kDllInitFunction[] = "DllInit";

std::string CutText(const char* text)
{
    std::string_view view = text ? text : "";
    return std::string(view.substr(0, GDll::kMaxText));
}

// Both separators are refused on every platform, so "sub/x.dll" and "..\x.dll" alike give an empty
// path.
bool HasSeparator(std::string_view name)
{
    return name.find_first_of("/\\") != std::string_view::npos;
}

} // namespace

GDll::GDll(const char* name, const char* folder, bool reportErrors)
    : name_(CutText(name)), folder_(CutText(folder)), reportErrors_(reportErrors)
{
}

std::string GDll::PlatformLibraryName(std::string_view name)
{
    // sizeof counts the terminating NUL, so this is 4.
    constexpr std::size_t suffixLength = sizeof(kWindowsSuffix) - 1;
    // The name must be strictly longer than the suffix, so a bare ".dll" stays as it is, while
    // "Foo.DLL" becomes "libFoo.so".
    if (name.size() > suffixLength &&
        GString::EqualNoCase(name.substr(name.size() - suffixLength), kWindowsSuffix))
        return "lib" + std::string(name.substr(0, name.size() - suffixLength)) + ".so";
    return std::string(name);
}

std::string GDll::LibraryPath() const
{
    if (name_.empty() || HasSeparator(name_))
        return {};
    std::string fileName = PlatformLibraryName(name_);
    if (folder_.empty())
        return fileName;
    return platform::FileSystem::Resolve(folder_ + "/DLL/" + fileName);
}

bool GDll::Load()
{
    std::string path = LibraryPath();
    if (path.empty() || !module_.Open(path))
        return false;
    auto init = reinterpret_cast<EcDllInitFunction>(module_.Symbol(kDllInitFunction));
    // A missing DllInit, or any other return value, closes the module, so the next GetFunction
    // tries the whole load again and reports again.
    if (init && init(MessageTable::Host().Table()) == MessageTable::kInitAccepted)
        return true;
    module_.Close();
    return false;
}

void GDll::Report(const std::string& text) const
{
    if (reportErrors_)
        MessageBoxHook::Show(text.c_str(), MessageTable::Host().Text(kErrorCaption), MessageBoxHook::kStop);
}

void* GDll::GetFunction(const char* functionName)
{
    if (!module_.IsOpen() && !Load()) {
        Report("Could not load dll: " + name_);
        return nullptr;
    }
    void* function = module_.Symbol(functionName);
    if (!function)
        Report("Could not find function '" + std::string(functionName ? functionName : "") + "' in dll " + name_);
    return function;
}

bool GDll::SelectFolder(const char* programFolder, char* path, int flagA, int flagB)
{
    if (!path)
        return false;
    GDll selector(kFileDirSelectorLibrary, programFolder, true);
    auto selectDirectory = reinterpret_cast<EcSelectDirectoryFunction>(
        selector.GetFunction(kSelectDirectoryFunction));
    if (!selectDirectory)
        return false;
    // The picker gets flagB before flagA, then a zero; only a result of 1 counts as a chosen
    // folder.
    return selectDirectory(path, flagB, flagA, 0) == 1;
}
