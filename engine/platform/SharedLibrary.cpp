#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace Kivo::Platform {

std::string SharedLibraryFileName(const std::string& base, int version) {
    return "lib" + base + ".so" + (version >= 0 ? "." + std::to_string(version) : std::string());
}

std::string SharedLibraryFileOf(const void* address) {
    Dl_info info{};
    return dladdr(address, &info) && info.dli_fname ? std::string(info.dli_fname) : std::string();
}

SharedLibrary::~SharedLibrary() { Close(); }

bool SharedLibrary::Open(const std::string& name) {
    Close();
    // Local binding keeps the library's names out of later lookups by others.
    handle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = reason ? reason : "cannot load " + name;
        return false;
    }
    error.clear();
    return true;
}

void SharedLibrary::Close() {
    if (handle) dlclose(handle);
    handle = nullptr;
}

void* SharedLibrary::Symbol(const char* name) const {
    if (!handle || !name) return nullptr;
    return dlsym(handle, name);
}

} // namespace Kivo::Platform
