#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kivo {

// The filtered pixels of one image's smooth stretches, kept by the image they read.
// A sprite drawn scaled every frame (staff members, clients, settled pop-ins) then
// pays the filter once per cel and size, and only the blend afterwards. The filter's
// output depends on nothing but the source pixels, the source rectangle and the
// destination size, so a kept copy gives the same pixels as filtering again. The memo
// is dropped whenever the image's change count moves. The caller serialises access.
//
// A size is kept only when it is asked for a second time, so one-off stretches (font
// layers, a pop animation's passing sizes) cost no memory; the kept pixels stay under
// a budget, the least recently used going first.
class SmoothStretchCache {
public:
    struct Key {
        double x = 0, y = 0, width = 0, height = 0; // the clipped source rectangle
        int destWidth = 0, destHeight = 0;
        bool operator==(const Key&) const = default;
    };

    explicit SmoothStretchCache(size_t budgetPixels);
    SmoothStretchCache(const SmoothStretchCache&) = delete;
    SmoothStretchCache& operator=(const SmoothStretchCache&) = delete;

    // Forgets everything when the source's change count is not the one the memo was made at.
    void Validate(int bitsChangedCount);
    // The kept pixels of key (destWidth x destHeight words, rows packed), or none.
    const uint32_t* Find(const Key& key);
    // Storage for key's pixels when key has been asked for before and fits the budget,
    // else none (the caller filters into its own scratch). Called after Find missed.
    uint32_t* Keep(const Key& key);
    void Clear();

    size_t KeptPixels() const { return mKeptPixels; }

private:
    struct Entry {
        Key key;
        std::unique_ptr<uint32_t[]> pixels; // none while the key has only been seen
        uint64_t lastUse = 0;
    };
    static size_t PixelCount(const Key& key) { return size_t(key.destWidth) * size_t(key.destHeight); }
    Entry* Lookup(const Key& key);
    void MakeRoom(size_t pixels);

    std::vector<Entry> mEntries;
    size_t mBudgetPixels;
    size_t mKeptPixels = 0;
    uint64_t mClock = 0;
    int mBitsChangedCount = 0;
};

} // namespace Kivo
