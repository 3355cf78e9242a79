#pragma once

// Memory for the big pixel buffers a frame walks row after row (the screen's surfaces).
// Where the system allows, such a buffer sits in large pages: a frame drawn every
// 16.7 ms finds its buffers gone from the caches, and with small pages it would also
// find their page-table entries gone, one walk for every 4 KB it touches.

#include <cstddef>
#include <new>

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

} // namespace Kivo::Platform
