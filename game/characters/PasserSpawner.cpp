#include "game/characters/PasserSpawner.h"

#include <string>

#include "engine/foundation/MersenneTwister.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Passer.h"
#include "game/data/TXML_params.h"

PasserSpawner::PasserSpawner(CharactersHost& h) : host(h) {}

PasserSpawner::~PasserSpawner() = default;

void PasserSpawner::Init() {
    const auto& kinds = host.Params().Passers;
    intervals.assign(size_t(kinds.Size()), -1);
    timers.assign(size_t(kinds.Size()), 0);
    minima.clear(), maxima.clear();
    for (const PasserKind& k : kinds.Items()) minima.push_back(k.freeze_time_a), maxima.push_back(k.freeze_time_b);
    const int n = 2 + Kivo::RandomInt(4);
    const std::vector<int> stageKinds = KindsForCurrentStage();
    for (int i = 0; i < n; ++i) {
        int coin = Kivo::RandomInt(2);
        if (stageKinds.empty()) coin = 1;
        const int kind = coin == 1 ? Passer::kClientSkin : stageKinds[size_t(Kivo::RandomInt(uint32_t(stageKinds.size())))];
        if (Passer* p = Spawn(kind, false)) p->UpdateF(133.0f * float(1 + Kivo::RandomInt(5)));
    }
}

void PasserSpawner::Update() {
    for (auto& p : active) p->Update();
    for (size_t k = 0; k < intervals.size(); ++k) {
        if (++timers[k] <= intervals[k]) continue;
        timers[k] = 0;
        if (intervals[k] != -1) Spawn(int(k), false);
        DrawNextInterval(int(k));
        host.ResortDrawLists();
    }
}

void PasserSpawner::UpdateF(float t) {
    for (size_t i = 0; i < active.size();) {
        if (active[i]->finished) {
            finished.push_back(std::move(active[i]));
            active.erase(active.begin() + long(i));
            continue;
        }
        active[i]->UpdateF(t);
        ++i;
    }
}

void PasserSpawner::CollectDrawables(std::vector<Object*>& list) {
    for (auto& p : active) list.push_back(p.get());
}

bool PasserSpawner::KindWalksAtStage(int kind) const {
    const auto& kinds = host.Params().Passers;
    if (kind < 0 || kind >= kinds.Size()) return false;
    return kinds.At(kind).stages.find(std::to_string(host.Stage())) != std::string::npos;
}

std::vector<int> PasserSpawner::KindsForCurrentStage() const {
    std::vector<int> kinds;
    const auto& list = host.Params().Passers;
    for (int k = 0; k < list.Size(); ++k)
        if (KindWalksAtStage(k) && list.At(k).freeze_time_a < 999990) kinds.push_back(k);
    return kinds;
}

Passer* PasserSpawner::Spawn(int kind, bool promoter) {
    if (kind != Passer::kClientSkin) {
        if (!KindWalksAtStage(kind)) return nullptr;
        // Every lane is driven and no kind walks: nobody can come.
        if (KindHasWheel(kind) && IsWheelerGoing(0) && IsWheelerGoing(1) && RandomPedestrianKind() < 0) return nullptr;
    }
    auto passer = std::make_unique<Passer>(kind);
    passer->level = nullptr;
    passer->depthHost = &host;
    passer->promoter = promoter && kind != Passer::kClientSkin;
    passer->promoterStartX = promoterStartX, passer->promoterStartY = promoterStartY;
    passer->Load(host, *this);
    active.push_back(std::move(passer));
    return active.back().get();
}

void PasserSpawner::RemovePromoter() {
    for (size_t i = 0; i < active.size(); ++i) {
        if (!active[i]->promoter) continue;
        finished.push_back(std::move(active[i]));
        active.erase(active.begin() + long(i));
        return;
    }
}

void PasserSpawner::SetPromoterWalking(bool walking) {
    for (auto& p : active) {
        if (!p->promoter) continue;
        p->shown = walking;
        return;
    }
}

bool PasserSpawner::IsWheelerGoing(int side) const {
    for (const auto& p : active)
        if (p->wheeled && !p->finished && p->side == side) return true;
    return false;
}

bool PasserSpawner::KindHasWheel(int kind) const { return host.Params().Passers.At(kind).auto_ != 0; }

int PasserSpawner::RandomPedestrianKind() const {
    std::vector<int> walkers;
    for (int k = 0; k < host.Params().Passers.Size(); ++k)
        if (!KindHasWheel(k)) walkers.push_back(k);
    if (walkers.empty()) return -1;
    return walkers[size_t(Kivo::RandomInt(uint32_t(walkers.size())))];
}

void PasserSpawner::DrawNextInterval(int kind) {
    const size_t k = size_t(kind);
    intervals[k] = int(float(minima[k]) + float(maxima[k] - minima[k]) * Kivo::RandomFloat(1.0f));
}
