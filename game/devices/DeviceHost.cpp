#include "game/devices/DeviceHost.h"

#include <cstdio>

#include "game/data/TInstances.h"
#include "game/shell/GameSound.h"
#include "game/shell/SoundIds.h"

namespace {

DeviceHost* (*runningLevel)() = nullptr;

int SoundByName(const std::string& name) {
    for (int i = 0; i < SoundId::kCount; ++i)
        if (name == SoundId::GetName(i)) return i;
    return -1;
}

} // namespace

DeviceHost* DeviceHost::Running() { return runningLevel ? runningLevel() : nullptr; }

void DeviceHost::SetRunningFinder(DeviceHost* (*finder)()) { runningLevel = finder; }

int DeviceHost::HeldHandId() { return -1; }
void DeviceHost::SetHeldHandId(int) {}
TDevice* DeviceHost::HoverDevice() { return nullptr; }
void DeviceHost::SetHoverDevice(TDevice*) {}
TDevice* DeviceHost::ClickTarget() { return nullptr; }
void DeviceHost::SetClickTarget(TDevice*) {}
int DeviceHost::CursorX() { return 0; }
int DeviceHost::CursorY() { return 0; }
int DeviceHost::PressX() { return 0; }
int DeviceHost::PressY() { return 0; }
char DeviceHost::MouseButton() { return 'n'; }
Kivo::Image* DeviceHost::GetGlowImage(int) { return nullptr; }
bool DeviceHost::IsFinishing() { return false; }
int DeviceHost::UpdateCount() { return 0; }
int DeviceHost::Stage() { return 1; }
int DeviceHost::TutorialNumber() { return -1; }
int DeviceHost::TutorialStep() { return 0; }
bool DeviceHost::IsUpgradeWindowOpen() { return false; }
void DeviceHost::AddMoney(int) {}
void DeviceHost::CountSoldFood(int) {}
ParticleManager* DeviceHost::Particles() { return nullptr; }
void DeviceHost::OpenTutorialWindow(int) {}
int DeviceHost::ComfortLevel() { return 0; }
int DeviceHost::GetCash() const { return 0; }
Staff_manager* DeviceHost::GetStaffManager() { return nullptr; }
StaffFamily* DeviceHost::GetStaffFamily(char) { return nullptr; }
int DeviceHost::DeviceLevel(char, int) { return 0; }
int DeviceHost::SideDishMachineCount() { return 0; }
int DeviceHost::SideDishMachineKind(int) { return -1; }
int DeviceHost::SurvivalDifficulty() { return -1; }
int DeviceHost::StaffCount() { return 0; }
void DeviceHost::SetStaffCount(int) {}
int DeviceHost::StartStaff(int, int) { return 0; }
void DeviceHost::SetOfferedUpgrade(char, int) {}
void DeviceHost::RefreshDevices() {}
void DeviceHost::StartTaskEffect(int, float, float, int) {}
bool DeviceHost::IsFlightTarget(const TDevice*) { return false; }
int DeviceHost::GetUpgradePrice(char, int) { return 0; }
void DeviceHost::UnlockSmileBand(int) {}
void DeviceHost::SetSmileBandBonusPercent(int) {}
TablesLook* DeviceHost::GetTablesLook() { return nullptr; }
TBonuses_manager* DeviceHost::Bonuses() { return nullptr; }
Clients_manager* DeviceHost::Clients() { return nullptr; }
PlaceClient* DeviceHost::PlaceClientAt(int) { return nullptr; }
int DeviceHost::ClientsComfortShift() { return 0; }
void DeviceHost::BlinkClients() {}
bool DeviceHost::IsClownAtWork() { return false; }
void DeviceHost::SetCash(int) {}
GamePlay::Profile* DeviceHost::PlayerProfile() { return nullptr; }
void DeviceHost::SetLevelCursor(int) {}
void DeviceHost::ShowHoverPrices(int, int) {}
Recycler* DeviceHost::GetRecycler() { return nullptr; }
Client_Article_Manager* DeviceHost::GetClientPlaces() { return nullptr; }
TDevice* DeviceHost::FindHandObject(int) { return nullptr; }
bool DeviceHost::GetFoodLook(int, FoodLook&) { return false; }
int DeviceHost::ChangeFoodCount(int, int) { return 0; }
char DeviceHost::GetHandObjectKind(int) { return 'n'; }
int DeviceHost::GetHandObjectLook(int) { return 0; }
int DeviceHost::CreateHandObject(char, int) { return -1; }
void DeviceHost::SetHandObjectPriority(int, int) {}
void DeviceHost::SetHandObjectPosition(int, float, float) {}
void DeviceHost::SendHandObjectTo(TDevice*) {}
void DeviceHost::FreeHandObject(int) {}
int DeviceHost::CountFlights() { return 0; }
void DeviceHost::CountCookedFood(int) {}
int DeviceHost::StartFoodEffect(int, float, float) { return -1; }
void DeviceHost::StopFoodEffect(int) {}
int DeviceHost::GetHandObjectTimer(int) { return 0; }
void DeviceHost::SetHandObjectTimer(int, int) {}
void DeviceHost::StopHandObjectEffect(int) {}
void DeviceHost::StartHandObjectEffect(int) {}
void DeviceHost::SetLayer(int, int) {}
void DeviceHost::StartParticles(int, float, float, int) {}
void DeviceHost::AdvanceTutorial() {}
void DeviceHost::NextTutorialStep() {}
bool DeviceHost::IsTutorialActive() const { return false; }
bool DeviceHost::IsInputBlocked() { return false; }
void DeviceHost::ShowUpgradeHint(char, int, int) {}
int DeviceHost::GetFoodPrice(int) { return 0; }
Kivo::Image* DeviceHost::GetFoodBoxImage() { return nullptr; }
void DeviceHost::OpenUpgradeBuyWindow(const std::string&, const std::string&) {}
bool DeviceHost::HasBonus(int) { return false; }
bool DeviceHost::IsBonusActive(int) { return false; }

void DeviceHost::PlayDeviceSound(const std::string& name) {
    GameSound* sound = TInstances::GetInstance().sound;
    int id = SoundByName(name);
    if (sound && id >= 0) sound->PlaySound(SoundId::Id(id), false);
}

void DeviceHost::StartSoundLoop(const std::string& name) {
    GameSound* sound = TInstances::GetInstance().sound;
    int id = SoundByName(name);
    if (sound && id >= 0) sound->StartLoop(SoundId::Id(id));
}

void DeviceHost::StopSoundLoop(const std::string& name) {
    GameSound* sound = TInstances::GetInstance().sound;
    int id = SoundByName(name);
    if (sound && id >= 0) sound->StopLoop(SoundId::Id(id));
}

void DeviceHost::WriteConsole(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
