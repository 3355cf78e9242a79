#include "engine/graphics/SysFont.h"

#include <algorithm>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/SystemFont.h"

namespace Kivo {

namespace {

// The display resolution of text; there is no per-window value to ask here.
constexpr int kScreenDpi = 96;

int MulDiv(int number, int numerator, int denominator) {
    const long long product = (long long)number * numerator;
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

// One text pass drawn in a solid colour over a rendering, as the system draws
// anti-aliased text: each channel moves towards the colour by the coverage.
void BlendPass(std::vector<uint32_t>& rendering, const std::vector<uint8_t>& coverage, uint32_t rgb) {
    for (size_t i = 0; i < rendering.size(); ++i) {
        const int ink = coverage[i];
        if (ink == 0) continue;
        uint32_t out = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const int dst = int((rendering[i] >> shift) & 0xFF);
            const int src = int((rgb >> shift) & 0xFF);
            out |= uint32_t((dst * (255 - ink) + src * ink + 127) / 255) << shift;
        }
        rendering[i] = out;
    }
}

} // namespace

SysFont::SysFont(const std::string& faceName, int pointSize, bool bold, bool italics, bool underline) {
    Init(gKivoApp, faceName, pointSize, 0, bold, italics, underline, false);
}

SysFont::SysFont(KivoAppBase* app, const std::string& faceName, int pointSize, int charSet, bool bold,
                 bool italics, bool underline) {
    Init(app, faceName, pointSize, charSet, bold, italics, underline, true);
}

SysFont::SysFont(const SysFont& other) : Font(other), mApp(other.mApp) {
    if (other.mFontHandle) mFontHandle = Platform::SystemFont::Open(other.mFontHandle->GetRequest());
    mHeight = other.mHeight;
    mAscent = other.mAscent;
    mAscentPadding = 0;
    mLineSpacingOffset = 0;
}

SysFont::~SysFont() = default;

void SysFont::Init(KivoAppBase* app, const std::string& faceName, int pointSize, int, bool bold, bool italics,
                   bool underline, bool) {
    // The character set only picked a code page of the system's; text here is
    // always Windows-1252, and both resolutions are the screen's 96 dpi.
    mApp = app;
    Platform::SystemFontRequest request;
    request.faceName = faceName;
    request.pixelHeight = MulDiv(pointSize, kScreenDpi, 72);
    request.bold = bold;
    request.italic = italics;
    request.underline = underline;
    mFontHandle = Platform::SystemFont::Open(request);
    mHeight = mFontHandle ? mFontHandle->GetHeight() : 0;
    mAscent = mFontHandle ? mFontHandle->GetAscent() : 0;
    mDrawShadow = false;
    mSimulateBold = false;
}

int SysFont::StringWidth(const std::string& text) { return mFontHandle ? mFontHandle->TextWidth(text) : 0; }

Font* SysFont::Duplicate() { return new SysFont(*this); }

uint32_t SysFont::CombineRenderings(uint32_t onWhite, uint32_t onBlack) {
    if (onWhite == onBlack) return onWhite | 0xFF000000u;
    if ((onWhite & 0xFFFFFF) == 0xFFFFFF && (onBlack & 0xFFFFFF) == 0) return 0;
    int alpha = 255;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int w = int((onWhite >> shift) & 0xFF);
        const int b = int((onBlack >> shift) & 0xFF);
        const int coverage = b - w + 255;
        const int colour = coverage > 0 ? std::min(255, b * 255 / coverage) : 0;
        alpha = std::min(alpha, coverage);
        out |= uint32_t(colour) << shift;
    }
    return uint32_t(std::clamp(alpha, 0, 255)) << 24 | out;
}

void SysFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect&) {
    // Every destination takes the memory path: the surface images of this
    // display keep their pixels in memory, so text is blended in like an image.
    if (!mFontHandle || g->mDestImage == Graphics::GetStaticImage()) return;
    const int width = StringWidth(text);
    const int height = mHeight;
    if (width <= 0 || height <= 0) return;

    const size_t count = size_t(width) * size_t(height);
    std::vector<uint32_t> onWhite(count, 0xFFFFFF);
    std::vector<uint32_t> onBlack(count, 0);
    std::vector<uint8_t> coverage(count);
    auto pass = [&](int dx, int dy, uint32_t rgb) {
        std::fill(coverage.begin(), coverage.end(), uint8_t(0));
        mFontHandle->RenderCoverage(text, dx, dy, coverage.data(), width, height);
        BlendPass(onWhite, coverage, rgb);
        BlendPass(onBlack, coverage, rgb);
    };
    if (mDrawShadow) {
        pass(1, 1, 0);
        if (mSimulateBold) pass(2, 1, 0);
    }
    const uint32_t rgb = uint32_t(color.mRed & 0xFF) << 16 | uint32_t(color.mGreen & 0xFF) << 8 |
                         uint32_t(color.mBlue & 0xFF);
    pass(0, 0, rgb);
    if (mSimulateBold) pass(1, 0, rgb);

    for (size_t i = 0; i < count; ++i) onWhite[i] = CombineRenderings(onWhite[i], onBlack[i]);
    MemoryImage textImage(mApp);
    textImage.SetBits(onWhite.data(), width, height, true);
    g->DrawImage(&textImage, x, y - mAscent);
}

} // namespace Kivo
