#include "game/characters/Clients_manager.h"

#include <algorithm>

#include "engine/foundation/Common.h"
#include "engine/foundation/MersenneTwister.h"
#include "engine/foundation/XMLParser.h"
#include "game/characters/CharactersHost.h"
#include "game/characters/Client.h"
#include "game/characters/SpreadsheetRows.h"
#include "game/data/TXML_params.h"
#include "game/devices/PlaceClient.h"

namespace {

using Kivo::RandomFloat;
using Kivo::RandomInt;

constexpr const char* kSmilesFolder = "data/images/gfx/chars/clients/smiles/";

const char* ArrivalFile(int mode) {
    return mode == 1 ? "data/properties/clients_survival.xml"
           : mode == 2 ? "data/properties/clients_relax.xml"
                       : "data/properties/clients.xml";
}

const char* OrderFile(int mode) {
    return mode == 1 ? "data/properties/orders_survival.xml"
           : mode == 2 ? "data/properties/orders_relax.xml"
                       : "data/properties/orders.xml";
}

} // namespace

// A client as a client place sees it.
struct Clients_manager::PlaceView final : PlaceClient {
    explicit PlaceView(Client& c) : c(c) {}
    TBody& Body() override { return c; }
    int FindWantedItem(int handId, int sideDishCode) override { return c.FindWantedItem(handId, 0, sideDishCode); }
    bool ReceiveItem(char kind, int slot) override { return c.ReceiveItem(kind, slot); }
    int GetFoodPrice(int handId) override { return c.GetFoodPrice(handId); }
    void SetPayment(int price) override { c.pendingPrice = price; }
    void LaunchCoin(float px, float py) override { c.LaunchCoin(px, py); }
    void TakeCandy() override { c.TakeCandy(); }
    int Patience() const override { return c.patience; }
    void SetDeliveryUnderWay(bool on) override { c.deliveryUnderWay = on; }
    char State() const override { return c.state; }
    int WantedBurger() const override { return c.GetWantedBurger(); }
    std::vector<int> WantedLayers() const override { return c.requiredLayers; }
    std::vector<int> SideItems() const override { return c.sideItems; }
    Client& c;
};

Clients_manager::Clients_manager(CharactersHost& h) : host(h) {}

Clients_manager::~Clients_manager() = default;

void Clients_manager::Init() {
    barAlpha = 255;
    blinkPeriod = 30, blinkCountLimit = 4, blinkTimer = 30, blinkCount = 0;
    previewFlag = shownPreviewPhase = blinkActive = blinkPhase = previewPhase = appliedBlinkPhase = false;
    activeCount = -1;
    for (const char* name : {"down", "middle", "up"}) {
        auto& list = std::string(name) == "down" ? moodDown : std::string(name) == "middle" ? moodMiddle : moodUp;
        const std::string base = std::string(kSmilesFolder) + "smile_" + name;
        list = {host.GetImage(base + "3"), host.GetImage(base + "_1"), host.GetImage(base + "4")};
    }
    const int mode = host.Mode();
    const int level = mode == 1 ? host.SurvivalDifficulty() + 1 : mode == 2 ? 1 : host.PlayLevel();
    LoadLevelLists(level);
    arrivalIndex = arrivalBase = orderIndex = typeCycleIndex = 0;
    tutorialSpawned = false;
    typeCycle.clear();
    for (int i = 0; i < 10; ++i) typeCycle.push_back(i);
    if (host.IsTutorialActive() && host.TutorialNumber() == 1) {
        SpawnClient();
        SpawnTutorialClient(host.TutorialStep());
        host.NextTutorialStep();
        host.ResortDrawLists();
    }
    survivalCounter = survivalStep = 0;
}

void Clients_manager::LoadLevelLists(int level) {
    const std::string root = host.Params().dataRoot;
    const int mode = host.Mode();
    arrivals.clear();
    for (const std::string& cell : SpreadsheetRows::Combine(SpreadsheetRows::ReadLevelRows(root + ArrivalFile(mode), level),
                                                            SpreadsheetRows::Policy::Append)) {
        int value = 0;
        Kivo::StringToInt(cell, &value);
        arrivals.push_back(value);
    }
    orders = SpreadsheetRows::Combine(SpreadsheetRows::ReadLevelRows(root + OrderFile(mode), level),
                                      SpreadsheetRows::Policy::Append);

    Kivo::XMLParser parser;
    if (!parser.OpenFile(root + "data/properties/levels_survival.xml")) return;
    Kivo::XMLElement element;
    while (parser.ReadElement(element)) {
        if (element.mType != Kivo::XMLElementType::StartTag || element.mSection != "Levels_survival" ||
            element.mValue != "Clients")
            continue;
        auto read = [&element](const char* name, int& out) { Kivo::StringToInt(element.mAttributes[name], &out); };
        read("client_index_limit", clientIndexLimit);
        read("smile_delta_time", smileDeltaTime);
        read("smile_time_min", smileTimeMin);
    }
}

void Clients_manager::Update() {
    playingVoices.erase(std::remove_if(playingVoices.begin(), playingVoices.end(),
                                       [this](int id) { return !host.IsSoundPlaying(id); }),
                        playingVoices.end());
    if (!host.IsTutorialActive()) {
        CheckArrival();
    } else if (host.TutorialNumber() == 1) {
        if (host.TutorialStep() == 11) {
            SpawnClient();
            host.NextTutorialStep();
            host.ResortDrawLists();
        }
    } else if (host.TutorialNumber() == 2 || host.TutorialNumber() == 3) {
        if (host.TutorialStep() == 0) {
            if (!tutorialSpawned) {
                tutorialSpawned = true;
                SpawnClient();
                host.ResortDrawLists();
            }
            host.NextTutorialStep();
        }
    }

    int active = 0;
    bool refreshing = false;
    for (size_t i = 0; i < clients.size(); ++i) {
        Client& c = *clients[i];
        if (c.state == 'D') continue;
        if (std::string("dwaex").find(c.state) == std::string::npos) ++active;
        c.Update(int(i));
        if ((previewFlag || refreshing) && (previewPhase != shownPreviewPhase || refreshing)) {
            shownPreviewPhase = previewPhase;
            if (!previewPhase) previewFlag = false;
            refreshing = true;
            c.BuildMoodBubble(true);
        } else if (blinkActive && blinkPhase != appliedBlinkPhase) {
            appliedBlinkPhase = blinkPhase;
            ApplyInteriorPatience(host.ComfortLevel());
        }
    }
    activeCount = active;
    StepMoodPreview();
}

void Clients_manager::UpdateF(float dt) {
    for (auto& c : clients)
        if (c->state != 'D') c->UpdateF(dt);
}

void Clients_manager::CollectDrawables(std::vector<Object*>& list) {
    for (auto& c : clients)
        if (c->state != 'D') list.push_back(c.get());
}

void Clients_manager::CheckArrival() {
    if (arrivals.empty()) return; // a level without arrivals gets no clients
    const int t = host.Clock() - arrivalBase;
    if (t >= arrivals[size_t(arrivalIndex)] * 100) {
        AdvanceArrival();
        SpawnClient();
    }
}

void Clients_manager::AdvanceArrival() {
    if (++arrivalIndex < int(arrivals.size())) return;
    arrivalIndex = host.Mode() == 1 ? int(arrivals.size()) - 1 : 0;
    arrivalBase = host.Clock();
}

Client* Clients_manager::SpawnClient() {
    if (host.IsClientWaiting()) return nullptr;
    const int rand = host.Params().Settings.Clients.rand;
    const int typeCount = host.Params().Clients.Num;
    const bool fixed = rand >= 1 && rand <= typeCount;
    if (!fixed && ListAllowedClientTypes().empty()) return nullptr; // nobody comes at this stage
    clients.push_back(std::make_unique<Client>(host, *this));
    clients.back()->index = int(clients.size()) - 1;
    clients.back()->Load();
    host.ResortDrawLists();
    return clients.back().get();
}

void Clients_manager::SpawnTutorialClient(int step) {
    if (!host.IsTutorialActive() || host.TutorialNumber() != 1 || clients.empty()) return;
    Client& c = *clients.back();
    if (step == 0) {
        c.x = 515, c.y = 124;
        c.thinkTime = 0;
        c.pathX.clear();
        c.pathY.clear();
        c.patience = 0;
        c.streetCounter = 100;
        c.takeaway = true;
        c.StateEnter();
    } else if (step == 2) {
        c.patience = 1;
    }
}

int Clients_manager::CountClientsWalkingToPlace() const {
    int n = 0;
    for (const auto& c : clients)
        if (c->moving && (c->state == 'f' || c->state == 'o')) ++n;
    return n;
}

void Clients_manager::SetAllCharmed(bool on) {
    for (auto& c : clients) c->SetCharmed(on);
}

void Clients_manager::BeginMoodPreview() { previewFlag = previewPhase = true; }

void Clients_manager::EndMoodPreview() { previewPhase = false; }

void Clients_manager::StepMoodPreview() {
    if (!blinkActive || previewFlag) return;
    if (++blinkTimer < blinkPeriod) return;
    blinkTimer = 0;
    blinkPhase = !blinkPhase;
    if (blinkPhase && ++blinkCount >= blinkCountLimit) {
        blinkCount = 0;
        blinkActive = false;
        blinkPhase = false;
    }
}

void Clients_manager::ApplyInteriorPatience(int comfort) {
    for (auto& c : clients) {
        c->heartInterval = c->HeartIntervalFor(comfort);
        c->BuildMoodBubble(true);
    }
}

std::vector<int> Clients_manager::ListAllowedClientTypes() const {
    const TXML_params& p = host.Params();
    const int stage = host.Stage() - 1;
    std::vector<int> types;
    for (int t = 0; t < p.Clients.Num; ++t)
        if (p.Stages.At(t).At(stage) != "-") types.push_back(t);
    return types;
}

int Clients_manager::PickClientType() {
    const std::vector<int> types = ListAllowedClientTypes();
    if (types.empty()) return -1;
    return types[size_t(RandomInt(uint32_t(types.size())))];
}

int Clients_manager::NextCycleType() {
    const std::vector<int> allowed = ListAllowedClientTypes();
    const int count = host.Params().Clients.Num;
    if (allowed.empty() || count <= 0) return -1;
    for (;;) {
        const int t = typeCycleIndex % count;
        typeCycleIndex = (typeCycleIndex + 1) % count;
        if (std::find(allowed.begin(), allowed.end(), t) != allowed.end()) return t;
    }
}

void Clients_manager::NextOrderIndex() {
    if (++orderIndex >= int(orders.size())) orderIndex = 0;
}

std::string Clients_manager::GetOrder(int i) const {
    if (i < 0 || size_t(i) >= orders.size()) return std::string();
    return orders[size_t(i)];
}

void Clients_manager::PlayClientVoice(int soundId) {
    if (int(playingVoices.size()) >= host.Params().Settings.Clients.voices_num) return;
    host.PlaySoundId(soundId);
    playingVoices.push_back(soundId);
}

Kivo::SharedImageRef Clients_manager::MoodImage(char mood, int n) const {
    const auto& list = mood == 'u' ? moodUp : mood == 'm' ? moodMiddle : moodDown;
    if (n < 0 || size_t(n) >= list.size()) return Kivo::SharedImageRef();
    return list[size_t(n)];
}

int Clients_manager::ShortenForSurvival(int interval) {
    if (++survivalCounter >= clientIndexLimit) {
        survivalCounter = 0;
        ++survivalStep;
    }
    return std::max(1, std::max(interval - survivalStep * smileDeltaTime, smileTimeMin));
}

Client* Clients_manager::ClientAt(int index) const {
    if (index < 0 || size_t(index) >= clients.size()) return nullptr;
    return clients[size_t(index)].get();
}

PlaceClient* Clients_manager::PlaceClientAt(int index) {
    Client* client = ClientAt(index);
    if (!client) return nullptr;
    if (size_t(index) >= placeViews.size()) placeViews.resize(size_t(index) + 1);
    auto& view = placeViews[size_t(index)];
    if (!view || &view->c != client) view = std::make_unique<PlaceView>(*client);
    return view.get();
}
