// Cases of an outside GIF decoder test suite, copied to tests/fixtures/imagelib/
// gif-test-suite (source and licence there). Each case names its input, the
// expected size and the first frame's pixels as raw 8-bit RGBA or as a PNG.
//
// The engine reads the first image only, at the image's own size, and follows
// its own rules on damaged data, so these cases are left out:
// - image-inside-bg, image-overlap-bg, image-outside-bg, images-combine,
//   images-overlap, high-color, missing-pixels, dispose-restore-*: the expected
//   frame is the logical screen composed of several images or a background,
//   not the first image;
// - 4095-codes: the table fills and the encoder goes on without a clear code;
//   here a full table ends the decoding;
// - invalid-code, overflow-codes, overflow-codes-max, invalid-colors,
//   plain-text: the suite expects no frame, while damaged data here returns
//   what was decoded (colours past a table become opaque black);
// - max-size (65535 x 65535): above the readers' size bound.

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "engine/graphics/imagelib/ImageLib.h"
#include "tests/support/TempDir.h"

namespace Kivo::ImageLib {
namespace {

const std::string kSuite = KIVO_SOURCE_DIR "/tests/fixtures/imagelib/gif-test-suite";

using Conf = std::map<std::string, std::string>;

// "[section]" lines and "key = value" lines, as "section.key".
Conf ReadConf(const std::string& path) {
    Conf values;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            section = line.substr(1, line.find(']') - 1);
        } else if (const size_t equals = line.find(" = "); equals != std::string::npos) {
            values[section + "." + line.substr(0, equals)] = line.substr(equals + 3);
        }
    }
    return values;
}

// The first frame as ARGB words.
std::vector<uint32_t> ExpectedFrame(const Conf& conf) {
    std::vector<uint32_t> pixels;
    if (auto raw = conf.find("frame0.pixels"); raw != conf.end()) {
        const std::string rgba = Kivo::Test::ReadWholeFile(kSuite + "/" + raw->second);
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const auto byte = [&](size_t k) { return uint32_t{static_cast<uint8_t>(rgba[i + k])}; };
            pixels.push_back(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
        }
    } else if (auto png = conf.find("frame0.image"); png != conf.end()) {
        auto image = GetPNGImage(kSuite + "/" + png->second);
        if (image) pixels.assign(image->GetBits(), image->GetBits() + image->GetWidth() * image->GetHeight());
    }
    return pixels;
}

TEST(GifSuite, CasesMatchingTheDecodersRulesGiveTheExpectedFirstFrame) {
    const char* const cases[] = {
        // colour depths and tables
        "depth1", "depth2", "depth3", "depth4", "depth5", "depth6", "depth7", "depth8", "four-colors",
        "local-color-table", "no-global-color-table", "invalid-background", "all-reds", "all-greens", "all-blues",
        // layout and data
        "interlace", "extra-pixels", "extra-data", "max-width", "max-height", "gif87a",
        // code stream: clear and end codes, table growth to 4095 codes with a clear code
        "no-clear", "no-eoi", "no-clear-and-eoi", "many-clears", "double-clears", "4095-codes-clear", "255-codes",
        "large-codes", "max-codes",
        // transparency
        "transparent", "invalid-transparent", "disabled-transparent", "unset-transparent",
        // extensions before the image are skipped; later images are ignored
        "loop-infinite", "animation", "dispose-none", "comment", "large-comment", "nul-comment", "xmp-data",
        "icc-color-profile", "unknown-extension", "unknown-application-extension", "nul-application-extension",
    };
    for (const char* name : cases) {
        SCOPED_TRACE(name);
        const Conf conf = ReadConf(kSuite + "/" + name + ".conf");
        auto image = GetGIFImage(kSuite + "/" + conf.at("config.input"));
        ASSERT_TRUE(image);
        EXPECT_EQ(std::to_string(image->GetWidth()), conf.at("config.width"));
        EXPECT_EQ(std::to_string(image->GetHeight()), conf.at("config.height"));
        const std::vector<uint32_t> expected = ExpectedFrame(conf);
        ASSERT_EQ(expected.size(), static_cast<size_t>(image->GetWidth()) * image->GetHeight());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), image->GetBits()));
    }
}

TEST(GifSuite, FilesWithoutADrawableImageGiveNone) {
    // no-data has a screen but no image descriptor; the others have a zero size.
    for (const char* name : {"zero-width", "zero-height", "zero-size", "image-zero-width", "image-zero-height",
                             "image-zero-size", "no-data"}) {
        SCOPED_TRACE(name);
        const Conf conf = ReadConf(kSuite + "/" + name + ".conf");
        EXPECT_FALSE(GetGIFImage(kSuite + "/" + conf.at("config.input")));
    }
}

} // namespace
} // namespace Kivo::ImageLib
