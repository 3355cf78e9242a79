#include "engine/platform/Cursor.h"

#include <SDL.h>

#include <array>

#include "engine/platform/Window.h"

namespace Kivo::Platform {

Cursor* Cursor::GetSystem(SystemCursor kind) {
    static std::array<std::unique_ptr<Cursor>, 10> cursors;
    const size_t index = size_t(kind);
    if (index >= cursors.size() || !InitVideo()) return nullptr;
    if (!cursors[index]) {
        static constexpr SDL_SystemCursor kSdl[] = {
            SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,  SDL_SYSTEM_CURSOR_NO,
            SDL_SYSTEM_CURSOR_SIZEALL,  SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,
            SDL_SYSTEM_CURSOR_SIZENWSE, SDL_SYSTEM_CURSOR_SIZEWE, SDL_SYSTEM_CURSOR_WAIT,
            SDL_SYSTEM_CURSOR_HAND};
        SDL_Cursor* native = SDL_CreateSystemCursor(kSdl[index]);
        if (!native) return nullptr;
        cursors[index].reset(new Cursor());
        cursors[index]->mNative = native;
        cursors[index]->mOwned = true;
    }
    return cursors[index].get();
}

std::unique_ptr<Cursor> Cursor::CreateFromMasks(const uint8_t* andMask, const uint8_t* xorMask, int hotX,
                                                int hotY) {
    if (!InitVideo()) return nullptr;
    // SDL: data 1 mask 1 black, data 0 mask 1 white, data 0 mask 0 transparent, data 1 mask 0 inverted.
    uint8_t data[128];
    uint8_t mask[128];
    for (int i = 0; i < 128; ++i) {
        const uint8_t a = andMask[i];
        const uint8_t x = xorMask[i];
        mask[i] = uint8_t(~a);
        data[i] = uint8_t((~a & ~x) | (a & x));
    }
    SDL_Cursor* native = SDL_CreateCursor(data, mask, 32, 32, hotX, hotY);
    if (!native) return nullptr;
    std::unique_ptr<Cursor> cursor(new Cursor());
    cursor->mNative = native;
    cursor->mOwned = true;
    return cursor;
}

Cursor::~Cursor() {
    if (mOwned && mNative) SDL_FreeCursor(static_cast<SDL_Cursor*>(mNative));
}

void SetCursor(Cursor* cursor) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (!cursor) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_SetCursor(static_cast<SDL_Cursor*>(cursor->mNative));
    SDL_ShowCursor(SDL_ENABLE);
}

} // namespace Kivo::Platform
