#include "engine/graphics/SmoothStretchCache.h"

#include <algorithm>

namespace Kivo {

namespace {
// Keys seen or kept at most; a longer list would cost more to search than it saves.
constexpr size_t kMaxEntries = 64;
} // namespace

SmoothStretchCache::SmoothStretchCache(size_t budgetPixels) : mBudgetPixels(budgetPixels) {}

SmoothStretchCache::Entry* SmoothStretchCache::Lookup(const Key& key) {
    for (Entry& entry : mEntries)
        if (entry.key == key) {
            entry.lastUse = ++mClock;
            return &entry;
        }
    return nullptr;
}

const uint32_t* SmoothStretchCache::Find(const Key& key) {
    Entry* entry = Lookup(key);
    return entry ? entry->pixels.get() : nullptr;
}

uint32_t* SmoothStretchCache::Keep(const Key& key) {
    const size_t pixels = PixelCount(key);
    if (pixels == 0 || pixels > mBudgetPixels) return nullptr;
    Entry* entry = Lookup(key);
    if (!entry) {
        // First sight: remembered without pixels.
        if (mEntries.size() >= kMaxEntries) {
            auto oldest = std::min_element(mEntries.begin(), mEntries.end(),
                                           [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
            if (oldest->pixels) mKeptPixels -= PixelCount(oldest->key);
            mEntries.erase(oldest);
        }
        mEntries.push_back(Entry{key, nullptr, ++mClock});
        return nullptr;
    }
    if (entry->pixels) return entry->pixels.get();
    MakeRoom(pixels); // drops only pixels: entry stays where it is
    entry->pixels = std::make_unique<uint32_t[]>(pixels);
    mKeptPixels += pixels;
    return entry->pixels.get();
}

// Drops the pixels of the least recently used sizes until pixels more fit; their keys stay.
void SmoothStretchCache::MakeRoom(size_t pixels) {
    while (mKeptPixels + pixels > mBudgetPixels) {
        Entry* oldest = nullptr;
        for (Entry& entry : mEntries)
            if (entry.pixels && (!oldest || entry.lastUse < oldest->lastUse)) oldest = &entry;
        if (!oldest) return;
        oldest->pixels.reset();
        mKeptPixels -= PixelCount(oldest->key);
    }
}

void SmoothStretchCache::Validate(int bitsChangedCount) {
    if (bitsChangedCount == mBitsChangedCount) return;
    Clear();
    mBitsChangedCount = bitsChangedCount;
}

void SmoothStretchCache::Clear() {
    mEntries.clear();
    mKeptPixels = 0;
}

} // namespace Kivo
