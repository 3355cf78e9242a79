#include "engine/graphics/imagelib/ImageLib.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <jpeglib.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

#include "engine/foundation/PakInterface.h"
#include "engine/platform/FileSystem.h"
#include "tests/support/PakBuilder.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

using Pixels = std::vector<uint32_t>;

Pixels PixelsOf(const Image& image) {
    return Pixels(image.GetBits(), image.GetBits() + static_cast<size_t>(image.mWidth) * image.mHeight);
}

std::unique_ptr<Image> MakeImage(int width, int height, const Pixels& pixels) {
    auto image = std::make_unique<Image>(width, height);
    std::copy(pixels.begin(), pixels.end(), image->GetBits());
    return image;
}

void Put16(std::string& bytes, size_t at, int value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// An 18-byte TGA header followed by the pixels as blue, green, red, alpha.
std::string Tga(int width, int height, const Pixels& pixels, int depth = 32, int descriptor = 0x28) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    Put16(bytes, 12, width);
    Put16(bytes, 14, height);
    bytes[16] = static_cast<char>(depth);
    bytes[17] = static_cast<char>(descriptor);
    for (uint32_t pixel : pixels)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(pixel >> shift);
    return bytes;
}

const Pixels kTwoByTwo = {0xFF102030, 0x80405060, 0x00708090, 0xFFA0B0C0};

TEST(ImageLibTga, ReadsTopDownArgb) {
    Kivo::Test::TempDir dir;
    auto image = GetTGAImage(dir.Write("a.tga", Tga(2, 2, kTwoByTwo)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2);
    EXPECT_EQ(image->GetHeight(), 2);
    EXPECT_EQ(PixelsOf(*image), kTwoByTwo);
}

TEST(ImageLibTga, SkipsImageIdAndColorMap) {
    std::string bytes = Tga(2, 2, kTwoByTwo);
    bytes[0] = 3;          // image id length
    Put16(bytes, 5, 2);    // two colour map entries ...
    bytes[7] = 15;         // ... of 15 bits, two bytes each
    bytes.insert(18, std::string(3 + 4, 'x'));
    Kivo::Test::TempDir dir;
    auto image = GetTGAImage(dir.Write("a.tga", bytes));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(*image), kTwoByTwo);
}

TEST(ImageLibTga, DecodesRunLengthPackets) {
    std::string bytes = Tga(2, 2, {});
    bytes[2] = 10;
    bytes += std::string("\x82\x01\x02\x03\x04", 5);         // one pixel three times
    bytes += std::string("\x00\x05\x06\x07\x08", 5);         // one raw pixel
    Kivo::Test::TempDir dir;
    auto image = GetTGAImage(dir.Write("a.tga", bytes));
    ASSERT_TRUE(image);
    EXPECT_EQ(PixelsOf(*image), (Pixels{0x04030201, 0x04030201, 0x04030201, 0x08070605}));
}

TEST(ImageLibTga, RejectsWhatItCannotRead) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = Tga(2, 2, kTwoByTwo);
    const Case cases[] = {
        {"24-bit pixels", Tga(2, 2, kTwoByTwo, 24)},
        {"rows from the bottom", Tga(2, 2, kTwoByTwo, 32, 0x08)},
        {"header cut short", good.substr(0, 17)},
        {"pixel data cut short", good.substr(0, good.size() - 1)},
        {"zero width", Tga(0, 2, {})},
        {"run-length data cut short", [] { std::string b = Tga(2, 2, {}); b[2] = 10; return b + "\x83\x01"; }()},
        {"colour map past the end", [&] { std::string b = good; Put16(b, 5, 0xFFFF); b[7] = 32; return b; }()},
    };
    Kivo::Test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(GetTGAImage(dir.Write("bad.tga", c.bytes)));
    }
    EXPECT_FALSE(GetTGAImage(dir.File("missing.tga")));
}

TEST(ImageLibLimit, ALoweredBoundRefusesLargerPictures) {
    Kivo::Test::TempDir dir;
    const std::string file = dir.Write("a.tga", Tga(2, 2, kTwoByTwo));
    SetImagePixelLimit(3);
    EXPECT_FALSE(GetTGAImage(file));
    EXPECT_FALSE(IsImageSizeAllowed(4, 1)); // each side is bounded too
    SetImagePixelLimit(4);
    EXPECT_TRUE(GetTGAImage(file));
    SetImagePixelLimit(0); // back to the full bound
    EXPECT_TRUE(IsImageSizeAllowed(4096, 4096));
    EXPECT_FALSE(IsImageSizeAllowed(4096, 4097));
}

TEST(ImageLibPng, WritesAndReadsBackExactly) {
    Kivo::Test::TempDir dir;
    const auto image = MakeImage(2, 2, kTwoByTwo);
    for (const bool quick : {false, true}) {
        ASSERT_TRUE(WritePNGImage(dir.File("a.png"), *image, quick));
        auto read = GetPNGImage(dir.File("a.png"));
        ASSERT_TRUE(read);
        EXPECT_EQ(PixelsOf(*read), kTwoByTwo) << "quick " << quick;
    }
    EXPECT_FALSE(WritePNGImage(dir.File("no/such/folder/a.png"), *image));
}

TEST(ImageLibPng, RejectsDamagedFiles) {
    Kivo::Test::TempDir dir;
    const auto image = MakeImage(2, 2, kTwoByTwo);
    ASSERT_TRUE(WritePNGImage(dir.File("a.png"), *image));
    const std::string bytes = Kivo::Test::ReadWholeFile(dir.File("a.png"));
    EXPECT_FALSE(GetPNGImage(dir.Write("cut.png", bytes.substr(0, bytes.size() - 20))));
    EXPECT_FALSE(GetPNGImage(dir.Write("text.png", "not a picture")));
}

// A JPEG of one flat colour written with libjpeg in the given colour space.
std::string FlatJpeg(int width, int height, J_COLOR_SPACE space, int components, const std::vector<uint8_t>& sample) {
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row;
    for (int x = 0; x < width; ++x) row.insert(row.end(), sample.begin(), sample.end());
    while (info.next_scanline < info.image_height) {
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&info, &pointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}

// Lossy, so channels are compared within a small distance.
void ExpectNear(uint32_t actual, uint32_t expected) {
    EXPECT_EQ(actual >> 24, expected >> 24);
    for (int shift = 0; shift < 24; shift += 8)
        EXPECT_NEAR(static_cast<int>((actual >> shift) & 0xFF), static_cast<int>((expected >> shift) & 0xFF), 3)
            << std::hex << actual << " vs " << expected;
}

TEST(ImageLibJpeg, DecodesGreyRgbAndCmykToOpaquePixels) {
    struct Case {
        const char* what;
        J_COLOR_SPACE space;
        int components;
        std::vector<uint8_t> sample;
        uint32_t expected;
    };
    // libjpeg writes CMYK with the Adobe marker, inverted: 255 means no ink.
    const Case cases[] = {
        {"grey", JCS_GRAYSCALE, 1, {0x40}, 0xFF404040},
        {"rgb", JCS_RGB, 3, {200, 100, 50}, 0xFFC86432},
        {"cmyk", JCS_CMYK, 4, {255, 127, 255, 204}, 0xFFCC66CC},
    };
    Kivo::Test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto image = GetJPEGImage(dir.Write("a.jpg", FlatJpeg(16, 8, c.space, c.components, c.sample)));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->GetWidth(), 16);
        ASSERT_EQ(image->GetHeight(), 8);
        ExpectNear(image->GetBits()[0], c.expected);
        ExpectNear(image->GetBits()[16 * 8 - 1], c.expected);
    }
}

TEST(ImageLibJpeg, CutShortFileStillGivesAPicture) {
    Kivo::Test::TempDir dir;
    const std::string bytes = FlatJpeg(16, 16, JCS_RGB, 3, {10, 20, 30});
    // Cut inside the scan data, before the end-of-image marker.
    auto image = GetJPEGImage(dir.Write("cut.jpg", bytes.substr(0, bytes.size() - 4)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 16);
    EXPECT_FALSE(GetJPEGImage(dir.Write("empty.jpg", "")));
    EXPECT_FALSE(GetJPEGImage(dir.Write("text.jpg", "not a picture")));
}

TEST(ImageLibJpeg, WritesOpaqueRgb) {
    Kivo::Test::TempDir dir;
    const auto image = MakeImage(8, 8, Pixels(64, 0x20C86432));
    ASSERT_TRUE(WriteJPEGImage(dir.File("a.jpg"), *image));
    auto read = GetJPEGImage(dir.File("a.jpg"));
    ASSERT_TRUE(read);
    ExpectNear(read->GetBits()[9], 0xFFC86432);
}

class ImageLibGetImage : public ::testing::Test {
protected:
    void WritePng(const std::string& name, int width, int height, const Pixels& pixels) {
        std::filesystem::create_directories(std::filesystem::path(dir.File(name)).parent_path());
        ASSERT_TRUE(WritePNGImage(dir.File(name), *MakeImage(width, height, pixels)));
    }
    Pixels Load(const std::string& name, bool lookForAlpha = true, uint32_t alphaOnlyColor = kDefaultAlphaOnlyColor) {
        auto image = GetImage(dir.File(name), lookForAlpha, alphaOnlyColor);
        return image ? PixelsOf(*image) : Pixels{};
    }
    Kivo::Test::TempDir dir;
};

TEST_F(ImageLibGetImage, AlphaFileBesideGivesTheAlphaFromItsBlueChannel) {
    WritePng("picture.png", 2, 1, {0xFF112233, 0xFF445566});
    WritePng("_picture.png", 2, 1, {0xFF0000AB, 0xFF0102CD});
    EXPECT_EQ(Load("picture"), (Pixels{0xAB112233, 0xCD445566}));
    EXPECT_EQ(Load("picture", false), (Pixels{0xFF112233, 0xFF445566}));
}

TEST_F(ImageLibGetImage, AlphaFileOnlyGivesAPictureOfTheAlphaOnlyColour) {
    dir.Write("picture_.tga", Tga(2, 1, {0xFF000080, 0x000000FF}));
    EXPECT_EQ(Load("picture"), (Pixels{0x80FFFFFF, 0xFFFFFFFF}));
    EXPECT_EQ(Load("picture", true, 0x123456), (Pixels{0x80123456, 0xFF123456}));
}

TEST_F(ImageLibGetImage, AlphaFileOfAnotherSizeIsIgnored) {
    WritePng("picture.png", 2, 1, {0xFF112233, 0xFF445566});
    WritePng("_picture.png", 1, 1, {0xFF000000});
    EXPECT_EQ(Load("picture"), (Pixels{0xFF112233, 0xFF445566}));
}

TEST_F(ImageLibGetImage, ExtensionPicksOneReaderIgnoringCase) {
    ASSERT_TRUE(WriteJPEGImage(dir.File("picture.jpg"), *MakeImage(8, 8, Pixels(64, 0xFF808080))));
    WritePng("picture.png", 1, 1, {0xFF112233});
    const Pixels jpeg = Load("picture.JPG");
    ASSERT_EQ(jpeg.size(), 64u);
    ExpectNear(jpeg[0], 0xFF808080);
    EXPECT_EQ(Load("picture.gif"), Pixels{});
}

TEST_F(ImageLibGetImage, WithoutExtensionTgaComesFirst) {
    WritePng("picture.png", 1, 1, {0xFF112233});
    EXPECT_EQ(Load("picture"), Pixels{0xFF112233});
    dir.Write("picture.tga", Tga(1, 1, {0xFF445566}));
    EXPECT_EQ(Load("picture"), Pixels{0xFF445566});
    EXPECT_EQ(Load("nothing"), Pixels{});
}

TEST_F(ImageLibGetImage, PathWithExtensionFindsAlphaBeforeTheExtension) {
    WritePng("sub/picture.png", 1, 1, {0xFF112233});
    WritePng("sub/picture_.png", 1, 1, {0xFF000042});
    EXPECT_EQ(Load("sub/picture.png"), Pixels{0x42112233});
    // A dot in a folder name is no extension.
    WritePng("a.b/picture.png", 1, 1, {0xFF112233});
    EXPECT_EQ(Load("a.b/picture"), Pixels{0xFF112233});
}

TEST(ImageLibArchive, PicturesAndTheirAlphaFilesComeFromAnArchive) {
    Kivo::Test::TempDir dir;
    ASSERT_TRUE(WritePNGImage(dir.File("colour.png"), *MakeImage(2, 1, {0xFF112233, 0xFF445566})));
    const std::string png = Kivo::Test::ReadWholeFile(dir.File("colour.png"));
    const std::string previousDir = Platform::GetCurrentDir();
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
    {
        PakInterface pak;
        PakInterface* previous = SetPakInterface(&pak);
        dir.Write("main.pak", Kivo::Test::BuildPak({{"images\\pic.png", png},
                                                    {"images\\_pic.tga", Tga(2, 1, {0xFF000010, 0xFF000020})}}));
        ASSERT_TRUE(pak.AddPakFile("main.pak"));
        auto image = GetImage("Images/PIC");
        ASSERT_TRUE(image);
        EXPECT_EQ(PixelsOf(*image), (Pixels{0x10112233, 0x20445566}));
        SetPakInterface(previous);
    }
    ASSERT_EQ(chdir(previousDir.c_str()), 0);
}

} // namespace
} // namespace Kivo::ImageLib
