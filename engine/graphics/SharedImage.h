#pragma once

#include <atomic>
#include <memory>

#include "engine/graphics/Image.h"

namespace Kivo {

class MemoryImage;

// One entry of the application's shared-image table: the image it owns and the
// number of references that hold it. References are taken and released on the
// loading thread and on the main thread, so the count is atomic.
class SharedImage {
public:
    std::unique_ptr<Image> mImage;
    std::atomic<int> mRefCount{0};

    SharedImage() = default;
    SharedImage(const SharedImage&) = delete;
    SharedImage& operator=(const SharedImage&) = delete;
};

// A counted use of a shared image, or a plain pointer to an image not shared
// through the table (deleted on release when mOwnsUnshared is set by the holder).
class SharedImageRef {
public:
    SharedImage* mSharedImage = nullptr;
    Image* mUnsharedImage = nullptr;
    bool mOwnsUnshared = false;

    SharedImageRef() = default;
    // Shares the other's record and points at its unshared image without owning it.
    SharedImageRef(const SharedImageRef& other);
    explicit SharedImageRef(SharedImage* sharedImage);
    ~SharedImageRef();

    SharedImageRef& operator=(const SharedImageRef& other) {
        AssignRef(other);
        return *this;
    }
    SharedImageRef& operator=(SharedImage* sharedImage) {
        AssignShared(sharedImage);
        return *this;
    }
    SharedImageRef& operator=(Image* image) {
        AssignUnshared(image);
        return *this;
    }

    void Release();
    // Takes the other's shared record only, not its unshared image.
    void AssignRef(const SharedImageRef& other);
    void AssignShared(SharedImage* sharedImage);
    void AssignUnshared(Image* image);

    Image* GetImage() const;
    MemoryImage* GetMemoryImage() const;
    Image* ToImage() const { return GetImage(); }
    operator Image*() const { return GetImage(); }
    // The shared record's image; an unshared image is ignored.
    Image* GetSharedImagePtr() const;
};

} // namespace Kivo
