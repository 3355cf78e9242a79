#pragma once

// The drawing of a picture without its colours: the pixels where it steps from
// one colour to another. Two pictures whose edge maps match are one drawing,
// however they are coloured, so a stage recoloured from another shows here.

#include <cstdint>
#include <vector>

class EdgeMap {
public:
    // A pixel is an edge when a channel (colour weighted by opacity, or the
    // opacity itself) differs from its right or lower neighbour's by more than
    // the threshold, out of 255.
    static constexpr int kThreshold = 24;

    // ARGB pixels, row by row (alpha in bits 24-31).
    EdgeMap(const uint32_t* pixels, int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    int EdgeCount() const;

    // The share of the pixels that are edges in either map and not in both:
    // 0 for one drawing (a recolour), near 1 for two drawings with nothing in
    // common; 1 for maps of different sizes, 0 for two maps without edges.
    static double Difference(const EdgeMap& a, const EdgeMap& b);

private:
    int mWidth;
    int mHeight;
    std::vector<uint8_t> mEdges;
};
