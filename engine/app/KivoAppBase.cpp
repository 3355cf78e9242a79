#include "engine/app/KivoAppBase.h"

#include <vector>

#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/CriticalSection.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo {

KivoAppBase* gKivoApp = nullptr;

KivoAppBase::KivoAppBase() {
    gKivoApp = this;
    for (int i = 0; i < 512; ++i) mAddClampTable[i] = uint8_t(i < 256 ? i : 255);
}

KivoAppBase::~KivoAppBase() {
    {
        ScopedLock lock(GetDisplayLock());
        for (auto& entry : mSharedImageMap) entry.second.mImage.reset();
        mSharedImageMap.clear();
    }
    mDDInterface.reset();
    if (gKivoApp == this) gKivoApp = nullptr;
}

CriticalSection* KivoAppBase::GetDisplayLock() const {
    return mDDInterface ? &mDDInterface->mDisplayLock : nullptr;
}

bool KivoAppBase::Is3DAccelerated() const { return mDDInterface && mDDInterface->mIs3D; }

void KivoAppBase::AddMemoryImage(MemoryImage* image) {
    ScopedLock lock(GetDisplayLock());
    mMemoryImageSet.insert(image);
}

void KivoAppBase::RemoveMemoryImage(MemoryImage* image) {
    {
        ScopedLock lock(GetDisplayLock());
        mMemoryImageSet.erase(image);
    }
    Remove3DData(image);
}

void KivoAppBase::Remove3DData(MemoryImage* image) {
    if (mDDInterface) mDDInterface->Remove3DData(image);
}

void KivoAppBase::CommitImageBits() {
    // A copy: committing may create or delete images.
    const std::vector<MemoryImage*> images(mMemoryImageSet.begin(), mMemoryImageSet.end());
    for (MemoryImage* image : images)
        if (mMemoryImageSet.count(image)) image->CommitBits();
}

void KivoAppBase::DeleteNativeImageData() {
    const std::vector<MemoryImage*> images(mMemoryImageSet.begin(), mMemoryImageSet.end());
    for (MemoryImage* image : images)
        if (mMemoryImageSet.count(image)) image->DeleteNativeData();
}

void KivoAppBase::DeleteExtraImageData() {
    ScopedLock lock(GetDisplayLock());
    for (MemoryImage* image : mMemoryImageSet) image->DeleteExtraBuffers();
}

DDImage* KivoAppBase::GetImage(const std::string& path, bool commitBits) {
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true);
    if (!loaded) return nullptr;
    auto image = std::make_unique<DDImage>(mDDInterface.get());
    image->mFilePath = path;
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight(), commitBits);
    return image.release();
}

SharedImageRef KivoAppBase::GetSharedImage(const std::string& path, const std::string& variant, bool* isNew) {
    const SharedImageKey key(StringToUpper(path), StringToUpper(variant));
    SharedImageRef ref;
    SharedImage* entry;
    bool inserted;
    {
        ScopedLock lock(GetDisplayLock());
        auto [it, wasInserted] = mSharedImageMap.try_emplace(key);
        entry = &it->second;
        inserted = wasInserted;
        ref.AssignShared(entry);
    }
    if (isNew) *isNew = inserted;
    // Loaded outside the lock: reading a file must not hold up the cursor thread.
    if (inserted) {
        if (!path.empty() && path[0] == '!')
            entry->mImage = std::make_unique<DDImage>(mDDInterface.get());
        else
            entry->mImage.reset(GetImage(path, false));
    }
    return ref;
}

void KivoAppBase::CleanSharedImages() {
    ScopedLock lock(GetDisplayLock());
    if (!mCleanSharedImages) return;
    for (auto it = mSharedImageMap.begin(); it != mSharedImageMap.end();) {
        if (it->second.mRefCount.load() == 0) {
            it->second.mImage.reset();
            it = mSharedImageMap.erase(it);
        } else {
            ++it;
        }
    }
    mCleanSharedImages = false;
}

} // namespace Kivo
