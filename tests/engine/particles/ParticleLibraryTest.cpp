#include "engine/particles/PyroParticles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <unistd.h>

#include "engine/foundation/Common.h"
#include "engine/graphics/imagelib/ImageLib.h"
#include "engine/particles/EmitterInstance.h"
#include "tests/engine/particles/RecordingDevice.h"
#include "tests/support/TempDir.h"

using namespace PyroParticles;
using ParticlesTest::RecordingDevice;

namespace {

struct LibraryDeleter {
    void operator()(IPyroParticleLibrary* library) const { DestroyParticleLibrary(library); }
};
struct InstanceDeleter {
    void operator()(IPyroParticleEmitter* instance) const { instance->Destroy(true); }
};
using InstancePtr = std::unique_ptr<IPyroParticleEmitter, InstanceDeleter>;

// A library with a recording device and one effect file given as text.
struct Fixture {
    Kivo::Test::TempDir dir;
    RecordingDevice device;
    std::unique_ptr<IPyroParticleLibrary, LibraryDeleter> library{CreateParticleLibrary(kParticleLibraryVersion)};
    IPyroFile* file = nullptr;

    explicit Fixture(const std::string& emitters, uint32_t seed = 7) {
        library->SetDevice(&device);
        library->SetRandomSeed(seed);
        const std::string path = dir.Write("1.pyro", "kivo-particles 1\n" + emitters);
        file = library->LoadPyroFile(path.c_str());
        EXPECT_TRUE(file) << library->GetLastError();
        if (file) file->CreateTextures();
    }
    ~Fixture() {
        if (file) file->DestroyTextures();
    }
    InstancePtr Make(const char* name) { return InstancePtr(file->CreateEmitter(name)); }
};

// The particle manager's calls for one update at clock time.
void Update(IPyroParticleEmitter& e, float time) {
    e.Prepare(time, 0.01f);
    e.Move(time, 0.01f, -100, -100, 0, false);
    e.EndStep();
}

// Runs a stationary emitter for the given updates with a smooth update whenever
// a frame of numerator / denominator updates has passed: the engine's loop at
// that frame rate. Returns the particles after each update that a smooth
// update followed, by update count.
std::map<int, std::vector<EmitterInstance::Particle>> Drive(IPyroParticleEmitter& e, int numerator,
                                                            int denominator, int updates) {
    std::map<int, std::vector<EmitterInstance::Particle>> after;
    float clock = 0;
    int done = 0;
    long realTime = 0; // in 1 / denominator updates
    e.Move(clock, 0.01f, 50, 40, 0, true); // the effect starts within a frame
    after[0] = static_cast<EmitterInstance&>(e).GetParticles();
    while (done < updates) {
        realTime += numerator;
        while (done < updates && long(done + 1) * denominator <= realTime) {
            Update(e, clock);
            clock += 0.01f;
            ++done;
        }
        e.Move(clock, 0.01f, 50, 40, 0, true);
        after[done] = static_cast<EmitterInstance&>(e).GetParticles();
    }
    return after;
}

bool Same(const std::vector<EmitterInstance::Particle>& a, const std::vector<EmitterInstance::Particle>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].age != b[i].age || a[i].life != b[i].life ||
            a[i].angle != b[i].angle)
            return false;
    return true;
}

const char* kSpray = "emitter 0 spray\n  rate 150\n  burst 20 0.3\n  life 0.2 0.9\n  speed 20 90\n"
                     "  gravity 10 200\n  drag 1\n  shape circle 10\n  spin -90 90\n  angle 0 90\nend\n";

TEST(ParticleLibraryTest, OnlyItsOwnVersionGivesALibrary) {
    EXPECT_EQ(CreateParticleLibrary(0x10109), nullptr);
    IPyroParticleLibrary* library = CreateParticleLibrary(0x1010A);
    EXPECT_NE(library, nullptr);
    DestroyParticleLibrary(library);
}

TEST(ParticleLibraryTest, ABadFileGivesNoFileAndItsError) {
    Kivo::Test::TempDir dir;
    std::unique_ptr<IPyroParticleLibrary, LibraryDeleter> library(CreateParticleLibrary(kParticleLibraryVersion));
    const std::string path = dir.Write("1.pyro", "kivo-particles 1\nemitter 0 a\n  rate -1\nend\n");
    EXPECT_EQ(library->LoadPyroFile(path.c_str()), nullptr);
    EXPECT_EQ(library->GetLastError(), "1.pyro:3: value -1 outside 0 .. 10000");
}

TEST(ParticleLibraryTest, EmittersByNumberAndByName) {
    Fixture f("emitter 3 three\nend\nemitter 0 zero\nend\n");
    ASSERT_TRUE(f.file->GetFileEmitter(3));
    EXPECT_STREQ(f.file->GetFileEmitter(3)->GetName(), "three");
    EXPECT_STREQ(f.file->GetFileEmitter(0)->GetName(), "zero");
    EXPECT_EQ(f.file->GetFileEmitter(1), nullptr);
    EXPECT_EQ(f.file->GetFileEmitter(4), nullptr);
    EXPECT_EQ(f.file->GetFileEmitter(-1), nullptr);
    EXPECT_EQ(f.file->CreateEmitter("none"), nullptr);
}

TEST(ParticleLibraryTest, TheSameSeedGivesTheSameFramesAndAnotherSeedOthers) {
    auto frames = [](uint32_t seed) {
        Fixture f(kSpray, seed);
        InstancePtr e = f.Make("spray");
        float clock = 0;
        for (int i = 0; i < 60; ++i) {
            Update(*e, clock);
            clock += 0.01f;
            e->Move(clock, 0.01f, 100 + float(i), 80, 0, true);
            e->Render();
        }
        std::vector<uint8_t> bytes;
        for (const auto& q : f.device.quads) {
            const auto* p = reinterpret_cast<const uint8_t*>(q.corners);
            bytes.insert(bytes.end(), p, p + sizeof q.corners);
        }
        return bytes;
    };
    const std::vector<uint8_t> first = frames(11);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, frames(11));
    EXPECT_NE(first, frames(12));
}

TEST(ParticleLibraryTest, SmoothUpdatesAtAnyFrameRateGiveTheSameParticles) {
    auto run = [](int numerator, int denominator) {
        Fixture f(kSpray);
        InstancePtr e = f.Make("spray");
        return Drive(*e, numerator, denominator, 120);
    };
    const auto every = run(1, 1);     // one smooth update per update
    const auto fast = run(3, 5);      // fraction 0.6: some frames see no update
    const auto slow = run(5, 3);      // fraction 1.667: some updates see no frame
    int compared = 0;
    for (const auto* other : {&fast, &slow})
        for (const auto& [updates, particles] : *other) {
            SCOPED_TRACE(updates);
            ASSERT_TRUE(every.count(updates));
            EXPECT_FALSE(particles.empty());
            EXPECT_TRUE(Same(every.at(updates), particles));
            ++compared;
        }
    EXPECT_GT(compared, 150);
}

TEST(ParticleLibraryTest, BurstAndRateCounts) {
    struct Case {
        const char* emitter;
        int updates;
        int expected;
    };
    // One rate particle at the start, then rate per second; bursts at the start
    // and every burst interval while emitting.
    const Case cases[] = {
        {"emitter 0 e\n  burst 10\n  rate 100\n  life 5 5\nend\n", 0, 11},
        {"emitter 0 e\n  burst 10\n  rate 100\n  life 5 5\nend\n", 10, 21},
        {"emitter 0 e\n  rate 100\n  emit_time 0.05\n  life 5 5\nend\n", 30, 5},
        {"emitter 0 e\n  burst 3 0.1\n  life 5 5\nend\n", 25, 9},
        {"emitter 0 e\n  burst 3 0.1\n  emit_time 0.15\n  life 5 5\nend\n", 40, 6},
        {"emitter 0 e\n  rate 50\n  life 0.1 0.1\nend\n", 100, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emitter + std::to_string(c.updates));
        Fixture f(c.emitter);
        InstancePtr e = f.Make("e");
        float clock = 0;
        e->Move(clock, 0.01f, 0, 0, 0, true);
        for (int i = 0; i < c.updates; ++i) {
            Update(*e, clock);
            clock += 0.01f;
            e->Move(clock, 0.01f, 0, 0, 0, true);
        }
        EXPECT_EQ(e->GetNumParticles(), c.expected);
    }
}

TEST(ParticleLibraryTest, AnInstanceThatNoLongerEmitsDrainsToNothing) {
    Fixture f("emitter 0 e\n  rate 200\n  life 0.5 0.5\nend\n");
    InstancePtr e = f.Make("e");
    float clock = 0;
    for (int i = 0; i < 50; ++i) {
        Update(*e, clock);
        clock += 0.01f;
        e->Move(clock, 0.01f, 10, 10, 0, true);
    }
    EXPECT_GT(e->GetNumParticles(), 50);
    for (int i = 0; i < 49; ++i, clock += 0.01f) Update(*e, clock);
    EXPECT_GT(e->GetNumParticles(), 0);
    Update(*e, clock);
    EXPECT_EQ(e->GetNumParticles(), 0);
}

TEST(ParticleLibraryTest, ParticlesPerInstanceAreCapped) {
    Fixture f("emitter 0 e\n  burst 4096\n  rate 1000\n  life 5 5\nend\n");
    InstancePtr e = f.Make("e");
    float clock = 0;
    for (int i = 0; i < 20; ++i) {
        e->Move(clock, 0.01f, 0, 0, 0, true);
        Update(*e, clock);
        clock += 0.01f;
    }
    EXPECT_EQ(e->GetNumParticles(), kMaxParticlesPerInstance);
}

TEST(ParticleLibraryTest, AQuadIsFourVerticesOfTheParticleWithItsColour) {
    // One particle standing still, 10 pixels wide, orange at half alpha, drawn additively.
    Fixture f("emitter 0 e\n  burst 1\n  life 1 1\n  size 10 10\n  color 0 255 128 0\n  alpha 0 128\n"
              "  blend additive\nend\nemitter 1 hidden\n  burst 1\n  life 1 1\n  alpha 0 0\nend\n");
    InstancePtr e = f.Make("e"), hidden = f.Make("hidden");
    e->Move(0, 0.01f, 50, 40, 0, true);
    e->SetOffset(5, -5, 0);
    e->Render();
    hidden->Move(0, 0.01f, 50, 40, 0, true);
    hidden->Render();
    ASSERT_EQ(f.device.quads.size(), 1u);
    const auto& q = f.device.quads[0];
    EXPECT_TRUE(q.additive);
    const float xs[4] = {50, 60, 60, 50}, ys[4] = {30, 30, 40, 40}, us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(q.corners[i].x, xs[i]);
        EXPECT_FLOAT_EQ(q.corners[i].y, ys[i]);
        EXPECT_FLOAT_EQ(q.corners[i].z, 0);
        EXPECT_FLOAT_EQ(q.corners[i].w, 1);
        EXPECT_EQ(q.corners[i].color, 0x80FF8000u);
        EXPECT_FLOAT_EQ(q.corners[i].u, us[i]);
        EXPECT_FLOAT_EQ(q.corners[i].v, vs[i]);
    }
}

// Changes into a folder for the test's life: texture paths are the data set's.
struct InFolder {
    std::string previous;
    explicit InFolder(const std::string& path) {
        char buffer[4096];
        previous = getcwd(buffer, sizeof buffer) ? buffer : ".";
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    ~InFolder() { (void)!chdir(previous.c_str()); }
};

TEST(ParticleLibraryTest, TexturesComeFromTheDataSetAndAMissingOneIsASoftDot) {
    Kivo::Test::TempDir dir;
    Kivo::ImageLib::Image image(2, 1);
    image.GetBits()[0] = 0x80102030;
    image.GetBits()[1] = 0xFF405060;
    Kivo::MakeDirectories(dir.File("data/images/particles"));
    ASSERT_TRUE(Kivo::ImageLib::WritePNGImage(dir.File("data/images/particles/fixture.png"), image));
    InFolder in(dir.Path());
    Fixture f("texture here data/images/particles/fixture 1 1\ntexture gone data/images/particles/gone 1 1\n"
              "emitter 0 a\n  texture here\nend\nemitter 1 b\n  texture gone\nend\n");
    // The dot first, then the found texture; bytes red, green, blue, alpha.
    ASSERT_EQ(f.device.textures.size(), 2u);
    EXPECT_EQ(f.device.textures[0]->width, 8);
    EXPECT_EQ(f.device.textures[1]->width, 2);
    const std::vector<uint8_t> expected = {0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60, 0xFF};
    EXPECT_EQ(f.device.textures[1]->pixels, expected);
    EXPECT_NE(f.file->GetWarnings().find("image \"data/images/particles/gone\" not found"), std::string::npos);
}

} // namespace
