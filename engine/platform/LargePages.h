#pragma once

// Memory for the pixels a frame walks row after row: the screen's surfaces and the
// pictures' display copies and run tables. Where the system allows, they sit in large
// pages: a frame drawn every 16.7 ms finds them gone from the caches, and with small
// pages it would also find their page-table entries gone, one walk for every 4 KB.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>

namespace Kivo::Platform {

// Zeroed memory of at least `bytes`; freed by FreeLarge with the same size.
void* AllocateLarge(size_t bytes);
void FreeLarge(void* block, size_t bytes);

// A zeroed block of AllocateLarge that frees itself, for a surface's pixels. A vector
// would also store each byte on making and visit each on freeing, loops a compiler
// drops but a coverage-instrumented build keeps.
class LargeBlock {
public:
    explicit LargeBlock(size_t bytes) : mBytes(bytes), mData(static_cast<uint8_t*>(AllocateLarge(bytes))) {}
    ~LargeBlock() { FreeLarge(mData, mBytes); }
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    uint8_t* data() { return mData; }
    const uint8_t* data() const { return mData; }
    size_t size() const { return mBytes; }
    const uint8_t* begin() const { return mData; }
    const uint8_t* end() const { return mData + mBytes; }

private:
    size_t mBytes;
    uint8_t* mData;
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
