#pragma once

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/MemoryImage.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/shell/Stage.h"
#include "game/ui/Statistic.h"
#include "tests/support/TempDir.h"

namespace PlayTest {

// The game's own factory, so the level gets its real managers, devices,
// clients and bar; only the screens it pushes, the stage, the profile and the
// sounds are stood in for.
class ShippedFactory : public GameLevelFactory {
public:
    ShippedFactory(GameTheater::Stage& stage, GamePlay::Profile& profile) : stage(stage), profile(profile) {}
    // The real results screen when asked for, so that closing it saves as the game does.
    Kivo::Widget* MakeStatistic(TGame& game) override {
        if (!realResults) return Screen();
        screens.push_back(std::make_unique<Statistic>(game));
        return screens.back().get();
    }
    Kivo::Widget* MakePauseMenu(TGame&) override { return Screen(); }
    Kivo::Widget* MakeUpgradeBuyWindow(TGame&) override { return Screen(); }
    Kivo::Widget* MakeMap(bool) override { return Screen(); }
    Kivo::Widget* MakeLoadScreen(GameManager&) override { return Screen(); }
    int RunInteriorOffer(TGame&) override { return 1000; }
    GameTheater::Stage& GetStage() override { return stage; }
    GamePlay::Profile& GetProfile() override { return profile; }
    void DeferDelete(Kivo::Widget* widget) override { screens.emplace_back(widget); }
    void Shutdown() override {}
    void PlaySound(const std::string& name) override { sounds.push_back(name); }
    void SoundCall(const std::string&) override {}
    void PlayMusic(int) override {}
    void SetCursor(int) override {}
    void DebugPrint(const std::string&) override {}

    Kivo::Widget* Screen() {
        screens.push_back(std::make_unique<Kivo::Widget>());
        return screens.back().get();
    }
    GameTheater::Stage& stage;
    GamePlay::Profile& profile;
    std::vector<std::string> sounds;
    std::vector<std::unique_ptr<Kivo::Widget>> screens;
    bool realResults = false;
};

// A stage that only keeps what is pushed on it and the codes popped with; a
// test hands a closed screen's code back to the level itself.
class NamesStage : public GameTheater::Stage {
public:
    void Push(std::string name, Kivo::Widget* widget, GameTheater::StageListener*, bool, int) override {
        pushed.push_back(name);
        widgets.push_back(widget);
    }
    void Pop(int code, int) override { popped.push_back(code); }
    void PopTo(std::string, int, int) override {}
    bool Popped(int code) const {
        for (int c : popped)
            if (c == code) return true;
        return false;
    }
    std::vector<std::string> pushed;
    std::vector<Kivo::Widget*> widgets;
    std::vector<int> popped;
};

// One level of the shipped data set (the build's game folder, made the current
// folder as the game runs in it), built by the game's level factory for a
// player whose profile lives in a temporary folder. Set the profile (awards
// owned, tutorials seen) before Start.
class ShippedLevel {
public:
    explicit ShippedLevel(int level, int mode = Levels_Manager::kStory)
        : previous(std::filesystem::current_path()), store(settings.Path()), profile(folder.Path(), &store, "Test"),
          factory(stage, profile), level(level), mode(mode) {
        std::filesystem::current_path(KIVO_GAME_DIR);
        // The guests a fresh program draws, so a level plays the same beside other tests as alone.
        Kivo::SeedRandom(Kivo::MersenneTwister::kDefaultSeed);
        profile.SetUserName("Ann");
        LevelFactory::Install(&factory);
    }
    ~ShippedLevel() {
        game.reset();
        // The windows the level made itself (tutorial and bonus windows) delete themselves
        // when the stage removes them; this stage never adds them, so they go here.
        std::vector<Kivo::Widget*> gone;
        for (Kivo::Widget* widget : stage.widgets) {
            bool kept = std::find(gone.begin(), gone.end(), widget) != gone.end();
            for (const auto& screen : factory.screens) kept = kept || screen.get() == widget;
            if (!kept) gone.push_back(widget);
        }
        for (Kivo::Widget* widget : gone) delete widget;
        LevelFactory::Install(nullptr);
        TInstances::GetInstance().game = nullptr;
        std::filesystem::current_path(previous);
    }
    ShippedLevel(const ShippedLevel&) = delete;
    ShippedLevel& operator=(const ShippedLevel&) = delete;

    // Reads the data as the menu, the game manager and the level's loading do, then builds the level.
    TGame& Start() {
        Load();
        return Build();
    }
    // The first half of Start: the data read, the level row loaded, nothing built.
    void Load() {
        params.LoadInGameSettings();
        params.LoadGlobal();
        params.LoadUpgrades();
        Levels_Manager& levels = Levels_Manager::GetInstance();
        levels.SetMode(mode);
        levels.currentLevel = mode == Levels_Manager::kStory ? level : 0;
        GameTheater::Stage::GetInstance().selectedLevel = level;
        stage.selectedLevel = level;
        levels.LoadLevel(level);
    }
    // A new level, after the one before is gone (the next visit, the next day, a restart).
    TGame& Build() {
        game.reset();
        stage.popped.clear();
        game = std::make_unique<TGame>(nullptr);
        return *game;
    }
    // Runs the first tick, closes the intro and lets the start banner run out, so the level plays.
    void Play() {
        game->Update();
        game->OnActorClosed("Statistic", 4);
        for (int t = 0; t < 5000 && game->startBannerShown; ++t) Run(1);
    }
    // n ticks, each followed by a smooth update of one tick.
    void Run(int n) {
        for (int i = 0; i < n; ++i) {
            game->Update();
            game->UpdateF(1.0f);
        }
    }
    // The level and its overlay (the carried thing) drawn into an 800 x 600 picture.
    std::unique_ptr<Kivo::MemoryImage> Picture() {
        auto picture = std::make_unique<Kivo::MemoryImage>();
        picture->Create(800, 600);
        Kivo::Graphics g(picture.get());
        game->Draw(&g);
        game->DrawOverlay(&g);
        return picture;
    }
    // The profile as a new start of the game reads it from the player's file.
    bool Reload() { return profile.LoadUser("Ann"); }
    // The award of a number owned in the profile ("Bonus_01" is the sauce).
    void Own(int award) {
        char key[16];
        std::snprintf(key, sizeof key, "Bonus_%02d", award);
        profile.SetLevelValue(key, 1);
    }

    std::filesystem::path previous;
    Kivo::KivoAppBase app;
    Kivo::Test::TempDir folder, settings;
    Kivo::Platform::SettingsStore store;
    GamePlay::Profile profile;
    TXML_params params;
    NamesStage stage;
    ShippedFactory factory;
    int level, mode;
    std::unique_ptr<TGame> game;
};

} // namespace PlayTest
