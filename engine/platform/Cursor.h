#pragma once

// Mouse cursors in place of LoadCursor, CreateCursor, SetCursor and ShowCursor.
// Main thread only.

#include <cstdint>
#include <memory>

namespace Kivo::Platform {

enum class SystemCursor { Arrow, IBeam, No, SizeAll, SizeNESW, SizeNS, SizeNWSE, SizeWE, Wait, Hand };

class Cursor {
public:
    // A shared system cursor; null without video.
    static Cursor* GetSystem(SystemCursor kind);
    // A 32 x 32 two-colour cursor from AND and XOR masks of 128 bytes each, rows
    // of 4 bytes, most significant bit leftmost: AND 1 XOR 0 transparent, AND 0
    // XOR 0 black, AND 0 XOR 1 white, AND 1 XOR 1 inverted. Null on failure.
    static std::unique_ptr<Cursor> CreateFromMasks(const uint8_t* andMask, const uint8_t* xorMask, int hotX,
                                                   int hotY);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

private:
    Cursor() = default;
    friend void SetCursor(Cursor*);
    void* mNative = nullptr; // SDL_Cursor*
    bool mOwned = false;
};

// Shows the cursor over the application's windows; null hides it.
void SetCursor(Cursor* cursor);

} // namespace Kivo::Platform
