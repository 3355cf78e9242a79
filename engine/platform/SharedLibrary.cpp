#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace Kivo::Platform {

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
