#include "engine/app/KivoAppBase.h"

#include <cstdlib>
#include <vector>

#include "engine/app/ResourceManager.h"
#include "engine/display/DDImage.h"
#include "engine/display/DDInterface.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/CriticalSection.h"
#include "engine/foundation/Debug.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Process.h"
#include "engine/sound/MusicInterface.h"
#include "engine/sound/SoundManager.h"
#include "engine/widgets/Dialog.h"
#include "engine/widgets/WidgetManager.h"

namespace Kivo {

KivoAppBase* gKivoApp = nullptr;

KivoAppBase::KivoAppBase() {
    gKivoApp = this;
    ImageLib::LoadJ2KCodec();
    mProgramFolder = GetFileDir(Platform::GetExecutablePath());
    mProductVersion = KIVO_PRODUCT_VERSION;
    for (int i = 0; i < 512; ++i) mAddClampTable[i] = uint8_t(i < 256 ? i : 255);
    if (const char* updates = std::getenv("KIVO_UNDRAWN_COPY_UPDATES")) mUndrawnCopiesUpdates = std::atoi(updates);
    mTimeLoaded = Platform::GetTickCount();
    mLastPresentStart = Platform::GetMilliseconds();
    mNextDrawTime = mLastPresentStart;
    SetString("DIALOG_BUTTON_OK", "OK");
    SetString("DIALOG_BUTTON_CANCEL", "CANCEL");
    SetString("UPDATE_CHECK_TITLE", "Update Check");
    SetString("UPDATE_CHECK_BODY", "Checking if there are any updates available for this product ...");
    SetString("UP_TO_DATE_TITLE", "Up to Date");
    SetString("UP_TO_DATE_BODY", "There are no updates available for this product at this time.");
    SetString("NEW_VERSION_TITLE", "New Version");
    SetString("NEW_VERSION_BODY",
              "There is an update available for this product.  Would you like to visit the web site to download it?");
    mWidgetManager = std::make_unique<WidgetManager>(this);
    mResourceManager = std::make_unique<ResourceManager>(this);
    SetSoundHost(this);
    if (Platform::IsTabletPC()) {
        mTabletPC = true;
        mSoftwareCursorAllowed = false;
    }
}

KivoAppBase::~KivoAppBase() {
    KivoAppBase::Shutdown();
    // The loading thread makes images on the display: it must be done before anything goes.
    WaitForLoadingThread();
    Ask3DQuestions();
    for (Dialog* dialog : mDialogList) mWidgetManager->RemoveWidget(dialog);
    mDialogList.clear();
    mDialogMap.clear();
    // What is still queued (the loop never ran, or ended inside a nested step) goes
    // while the widget manager exists; a destructor may queue more.
    while (!mDeferredDeletes.empty()) {
        std::unique_ptr<Widget> widget = std::move(mDeferredDeletes.front().widget);
        mDeferredDeletes.erase(mDeferredDeletes.begin());
    }
    if (mInvisWindow) mInvisWindow->SetUserData(nullptr);
    mInvisWindow.reset();
    mWidgetManager.reset();
    mResourceManager.reset();
    mOverlayImage.reset();
    mDemoTimeImage.reset();
    {
        ScopedLock lock(GetDisplayLock());
        for (auto& entry : mSharedImageMap) entry.second.mImage.reset();
        mSharedImageMap.clear();
    }
    mDDInterface.reset();
    mMusicInterface.reset();
    mSoundManager.reset();
    if (mMainWindow) mMainWindow->SetUserData(nullptr);
    mMainWindow.reset();
    WaitForLoadingThread();
    mLoadingThread.Join();
    EndDemo();
    mHandCursor.reset();
    mDraggingCursor.reset();
    if (&GetSoundHost() == this) SetSoundHost(nullptr); // the sound manager and music are gone
    if (gKivoApp == this) gKivoApp = nullptr;
    mSingleInstance.reset();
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

void KivoAppBase::ReleaseUndrawnCopies() {
    // The loading thread's fresh pictures are its own until it ends.
    if (mLoadingThreadStarted && !mLoadingThreadDone) return;
    ScopedLock lock(GetDisplayLock());
    for (MemoryImage* image : mMemoryImageSet) {
        if (!image->mDrawn) image->ReleaseRereadableCopy();
        image->mDrawn = false;
    }
    // The pages of what went and of the pictures' transient reads go back to the system:
    // a long session's resident memory stays what its pictures hold.
    Platform::ReturnFreedMemory();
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

void KivoAppBase::RefuseData(const std::string& problem) { DebugPrint("%s\n", problem.c_str()); }

DDImage* KivoAppBase::GetImage(const std::string& path, bool commitBits) {
    std::unique_ptr<ImageLib::Image> loaded = ImageLib::GetImage(path, true, mAlphaOnlyColor);
    if (!loaded) {
        // An empty, cut or garbled picture would be a hole in whatever draws it.
        if (const std::string file = ImageLib::ImageFileName(path); !file.empty()) RefuseData(file + ": the picture cannot be read");
        return nullptr;
    }
    auto image = std::make_unique<DDImage>(mDDInterface.get());
    image->mFilePath = path;
    image->SetBits(loaded->GetBits(), loaded->GetWidth(), loaded->GetHeight(), commitBits);
    image->mFileBitsCount = image->mBitsChangedCount;
    image->mFileAlphaColor = mAlphaOnlyColor;
    return image.release();
}

size_t KivoAppBase::SharedImageKeyHash::operator()(const SharedImageKey& key) const {
    const std::hash<std::string> hash;
    return hash(key.first) ^ (hash(key.second) * 31);
}

SharedImageRef KivoAppBase::GetSharedImage(const std::string& path, const std::string& variant, bool* isNew) {
    // The key is upper-cased into one kept per thread: a picture already held, the usual
    // case, is found without allocating (the strings keep their capacity).
    thread_local SharedImageKey key;
    const auto upper = [](std::string& to, const std::string& from) {
        to.assign(from);
        for (char& c : to)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    };
    upper(key.first, path);
    upper(key.second, variant);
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
    size_t freed = 0;
    for (auto it = mSharedImageMap.begin(); it != mSharedImageMap.end();) {
        if (it->second.mRefCount.load() == 0) {
            it->second.mImage.reset();
            it = mSharedImageMap.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    mCleanSharedImages = false;
    // A screen's worth of pictures at once (a level's start lets the menus' go): their
    // pages go back to the system, not only to the heap.
    if (freed >= kFreedImagesToReturn) Platform::ReturnFreedMemory();
}

// --- widget toolkit support ---

void KivoAppBase::SetCursor(int cursorNum) {
    mCursorNum = cursorNum;
    EnforceCursor();
}

void KivoAppBase::CopyToClipboard(const std::string& text) { CopyTextToSystemClipboard(text); }

std::string KivoAppBase::GetClipboardText() { return GetSystemClipboardText(); }


// --- end of widget toolkit support ---

} // namespace Kivo
