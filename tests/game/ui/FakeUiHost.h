#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/KivoAppBase.h"
#include "engine/platform/SettingsStore.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/shell/Stage.h"
#include "game/ui/InGameUiHost.h"
#include "tests/support/TempDir.h"

namespace UiTest {

using Log = std::vector<std::string>;

inline bool Has(const Log& log, const std::string& line) {
    for (const std::string& entry : log)
        if (entry == line) return true;
    return false;
}

// A stage that logs pushes (name, transition), pops (code, transition) and
// pops down to a name, and keeps what was pushed.
class LoggingStage : public GameTheater::Stage {
public:
    explicit LoggingStage(Log& log) : log(log) {}
    void Push(std::string name, Kivo::Widget* widget, GameTheater::StageListener* listener, bool, int transition) override {
        log.push_back("push " + name + " " + std::to_string(transition));
        pushed.emplace_back(widget);
        listeners.push_back(listener);
    }
    void Pop(int code, int transition) override {
        log.push_back("pop " + std::to_string(code) + " " + std::to_string(transition));
    }
    void PopTo(std::string name, int code, int transition) override {
        log.push_back("popto " + name + " " + std::to_string(code) + " " + std::to_string(transition));
    }
    Log& log;
    std::vector<std::unique_ptr<Kivo::Widget>> pushed;
    std::vector<GameTheater::StageListener*> listeners;
};

// The staff manager's hiring as a scripted price list and device count.
class FakeStaff : public StaffHiring {
public:
    explicit FakeStaff(Log& log) : log(log) {}
    int GetHirePrice() override { return counter < int(prices.size()) ? prices[size_t(counter)] : 0; }
    int CountFreeDevices() override { return freeDevices; }
    void RaiseHireCounter() override { ++counter; }
    // An empty code hires one member per count for the first devices without staff.
    void CreateStaffFromCode(int count, const std::string& code) override {
        log.push_back("hire " + std::to_string(count) + " '" + code + "'");
        if (code.empty()) freeDevices -= std::clamp(count, 0, freeDevices);
    }
    Log& log;
    std::vector<int> prices{100, 200, 300};
    int counter = 0;
    int freeDevices = 3;
};

// A small level: the fields the bar and the screens read, and a log of the calls they make.
class FakeUiHost : public InGameUiHost {
public:
    FakeUiHost() : store(settings.Path()), profile(folder.Path(), &store, "Test"), stage(log), staff(log) {
        profile.SetUserName("Ann");
        Levels_Manager::GetInstance().SetMode(Levels_Manager::kStory);
        Levels_Manager::GetInstance().currentLevel = 2;
        GameTheater::Stage::GetInstance().selectedLevel = -10;
        params.GameComplete.level_compl_ind = 40;
    }
    ~FakeUiHost() { TInstances::GetInstance().parameters = nullptr; }
    TXML_params& Params() override { return params; }
    int GetCash() const override { return cash; }
    void SetCash(int value) override { cash = value; }
    void AddMoney(int amount) override {
        cash += amount;
        log.push_back("AddMoney " + std::to_string(amount));
    }
    bool IsPaused() const override { return paused; }
    void SetPaused(bool value) override { paused = value; }
    char GetStateLetter() const override { return stateLetter; }
    bool IsClosed() const override { return closed; }
    int GetHeldObject() const override { return held; }
    int GetUpdateCount() const override { return updateCount; }
    void PlayFolderButtonSoundAt(int folder) override { log.push_back("refuse " + std::to_string(folder)); }
    bool IsTutorialActive() const override { return tutorial; }
    void AdvanceTutorial() override { log.push_back("AdvanceTutorial"); }
    void ShowSystemCursor(bool show) override { log.push_back(show ? "cursor system" : "cursor hidden"); }
    void SetUpgradeHint(bool hint, bool animation) override {
        log.push_back(std::string("hint ") + (hint ? "1" : "0") + (animation ? "1" : "0"));
    }
    void SetUpgradePreview(bool preview) override { log.push_back(std::string("preview ") + (preview ? "1" : "0")); }
    void EndTablePreview() override { log.push_back("EndTablePreview"); }
    void BuyInteriorUpgrade(int button) override { log.push_back("BuyUpgrade " + std::to_string(button)); }
    void SetInteriorButtonHover(int button, bool hover) override {
        log.push_back("hover " + std::to_string(button) + (hover ? " on" : " off"));
    }
    void StartTablePreview() override { log.push_back("StartTablePreview"); }
    int GetSmiles() const override { return smiles; }
    int GetLevelScore() const override { return levelScore; }
    int GetBrandTotal() const override { return brandTotal; }
    void SetBrandTotal(int total) override { brandTotal = total; }
    bool IsExpertTimeKept() const override { return expertKept; }
    bool IsMasterTimeKept() const override { return masterKept; }
    int GetExpertTimeLimit() const override { return expertLimit; }
    int GetMasterTimeLimit() const override { return masterLimit; }
    int GetSurvivalLevel() const override { return 3; }
    void SaveSurvivalState() override { log.push_back("SaveSurvivalState"); }
    void SaveRelaxState() override { log.push_back("SaveRelaxState"); }
    std::string GetBestResultName() const override { return bestName; }
    int GetBestResultScore() const override { return bestScore; }
    int CountOpenTasks() const override { return openTasks; }
    std::string GetOpenTaskText(int n) const override { return n >= 1 && n <= openTasks ? "task " + std::to_string(n) : ""; }
    std::vector<std::string> GetUndoneTaskLines() const override { return undoneTasks; }
    void DrawTaskPanel(Kivo::Graphics*, int, int, char layout) override { log.push_back(std::string("task panel ") + layout); }
    void PlayMusic(int slot) override { log.push_back("music " + std::to_string(slot)); }
    GamePlay::Profile& GetProfile() override { return profile; }
    void FocusGame() override { log.push_back("FocusGame"); }
    UpgradeOffer GetOfferedUpgrade() const override { return offer; }
    UpgradeHover GetHoveredUpgrade() const override { return hover; }
    int GetUpgradePrice(char, int) override { return upgradePrice; }
    int GetUpgradeLevel(char, int) override { return upgradeLevel; }
    std::string GetUpgradeEffectText(char, int) override { return "+%d%"; }
    int GetUpgradeEffect(char, int, int level) override { return level * 10; }
    std::string GetUpgradeTexts(char kind, int index, int level, bool title) override {
        textsAsked.push_back(std::string(1, kind) + " " + std::to_string(index) + " " + std::to_string(level) + (title ? " title" : ""));
        return "faster staff";
    }
    std::vector<std::string> textsAsked; // "kind index level[ title]" of every upgrade text asked for
    Kivo::SharedImageRef GetMoneyIcon() override { return moneyIcon; }
    void SetUpgradeHintAnimation(bool on) override { log.push_back(std::string("hint animation ") + (on ? "1" : "0")); }
    StaffHiring* Staff() override { return &staff; }
    GameTheater::Stage& GetStage() override { return stage; }
    void PlaySound(const std::string& name) override { log.push_back("sound " + name); }
    void SoundCall(const std::string& call) override { log.push_back("sound " + call); }
    // The level makes the options screen only.
    Kivo::Widget* MakeScreen(const std::string& name) override {
        log.push_back("make " + name);
        return name == "Options" ? new Kivo::Widget() : nullptr;
    }

    Kivo::KivoAppBase app;
    Kivo::Test::TempDir folder, settings;
    Kivo::Platform::SettingsStore store;
    GamePlay::Profile profile;
    Log log;
    TXML_params params;
    LoggingStage stage;
    FakeStaff staff;
    int cash = 0;
    bool paused = false, closed = false, tutorial = false;
    char stateLetter = 'g';
    int held = -1;
    int updateCount = 0;
    int smiles = 0, levelScore = 0, brandTotal = 0;
    bool expertKept = false, masterKept = false;
    int expertLimit = 0, masterLimit = 0;
    std::string bestName = "Bob";
    int bestScore = 0;
    int openTasks = 0;
    std::vector<std::string> undoneTasks;
    UpgradeOffer offer{'a', 0, {}, {}};
    UpgradeHover hover{'a', 0, 0};
    int upgradePrice = 0, upgradeLevel = 0;
    Kivo::SharedImageRef moneyIcon;
};

} // namespace UiTest
