#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include <mutex>

#include "engine/platform/TextCodec.h"

namespace Kivo::Platform {

namespace {

std::mutex gLock;
std::string gLocalText;

bool SystemClipboardAvailable() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "dummy") != 0 && SDL_strcmp(driver, "offscreen") != 0;
}

} // namespace

bool SetClipboardText(const std::string& text) {
    // The text ends at its first zero byte, as a C string on the clipboard does.
    const std::string clipped(text.c_str());
    {
        std::lock_guard<std::mutex> lock(gLock);
        gLocalText = clipped;
    }
    if (!SystemClipboardAvailable()) return true;
    return SDL_SetClipboardText(Cp1252ToUtf8(clipped).c_str()) == 0;
}

std::string GetClipboardText() {
    if (SystemClipboardAvailable()) {
        if (char* utf8 = SDL_GetClipboardText()) {
            std::string text = Utf8ToCp1252(utf8);
            SDL_free(utf8);
            return text;
        }
        return {};
    }
    std::lock_guard<std::mutex> lock(gLock);
    return gLocalText;
}

} // namespace Kivo::Platform
