#include "engine/platform/LargePages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define KIVO_LARGE_PAGES 1
#endif

namespace Kivo::Platform {

namespace {

#if defined(KIVO_LARGE_PAGES)
constexpr size_t kLargePage = size_t(2) << 20;
// Below this a block would waste too much of its last large page: it takes small ones.
constexpr size_t kLargeFrom = kLargePage * 3 / 4;

size_t LargeSize(size_t bytes) { return (bytes + kLargePage - 1) / kLargePage * kLargePage; }
#endif

} // namespace

void* AllocateLarge(size_t bytes) {
#if defined(KIVO_LARGE_PAGES)
    if (bytes >= kLargeFrom) {
        // Mapped a large page over, to start on a large page's boundary.
        const size_t size = LargeSize(bytes);
        void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
        const uintptr_t aligned = (start + kLargePage - 1) / kLargePage * kLargePage;
        if (aligned > start) ::munmap(mapped, aligned - start);
        const uintptr_t end = start + size + kLargePage;
        if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
        // A system that does not take the advice still gives zeroed small pages.
        ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
        return reinterpret_cast<void*>(aligned);
    }
#endif
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (!block) throw std::bad_alloc();
    return block;
}

void FreeLarge(void* block, size_t bytes) {
    if (!block) return;
#if defined(KIVO_LARGE_PAGES)
    if (bytes >= kLargeFrom) {
        ::munmap(block, LargeSize(bytes));
        return;
    }
#endif
    std::free(block);
}

} // namespace Kivo::Platform
