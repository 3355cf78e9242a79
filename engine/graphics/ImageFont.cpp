#include "engine/graphics/ImageFont.h"

#include <algorithm>
#include <cmath>

#include "engine/app/KivoAppBase.h"
#include "engine/display/DDImage.h"
#include "engine/foundation/Common.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/graphics/imagelib/ImageLib.h"

namespace Kivo {

FontRenderCommand gFontRenderPool[kFontRenderPoolSize];
FontRenderCommand* gFontRenderHead[kFontRenderBuckets];
FontRenderCommand* gFontRenderTail[kFontRenderBuckets];
CriticalSection gFontRenderLock;

namespace {

// Descriptor numbers come from outside and may be absurd: every size and
// position is kept within this bound, so no sum of a few of them overflows.
constexpr long long kLimit = 1 << 24;

int Clamp(long long value) { return int(std::clamp(value, -kLimit, kLimit)); }

// Toward zero, saturated to the bound.
int Trunc(double value) {
    if (!(value == value)) return 0; // NaN
    return int(std::clamp(std::trunc(value), double(-kLimit), double(kLimit)));
}

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

} // namespace

ActiveFontLayer::ActiveFontLayer(const ActiveFontLayer& other)
    : mBaseFontLayer(other.mBaseFontLayer), mScaledImage(other.mScaledImage), mOwnsImage(other.mOwnsImage) {
    std::copy(std::begin(other.mScaledCharImageRects), std::end(other.mScaledCharImageRects),
              std::begin(mScaledCharImageRects));
    if (mOwnsImage && mScaledImage) {
        KivoAppBase* app = mBaseFontLayer->mFontData->mApp ? mBaseFontLayer->mFontData->mApp : gKivoApp;
        mScaledImage = app ? app->CopyImage(mScaledImage) : nullptr;
        mOwnsImage = mScaledImage != nullptr;
    }
}

ActiveFontLayer::~ActiveFontLayer() {
    if (mOwnsImage) delete mScaledImage;
}

ImageFont::ImageFont(KivoAppBase* app, const std::string& fontDescFileName) : mFontData(new FontData()) {
    mFontData->AddRef();
    mFontData->Load(app, fontDescFileName);
    mPointSize = mFontData->mDefaultPointSize;
    PrepareLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(Image* fontImage, const std::string& fontDescFileName) : mFontData(new FontData()) {
    mFontData->AddRef();
    mFontData->LoadLegacy(fontImage, fontDescFileName);
    mPointSize = mFontData->mDefaultPointSize;
    PrepareLayers();
    mActiveListValid = true;
}

ImageFont::ImageFont(const ImageFont& other)
    : Font(other), mFontData(other.mFontData), mPointSize(other.mPointSize), mTagVector(other.mTagVector),
      mActiveListValid(other.mActiveListValid), mScale(other.mScale),
      mForceScaledImagesWhite(other.mForceScaledImagesWhite) {
    mFontData->AddRef();
    if (mActiveListValid)
        for (const ActiveFontLayer& active : other.mActiveLayerList) mActiveLayerList.push_back(active);
}

ImageFont::~ImageFont() {
    mActiveLayerList.clear();
    mFontData->Release();
}

Font* ImageFont::Duplicate() { return new ImageFont(*this); }

void ImageFont::PrepareLayers() {
    if (!mFontData->mInitialized) return;
    mActiveLayerList.clear();
    mAscent = 0;
    mAscentPadding = 0;
    mHeight = 0;
    mLineSpacingOffset = 0;

    bool first = true;
    for (FontLayer& layer : mFontData->mFontLayerList) {
        if (mPointSize < layer.mMinPointSize) continue;
        if (layer.mMaxPointSize < mPointSize && layer.mMaxPointSize != -1) continue;
        bool applies = true;
        for (const std::string& tag : layer.mRequiredTags) applies = applies && Contains(mTagVector, tag);
        for (const std::string& tag : mTagVector) applies = applies && !Contains(layer.mExcludedTags, tag);
        if (!applies) continue;

        mActiveLayerList.emplace_back();
        ActiveFontLayer& active = mActiveLayerList.back();
        active.mBaseFontLayer = &layer;
        double num = 1;
        double den = 1;
        const bool scaled = mScale != 1.0 || (layer.mPointSize != 0 && layer.mPointSize != mPointSize);
        if (scaled) {
            if (layer.mPointSize != 0) {
                num = mPointSize * mScale;
                den = layer.mPointSize;
            } else {
                num = mScale;
            }

            auto image = std::make_unique<MemoryImage>(mFontData->mApp);
            long long x = 0;
            int maxHeight = 0;
            for (int c = 0; c < 256; ++c) {
                const Rect& r = layer.mCharData[c].mImageRect;
                // Negative factors make no glyphs rather than negative ones.
                const int h = std::max(0, Trunc(r.mHeight * num / den));
                const int w = std::max(0, Trunc(num * r.mWidth / den));
                active.mScaledCharImageRects[c] = Rect(int(std::min<long long>(x, INT32_MAX)), 0, w, h);
                x += w;
                maxHeight = std::max(maxHeight, h);
            }
            // Sizes come from the descriptor: a glyph strip too large to allocate stays empty.
            if (x > 0 && maxHeight > 0 && x * maxHeight <= ImageLib::kMaxImagePixels) {
                image->Create(int(x), maxHeight);
                if (Image* source = layer.mImage.GetImage()) {
                    Graphics g(image.get());
                    for (int c = 0; c < 256; ++c)
                        g.DrawImage(source, active.mScaledCharImageRects[c], layer.mCharData[c].mImageRect);
                }
                if (mForceScaledImagesWhite) {
                    uint32_t* bits = image->GetBits();
                    const size_t count = size_t(image->mWidth) * size_t(image->mHeight);
                    for (size_t i = 0; i < count; ++i) bits[i] |= 0xFFFFFF;
                    image->BitsChanged();
                }
                image->ConvertToPalette();
            }
            active.mScaledImage = image.release();
            active.mOwnsImage = true;
        } else {
            active.mScaledImage = layer.mImage.GetImage();
            for (int c = 0; c < 256; ++c) active.mScaledCharImageRects[c] = layer.mCharData[c].mImageRect;
        }

        const int ascent = Trunc(layer.mAscent * num / den);
        const int height = Trunc((layer.mHeight != 0 ? layer.mHeight : layer.mDefaultHeight) * num / den);
        const int padding = Trunc(layer.mAscentPadding * num / den);
        const int lineSpacing = Trunc(layer.mLineSpacingOffset * num / den);
        mAscent = std::max(mAscent, ascent);
        mHeight = std::max(mHeight, height);
        if (first || padding < mAscentPadding) mAscentPadding = padding;
        if (first || lineSpacing > mLineSpacingOffset) mLineSpacingOffset = lineSpacing;
        first = false;
    }
}

void ImageFont::EnsurePrepared() {
    if (mActiveListValid) return;
    PrepareLayers();
    mActiveListValid = true;
}

int ImageFont::CharWidthKern(char c, char prevChar) {
    EnsurePrepared();
    const uint8_t mapped = mFontData->mCharMap[uint8_t(c)];
    const uint8_t prev = prevChar != 0 ? mFontData->mCharMap[uint8_t(prevChar)] : 0;
    int widest = 0;
    for (const ActiveFontLayer& active : mActiveLayerList) {
        const FontLayer& layer = *active.mBaseFontLayer;
        const double width = layer.mCharData[mapped].mWidth;
        const double kern = prev != 0 ? double(layer.mCharData[prev].mKerningOffsets[mapped]) + layer.mSpacing : 0;
        long long advance;
        if (layer.mPointSize != 0) {
            const double size = mPointSize * mScale;
            advance = Trunc(width * size / layer.mPointSize);
            if (prev != 0) advance += Trunc(size * kern / layer.mPointSize);
        } else {
            advance = Trunc(width * mScale);
            if (prev != 0) advance += Trunc(kern * mScale);
        }
        widest = std::max(widest, Clamp(advance));
    }
    return widest;
}

int ImageFont::CharWidth(char c) { return CharWidthKern(c, 0); }

int ImageFont::StringWidth(const std::string& text) {
    long long width = 0;
    char prev = 0;
    for (char c : text) {
        width += CharWidthKern(c, prev);
        prev = c;
    }
    return Clamp(width);
}

void ImageFont::DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                           const Rect& clipRect) {
    DrawStringEx(g, x, y, text, color, &clipRect, nullptr, nullptr);
}

void ImageFont::DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color, const Rect*,
                             std::list<Rect>* drawnAreas, int* width) {
    ScopedLock lock(gFontRenderLock);
    std::fill(std::begin(gFontRenderHead), std::end(gFontRenderHead), nullptr);
    std::fill(std::begin(gFontRenderTail), std::end(gFontRenderTail), nullptr);
    if (drawnAreas) drawnAreas->clear();
    if (!mFontData->mInitialized) {
        if (width) *width = 0;
        return;
    }

    EnsurePrepared();
    const bool colorizeImages = g->GetColorizeImages();
    g->SetColorizeImages(true);

    int poolIndex = 0;
    long long pen = x;
    for (size_t i = 0; i < text.size() && poolIndex < kFontRenderPoolSize; ++i) {
        const uint8_t c = mFontData->mCharMap[uint8_t(text[i])];
        const uint8_t next = i + 1 < text.size() ? mFontData->mCharMap[uint8_t(text[i + 1])] : 0;
        long long newPen = pen;
        for (const ActiveFontLayer& active : mActiveLayerList) {
            if (poolIndex >= kFontRenderPoolSize) break; // the rest of the string is not drawn
            const FontLayer& layer = *active.mBaseFontLayer;
            const CharData& charData = layer.mCharData[c];
            const double factor = layer.mPointSize == 0 ? mScale : mPointSize * mScale / layer.mPointSize;

            const long long offsetX = (long long)layer.mOffset.mX + charData.mOffset.mX;
            const long long offsetY = (long long)layer.mOffset.mY + charData.mOffset.mY;
            const long long kern = (long long)charData.mKerningOffsets[next] + layer.mSpacing;
            int destX, destY;
            long long advance, extra;
            if (factor == 1.0) {
                destX = Clamp(pen + offsetX);
                destY = Clamp(y + offsetY - layer.mAscent);
                advance = charData.mWidth;
                extra = next != 0 ? kern : 0;
            } else {
                destX = Clamp(Trunc(factor * double(offsetX)) + pen);
                destY = Clamp(y - (long long)Trunc(factor * (double(layer.mAscent) - double(offsetY))));
                advance = Trunc(factor * charData.mWidth);
                extra = next != 0 ? Trunc(factor * double(kern)) : 0;
            }

            Color drawColor;
            const int* src[4] = {&color.mRed, &color.mGreen, &color.mBlue, &color.mAlpha};
            const int* mult[4] = {&layer.mColorMult.mRed, &layer.mColorMult.mGreen, &layer.mColorMult.mBlue,
                                  &layer.mColorMult.mAlpha};
            const int* add[4] = {&layer.mColorAdd.mRed, &layer.mColorAdd.mGreen, &layer.mColorAdd.mBlue,
                                 &layer.mColorAdd.mAlpha};
            int* out[4] = {&drawColor.mRed, &drawColor.mGreen, &drawColor.mBlue, &drawColor.mAlpha};
            for (int k = 0; k < 4; ++k) *out[k] = std::min(255, *src[k] * *mult[k] / 255 + *add[k]);

            const int bucket = std::clamp(layer.mBaseOrder + charData.mOrder + 128, 0, kFontRenderBuckets - 1);
            FontRenderCommand& command = gFontRenderPool[poolIndex++];
            command.mImage = active.mScaledImage;
            command.mDestX = destX;
            command.mDestY = destY;
            command.mSrc = active.mScaledCharImageRects[c];
            command.mMode = layer.mDrawMode;
            command.mColor = drawColor;
            command.mNext = nullptr;
            if (gFontRenderTail[bucket])
                gFontRenderTail[bucket]->mNext = &command;
            else
                gFontRenderHead[bucket] = &command;
            gFontRenderTail[bucket] = &command;

            if (drawnAreas) drawnAreas->push_back(Rect(destX, destY, command.mSrc.mWidth, command.mSrc.mHeight));
            newPen = std::max(newPen, pen + advance + extra);
        }
        pen = newPen;
    }
    if (width) *width = Clamp(pen - x);

    const Color origColor = g->GetColor();
    for (FontRenderCommand* head : gFontRenderHead) {
        for (FontRenderCommand* command = head; command; command = command->mNext) {
            const int origMode = g->GetDrawMode();
            if (command->mMode != -1) g->SetDrawMode(command->mMode);
            g->SetColor(command->mColor);
            if (command->mImage) g->DrawImage(command->mImage, command->mDestX, command->mDestY, command->mSrc);
            g->SetDrawMode(origMode);
        }
    }
    g->SetColor(origColor);
    g->SetColorizeImages(colorizeImages);
}

void ImageFont::SetPointSize(int pointSize) {
    mPointSize = pointSize;
    mActiveListValid = false;
}

int ImageFont::GetPointSize() { return mPointSize; }

void ImageFont::SetScale(double scale) {
    mScale = scale;
    mActiveListValid = false;
}

int ImageFont::GetDefaultPointSize() { return mFontData->mDefaultPointSize; }

bool ImageFont::AddTag(const std::string& tagName) {
    if (HasTag(tagName)) return false;
    mTagVector.push_back(StringToUpper(tagName));
    mActiveListValid = false;
    return true;
}

bool ImageFont::RemoveTag(const std::string& tagName) {
    auto it = std::find(mTagVector.begin(), mTagVector.end(), StringToUpper(tagName));
    if (it == mTagVector.end()) return false;
    mTagVector.erase(it);
    mActiveListValid = false;
    return true;
}

bool ImageFont::HasTag(const std::string& tagName) { return Contains(mTagVector, StringToUpper(tagName)); }

std::string ImageFont::GetDefine(const std::string& name) {
    DataElement* define = mFontData->FindDefine(name);
    return define ? DescParser::DataElementToString(define) : std::string();
}

} // namespace Kivo
