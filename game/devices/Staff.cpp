#include "game/devices/Staff.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/CookingDevice.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Staff_manager.h"
#include "game/shell/WindowAnimation.h"

namespace {

void SetGrid(Kivo::SharedImageRef& ref, int rows, int cols) {
    if (Kivo::Image* image = ref.GetImage()) image->mNumRows = rows, image->mNumCols = cols;
}

const char* const kDoorFiles[20] = {
    "stove/walk/in_r",       "stove/walk/in_l",       "stove/walk/out_r",       "stove/walk/out_l",
    "FoodUpgrade/walk/in_t", "FoodUpgrade/walk/in_b", "FoodUpgrade/walk/out_t", "FoodUpgrade/walk/out_b",
    "Simple/walk/in_t",      "Simple/walk/in_b",      "Simple/walk/out_t",      "Simple/walk/out_b",
    "Article/up_in_r",       "Article/up_in_l",       "Article/up_out_r",       "Article/up_out_l",
    "Article/down_in_r",     "Article/down_in_l",     "Article/down_out_r",     "Article/down_out_l"};

} // namespace

Staff::sBody::~sBody() = default;

Staff_manager* Staff::Manager() const { return manager ? manager : Staff_manager::Current(); }

Staff::Staff() : coffeeIcon(std::make_unique<WindowAnimation>()) {}

Staff::~Staff() = default;

float Staff::CurrentSpeed() const {
    Staff_manager* manager = Manager();
    if (!manager) return parameters ? float(parameters->Personnel.speed.At(0)) : 0;
    return manager->Speed();
}

void Staff::Init(int id, TDevice* target) {
    indexInManager = id;
    working = hidden = false;
    placedHandId = -1;
    body.moving = false;
    body.speed = CurrentSpeed();
    body.direction = body.previousDirection = 's';
    body.frameIndex = body.frameTimer = 0;
    arrivalNotified = false, workerRunning = false, idleCounter = 0;
    scale = parameters ? float(parameters->Personnel.scale) : 1.0f;
    sourceCounter = nullptr, targetClient = -1, carriesSideDish = false, sideDishCode = -1;
    if (staffLook == -1)
        if (Staff_manager* manager = Manager()) staffLook = manager->PickLook();
    if (staffLook < 0 || staffLook > 2) staffLook = 0;
    Staff_manager* manager = Manager();
    LoadAnimations(manager ? manager->staffLevel : 1);
    SelectAnimImage(GetAnimLetter());
    PlaceAtDevice(target);
    frontLook = backLook = coffeeIconPlaying = greeting = false;
    coffeeIcon->SetPresetDrop();
    coffeeIcon->image = LoadDeviceImage("data/images/gfx/chars/staffs/coffee_icon");
    shadowImage = LoadDeviceImage("data/images/gfx/chars/shadow");
    const Kivo::Image* shadow = shadowImage.GetImage();
    const int sw = shadow ? shadow->GetWidth() : 0, sh = shadow ? shadow->GetHeight() : 0;
    shadowOffsetX = hitX + hitWidth / 2 - sw / 2;
    shadowOffsetY = hitY + hitHeight - sh / 2;
}

void Staff::LoadAnimations(int level) {
    if (!parameters) return;
    static const char* const kFolders[3] = {"man", "female", "blonde"};
    char folder[96];
    std::snprintf(folder, sizeof folder, "data/images/gfx/chars/staffs/%s/%d/", kFolders[std::clamp(staffLook, 0, 2)], level);
    auto& P = parameters->Personnel;
    const int look = staffLook;
    auto load = [&](Kivo::SharedImageRef& ref, const char* file, const StaffAnimLists& lists) {
        ref = LoadDeviceImage(std::string(folder) + file);
        SetGrid(ref, lists.grid.At(look).x, lists.grid.At(look).y);
    };
    load(standImage, "b_stand", P.Stand);
    load(standBackImage, "t_distr", P.Stand_B);
    load(standFrontImage, "f_distr", P.Stand_F);
    inOutImages.clear();
    StaffInOutLists* sections[5] = {&P.InOut_stove, &P.InOut_foodupgade, &P.InOut_simplefood, &P.InOut_articles,
                                    &P.InOut_client_articles};
    for (int i = 0; i < 20; ++i) {
        inOutImages.push_back(LoadDeviceImage(std::string(folder) + kDoorFiles[i]));
        if (level >= 1 && level <= 3) {
            StaffInOutLists& section = *sections[i / 4];
            const IntPair grid = (i % 4) < 2 ? section.In(level).At(look) : section.Out(level).At(look);
            SetGrid(inOutImages.back(), grid.x, grid.y);
        }
    }
    load(walkSouthImage, "b_walk", P.Walk_S);
    load(walkNorthImage, "t_walk", P.Walk_N);
    load(walkEastImage, "r_walk", P.Walk_E);
    load(walkWestImage, "l_walk", P.Walk_W);
    // Each tray image by its own file name: east is "r_walk_tray".
    load(traySouthImage, "b_walk_tray", P.Work_S);
    load(trayNorthImage, "t_walk_tray", P.Work_N);
    load(trayWestImage, "l_walk_tray", P.Work_W);
    load(trayEastImage, "r_walk_tray", P.Work_E);
    greetImage = LoadDeviceImage(std::string(folder) + "greet");
    SetGrid(greetImage, P.Greet.row.At(look), P.Greet.col.At(look));
    winImage = LoadDeviceImage(std::string(folder) + "win");
    SetGrid(winImage, P.JoyWin.row.At(look), P.JoyWin.col.At(look));
}

int Staff::GetAnchorOffsetX() const {
    if (!parameters) return 0;
    const DevicePlacement& box = parameters->Personnel.Stand.rect.At(std::clamp(staffLook, 0, 2));
    return box.pic_x + box.pic_wid / 2;
}

int Staff::GetAnchorOffsetY() const {
    if (!parameters) return 0;
    const DevicePlacement& box = parameters->Personnel.Stand.rect.At(std::clamp(staffLook, 0, 2));
    return box.pic_y + box.pic_hei;
}

void Staff::PlaceAtDevice(TDevice* target) {
    if (!target) return;
    x = target->x + float(target->GetStaffOffsetX(staffLook) - GetAnchorOffsetX());
    y = target->y + float(target->GetStaffOffsetY(staffLook) - GetAnchorOffsetY());
    Staff_manager* manager = Manager();
    const bool sideDish = manager && manager->FamilyOf(target) == Staff_manager::kSideDishes;
    hitPriority = target->hitPriority + (sideDish ? 2 : -1);
    device = target;
}

void Staff::GoToDevice(TDevice* target) {
    if (!target) return;
    const float savedX = x, savedY = y;
    PlaceAtDevice(target);
    const float tx = x, ty = y;
    x = savedX, y = savedY;
    body.pathX.push_back(tx), body.pathY.push_back(ty);
    body.moving = true;
    arrivalNotified = false;
    body.speed = CurrentSpeed();
    body.frameIndex = body.frameTimer = 0;
}

// One item of a stack goes with him; the counter keeps the rest under the same id.
void Staff::TakeFood(int& handId) {
    placedHandId = handId;
    DeviceHost* host = Host();
    if (!host || host->ChangeFoodCount(handId, -1) <= 0) handId = -1;
}

void Staff::Update() {
    if (working && !body.moving && !arrivalNotified && device) {
        arrivalNotified = true;
        device->OnStaffArrived(indexInManager);
    }
}

int Staff::DoorEntry() const {
    const int first = body.doorCodes.empty() ? 0 : body.doorCodes.front();
    switch (body.doorLetter) {
    case 'I': return first;
    case 'i': return first + 1;
    case 'O': return first + 2;
    case 'o': return first + 3;
    // The waiters' short routes show the client-side step for 'd' and 'D' too.
    case 'u': case 'd': return 16;
    case 'U': case 'D': return 17;
    default: return -1;
    }
}

char Staff::GetAnimLetter() const {
    const char direction = body.direction;
    const bool carrying = placedHandId != -1;
    switch (direction) {
    case 'E': return carrying ? '6' : 'E';
    case 'N': return carrying ? '8' : 'N';
    case 'W': return carrying ? '4' : 'W';
    case 'S': return carrying ? '2' : 'S';
    case 'I':
        if (body.doorMode) return 'I';
        if (body.doorLetter == 'u' || body.doorLetter == 'U') return 'b';
        if (body.doorLetter == 'd' || body.doorLetter == 'D') return 'a';
        if (!body.doorCodes.empty() && body.doorCodes.front() == 12) return 'b';
        return 'a';
    case 's': {
        if (working) return backLook ? 'b' : frontLook ? 'f' : '1';
        const char letter = highlighted || greeting ? 'O' : 'a';
        return level && level->IsFinishing() ? 'J' : letter;
    }
    default: return 'X';
    }
}

Kivo::Image* Staff::SelectAnimImage(char letter) {
    Kivo::SharedImageRef* ref = nullptr;
    const StaffAnimLists* box = nullptr;
    if (parameters) {
        auto& P = parameters->Personnel;
        switch (letter) {
        case 'a': ref = &standImage, box = &P.Stand; break;
        case 'b': ref = &standBackImage, box = &P.Stand_B; break;
        case 'f': ref = &standFrontImage, box = &P.Stand_F; break;
        case 'O': ref = &greetImage, box = &P.Greet; break;
        case 'J': ref = &winImage, box = &P.JoyWin; break;
        case 'S': ref = &walkSouthImage, box = &P.Walk_S; break;
        case 'N': ref = &walkNorthImage, box = &P.Walk_N; break;
        case 'E': ref = &walkEastImage, box = &P.Walk_E; break;
        case 'W': ref = &walkWestImage, box = &P.Walk_W; break;
        case '2': ref = &traySouthImage, box = &P.Work_S; break;
        case '8': ref = &trayNorthImage, box = &P.Work_N; break;
        case '6': ref = &trayEastImage, box = &P.Work_E; break;
        case '4': ref = &trayWestImage, box = &P.Work_W; break;
        case 'I': {
            const int entry = DoorEntry();
            if (entry >= 0 && size_t(entry) < inOutImages.size()) ref = &inOutImages[size_t(entry)];
            box = &P.Stand;
            break;
        }
        default: break;
        }
    }
    Kivo::Image* image = ref ? ref->GetImage() : nullptr;
    if (!ref || !box) {
        frameRows = frameColumns = 1;
        hitX = hitY = hitWidth = hitHeight = 0;
        return nullptr;
    }
    frameRows = image ? image->GetCelRows() : 1;
    frameColumns = image ? image->GetCelColumns() : 1;
    const DevicePlacement& r = box->rect.At(std::clamp(staffLook, 0, 2));
    hitX = int(float(r.pic_x) * scale), hitY = int(float(r.pic_y) * scale);
    hitWidth = int(float(r.pic_wid) * scale), hitHeight = int(float(r.pic_hei) * scale);
    return image;
}

void Staff::RestartAnimation() {
    body.frameIndex = body.frameTimer = 0;
    workerRunning = true;
}

void Staff::UpdateF(float dt) {
    const char letter = GetAnimLetter();
    const int delay = 6;
    if (letter == 'a' && !workerRunning) {
        if (++idleCounter > 10) idleCounter = 0, workerRunning = true;
    } else if (letter != 'a') {
        workerRunning = true;
    }
    if (body.doorMode) {
        const int cels = std::max(frameRows * frameColumns - 1, 0);
        if (!body.doorPathX.empty() && !body.doorLegLengths.empty() && body.doorLegLengths.front() > 0) {
            const float d = std::hypot(body.doorPathX.front() - x, body.doorPathY.front() - y);
            body.frameIndex = std::clamp(int((1 - d / body.doorLegLengths.front()) * float(cels)), 0, cels);
        }
    } else if (workerRunning || (level && level->IsFinishing())) {
        if (++body.frameTimer > delay) {
            body.frameTimer = 0;
            if (++body.frameIndex >= frameRows * frameColumns) {
                body.frameIndex = 0;
                workerRunning = false;
                if (!highlighted) greeting = false;
            }
        }
    }
    if (coffeeIconPlaying) {
        const int iw = coffeeIcon->width, ih = coffeeIcon->height;
        coffeeIcon->baseX = int(x) + hitX + hitWidth / 2 - iw / 2;
        coffeeIcon->baseY = int(y) + hitY - ih;
        coffeeIcon->Update(dt);
        if (coffeeIcon->keysRunOut && !coffeeIcon->closing && !coffeeIcon->finished) coffeeIcon->StartClose();
        if (coffeeIcon->finished) {
            coffeeIconPlaying = false;
            coffeeIcon->SetPresetDrop();
        }
    }
    if (!body.moving) {
        body.direction = body.previousDirection = 's';
    } else if (!hidden) {
        body.x = x, body.y = y;
        body.MoveAlongPath(dt);
        x = body.x, y = body.y;
    }
    // The image of the letter now shown gives the grid the next step counts in.
    SelectAnimImage(GetAnimLetter());
}

void Staff::Draw(Kivo::Graphics* g) {
    if (hidden) return;
    g->PushState();
    g->SetScale(scale, scale, x, y);
    const char letter = GetAnimLetter();
    const bool foodBehind = letter == '8' || (letter == 'I' && body.pathX.empty());
    if (foodBehind) DrawCarriedFood(g);
    if (Kivo::Image* shadow = shadowImage.GetImage())
        g->DrawImage(shadow, int(x) + shadowOffsetX, int(y) + shadowOffsetY);
    if (letter != '1' && !(letter == 'N' && !body.moving)) {
        Kivo::Image* image = nullptr;
        {
            // Selecting the image rewrites the grid and box; drawing keeps them as they were.
            const int savedRows = frameRows, savedCols = frameColumns, hx = hitX, hy = hitY, hw = hitWidth, hh = hitHeight;
            image = SelectAnimImage(letter);
            frameRows = savedRows, frameColumns = savedCols, hitX = hx, hitY = hy, hitWidth = hw, hitHeight = hh;
        }
        if (image) {
            const int cel = body.frameIndex;
            if (highlighted) {
                g->SetColorizeImages(true);
                g->SetColor(Kivo::Color(0, 255, 0, 255));
                for (const auto& [dx, dy] : {std::pair{-2, 0}, std::pair{2, 0}, std::pair{0, -2}, std::pair{0, 2}})
                    g->DrawImageCel(image, int(x) + dx, int(y) + dy, cel);
            }
            g->SetColor(Kivo::Color(255, 255, 255, 255));
            g->DrawImageCel(image, int(x), int(y), cel);
            DrawBadge(g, *image, int(x), int(y));
        }
    }
    if (!foodBehind) DrawCarriedFood(g);
    Staff_manager* manager = Manager();
    if (manager && manager->coffeeBoost) coffeeIcon->Draw(g, -1, 0, 0);
    g->PopState();
}

void Staff::DrawBadge(Kivo::Graphics* g, const Kivo::Image& body, int bodyX, int bodyY) const {
    // The bib: the middle of the cel's width, a little below the shoulders.
    Staff_manager* manager = Manager();
    if (Kivo::Image* badge = manager ? manager->BadgeOf(*this) : nullptr)
        g->DrawImage(badge, bodyX + body.GetCelWidth() / 2 - badge->GetWidth() / 2,
                     bodyY + body.GetCelHeight() * 45 / 100 - badge->GetHeight() / 2);
}

void Staff::DrawCarriedFood(Kivo::Graphics* g) {
    DeviceHost* host = Host();
    FoodLook look;
    if (placedHandId == -1 || body.direction == 's' || !parameters || !host || !host->GetFoodLook(placedHandId, look)) return;
    char carry = GetAnimLetter();
    if (carry == 'I') {
        switch (body.doorLetter) {
        case 'O': carry = '6'; break;
        case 'o': carry = '4'; break;
        case 'I': case 'i': case 'D': case 'u': carry = '8'; break;
        default: return; // no carry offset for the other door letters
        }
    }
    auto& P = parameters->Personnel;
    const HandFoodList* hand = carry == '2' ? &P.Hand_food_S : carry == '8' ? &P.Hand_food_N
                             : carry == '6' ? &P.Hand_food_E : carry == '4' ? &P.Hand_food_W : nullptr;
    if (!hand) return;
    const int l = std::clamp(staffLook, 0, 2);
    const bool sideDish = look.code >= 10;
    const IntPair offset = sideDish ? hand->sfood.At(l) : hand->At(l);
    Kivo::Image* piece = sideDish ? look.image : look.bottomBun;
    float px = x + float(hitX) + float(offset.x) * scale, py = y + float(hitY) + float(offset.y) * scale;
    if (piece) px -= float(piece->GetWidth() / 2), py -= float(piece->GetHeight() / 2);
    if (sideDish) {
        if (piece) g->DrawImage(piece, int(px), int(py));
    } else if (Kivo::Image* box = host->GetFoodBoxImage()) {
        g->DrawImageCel(box, int(px + float(P.Food_box.dx)), int(py + float(P.Food_box.dy)),
                        box->GetCelColumns() * box->GetCelRows() - 1);
    }
}

void Staff::OnClick() {
    DeviceHost* host = Host();
    if (!host || !level) return;
    if (host->CountFlights() > 0) return;
    const char kind = host->GetHandObjectKind(level->HeldHandId());
    if (kind == 'p') {
        host->SendHandObjectTo(level->ClickTarget());
        host->PlayDeviceSound(host->GetHandObjectLook(level->HeldHandId()) == 0 ? "Staff_error_put" : "Staff_2_error_put");
        return;
    }
    if (kind == 'f') {
        Staff_manager* manager = Manager();
        const Staff_manager::Family family = manager ? manager->FamilyOf(device) : Staff_manager::kFamilyCount;
        if (device && (family == Staff_manager::kFoodUpgrades || family == Staff_manager::kWaiters)) device->OnClick();
        return;
    }
    if (level->HeldHandId() != -1 || working) return;
    host->PlayDeviceSound(staffLook == 0 ? "Staff_select" : "Staff_2_select");
    level->SetLevelCursor(11);
    if (device) device->staffLook = staffLook;
    level->SetHeldHandId(host->CreateHandObject('p', staffLook));
    if (Staff_manager* manager = Manager()) {
        manager->selectedStaff = this;
        manager->SelectStaff(device);
    }
    body.frameIndex = body.frameTimer = 0;
    workerRunning = highlighted = greeting = false;
    idleCounter = 0;
    if (Host()->IsTutorialActive()) tutorialClicked = true;
}

void Staff::OnDrop() {
    DeviceHost* host = Host();
    if (host && level && host->GetHandObjectKind(level->HeldHandId()) == 'f' && device) device->OnDrop();
}

void Staff::OnMouseOver() {
    if (!level) return;
    if (level->HeldHandId() == -1) {
        if (working) return;
        highlighted = true;
        if (!(workerRunning && greeting)) RestartAnimation();
        greeting = true;
    } else if (device) {
        device->OnMouseOver();
    }
}
