#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/graphics/SharedImage.h"
#include "game/data/Levels_Manager.h"
#include "game/characters/CharactersHost.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/TDevice.h"
#include "game/play/LevelDevices.h"
#include "game/characters/ClientsPart.h"
#include "game/devices/LevelPart.h"
#include "game/ui/UiFoldersPart.h"
#include "game/play/HandObject.h"
#include "game/shell/FocusPauseTarget.h"
#include "game/shell/PathMover.h"
#include "game/ui/InGameUiHost.h"

namespace Kivo {
class Graphics;
class Widget;
}
namespace GamePlay {
class Profile;
}
class GameSound;
class HandObject;
class LevelDevices;
class LevelFactory;
class Object;
class ParticleManager;
class TaskList;
class TGame_tutorial;
class TDevice;
class TGameWidget;
class TXML_params;
class WindowAnimation;
class Clients_manager;
class PasserSpawner;
struct TaskRecord;

// The level a play-layer object stands in: the objects hold it as their DeviceHost.
inline TGame* GameOf(DeviceHost* host);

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
class TGame : public CharactersHost, public FocusPauseTarget, public InGameUiHost {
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
    bool IsExpertTimeKept() const override;
    bool IsMasterTimeKept() const override;
    // Groups of a device cell from character 7 on; bounded, never past the text.
    static std::vector<StartFoodGroup> DecodeStartFoods(const std::string& cell);

    // Smiles and money.
    void AddSmiles(int n) override;
    void LoseSmiles(int n) override;
    void OnSmilesFull(int ignored);
    void AddMoney(int amount) override;
    void PlayFolderButtonSound();
    void PlayFolderButtonSoundAt(int folder) override;
    void BuildSmileMeter();
    int GetSmileBandWidth() const;
    void MoodStep();
    void BlinkStep();

    // Survival and relax progress.
    void LoadSurvivalTable();
    void LoadRelaxTable();
    void SaveSurvivalState() override;
    void SaveRelaxState() override;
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
    // The kind's text, or for a sell task the name of the dish its food code asks for, and
    // for a device task the family it counts.
    std::string GetTaskText(char kind, const std::string& foodCode) const;
    // Cook and sell tasks from the row's cells, then its device task.
    void AddFoodAndDeviceTasks();
    void CountCookedFood(int handId) override;
    void CountSoldFood(int handId) override;
    std::string MakeFoodTaskCode(int handId, bool burgerForm);
    // The items of a cook or sell cell: code and count, never read past the text.
    struct CellItem {
        std::string code;
        int count = 0;
    };
    static std::vector<CellItem> ReadTaskCell(const std::string& cell);
    // The big task panel: 'T' the task dialog's layout, other letters the statistics intro's.
    void DrawTaskPanel(Kivo::Graphics* g, int x, int y, char layout) override;

    // Draw order.
    void CollectStaticDrawables(std::vector<Object*>& list, bool includeStaff);
    void CollectMovingDrawables(std::vector<Object*>& list);
    void CollectAllDrawables(std::vector<Object*>& list);
    void SortBodiesByDepth() override;
    void ResortDrawLists() override;
    // Foods lying on devices follow their device after each update, not while drawn.
    void LayLyingFoods();
    void SortMovingByY(bool sort);
    void MergeDrawLists();

    // Status display.
    void DrawStatusPanel(Kivo::Graphics* g);
    void DrawSmilesCounter(Kivo::Graphics* g);
    void DrawClock(Kivo::Graphics* g, int ticks);
    void DrawBurgerPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values);
    void DrawSideDishPicture(Kivo::Graphics* g, int x, int y, std::vector<int> values);
    // The side dish of values (kind, variant), null where it is missing.
    static Kivo::Image* SideDishPicture(std::vector<int> values);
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
    // The devices' forms of these (by image names, by point, by effect id) stay reachable.
    using DeviceHost::OpenUpgradeBuyWindow;
    using DeviceHost::StartHandObjectEffect;
    using DeviceHost::StartFoodEffect;
    using DeviceHost::StopFoodEffect;
    void OpenUpgradeBuyWindow();
    // Upgrade answers by kind letter: 'a' staff, 'f' food-upgrade machines,
    // 'i' side-dish machines, 's' stoves, 't' interior; 0 or empty otherwise.
    int GetUpgradeLevel(char kind, int index) const;
    int GetUpgradePrice(char kind, int index) const;
    // The effect of the current level (true) or of the next one (false).
    int GetUpgradeEffect(char kind, int index, bool current) { return UpgradeEffectOfEntry(kind, index, current); }
    // Current: the list entry below the level (0 at level 0); next: the level's own entry.
    int UpgradeEffectOfEntry(char kind, int index, bool current) const;
    std::string GetUpgradeEffectText(char kind, int index) const;
    std::string GetUpgradeTexts(char kind, int index, int level, bool title) const;
    // Zone hints.
    void SetupZoneHint();
    void TickZoneHint();
    void UpdateZoneHint(float dt);
    void DrawZoneHint(Kivo::Graphics* g, int zone);
    int hoveredZone = -1, lastZone = -1;
    std::unique_ptr<WindowAnimation> hintAnimation;
    // The zone hint points at the zone it explains with the tutorial windows' arrow, turned
    // about the same pivot.
    Kivo::SharedImageRef hintArrow;
    int hintArrowPivotX = 0, hintArrowPivotY = 0;
    bool hintShown = false, hintRequested = false, zoneHoverActive = false;
    int zoneHoverCounter = 0;
    void RefreshUpgradeDisplays();

    void LoadLayout();
    int GetBrandTotal() const override { return brandTotal; }
    void ShowSystemCursor(bool show) override;
    // Outside its tutorial the level pauses when the window loses the focus.
    bool PausesOnFocusLoss() const override { return !IsTutorialActive(); }
    // Story mode with the level's tutorial running.
    bool IsTutorialActive() const override { return Levels_Manager::GetInstance().IsStoryMode() && tutorialActive; }
    void WriteConsole(const std::string& text) override;
    void PlaySound(const std::string& name) override;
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
    // A game event did what the tutorial's step waits for (TGameTutorial.cpp).
    void AdvanceTutorial() override;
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
    std::vector<std::string> GetUndoneTaskLines() const override;
    UpgradeOffer GetOfferedUpgrade() const override;
    UpgradeHover GetHoveredUpgrade() const override;
    // The bar's upgrade lookups answer from the level's own (TGameUpgrades.cpp).
    int GetUpgradePrice(char kind, int index) override { return std::as_const(*this).GetUpgradePrice(kind, index); }
    int GetUpgradeLevel(char kind, int index) override { return std::as_const(*this).GetUpgradeLevel(kind, index); }
    std::string GetUpgradeEffectText(char kind, int index) override {
        return std::as_const(*this).GetUpgradeEffectText(kind, index);
    }
    // The buy window asks by level: its own level is the current effect, the one above the next.
    int GetUpgradeEffect(char kind, int index, int level) override;
    std::string GetUpgradeTexts(char kind, int index, int level, bool effects) override {
        return std::as_const(*this).GetUpgradeTexts(kind, index, level, effects);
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
    // The hand: carried things, flights, picking and the player's mouse.
    int CreateHandObject(char kind, int item) override;
    int NextHandId() { return ++nextHandId; }
    HandObject* FindHandObject(int handId) const;
    HandObject* GetHandObject(int handId) const { return FindHandObject(handId); }
    char GetHandObjectKind(int handId) const;
    int GetHandObjectItem(int handId) const;
    // Frees a carried thing nothing names any more; its id is never given again.
    void ReleaseHandObject(int handId);
    void FreeHandObject(int handId) override;
    int StartHandObjectEffect(int index, const float* px, const float* py);
    void StopHandObjectEffect(int handId) override;
    void TickHandObjectEffects();
    int GetHandObjectTimer(int handId) const;
    int StartFoodEffect(int index, TDevice* device);
    // A device's working effect: stoves 0, side-dish kinds 3 + k, food-upgrade machine n 8 + n.
    static int FoodEffectEmitter(int index) { return index > 7 ? index + 25 : index + 17; }
    void StopFoodEffect(TDevice* device);
    TDevice* FindDeviceAt(int x, int y);
    void StartPickupFlight(float targetX, float targetY, int handId);
    void UpdatePickupFlight();
    bool PickupFlightRunning() const { return !pickupTargetX.empty(); }
    void UpdateHover(int x, int y);
    void SendHandObjectTo(TDevice* device) override;
    void PickUpFromOwner(int handId);
    void PlayFoodRefused() { PlaySound("Food_fly"); }
    void UseCandyPlate(int x, int y);
    void ClearQueues();
    bool HandHoldsStaff() const { return GetHandObjectKind(heldHandId) == 'p'; }
    char GetDeviceLetter(const Object* object) const;
    // A table for a client: the first usable one without a tip, with its next
    // seat; else the last usable one without a seat; nothing without one.
    void FindFreeTable(int& index, float& seatX, float& seatY);
    static int SideItemVariant(int code) { return (code - 10) % 3; }
    void NoOp(int ignored) { (void)ignored; }
    // The cursor the hand uses: the press point while a button is down.
    void HandCursor(float& x, float& y) const;
    // A carried food's particle effect follows the hand; set before the effects
    // step, never while drawing, so the effect does not depend on the frames drawn.
    void MoveHeldFoodEffect();
    // The thing in the hand and the things in the air; false when the hand holds
    // something other than food.
    bool DrawCarriedThings(Kivo::Graphics* g);
    void DrawDraggedItem(Kivo::Graphics* g, int handId);
    void DrawCarriedBurger(Kivo::Graphics* g, int handId, int x, int y);
    // Steps every flight and lands those that arrived.
    void UpdateFlights(float dt);
    int GetTutorialNumber() const;
    // The in-level tutorial and the bonus windows (TGameTutorial.cpp).
    void SetupTutorial();
    void TickTutorial();
    void NextTutorialText();
    void CloseTutorial(int code);
    int tutorialStep = 0, tutorialText = 0; // -500 while a bonus window is open, -499 after
    bool skipTicked = false;                 // outlives each window
    TGame_tutorial* tutorialWindow = nullptr; // owned by the stage while open
    // The tutorial panel that slides to each window's place, and how it slides.
    std::unique_ptr<WindowAnimation> tutorialPointer;
    int tutorialPanelDrop = 0; // how much lower than the tallest panel the open window's panel is
    struct PanelGlide {
        float x = 410.0f, y = 130.0f, targetX = 0, targetY = 0;
        float rate = 0, range = 25.0f, topSpeed = 4.0f, minSpeed = 2.0f;
        bool arrived = true;
    } panelGlide;
    void StepTutorialPanel(float dt);
    DeviceRole RoleOf(const Object* object) const;
    void ClearHoveredItem() { placedFoodHovered = false, placedFoodHoverId = -1; }
    // During a tutorial step that lists objects, only those take clicks and hover.
    bool TutorialAllows(const Object* object) const;
    void HoverZoneHint(int x, int y);

    // One thing in the air toward a device.
    struct Flight {
        std::unique_ptr<PathMover> mover;
        int handId = -1;
        TDevice* target = nullptr;
        TDevice* staff = nullptr;
        char kind = 'f';
    };
    std::unique_ptr<LevelDevices> devices;
    std::unordered_map<int, HandObject*> handIndex;
    // Released things whose stopped effect has yet to see its last particle frame.
    std::vector<std::unique_ptr<Object>> releasedHandObjects;
    std::vector<Flight> flights;
    char flightKind = 'n'; // the latest flight's kind
    float pickupOffsetX = 0, pickupOffsetY = 0;
    std::vector<float> pickupPartX, pickupPartY, pickupTargetX, pickupTargetY;
    std::vector<bool> pickupStarted;
    std::vector<int> pickupCounters, pickupDelays;
    float pickupVX = 0, pickupVY = 0;
    bool placedFoodHovered = false;
    int placedFoodHoverId = -1;
    std::vector<Object*> tutorialAllowed; // the open tutorial window's objects for its step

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
    // Members placed at the start: food-upgrade machines, stoves, side-dish machines, order counters.
    int survivalStartStaff[4] = {0, 0, 0, 0};
    std::vector<int> relaxMoneyTargets, relaxTimes;
    int relaxStartStaff[4] = {0, 0, 0, 0};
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
    // One counter per food task, under its code: two tasks of one code count alike.
    std::multimap<std::string, int> cookCounters, sellCounters;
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

    // What the clients, passers-by and bonuses ask of the level (TGameCharacters.cpp;
    // Params, which the bottom bar asks too, is there).
    float DoorX() override { return doorPointX; }
    float DoorY() override { return doorPointY; }
    float ExitX() override { return exitPointX; }
    float ExitY() override { return exitPointY; }
    float ExitLineY() override { return exitLineY; }
    bool IsClientWaiting() override { return clientWaiting; }
    void SetClientWaiting(bool waiting) override { clientWaiting = waiting; }
    bool IsClosed() override { return closedSignShown; }
    bool IsFinished() override { return entranceClosed || completed; }
    void CountServedClient() override { ++servedClients; }
    int AttractLevel() override { return smileBand; }
    int UpdateCount() override { return widgetUpdateCount; }
    int Clock() override { return clock; }
    int Mode() override;
    int SurvivalDifficulty() override { return difficulty; }
    int PlayLevel() override;
    int Stage() override;
    int TutorialNumber() override;
    int TutorialStep() override;
    void NextTutorialStep() override;
    bool IsUpgradeWindowOpen() override { return buyWindowOpen; }
    void PlaySoundId(int id) override;
    bool IsSoundPlaying(int id) override;
    ParticleManager* Particles() override { return particles.get(); }
    Kivo::SharedImageRef GetImage(const std::string& path) override;
    int PickClientType() override;
    void OpenTutorialWindow(int kind) override;
    void SetCoffeeBoost(bool on) override;
    Clients_manager* Clients() override;
    PlaceClient* PlaceClientAt(int index) override;
    int ClientsComfortShift() override;
    void BlinkClients() override;
    bool IsClownAtWork() override;
    PasserSpawner* Passers() override;
    int HeldHandId() override { return heldHandId; }
    void SetHeldHandId(int id) override { heldHandId = id; }
    TDevice* HoverDevice() override { return hoverDevice; }
    void SetHoverDevice(TDevice* device) override { hoverDevice = device; }
    TDevice* ClickTarget() override { return clickTarget; }
    void SetClickTarget(TDevice* device) override { clickTarget = device; }
    int CursorX() override { return cursorX; }
    int CursorY() override { return cursorY; }
    int PressX() override { return pressX; }
    int PressY() override { return pressY; }
    char MouseButton() override { return mouseButton; }
    Kivo::Image* GetGlowImage(int index) override;
    bool IsFinishing() override { return finishing; }
    GamePlay::Profile* PlayerProfile() override { return profile; }
    void SetLevelCursor(int cursor) override;
    void ShowHoverPrices(int foodHandId, int provisionPrice) override;
    Recycler* GetRecycler() override;
    Client_Article_Manager* GetClientPlaces() override;
    TablesLook* GetTablesLook() override;
    TBonuses_manager* Bonuses() override;
    Staff_manager* GetStaffManager() override;
    StaffFamily* GetStaffFamily(char kind) override;
    int DeviceLevel(char kind, int n) override;
    int StaffCount() override { return staffCount; }
    void SetStaffCount(int count) override { staffCount = count; }
    int StartStaff(int mode, int look) override;
    void SetOfferedUpgrade(char kind, int index) override { upgradeKind = kind, upgradeIndex = index; }
    void StartTaskEffect(int emitter, float x, float y, int lifetime) override;
    bool IsFlightTarget(const TDevice* device) override;
    void UnlockSmileBand(int band) override;
    void SetSmileBandBonusPercent(int percent) override;
    void SetHandObjectSauced(int id) override;
    bool HasBonus(int kind) override;
    int PickOrderItemForTask(int kind) override;
    int GetHandObjectItem(int id) override { return std::as_const(*this).GetHandObjectItem(id); }
    // The devices' hand services answer from the level's hand.
    HandObject* FindHandObject(int handId) override;
    char GetHandObjectKind(int handId) override { return std::as_const(*this).GetHandObjectKind(handId); }
    int GetHandObjectTimer(int handId) override { return std::as_const(*this).GetHandObjectTimer(handId); }
    std::vector<int> GetHandObjectLayers(int id) override;
    bool IsHandObjectSauced(int id) override;
    bool IsStovePresent(int n) override;
    bool IsFoodUpgradePresent(int n) override;
    int SideDishMachineCount() override;
    bool IsSideDishMachinePresent(int n) override;
    int SideDishMachineKind(int n) override;
    int SideDishLevelFor(int code) override;
    int ComfortLevel() override;
    void RequestInteriorRefresh() override;
    bool IsBonusActive(int kind) override;
    int GiveCandy() override;
    int FindFreePlace() override;
    int SlotCount(Seats seats, int n) override;
    void SlotPoint(Seats seats, int n, int slot, float& x, float& y) override;
    int SlotClient(Seats seats, int n, int slot) override;
    void SetSlotClient(Seats seats, int n, int slot, int client) override;
    int OccupiedSlots(Seats seats, int n) override;
    void TakeSlot(Seats seats, int n) override;
    void ReleaseSlot(Seats seats, int n) override;
    void SetPlaceClient(int place, int client) override;
    void SetPlaceOrder(int place, int burger, const std::vector<int>& layers) override;
    void AppendPlaceSide(int place, int code) override;
    int PlaceThinkTime(int place) override;
    void ClearPlaceThinking(int place) override;
    void ReleasePlaceClient(int place) override;
    void ClearPlaceOrder(int place) override;
    int FindFreeTable() override;
    void TablePosition(int table, float& x, float& y) override;
    void TakeTable(int table, int side) override;
    void ShowTableFood(int table, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay,
                       float handX, float handY, float scale, float foodX, float foodY) override;
    bool IsTableFoodShown(int table) override;
    void ClearTableTip(int table) override;
    void ShowTableHalfEaten(int table) override;
    void FreeTable(int table) override;

    // What the devices ask of the level beyond the hand and the characters (TGameDeviceHost.cpp).
    bool GetFoodLook(int handId, FoodLook& out) override;
    int ChangeFoodCount(int handId, int delta) override;
    int GetHandObjectLook(int handId) override;
    void SetHandObjectPriority(int handId, int priority) override;
    void SetHandObjectPosition(int handId, float x, float y) override;
    int CountFlights() override;
    int StartFoodEffect(int effectIndex, float x, float y) override;
    void StopFoodEffect(int effectId) override;
    void SetHandObjectTimer(int handId, int timer) override;
    void StartHandObjectEffect(int handId) override;
    void SetLayer(int handId, int layer) override;
    void StartParticles(int emitter, float x, float y, int lifetime) override;
    bool IsInputBlocked() override;
    void ShowUpgradeHint(char kind, int index, int value) override;
    Kivo::Image* GetFoodBoxImage() override;
    void OpenUpgradeBuyWindow(const std::string& currentImage, const std::string& nextImage) override;
    int GetFoodPrice(int handId) override;
    void PlayDeviceSound(const std::string& name) override;
    void StartSoundLoop(const std::string& name) override;
    void StopSoundLoop(const std::string& name) override;
    // The devices reload their staff work animations for the staff level.
    void RefreshDevices() override;
    // The upgrade tab under the mouse, for the buy window.
    bool upgradeHoverShown = false;
    char upgradeHoverKind = 'n';
    int upgradeHoverIndex = -1, upgradeHoverLevel = -1;

private:
    void DrawHudZone(Kivo::Graphics* g);
    bool ReadModeTable(const char* path, const char* root, std::vector<int>& money, std::vector<int>& times,
                       int (&staff)[4]);
    void RunSound(const std::string& call);
};

inline TGame* GameOf(DeviceHost* host) { return static_cast<TGame*>(host); }
