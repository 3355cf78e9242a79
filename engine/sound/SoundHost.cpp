#include "engine/sound/SoundHost.h"

#include <cstdio>
#include <cstdlib>

namespace Kivo {

namespace {

class DefaultSoundHost final : public SoundHost {
public:
    std::string GetSoundCacheFolder() override { return {}; }
    [[noreturn]] void FatalExit(const std::string& text, const std::string& title, int status) override {
        if (!text.empty()) std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
        std::exit(status);
    }
};

DefaultSoundHost gDefaultHost;
SoundHost* gHost = nullptr;

} // namespace

SoundHost& GetSoundHost() { return gHost ? *gHost : gDefaultHost; }

void SetSoundHost(SoundHost* host) { gHost = host; }

void SoundFatalExit(const std::string& text, const std::string& title, int status) {
    GetSoundHost().FatalExit(text, title, status);
    std::abort();
}

} // namespace Kivo
