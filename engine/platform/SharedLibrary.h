#pragma once

// A shared library loaded at run time, whose entry points are looked up by
// name. Closed when the object goes.

#include <string>

namespace Kivo::Platform {

// The file name the system gives the library built as "lib" + base, of that
// interface version where the name carries one: "libopenjp2.so.7" here,
// "libopenjp2.dll" on Windows, whose names carry none.
std::string SharedLibraryFileName(const std::string& base, int version = -1);

// The file of the loaded program or library that holds the address; empty when none does.
std::string SharedLibraryFileOf(const void* address);

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // A bare name ("libopenjp2.so.7") follows the system's search order; a
    // name with a '/' is that file. Closes what was open before. False, with
    // the reason in GetError, when the library cannot be loaded.
    bool Open(const std::string& name);
    void Close();
    bool IsOpen() const { return handle != nullptr; }

    // The entry point of that name, or null (also when nothing is open).
    void* Symbol(const char* name) const;
    // Casts an entry point to its function type.
    template <typename Function> Function SymbolAs(const char* name) const {
        return reinterpret_cast<Function>(Symbol(name));
    }

    const std::string& GetError() const { return error; }

private:
    void* handle = nullptr;
    std::string error;
};

} // namespace Kivo::Platform
