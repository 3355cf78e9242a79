#include "engine/platform/SingleInstance.h"

#include "engine/platform/Process.h"
#include "engine/platform/win/WideText.h"

#include <windows.h>

#include <cctype>
#include <cstdlib>

namespace Kivo::Platform {

namespace {

constexpr intptr_t kNone = -1;

std::string SafeName(const std::string& name) {
    std::string safe = "kivo-";
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        safe += (std::isalnum(u) || c == '-' || c == '.' || c == '_') ? c : '_';
    }
    // Pipe names are seen by every session: the user's name keeps them apart, and
    // a run folder of its own (tests) keeps runs apart.
    std::string user;
    for (char c : GetLoginName()) user += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    safe += "-" + user;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        uint64_t hash = 0xcbf29ce484222325ull;
        for (const char* p = runtime; *p; ++p) hash = (hash ^ static_cast<unsigned char>(*p)) * 0x100000001b3ull;
        safe += "-" + std::to_string(hash);
    }
    return safe;
}

HANDLE AsHandle(intptr_t value) { return reinterpret_cast<HANDLE>(value); }

std::wstring MutexName(const std::string& base) { return Win::Widen("Local\\" + base); }

std::wstring PipeName(const std::string& base) { return Win::Widen("\\\\.\\pipe\\" + base); }

} // namespace

SingleInstance::SingleInstance(const std::string& name) : mBasePath(SafeName(name)) {
    HANDLE mutex = CreateMutexW(nullptr, TRUE, MutexName(mBasePath).c_str());
    if (!mutex) return;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return;
    }
    mLockFd = reinterpret_cast<intptr_t>(mutex);
    // A pipe that never blocks: each poll asks whether a second copy has connected.
    HANDLE pipe = CreateNamedPipeW(PipeName(mBasePath).c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                   PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 64,
                                   64, 0, nullptr);
    if (pipe != INVALID_HANDLE_VALUE) mListenFd = reinterpret_cast<intptr_t>(pipe);
}

SingleInstance::~SingleInstance() {
    if (mListenFd != kNone) CloseHandle(AsHandle(mListenFd));
    if (mLockFd != kNone) {
        ReleaseMutex(AsHandle(mLockFd));
        CloseHandle(AsHandle(mLockFd));
    }
}

bool SingleInstance::NotifyFirst() {
    const std::wstring name = PipeName(mBasePath);
    for (int attempt = 0; attempt < 20; ++attempt) {
        HANDLE pipe = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            const bool sent = WriteFile(pipe, "raise\n", 6, &written, nullptr) && written == 6;
            CloseHandle(pipe);
            return sent;
        }
        // The first copy serves one notice at a time; wait for its next poll.
        if (GetLastError() != ERROR_PIPE_BUSY) return false;
        Sleep(50);
    }
    return false;
}

bool SingleInstance::PollNotice() {
    if (mListenFd == kNone) return false;
    HANDLE pipe = AsHandle(mListenFd);
    if (ConnectNamedPipe(pipe, nullptr)) return false; // cannot happen on a pipe that never waits
    const DWORD code = GetLastError();
    // Connected, or connected and already gone: either way a second copy asked.
    if (code != ERROR_PIPE_CONNECTED && code != ERROR_NO_DATA) return false;
    DisconnectNamedPipe(pipe);
    return true;
}

} // namespace Kivo::Platform
