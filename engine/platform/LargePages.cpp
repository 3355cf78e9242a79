#include "engine/platform/LargePages.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <mutex>

#if defined(__linux__) && !defined(__SANITIZE_ADDRESS__)
#include <sys/mman.h>
#define KIVO_LARGE_PAGES 1
#endif

namespace Kivo::Platform {

namespace {

// Ahead of every picture block: how it was made, so that it goes back the same way.
// A whole cache line, so that the block's words start on one.
constexpr size_t kHeader = 64;
enum class Made : uint32_t { Heap = 0x48454150, Pooled = 0x504F4F4C, Mapped = 0x4D415050 };
struct Header {
    size_t bytes; // the block with its header
    Made made;
};

Header* HeaderOf(void* block) { return reinterpret_cast<Header*>(static_cast<uint8_t*>(block) - kHeader); }

void* HeapBlock(size_t bytes) {
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (!block) throw std::bad_alloc();
    return block;
}

#if defined(KIVO_LARGE_PAGES)
constexpr size_t kLargePage = size_t(2) << 20;
// Below this a block would waste too much of its last large page: it takes small ones.
constexpr size_t kLargeFrom = kLargePage * 3 / 4;
// Picture blocks up to a large page share pages of a few large pages each; bigger ones
// are mapped on their own.
constexpr size_t kChunk = 4 * kLargePage;
constexpr size_t kPooledUpTo = kLargePage;
constexpr size_t kGrain = 64;
// Pictures smaller than this stay on the heap: they are few pages either way.
constexpr size_t kPooledFrom = 4096;

size_t Round(size_t bytes, size_t unit) { return (bytes + unit - 1) / unit * unit; }

// A mapping of `size` bytes starting on a large page's boundary; its whole large pages advised.
uint8_t* MapAligned(size_t size) {
    void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const uintptr_t start = reinterpret_cast<uintptr_t>(mapped);
    const uintptr_t aligned = Round(start, kLargePage);
    if (aligned > start) ::munmap(mapped, aligned - start);
    const uintptr_t end = start + size + kLargePage;
    if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
    // Only whole large pages: a last part page stays small rather than resident whole.
    // A system that does not take the advice still gives zeroed small pages.
    if (const size_t whole = size / kLargePage * kLargePage) ::madvise(reinterpret_cast<void*>(aligned), whole, MADV_HUGEPAGE);
    return reinterpret_cast<uint8_t*>(aligned);
}

// Chunks of large pages cut into picture blocks, first fit, freed ranges joined again;
// a chunk goes back to the system when its last block does.
class PicturePool {
public:
    uint8_t* Take(size_t bytes) {
        const std::lock_guard<std::mutex> lock(mMutex);
        for (auto it = mFree.begin(); it != mFree.end(); ++it) {
            if (it->second < bytes) continue;
            const uintptr_t at = it->first;
            const size_t left = it->second - bytes;
            mFree.erase(it);
            if (left) mFree.emplace(at + bytes, left);
            ChunkOf(at).used += bytes;
            auto* block = reinterpret_cast<uint8_t*>(at);
            std::memset(block, 0, bytes); // a range used before holds its old words
            return block;
        }
        uint8_t* chunk = MapAligned(kChunk);
        const uintptr_t start = reinterpret_cast<uintptr_t>(chunk);
        mChunks.emplace(start, Chunk{bytes});
        mFree.emplace(start + bytes, kChunk - bytes);
        return chunk; // fresh from the system: zeroed
    }

    void Give(uint8_t* block, size_t bytes) {
        const std::lock_guard<std::mutex> lock(mMutex);
        uintptr_t at = reinterpret_cast<uintptr_t>(block);
        const auto chunk = ChunkAt(at);
        chunk->second.used -= bytes;
        if (chunk->second.used == 0) {
            // Its free ranges go with it.
            mFree.erase(mFree.lower_bound(chunk->first), mFree.lower_bound(chunk->first + kChunk));
            ::munmap(reinterpret_cast<void*>(chunk->first), kChunk);
            mChunks.erase(chunk);
            return;
        }
        size_t size = bytes;
        const uintptr_t chunkStart = chunk->first, chunkEnd = chunkStart + kChunk;
        auto next = mFree.lower_bound(at);
        if (next != mFree.end() && next->first == at + size && next->first < chunkEnd) {
            size += next->second;
            next = mFree.erase(next);
        }
        if (next != mFree.begin()) {
            const auto before = std::prev(next);
            if (before->first >= chunkStart && before->first + before->second == at) {
                at = before->first;
                size += before->second;
                mFree.erase(before);
            }
        }
        mFree.emplace(at, size);
        // Whole large pages nothing uses go back to the system; a block cut from them later
        // finds them zeroed again.
        const uintptr_t from = Round(at, kLargePage), to = (at + size) / kLargePage * kLargePage;
        if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
    }

private:
    struct Chunk {
        size_t used; // bytes in blocks
    };
    std::map<uintptr_t, Chunk>::iterator ChunkAt(uintptr_t at) { return std::prev(mChunks.upper_bound(at)); }
    Chunk& ChunkOf(uintptr_t at) { return ChunkAt(at)->second; }

    std::mutex mMutex;
    std::map<uintptr_t, Chunk> mChunks; // by start
    std::map<uintptr_t, size_t> mFree;  // free ranges by start, within their chunks
};

PicturePool& Pool() {
    static PicturePool* pool = new PicturePool(); // outlives every picture, whatever the exit order
    return *pool;
}
#endif

} // namespace

void* AllocateLarge(size_t bytes) {
#if defined(KIVO_LARGE_PAGES)
    if (bytes >= kLargeFrom) return MapAligned(Round(bytes, 4096));
#endif
    return HeapBlock(bytes);
}

void FreeLarge(void* block, size_t bytes) {
    if (!block) return;
#if defined(KIVO_LARGE_PAGES)
    if (bytes >= kLargeFrom) {
        ::munmap(block, Round(bytes, 4096));
        return;
    }
#endif
    std::free(block);
}

void* AllocatePicture(size_t bytes) {
    const size_t total = kHeader + bytes;
    uint8_t* start = nullptr;
    Made made = Made::Heap;
#if defined(KIVO_LARGE_PAGES)
    if (total >= kPooledFrom && total <= kPooledUpTo) {
        start = Pool().Take(Round(total, kGrain));
        made = Made::Pooled;
    } else if (total > kPooledUpTo) {
        start = static_cast<uint8_t*>(AllocateLarge(Round(total, 4096)));
        made = Made::Mapped;
    }
#endif
    if (!start) start = static_cast<uint8_t*>(HeapBlock(total));
    auto* header = reinterpret_cast<Header*>(start);
    header->bytes = total;
    header->made = made;
    return start + kHeader;
}

void FreePicture(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    auto* start = reinterpret_cast<uint8_t*>(header);
    switch (header->made) {
#if defined(KIVO_LARGE_PAGES)
    case Made::Pooled: Pool().Give(start, Round(header->bytes, kGrain)); return;
    case Made::Mapped: FreeLarge(start, Round(header->bytes, 4096)); return;
#endif
    default: std::free(start); return;
    }
}

} // namespace Kivo::Platform
