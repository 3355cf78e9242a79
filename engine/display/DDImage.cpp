#include "engine/display/DDImage.h"

#include "engine/display/DDInterface.h"

namespace Kivo {

DDImage::DDImage(DDInterface* ddInterface)
    : MemoryImage(ddInterface ? ddInterface->mApp : nullptr), mDDInterface(ddInterface) {
    if (mDDInterface) mDDInterface->AddDDImage(this);
}

DDImage::~DDImage() {
    if (mDDInterface) mDDInterface->RemoveDDImage(this);
}

bool DDImage::Check3D(const Image* image) {
    const DDImage* ddImage = dynamic_cast<const DDImage*>(image);
    if (!ddImage || !ddImage->mDDInterface) return false;
    return ddImage->mDDInterface->mIs3D && ddImage == ddImage->mDDInterface->GetScreenImage();
}

bool DDImage::LockSurface() {
    // Without a surface there is nothing to lock; callers then draw in memory.
    return false;
}

bool DDImage::UnlockSurface() { return false; }

void DDImage::DeleteMemoryBuffers() {
    // Only a surface could hold the picture instead; without one the memory forms stay.
    if (!mSurface) return;
    mBits.reset();
    mColorTable.reset();
    mColorIndices.reset();
    mNativeAlphaData.reset();
    mRLAlphaData.reset();
    mRLAdditiveData.reset();
}

} // namespace Kivo
