#include "game/shell/ParticleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "tests/game/shell/RecordingParticleLibrary.h"

using namespace ParticleManagerTest;
using ::testing::ElementsAre;

namespace {

// A manager on the recording library, with the start-up calls taken off the log.
struct Fixture {
    RecordingLibrary library;
    std::unique_ptr<ParticleManager> manager = std::make_unique<ParticleManager>();

    Fixture() {
        gLibrary = &library;
        manager->Init(ParticleManager::LibraryEntry{CreateRecording, DestroyRecording});
        library.Take();
    }
    ~Fixture() {
        manager.reset();
        gLibrary = nullptr;
    }
    // Lines of the log that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) {
        std::vector<std::string> lines;
        for (const std::string& line : library.Take())
            if (line.rfind(prefix, 0) == 0) lines.push_back(line);
        return lines;
    }
};

TEST(ParticleManagerTest, InitCreatesSeedsAndLoadsInOrder) {
    RecordingLibrary library;
    gLibrary = &library;
    Kivo::SeedRandom(5);
    Kivo::MersenneTwister program;
    program.SetSeed(5);
    const int first = program.Next();
    {
        ParticleManager manager;
        manager.Init(ParticleManager::LibraryEntry{CreateRecording, DestroyRecording});
        EXPECT_THAT(library.Take(), ElementsAre("create 1010a", "seed " + std::to_string(first), "device",
                                                "load data/particles/1.pyro", "textures"));
        // One draw of the program's generator, no more.
        EXPECT_EQ(Kivo::RandomInt(), program.Next());
        manager.StartEffect(1, 5, 5, 10);
        library.Take();
    }
    EXPECT_THAT(library.Take(), ElementsAre("destroy 0", "release textures", "destroy library"));
    gLibrary = nullptr;
}

TEST(ParticleManagerTest, AKeptEffectFileStartsTheNextManagerAsAFreshOne) {
    RecordingLibrary library;
    gLibrary = &library;
    const ParticleManager::LibraryEntry entry{CreateRecording, DestroyRecording};
    ParticleManager::KeepLoadedFiles(true);
    {
        ParticleManager used;
        used.Init(entry);
        used.StartEffect(3, 10, 20, 999999);
        used.StartEffect(4, 10, 20, 1);
        for (int i = 0; i < 3; ++i) {
            used.Update();
            used.UpdateF(1.0f);
        }
        library.Take();
    }
    // Its running effects go with it; the file and the library stay.
    EXPECT_THAT(library.Take(), ElementsAre("destroy 0", "destroy 1"));

    Kivo::SeedRandom(5);
    Kivo::MersenneTwister program;
    program.SetSeed(5);
    const int seed = program.Next();
    {
        ParticleManager next;
        next.Init(entry);
        EXPECT_THAT(library.Take(), ElementsAre("seed " + std::to_string(seed), "device"));
        EXPECT_EQ(Kivo::RandomInt(), program.Next());
        EXPECT_EQ(next.GetEffectFile(), static_cast<IPyroFile*>(&library));
        EXPECT_TRUE(next.GetEffects().empty());
        EXPECT_EQ(next.GetReleasedGroupCount(), 0);
        EXPECT_EQ(next.StartEffect(3, 10, 20, 999999), 0);
        EXPECT_THAT(library.Take(), ElementsAre("emitter 3", "make e3"));

        // Another file is read as ever, the kept one waiting.
        ParticleManager other;
        other.Init(entry, "data/particles/2.pyro");
        EXPECT_THAT(library.Take(), ElementsAre("create 1010a", "seed " + std::to_string(program.Next()), "device",
                                                "load data/particles/2.pyro", "textures"));
    }
    library.Take();
    ParticleManager::KeepLoadedFiles(false);
    EXPECT_THAT(library.Take(), ElementsAre("release textures", "destroy library", "release textures", "destroy library"));
    gLibrary = nullptr;
}

TEST(ParticleManagerTest, CallsOfAnUpdateAndASmoothUpdate) {
    Fixture f;
    f.manager->StartEffect(3, 10, 20, 999999);
    EXPECT_THAT(f.library.Take(), ElementsAre("emitter 3", "make e3"));
    f.manager->UpdateF(1.0f);
    f.manager->Update();
    f.manager->UpdateF(1.0f);
    EXPECT_THAT(f.library.Take(), ElementsAre("move 0 0.00 10.0,20.0 emit", "prepare 0 0.00",
                                              "move 0 0.00 -100.0,-100.0 stay", "end 0",
                                              "move 0 0.01 10.0,20.0 emit"));
}

TEST(ParticleManagerTest, IdsOnlyGrow) {
    Fixture f;
    EXPECT_EQ(f.manager->NextEffectId(), 0);
    struct Step {
        int lifetime;
        int id;
    };
    for (const Step& s : {Step{0, 0}, Step{999999, 1}, Step{0, 2}, Step{999999, 3}})
        EXPECT_EQ(f.manager->StartEffect(1, 0, 0, s.lifetime), s.id);
    f.manager->UpdateF(1.0f); // ids 0 and 2 end
    EXPECT_FALSE(f.manager->IsEffectAlive(0));
    EXPECT_TRUE(f.manager->IsEffectAlive(1));
    EXPECT_EQ(f.manager->NextEffectId(), 4);
    f.manager->SetEffectEndless(1);
    f.manager->SetEffectEndless(3);
    f.manager->UpdateF(1.0f);
    EXPECT_TRUE(f.manager->GetEffects().empty());
    // A coin asking after its id never meets a newer effect.
    EXPECT_EQ(f.manager->StartEffect(1, 0, 0, 5), 4);
    EXPECT_FALSE(f.manager->IsEffectAlive(3));
}

TEST(ParticleManagerTest, AMovingEffectRampsDownAndEndsOnArrival) {
    Fixture f;
    const int id = f.manager->StartMovingEffect(0, 0, 0, 200, 0, 6, 'f');
    f.library.Take();
    // From 50 pixels on the speed is 6; nearer it is 0.8 + distance x (6 - 0.8) / 50.
    float x = 0;
    int smoothUpdates = 0;
    while (f.manager->IsEffectAlive(id) && smoothUpdates < 1000) {
        const float distance = 200 - x;
        const float step = distance >= 50 ? 6 : 0.8f + distance * 5.2f / 50;
        x += step;
        f.manager->UpdateF(1.0f);
        ++smoothUpdates;
        const std::vector<std::string> moves = f.Lines("move");
        ASSERT_EQ(moves.size(), 1u);
        EXPECT_EQ(moves[0], Kivo::FormatToString("move 0 0.00 %.1f,0.0 emit", double(x)));
        // Ended exactly in the first smooth update that started within 0.8 pixels.
        EXPECT_EQ(f.manager->IsEffectAlive(id), distance > 0.8f) << smoothUpdates;
    }
    // 25 full steps reach 150; the ramp then closes in on 200.
    EXPECT_GT(smoothUpdates, 26);
    EXPECT_LT(smoothUpdates, 60);
}

TEST(ParticleManagerTest, SmoothUpdateFractionsMoveAndAgeByTheFraction) {
    Fixture f;
    const int moving = f.manager->StartMovingEffect(0, 0, 0, 0, 300, 6, 'f');
    const int stationary = f.manager->StartEffect(1, 0, 0, 50);
    f.library.Take();
    f.manager->UpdateF(0.5f);
    EXPECT_THAT(f.Lines("move 0"), ElementsAre("move 0 0.00 0.0,3.0 emit"));
    // Lifetime 50 counts updates: 99 half-frames are 49.5 of them, the 100th ends it.
    for (int i = 1; i < 99; ++i) f.manager->UpdateF(0.5f);
    EXPECT_TRUE(f.manager->IsEffectAlive(stationary));
    f.manager->UpdateF(0.5f);
    EXPECT_FALSE(f.manager->IsEffectAlive(stationary));
    EXPECT_TRUE(f.manager->IsEffectAlive(moving));
}

TEST(ParticleManagerTest, AnEndlessEffectMadeToEndPlaysOutInTheReleasedGroups) {
    Fixture f;
    const int id = f.manager->StartEffect(2, 5, 5, 999999);
    for (int i = 0; i < 3; ++i) f.manager->UpdateF(1.0f);
    EXPECT_TRUE(f.manager->IsEffectAlive(id));
    f.manager->SetEffectEndless(id);
    f.library.Take();
    f.manager->UpdateF(1.0f);
    EXPECT_FALSE(f.manager->IsEffectAlive(id));
    EXPECT_EQ(f.manager->GetReleasedGroupCount(), 1);
    f.manager->Update();
    Kivo::MemoryImage image;
    image.Create(4, 4);
    Kivo::Graphics graphics(&image);
    f.manager->Draw(&graphics);
    EXPECT_THAT(f.library.Take(), ElementsAre("move 0 0.00 5.0,5.0 emit", "prepare 0 0.00",
                                              "move 0 0.00 -100.0,-100.0 stay", "end 0", "render 0"));
}

TEST(ParticleManagerTest, TheEffectAfterAnEndedOneIsSteppedOnce) {
    Fixture f;
    f.manager->StartEffect(1, 1, 1, 0);
    f.manager->StartEffect(1, 2, 2, 999999);
    f.manager->StartEffect(1, 3, 3, 0);
    f.manager->StartEffect(1, 4, 4, 999999);
    f.library.Take();
    f.manager->UpdateF(1.0f);
    // Lifetime 0 ends at the first smooth update, after its one move.
    EXPECT_THAT(f.Lines("move"), ElementsAre("move 0 0.00 1.0,1.0 emit", "move 1 0.00 2.0,2.0 emit",
                                             "move 2 0.00 3.0,3.0 emit", "move 3 0.00 4.0,4.0 emit"));
    EXPECT_EQ(f.manager->GetEffects().size(), 2u);
    EXPECT_EQ(f.manager->GetReleasedGroupCount(), 2);
}

TEST(ParticleManagerTest, ANewEffectsClockStartsAtZero) {
    Fixture f;
    f.manager->StartEffect(1, 0, 0, 999999);
    for (int i = 0; i < 5; ++i) f.manager->Update();
    f.manager->StartEffect(1, 0, 0, 999999);
    f.library.Take();
    f.manager->Update();
    EXPECT_THAT(f.Lines("prepare"), ElementsAre("prepare 0 0.05", "prepare 1 0.00"));
}

TEST(ParticleManagerTest, EmittersWithoutParticlesForTwoSecondsArePruned) {
    Fixture f;
    f.library.defaultParticles = 0;
    const int live = f.manager->StartEffect(1, 0, 0, 999999);
    const int ended = f.manager->StartEffect(1, 0, 0, 0);
    f.manager->UpdateF(1.0f); // the second goes to the released groups
    EXPECT_EQ(f.manager->GetReleasedGroupCount(), 1);
    // The clocks are 32-bit floats grown by 0.01: after 200 steps they stand a
    // hair below 2.0, so the 202nd update is the first to find 2.0 passed.
    for (int i = 0; i < 201; ++i) f.manager->Update();
    EXPECT_EQ(f.manager->GetEffectGroup(live)->GetCount(), 1);
    f.library.Take();
    f.manager->Update();
    EXPECT_THAT(f.Lines("destroy"), ElementsAre("destroy 0", "destroy 1"));
    EXPECT_EQ(f.manager->GetEffectGroup(live)->GetCount(), 0);
    EXPECT_TRUE(f.manager->IsEffectAlive(live));
    // The released group went with its clock.
    EXPECT_EQ(f.manager->GetReleasedGroupCount(), 0);
    (void)ended;
}

TEST(ParticleManagerTest, AnEffectWithAnImageAnimatesItsCelsAndDrawsThemCentred) {
    Kivo::SharedImage shared; // outlives the manager's references
    Fixture f;
    // Two 2 x 2 cels side by side: red, then blue.
    auto picture = std::make_unique<Kivo::MemoryImage>(nullptr);
    const uint32_t r = 0xFFFF0000, b = 0xFF0000FF;
    const std::vector<uint32_t> cels = {r, r, b, b, r, r, b, b};
    picture->SetBits(cels.data(), 4, 2);
    picture->mNumCols = 2;
    shared.mImage = std::move(picture);
    f.manager->effectImage = &shared;
    f.manager->effectCellDelay = 1;
    // Speed 1 at 50 pixels and more: one pixel down per smooth update.
    f.manager->StartMovingEffect(0, 5, 5, 5, 300, 1, 'F');
    f.manager->effectImage.Release(); // the effect keeps its own reference
    Kivo::MemoryImage screen(nullptr);
    const uint32_t black = 0xFF000000;
    auto drawn = [&] {
        const std::vector<uint32_t> clear(120, black);
        screen.SetBits(clear.data(), 10, 12);
        Kivo::Graphics graphics(&screen);
        f.manager->Draw(&graphics);
        return std::vector<uint32_t>(screen.GetBits(), screen.GetBits() + 120);
    };
    // The counter passes the delay of 1 on every second smooth update; the cel
    // is drawn with its centre at the effect: at (x - 1, y - 1) for a 2 x 2 cel.
    struct Step {
        uint32_t color;
        int y;
    };
    const Step steps[] = {{r, 6}, {b, 7}, {b, 8}, {r, 9}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.y);
        f.manager->UpdateF(1.0f);
        const std::vector<uint32_t> pixels = drawn();
        EXPECT_EQ(pixels[size_t((step.y - 1) * 10 + 4)], step.color);
        EXPECT_EQ(pixels[size_t(step.y * 10 + 5)], step.color);
        EXPECT_EQ(pixels[size_t((step.y + 1) * 10 + 4)], black);
    }
}

// The cels keep the clock of the age and the movement: updates, each smooth update adding its fraction.
TEST(ParticleManagerTest, CelsStepByTheFractionOfAnUpdate) {
    struct Case {
        float fraction;
        int updatesPerCel; // smooth updates for one cel with a delay of 1, which lasts 2 updates
    };
    for (const Case& k : {Case{1.0f, 2}, Case{0.5f, 4}, Case{0.25f, 8}}) {
        SCOPED_TRACE(k.fraction);
        Kivo::SharedImage shared;
        Fixture f;
        auto picture = std::make_unique<Kivo::MemoryImage>(nullptr);
        const std::vector<uint32_t> cels(16, 0xFFFFFFFF);
        picture->SetBits(cels.data(), 8, 2);
        picture->mNumCols = 4;
        shared.mImage = std::move(picture);
        f.manager->effectImage = &shared;
        f.manager->effectCellDelay = 1;
        f.manager->StartMovingEffect(0, 5, 5, 5, 300, 1, 'F');
        f.manager->effectImage.Release();
        std::vector<int> shown;
        for (int i = 0; i < 3 * k.updatesPerCel; ++i) {
            f.manager->UpdateF(k.fraction);
            shown.push_back(f.manager->GetEffects()[0].cell);
        }
        // The cel moves on at every updatesPerCel-th smooth update: 2 updates' time each.
        for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], int(i + 1) / k.updatesPerCel) << i;
    }
}

TEST(ParticleManagerTest, MoveAllOffsetsEveryLiveEffect) {
    Fixture f;
    f.manager->StartEffect(1, 0, 0, 999999);
    f.manager->StartEffect(2, 0, 0, 999999);
    f.library.Take();
    f.manager->MoveAll(-30, 12);
    EXPECT_THAT(f.library.Take(), ElementsAre("offset 0 -30.0,12.0", "offset 1 -30.0,12.0"));
}

TEST(ParticleManagerTest, FollowingEffectsFollowUntilStoppedAndStopLeavesMovingOnes) {
    Fixture f;
    float x = 10, y = 20;
    const int following = f.manager->StartFollowingEffect(6, &x, &y, false);
    const int moving = f.manager->StartMovingEffect(0, 0, 0, 500, 0, 6, 'f');
    f.library.Take();
    f.manager->UpdateF(1.0f);
    x = 15;
    f.manager->UpdateF(1.0f);
    EXPECT_THAT(f.Lines("move 0"), ElementsAre("move 0 0.00 10.0,20.0 emit", "move 0 0.00 15.0,20.0 emit"));
    EXPECT_TRUE(f.manager->IsEffectAlive(following));
    f.manager->StopEffect(following);
    f.manager->StopEffect(moving);
    EXPECT_TRUE(f.manager->IsEffectAlive(following)); // until the next smooth update
    // The followed thing may be gone once its effect is stopped: its place is not read again.
    x = 99;
    f.manager->UpdateF(1.0f);
    EXPECT_THAT(f.Lines("move 0"), ElementsAre("move 0 0.00 15.0,20.0 emit"));
    EXPECT_FALSE(f.manager->IsEffectAlive(following));
    EXPECT_TRUE(f.manager->IsEffectAlive(moving));
}

TEST(ParticleManagerTest, WithoutLibraryOrFileEffectsGetIdsAndNothingDraws) {
    for (const bool libraryFails : {true, false}) {
        SCOPED_TRACE(libraryFails);
        RecordingLibrary library;
        library.fileFails = true;
        gLibrary = libraryFails ? nullptr : &library;
        ParticleManager manager;
        manager.Init(ParticleManager::LibraryEntry{CreateRecording, DestroyRecording});
        EXPECT_EQ(manager.StartEffect(1, 0, 0, 10), 0);
        EXPECT_EQ(manager.StartMovingEffect(0, 0, 0, 9, 9, 6, 'F'), 1);
        manager.UpdateF(1.0f);
        manager.Update();
        EXPECT_TRUE(manager.IsEffectAlive(0));
        EXPECT_EQ(manager.GetEffectGroup(0)->GetCount(), 0);
        gLibrary = nullptr;
    }
}

TEST(ParticleManagerTest, AnIndexWithoutAnEmitterGivesAGroupWithoutOne) {
    Fixture f;
    const int id = f.manager->StartEffect(99, 0, 0, 10);
    EXPECT_THAT(f.library.Take(), ElementsAre("emitter 99"));
    EXPECT_EQ(f.manager->GetEffectGroup(id)->GetCount(), 0);
    f.manager->UpdateF(1.0f);
    f.manager->Update();
    EXPECT_TRUE(f.library.Take().empty());
}

TEST(ParticleManagerTest, MemoryStaysFlatOverTenThousandCoins) {
    Fixture f;
    // Each coin's emitter shows particles for its first 60 updates.
    f.library.defaultParticles = 0;
    int most = 0;
    for (int coin = 0; coin < 10000; ++coin) {
        const int id = f.manager->StartMovingEffect(0, 0, 0, 1, 0, 6, 'F');
        f.library.particles[f.library.nextInstance - 1] = 1;
        for (int u = 0; u < 10; ++u) {
            f.manager->Update();
            f.manager->UpdateF(1.0f);
        }
        ASSERT_FALSE(f.manager->IsEffectAlive(id));
        for (auto it = f.library.particles.begin(); it != f.library.particles.end();)
            it = it->first < f.library.nextInstance - 6 ? f.library.particles.erase(it) : std::next(it);
        f.library.log.clear();
        most = std::max(most, f.library.live);
    }
    // 60 updates showing, then 200 quiet ones: at most 27 coins' emitters at once.
    EXPECT_LE(most, 27);
    EXPECT_LE(f.manager->GetReleasedGroupCount(), 27);
}

} // namespace
