#include "engine/graphics/SharedImage.h"

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/MemoryImage.h"

namespace Kivo {

SharedImageRef::SharedImageRef(const SharedImageRef& other)
    : mSharedImage(other.mSharedImage), mUnsharedImage(other.mUnsharedImage) {
    if (mSharedImage) mSharedImage->mRefCount.fetch_add(1);
}

SharedImageRef::SharedImageRef(SharedImage* sharedImage) : mSharedImage(sharedImage) {
    if (mSharedImage) mSharedImage->mRefCount.fetch_add(1);
}

SharedImageRef::~SharedImageRef() { Release(); }

void SharedImageRef::Release() {
    if (mOwnsUnshared && mUnsharedImage) delete mUnsharedImage;
    mUnsharedImage = nullptr;
    if (mSharedImage) {
        // Nothing is deleted here: the application's next clean-up pass does it,
        // so a reference taken again before then finds the image still loaded.
        if (mSharedImage->mRefCount.fetch_sub(1) == 1 && gKivoApp) gKivoApp->mCleanSharedImages = true;
        mSharedImage = nullptr;
    }
}

void SharedImageRef::AssignRef(const SharedImageRef& other) {
    // Counted before the release, so assigning a reference to itself keeps its record.
    SharedImage* shared = other.mSharedImage;
    if (shared) shared->mRefCount.fetch_add(1);
    Release();
    mSharedImage = shared;
}

void SharedImageRef::AssignShared(SharedImage* sharedImage) {
    if (sharedImage) sharedImage->mRefCount.fetch_add(1);
    Release();
    mSharedImage = sharedImage;
}

void SharedImageRef::AssignUnshared(Image* image) {
    Release();
    mUnsharedImage = image;
}

Image* SharedImageRef::GetImage() const {
    if (mUnsharedImage) return mUnsharedImage;
    return mSharedImage ? mSharedImage->mImage.get() : nullptr;
}

MemoryImage* SharedImageRef::GetMemoryImage() const { return dynamic_cast<MemoryImage*>(GetImage()); }

Image* SharedImageRef::GetSharedImagePtr() const { return mSharedImage ? mSharedImage->mImage.get() : nullptr; }

} // namespace Kivo
