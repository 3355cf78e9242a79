#pragma once

// What the sound and music code asks of the application. The application core
// installs its own host; until then a default one serves (no cache folder;
// fatal errors go to stderr and end the process).

#include <string>

namespace Kivo {

class SoundHost {
public:
    virtual ~SoundHost() = default;

    // The folder the decoded-sound cache lives in (per-user data folder of the
    // company and product); empty means the cache is neither read nor written.
    virtual std::string GetSoundCacheFolder() = 0;
    // Shows text under title (nothing when the text is empty), then ends the
    // program with the exit status. Does not return.
    [[noreturn]] virtual void FatalExit(const std::string& text, const std::string& title, int status) = 0;
};

// Exit status of the fatal errors of the sound and music layers.
inline constexpr int kSoundFatalExitStatus = 1;

SoundHost& GetSoundHost();
// The current host's FatalExit; never returns even if a host's does.
[[noreturn]] void SoundFatalExit(const std::string& text, const std::string& title, int status);
// Null restores the default host. The host must outlive its use.
void SetSoundHost(SoundHost* host);

} // namespace Kivo
