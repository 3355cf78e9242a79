#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/data/Levels_Manager.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/TDevice.h"
#include "game/play/FocusPauseTarget.h"
#include "game/play/LevelParts.h"
#include "game/ui/InGameUiHost.h"

namespace Kivo {
class Graphics;
class Widget;
}
namespace GamePlay {
class Profile;
}
class GameSound;
class LevelFactory;
class Object;
class ParticleManager;
class TaskList;
class TDevice;
class TGameWidget;
class TXML_params;
class WindowAnimation;
struct TaskRecord;

// One start-food group of a level row's device cell, decoded.
struct StartFoodGroup {
    int device = 1;   // 1-based
    int food = 0;     // burger code
    bool layers[3] = {false, false, false};
    int tag = -1;
    int count = 1;    // 1 to 6
};

// One running level: it owns every manager, keeps the shared state in plain
// fields the other parts read and write, runs the fixed tick and the smooth
// update, draws back to front and reacts to keys and to closed screens.
// Exactly one exists at a time; it registers itself in TInstances.
class TGame : public DeviceHost, public FocusPauseTarget, public InGameUiHost {
public:
    explicit TGame(TGameWidget* host);
    virtual ~TGame();
    TGame(const TGame&) = delete;
    TGame& operator=(const TGame&) = delete;

    virtual void Update();
    virtual void UpdateF(float dt);
    virtual void Draw(Kivo::Graphics* g);
    virtual void DrawOverlay(Kivo::Graphics* g);
    virtual void KeyDown(int key);
    virtual void MenuButtonEnter(int id);
    virtual void MenuButtonLeave(int id);
    void OpenPauseMenu(int id) override;
    virtual void MouseDown(int x, int y, int clickCount);
    virtual void MouseUp(int x, int y, int clickCount);
    virtual void MouseMove(int x, int y);
    virtual void MouseDrag(int x, int y);

    void OnActorClosed(const std::string& name, int code);

    // Start, clock, closing and result.
    void SetupLevelParameters();
    void ResetLevelState();
    void PlaceStartFoods();
    void ClockTick();
    void TryEndLevel();
    void CompleteLevel();
    void LoseLevel();
    void CheckLevelResult();
    void StopLevelSounds();
    bool IsExpertTimeKept() const;
    bool IsMasterTimeKept() const;
    // Groups of a device cell from character 7 on; bounded, never past the text.
    static std::vector<StartFoodGroup> DecodeStartFoods(const std::string& cell);

    // Smiles and money.
    void AddSmiles(int n);
    void LoseSmiles(int n);
    void OnSmilesFull(int ignored);
    void AddMoney(int amount);
    void PlayFolderButtonSound();
    void PlayFolderButtonSoundAt(int folder);
    void BuildSmileMeter();
    int GetSmileBandWidth() const;
    void MoodStep();
    void BlinkStep();

    // Survival and relax progress.
    void LoadSurvivalTable();
    void LoadRelaxTable();
    void SaveSurvivalState();
    void SaveRelaxState();
    void ResetSurvivalProgress();
    void ResetRelaxProgress();
    static constexpr const char* kSurvivalTablePath = "data/properties/levels_survival.xml";
    static constexpr const char* kRelaxTablePath = "data/properties/levels_relax.xml";
    // The relax level's own cash between visits; "RMoney" stays the best reached.
    static constexpr const char* kRelaxCashKey = "RCash";

    // Tasks.
    void AddTask(const TaskRecord& record);
    void BuildTaskList();
    std::string GetTaskText(char kind) const;

    // Draw order.
    void CollectStaticDrawables(std::vector<Object*>& list, bool includeStaff);
    void CollectMovingDrawables(std::vector<Object*>& list);
    void CollectAllDrawables(std::vector<Object*>& list);
    void SortBodiesByDepth() override;
    void ResortDrawLists();
    void SortMovingByY(bool sort);
    void MergeDrawLists();

    // Status display.
    void DrawStatusPanel(Kivo::Graphics* g);
    void DrawSmilesCounter(Kivo::Graphics* g);
    void DrawClock(Kivo::Graphics* g, int ticks);
    void DrawBurgerPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values);
    void DrawSideDishPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values);
    void StepPayPopup(float dt);
    void ResetPayPopup();
    void StepClosedSign(float dt);
    // The clock texts the panel shows: the time played and, in story, the limit.
    std::string ClockText(int ticks) const;
    std::string LimitText(int ticks) const;

    // Level banner.
    void SetupLevelBanner();
    void StartFirstBannerBurst();
    void StartSecondBannerBurst();
    void OfferInteriorUpgrade();
    void OpenUpgradeBuyWindow();
    void RefreshUpgradeDisplays();

    void LoadLayout();
    int GetBrandTotal() const { return brandTotal; }
    void ShowSystemCursor(bool show);
    // Outside its tutorial the level pauses when the window loses the focus.
    bool PausesOnFocusLoss() const override { return !IsTutorialActive(); }
    // Story mode with the level's tutorial running.
    bool IsTutorialActive() const { return Levels_Manager::GetInstance().IsStoryMode() && tutorialActive; }
    void WriteConsole(const std::string& text);
    void PlaySound(const std::string& name);
    std::string Text(const std::string& id) const;

    // The bottom bar and the screens over the level reach it through InGameUiHost.
    TXML_params& Params() override;
    int GetCash() const override { return cash; }
    void SetCash(int value) override { cash = value; }
    bool IsPaused() const override { return halted; }
    void SetPaused(bool paused) override { halted = paused; }
    char GetStateLetter() const override { return resultLetter; }
    bool IsClosed() const override { return entranceClosed; }
    int GetHeldObject() const override { return heldHandId; }
    int GetUpdateCount() const override { return widgetUpdateCount; }
    // The tutorial's steps come with the tutorial window.
    void AdvanceTutorial() override {}
    void SetUpgradeHint(bool hint, bool hintAnimation) override;
    void SetUpgradePreview(bool preview) override;
    void BuyInteriorUpgrade(int button) override;
    void SetInteriorButtonHover(int button, bool hover) override;
    void StartTablePreview() override;
    void EndTablePreview() override;
    int GetSmiles() const override { return smiles; }
    int GetLevelScore() const override { return levelBrand; }
    void SetBrandTotal(int total) override { brandTotal = total; }
    int GetExpertTimeLimit() const override { return expertTimeLimit; }
    int GetMasterTimeLimit() const override { return masterTimeLimit; }
    int GetSurvivalLevel() const override { return difficulty; }
    std::string GetBestResultName() const override;
    int GetBestResultScore() const override;
    int CountOpenTasks() const override;
    std::string GetOpenTaskText(int n) const override;
    // The task board's statistics layout comes with the task board.
    void DrawTaskPanel(Kivo::Graphics* g, int x, int y, char layout) override { (void)g, (void)x, (void)y, (void)layout; }
    UpgradeOffer GetOfferedUpgrade() const override;
    UpgradeHover GetHoveredUpgrade() const override;
    // The upgrade lookups come with the device families' upgrade tabs.
    int GetUpgradePrice(char kind, int index) override { return (void)kind, (void)index, 0; }
    int GetUpgradeLevel(char kind, int index) override { return (void)kind, (void)index, 0; }
    std::string GetUpgradeEffectText(char kind, int index) override { return (void)kind, (void)index, std::string(); }
    int GetUpgradeEffect(char kind, int index, int level) override { return (void)kind, (void)index, (void)level, -1; }
    std::string GetUpgradeTexts(char kind, int index, int level, bool effects) override {
        return (void)kind, (void)index, (void)level, (void)effects, std::string();
    }
    Kivo::SharedImageRef GetMoneyIcon() override { return priceIcon; }
    void SetUpgradeHintAnimation(bool on) override { upgradeHintAnimation = on; }
    StaffHiring* Staff() override;
    GameTheater::Stage& GetStage() override;
    void SoundCall(const std::string& call) override;
    void PlayMusic(int slot) override;
    GamePlay::Profile& GetProfile() override;
    void FocusGame() override;
    Kivo::Widget* MakeScreen(const std::string& name) override;

    // Links.
    LevelFactory& factory;
    Kivo::Widget* statisticScreen = nullptr; // open over the level, not owned
    Kivo::Widget* pauseMenu = nullptr;
    Kivo::Widget* interiorOfferWindow = nullptr;
    TXML_params* params = nullptr;
    GamePlay::Profile* profile = nullptr;
    TGameWidget* hostWidget = nullptr;
    GameSound* sound = nullptr;

    // Status panel and smiles meter.
    int trophyState = 0;
    std::unique_ptr<WindowAnimation> trophyAnim;
    Kivo::SharedImageRef survRelaxImage;
    int survRelaxX = 0, survRelaxY = 0;
    int blinkCounter = 0, blinkLength = 10, blinkPeriod = 300;
    bool blinkOn = false;
    char moodLetter = 'n';
    int moodCounter = 0, moodLength = 100;
    bool moodOn = false;
    bool payPopupShown = false;
    float payPopupY = 146.0f, payPopupX = 76.0f, payPopupSpeed = 0.9f;
    int payPopupStartX = 76, payPopupEndX = 220, payPopupAlpha = 255, payPopupAmount = -1;
    std::vector<std::unique_ptr<WindowAnimation>> smileIcons, bandIcons;
    bool smileIconsSettled = false;

    std::vector<Object*> staticDrawList, movingDrawList, backDrawList, frontDrawList;
    char resultLetter = 'i';
    int expertTimeLimit = 0, masterTimeLimit = 0;
    int nextHandId = -1;
    std::unique_ptr<TaskList> taskList;
    std::unique_ptr<ParticleManager> particles;

    int smileBandBonus = 0, smileBand = 0, smiles = 0;
    bool band4Unlocked = false, band5Unlocked = false, fullBarSoundPlayed = false;
    int smilesMax = 0;
    char mouseButton = 'n';
    int widgetUpdateCount = 0;
    int totalMoney = 0, cash = 0, servedClients = 0, clock = 0;
    int levelBrand = 0, brandTotal = 0, difficulty = -1;
    std::vector<int> survivalMoneyTargets, survivalTimes;
    int survivalStartStaff[3] = {0, 0, 0};
    std::vector<int> relaxMoneyTargets, relaxTimes;
    int relaxStartStaff[3] = {0, 0, 0};
    float doorPointX = 0, doorPointY = 0, exitPointX = 0, exitPointY = 0;
    bool clientWaiting = false;
    float exitLineY = 133.0f;
    bool halted = true, interiorOfferShown = false;

    // Managers, owned.
    std::unique_ptr<ClientsPart> clientsManager;
    std::vector<std::unique_ptr<Object>> handObjects;
    std::unique_ptr<LevelPart> recycler, foodUpgradeManager, stoveManager, staffManager;
    std::unique_ptr<LevelPart> interiorTables;
    std::unique_ptr<UiFoldersPart> uiFolders;
    std::unique_ptr<TDevice> hudZone;
    std::unique_ptr<LevelPart> upgradeMarker, interiorManager, centerTable, clientPlaceManager;
    std::unique_ptr<LevelPart> passerSpawner, sideDishManager, bonusesManager, tablesManager;

    int heldHandId = -1;
    TDevice* clickTarget = nullptr;
    int cursorX = 0, cursorY = 0, pressX = 0, pressY = 0;
    float carryOffsetX = 0, carryOffsetY = 0;
    TDevice* hoverDevice = nullptr;
    bool hoverInfoShown = false;
    int hoverInfo[3] = {-1, -1, -1};
    int staffCount = 0, staffTarget = 0;
    std::map<std::string, int> cookCounters, sellCounters;
    std::vector<std::unique_ptr<int>> cookTargets, sellTargets;
    int deviceNumber = 0;
    bool upgradeMode = false, buyWindowOpen = false;
    char upgradeKind = 'n';
    int upgradeIndex = -1;
    bool upgradeHint = false, upgradeHintAnimation = false, upgradePreview = false;
    Kivo::SharedImageRef offerCurrentPicture, offerNextPicture; // the buy window's level pictures
    Kivo::SharedImageRef priceIcon;
    bool includeCarried = false;
    // The start foods the level row places; the hand creates them as carried things.
    std::vector<std::vector<StartFoodGroup>> startFoods;

    bool startBannerShown = false, finishing = false;
    int finishTicks = 0, finishDelay = 0;
    bool entranceClosed = false;
    std::vector<Kivo::SharedImageRef> glowImages;
    bool endBannerDone = false;
    bool firstBurstStarted = false, secondBurstStarted = false;
    std::unique_ptr<WindowAnimation> endBanner;
    int bannerImageWidth = 0;
    bool tutorialWindowShown = false, tutorialActive = false;
    std::vector<int> tutorialLevels;
    bool menuButtonHover = false, closedSignShown = false, closedSignSliding = false;
    Kivo::SharedImageRef closedSignImage;
    float closedSignX = 180, closedSignY = -150, closedSignTargetX = 180, closedSignTargetY = -8;
    float glideRate = 25.0f / (2.0f - 0.02f), glideRange = 25.0f, glideTopSpeed = 2.0f, glideMinSpeed = 0.02f;

    // Completion runs once per level, whatever pauses come between.
    bool completed = false;
    // A relax level's running purchase is refunded by its first save only.
    bool relaxRefunded = false;
    // The last cursor the level asked for: 0 system cursor, 11 none, -1 not yet.
    int cursorShown = -1;

private:
    void DrawHudZone(Kivo::Graphics* g);
    bool ReadModeTable(const char* path, const char* root, std::vector<int>& money, std::vector<int>& times,
                       int (&staff)[3]);
    void RunSound(const std::string& call);
};
