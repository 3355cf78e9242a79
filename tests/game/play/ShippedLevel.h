#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/shell/Stage.h"
#include "game/ui/Statistic.h"
#include "tests/game/play/FakeLevel.h"
#include "tests/support/TempDir.h"

namespace PlayTest {

// The game's own factory: real managers, devices, clients, staff, bonuses, bottom
// bar and results screen. The stage only logs, so a test hands a closed screen's
// code back to the level itself; the other screens over the level are stand-ins,
// and the profile is the fixture's.
class ShippedFactory : public GameLevelFactory {
public:
    ShippedFactory(Trace& trace, GameTheater::Stage& stage, GamePlay::Profile& profile)
        : trace(trace), stage(stage), profile(profile) {}
    Kivo::Widget* Screen(const std::string& name) {
        trace.push_back("make " + name);
        screens.push_back(std::make_unique<FakeScreen>());
        return screens.back().get();
    }
    Kivo::Widget* MakeStatistic(TGame& game) override {
        trace.push_back("make Statistic");
        screens.push_back(std::make_unique<Statistic>(game));
        return screens.back().get();
    }
    Kivo::Widget* MakePauseMenu(TGame&) override { return Screen("PauseMenu"); }
    Kivo::Widget* MakeUpgradeBuyWindow(TGame&) override { return Screen("BuyWindow"); }
    Kivo::Widget* MakeMap(bool) override { return Screen("Map"); }
    Kivo::Widget* MakeLoadScreen(GameManager&) override { return Screen("LoadThread"); }
    int RunInteriorOffer(TGame&) override { return 1000; }
    GameTheater::Stage& GetStage() override { return stage; }
    GamePlay::Profile& GetProfile() override { return profile; }
    void DeferDelete(Kivo::Widget* widget) override { deferred.emplace_back(widget); }
    void Shutdown() override {}
    void PlaySound(const std::string& name) override { trace.push_back("sound " + name); }
    void SoundCall(const std::string&) override {}
    void PlayMusic(int) override {}
    void SetCursor(int) override {}
    void DebugPrint(const std::string&) override {}

    Trace& trace;
    GameTheater::Stage& stage;
    GamePlay::Profile& profile;
    std::vector<std::unique_ptr<Kivo::Widget>> screens, deferred;
};

// A level as the game builds it from the data set of the build (build/game),
// run in that folder as the game runs in its own, for a player whose profile
// lives in a temporary folder.
class ShippedLevel {
public:
    ShippedLevel()
        : previous(std::filesystem::current_path()), store(settings.Path()), profile(folder.Path(), &store, "Test"),
          stage(trace), factory(trace, stage, profile) {
        std::filesystem::current_path(KIVO_GAME_DIR);
        loaded = params.LoadInGameSettings() && params.LoadUpgrades() && params.LoadGlobal();
        profile.CreateUser("Ann");
        LevelFactory::Install(&factory);
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 1;
        GameTheater::Stage::GetInstance().selectedLevel = -10;
        stage.selectedLevel = -10;
    }
    ~ShippedLevel() {
        game.reset();
        LevelFactory::Install(nullptr);
        TInstances::GetInstance().game = nullptr;
        std::filesystem::current_path(previous);
    }
    ShippedLevel(const ShippedLevel&) = delete;
    ShippedLevel& operator=(const ShippedLevel&) = delete;

    // A new level of the mode (story: its level row), after the one before is gone.
    TGame& Start(int mode, int level = 1) {
        game.reset();
        Levels_Manager::GetInstance().SetMode(mode);
        Levels_Manager::GetInstance().currentLevel = level;
        params.LoadLevelRow(level);
        trace.clear();
        game = std::make_unique<TGame>(nullptr);
        return *game;
    }
    // The first tick pushes the intro; closing it starts play, which takes clicks once
    // the level's opening banner has gone.
    void Play() {
        game->Update();
        game->OnActorClosed("Statistic", 4);
        for (int i = 0; i < 2000 && game->startBannerShown; ++i) Tick(1);
    }
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            game->Update();
            game->UpdateF(1.0f);
        }
    }
    bool Has(const std::string& line) const {
        for (const std::string& t : trace)
            if (t == line) return true;
        return false;
    }
    // The profile as a new start of the game reads it from its file.
    bool Reload() { return profile.LoadUser("Ann"); }

    std::filesystem::path previous;
    Kivo::KivoAppBase app;
    Kivo::Test::TempDir folder, settings;
    Kivo::Platform::SettingsStore store;
    GamePlay::Profile profile;
    TXML_params params;
    bool loaded = false;
    Trace trace;
    FakeStage stage;
    ShippedFactory factory;
    std::unique_ptr<TGame> game;
};

} // namespace PlayTest
