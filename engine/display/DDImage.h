#pragma once

#include "engine/graphics/MemoryImage.h"

namespace Kivo {

class DDInterface;

// A memory image of the display that may also hold a display surface. In this
// slice every image lives in memory: there is no surface, so the memory
// behaviour of MemoryImage draws.
class DDImage : public MemoryImage {
public:
    DDInterface* mDDInterface; // not owned
    void* mSurface = nullptr;  // none until surfaces exist
    bool mOutsideSurface = false;
    bool mNoSoftwareAccess = false;
    bool mInVideoMemory = false;
    bool mWantsSurface = false;
    int mLockCount = 0;

    // Registers with the display and with the application's image registry.
    explicit DDImage(DDInterface* ddInterface);
    DDImage(const DDImage&) = delete;
    DDImage& operator=(const DDImage&) = delete;
    ~DDImage() override;

    // True only for the display's screen image while the display draws with Direct3D.
    static bool Check3D(const Image* image);
    bool Check3D() const { return Check3D(this); }

    // A surface when one can be made; none in this slice.
    void* GetSurface() { return mSurface; }
    bool LockSurface();
    bool UnlockSurface();
    // Frees the memory-side forms after something drew straight into the surface.
    void DeleteMemoryBuffers();
};

} // namespace Kivo
