#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>

#include "engine/app/KivoAppBase.h"
#include "engine/display/D3DTester.h"
#include "tests/engine/display/RendererTestSupport.h"

namespace Kivo {
namespace {

using Platform::RenderCall;
namespace SettingType = Platform::SettingType;

const char* const kKey = "SOFTWARE\\Tests\\Tester\\Test3D";
const uint8_t kGuid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

std::vector<uint32_t> Uniform(uint32_t color) { return std::vector<uint32_t>(100 * 100, color); }

std::vector<uint32_t> Stripes(int shift) {
    std::vector<uint32_t> pixels(100 * 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) pixels[y * 100 + x] = ((x + shift) & 1) ? 0xffffff : 0;
    return pixels;
}

// A tester on a recording device whose target reads back what every scene should give.
struct TesterFixture {
    Test::TempDir dir;
    Platform::SettingsStore store{dir.Path()};
    KivoAppBase app;
    Platform::RecordingRenderDevice device;
    D3DTester tester;
    char oldDir[4096] = {};

    TesterFixture() {
        app.mSettingsStore = &store;
        app.mRegKey = "Tests\\Tester\\";
        tester.mApp = &app;
        tester.SetVidMemThresholds(6, 14);
        device.formats = {kFormat8888, kFormat4444};
        device.identity.description = "Test Adapter";
        std::memcpy(device.identity.guid, kGuid, 16);
        device.videoMemory = 64ull << 20;
        device.ScriptTarget(1, Uniform(0x7f007f));
        device.ScriptTarget(2, Uniform(0x808080));
        device.ScriptTarget(3, Uniform(0x808080));
        device.ScriptTarget(4, Uniform(0x7f007f));
        device.ScriptTarget(5, Stripes(0));
        // The card lists are read from the working folder.
        EXPECT_NE(getcwd(oldDir, sizeof(oldDir)), nullptr);
        EXPECT_EQ(chdir(dir.Path().c_str()), 0);
    }
    ~TesterFixture() { EXPECT_EQ(chdir(oldDir), 0); }

    void Run() { tester.RunTest(0, &device); }

    void WriteRecord(uint32_t version, uint32_t min, uint32_t rec, const std::string& guid,
                     const std::string& failure, const std::string& warning) {
        store.WriteNumber(kKey, "Version", version);
        store.WriteNumber(kKey, "MinVidMemory", min);
        store.WriteNumber(kKey, "RecVidMemory", rec);
        store.WriteValue(kKey, "DisplayGUID", SettingType::Binary, guid.data(), guid.size());
        store.WriteValue(kKey, "FailureReason", SettingType::String, failure.c_str(), failure.size() + 1);
        store.WriteValue(kKey, "Warning", SettingType::String, warning.c_str(), warning.size() + 1);
    }
    void WriteGoodRecord(const std::string& failure = "", const std::string& warning = "Clip problem detected.") {
        WriteRecord(2, 6, 14, std::string(reinterpret_cast<const char*>(kGuid), 16), failure, warning);
    }
    bool DeviceMade() const { return !device.CallsOf(RenderCall::CreateDevice).empty(); }
    std::string Stored(const char* name) {
        std::string text;
        Platform::SettingsValue value;
        if (store.ReadValue(kKey, name, &value)) text = value.data.c_str();
        return text;
    }
};

TEST(D3DTesterTest, AllScenesPassOnAGoodAdapter) {
    TesterFixture f;
    f.device.identity.description = "Radeon 9000";
    f.Run();
    EXPECT_EQ(f.tester.mFailureReason, "");
    EXPECT_EQ(f.tester.mWarning, "");
    EXPECT_TRUE(f.tester.mResultIsNew);
    EXPECT_TRUE(f.tester.IsRecommended());
    EXPECT_EQ(f.device.ScenesEnded(), 5);
    EXPECT_EQ(f.Stored("FailureReason"), "");
    uint32_t version = 0;
    EXPECT_TRUE(f.store.ReadNumber(kKey, "Version", &version));
    EXPECT_EQ(version, 2u);
}

TEST(D3DTesterTest, ResultIsNewAfterEachKindOfRun) {
    TesterFixture noKey;
    noKey.tester.mCacheUnavailable = true;
    noKey.Run();
    EXPECT_TRUE(noKey.tester.mResultIsNew);

    TesterFixture earlyFresh;
    earlyFresh.device.identity.software = true;
    earlyFresh.Run();
    EXPECT_EQ(earlyFresh.tester.mFailureReason, "No hardware renderer");
    EXPECT_TRUE(earlyFresh.tester.mResultIsNew);
    EXPECT_EQ(earlyFresh.Stored("FailureReason"), "No hardware renderer"); // cached like any failure

    TesterFixture earlyKnown;
    earlyKnown.device.identity.software = true;
    earlyKnown.WriteGoodRecord("No hardware renderer");
    earlyKnown.Run();
    EXPECT_FALSE(earlyKnown.tester.mResultIsNew);

    TesterFixture trusted;
    trusted.WriteGoodRecord();
    trusted.Run();
    EXPECT_FALSE(trusted.tester.mResultIsNew);
    EXPECT_FALSE(trusted.DeviceMade());
    EXPECT_EQ(trusted.tester.mWarning, "Clip problem detected.");
    EXPECT_EQ(trusted.Stored("Warning"), "Clip problem detected.");

    TesterFixture failedBefore;
    failedBefore.WriteGoodRecord("Alpha blend Not Supported");
    failedBefore.Run();
    EXPECT_TRUE(failedBefore.DeviceMade());
    EXPECT_FALSE(failedBefore.tester.mResultIsNew);
    EXPECT_EQ(failedBefore.tester.mFailureReason, "");
}

TEST(D3DTesterTest, RecordsThatDoNotMatchAreNotTrusted) {
    const std::string guid(reinterpret_cast<const char*>(kGuid), 16);
    struct Case {
        const char* what;
        uint32_t version, min, rec;
        std::string guid;
    };
    const Case cases[] = {
        {"version", 3, 6, 14, guid},
        {"minimum", 2, 5, 14, guid},
        {"recommended", 2, 6, 16, guid},
        {"adapter", 2, 6, 14, std::string(16, 'x')},
        {"15-byte GUID", 2, 6, 14, guid.substr(0, 15)},
    };
    for (const Case& c : cases) {
        TesterFixture f;
        f.WriteRecord(c.version, c.min, c.rec, c.guid, "", "old");
        f.Run();
        EXPECT_TRUE(f.DeviceMade()) << c.what;
        EXPECT_TRUE(f.tester.mResultIsNew) << c.what;
        EXPECT_EQ(f.tester.mWarning, "Unsupported video card: Test Adapter") << c.what;
    }
    TesterFixture missing;
    missing.WriteGoodRecord();
    missing.store.EraseValue(kKey, "Warning");
    missing.Run();
    EXPECT_TRUE(missing.DeviceMade());
    TesterFixture wrongType;
    wrongType.WriteGoodRecord();
    wrongType.store.WriteString(kKey, "Version", "2");
    wrongType.Run();
    EXPECT_TRUE(wrongType.DeviceMade());
}

TEST(D3DTesterTest, VideoMemoryIsCountedBeforeTheCache) {
    struct Case {
        uint64_t total;
        uint32_t minimum;
        bool enough;
    };
    const Case cases[] = {
        {4ull << 20, 7, true},  // 3 MB of desktop + 4 MB
        {4ull << 20, 8, false},
        {(4ull << 30) - (1ull << 20), 6, true}, // no wrap at 4 GB
    };
    for (const Case& c : cases) {
        TesterFixture f;
        f.tester.SetVidMemThresholds(c.minimum, 14);
        f.WriteRecord(2, c.minimum, 14, std::string(reinterpret_cast<const char*>(kGuid), 16), "", "");
        f.device.videoMemory = c.total;
        f.Run();
        EXPECT_EQ(f.tester.mFailureReason, c.enough ? "" : "Not enough video memory.") << c.total;
        if (!c.enough) {
            EXPECT_EQ(f.Stored("FailureReason"), "Not enough video memory.");
        }
    }
}

TEST(D3DTesterTest, CardListsAndTheDriverDateRule) {
    struct Case {
        const char* description;
        const char* accepted; // vhw.dat, none when null
        const char* refused;  // vhwb.dat, none when null
        bool newDriver;
        bool ok;
    };
    const Case cases[] = {
        {"Big Card 3000", "\n  big card  \n", "3000\n", false, false},
        {"Big Card 3000", "big card\n", nullptr, false, true},
        {"Big Card 3000", "", nullptr, true, false},
        {"GeForce by NVIDIA", nullptr, nullptr, false, true},
        {"RADEON 7000", nullptr, nullptr, false, true},
        {"Rage by ATI Technologies", nullptr, nullptr, false, true},
        {"Made by Kati", nullptr, nullptr, false, false},
        {"Big Card 3000", nullptr, nullptr, true, true},
    };
    for (const Case& c : cases) {
        TesterFixture f;
        f.device.identity.description = c.description;
        if (c.accepted) f.dir.Write("vhw.dat", c.accepted);
        if (c.refused) f.dir.Write("vhwb.dat", c.refused);
        // A driver file written now is new; one that cannot be found gives year 0.
        f.device.identity.driver = c.newDriver ? f.dir.Write("driver.so", "x") : f.dir.File("missing.so");
        f.Run();
        EXPECT_EQ(f.tester.mWarning.empty(), c.ok) << c.description;
        EXPECT_EQ(f.tester.mFailureReason, "") << c.description; // a refusal only warns
        EXPECT_EQ(f.device.ScenesEnded(), 5);
    }
}

TEST(D3DTesterTest, AReplayTakesTheOutcomeFromTheDemo) {
    TesterFixture f;
    f.app.mPlayingDemo = true;
    f.tester.mFailureReason = "kept";
    f.Run();
    EXPECT_TRUE(f.device.log.empty());
    EXPECT_EQ(f.tester.mFailureReason, "kept"); // the stream has ended: nothing replaces it
}

TEST(D3DTesterTest, EachCheckedCallNamesItsFailure) {
    const std::pair<RenderCall, std::string> cases[] = {
        {RenderCall::GetAdapterIdentity, "GetDeviceIdentifier"},
        {RenderCall::QueryDirect3D, "QueryInterface IID_IDirect3D7"},
        {RenderCall::SetCooperativeLevel, "SetCooperativeLevel"},
        {RenderCall::CreateTarget, "CreateSurface (Primary)"},
        {RenderCall::CreateDevice, "CreateDevice"},
        {RenderCall::EnumTextureFormats, "EnumTextureFormats"},
        {RenderCall::CreateTexture, "CreateSurface (TextureSurface1)"},
        {RenderCall::BeginScene, ""},
        {RenderCall::Clear, "Clear"},
        {RenderCall::SetTexture, "SetTexture theTexture"},
        {RenderCall::DrawPrimitive, "DrawPrimitive"},
        {RenderCall::LockTexture, "Lock Texture"},
        {RenderCall::LockTarget, "CopyPrimary Lock"},
    };
    for (const auto& [call, operation] : cases) {
        TesterFixture f;
        f.device.InjectFault(call, 0x887602C1);
        f.Run();
        EXPECT_EQ(f.tester.mFailureReason, "DXError - " + operation + ": D3DERR_INVALID_DEVICE");
    }
    TesterFixture second;
    second.device.InjectFault(RenderCall::CreateTexture, 0x887602C1, 1, 1);
    second.Run();
    EXPECT_EQ(second.tester.mFailureReason, "DXError - CreateSurface (TextureSurfacd2): D3DERR_INVALID_DEVICE");
    // The first identification road failing leads to the second.
    TesterFixture probe;
    probe.device.InjectFault(RenderCall::ProbeAdapter, 0x887602C1);
    probe.Run();
    EXPECT_EQ(probe.tester.mFailureReason, "");
}

TEST(D3DTesterTest, TextureFormatsOfTheScenes) {
    TesterFixture only4444;
    only4444.device.formats = {kFormat4444};
    only4444.device.identity.description = "nvidia";
    only4444.Run();
    EXPECT_EQ(only4444.tester.mWarning, "A8R8G8B8 texture format not supported.");
    EXPECT_FALSE(gTestTexture8888);
    EXPECT_EQ(only4444.device.CallsOf(RenderCall::CreateTexture)[0].args[3], 16u);

    TesterFixture none;
    none.device.formats = {kFormat565};
    none.Run();
    EXPECT_EQ(none.tester.mFailureReason, "A4R4G4B4 and A8R8G8B8 texture formats not supported.");
}

TEST(D3DTesterTest, BlendsAreJudgedWithinTheTolerance) {
    struct Case {
        uint32_t picture;
        std::string failure;
    };
    // 0x808080 is expected: 15 higher per channel is 675 away, 16 is 768, 17 is 867.
    const Case cases[] = {{0x8f8f8f, ""}, {0x909090, ""}, {0x919191, "Additive blend not supported."}};
    for (const Case& c : cases) {
        TesterFixture f;
        f.device.identity.description = "nvidia";
        f.device.ScriptTarget(2, Uniform(c.picture));
        f.Run();
        EXPECT_EQ(f.tester.mFailureReason, c.failure);
        EXPECT_EQ(f.device.ScenesEnded(), c.failure.empty() ? 5 : 2);
    }
    TesterFixture odd;
    odd.device.identity.description = "nvidia";
    auto picture = Uniform(0x7f007f);
    picture[3] = 0x7f0080;
    picture[250] = 0x80007f;
    odd.device.ScriptTarget(1, picture);
    odd.Run();
    EXPECT_EQ(odd.tester.mFailureReason, "");
    EXPECT_EQ(odd.tester.mWarning, "Alpha blend test not uniform.");
    EXPECT_EQ(odd.device.ScenesEnded(), 5);

    TesterFixture clip;
    clip.device.identity.description = "nvidia";
    clip.device.ScriptTarget(5, Stripes(1));
    clip.Run();
    EXPECT_EQ(clip.tester.mFailureReason, "");
    EXPECT_EQ(clip.tester.mWarning, "Clip problem detected.");
}

TEST(D3DTesterTest, TargetDepths) {
    EXPECT_EQ(HighestSetBit(0xf800), 15);
    EXPECT_EQ(HighestSetBit(1), 0);
    TesterFixture f565;
    f565.device.identity.description = "nvidia";
    f565.device.targetFormat = Platform::FormatForDepth(16);
    for (int scene = 1; scene <= 4; ++scene) f565.device.ScriptTarget(scene, Uniform(scene == 1 || scene == 4 ? 0x780f : 0x8410));
    std::vector<uint32_t> stripes(100 * 100);
    for (int i = 0; i < 100 * 100; ++i) stripes[i] = (i % 100) & 1 ? 0xffff : 0;
    f565.device.ScriptTarget(5, stripes);
    f565.Run();
    EXPECT_EQ(f565.tester.mFailureReason, "");
    EXPECT_EQ(f565.tester.mWarning, "");
    EXPECT_EQ(f565.tester.mTestImage.mPixels[1], 0xfff8fcf8u); // white reads 248/252/248

    const std::pair<int, const char*> depths[] = {{24, "Can't test 24-bit mode."}, {8, "Invalid Color Depth"}};
    for (const auto& [depth, message] : depths) {
        TesterFixture f;
        f.device.targetFormat = {depth, 0, 0, 0};
        f.Run();
        EXPECT_EQ(f.tester.mFailureReason, message);
        EXPECT_EQ(f.device.ScenesEnded(), 1);
    }
}

} // namespace
} // namespace Kivo
