#pragma once

// The parsed content of one image-font descriptor: a character map, a default
// point size, the defines, and the ordered layers that cut 256 glyphs each out
// of one image.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/graphics/DescParser.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SharedImage.h"

namespace Kivo {

class FontData;
struct FontCommand;
// Runs one descriptor command; false only when it reported an error itself.
using FontCommandHandler = bool (*)(FontCommand& command);
class KivoAppBase;

class CharData {
public:
    Rect mImageRect;     // in the layer's image
    Point mOffset;
    int8_t mKerningOffsets[256] = {}; // indexed by the character that follows
    int mWidth = 0;      // the advance
    int mOrder = 0;      // draw order relative to the layer's base order
};

class FontLayer {
public:
    FontData* mFontData;
    std::vector<std::string> mRequiredTags; // upper-cased
    std::vector<std::string> mExcludedTags;
    CharData mCharData[256];
    Color mColorMult{255, 255, 255, 255};
    Color mColorAdd{0, 0, 0, 0};
    SharedImageRef mImage;
    int mDrawMode = -1; // 0 normal, 1 additive, -1 keep the context's mode
    Point mOffset;
    int mSpacing = 0;
    int mMinPointSize = -1;
    int mMaxPointSize = -1; // -1: no upper limit
    int mPointSize = 0;     // 0: never scaled by point size
    int mAscent = 0;
    int mAscentPadding = 0;
    int mHeight = 0; // 0: the default height
    int mDefaultHeight = 0;
    int mLineSpacingOffset = 0;
    int mBaseOrder = 0;

    explicit FontLayer(FontData* fontData) : mFontData(fontData) {}
    FontLayer(const FontLayer& other) = default;
    FontLayer& operator=(const FontLayer&) = delete;
};

class FontData : public DescParser {
public:
    bool mInitialized = false;
    int mRefCount = 0;
    KivoAppBase* mApp = nullptr; // error popups, shared images, scaled glyph images
    int mDefaultPointSize = 0;
    uint8_t mCharMap[256];
    std::list<FontLayer> mFontLayerList; // a layer never moves while the data lives
    std::map<std::string, FontLayer*> mFontLayerMap; // upper-cased names
    std::string mSourceFile;
    std::string mFontErrorHeader;

    FontData();
    ~FontData() override;

    void AddRef() { ++mRefCount; }
    // Deletes this data when the last reference goes.
    void Release();

    // Does nothing once initialised; success is mInitialized.
    bool Load(KivoAppBase* app, const std::string& fontDescFileName);
    // A one-layer font from an image (not owned) and a character-metrics file.
    bool LoadLegacy(Image* fontImage, const std::string& fontDescFileName);

    // Shows the message with its place in the file through the application's popup.
    bool Error(const std::string& text) override;
    bool HandleCommand(const ListDataElement& params) override;

    bool DataToLayer(const DataElement* source, FontLayer** layer);
    bool DataToColor(const DataElement* source, Color* color);

private:
    static const std::map<std::string, FontCommandHandler>& Commands();
};

} // namespace Kivo
