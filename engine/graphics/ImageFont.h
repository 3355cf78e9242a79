#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/foundation/Color.h"
#include "engine/foundation/CriticalSection.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/FontData.h"
#include "engine/graphics/Rect.h"

namespace Kivo {

class Image;
class KivoAppBase;

// A layer of the font data that applies to the font's point size and tags, with
// its glyph images scaled to the font's size when they need to be.
class ActiveFontLayer {
public:
    FontLayer* mBaseFontLayer = nullptr;
    Image* mScaledImage = nullptr; // the base layer's image, or a scaled one owned here
    bool mOwnsImage = false;
    Rect mScaledCharImageRects[256];

    ActiveFontLayer() = default;
    // An owned image is copied through the font data's application.
    ActiveFontLayer(const ActiveFontLayer& other);
    ActiveFontLayer& operator=(const ActiveFontLayer&) = delete;
    virtual ~ActiveFontLayer();
};

// One glyph draw queued by ImageFont::DrawStringEx.
struct FontRenderCommand {
    Image* mImage = nullptr;
    int mDestX = 0;
    int mDestY = 0;
    Rect mSrc;
    int mMode = -1; // -1: keep the context's mode
    Color mColor;
    FontRenderCommand* mNext = nullptr;
};

inline constexpr int kFontRenderPoolSize = 4096; // glyph draws one call may queue
inline constexpr int kFontRenderBuckets = 256;   // draw orders -128 .. 127

// The draw pool shared by every image font, and its lock; each draw holds the
// lock for its whole run.
extern FontRenderCommand gFontRenderPool[kFontRenderPoolSize];
extern FontRenderCommand* gFontRenderHead[kFontRenderBuckets];
extern FontRenderCommand* gFontRenderTail[kFontRenderBuckets];
extern CriticalSection gFontRenderLock;

// A font drawn from glyph images described by a descriptor file. Copies share
// the font data; each has its own point size, scale and tags.
class ImageFont : public Font {
public:
    FontData* mFontData;
    int mPointSize = 0;
    std::vector<std::string> mTagVector; // upper-cased
    bool mActiveListValid = false;
    std::list<ActiveFontLayer> mActiveLayerList;
    double mScale = 1.0;
    bool mForceScaledImagesWhite = false; // scaled glyph images keep only their alpha

    // Judge success by mFontData->mInitialized.
    ImageFont(KivoAppBase* app, const std::string& fontDescFileName);
    // A legacy font: the image stays the caller's.
    ImageFont(Image* fontImage, const std::string& fontDescFileName);
    ImageFont(const ImageFont& other);
    ~ImageFont() override;

    int StringWidth(const std::string& text) override;
    int CharWidth(char c) override;
    int CharWidthKern(char c, char prevChar) override;
    void DrawString(Graphics* g, int x, int y, const std::string& text, const Color& color,
                    const Rect& clipRect) override;
    Font* Duplicate() override;

    virtual void PrepareLayers();
    // drawnAreas: the rectangle of every glyph queued; width: the advance drawn.
    virtual void DrawStringEx(Graphics* g, int x, int y, const std::string& text, const Color& color,
                              const Rect* clipRect, std::list<Rect>* drawnAreas, int* width);
    virtual void SetPointSize(int pointSize);
    virtual int GetPointSize();
    virtual void SetScale(double scale);
    virtual int GetDefaultPointSize();
    virtual bool AddTag(const std::string& tagName);
    virtual bool RemoveTag(const std::string& tagName);
    virtual bool HasTag(const std::string& tagName);
    virtual std::string GetDefine(const std::string& name);
    virtual void EnsurePrepared();
};

} // namespace Kivo
