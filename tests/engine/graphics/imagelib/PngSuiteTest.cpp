// Every image of PngSuite (tests/fixtures/imagelib/pngsuite, source and licence
// there): each valid one decodes to its expected pixels, each corrupt one
// ("x" names) yields no image.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

const std::filesystem::path kSuite = KIVO_SOURCE_DIR "/tests/fixtures/imagelib/pngsuite";

TEST(PngSuite, EveryImageDecodesToItsPixelsAndEveryCorruptOneIsRejected) {
    int valid = 0, corrupt = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kSuite)) {
        if (entry.path().extension() != ".png") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto image = GetPNGImage(entry.path().string());
        if (name[0] == 'x') {
            EXPECT_FALSE(image);
            ++corrupt;
            continue;
        }
        ++valid;
        ASSERT_TRUE(image);
        const std::string rgba = Kivo::Test::ReadWholeFile((kSuite / (name + ".rgba")).string());
        ASSERT_EQ(rgba.size(), static_cast<size_t>(image->GetWidth()) * image->GetHeight() * 4);
        size_t mismatches = 0;
        for (size_t i = 0; i < rgba.size() / 4; ++i) {
            const auto byte = [&](size_t k) { return uint32_t{static_cast<uint8_t>(rgba[i * 4 + k])}; };
            const uint32_t expected = byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2);
            if (image->GetBits()[i] != expected && mismatches++ == 0)
                ADD_FAILURE() << "pixel " << i << ": " << std::hex << image->GetBits()[i] << " instead of " << expected;
        }
        EXPECT_EQ(mismatches, 0u);
    }
    // The whole suite was there to be read.
    EXPECT_EQ(valid, 161);
    EXPECT_EQ(corrupt, 14);
}

} // namespace
} // namespace Kivo::ImageLib
