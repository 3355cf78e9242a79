#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGame.h"
#include "game/play/TaskList.h"
#include "engine/graphics/Graphics.h"
#include "game/shell/Stage.h"
#include "tests/support/TempDir.h"

namespace PlayTest {

using Trace = std::vector<std::string>;

// Works in the given folder while it lives. The level reads its tutorial table from the working
// folder, as the game does from its own; a test that wants level 1 as an ordinary level runs in a
// folder holding none, so it plays alike from the source tree and the build tree.
class InFolder {
public:
    explicit InFolder(const std::string& path) : previous(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InFolder() { std::filesystem::current_path(previous); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path previous;
};

// A manager that writes every call into the level's one trace.
class FakePart : public LevelPart {
public:
    FakePart(std::string name, Trace& trace) : name(std::move(name)), trace(trace) { trace.push_back("new " + this->name); }
    ~FakePart() override { trace.push_back("delete " + name); }
    void Init() override { trace.push_back("Init " + name); }
    void Update() override { trace.push_back("Update " + name); }
    void UpdateF(float) override { trace.push_back("UpdateF " + name); }
    void Draw(Kivo::Graphics*) override { trace.push_back("Draw " + name); }
    void ApplyUpgrade(int index) override { trace.push_back("ApplyUpgrade " + name + " " + std::to_string(index)); }
    void RefreshUpgradeDisplay() override { trace.push_back("RefreshUpgradeDisplay " + name); }
    void CollectDrawables(std::vector<Object*>& list) override {
        for (Object* o : objects) list.push_back(o);
    }
    void CollectMovingDrawables(std::vector<Object*>& list) override {
        for (Object* o : movingObjects) list.push_back(o);
    }
    std::string name;
    Trace& trace;
    std::vector<Object*> objects, movingObjects;
};

class FakeClients : public ClientsPart {
public:
    explicit FakeClients(Trace& trace) : trace(trace) { trace.push_back("new Clients"); }
    ~FakeClients() override { trace.push_back("delete Clients"); }
    void Init() override { trace.push_back("Init Clients"); }
    void Update() override { trace.push_back("Update Clients"); }
    void UpdateF(float) override { trace.push_back("UpdateF Clients"); }
    void Reset() override { trace.push_back("Reset Clients"); }
    int GetActiveClientCount() override { return active; }
    void CollectDrawables(std::vector<Object*>& list) override {
        for (Object* o : objects) list.push_back(o);
    }
    Trace& trace;
    int active = 0; // scripted
    std::vector<Object*> objects;
};

class FakeBar : public UiFoldersPart {
public:
    explicit FakeBar(Trace& trace) : trace(trace) { trace.push_back("new UiFolders"); }
    ~FakeBar() override { trace.push_back("delete UiFolders"); }
    void Init() override { trace.push_back("Init UiFolders"); }
    void Update() override { trace.push_back("Update UiFolders"); }
    void UpdateF(float) override { trace.push_back("UpdateF UiFolders"); }
    void Draw(Kivo::Graphics*) override { trace.push_back("Draw UiFolders"); }
    void RefundActivePurchases() override { trace.push_back("RefundActivePurchases"); }
    int ActiveStaffPurchasePrice() override { return staffPrice; }
    void StartTaskEffect(int emitter, float x, float y, int life) override {
        trace.push_back("effect " + std::to_string(emitter) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                        std::to_string(life));
    }
    Trace& trace;
    int staffPrice = 0;
};

// A stage that only logs what is pushed and popped.
class FakeStage : public GameTheater::Stage {
public:
    explicit FakeStage(Trace& trace) : trace(trace) {}
    void Push(std::string name, Kivo::Widget*, GameTheater::StageListener*, bool exclusive, int transition) override {
        trace.push_back("Push " + name + (exclusive ? " exclusive " : " ") + std::to_string(transition));
    }
    void Pop(int code, int) override { trace.push_back("Pop " + std::to_string(code)); }
    void PopTo(std::string name, int code, int) override { trace.push_back("PopTo " + name + " " + std::to_string(code)); }
    Trace& trace;
};

class FakeScreen : public Kivo::Widget {};

class FakeFactory : public LevelFactory {
public:
    FakeFactory(Trace& trace, GameTheater::Stage& stage, GamePlay::Profile& profile)
        : trace(trace), stage(stage), profile(profile) {}
    std::unique_ptr<LevelPart> MakePart(LevelPartKind kind, TGame&) override {
        auto part = std::make_unique<FakePart>(LevelPartName(kind), trace);
        parts[int(kind)] = part.get();
        return part;
    }
    std::unique_ptr<ClientsPart> MakeClients(TGame&) override {
        auto made = std::make_unique<FakeClients>(trace);
        made->active = activeClients;
        clients = made.get();
        return made;
    }
    std::unique_ptr<UiFoldersPart> MakeUiFolders(TGame&) override {
        auto made = std::make_unique<FakeBar>(trace);
        bar = made.get();
        return made;
    }
    Kivo::Widget* Screen(const std::string& name) {
        trace.push_back("make " + name);
        screens.push_back(std::make_unique<FakeScreen>());
        return screens.back().get();
    }
    Kivo::Widget* MakeStatistic(TGame&) override { return Screen("Statistic"); }
    Kivo::Widget* MakePauseMenu(TGame&) override { return Screen("PauseMenu"); }
    Kivo::Widget* MakeUpgradeBuyWindow(TGame&) override { return Screen("BuyWindow"); }
    Kivo::Widget* MakeMap(bool complete) override { return Screen(complete ? "Map complete" : "Map"); }
    Kivo::Widget* MakeLoadScreen(GameManager&) override { return Screen("LoadThread"); }
    int RunInteriorOffer(TGame&) override {
        trace.push_back("InteriorOffer");
        return 1000;
    }
    GameTheater::Stage& GetStage() override { return stage; }
    GamePlay::Profile& GetProfile() override { return profile; }
    void DeferDelete(Kivo::Widget* widget) override {
        trace.push_back("DeferDelete");
        deferred.emplace_back(widget);
    }
    void Shutdown() override { trace.push_back("Shutdown"); }
    void PlaySound(const std::string& name) override { trace.push_back("sound " + name); }
    void SoundCall(const std::string& call) override {
        if (call != "Update") trace.push_back("sound " + call);
    }
    void PlayMusic(int slot) override { trace.push_back("music " + std::to_string(slot)); }
    void SetCursor(int cursor) override { trace.push_back("cursor " + std::to_string(cursor)); }
    void DebugPrint(const std::string& text) override { trace.push_back("debug " + text); }

    Trace& trace;
    GameTheater::Stage& stage;
    GamePlay::Profile& profile;
    FakePart* parts[13] = {};
    FakeClients* clients = nullptr;
    FakeBar* bar = nullptr;
    int activeClients = 0;
    std::vector<std::unique_ptr<Kivo::Widget>> screens;
    std::vector<std::unique_ptr<Kivo::Widget>> deferred;
};

// The level's world: an application, a parameter record, a profile in a
// temporary folder, a logging stage and the fake factory installed.
class LevelFixture {
public:
    LevelFixture() : store(settings.Path()), profile(folder.Path(), &store, "Test"), stage(trace), factory(trace, stage, profile) {
        profile.SetUserName("Ann");
        params.dataRoot = data.Path() + "/";
        LevelFactory::Install(&factory);
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 1;
        stage.selectedLevel = -10;
        GameTheater::Stage::GetInstance().selectedLevel = -10;
        params.levelRow.moneyTarget = 1000; // an open task keeps the level playing
    }
    ~LevelFixture() {
        game.reset();
        LevelFactory::Install(nullptr);
        TInstances::GetInstance().game = nullptr;
    }
    TGame& Start() {
        game = std::make_unique<TGame>(nullptr);
        trace.clear();
        return *game;
    }
    // Ticks until the intro is pushed and closes it, so play runs.
    void Play() {
        game->Update();
        game->OnActorClosed("Statistic", 4);
        trace.clear();
    }
    bool Has(const std::string& line) const {
        for (const std::string& t : trace)
            if (t == line) return true;
        return false;
    }

    Kivo::KivoAppBase app;
    Kivo::Test::TempDir data, folder, settings;
    Kivo::Platform::SettingsStore store;
    GamePlay::Profile profile;
    TXML_params params;
    Trace trace;
    FakeStage stage;
    FakeFactory factory;
    std::unique_ptr<TGame> game;
};

} // namespace PlayTest
