#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "engine/foundation/Ratio.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"

namespace Kivo {

class CriticalSection;
class DDImage;
class DDInterface;
class MemoryImage;

// The engine's application object: one per process, reached through gKivoApp.
// This is its first slice (drawing support, the image registry and the shared
// images); the rest of the application grows on it.
class KivoAppBase {
public:
    // Entry i = min(i, 255): additive drawing adds two channel values through it.
    uint8_t mAddClampTable[512];

    // Created on the first main-window creation; until then there is no display lock.
    std::unique_ptr<DDInterface> mDDInterface;

    using SharedImageKey = std::pair<std::string, std::string>; // upper-cased path, variant
    std::set<MemoryImage*> mMemoryImageSet;                     // not owned
    std::map<SharedImageKey, SharedImage> mSharedImageMap;      // owns the images
    bool mCleanSharedImages = false;

    // --- read and written by the display (engine/display); owner "display" ---
    int mWidth = 640;  // requested draw-buffer size
    int mHeight = 480;
    int mFullscreenBits = 16;
    Rect mScreenRect;            // the display's Init sets it to its presentation rectangle
    bool mWaitForVSync = false;  // present on the vertical blank
    bool mSoftVSync = true;      // pace by sleeping rather than by the display's wait
    bool mWant3D = false;
    bool mTest3D = false;        // run the 3-D test even when 3-D is not wanted
    unsigned mMinVidMemory3D = 6; // megabytes
    unsigned mRecVidMemory3D = 14;
    bool mCorrectWindowAspect = false;
    Ratio mWindowAspect{4, 3};
    bool mWidenDrawBuffer = false;
    bool mVSyncBroken = false;   // refresh rate unknown or out of range
    bool mPopupActive = false;
    bool mAllowPageFlip = true;
    // Called by the display after a 3-D test whose result is new.
    virtual void Fresh3DTestHook() {}
    // --- end of the display's block ---

    KivoAppBase();
    KivoAppBase(const KivoAppBase&) = delete;
    KivoAppBase& operator=(const KivoAppBase&) = delete;
    virtual ~KivoAppBase();

    virtual void CommitImageBits();
    virtual void DeleteNativeImageData();
    virtual void DeleteExtraImageData();

    // The display's lock, or none while there is no display.
    CriticalSection* GetDisplayLock() const;
    bool Is3DAccelerated() const;

    void AddMemoryImage(MemoryImage* image);
    void RemoveMemoryImage(MemoryImage* image);
    void Remove3DData(MemoryImage* image);

    // Loads an image file (with its alpha companion) into a new image of the display;
    // none when the file cannot be read. The caller owns the image.
    DDImage* GetImage(const std::string& path, bool commitBits = true);
    // Finds or makes the entry for {path, variant} (letter case ignored) and counts a
    // reference. A new entry's image is made outside the lock: an empty image for a
    // path beginning with '!' (the caller fills it), else the loaded file (none when
    // it cannot be read).
    SharedImageRef GetSharedImage(const std::string& path, const std::string& variant = "", bool* isNew = nullptr);
    // Deletes the images nobody references any more, once a reference asked for it.
    void CleanSharedImages();

    // --- image copies and popups for fonts (KivoAppFonts.cpp); owner "fonts" ---
    // A new image of the display holding the rectangle of the image; the caller owns it.
    DDImage* CopyImage(Image* image, const Rect& rect);
    DDImage* CopyImage(Image* image);
    // An error message for the player; it does not end the program.
    virtual void ShowPopup(const std::string& text);
    // --- end of the fonts block ---
};

// The process-wide application pointer: set by the constructor, cleared by the destructor.
extern KivoAppBase* gKivoApp;

} // namespace Kivo
