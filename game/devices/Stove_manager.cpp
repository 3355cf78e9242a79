#include "game/devices/Stove_manager.h"

#include <algorithm>
#include <string>

#include "engine/app/KivoAppBase.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Graphics.h"
#include "game/data/TInstances.h"
#include "game/data/TXML_params.h"
#include "game/devices/DeviceHost.h"
#include "game/devices/Staff.h"
#include "game/devices/Staff_manager.h"
#include "game/devices/Stove.h"
#include "game/shell/Res.h"

namespace {

TXML_params& Params() { return *TInstances::GetInstance().parameters; }

} // namespace

Stove_manager::Stove_manager()
    : FamilyManager({'s', 0, "RStove_%d", {1, 1, 0}, true, true, false, "IDS_UPG_BW_STOVE_EFFECTS"}) {}

Stove_manager::~Stove_manager() = default;

Stove* Stove_manager::GetStove(int n) { return static_cast<Stove*>(FamilyDevice(n)); }

void Stove_manager::Init() {
    FamilyManager::Init();
    if (Kivo::gKivoApp) tickImage = Kivo::gKivoApp->GetSharedImage("data/images/gfx/objects/tick");
}

std::unique_ptr<TDevice> Stove_manager::MakeDevice() { return std::make_unique<Stove>(*this); }
void Stove_manager::InitDevice(int n) { GetStove(n)->Init(n); }
void Stove_manager::LoadLevelImages(int n) { GetStove(n)->LoadLevelImages(); }
const DevicePlacement& Stove_manager::ZonePlacement(int n) const { return Params().Stove_Zone.At(n); }
int Stove_manager::TabOffsetX() const { return Params().Stoves.Upgrade_cost.bttn_x; }
int Stove_manager::TabOffsetY() const { return Params().Stoves.Upgrade_cost.bttn_y; }
int Stove_manager::PriceTextX() const { return Params().Stoves.Upgrade_cost.value_c_x; }
int Stove_manager::PriceTextY() const { return Params().Stoves.Upgrade_cost.value_c_y; }
int Stove_manager::PriceEntry(int level) const { return Params().Upgrade.Stove.At(level); }
void Stove_manager::UpdateDevice(int n) { GetStove(n)->Update(); }
int Stove_manager::HoveredFood(int n) {
    Stove* stove = GetStove(n);
    return stove->burgers.empty() ? -1 : stove->burgers.back();
}
int Stove_manager::ProvisionPrice(int n) { return GetStove(n)->GetProvisionPrice(); }

void Stove_manager::UpdateF(float dt) {
    for (int n = 0; n < FamilySize(); ++n) GetStove(n)->UpdateF(dt);
}

int Stove_manager::BurgerLimit(const Stove& stove) const {
    return std::min(Params().Stoves.Food_Num, int(stove.burgerPlaces.size()));
}

void Stove_manager::QueueCookOrder(int n) {
    Stove* stove = GetStove(n);
    if (!stove || std::find(queue.begin(), queue.end(), n) != queue.end()) return;
    DeviceHost* host = Host();
    const int count = int(stove->burgers.size()) + (stove->processing ? 1 : 0) + (host ? host->CountFlights() : 0);
    if (count < BurgerLimit(*stove)) queue.push_back(n);
}

bool Stove_manager::TakeQueuedOrder(int n) {
    auto found = std::find(queue.begin(), queue.end(), n);
    if (found == queue.end()) return false;
    queue.erase(found);
    return true;
}

void Stove_manager::StaffWork() {
    Staff_manager* manager = Staff_manager::Current();
    if (queue.empty() || !manager) return;
    const std::vector<int> orders = queue;
    for (int s : orders) {
        Stove* stove = GetStove(s);
        if (!stove || stove->arrivingStaff || staff.empty() || stove->processing || stove->staffSent) continue;
        if (Staff* member = manager->FindNearestFreeStaff(stove)) stove->AssignStaff(member, s);
    }
}

void Stove_manager::Draw(Kivo::Graphics* g) {
    FamilyManager::Draw(g);
    Kivo::Image* tick = tickImage.GetImage();
    for (size_t i = 0; i < queue.size(); ++i) {
        Stove* stove = GetStove(queue[i]);
        const int earlier = int(std::count(queue.begin(), queue.begin() + long(i), queue[i]));
        const int px = int(stove->x) + Params().Stoves.Tick.x, py = int(stove->y) + Params().Stoves.Tick.y + 14 * earlier;
        if (tick) g->DrawImage(tick, px, py);
        if (Res::FONT_ARIAL_NUMS) {
            g->PushState();
            g->SetFont(Res::FONT_ARIAL_NUMS);
            g->SetColor(Kivo::Color(255, 255, 255, 255));
            const std::string text = std::to_string(i + 1);
            g->DrawString(text, px + 30 - Res::FONT_ARIAL_NUMS->StringWidth(text) / 2, py + 30);
            g->PopState();
        }
    }
}

void Stove_manager::SetCoffeeBoost(bool) {
    for (int n = 0; n < FamilySize(); ++n) GetStove(n)->ApplyDuration();
}

void Stove_manager::LoadStaffAnimations() {
    for (int n = 0; n < FamilySize(); ++n) GetStove(n)->LoadStaffAnimations();
}

void Stove_manager::ClearStaffSentFlags() {
    for (int n = 0; n < FamilySize(); ++n) GetStove(n)->staffSent = false;
}
