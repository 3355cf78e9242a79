#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/display/NativeDisplay.h"
#include "engine/foundation/CriticalSection.h"

namespace Kivo {

class DDImage;
class KivoAppBase;
class MemoryImage;

// Result codes of the display's initialisation.
enum DDInterfaceResult {
    RESULT_OK = 0,
    RESULT_FAIL = 1,
    RESULT_DD_CREATE_FAIL = 2,
    RESULT_SURFACE_FAIL = 3,
    RESULT_EXCLUSIVE_FAIL = 4,
    RESULT_DISPCHANGE_FAIL = 5,
    RESULT_INVALID_COLORDEPTH = 6,
    RESULT_3D_FAIL = 7,
};

// The application's one display. This slice holds the pixel format, the display
// lock, the 3-D flag, the screen image and the set of live surface images; the
// surfaces and their presentation come with the display's own work.
class DDInterface : public NativeDisplay {
public:
    KivoAppBase* mApp;
    bool mIs3D = false;
    // Re-entrant. Guards the surfaces, the screen image, the cursor, and the
    // application's image set and shared-image map.
    CriticalSection mDisplayLock;
    int mWidth = 0;
    int mHeight = 0;
    std::unique_ptr<DDImage> mScreenImage;
    std::set<DDImage*> mLiveImages;
    std::string mErrorText;

    explicit DDInterface(KivoAppBase* app);
    DDInterface(const DDInterface&) = delete;
    DDInterface& operator=(const DDInterface&) = delete;
    ~DDInterface() override;

    static std::string ResultToString(int result);

    DDImage* GetScreenImage() const { return mScreenImage.get(); }
    void AddDDImage(DDImage* image);
    // Removing an image that is not in the set does nothing.
    void RemoveDDImage(DDImage* image);
    // Drops the image's 3-D texture data (none exists without Direct3D).
    void Remove3DData(MemoryImage* image);
};

} // namespace Kivo
