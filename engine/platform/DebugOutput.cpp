#include "engine/platform/DebugOutput.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace Kivo::Platform {

namespace {
// On unless KIVO_DEBUG_OUTPUT=0, so diagnostics reach a terminal as they would a debugger.
std::atomic<bool> gEnabled{[] {
    const char* setting = std::getenv("KIVO_DEBUG_OUTPUT");
    return !(setting && setting[0] == '0');
}()};
} // namespace

void DebugOutput(const char* text) {
    if (!gEnabled.load(std::memory_order_relaxed) || !text) return;
    std::fputs(text, stderr);
}

void SetDebugOutputEnabled(bool enabled) { gEnabled = enabled; }
bool IsDebugOutputEnabled() { return gEnabled; }

} // namespace Kivo::Platform
