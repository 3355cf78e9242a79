#include "game/devices/Tables_manager.h"

#include <algorithm>

#include "engine/graphics/Image.h"
#include "game/data/TXML_params.h"
#include "game/devices/Table.h"
#include "game/devices/DeviceHost.h"

void Tables_manager::sZones::OnClick() {
    if (Table* table = owner.GetTable(indexInManager)) table->OnClick();
}

void Tables_manager::sZones::OnDrop() {
    if (Table* table = owner.GetTable(indexInManager)) table->OnDrop();
}

void Tables_manager::sZones::OnMouseOver() {
    if (Table* table = owner.GetTable(indexInManager)) table->OnMouseOver();
}

Tables_manager::Tables_manager() = default;

Tables_manager::~Tables_manager() = default;

void Tables_manager::CreateTables() {
    for (int n = 0; n < kTables; ++n) CreateTable();
}

void Tables_manager::CreateTable() {
    const int n = TableCount();
    auto table = std::make_unique<Table>();
    table->Init(n);
    tables.push_back(std::move(table));
    auto zone = std::make_unique<sZones>(*this);
    zone->indexInManager = n;
    if (const TXML_params* params = zone->parameters) {
        const DevicePlacement& p = params->Tables.Table_Zone.At(n);
        zone->PlaceAt(p);
    }
    zones.push_back(std::move(zone));
}

void Tables_manager::Destroy() {
    zones.clear();
    tables.clear();
}

int Tables_manager::GetTablesLevel() {
    const Table* first = GetTable(0);
    return first ? first->deviceLevel : 0;
}

void Tables_manager::SetTablesLevel(int value) {
    if (Table* first = GetTable(0)) first->deviceLevel = value;
}

Table* Tables_manager::GetTable(int n) { return n >= 0 && n < TableCount() ? tables[size_t(n)].get() : nullptr; }

void Tables_manager::Update() {
    for (auto& table : tables) table->Update();
}

void Tables_manager::UpdateF(float dt) {
    for (auto& table : tables) table->UpdateF(dt);
}

void Tables_manager::CollectDrawables(std::vector<Object*>& list) {
    for (auto& table : tables) {
        list.push_back(table->chair1.get());
        list.push_back(table->chair3.get());
        list.push_back(table.get());
    }
    for (auto& zone : zones) list.push_back(zone.get());
}

void Tables_manager::LoadStageImages(bool preview) {
    const Table* first = GetTable(0);
    const int variant = preview || (first && first->deviceLevel >= 1) ? 2 : 1;
    for (auto& table : tables) table->LoadLook(variant);
}

void Tables_manager::StartPreview() {
    Table* first = GetTable(0);
    if (!first) return;
    first->upgradePreview = true;
    LoadStageImages(true);
}

void Tables_manager::EndPreview() {
    Table* first = GetTable(0);
    if (!first || !first->upgradePreview) return;
    first->upgradePreview = false;
    LoadStageImages(false);
}

bool Tables_manager::TableUsable(int n) {
    const Table* table = GetTable(n);
    return table && table->free && !table->dishesLeft;
}

bool Tables_manager::TableHasTip(int n) {
    const Table* table = GetTable(n);
    return table && table->tipShown;
}

void Tables_manager::TableNextSeat(int n, float& x, float& y) {
    const Table* table = GetTable(n);
    if (!table || table->placePositions.empty()) return;
    const size_t slot = std::min(size_t(std::max(table->occupied, 0)), table->placePositions.size() - 1);
    x = float(table->placePositions[slot].first), y = float(table->placePositions[slot].second);
}

void Tables_manager::TakeTable(int n, int side) {
    Table* table = GetTable(n);
    if (!table) return;
    table->free = false;
    table->seatSide = side == 2 ? 3 : 1;
}

void Tables_manager::ShowFood(int n, int side, const Kivo::SharedImageRef& hands, int rows, int cols, int delay,
                              float handX, float handY, float scale, float chairX, float chairY) {
    Table* table = GetTable(n);
    if (!table) return;
    table->eatingImage = hands;
    if (Kivo::Image* image = table->eatingImage.GetImage()) image->mNumRows = std::max(rows, 1), image->mNumCols = std::max(cols, 1);
    table->eatingCelDelay = delay;
    table->eatingCel = table->eatingCelTimer = 0;
    table->eatingX = int(handX), table->eatingY = int(handY);
    table->eatingScale = scale;
    table->seatSide = side == 3 ? 3 : 1;
    table->eatingShown = true;
    table->halfEaten = false;
    Table::sChair* chair = table->Chair(table->seatSide);
    chair->x = chairX, chair->y = chairY;
}

bool Tables_manager::IsFoodShown(int n) {
    const Table* table = GetTable(n);
    return table && table->eatingShown;
}

void Tables_manager::ClearTip(int n) {
    Table* table = GetTable(n);
    if (!table || !table->tipShown) return;
    table->tipShown = table->twinkling = false;
    table->showCounter = table->tipAlpha = table->twinkles = 0;
    table->alphaDirection = 1;
}

void Tables_manager::ShowHalfEaten(int n) {
    if (Table* table = GetTable(n)) table->halfEaten = table->eatingShown;
}

void Tables_manager::FreeTable(int n) {
    Table* table = GetTable(n);
    if (!table) return;
    table->free = true;
    table->eatingShown = false;
    table->halfEaten = false;
    table->ReleasePlace();
    table->RollMiniBonus();
    table->ResetChairs();
}
