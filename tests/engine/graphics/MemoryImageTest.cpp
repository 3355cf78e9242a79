#include <gtest/gtest.h>

#include "engine/display/NativeDisplay.h"
#include "tests/support/ImageTestUtil.h"

namespace Kivo {
namespace {

using TestUtil::MakeFilled;
using TestUtil::MakeImage;
using TestUtil::Pixels;

class MemoryImageTest : public ::testing::Test {
protected:
    TestUtil::TestApp test;
    KivoAppBase& app = test.app;
};

std::vector<uint8_t> Row(const uint8_t* table, int width) { return std::vector<uint8_t>(table, table + width); }

TEST_F(MemoryImageTest, RunLengthAlphaTable) {
    auto wide = MakeFilled(app, 300, 1, 0xFF102030);
    std::vector<uint8_t> expected(46, 255);
    for (int n = 254; n >= 1; --n) expected.push_back(uint8_t(n));
    EXPECT_EQ(Row(wide->GetRLAlphaData(), 300), expected);

    auto mixed = MakeImage(app, 5, 2, {0xFF000000, 0, 0xFF000000, 0x80000000, 0x80FFFFFF, //
                                       0, 0, 0, 0xFF000000, 0xFF000000});
    EXPECT_EQ(Row(mixed->GetRLAlphaData(), 10), (std::vector<uint8_t>{1, 1, 1, 2, 1, 3, 2, 1, 2, 1}));

    auto narrow = MakeImage(app, 1, 3, {0, 0, 0xFF000000});
    EXPECT_EQ(Row(narrow->GetRLAlphaData(), 3), (std::vector<uint8_t>{1, 1, 1}));
}

TEST_F(MemoryImageTest, RunLengthAdditiveTableSeparatesBlack) {
    auto image = MakeImage(app, 4, 1, {0xFF000000, 0xFF000000, 0x00FFFFFF, 0xFF010000});
    // Alpha 0 premultiplies white to black.
    EXPECT_EQ(Row(image->GetRLAdditiveData(app.mDDInterface.get()), 4), (std::vector<uint8_t>{3, 2, 1, 1}));
}

TEST_F(MemoryImageTest, PaletteRoundTripAndLimit) {
    std::vector<uint32_t> pixels;
    for (uint32_t i = 0; i < 256; ++i) pixels.push_back(0xFF000000 | (i * 0x010101));
    pixels.push_back(pixels[7]); // a repeat costs no entry
    auto image = MakeImage(app, 257, 1, pixels);
    ASSERT_TRUE(image->ConvertToPalette());
    EXPECT_FALSE(image->mBits);
    EXPECT_EQ(image->mColorTable[255], 0xFFFFFFFFu);
    EXPECT_EQ(Pixels(*image), pixels);
    EXPECT_FALSE(image->mColorTable);
    EXPECT_FALSE(image->mColorIndices);

    pixels.back() = 0x12345678;
    auto tooMany = MakeImage(app, 257, 1, pixels);
    EXPECT_FALSE(tooMany->ConvertToPalette());
    EXPECT_FALSE(tooMany->mWantPal);
    ASSERT_TRUE(tooMany->mBits);
    EXPECT_EQ(Pixels(*tooMany), pixels);

    // An image without pixels has no palette (and nothing is written for it).
    MemoryImage empty(&app);
    EXPECT_FALSE(empty.ConvertToPalette());
    EXPECT_FALSE(empty.mColorTable);
}

TEST_F(MemoryImageTest, PalettisedAlphaScanLooksOnlyAtUsedEntries) {
    auto image = MakeFilled(app, 2, 2, 0xFF336699);
    ASSERT_TRUE(image->ConvertToPalette());
    image->BitsChanged();
    image->ScanAlpha();
    EXPECT_FALSE(image->mHasTrans);
    EXPECT_FALSE(image->mHasAlpha);
}

TEST_F(MemoryImageTest, AlphaFlags) {
    auto image = MakeImage(app, 3, 1, {0, 0x80FFFFFF, 0xFFFFFFFF});
    EXPECT_TRUE(image->mHasTrans);
    EXPECT_TRUE(image->mHasAlpha);

    image->ForceAlphaFlags(false, false);
    image->SetBits(Pixels(*image).data(), 3, 1, true);
    EXPECT_FALSE(image->mHasTrans);
    EXPECT_FALSE(image->mHasAlpha);

    MemoryImage created(&app);
    created.Create(2, 2);
    EXPECT_TRUE(created.mHasTrans);
    EXPECT_TRUE(created.mHasAlpha);
}

TEST_F(MemoryImageTest, GetBitsMakesZeroPixelsAndTheSentinel) {
    MemoryImage image(&app);
    image.Create(3, 2);
    EXPECT_EQ(Pixels(image), std::vector<uint32_t>(6, 0u));
    EXPECT_EQ(image.GetBits()[6], kMemoryImageSentinel);
}

TEST_F(MemoryImageTest, SetBitsWithOwnPixelsChangesNothing) {
    auto image = MakeFilled(app, 2, 2, 0xFF00FF00);
    const int count = image->mBitsChangedCount;
    image->SetBits(image->GetBits(), 2, 2, true);
    EXPECT_EQ(image->mBitsChangedCount, count);
}

TEST_F(MemoryImageTest, NativeAlphaPremultipliesIntoTheDisplayFormat) {
    NativeDisplay rgb565;
    rgb565.mBitsPerPixel = 16;
    rgb565.mRedMask = 0xF800;
    rgb565.mGreenMask = 0x07E0;
    rgb565.mBlueMask = 0x001F;
    rgb565.mRedBits = 5;
    rgb565.mGreenBits = 6;
    rgb565.mBlueBits = 5;
    rgb565.mRedShift = 11;
    rgb565.mGreenShift = 5;
    auto image = MakeImage(app, 3, 1, {0xFFFF8040, 0x00FFFFFF, 0x80FF0000});
    const uint32_t* native = image->GetNativeAlphaData(&rgb565);
    EXPECT_EQ(native[0], 0xFF000000u | (31u << 11) | (32u << 5) | 8u);
    EXPECT_EQ(native[1], 0u);
    EXPECT_EQ(native[2], 0x80000000u | (((255u * 129 >> 8) >> 3) << 11));
}

TEST_F(MemoryImageTest, PurgeKeepsThePictureInTheNativeForm) {
    const std::vector<uint32_t> pixels = {0xFF102030, 0xFFFFFFFF, 0x00000000, 0xFF000001};
    auto image = MakeImage(app, 2, 2, pixels);
    image->PurgeBits();
    EXPECT_FALSE(image->mBits);
    ASSERT_TRUE(image->mNativeAlphaData);
    EXPECT_EQ(Pixels(*image), pixels);

    // Without a known display format nothing could hold the picture: the pixels stay.
    KivoAppBase bare;
    auto kept = MakeImage(bare, 2, 2, pixels);
    kept->PurgeBits();
    ASSERT_TRUE(kept->mBits);
    EXPECT_EQ(Pixels(*kept), pixels);
    gKivoApp = &app;
}

TEST_F(MemoryImageTest, CopyOwnsItsForms) {
    auto image = MakeImage(app, 2, 1, {0xFF000000, 0x80FFFFFF});
    image->GetRLAlphaData();
    MemoryImage copy(*image);
    EXPECT_EQ(Pixels(copy), Pixels(*image));
    ASSERT_TRUE(copy.mRLAlphaData);
    EXPECT_NE(copy.mRLAlphaData.get(), image->mRLAlphaData.get());
    EXPECT_EQ(copy.GetBits()[2], kMemoryImageSentinel);
    EXPECT_TRUE(app.mMemoryImageSet.count(&copy));

    image->PurgeBits();
    MemoryImage fromPurged(*image);
    // Premultiplied and back: 255 at alpha 128 keeps 254.
    EXPECT_EQ(Pixels(fromPurged), (std::vector<uint32_t>{0xFF000000, 0x80FEFEFE}));
    EXPECT_FALSE(image->mBits); // the pixels made for the copy are freed again
}

TEST_F(MemoryImageTest, ImagesRegisterWithTheApplication) {
    MemoryImage* raw;
    {
        MemoryImage image(&app);
        raw = &image;
        EXPECT_TRUE(app.mMemoryImageSet.count(raw));
    }
    EXPECT_FALSE(app.mMemoryImageSet.count(raw));
}

TEST_F(MemoryImageTest, ChangesDropTheDerivedForms) {
    auto image = MakeFilled(app, 2, 2, 0xFF123456);
    image->GetRLAlphaData();
    image->GetNativeAlphaData(nullptr);
    const int count = image->mBitsChangedCount;
    image->FillRect(Rect(0, 0, 1, 1), Color(1, 2, 3), 0);
    EXPECT_EQ(image->mBitsChangedCount, count + 1);
    EXPECT_FALSE(image->mRLAlphaData);
    EXPECT_FALSE(image->mNativeAlphaData);
}

} // namespace
} // namespace Kivo
