#include "game/play/TGame.h"

#include "engine/app/KivoAppBase.h"
#include "engine/foundation/XMLParser.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/TDevice.h"
#include "game/play/LevelFactory.h"
#include "game/play/TGameWidget.h"
#include "game/play/TaskList.h"
#include "game/shell/ParticleManager.h"
#include "game/shell/ShellData.h"
#include "game/shell/WindowAnimation.h"

namespace {

// The status panel zone: its one frame is the panel image, drawn directly by the panel.
class HudZone : public TDevice {
public:
    void Draw(Kivo::Graphics* g) override {
        Kivo::GraphicsStateScope scope(*g);
        DrawFrame(g, 0, 0);
    }
};

// The level being played, if any: the one the shell pauses on a focus loss and
// the host new devices take.
FocusPauseTarget* RunningPauseTarget() { return TInstances::GetInstance().game; }
DeviceHost* RunningDeviceHost() { return TInstances::GetInstance().game; }

Kivo::SharedImageRef LoadImage(const std::string& path) {
    if (!Kivo::gKivoApp) return {};
    return Kivo::gKivoApp->GetSharedImage(path);
}

} // namespace

TGame::TGame(TGameWidget* host) : factory(LevelFactory::Current()) {
    factory.DebugPrint("Game constructor start");
    TInstances::GetInstance().game = this;
    ShellData::SetRunningLevelFinder(&RunningPauseTarget);
    DeviceHost::SetRunningFinder(&RunningDeviceHost);
    sound = TInstances::GetInstance().sound;
    params = TInstances::GetInstance().parameters;
    profile = &factory.GetProfile();
    hostWidget = host;
    devices = factory.MakeDevices(*this);
    LoadLayout();
    SetupTutorial();

    const Levels_Manager& levels = Levels_Manager::GetInstance();
    smilesMax = params ? params->levelRow.valueC : 0;
    if (params && levels.IsSurvivalMode()) {
        smiles = params->FullSmilesIsCollected.surv_start_smile;
        smilesMax = params->FullSmilesIsCollected.surv_smile_limit;
    } else if (params && levels.IsRelaxMode()) {
        smilesMax = params->FullSmilesIsCollected.relax_smile_limit;
    }
    SetupLevelParameters();

    auto make = [this](LevelPartKind kind) {
        std::unique_ptr<LevelPart> part = factory.MakePart(kind, *this);
        part->Init();
        return part;
    };
    bonusesManager = make(LevelPartKind::Bonuses);
    foodUpgradeManager = make(LevelPartKind::FoodUpgrades);
    upgradeMarker = make(LevelPartKind::UpgradeMarker);
    clientPlaceManager = make(LevelPartKind::ClientPlaces);
    recycler = make(LevelPartKind::Recycler);
    stoveManager = make(LevelPartKind::Stoves);
    tablesManager = make(LevelPartKind::Tables);
    interiorManager = make(LevelPartKind::Interior);
    centerTable = make(LevelPartKind::CenterTable);
    passerSpawner = make(LevelPartKind::Passers);
    sideDishManager = make(LevelPartKind::SideDishes);
    interiorTables = make(LevelPartKind::InteriorTables);
    hudZone = std::make_unique<HudZone>();
    hudZone->frames.push_back(LoadImage("data/images/gui/ingame/ui"));
    if (params) {
        hudZone->x = float(params->UI.x), hudZone->y = float(params->UI.y);
        hudZone->hitWidth = params->UI.wid, hudZone->hitHeight = params->UI.hei;
    }
    hudZone->hitPriority = 100;

    closedSignImage = LoadImage("data/images/gfx/closed");
    clientsManager = factory.MakeClients(*this);
    clientsManager->Init();
    ResetLevelState();
    staffManager = make(LevelPartKind::Staff);
    uiFolders = factory.MakeUiFolders(*this);
    uiFolders->Init();
    RefreshDevices();

    ResetPayPopup();
    trophyAnim = std::make_unique<WindowAnimation>();
    trophyAnim->SetPresetSpinIn();
    trophyAnim->image = LoadImage("data/images/gfx/ui/trophy_expert");
    if (params) {
        trophyAnim->baseX = params->Trophy.x, trophyAnim->baseY = params->Trophy.y;
        survRelaxX = params->Surv_Relax.time_bg_x, survRelaxY = params->Surv_Relax.time_bg_y;
        doorPointX = float(params->levelRow.startValueA), doorPointY = float(params->levelRow.startValueB);
    }
    survRelaxImage = LoadImage("data/images/gui/ingame/ui_surv_relax");
    exitPointX = doorPointX - 50, exitPointY = doorPointY;

    brandTotal = profile->GetLevelValue("Brand");
    levelBrand = 0;
    priceIcon = LoadImage("data/images/gfx/money_ico");

    BuildSmileMeter();
    BuildTaskList();
    ResortDrawLists();
    SortBodiesByDepth();
    PlaceStartFoods();

    if (params) {
        carryOffsetX = float(params->Cursor.c_x), carryOffsetY = float(params->Cursor.c_y);
        finishDelay = params->Win_process.delay;
    }
    includeCarried = false;
    for (int i = 0; i < 4; ++i)
        glowImages.push_back(LoadImage("data/images/gfx/objects/foods/burger_" + std::to_string(i) + "_glow"));

    particles = std::make_unique<ParticleManager>();
    particles->Init();
    SetupLevelBanner();
    SetupZoneHint();
}

TGame::~TGame() {
    // The managers go in the order the level tears down; the rest with the members.
    clientPlaceManager.reset();
    clientsManager.reset();
    recycler.reset();
    taskList.reset();
    upgradeMarker.reset();
    foodUpgradeManager.reset();
    uiFolders.reset();
    interiorManager.reset();
    hudZone.reset();
    tablesManager.reset();
    handObjects.clear();
    stoveManager.reset();
    interiorTables.reset();
    staffManager.reset();
    centerTable.reset();
    passerSpawner.reset();
    sideDishManager.reset();
    bonusesManager.reset();
}

void TGame::Update() {
    widgetUpdateCount = hostWidget ? hostWidget->updateCount : widgetUpdateCount + 1;
    CheckLevelResult();
    uiFolders->Update();
    if (hostWidget) hostWidget->SetMenuButtonVisible(statisticScreen == nullptr);
    if (halted) return;
    particles->Update();
    hoverInfoShown = false;
    hoverInfo[0] = hoverInfo[1] = hoverInfo[2] = -1;
    ClockTick();

    if (heldHandId == -1 || menuButtonHover) ShowSystemCursor(true);
    else if (!finishing && !tutorialWindowShown) ShowSystemCursor(false);
    else if (halted || tutorialWindowShown) ShowSystemCursor(true);

    clientsManager->Update();
    // The device task reads the family's count of devices in place: a purchase raises it.
    if (params && params->levelRow.deviceToBuy >= 10) devices->DevicesInPlace(params->levelRow.deviceToBuy / 10);
    taskList->Update();
    upgradeMarker->Update();
    clientPlaceManager->Update();
    recycler->Update();
    tablesManager->Update();
    foodUpgradeManager->Update();
    stoveManager->Update();
    interiorManager->Update();
    clientPlaceManager->Update();
    staffManager->Update();
    MoodStep();
    BlinkStep();
    centerTable->Update();
    passerSpawner->Update();
    sideDishManager->Update();
    bonusesManager->Update();
    UpdatePickupFlight();

    if (trophyAnim->IsFinished() && (trophyState == 1 || trophyState == 3)) {
        if (trophyState == 1) {
            trophyAnim->image = LoadImage("data/images/gfx/ui/trophy_master");
            trophyAnim->SetPresetSpinIn();
            trophyState = 2;
        } else {
            trophyState = 4;
        }
    }
    TickTutorial();
    TickHandObjectEffects();
    TickZoneHint();
    LayLyingFoods();
}

void TGame::LayLyingFoods() {
    for (std::vector<Object*>* list : {&staticDrawList, &backDrawList, &frontDrawList})
        for (Object* object : *list)
            if (TDevice* device = object->AsDevice()) device->LayItems();
}

void TGame::UpdateF(float dt) {
    uiFolders->UpdateF(dt);
    if (startBannerShown) {
        endBanner->Update(dt);
        if (endBanner->finished) { // its close has run out
            startBannerShown = false;
            endBanner->image = LoadImage("data/images/gfx/level_complete");
            endBanner->SetPresetSwing();
        } else if (endBanner->IsFinished()) {
            endBanner->StartClose();
        }
    }
    if (finishing && Levels_Manager::GetInstance().IsStoryMode()) {
        StartFirstBannerBurst();
        endBanner->Update(dt);
        if (endBanner->Value(WindowAnimation::OffsetY) >= 300.0f) StartSecondBannerBurst();
        if (endBanner->IsFinished()) endBannerDone = true;
    }
    if (halted) return;
    MoveHeldFoodEffect();
    particles->UpdateF(dt);
    releasedHandObjects.clear();
    clientsManager->UpdateF(dt);
    staffManager->UpdateF(dt);
    recycler->UpdateF(dt);
    stoveManager->UpdateF(dt);
    foodUpgradeManager->UpdateF(dt);
    passerSpawner->UpdateF(dt);
    sideDishManager->UpdateF(dt);
    clientPlaceManager->UpdateF(dt);
    bonusesManager->UpdateF(dt);
    tablesManager->UpdateF(dt);
    if (trophyState == 1 || trophyState == 3) trophyAnim->Update(dt);

    smileIconsSettled = true;
    for (int k = 0; k < smileBand && size_t(k) < smileIcons.size(); ++k) {
        WindowAnimation& icon = *smileIcons[size_t(k)];
        const bool scaling = icon.active.size() > WindowAnimation::ScaleX && icon.active[WindowAnimation::ScaleX].HasKeys();
        if (icon.GetAlpha() < 255 || scaling) {
            icon.Update(dt);
            smileIconsSettled = false;
            break;
        }
    }
    if (band4Unlocked && bandIcons.size() > 0) bandIcons[0]->Update(dt);
    if (band5Unlocked && bandIcons.size() > 1) bandIcons[1]->Update(dt);
    StepPayPopup(dt);
    if (closedSignSliding) StepClosedSign(dt);
    StepTutorialPanel(dt);
    UpdateFlights(dt);
    UpdateZoneHint(dt);
    LayLyingFoods();
    SortMovingByY(true);
}

void TGame::LoadLayout() {
    Kivo::XMLParser parser;
    if (!parser.OpenFile("data/properties/game_tutorial.xml")) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != "Game/Tutorial") continue;
        const std::string& name = element.mValue;
        const size_t at = name.find("Level_");
        // The digit after "Level_"; a name that ends there, or holds no digit, names no level.
        if (at == std::string::npos || at + 6 >= name.size()) continue;
        const char digit = name[at + 6];
        if (digit >= '0' && digit <= '9') tutorialLevels.push_back(digit - '0');
    }
}

void TGame::ShowSystemCursor(bool show) {
    cursorShown = show ? 0 : 11;
    factory.SetCursor(cursorShown);
}

void TGame::WriteConsole(const std::string& text) { factory.DebugPrint(text); }

void TGame::PlaySound(const std::string& name) { factory.PlaySound(name); }

void TGame::RunSound(const std::string& call) { factory.SoundCall(call); }

std::string TGame::Text(const std::string& id) const { return Kivo::gKivoApp ? Kivo::gKivoApp->GetString(id) : std::string(); }

