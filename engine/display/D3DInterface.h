#pragma once

// The renderer that draws the screen image while the display uses 3-D: the device
// on the display's draw surface, the texture limits and formats it reports, the
// render state every scene starts with, blend per draw mode, the texture filter,
// the recording of failed calls, and the drawing operations of the screen image.
// Everything is drawn with pre-transformed vertices, one scene per frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/platform/RenderDevice.h"

namespace Kivo {

class Color;
class DDInterface;
class KivoAppBase;
class Matrix3;
class MemoryImage;
struct TriVertex;

// Single bits, so that a set of formats is a mask.
enum TextureFormat {
    TextureFormat_None = 0,
    TextureFormat_A8R8G8B8 = 1,
    TextureFormat_A4R4G4B4 = 2,
    TextureFormat_R5G6B5 = 4,
    TextureFormat_Palette8 = 8,
};

// Process-wide, whatever the number of renderers.
extern int gMinTextureWidth;
extern int gMinTextureHeight;
extern int gMaxTextureWidth;
extern int gMaxTextureHeight;
extern int gMaxTextureAspectRatio;
extern int gSupportedTextureFormats;
extern bool gLinearFilter;
// The last scene begin could not select the draw surface as its target.
extern bool gD3DRenderTargetFailed;

// The format whose texel layout matches exactly; None for anything else.
TextureFormat GetTextureFormat(const Platform::TexelFormat& format);
// The layout of a format; any other value leaves only the size.
void MakeTexturePixelFormat(int format, Platform::TexelFormat& out);

class D3DInterface {
public:
    using DeviceFactory = std::function<std::unique_ptr<Platform::RenderDevice>(uint32_t window)>;

    uint32_t mWindow = 0;
    Platform::Surface* mDrawSurface = nullptr; // the display's; bound while set up
    std::unique_ptr<Platform::RenderDevice> mDevice;
    Platform::Viewport mViewport;
    bool mSceneBegun = false;
    std::set<MemoryImage*> mTexturedImages; // changed only under the display lock
    DDInterface* mDisplay = nullptr;

    D3DInterface();
    D3DInterface(const D3DInterface&) = delete;
    D3DInterface& operator=(const D3DInterface&) = delete;
    virtual ~D3DInterface();

    // The devices InitD3D makes (process-wide; tests install recording devices).
    static void SetDeviceFactory(DeviceFactory factory);
    // A device of the factory, else one over SDL's renderer (borrowing the window's).
    static std::unique_ptr<Platform::RenderDevice> MakeDevice(uint32_t window);

    bool InitD3D(DDInterface& display);
    bool PreDraw();
    void SetDrawMode(int drawMode);
    void SetLinearFilter(bool linear);
    void Flush();
    void Cleanup();
    // True for a failure, after recording "operation: name".
    static bool CheckDXError(Platform::DDResult result, const char* operation);

    // Image textures.
    bool CreateImageTexture(MemoryImage* image);
    void RemoveImageTexture(MemoryImage* image);
    bool RecoverBitsFromTexture(MemoryImage* image);

    // Drawing. srcRect lies inside the image; a null clipRect clips nothing.
    void Blt(MemoryImage* image, float x, float y, const Rect& srcRect, const Color& color, int drawMode,
             bool linearFilter);
    void BltMirror(MemoryImage* image, float x, float y, const Rect& srcRect, const Color& color, int drawMode,
                   bool linearFilter);
    void BltClipF(MemoryImage* image, float x, float y, const Rect& srcRect, const Rect* clipRect,
                  const Color& color, int drawMode);
    void StretchBlt(MemoryImage* image, const Rect& destRect, const Rect& srcRect, const Rect* clipRect,
                    const Color& color, int drawMode, bool fastStretch, bool mirror);
    void BltRotated(MemoryImage* image, float x, float y, const Rect* clipRect, const Color& color, int drawMode,
                    double angle, float centerX, float centerY, const Rect& srcRect);
    void BltTransformed(MemoryImage* image, const Rect* clipRect, const Color& color, int drawMode,
                        const Rect& srcRect, const Matrix3& matrix, bool linearFilter, float x, float y,
                        bool centered);
    void DrawLine(double x1, double y1, double x2, double y2, const Color& color, int drawMode);
    void FillRect(const Rect& rect, const Color& color, int drawMode);
    void FillPoly(const Point* points, int count, const Rect* clipRect, const Color& color, int drawMode,
                  int offsetX, int offsetY);
    void DrawTrianglesTex(const TriVertex* triangles, int triangleCount, const Color& color, int drawMode,
                          MemoryImage* image, float x, float y, bool linearFilter);

private:
    // The textured operations' common start; false draws nothing.
    bool TexturedPrologue(MemoryImage* image, int drawMode, bool linearFilter);
};

// (alpha << 24) | (red << 16) | (green << 8) | blue.
uint32_t ColorToARGB(const Color& color);

} // namespace Kivo
