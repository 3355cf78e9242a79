#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Graphics.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/engine/display/DisplayTestSupport.h"
#include "tests/support/TempDir.h"

namespace Kivo {
namespace {

using Platform::Surface;

constexpr uint32_t kClear = 0x00000000;  // transparent black
constexpr uint32_t kBlack = 0xFF000000;  // opaque black
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

TEST(DDImageTest, RegistersWithDisplayAndApplication) {
    DisplayFixture f;
    {
        DDImage image(f.display);
        EXPECT_TRUE(f.display->mLiveImages.count(&image));
        EXPECT_TRUE(f.app.mMemoryImageSet.count(&image));
    }
    EXPECT_TRUE(f.display->mLiveImages.empty());
    EXPECT_TRUE(f.app.mMemoryImageSet.empty());
    f.display->RemoveDDImage(nullptr); // never added: nothing happens
}

TEST(DDImageTest, Check3DOnlyForTheDirect3DScreenImage) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto other = f.MakeImage(1, 1, {kRed});
    ASSERT_TRUE(other->GenerateSurface());
    MemoryImage memory(&f.app);
    EXPECT_FALSE(DDImage::Check3D(f.display->GetScreenImage()));
    f.display->mIs3D = true;
    EXPECT_TRUE(DDImage::Check3D(f.display->GetScreenImage()));
    EXPECT_FALSE(f.display->GetScreenImage()->LockSurface()); // never locked while 3-D draws it
    EXPECT_FALSE(DDImage::Check3D(other.get()));
    EXPECT_FALSE(DDImage::Check3D(&memory));
    EXPECT_FALSE(DDImage::Check3D(nullptr));
    f.display->mIs3D = false;
}

TEST(DDImageTest, NestedLocksLockTheSurfaceOnce) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(2, 1, {kRed, kWhite});
    ASSERT_TRUE(image->LockSurface());
    ASSERT_TRUE(image->LockSurface());
    EXPECT_EQ(image->mLockCount, 2);
    EXPECT_EQ(image->mSurface->GetLockCount(), 1);
    EXPECT_TRUE(image->UnlockSurface());
    EXPECT_EQ(image->mSurface->GetLockCount(), 1);
    EXPECT_TRUE(image->UnlockSurface());
    EXPECT_EQ(image->mSurface->GetLockCount(), 0);
    EXPECT_FALSE(image->UnlockSurface()); // never below 0
    EXPECT_EQ(image->mLockCount, 0);
}

TEST(DDImageTest, TranslucentImagesGetNoSurface) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(2, 1, {kRed, 0x80FF0000});
    EXPECT_FALSE(image->GenerateSurface());
    EXPECT_EQ(image->GetSurface(), nullptr);
    EXPECT_FALSE(image->LockSurface());
    EXPECT_EQ(image->GetBits()[1], 0x80FF0000u); // still usable in memory
}

struct KeyCase {
    const char* name;
    int depth;
    std::vector<uint32_t> pixels; // one row
    std::vector<uint32_t> surface; // raw values written
    bool keyed;
    uint32_t key;
};

TEST(DDImageTest, SurfaceGenerationChoosesAFreeColourKey) {
    const KeyCase cases[] = {
        {"16-bit, transparent black collides with opaque black: lowest free value", 16,
         {kClear, kBlack, kWhite, 0xFF000008}, {0x0002, 0x0000, 0xFFFF, 0x0001}, true, 0x0002},
        {"16-bit, transparent colour used by no opaque pixel: converted", 16,
         {0x00FF0000, kBlack, kWhite}, {0xF800, 0x0000, 0xFFFF}, true, 0xF800},
        {"16-bit opaque image: converted, no key", 16, {kRed, kWhite}, {0xF800, 0xFFFF}, false, 0},
        {"555 display", 15, {kRed, kClear}, {0x7C00, 0x0000}, true, 0x0000},
        {"32-bit, transparent colour kept raw", 32, {0x00123456, kRed}, {0x00123456, 0x00FF0000}, true, 0x00123456},
        {"32-bit, collision: lowest free 24-bit value", 32, {kClear, kBlack, 0xFF000001}, {0x2, 0x0, 0x1}, true, 0x2},
        {"32-bit opaque image", 32, {kRed, 0xFF0000FF}, {0x00FF0000, 0x000000FF}, false, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayFixture f(c.depth);
        ASSERT_EQ(f.Init(), RESULT_OK);
        DDImage image(f.display);
        image.SetBits(c.pixels.data(), int(c.pixels.size()), 1);
        ASSERT_TRUE(image.GenerateSurface());
        EXPECT_TRUE(image.mWantsSurface);
        for (size_t x = 0; x < c.surface.size(); ++x) EXPECT_EQ(image.mSurface->GetPixel(int(x), 0), c.surface[x]) << x;
        uint32_t low = 0, high = 0;
        EXPECT_EQ(image.mSurface->GetColorKey(low, high), c.keyed);
        if (c.keyed) {
            EXPECT_EQ(low, c.key);
            EXPECT_EQ(high, c.key);
        }
    }
}

TEST(DDImageTest, KeyStaysTheCandidateWhenEveryValueIsTaken) {
    DisplayFixture f(16);
    ASSERT_EQ(f.Init(), RESULT_OK);
    // Every 565 value as an opaque pixel in 256 rows, then a row of transparent black.
    std::vector<uint32_t> pixels;
    for (uint32_t v = 0; v < 65536; ++v)
        pixels.push_back(0xFF000000 | ((v >> 11) << 19) | (((v >> 5) & 63) << 10) | ((v & 31) << 3));
    pixels.resize(256 * 257, kClear);
    DDImage image(f.display);
    image.SetBits(pixels.data(), 256, 257);
    ASSERT_TRUE(image.GenerateSurface());
    uint32_t low = 1, high = 1;
    ASSERT_TRUE(image.mSurface->GetColorKey(low, high));
    EXPECT_EQ(low, 0u);
}

TEST(DDImageTest, KeyedBlitSkipsExactlyTheTransparentPixels) {
    DisplayFixture f(16);
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(3, 1, {kClear, kBlack, kClear});
    ASSERT_TRUE(image->GenerateSurface());
    Surface target(3, 1, image->mSurface->GetFormat(), 0);
    for (int x = 0; x < 3; ++x) target.SetPixel(x, 0, 0xFFFF);
    ASSERT_EQ(target.Blt(nullptr, image->mSurface.get(), nullptr, Platform::DDBLT_KEYSRC | Platform::DDBLT_WAIT),
              Platform::DD_OK);
    EXPECT_EQ(target.GetPixel(0, 0), 0xFFFFu);
    EXPECT_EQ(target.GetPixel(1, 0), 0x0000u);
    EXPECT_EQ(target.GetPixel(2, 0), 0xFFFFu);
}

TEST(DDImageTest, ReadBackKeepsTransparentPixelsTransparent) {
    DisplayFixture f(16);
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(3, 1, {kWhite, kClear, kBlack});
    image->mWantsSurface = true;
    image->PurgeBits();
    ASSERT_NE(image->mSurface, nullptr);
    EXPECT_EQ(image->mBits, nullptr); // the surface is the only copy
    // What the application does before every display initialisation.
    image->DeleteNativeData();
    EXPECT_EQ(image->mSurface, nullptr);
    ASSERT_NE(image->mBits, nullptr);
    EXPECT_EQ(image->mBits[0], 0xFFF8FCF8u); // 5 and 6 bits are not widened
    EXPECT_EQ(image->mBits[1] >> 24, 0u);    // the keyed pixel reads back transparent
    EXPECT_EQ(image->mBits[2], kBlack);
    image->ScanAlpha();
    EXPECT_TRUE(image->mHasTrans);
}

TEST(DDImageTest, MemoryChangesReleaseTheSurfaceWithoutReadBack) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(2, 1, {kRed, kWhite});
    ASSERT_TRUE(image->GenerateSurface());
    image->mSurface->SetPixel(0, 0, 0x00ABCDEF); // a change on the surface alone
    image->BitsChanged();
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_EQ(image->GetBits()[0], kRed);

    ASSERT_TRUE(image->GenerateSurface());
    image->Create(3, 2);
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    EXPECT_EQ(image->GetBits()[5], 0u);
}

TEST(DDImageTest, SetVideoMemoryMovesTheSurfaceOnlyOnAChange) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(1, 1, {kRed});
    ASSERT_TRUE(image->GenerateSurface());
    const Surface* before = image->mSurface.get();
    image->SetVideoMemory(false);
    EXPECT_EQ(image->mSurface.get(), before);
    image->SetVideoMemory(true);
    EXPECT_EQ(image->mSurface, nullptr);
    ASSERT_NE(image->GetSurface(), nullptr);
    EXPECT_TRUE(image->mSurface->GetCaps() & Platform::DDSCAPS_VIDEOMEMORY);
    EXPECT_EQ(image->GetBits()[0], kRed);
}

TEST(DDImageTest, ImageOutlivingItsDisplayKeepsItsPixels) {
    DisplayFixture f;
    ASSERT_EQ(f.Init(), RESULT_OK);
    auto image = f.MakeImage(1, 1, {kRed});
    image->mWantsSurface = true;
    image->PurgeBits();
    ASSERT_EQ(image->mBits, nullptr);
    f.app.mDDInterface.reset();
    EXPECT_EQ(image->mDDInterface, nullptr);
    EXPECT_EQ(image->mSurface, nullptr);
    EXPECT_EQ(image->GetBits()[0], kRed);
}

TEST(DDImageTest, DrawingOnTheScreenImageReachesTheDrawSurface) {
    DisplayFixture f(16, 4, 2);
    ASSERT_EQ(f.Init(), RESULT_OK);
    DDImage* screen = f.display->GetScreenImage();
    {
        Graphics g(screen);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(1, 0, 2, 1);
    }
    EXPECT_EQ(screen->mSurface, f.display->mDrawSurface); // an outside surface is never dropped
    ASSERT_TRUE(screen->LockSurface());                   // the surface catches up first
    EXPECT_EQ(f.display->mDrawSurface->GetPixel(0, 0), 0x0000u);
    EXPECT_EQ(f.display->mDrawSurface->GetPixel(1, 0), 0xF800u);
    EXPECT_EQ(f.display->mDrawSurface->GetPixel(2, 0), 0xF800u);
    screen->UnlockSurface();
}

TEST(DDImageTest, BlitterWriteKeepsAMemoryChangeOfTheScreenImage) {
    DisplayFixture f(16, 4, 2);
    ASSERT_EQ(f.Init(), RESULT_OK);
    DDImage* screen = f.display->GetScreenImage();
    {
        Graphics g(screen);
        g.SetColor(Color(255, 0, 0));
        g.FillRect(0, 0, 4, 2);
    }
    screen->ClearRect(Rect(0, 0, 2, 1)); // in memory: the surface falls behind
    auto white = f.MakeImage(1, 1, {kWhite});
    ASSERT_TRUE(white->GenerateSurface());
    screen->Blt(white.get(), 3, 1, Rect(0, 0, 1, 1), Color::White, 0); // the blitter's road
    ASSERT_TRUE(screen->LockSurface());
    const Surface& surface = *f.display->mDrawSurface;
    EXPECT_EQ(surface.GetPixel(0, 0), 0x0000u); // cleared
    EXPECT_EQ(surface.GetPixel(1, 0), 0x0000u);
    EXPECT_EQ(surface.GetPixel(2, 0), 0xF800u);
    EXPECT_EQ(surface.GetPixel(3, 1), 0xFFFFu); // blitted
    EXPECT_EQ(surface.GetPixel(2, 1), 0xF800u);
    screen->UnlockSurface();
}


// A picture read from a file keeps only its display-format copy once the surface
// blits have made it, and reads the file again, exactly, when its pixels are asked
// for; pictures whose pixels are not the file's keep them.
TEST(DDImageTest, FilePicturesKeepOnlyTheirDisplayCopyAndReadTheFileAgain) {
    // The translucent pixel does not survive the premultiplied copy: 0x40 * 129 >> 8 is
    // 0x20, and 0x20 divided by 129 / 256 again is 0x3F, not 0x40.
    const std::vector<uint32_t> pixels = {0x80402010, 0xFF123456, kClear, 0x40FFFFFF};
    Kivo::Test::TempDir dir;
    const std::string path = dir.File("picture.png");
    {
        ImageLib::Image file;
        file.mWidth = 2, file.mHeight = 2;
        file.mBits = std::make_unique<uint32_t[]>(4);
        std::copy(pixels.begin(), pixels.end(), file.mBits.get());
        ASSERT_TRUE(ImageLib::WritePNGImage(path, file));
    }
    // The copy by hand: each channel times alpha + 1, shifted down by 8.
    const std::vector<uint32_t> copy = {0x80201008, 0xFF123456, kClear, 0x40404040};
    enum Source { FromFile, DroppedBeforeDrawing, FileChanged, MadeInMemory };
    const struct {
        const char* name;
        Source source;
        bool keepsBits;
    } cases[] = {{"read from a file", FromFile, false},
                 {"pixels let go before the first drawing", DroppedBeforeDrawing, false},
                 {"changed after reading", FileChanged, true},
                 {"made in memory", MadeInMemory, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayFixture f(32, 4, 2);
        ASSERT_EQ(f.Init(), RESULT_OK);
        std::unique_ptr<DDImage> image;
        if (c.source == MadeInMemory) image = f.MakeImage(2, 2, {pixels[0], pixels[1], pixels[2], pixels[3]});
        else image.reset(f.app.GetImage(path));
        ASSERT_TRUE(image);
        std::vector<uint32_t> expected(pixels), expectedCopy(copy);
        if (c.source == FileChanged) {
            image->GetBits()[3] = kWhite;
            image->BitsChanged();
            expected[3] = expectedCopy[3] = kWhite;
        }
        if (c.source != FromFile) {
            EXPECT_EQ(image->DropRereadableBits(), c.source == DroppedBeforeDrawing);
            EXPECT_EQ(image->mBits != nullptr, c.keepsBits);
        }
        f.display->GetScreenImage()->Blt(image.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 0);
        ASSERT_TRUE(image->mNativeAlphaData);
        EXPECT_EQ(std::vector<uint32_t>(image->mNativeAlphaData.get(), image->mNativeAlphaData.get() + 4), expectedCopy);
        EXPECT_EQ(image->mBits != nullptr, c.keepsBits);
        const uint32_t* bits = image->GetBits();
        ASSERT_TRUE(bits);
        EXPECT_EQ(std::vector<uint32_t>(bits, bits + 4), expected);
        // Pixels asked for once stay: whatever read them will read them again.
        image->DeleteNativeData();
        f.display->GetScreenImage()->Blt(image.get(), 0, 0, Rect(0, 0, 2, 2), Color::White, 0);
        ASSERT_TRUE(image->mNativeAlphaData);
        EXPECT_TRUE(image->mBits);
    }
}


// Every so often the application lets the copies of file pictures go that nothing drew
// since the last time; drawn again, such a picture shows exactly as before.
TEST(DDImageTest, UndrawnFilePicturesLetTheirCopiesGoAndShowAlikeWhenDrawnAgain) {
    Kivo::Test::TempDir dir;
    const std::string path = dir.File("picture.png");
    {
        ImageLib::Image file;
        file.mWidth = 2, file.mHeight = 1;
        file.mBits = std::make_unique<uint32_t[]>(2);
        file.mBits[0] = 0x80402010, file.mBits[1] = 0xFF123456;
        ASSERT_TRUE(ImageLib::WritePNGImage(path, file));
    }
    DisplayFixture f(32, 4, 2);
    ASSERT_EQ(f.Init(), RESULT_OK);
    std::unique_ptr<DDImage> image(f.app.GetImage(path));
    ASSERT_TRUE(image);
    DDImage* screen = f.display->GetScreenImage();
    auto shown = [&] {
        screen->Blt(image.get(), 1, 0, Rect(0, 0, 2, 1), Color::White, 0);
        EXPECT_TRUE(screen->LockSurface());
        const Surface& surface = *f.display->mDrawSurface;
        std::vector<uint32_t> row = {surface.GetPixel(1, 0), surface.GetPixel(2, 0)};
        screen->UnlockSurface();
        return row;
    };
    const std::vector<uint32_t> first = shown();
    f.app.ReleaseUndrawnCopies(); // drawn since the start: it stays
    EXPECT_TRUE(image->mNativeAlphaData);
    f.app.ReleaseUndrawnCopies(); // not drawn since: it goes, pixels and all
    EXPECT_FALSE(image->mNativeAlphaData);
    EXPECT_FALSE(image->mRLAlphaData);
    EXPECT_FALSE(image->mBits);
    {
        Graphics g(screen);
        g.SetColor(Color(0, 0, 0));
        g.FillRect(0, 0, 4, 2);
    }
    EXPECT_EQ(shown(), first);
    EXPECT_TRUE(image->mNativeAlphaData);
}

} // namespace
} // namespace Kivo
