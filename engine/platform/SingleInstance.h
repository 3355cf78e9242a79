#pragma once

// One running copy per user and name, in place of the named mutex and the
// broadcast message: a locked file, and a local socket through which a second
// start asks the first copy to raise its window. Both live in
// $XDG_RUNTIME_DIR (else the temporary folder). On Windows they are the named
// mutex and a named pipe, per user, and per $XDG_RUNTIME_DIR where one is set.

#include <cstdint>
#include <string>

namespace Kivo::Platform {

class SingleInstance {
public:
    // name: any text; characters unsafe in a file name are replaced.
    explicit SingleInstance(const std::string& name);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process holds the lock (it then also listens for notices).
    bool IsFirst() const { return mLockFd >= 0; }
    // From a second copy: asks the first to come forward. False when nobody listened.
    bool NotifyFirst();
    // In the first copy: true once for each notice that arrived; never blocks.
    bool PollNotice();

    std::string GetLockPath() const { return mBasePath + ".lock"; }
    std::string GetSocketPath() const { return mBasePath + ".sock"; }

private:
    std::string mBasePath;
    intptr_t mLockFd = -1;   // the lock's file (on Windows the named mutex); -1 when not held
    intptr_t mListenFd = -1; // the socket listened on (on Windows the named pipe); -1 when none
};

} // namespace Kivo::Platform
