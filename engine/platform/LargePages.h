#pragma once

// Memory for the pixels a frame walks row after row: the screen's surfaces and the
// pictures' display copies and run tables. Where the system allows, they sit in large
// pages: a frame drawn every 16.7 ms finds them gone from the caches, and with small
// pages it would also find their page-table entries gone, one walk for every 4 KB.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace Kivo::Platform {

// Zeroed memory of at least `bytes`; freed by FreeLarge with the same size.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* block, size_t bytes);

template <typename T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <typename U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLarge(n * sizeof(T)));
    }
    void deallocate(T* block, size_t n) { FreeLarge(block, n * sizeof(T)); }
    template <typename U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }
};

// A picture's array: zeroed, of any size; many share a large page, so that a level's
// hundreds of sprites and fonts take a few dozen pages instead of thousands.
void* AllocatePicture(size_t bytes);
void FreePicture(void* block);

struct PictureFree {
    void operator()(void* block) const { FreePicture(block); }
};
template <typename T>
using PictureArray = std::unique_ptr<T[], PictureFree>;

template <typename T>
PictureArray<T> MakePictureArray(size_t count) {
    static_assert(std::is_trivial_v<T>, "picture arrays hold plain words and bytes");
    if (count > size_t(-1) / sizeof(T) / 2) throw std::bad_array_new_length();
    return PictureArray<T>(static_cast<T*>(AllocatePicture(count * sizeof(T))));
}

} // namespace Kivo::Platform
