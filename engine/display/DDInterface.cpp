#include "engine/display/DDInterface.h"

#include "engine/display/DDImage.h"

namespace Kivo {

DDInterface::DDInterface(KivoAppBase* app) : mApp(app) {}

DDInterface::~DDInterface() {
    ScopedLock lock(mDisplayLock);
    mScreenImage.reset();
}

std::string DDInterface::ResultToString(int result) {
    switch (result) {
    case RESULT_OK: return "RESULT_OK";
    case RESULT_FAIL: return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL: return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
    default: return "RESULT_UNKNOWN";
    }
}

void DDInterface::AddDDImage(DDImage* image) {
    ScopedLock lock(mDisplayLock);
    mLiveImages.insert(image);
}

void DDInterface::RemoveDDImage(DDImage* image) {
    ScopedLock lock(mDisplayLock);
    mLiveImages.erase(image);
}

void DDInterface::Remove3DData(MemoryImage*) {}

} // namespace Kivo
