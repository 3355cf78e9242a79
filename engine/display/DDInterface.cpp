#include "engine/display/DDInterface.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DInterface.h"
#include "engine/display/D3DTester.h"
#include "engine/display/DDImage.h"
#include "engine/foundation/Common.h"
#include "engine/foundation/Debug.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/raster/TriangleFuncTable.h"
#include "engine/platform/Window.h"
#include "engine/platform/Clock.h"

namespace Kivo {

using namespace Platform;

bool gDisplayIsRGBOrder = false;
std::string gDirect3DErrorText;

namespace {

struct ErrorName {
    uint32_t code;
    const char* name;
};

// Display, 3-D and sound failure codes with their published names.
const ErrorName kErrorNames[] = {
    {0x88760005, "DDERR_ALREADYINITIALIZED"},
    {0x8876000A, "DDERR_CANNOTATTACHSURFACE"},
    {0x88760014, "DDERR_CANNOTDETACHSURFACE"},
    {0x88760028, "DDERR_CURRENTLYNOTAVAIL"},
    {0x88760037, "DDERR_EXCEPTION"},
    {0x8876005A, "DDERR_HEIGHTALIGN"},
    {0x8876005F, "DDERR_INCOMPATIBLEPRIMARY"},
    {0x88760064, "DDERR_INVALIDCAPS"},
    {0x8876006E, "DDERR_INVALIDCLIPLIST"},
    {0x88760078, "DDERR_INVALIDMODE"},
    {0x88760082, "DDERR_INVALIDOBJECT"},
    {0x88760091, "DDERR_INVALIDPIXELFORMAT"},
    {0x88760096, "DDERR_INVALIDRECT"},
    {0x887600A0, "DDERR_LOCKEDSURFACES"},
    {0x887600AA, "DDERR_NO3D"},
    {0x887600B4, "DDERR_NOALPHAHW"},
    {0x887600B5, "DDERR_NOSTEREOHARDWARE"},
    {0x887600B6, "DDERR_NOSURFACELEFT"},
    {0x887600CD, "DDERR_NOCLIPLIST"},
    {0x887600D2, "DDERR_NOCOLORCONVHW"},
    {0x887600D4, "DDERR_NOCOOPERATIVELEVELSET"},
    {0x887600D7, "DDERR_NOCOLORKEY"},
    {0x887600DC, "DDERR_NOCOLORKEYHW"},
    {0x887600DE, "DDERR_NODIRECTDRAWSUPPORT"},
    {0x887600E1, "DDERR_NOEXCLUSIVEMODE"},
    {0x887600E6, "DDERR_NOFLIPHW"},
    {0x887600F0, "DDERR_NOGDI"},
    {0x887600FA, "DDERR_NOMIRRORHW"},
    {0x887600FF, "DDERR_NOTFOUND"},
    {0x88760104, "DDERR_NOOVERLAYHW"},
    {0x8876010E, "DDERR_OVERLAPPINGRECTS"},
    {0x88760118, "DDERR_NORASTEROPHW"},
    {0x88760122, "DDERR_NOROTATIONHW"},
    {0x88760136, "DDERR_NOSTRETCHHW"},
    {0x8876013C, "DDERR_NOT4BITCOLOR"},
    {0x8876013D, "DDERR_NOT4BITCOLORINDEX"},
    {0x88760140, "DDERR_NOT8BITCOLOR"},
    {0x8876014A, "DDERR_NOTEXTUREHW"},
    {0x8876014F, "DDERR_NOVSYNCHW"},
    {0x88760154, "DDERR_NOZBUFFERHW"},
    {0x8876015E, "DDERR_NOZOVERLAYHW"},
    {0x88760168, "DDERR_OUTOFCAPS"},
    {0x8876017C, "DDERR_OUTOFVIDEOMEMORY"},
    {0x8876017E, "DDERR_OVERLAYCANTCLIP"},
    {0x88760180, "DDERR_OVERLAYCOLORKEYONLYONEACTIVE"},
    {0x88760183, "DDERR_PALETTEBUSY"},
    {0x88760190, "DDERR_COLORKEYNOTSET"},
    {0x8876019A, "DDERR_SURFACEALREADYATTACHED"},
    {0x887601A4, "DDERR_SURFACEALREADYDEPENDENT"},
    {0x887601AE, "DDERR_SURFACEBUSY"},
    {0x887601B3, "DDERR_CANTLOCKSURFACE"},
    {0x887601B8, "DDERR_SURFACEISOBSCURED"},
    {0x887601C2, "DDERR_SURFACELOST"},
    {0x887601CC, "DDERR_SURFACENOTATTACHED"},
    {0x887601D6, "DDERR_TOOBIGHEIGHT"},
    {0x887601E0, "DDERR_TOOBIGSIZE"},
    {0x887601EA, "DDERR_TOOBIGWIDTH"},
    {0x887601FE, "DDERR_UNSUPPORTEDFORMAT"},
    {0x88760208, "DDERR_UNSUPPORTEDMASK"},
    {0x88760209, "DDERR_INVALIDSTREAM"},
    {0x88760219, "DDERR_VERTICALBLANKINPROGRESS"},
    {0x8876021C, "DDERR_WASSTILLDRAWING"},
    {0x88760230, "DDERR_XALIGN"},
    {0x88760231, "DDERR_INVALIDDIRECTDRAWGUID"},
    {0x88760232, "DDERR_DIRECTDRAWALREADYCREATED"},
    {0x88760233, "DDERR_NODIRECTDRAWHW"},
    {0x88760234, "DDERR_PRIMARYSURFACEALREADYEXISTS"},
    {0x88760235, "DDERR_NOEMULATION"},
    {0x88760236, "DDERR_REGIONTOOSMALL"},
    {0x88760237, "DDERR_CLIPPERISUSINGHWND"},
    {0x88760238, "DDERR_NOCLIPPERATTACHED"},
    {0x88760239, "DDERR_NOHWND"},
    {0x8876023A, "DDERR_HWNDSUBCLASSED"},
    {0x8876023B, "DDERR_HWNDALREADYSET"},
    {0x8876023C, "DDERR_NOPALETTEATTACHED"},
    {0x8876023D, "DDERR_NOPALETTEHW"},
    {0x8876023E, "DDERR_BLTFASTCANTCLIP"},
    {0x8876023F, "DDERR_NOBLTHW"},
    {0x88760240, "DDERR_NODDROPSHW"},
    {0x88760241, "DDERR_OVERLAYNOTVISIBLE"},
    {0x88760243, "DDERR_INVALIDPOSITION"},
    {0x88760244, "DDERR_NOTAOVERLAYSURFACE"},
    {0x88760245, "DDERR_EXCLUSIVEMODEALREADYSET"},
    {0x88760246, "DDERR_NOTFLIPPABLE"},
    {0x88760247, "DDERR_CANTDUPLICATE"},
    {0x88760248, "DDERR_NOTLOCKED"},
    {0x88760249, "DDERR_CANTCREATEDC"},
    {0x8876024A, "DDERR_NODC"},
    {0x8876024B, "DDERR_WRONGMODE"},
    {0x8876024C, "DDERR_IMPLICITLYCREATED"},
    {0x8876024D, "DDERR_NOTPALETTIZED"},
    {0x8876024E, "DDERR_UNSUPPORTEDMODE"},
    {0x8876024F, "DDERR_NOMIPMAPHW"},
    {0x88760250, "DDERR_INVALIDSURFACETYPE"},
    {0x88760258, "DDERR_NOOPTIMIZEHW"},
    {0x88760259, "DDERR_NOTLOADED"},
    {0x8876025A, "DDERR_NOFOCUSWINDOW"},
    {0x8876026C, "DDERR_DCALREADYCREATED"},
    {0x88760276, "DDERR_NONONLOCALVIDMEM"},
    {0x88760280, "DDERR_CANTPAGELOCK"},
    {0x88760294, "DDERR_CANTPAGEUNLOCK"},
    {0x887602A8, "DDERR_NOTPAGELOCKED"},
    {0x887602B2, "DDERR_MOREDATA"},
    {0x887602B3, "DDERR_EXPIRED"},
    {0x887602B7, "DDERR_VIDEONOTACTIVE"},
    {0x887602BB, "DDERR_DEVICEDOESNTOWNSURFACE"},
    {0x887602BC, "D3DERR_BADMAJORVERSION"},
    {0x887602BD, "D3DERR_BADMINORVERSION"},
    {0x887602C1, "D3DERR_INVALID_DEVICE"},
    {0x887602C2, "D3DERR_INITFAILED"},
    {0x887602C3, "D3DERR_DEVICEAGGREGATED"},
    {0x887602D0, "D3DERR_TEXTURE_NO_SUPPORT"},
    {0x887602D1, "D3DERR_TEXTURE_CREATE_FAILED"},
    {0x887602D2, "D3DERR_TEXTURE_DESTROY_FAILED"},
    {0x887602D3, "D3DERR_TEXTURE_LOCK_FAILED"},
    {0x887602D4, "D3DERR_TEXTURE_UNLOCK_FAILED"},
    {0x887602D5, "D3DERR_TEXTURE_LOAD_FAILED"},
    {0x887602D6, "D3DERR_TEXTURE_SWAP_FAILED"},
    {0x887602D7, "D3DERR_TEXTURE_LOCKED"},
    {0x887602D8, "D3DERR_TEXTURE_NOT_LOCKED"},
    {0x887602D9, "D3DERR_TEXTURE_GETSURF_FAILED"},
    {0x887602DA, "D3DERR_MATRIX_CREATE_FAILED"},
    {0x887602DB, "D3DERR_MATRIX_DESTROY_FAILED"},
    {0x887602DC, "D3DERR_MATRIX_SETDATA_FAILED"},
    {0x887602DD, "D3DERR_MATRIX_GETDATA_FAILED"},
    {0x887602DE, "D3DERR_SETVIEWPORTDATA_FAILED"},
    {0x887602DF, "D3DERR_INVALIDCURRENTVIEWPORT"},
    {0x887602E0, "D3DERR_INVALIDPRIMITIVETYPE"},
    {0x887602E1, "D3DERR_INVALIDVERTEXTYPE"},
    {0x887602E2, "D3DERR_TEXTURE_BADSIZE"},
    {0x887602E3, "D3DERR_INVALIDRAMPTEXTURE"},
    {0x887602E4, "D3DERR_MATERIAL_CREATE_FAILED"},
    {0x887602E5, "D3DERR_MATERIAL_DESTROY_FAILED"},
    {0x887602E6, "D3DERR_MATERIAL_SETDATA_FAILED"},
    {0x887602E7, "D3DERR_MATERIAL_GETDATA_FAILED"},
    {0x887602E8, "D3DERR_INVALIDPALETTE"},
    {0x887602E9, "D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY"},
    {0x887602EA, "D3DERR_ZBUFF_NEEDS_VIDEOMEMORY"},
    {0x887602EB, "D3DERR_SURFACENOTINVIDMEM"},
    {0x887602EE, "D3DERR_LIGHT_SET_FAILED"},
    {0x887602EF, "D3DERR_LIGHTHASVIEWPORT"},
    {0x887602F0, "D3DERR_LIGHTNOTINTHISVIEWPORT"},
    {0x887602F8, "D3DERR_SCENE_IN_SCENE"},
    {0x887602F9, "D3DERR_SCENE_NOT_IN_SCENE"},
    {0x887602FA, "D3DERR_SCENE_BEGIN_FAILED"},
    {0x887602FB, "D3DERR_SCENE_END_FAILED"},
    {0x88760302, "D3DERR_INBEGIN"},
    {0x88760303, "D3DERR_NOTINBEGIN"},
    {0x8876030C, "D3DERR_NOVIEWPORTS"},
    {0x8876030D, "D3DERR_VIEWPORTDATANOTSET"},
    {0x8876030E, "D3DERR_VIEWPORTHASNODEVICE"},
    {0x8876030F, "D3DERR_NOCURRENTVIEWPORT"},
    {0x88760800, "D3DERR_INVALIDVERTEXFORMAT"},
    {0x88760802, "D3DERR_COLORKEYATTACHED"},
    {0x8876080C, "D3DERR_VERTEXBUFFEROPTIMIZED"},
    {0x8876080D, "D3DERR_VBUF_CREATE_FAILED"},
    {0x8876080E, "D3DERR_VERTEXBUFFERLOCKED"},
    {0x8876080F, "D3DERR_VERTEXBUFFERUNLOCKFAILED"},
    {0x88760816, "D3DERR_ZBUFFER_NOTPRESENT"},
    {0x88760817, "D3DERR_STENCILBUFFER_NOTPRESENT"},
    {0x88760818, "D3DERR_WRONGTEXTUREFORMAT"},
    {0x88760819, "D3DERR_UNSUPPORTEDCOLOROPERATION"},
    {0x8876081A, "D3DERR_UNSUPPORTEDCOLORARG"},
    {0x8876081B, "D3DERR_UNSUPPORTEDALPHAOPERATION"},
    {0x8876081C, "D3DERR_UNSUPPORTEDALPHAARG"},
    {0x8876081D, "D3DERR_TOOMANYOPERATIONS"},
    {0x8876081E, "D3DERR_CONFLICTINGTEXTUREFILTER"},
    {0x8876081F, "D3DERR_UNSUPPORTEDFACTORVALUE"},
    {0x88760821, "D3DERR_CONFLICTINGRENDERSTATE"},
    {0x88760822, "D3DERR_UNSUPPORTEDTEXTUREFILTER"},
    {0x88760823, "D3DERR_TOOMANYPRIMITIVES"},
    {0x88760824, "D3DERR_INVALIDMATRIX"},
    {0x88760826, "D3DERR_CONFLICTINGTEXTUREPALETTE"},
    {0x88760834, "D3DERR_INVALIDSTATEBLOCK"},
    {0x88760835, "D3DERR_INBEGINSTATEBLOCK"},
    {0x88760836, "D3DERR_NOTINBEGINSTATEBLOCK"},
    {0x8878000A, "DSERR_ALLOCATED"},
    {0x8878001E, "DSERR_CONTROLUNAVAIL"},
    {0x88780032, "DSERR_INVALIDCALL"},
    {0x88780046, "DSERR_PRIOLEVELNEEDED"},
    {0x88780064, "DSERR_BADFORMAT"},
    {0x88780078, "DSERR_NODRIVER"},
    {0x88780082, "DSERR_ALREADYINITIALIZED"},
    {0x88780096, "DSERR_BUFFERLOST"},
    {0x887800A0, "DSERR_OTHERAPPHASPRIO"},
    {0x887800AA, "DSERR_UNINITIALIZED"},
};

constexpr int kMaxScanLineQueries = 1000000;

Rect CursorArea(int x, int y, int width, int height) { return Rect(x - width / 2, y - height / 2, width, height); }

// The part of the area that place keeps, in the area's own coordinates.
Rect KeptPart(const Rect& place, const Rect& area) {
    return Rect(place.mX - area.mX, place.mY - area.mY, place.mWidth, place.mHeight);
}

SurfaceRect ToSurfaceRect(const Rect& r) { return SurfaceRect{r.mX, r.mY, r.mWidth, r.mHeight}; }

// Lowest set bit, and the count of bits up to the highest; masks are taken as contiguous.
int LowestBit(uint32_t mask) {
    int bit = 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++bit;
    }
    return bit;
}
int HighestBit(uint32_t mask) {
    int bit = 31;
    while (!(mask & 0x80000000u)) {
        mask <<= 1;
        --bit;
    }
    return bit;
}

} // namespace

std::string GetDirectXErrorString(uint32_t result) {
    static const std::unordered_map<uint32_t, const char*> names = [] {
        std::unordered_map<uint32_t, const char*> map;
        for (const ErrorName& entry : kErrorNames) map.emplace(entry.code, entry.name);
        return map;
    }();
    switch (result) {
    case 0x8007000E: return "E_OUTOFMEMORY";
    case 0x80070057: return "DDERR_INVALIDPARAMS";
    case 0x80004001: return "DDERR_UNSUPPORTED";
    case 0x80004002: return "DSERR_NOINTERFACE";
    case 0x80004005: return "DSERR_GENERIC";
    case 0x80040110: return "DSERR_NOAGGREGATION";
    case 0x800401F0: return "DDERR_NOTINITIALIZED";
    default: break;
    }
    const auto it = names.find(result);
    if (it != names.end()) return it->second;
    return FormatToString("%x", result);
}

DDInterface::DDInterface(KivoAppBase* app) : mApp(app) {
    // The software triangles draw through the span table: filled once per process,
    // before the first display can draw anything.
    static std::once_flag tableFilled;
    std::call_once(tableFilled, InitTriangleFuncTable);
    mD3D = std::make_unique<D3DInterface>();
}

DDInterface::~DDInterface() {
    ScopedLock lock(mDisplayLock);
    mRedClampTable.reset();
    mGreenClampTable.reset();
    mBlueClampTable.reset();
    Cleanup();
    // Images that outlive their display keep their pixels in memory and forget it.
    const std::set<DDImage*> survivors = mLiveImages;
    for (DDImage* image : survivors) {
        image->DeleteSurface();
        image->mDDInterface = nullptr;
    }
    mLiveImages.clear();
}

std::string DDInterface::ResultToString(int result) {
    switch (result) {
    case RESULT_OK: return "RESULT_OK";
    case RESULT_FAIL: return "RESULT_FAIL";
    case RESULT_DD_CREATE_FAIL: return "RESULT_DD_CREATE_FAIL";
    case RESULT_SURFACE_FAIL: return "RESULT_SURFACE_FAIL";
    case RESULT_EXCLUSIVE_FAIL: return "RESULT_EXCLUSIVE_FAIL";
    case RESULT_DISPCHANGE_FAIL: return "RESULT_DISPCHANGE_FAIL";
    case RESULT_INVALID_COLORDEPTH: return "RESULT_INVALID_COLORDEPTH";
    default: return "RESULT_UNKNOWN";
    }
}

bool DDInterface::CheckResult(DDResult result, const char* operation) {
    if (!Failed(result)) return false;
    mErrorText = FormatToString("%s: %s", operation, GetDirectXErrorString(result).c_str());
    return true;
}

void DDInterface::AddDDImage(DDImage* image) {
    ScopedLock lock(mDisplayLock);
    mLiveImages.insert(image);
}

void DDInterface::RemoveDDImage(DDImage* image) {
    ScopedLock lock(mDisplayLock);
    mLiveImages.erase(image);
}

void DDInterface::Remove3DData(MemoryImage* image) {
    if (mD3D) mD3D->RemoveImageTexture(image);
}

void DDInterface::Sync3DPicture(Surface* surface) {
    if (mIs3D && surface && surface == mDrawSurface.get() && mD3D && mD3D->mDevice) mD3D->mDevice->ReadBackTarget();
}

void DDInterface::Picture3DWritten(Surface* surface, const SurfaceRect* rect) {
    if (mIs3D && surface && surface == mDrawSurface.get() && mD3D && mD3D->mDevice) mD3D->mDevice->TargetWritten(rect);
}

const int* DDInterface::GetClampTable(int channel) const {
    switch (channel) {
    case 0: return mRedClampTable.get();
    case 1: return mGreenClampTable.get();
    default: return mBlueClampTable.get();
    }
}

// ---- initialisation ----

int DDInterface::Init(uint32_t window, bool isWindowed) {
    ScopedLock lock(mDisplayLock);
    mInitialized = false;
    Cleanup();
    if (!mApp) {
        mErrorText = "no application";
        return RESULT_FAIL;
    }

    if (CheckResult(DisplayDevice::Create(mDirectDraw), "DirectDrawCreateEx")) return RESULT_DD_CREATE_FAIL;

    if (Decide3D(window) && mTester->mResultIsNew) mApp->Fresh3DTestHook();

    mWindow = window;
    mWidth = mApp->mWidth;
    mHeight = mApp->mHeight;
    mAspectRatio.Set(mWidth, mHeight);
    const DisplayDevice::Desktop desktop = DisplayDevice::GetDesktop();
    mDesktopWidth = desktop.width;
    mDesktopHeight = desktop.height;
    mDesktopAspectRatio.Set(mDesktopWidth, mDesktopHeight);
    mDisplayWidth = mWidth;
    mDisplayHeight = mHeight;
    mDisplayAspectRatio = mAspectRatio;
    mPresentationRect = Rect(0, 0, mWidth, mHeight);
    mApp->mScreenRect = mPresentationRect;
    mFullscreenBits = mApp->mFullscreenBits;
    mIsWindowed = isWindowed;
    mCursorAreaSaved = false;

    DebugPrint("Application requests %4d x %4d [%2d:%2d]\n", mWidth, mHeight, mAspectRatio.mNumerator,
               mAspectRatio.mDenominator);

    // The off-screen surface each frame is drawn on, then the clipper; `mode` goes into the failing step's name.
    const auto createDrawSurface = [this](const std::string& mode) {
        SurfaceDesc desc;
        desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        desc.width = mWidth;
        desc.height = mHeight;
        desc.caps = mIs3D ? DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_VIDEOMEMORY
                          : DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
        if (CheckResult(CreateSurface(desc, mDrawSurface), ("CreateSurface " + mode + " DrawSurface").c_str()))
            return int(RESULT_SURFACE_FAIL);
        if (CheckResult(mDirectDraw->CreateClipper(), ("CreateClipper " + mode).c_str())) return int(RESULT_FAIL);
        return int(RESULT_OK);
    };
    SurfaceDesc desc;
    if (isWindowed) {
        DebugPrint("Hack aspect is                   [%2d:%2d]\n", mApp->mWindowAspect.mNumerator,
                   mApp->mWindowAspect.mDenominator);
        if (mApp->mCorrectWindowAspect) CorrectAspect();
        DebugPrint("Window is            %4d x %4d [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
                   mDisplayAspectRatio.mNumerator, mDisplayAspectRatio.mDenominator);
        mDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL); // untested, as a window always gets it

        desc = SurfaceDesc();
        desc.flags = DDSD_CAPS;
        desc.caps = DDSCAPS_PRIMARYSURFACE | (mIs3D ? DDSCAPS_3DDEVICE : 0);
        const DDResult primary = CreateSurface(desc, mPrimarySurface);
        if (primary == DDERR_INVALIDPIXELFORMAT) return RESULT_INVALID_COLORDEPTH;
        if (CheckResult(primary, "CreateSurface Windowed Primary")) return RESULT_SURFACE_FAIL;

        if (const int result = createDrawSurface("Windowed"); result != RESULT_OK) return result;
    } else {
        DebugPrint("Desktop is           %4d x %4d [%2d:%2d]\n", mDesktopWidth, mDesktopHeight,
                   mDesktopAspectRatio.mNumerator, mDesktopAspectRatio.mDenominator);
        DebugPrint("Display is           %4d x %4d [%2d:%2d]\n", mDisplayWidth, mDisplayHeight,
                   mDisplayAspectRatio.mNumerator, mDisplayAspectRatio.mDenominator);
        if (CheckResult(mDirectDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE),
                        "SetCooperativeLevel FullScreen"))
            return RESULT_EXCLUSIVE_FAIL;
        if (CheckResult(mDirectDraw->SetDisplayMode(mDisplayWidth, mDisplayHeight, mFullscreenBits),
                        "SetDisplayMode FullScreen"))
            return RESULT_DISPCHANGE_FAIL;

        desc = SurfaceDesc();
        desc.flags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.backBufferCount = 1;
        desc.caps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | (mIs3D ? DDSCAPS_3DDEVICE : 0);
        if (CheckResult(CreateSurface(desc, mPrimarySurface), "CreateSurface FullScreen Primary"))
            return RESULT_SURFACE_FAIL;
        mBackBuffer = mPrimarySurface->GetAttachedBackBuffer();
        if (CheckResult(mBackBuffer ? DD_OK : DDERR_NOTFOUND, "GetAttachedSurface")) return RESULT_SURFACE_FAIL;
        if (mAspectCorrected) {
            ClearSurface(mPrimarySurface.get());
            ClearSurface(mBackBuffer.get());
        }

        if (const int result = createDrawSurface("FullScreen"); result != RESULT_OK) return result;
        if (!mApp->mAllowPageFlip) mDirectDraw->FlipToGDISurface();
    }

    DebugPrint("Draw buffer is       %4d x %4d [%2d:%2d]\n", mWidth, mHeight, mAspectRatio.mNumerator,
               mAspectRatio.mDenominator);

    unsigned rate = 0;
    if (Failed(mDirectDraw->GetMonitorFrequency(rate)) || rate < 60) {
        mRefreshRate = 60;
        mApp->mVSyncBroken = true;
    } else if (rate > 100) {
        mRefreshRate = 100;
        mApp->mVSyncBroken = true;
    } else {
        mRefreshRate = rate;
    }
    mMillisecondsPerFrame = 1000 / mRefreshRate;
    // No beam position and a present that never blocks: the loop must pace itself.
    mApp->mVSyncBroken = true;

    desc = SurfaceDesc();
    desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
    desc.width = mCursorAreaWidth;
    desc.height = mCursorAreaHeight;
    desc.caps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    if (CheckResult(CreateSurface(desc, mOldCursorArea), "CreateSurface OldCursorArea")) return RESULT_SURFACE_FAIL;
    if (CheckResult(CreateSurface(desc, mNewCursorArea), "CreateSurface NewCursorArea")) return RESULT_SURFACE_FAIL;
    mOldCursorAreaImage = std::make_unique<DDImage>(this);
    mOldCursorAreaImage->SetSurface(mOldCursorArea);
    mOldCursorAreaImage->ForceAlphaFlags(false, false);
    mNewCursorAreaImage = std::make_unique<DDImage>(this);
    mNewCursorAreaImage->SetSurface(mNewCursorArea);
    mNewCursorAreaImage->ForceAlphaFlags(false, false);

    if (mPrimarySurface) {
        SurfaceDesc primary;
        mPrimarySurface->GetSurfaceDesc(primary);
        if (primary.format.bitCount != 16 && primary.format.bitCount != 32) return RESULT_INVALID_COLORDEPTH;
        SetPixelFormat(primary.format);
    }

    SetVideoMemoryDraw(mVideoMemoryDraw);

    if (mIs3D && !mD3D->InitD3D(*this)) {
        mErrorText = "3D init error: " + gDirect3DErrorText;
        return RESULT_3D_FAIL;
    }

    mInitialized = true;
    return RESULT_OK;
}

void DDInterface::SetPixelFormat(const PixelFormat& format) {
    mBitsPerPixel = format.bitCount;
    mRedMask = format.redMask;
    mGreenMask = format.greenMask;
    mBlueMask = format.blueMask;
    auto channel = [](uint32_t mask, int& shift, int& bits) {
        if (mask == 0) return;
        shift = LowestBit(mask);
        bits = HighestBit(mask) - shift + 1;
    };
    channel(mRedMask, mRedShift, mRedBits);
    channel(mGreenMask, mGreenShift, mGreenBits);
    channel(mBlueMask, mBlueShift, mBlueBits);

    auto table = [](int bits) {
        const int max = (1 << std::clamp(bits, 0, 16)) - 1;
        auto values = std::make_unique<int[]>(size_t(2 * max + 1));
        for (int i = 0; i <= 2 * max; ++i) values[size_t(i)] = std::min(i, max);
        return values;
    };
    mRedClampTable = table(mRedBits);
    mGreenClampTable = table(mGreenBits);
    mBlueClampTable = table(mBlueBits);
}

void DDInterface::CorrectAspect() {
    const Ratio& a = mApp->mWindowAspect;
    const Ratio& r = mAspectRatio;
    if (a.mDenominator == 0 || r.mDenominator == 0) return;
    const bool narrower = r.mNumerator * a.mDenominator / r.mDenominator < a.mNumerator ||
                          r.mNumerator < a.mNumerator * r.mDenominator / a.mDenominator;
    if (!narrower) return;
    mAspectCorrected = true;
    mDisplayWidth = mHeight * a.mNumerator / a.mDenominator;
    mDisplayHeight = mHeight;
    mDisplayAspectRatio = a;
    // The window grows about its client area: the wider client is centred on
    // the old one, and the frame's corner stays on the desktop.
    if (Platform::Window* window = Platform::Window::FromId(mWindow); window && !window->IsMessageOnly()) {
        int x = 0, y = 0, left = 0, top = 0, right = 0, bottom = 0;
        window->GetPosition(x, y);
        window->GetFrameExtents(left, top, right, bottom);
        const int frameX = std::max(x - (mDisplayWidth - mWidth) / 2 - left, 0);
        const int frameY = std::max(y - (mDisplayHeight - mHeight) / 2 - top, 0);
        window->SetClientSize(mDisplayWidth, mDisplayHeight);
        window->Move(frameX + left, frameY + top);
    }
    if (mApp->mWidenDrawBuffer) {
        mWidth = mDisplayWidth;
        mHeight = mDisplayHeight;
        mAspectRatio = mDisplayAspectRatio;
        mPresentationRect = Rect(0, 0, mDisplayWidth, mDisplayHeight);
    } else {
        mPresentationRect = Rect((mDisplayWidth - mWidth) / 2, 0, mWidth, mHeight);
    }
}

bool DDInterface::Decide3D(uint32_t window) {
    if (mTester || !(mApp->mWant3D || mApp->mTest3D || mForce3D)) return false;
    mTester = std::make_unique<D3DTester>();
    mTester->mApp = mApp;
    mTester->SetVidMemThresholds(mApp->mMinVidMemory3D, mApp->mRecVidMemory3D);
    mTester->RunTest(window, nullptr);
    const bool failed = !mTester->mFailureReason.empty();
    const bool warned = !mTester->mWarning.empty();
    if (mApp->mWant3D && !failed && !warned) mIs3D = true;
    if (failed) mIs3D = false;
    if (mTester->mResultIsNew && (failed || warned)) mIs3D = false;
    if (mForce3D) mIs3D = true;
    return true;
}

void DDInterface::Cleanup() {
    ScopedLock lock(mDisplayLock);
    mInitialized = false;
    if (mD3D) mD3D->Cleanup();
    mOldCursorAreaImage.reset();
    mNewCursorAreaImage.reset();
    mOldCursorArea.reset();
    mNewCursorArea.reset();
    mScreenImage.reset();
    mDrawSurface.reset();
    mBackBuffer.reset();
    mPrimarySurface.reset();
    if (mDirectDraw) {
        mDirectDraw->RestoreDisplayMode();
        mDirectDraw->SetCooperativeLevel(mWindow, DDSCL_NORMAL);
        mDirectDraw.reset();
    }
}

DDResult DDInterface::CreateSurface(const SurfaceDesc& desc, DDSurface& surface) {
    ScopedLock lock(mDisplayLock);
    surface.reset();
    if (!mDirectDraw) return 0x800401F0; // not initialised
    const DDResult result = mDirectDraw->CreateSurface(desc, surface);
    if (Failed(result)) {
        surface.reset();
        return result;
    }
    const Surface* primary = mPrimarySurface ? mPrimarySurface.get() : surface.get();
    const PixelFormat& format = primary->GetFormat();
    gDisplayIsRGBOrder = format.blueMask < format.greenMask && format.greenMask < format.redMask;
    if (format.bitCount != 16 && format.bitCount != 32) {
        surface.reset();
        return DDERR_INVALIDPIXELFORMAT;
    }
    return result;
}

void DDInterface::ClearSurface(Surface* surface) {
    if (!surface) return;
    SurfaceDesc desc;
    if (surface->Lock(desc, DDLOCK_WAIT | DDLOCK_WRITEONLY) != DD_OK) return;
    const size_t rowBytes = size_t(desc.format.bitCount / 8) * size_t(desc.width);
    for (int y = 0; y < desc.height; ++y)
        std::fill_n(static_cast<uint8_t*>(desc.pixels) + size_t(y) * size_t(desc.pitch), rowBytes, uint8_t(0));
    surface->Unlock();
}

void DDInterface::SetVideoMemoryDraw(bool videoMemory) {
    ScopedLock lock(mDisplayLock);
    mVideoMemoryDraw = videoMemory;
    if (!mBackBuffer) {
        SurfaceDesc desc;
        desc.flags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        desc.width = mWidth;
        desc.height = mHeight;
        desc.caps = DDSCAPS_VIDEOMEMORY;
        if (Failed(CreateSurface(desc, mBackBuffer))) mVideoMemoryDraw = false;
    }
    mScreenImage.reset();
    mScreenImage = std::make_unique<DDImage>(this);
    mScreenImage->SetSurface(mVideoMemoryDraw ? mBackBuffer : mDrawSurface);
    mScreenImage->mNoSoftwareAccess = mVideoMemoryDraw;
    mScreenImage->mInVideoMemory = mVideoMemoryDraw;
    mScreenImage->ForceAlphaFlags(false, false);
}

// ---- presentation ----

DDImage* DDInterface::ImageOf(Surface* surface) const {
    if (!surface) return nullptr;
    if (mScreenImage && mScreenImage->mSurface.get() == surface) return mScreenImage.get();
    if (mOldCursorAreaImage && mOldCursorAreaImage->mSurface.get() == surface) return mOldCursorAreaImage.get();
    if (mNewCursorAreaImage && mNewCursorAreaImage->mSurface.get() == surface) return mNewCursorAreaImage.get();
    return nullptr;
}

void DDInterface::SyncSurface(Surface* surface) {
    Sync3DPicture(surface);
    if (DDImage* image = ImageOf(surface)) image->SyncSurface();
}

DDResult DDInterface::SurfaceBlt(Surface* dest, const Rect& destRect, Surface* source, const Rect& srcRect) {
    if (!dest || !source) return DDERR_INVALIDPARAMS;
    SyncSurface(source);
    SyncSurface(dest);
    const SurfaceRect d = ToSurfaceRect(destRect);
    const SurfaceRect s = ToSurfaceRect(srcRect);
    const DDResult result = dest->Blt(&d, source, &s, DDBLT_WAIT);
    if (result == DD_OK) {
        Picture3DWritten(dest, &d);
        if (DDImage* image = ImageOf(dest)) image->SurfaceRectWritten(destRect);
    }
    return result;
}

DDResult DDInterface::PresentBlt(Surface* dest, const SurfaceRect* destRect, const SurfaceRect* srcRect) {
    SyncSurface(mDrawSurface.get());
    SurfaceRect d = destRect ? *destRect : SurfaceRect{0, 0, dest->GetWidth(), dest->GetHeight()};
    SurfaceRect s = srcRect ? *srcRect : SurfaceRect{0, 0, mWidth, mHeight};
    // The primary clips to the window as a clipper would: a window smaller than
    // the buffer shows its top-left part.
    if (dest == mPrimarySurface.get() && d.width == s.width && d.height == s.height) {
        const Rect clipped = Rect(d.x, d.y, d.width, d.height).Intersection(Rect(0, 0, dest->GetWidth(), dest->GetHeight()));
        if (clipped.mWidth <= 0 || clipped.mHeight <= 0) return DD_OK;
        s = SurfaceRect{s.x + clipped.mX - d.x, s.y + clipped.mY - d.y, clipped.mWidth, clipped.mHeight};
        d = ToSurfaceRect(clipped);
    }
    return dest->Blt(&d, mDrawSurface.get(), &s, DDBLT_WAIT);
}

DDResult DDInterface::SplitBlt(const SurfaceRect& dest) {
    const int screenHeight = mPrimarySurface->GetHeight();
    const int half = mApp->mHeight / 2;
    const int splitLine = dest.y + half;
    const int bottomLine = dest.y + mHeight;
    const SurfaceRect whole{0, 0, mWidth, mHeight};

    if (mVSyncFailCount < 3) {
        bool failed = false;
        bool seenAbove = false;
        unsigned scanLine = 0x7FFFFFFF;
        const uint32_t start = GetTickCount();
        // Bounded by count too, so a clock that stands still cannot hold the frame.
        for (int query = 0;; ++query) {
            const DDResult result = mDirectDraw->GetScanLine(scanLine);
            if (result == DD_OK) {
                if (splitLine - int(scanLine) > 0 && int(scanLine) < screenHeight)
                    seenAbove = true;
                else if (seenAbove)
                    break;
            } else if (result == DDERR_VERTICALBLANKINPROGRESS) {
                if (seenAbove) break;
            } else {
                failed = true;
                break;
            }
            if (GetTickCount() - start >= 200 || query >= kMaxScanLineQueries) {
                failed = true;
                break;
            }
        }
        if (!failed) {
            mVSyncFailCount = 0;
            const SurfaceRect topSrc{0, 0, mWidth, half};
            const SurfaceRect topDest{dest.x, dest.y, dest.width, half};
            PresentBlt(mPrimarySurface.get(), &topDest, &topSrc);
            // The beam must wrap or pass the bottom; bounded like the first wait.
            const unsigned remembered = scanLine;
            const uint32_t second = GetTickCount();
            for (int query = 0; GetTickCount() - second < 200 && query < kMaxScanLineQueries; ++query) {
                if (mDirectDraw->GetScanLine(scanLine) != DD_OK) continue;
                if (scanLine < remembered || bottomLine - int(scanLine) <= 0) break;
            }
            const SurfaceRect bottomSrc{0, half, mWidth, mHeight - half};
            const SurfaceRect bottomDest{dest.x, splitLine, dest.width, mHeight - half};
            return PresentBlt(mPrimarySurface.get(), &bottomDest, &bottomSrc);
        }
        ++mVSyncFailCount;
    }
    mDirectDraw->WaitForVerticalBlank();
    return PresentBlt(mPrimarySurface.get(), &dest, &whole);
}

bool DDInterface::Redraw() {
    ScopedLock lock(mDisplayLock);
    if (!mInitialized || !mDrawSurface || !mPrimarySurface) return false;
    mPresenting = true;
    if (mIs3D) {
        if (!gDirect3DErrorText.empty()) {
            mPresenting = false;
            mIs3D = false;
            return false;
        }
        mD3D->Flush();
    }
    const SurfaceRect source{0, 0, mWidth, mHeight};
    const SurfaceRect dest = ToSurfaceRect(mPresentationRect); // the client origin is (0, 0) here

    SyncSurface(mDrawSurface.get());
    {
        SurfaceDesc desc;
        if (mDrawSurface->Lock(desc, DDLOCK_WAIT | DDLOCK_READONLY) == DD_OK) mDrawSurface->Unlock();
    }

    DDResult result;
    const char* operation;
    if (mIsWindowed) {
        mCursorDrawnX = mCursorX.load();
        mCursorDrawnY = mCursorY.load();
        DrawCursor(mDrawSurface.get(), false);
        // Only the drawn areas go over, where the primary holds the last picture pixel for pixel.
        const bool inPlace = mChangedKnown && !mCursorAreaSaved && mPresentedPrimary == mPrimarySurface.get() &&
                             mPresentedDraw == mDrawSurface.get() && mPresentationRect.mWidth == mWidth &&
                             mPresentationRect.mHeight == mHeight;
        // A display without a beam position takes the whole at its vertical blank: the areas then.
        const bool split = mApp->mWaitForVSync && !mApp->mSoftVSync;
        if (split && !(inPlace && mVSyncFailCount >= 3)) {
            result = SplitBlt(dest);
        } else if (inPlace) {
            if (split) mDirectDraw->WaitForVerticalBlank();
            result = DD_OK;
            for (const Rect& area : mChangedAreas) {
                const Rect r = area.Intersection(Rect(0, 0, mWidth, mHeight));
                if (r.mWidth <= 0 || r.mHeight <= 0) continue;
                const SurfaceRect from = ToSurfaceRect(r);
                const SurfaceRect to{r.mX + mPresentationRect.mX, r.mY + mPresentationRect.mY, r.mWidth, r.mHeight};
                result = PresentBlt(mPrimarySurface.get(), &to, &from);
                if (Failed(result)) break;
            }
        } else {
            result = PresentBlt(mPrimarySurface.get(), &dest, &source);
        }
        mPresentedPrimary = Failed(result) ? nullptr : mPrimarySurface.get();
        mPresentedDraw = mDrawSurface.get();
        if (mCheckPresents && !Failed(result) && !SamePicture()) ++mPresentMismatches;
        if (mCursorAreaSaved) {
            RestoreCursorArea(mDrawSurface.get(), false);
            mCursorAreaSaved = true;
        }
        if (!Failed(result)) result = mDirectDraw->Present();
        operation = "Redraw Windowed";
    } else if (!mApp->mPopupActive && mApp->mAllowPageFlip) {
        mPresentedPrimary = nullptr;
        PresentBlt(mBackBuffer.get(), &dest, &source);
        mCursorDrawnX = mCursorX.load();
        mCursorDrawnY = mCursorY.load();
        DrawCursor(mBackBuffer.get(), true);
        result = mPrimarySurface->Flip();
        operation = "Redraw FullScreen Flip";
    } else {
        mSoftwareCursorActive = true;
        mPresentedPrimary = nullptr;
        result = PresentBlt(mPrimarySurface.get(), &dest, &source);
        if (!Failed(result)) result = mDirectDraw->Present();
        operation = "Redraw FullScreen Blt";
    }
    mPresenting = false;
    mChangedKnown = false;
    if (!Failed(result)) ++mPresentCount;
    return !CheckResult(result, operation);
}

// Whether the primary shows the drawn picture where the presentation places it.
bool DDInterface::SamePicture() {
    SurfaceDesc drawn, shown;
    if (mDrawSurface->Lock(drawn, DDLOCK_WAIT | DDLOCK_READONLY) != DD_OK) return false;
    if (mPrimarySurface->Lock(shown, DDLOCK_WAIT | DDLOCK_READONLY) != DD_OK) {
        mDrawSurface->Unlock();
        return false;
    }
    const Rect place = mPresentationRect.Intersection(Rect(0, 0, int(shown.width), int(shown.height)));
    const size_t bytes = size_t(drawn.format.bitCount / 8);
    bool same = true;
    for (int y = place.mY; same && y < place.mY + place.mHeight; ++y) {
        const auto* from = static_cast<const uint8_t*>(drawn.pixels) + size_t(y - mPresentationRect.mY) * size_t(drawn.pitch) +
                           size_t(place.mX - mPresentationRect.mX) * bytes;
        const auto* to = static_cast<const uint8_t*>(shown.pixels) + size_t(y) * size_t(shown.pitch) + size_t(place.mX) * bytes;
        same = std::memcmp(from, to, size_t(place.mWidth) * bytes) == 0;
    }
    mPrimarySurface->Unlock();
    mDrawSurface->Unlock();
    return same;
}

void DDInterface::SetChangedAreas(const std::vector<Rect>& areas) {
    mChangedAreas = areas;
    mChangedKnown = true;
}

bool DDInterface::PresentPending() {
    ScopedLock lock(mDisplayLock);
    if (!mInitialized || !mDirectDraw || !mDirectDraw->IsPresentPending()) return true;
    return !CheckResult(mDirectDraw->Present(), "Redraw Cursor");
}

bool DDInterface::SetCursorImage(Image* image) {
    ScopedLock lock(mDisplayLock);
    if (mCursorImage == image) return false;
    mCursorImage = image;
    return true;
}

void DDInterface::SetCursorPos(int x, int y) {
    mCursorX = x;
    mCursorY = y;
    if (mPresenting) return;
    ScopedLock lock(mDisplayLock);
    if (mCursorAreaSaved) {
        MoveCursor(mPrimarySurface.get(), true, x, y);
    } else {
        mCursorDrawnX = x;
        mCursorDrawnY = y;
        DrawCursor(mPrimarySurface.get(), true);
    }
}

void DDInterface::DrawCursorInto(DDImage* image, int x, int y) {
    if (!image || !mCursorImage) return;
    Graphics g(image);
    g.DrawImage(mCursorImage, x, y);
}

void DDInterface::DrawCursor(Surface* surface, bool) {
    mSoftwareCursorActive = false;
    if (!mOldCursorArea || !mCursorImage || !mPrimarySurface || !surface) {
        mCursorAreaSaved = false;
        return;
    }
    mSoftwareCursorActive = true;
    const Rect screen(0, 0, mPrimarySurface->GetWidth(), mPrimarySurface->GetHeight());
    const Rect area = CursorArea(mCursorDrawnX, mCursorDrawnY, mCursorAreaWidth, mCursorAreaHeight);
    Rect place = area.Intersection(mPresentationRect);
    Rect part = KeptPart(place, area);
    DDResult result = SurfaceBlt(mOldCursorArea.get(), part, surface, place);
    if (result != DD_OK) {
        const Rect clipped = place.Intersection(screen);
        part = Rect(part.mX + clipped.mX - place.mX, part.mY + clipped.mY - place.mY, clipped.mWidth,
                    clipped.mHeight);
        place = clipped;
        result = SurfaceBlt(mOldCursorArea.get(), part, surface, place);
    }
    mCursorAreaSaved = result == DD_OK;

    const int imageX = (mCursorAreaWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorAreaHeight - mCursorImage->GetHeight()) / 2;
    if (surface == mDrawSurface.get() && !mIs3D) {
        DrawCursorInto(mScreenImage.get(), area.mX + imageX, area.mY + imageY);
    } else {
        SurfaceBlt(mNewCursorArea.get(), part, mOldCursorArea.get(), part);
        DrawCursorInto(mNewCursorAreaImage.get(), imageX, imageY);
        SurfaceBlt(surface, place, mNewCursorArea.get(), part);
    }
}

void DDInterface::RestoreCursorArea(Surface* surface, bool) {
    if (!mCursorAreaSaved || !mPrimarySurface || !surface) return;
    const Rect area = CursorArea(mCursorDrawnX, mCursorDrawnY, mCursorAreaWidth, mCursorAreaHeight);
    const Rect place = area.Intersection(Rect(0, 0, mWidth, mHeight));
    SurfaceBlt(surface, place, mOldCursorArea.get(), KeptPart(place, area));
    mCursorAreaSaved = false;
}

void DDInterface::MoveCursor(Surface* surface, bool, int x, int y) {
    if (!mCursorImage || !mPrimarySurface || !surface || !mOldCursorArea) {
        mCursorAreaSaved = false;
        return;
    }
    mSoftwareCursorActive = true;
    const Rect screen(0, 0, mPrimarySurface->GetWidth(), mPrimarySurface->GetHeight());
    const int drawnX = mCursorDrawnX;
    const int drawnY = mCursorDrawnY;
    const Rect oldArea = CursorArea(drawnX, drawnY, mCursorAreaWidth, mCursorAreaHeight);
    const Rect oldPlace = oldArea.Intersection(mPresentationRect);
    const Rect oldPart = KeptPart(oldPlace, oldArea);
    const Rect newArea = CursorArea(x, y, mCursorAreaWidth, mCursorAreaHeight);
    Rect newPlace = newArea.Intersection(mPresentationRect);
    Rect newPart = KeptPart(newPlace, newArea);

    if (SurfaceBlt(mNewCursorArea.get(), newPart, surface, newPlace) != DD_OK) {
        const Rect clipped = newPlace.Intersection(screen);
        newPart = Rect(newPart.mX + clipped.mX - newPlace.mX, newPart.mY + clipped.mY - newPlace.mY,
                       clipped.mWidth, clipped.mHeight);
        newPlace = clipped;
        SurfaceBlt(mNewCursorArea.get(), newPart, surface, newPlace);
    }

    const int imageX = (mCursorAreaWidth - mCursorImage->GetWidth()) / 2;
    const int imageY = (mCursorAreaHeight - mCursorImage->GetHeight()) / 2;
    const Rect whole(0, 0, mCursorAreaWidth, mCursorAreaHeight);
    const Rect shifted(x - drawnX, y - drawnY, mCursorAreaWidth, mCursorAreaHeight);
    const Rect common = shifted.Intersection(whole);
    if (common.mWidth > 0 || common.mHeight > 0) {
        SurfaceBlt(mNewCursorArea.get(),
                   Rect(common.mX - shifted.mX, common.mY - shifted.mY, common.mWidth, common.mHeight),
                   mOldCursorArea.get(), common);
        DrawCursorInto(mOldCursorAreaImage.get(), (x - drawnX) + imageX, (y - drawnY) + imageY);
    }
    SurfaceBlt(surface, oldPlace, mOldCursorArea.get(), oldPart);
    SurfaceBlt(mOldCursorArea.get(), whole, mNewCursorArea.get(), whole);
    DrawCursorInto(mNewCursorAreaImage.get(), imageX, imageY);
    SurfaceBlt(surface, newPlace, mNewCursorArea.get(), newPart);
    mCursorDrawnX = x;
    mCursorDrawnY = y;
}

} // namespace Kivo
