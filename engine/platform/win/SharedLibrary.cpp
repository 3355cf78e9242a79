#include "engine/platform/SharedLibrary.h"

#include "engine/platform/win/WideText.h"

#include <windows.h>

#include <algorithm>

namespace Kivo::Platform {

std::string SharedLibraryFileName(const std::string& base, int) { return "lib" + base + ".dll"; }

std::string SharedLibraryFileOf(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return std::string();
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH * 4);
    if (length == 0 || length >= MAX_PATH * 4) return std::string();
    std::string file = Win::Narrow(path, static_cast<int>(length));
    std::replace(file.begin(), file.end(), '\\', '/');
    return file;
}

SharedLibrary::~SharedLibrary() { Close(); }

bool SharedLibrary::Open(const std::string& name) {
    Close();
    // The loader takes only backslashes in a path.
    std::wstring wide = Win::Widen(name);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    // No "cannot find the module" box from the system: the caller reports it.
    const UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HMODULE module = LoadLibraryW(wide.c_str());
    const DWORD code = module ? 0 : GetLastError();
    SetErrorMode(previous);
    if (!module) {
        error = name + ": " + Win::ErrorText(code);
        return false;
    }
    handle = reinterpret_cast<void*>(module);
    error.clear();
    return true;
}

void SharedLibrary::Close() {
    if (handle) FreeLibrary(static_cast<HMODULE>(handle));
    handle = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!handle || !name) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name));
}

} // namespace Kivo::Platform
