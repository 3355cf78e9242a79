#include "engine/platform/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Kivo::Platform {

namespace {

std::string RuntimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime) return runtime;
    const char* temp = std::getenv("TMPDIR");
    return temp && *temp ? temp : "/tmp";
}

std::string SafeName(const std::string& name) {
    std::string safe = "kivo-";
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        safe += (std::isalnum(u) || c == '-' || c == '.' || c == '_') ? c : '_';
    }
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) safe.append("-").append(std::to_string(getuid()));
    return safe;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

} // namespace

SingleInstance::SingleInstance(const std::string& name) : mBasePath(RuntimeFolder().append("/").append(SafeName(name))) {
    const int fd = open(GetLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    mLockFd = fd;
    // Holding the lock, any socket left by a copy that crashed is stale.
    sockaddr_un address;
    if (!FillAddress(GetSocketPath(), address)) return;
    unlink(GetSocketPath().c_str());
    mListenFd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mListenFd < 0) return;
    if (bind(mListenFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(mListenFd, 4) != 0) {
        close(mListenFd);
        mListenFd = -1;
    }
}

SingleInstance::~SingleInstance() {
    if (mListenFd >= 0) {
        close(mListenFd);
        unlink(GetSocketPath().c_str());
    }
    if (mLockFd >= 0) close(mLockFd); // releases the lock; the file stays for the next start
}

bool SingleInstance::NotifyFirst() {
    sockaddr_un address;
    if (!FillAddress(GetSocketPath(), address)) return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool sent = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                send(fd, "raise\n", 6, MSG_NOSIGNAL) == 6;
    close(fd);
    return sent;
}

bool SingleInstance::PollNotice() {
    if (mListenFd < 0) return false;
    const int fd = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return false;
    // The content does not matter: a connection is the notice.
    close(fd);
    return true;
}

} // namespace Kivo::Platform
