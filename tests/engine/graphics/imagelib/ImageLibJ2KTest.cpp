#include <gtest/gtest.h>

#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

const std::string kFixtures = KIVO_SOURCE_DIR "/tests/fixtures/imagelib/j2k/";
const std::vector<uint32_t> kTiny = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF102030, 0xFFC86432, 0xFF010203};

class ImageLibJ2K : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(LoadJ2KCodec()) << "the OpenJPEG library is part of the dependencies"; }
    void TearDown() override { FreeJ2KCodec(); }
};

TEST_F(ImageLibJ2K, DecodesCodestreamAndBoxedFilesToOpaquePixels) {
    for (const char* name : {"tiny.j2k", "tiny.jp2"}) {
        SCOPED_TRACE(name);
        auto image = GetImage(kFixtures + name, false);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->GetWidth(), 3);
        ASSERT_EQ(image->GetHeight(), 2);
        EXPECT_EQ(std::vector<uint32_t>(image->GetBits(), image->GetBits() + 6), kTiny);
    }
}

TEST_F(ImageLibJ2K, DamagedFilesGiveNone) {
    Kivo::Test::TempDir dir;
    const std::string bytes = Kivo::Test::ReadWholeFile(kFixtures + "tiny.j2k");
    EXPECT_FALSE(GetJ2KImage(dir.Write("text.j2k", "not a picture")));
    EXPECT_FALSE(GetJ2KImage(dir.Write("cut.j2k", bytes.substr(0, 20))));
    EXPECT_FALSE(GetJ2KImage(dir.File("missing.j2k")));
}

TEST_F(ImageLibJ2K, WithoutTheCodecNothingIsRead) {
    FreeJ2KCodec();
    EXPECT_FALSE(IsJ2KCodecLoaded());
    EXPECT_FALSE(GetImage(kFixtures + "tiny.jp2", false));
    // Loading again brings the codec back.
    ASSERT_TRUE(LoadJ2KCodec());
    EXPECT_TRUE(GetImage(kFixtures + "tiny.jp2", false));
}

} // namespace
} // namespace Kivo::ImageLib
