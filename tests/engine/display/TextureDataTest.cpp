#include <gtest/gtest.h>

#include "engine/foundation/Color.h"
#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::RenderCall;

TEST(TextureDataTest, PieceSizeTableEntries) {
    const std::pair<int, int> entries[] = {{0, 1},     {1, 1},     {3, 4},     {63, 64},   {65, 128},  {129, 128},
                                           {192, 256}, {300, 256}, {400, 128}, {450, 512}, {577, 64},  {600, 64},
                                           {640, 512}, {700, 128}, {800, 256}, {900, 128}, {960, 1024}, {1023, 1024}};
    for (const auto& [side, size] : entries) EXPECT_EQ(PieceSizeTable()[side], size) << side;
}

struct LayoutCase {
    int maxSize, aspect;
    uint32_t hints;
    int width, height;
    int pieceW, pieceH, columns, rows;
    int lastColW, lastColH, lastRowW, lastRowH, cornerW, cornerH;
};

TEST(TextureDataTest, LayoutOfTheGrid) {
    const LayoutCase cases[] = {
        {1024, 65536, 0, 800, 600, 256, 64, 4, 10, 32, 64, 256, 32, 32, 32},
        {1024, 65536, 0, 640, 480, 512, 512, 2, 1, 128, 512, 128, 512, 128, 512},
        {256, 8, 0, 800, 600, 256, 256, 4, 3, 32, 256, 256, 128, 32, 128},
        {1024, 65536, TextureHint_MinSubdivide, 800, 600, 1024, 1024, 1, 1, 1024, 1024, 1024, 1024, 1024, 1024},
        {1024, 65536, 0, 577, 64, 64, 64, 10, 1, 1, 64, 1, 64, 1, 64},
        {1024, 65536, 0, 576, 64, 512, 64, 2, 1, 64, 64, 64, 64, 64, 64},
    };
    for (const LayoutCase& c : cases) {
        gMinTextureWidth = gMinTextureHeight = 1;
        gMaxTextureWidth = gMaxTextureHeight = c.maxSize;
        gMaxTextureAspectRatio = c.aspect;
        MemoryImage image(nullptr);
        image.mWidth = c.width;
        image.mHeight = c.height;
        image.mD3DFlags = c.hints;
        TextureData data;
        data.Layout(&image);
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " limit " << c.maxSize);
        EXPECT_EQ(data.mPieceWidth, c.pieceW);
        EXPECT_EQ(data.mPieceHeight, c.pieceH);
        ASSERT_EQ(data.mColumns, c.columns);
        ASSERT_EQ(data.mRows, c.rows);
        const TexturePiece& lastCol = data.mPieces[c.columns - 1];
        const TexturePiece& lastRow = data.mPieces[static_cast<size_t>(c.rows - 1) * c.columns];
        const TexturePiece& corner = data.mPieces.back();
        if (c.columns > 1 || c.rows == 1) {
            EXPECT_EQ(lastCol.mWidth, c.lastColW);
            EXPECT_EQ(lastCol.mHeight, c.lastColH);
        }
        if (c.rows > 1 && c.columns > 1) {
            EXPECT_EQ(lastRow.mWidth, c.lastRowW);
            EXPECT_EQ(lastRow.mHeight, c.lastRowH);
        }
        EXPECT_EQ(corner.mWidth, c.cornerW);
        EXPECT_EQ(corner.mHeight, c.cornerH);
        EXPECT_FLOAT_EQ(data.mMaxU, static_cast<float>(c.width) / c.pieceW);
    }
}

// An image of the fixture's display, filled with one colour.
std::unique_ptr<DDImage> Filled(RendererFixture& r, int width, int height, uint32_t color) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, color);
    auto image = std::make_unique<DDImage>(r.fx.display);
    image->SetBits(pixels.data(), width, height);
    return image;
}

TEST(TextureDataTest, FormatByAlphaAndHints) {
    struct Case {
        uint32_t pixel;
        uint32_t hints;
        int format;
    };
    const Case cases[] = {
        {0xff102030, 0, TextureFormat_R5G6B5},
        {0xff102030, TextureHint_A8R8G8B8, TextureFormat_A8R8G8B8},
        {0xfe102030, 0, TextureFormat_A8R8G8B8},
        {0x00102030, TextureHint_A4R4G4B4, TextureFormat_A4R4G4B4},
    };
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    ASSERT_TRUE(r.d3d.PreDraw());
    for (const Case& c : cases) {
        auto image = Filled(r, 4, 4, c.pixel);
        image->mD3DFlags = c.hints;
        ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
        EXPECT_EQ(image->mD3DData->mFormat, c.format) << std::hex << c.pixel;
        r.d3d.RemoveImageTexture(image.get());
    }
}

TEST(TextureDataTest, TheLastColumnAndRowArePaddedAndTheRestUntouched) {
    RendererFixture r;
    r.device->formats = {kFormat8888};
    ASSERT_TRUE(r.Init());
    std::vector<uint32_t> pixels(100 * 60);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) pixels[y * 100 + x] = 0xff000000u | (y << 8) | x;
    auto image = std::make_unique<DDImage>(r.fx.display);
    image->SetBits(pixels.data(), 100, 60);
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    TextureData* data = image->mD3DData;
    ASSERT_EQ(data->mPieces.size(), 1u);
    Platform::RenderTexture* texture = data->mPieces[0].mTexture.get();
    ASSERT_EQ(texture->GetWidth(), 128);
    ASSERT_EQ(texture->GetHeight(), 64);
    Platform::SurfaceDesc desc;
    ASSERT_EQ(texture->Lock(desc, 0), Platform::DD_OK);
    auto texel = [&](int x, int y) { return static_cast<uint32_t*>(desc.pixels)[y * desc.pitch / 4 + x]; };
    EXPECT_EQ(texel(99, 10), 0xff000a63u);
    EXPECT_EQ(texel(100, 10), 0xff000a63u); // repeats column 99
    EXPECT_EQ(texel(101, 10), 0u);
    EXPECT_EQ(texel(50, 60), texel(50, 59)); // row 60 repeats row 59
    EXPECT_EQ(texel(100, 60), 0xff003b63u);
    EXPECT_EQ(texel(50, 61), 0u);
    texture->Unlock();
}

TEST(TextureDataTest, UploadsOnlyWhatChanged) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    gMaxTextureWidth = gMaxTextureHeight = 64; // several pieces
    auto image = Filled(r, 100, 40, 0xff808080);
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_EQ(r.device->CallsOf(RenderCall::CreateTexture).size(), 2u);

    r.device->ClearLog();
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_TRUE(r.device->log.empty());

    image->GetBits()[5] = 0xff000000;
    image->BitsChanged();
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_EQ(r.device->CallsOf(RenderCall::CreateTexture).size(), 0u);
    EXPECT_EQ(r.device->CallsOf(RenderCall::LockTexture).size(), 2u);

    r.device->ClearLog();
    image->mD3DFlags = TextureHint_A8R8G8B8;
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_EQ(r.device->CallsOf(RenderCall::CreateTexture).size(), 2u);
    EXPECT_EQ(r.device->LiveTextures(), 2);
}

TEST(TextureDataTest, AFailedTextureSkipsTheDrawKeepsThePixelsAndIsLaidOutAgain) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    gMaxTextureWidth = gMaxTextureHeight = 64;
    auto image = Filled(r, 150, 10, 0xff404040); // three pieces
    image->mPurgeBits = true;
    r.device->InjectFault(RenderCall::CreateTexture, Platform::DDERR_OUTOFVIDEOMEMORY, 1, 2);
    ASSERT_TRUE(r.d3d.PreDraw());
    r.device->ClearLog();
    r.d3d.Blt(image.get(), 0, 0, Rect(0, 0, 150, 10), Color::White, 0, false);
    EXPECT_TRUE(r.Draws().empty());
    EXPECT_EQ(image->mD3DData->mFormat, 0);
    ASSERT_NE(image->mBits, nullptr); // not purged: the textures do not hold the pixels
    EXPECT_EQ(image->mBits[0], 0xff404040u);

    r.device->ClearLog();
    r.d3d.Blt(image.get(), 0, 0, Rect(0, 0, 150, 10), Color::White, 0, false);
    EXPECT_EQ(r.device->CallsOf(RenderCall::CreateTexture).size(), 3u);
    EXPECT_EQ(r.Draws().size(), 3u);
    EXPECT_EQ(r.device->LiveTextures(), 3);
}

TEST(TextureDataTest, AFailedPieceLockIsRefilledAtTheNextDraw) {
    RendererFixture r;
    ASSERT_TRUE(r.Init());
    auto image = Filled(r, 8, 8, 0xff404040);
    r.device->InjectFault(RenderCall::LockTexture, Platform::DDERR_SURFACELOST);
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    r.device->ClearLog();
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_EQ(r.device->CallsOf(RenderCall::LockTexture).size(), 1u);
    r.device->ClearLog();
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_TRUE(r.device->log.empty());
}

TEST(TextureDataTest, PurgedImagesReadTheirPixelsBackFromTheTextures) {
    RendererFixture r;
    r.device->formats = {kFormat8888, kFormat4444};
    ASSERT_TRUE(r.Init());
    auto image = Filled(r, 3, 2, 0xffffffff);
    image->GetBits()[1] = 0x80123456;
    image->BitsChanged();
    image->mD3DFlags = TextureHint_A4R4G4B4;
    ASSERT_TRUE(r.d3d.CreateImageTexture(image.get()));
    EXPECT_EQ(image->mD3DData->mFormat, TextureFormat_A4R4G4B4);
    image->mBits.reset();
    image->mBits = Kivo::Platform::MakePictureArray<uint32_t>(7);
    ASSERT_TRUE(r.d3d.RecoverBitsFromTexture(image.get()));
    EXPECT_EQ(image->mBits[0], 0xf0f0f0f0u);
    EXPECT_EQ(image->mBits[1], 0x80103050u);
    // Pixels changed since the upload are not read back.
    image->BitsChanged();
    EXPECT_FALSE(r.d3d.RecoverBitsFromTexture(image.get()));
}

} // namespace
} // namespace Kivo
