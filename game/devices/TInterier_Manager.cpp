#include "game/devices/TInterier_Manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/MemoryImage.h"
#include "game/data/Levels_Manager.h"
#include "game/data/Profile.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/TablesLook.h"

namespace {

std::string StagePath(const char* pattern, int stage, int i = 0) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, stage, i);
    return text;
}

const char* ModePrefix() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    if (levels.IsSurvivalMode()) return "SurvBg_";
    if (levels.IsRelaxMode()) return "RelaxBg_";
    return "StoryBg_";
}

const char* const kKeys[3] = {"Floor_Upg_Lvl", "Wall_Upg_Lvl", "Tables_Upg_Lvl"};

} // namespace

Kivo::Image* TInterier_Manager::sUpgrade::Look() {
    int frame = deviceLevel;
    // While the window points at a plain look's button the raised look shows.
    if (frame == 0 && indexInManager != Street && owner.buttons[size_t(indexInManager)] &&
        owner.buttons[size_t(indexInManager)]->highlighted)
        frame = 1;
    if (frame < 0 || size_t(frame) >= frames.size()) return nullptr;
    return frames[size_t(frame)].GetImage();
}

void TInterier_Manager::sUpgrade::Draw(Kivo::Graphics* g) {
    if (Kivo::Image* image = Look()) g->DrawImageCel(image, int(x), int(y), 0);
}

bool TInterier_Manager::sUpgrade::OpaqueArea(Kivo::Rect& area) {
    auto* image = dynamic_cast<Kivo::MemoryImage*>(Look());
    if (!image || !image->DrawsOpaque()) return false;
    area = Kivo::Rect(int(x), int(y), image->GetCelWidth(), image->GetCelHeight());
    return true;
}

void TInterier_Manager::sUpgradeBttn::RaiseTargetLevel() {
    if (indexInManager == 3) {
        // The tables have one raised look; more purchases keep it.
        owner.SetTablesLevel(std::min(owner.GetTablesLevel() + 1, 1));
        if (TablesLook* tables = owner.Tables()) tables->LoadStageImages(false);
        return;
    }
    if (targetLook) targetLook->deviceLevel = std::min(targetLook->deviceLevel + 1, std::max(owner.lookCount - 1, 0));
}

TInterier_Manager::TInterier_Manager() = default;
TInterier_Manager::~TInterier_Manager() = default;

TablesLook* TInterier_Manager::Tables() const {
    DeviceHost* game = staffFloor ? staffFloor->level : nullptr;
    return game ? game->GetTablesLook() : nullptr;
}

int TInterier_Manager::GetTablesLevel() const {
    if (TablesLook* tables = Tables()) return tables->GetTablesLevel();
    return tablesLevel;
}

void TInterier_Manager::SetTablesLevel(int value) {
    tablesLevel = value;
    if (TablesLook* tables = Tables()) tables->SetTablesLevel(value);
}

std::string TInterier_Manager::KeyOf(int button) {
    const char* key = button == 1 ? kKeys[1] : button == 2 ? kKeys[0] : kKeys[2];
    return std::string(ModePrefix()) + key;
}

void TInterier_Manager::ReadLookLevels(int& f, int& w, int& t) {
    DeviceHost* game = staffFloor->level;
    GamePlay::Profile* profile = game ? game->PlayerProfile() : nullptr;
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    f = w = t = 0;
    if (!profile) return;
    int* values[3] = {&f, &w, &t};
    for (int i = 0; i < 3; ++i) *values[i] = profile->GetLevelValue(std::string("StoryBg_") + kKeys[i], false);
    if (!levels.IsStoryMode()) {
        for (int i = 0; i < 3; ++i) *values[i] = profile->GetInteger(ModePrefix() + std::string(kKeys[i]), 0);
    } else {
        // A survival or relax stage point is no story level: the story's own rules apply only there.
        if (levels.IsStageFirstLevel()) {
            for (const char* key : kKeys) profile->SetLevelValue(std::string("StoryBg_") + key, 0);
            f = w = t = 0;
        }
        if (levels.IsOtherStage(levels.GetPlayLevel())) f = w = t = 1;
    }
    // Stored values may run past the pictures there are (survival and relax store every purchase).
    f = std::clamp(f, 0, std::max(lookCount - 1, 0));
    w = std::clamp(w, 0, std::max(lookCount - 1, 0));
    t = t >= 1 ? 1 : 0;
}

void TInterier_Manager::Init() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    staffFloor = std::make_unique<sUpgrade>(*this);
    walls = std::make_unique<sUpgrade>(*this);
    clientFloor = std::make_unique<sUpgrade>(*this);
    street = std::make_unique<sUpgrade>(*this);
    door = std::make_unique<sDoor>(*this);
    TXML_params* params = staffFloor->parameters;
    DeviceHost* game = staffFloor->level;
    lookCount = params ? std::max(params->Interier.num, 1) : 1;

    int f = 0, w = 0, t = 0;
    ReadLookLevels(f, w, t);
    if (t == 1) {
        SetTablesLevel(1);
        if (TablesLook* tables = Tables()) tables->LoadStageImages(false);
    }
    if (game && f + w + t > 0) {
        game->UnlockSmileBand(4);
        if (f + w + t == 3) game->UnlockSmileBand(5);
    }

    const int s = levels.GetStageOfLevel(-1);
    auto place = [](sUpgrade& look, int index, float x, float y, int level) {
        look.indexInManager = index;
        look.x = x, look.y = y;
        look.deviceLevel = level;
    };
    for (int i = 1; i <= lookCount; ++i) {
        clientFloor->frames.push_back(LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/client_floor_%d", s, i)));
        staffFloor->frames.push_back(LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/staff_floor", s)));
        walls->frames.push_back(LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/walls_%d", s, i)));
    }
    street->frames.push_back(LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/outside_street", s)));
    place(*clientFloor, ClientFloor, 0, 96, f);
    clientFloor->hitY = 20; // its depth point
    place(*staffFloor, StaffFloor, 0, 216, f);
    place(*walls, Walls, -1, 0, w);
    walls->hitWidth = 800, walls->hitHeight = 96;
    place(*street, Street, 0, -1, 0);

    auto tabRect = [](sUpgradeBttn& b, int x, int y, int wid, int hei) { b.hitX = x, b.hitY = y, b.hitWidth = wid, b.hitHeight = hei; };
    const IntPair floorOffset = params ? params->Interier.bttn.At(0) : IntPair{};
    const IntPair wallOffset = params ? params->Interier.bttn.At(1) : IntPair{};
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_unique<sUpgradeBttn>(*this);
        b->indexInManager = i;
        b->overlay = true;
        b->affordable = false;
        const bool wallsButton = i == 1;
        const char* path = wallsButton ? "data/images/gfx/Upgrade/tab_walls" : "data/images/gfx/Upgrade/tab_floor";
        const char* glow = wallsButton ? "data/images/gfx/Upgrade/tab_walls_2" : "data/images/gfx/Upgrade/tab_floor_2";
        b->frames.push_back(LoadDeviceImage(path));
        b->frames.push_back(LoadDeviceImage(path));
        b->frames.push_back(LoadDeviceImage(glow));
        if (params) {
            if (wallsButton) tabRect(*b, params->Tab_walls.pic_x, params->Tab_walls.pic_y, params->Tab_walls.pic_wid, params->Tab_walls.pic_hei);
            else tabRect(*b, params->Tab_floor.pic_x, params->Tab_floor.pic_y, params->Tab_floor.pic_wid, params->Tab_floor.pic_hei);
        }
        buttons[size_t(i)] = std::move(b);
    }
    sUpgradeBttn& b0 = *buttons[0];
    b0.x = -100, b0.y = -100, b0.hitPriority = staffFloor->hitPriority + 10, b0.targetLook = staffFloor.get();
    sUpgradeBttn& b1 = *buttons[1];
    b1.x = walls->x + float(wallOffset.x), b1.y = walls->y + float(wallOffset.y);
    b1.hitPriority = walls->hitPriority + 10, b1.targetLook = walls.get();
    sUpgradeBttn& b2 = *buttons[2];
    b2.x = clientFloor->x + float(floorOffset.x), b2.y = clientFloor->y + float(floorOffset.y);
    b2.hitPriority = clientFloor->hitPriority + 10, b2.targetLook = clientFloor.get();
    sUpgradeBttn& b3 = *buttons[3];
    b3.x = 676, b3.y = 41, b3.hitPriority = 10; // the first table's priority is 0 until the tables say otherwise

    doorOpenRequest = doorRunning = false;
    doorFrame = doorCounter = 0;
    doorStep = 1;
    doorImages[0] = LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/door", s));
    doorImages[1] = LoadDeviceImage(StagePath("data/images/gfx/bgs/stage_%d/door_2", s));
    for (Kivo::SharedImageRef& image : doorImages)
        if (Kivo::Image* i = image.GetImage()) i->mNumCols = 5, i->mNumRows = 1;
    // The door sorts with the standing objects just in front of the wall it is set in.
    door->x = 0, door->y = 0, door->hitHeight = 97, door->hitY = 0;

    RefreshAvailability();
}

void TInterier_Manager::Update() {
    DeviceHost* game = staffFloor ? staffFloor->level : nullptr;
    if (!game) return;
    for (auto& b : buttons)
        if (b) b->affordable = game->GetCash() >= game->GetUpgradePrice('t', b->indexInManager);
}

void TInterier_Manager::UpdateF(float dt) {
    (void)dt;
    StepDoor();
}

void TInterier_Manager::CollectMovingDrawables(std::vector<Object*>& list) {
    if (!clientFloor) return;
    list.push_back(clientFloor.get());
    list.push_back(staffFloor.get());
    list.push_back(street.get());
}

void TInterier_Manager::CollectDrawables(std::vector<Object*>& list) {
    if (!walls) return;
    list.push_back(walls.get());
    list.push_back(door.get());
}

int TInterier_Manager::GetLookLevel(int look) const {
    switch (look) {
    case StaffFloor: return staffFloor ? staffFloor->deviceLevel : 0;
    case Walls: return walls ? walls->deviceLevel : 0;
    case ClientFloor: return clientFloor ? clientFloor->deviceLevel : 0;
    case Street: return street ? street->deviceLevel : 0;
    default: return 0;
    }
}

void TInterier_Manager::RefreshAvailability() {
    const Levels_Manager& levels = Levels_Manager::GetInstance();
    const bool firstStoryLevel = levels.IsStoryMode() && levels.GetPlayLevelClamped() == 1;
    for (auto& b : buttons) {
        if (!b) continue;
        const int target = b->indexInManager == 3 ? GetTablesLevel() : b->targetLook ? b->targetLook->deviceLevel : 0;
        b->forSale = target < lookCount - 1 && !firstStoryLevel;
    }
}

void TInterier_Manager::SetButtonHover(int button, bool hover) {
    if (button >= 0 && button < 4 && buttons[size_t(button)]) buttons[size_t(button)]->highlighted = hover;
}

void TInterier_Manager::BuyUpgrade(int button) {
    if (button < 1 || button > 3 || !buttons[size_t(button)]) return;
    DeviceHost* game = staffFloor->level;
    if (!game || game->GetCash() < 0) return;
    static const char* const sounds[3] = {"Upgrade1", "Upgrade2", "Upgrade3"};
    const int comfort = GetComfortLevel();
    if (comfort >= 0 && comfort < 3) game->PlayDeviceSound(sounds[comfort]);
    buttons[size_t(button)]->RaiseTargetLevel();
    MarkClientsRefresh();
    if (GamePlay::Profile* profile = game->PlayerProfile()) {
        const std::string key = KeyOf(button);
        if (Levels_Manager::GetInstance().IsStoryMode()) profile->SetLevelValue(key, profile->GetLevelValue(key, false) + 1);
        else profile->SetInteger(key, profile->GetInteger(key, 0) + 1);
    }
    game->SetSmileBandBonusPercent(GetClownPercent());
}

void TInterier_Manager::ResetLooks() {
    for (sUpgrade* look : {clientFloor.get(), staffFloor.get(), walls.get()})
        if (look) look->deviceLevel = 0;
    SetTablesLevel(0);
}

int TInterier_Manager::GetComfortLevel() const {
    int comfort = (GetLookLevel(ClientFloor) > 0) + (GetLookLevel(Walls) > 0) + (GetTablesLevel() > 0);
    if (DeviceHost* host = staffFloor ? staffFloor->level : nullptr) comfort += host->ClientsComfortShift();
    // The blink takes one away even from a plain room; the clients index by the result.
    return std::max(comfort, 0);
}

int TInterier_Manager::GetClownPercent() const {
    DeviceHost* game = staffFloor ? staffFloor->level : nullptr;
    if (!game || !game->IsClownAtWork()) return 0;
    return staffFloor->parameters ? staffFloor->parameters->Interier.max_pers : 0;
}

void TInterier_Manager::MarkClientsRefresh() {
    if (DeviceHost* host = staffFloor ? staffFloor->level : nullptr) host->BlinkClients();
}

std::string TInterier_Manager::GetEffectsText() const {
    return Kivo::gKivoApp ? Kivo::gKivoApp->GetString("IDS_UPG_BW_INTERIER_EFFECTS") : std::string();
}

void TInterier_Manager::StepDoor() {
    const Kivo::Image* image = doorImages[0].GetImage();
    const int lastCel = image ? image->GetCelColumns() * image->GetCelRows() - 1 : 4;
    if (doorOpenRequest) {
        doorOpenRequest = false;
        doorRunning = true;
        // A closing door opens fully at once and closes again.
        if (doorStep == -1) doorFrame = lastCel, doorCounter = 0;
    }
    if (!doorRunning) return;
    ++doorCounter;
    if (doorCounter < doorDelays[doorStep == 1 ? 0 : 1]) return;
    doorCounter = 0;
    doorFrame += doorStep;
    if (doorFrame > lastCel) doorFrame = lastCel, doorStep = -1;
    else if (doorFrame < 0) doorFrame = 0, doorStep = 1, doorRunning = false;
}

void TInterier_Manager::DrawDoor(Kivo::Graphics* g) const {
    TXML_params* params = walls ? walls->parameters : nullptr;
    if (!params) return;
    int look = GetLookLevel(Walls) > 0 ? 1 : 0;
    if (look == 0 && buttons[1] && buttons[1]->highlighted) look = 1;
    Kivo::Image* image = doorImages[look].GetImage();
    if (!image) return;
    const int entry = Levels_Manager::GetInstance().GetStageOfLevel(-1) - 1;
    const IntPair at = look == 1 ? params->Stage_Door_2.At(entry) : params->Stage_Door_1.At(entry);
    g->DrawImageCel(image, at.x, at.y, doorFrame);
}
