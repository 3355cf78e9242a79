#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/devices/DeviceHost.h"

// The level as a placed object sees it, for tests: scripted fields, the held
// thing and the carried things by id, and a log of what the level would do.
// It answers as the level answers and does nothing the level leaves undone.
// Host is DeviceHost or an interface built on it (the characters' host).
template <class Host>
class DeviceHostFake : public Host {
public:
    struct CarriedThing {
        int item = -1;
        std::vector<int> layers;
        bool sauced = false;
        char kind = 'f';
    };

    void SortBodiesByDepth() override { ++depthSorts; }
    int UpdateCount() override { return updateCount; }
    int Stage() override { return stage; }
    int SurvivalDifficulty() override { return difficulty; }
    bool IsTutorialActive() const override { return tutorial > 0; }
    int TutorialNumber() override { return tutorial > 0 ? tutorial : -1; }
    int TutorialStep() override { return tutorialStep; }
    bool IsUpgradeWindowOpen() override { return upgradeWindowOpen; }
    void AddMoney(int amount) override { log.push_back("money+" + std::to_string(amount)); }
    ParticleManager* Particles() override { return nullptr; }
    void OpenTutorialWindow(int kind) override { log.push_back("window " + std::to_string(kind)); }
    void WriteConsole(const std::string& text) override { log.push_back("console " + text); }
    int ComfortLevel() override { return comfort; }
    Clients_manager* Clients() override { return clients; }
    int SideDishMachineCount() override { return int(sideKinds.size()); }
    int SideDishMachineKind(int n) override { return n >= 0 && size_t(n) < sideKinds.size() ? sideKinds[size_t(n)] : 0; }

    int HeldHandId() override { return held; }
    void SetHeldHandId(int id) override { held = id; }
    char GetHandObjectKind(int id) override { return hands.count(id) ? hands[id].kind : 'n'; }
    int CreateHandObject(char kind, int item) override {
        const int id = nextHand++;
        hands[id] = {item, {}, false, kind};
        return id;
    }
    // The held thing would fly to the device.
    void SendHandObjectTo(TDevice* device) override {
        log.push_back("send " + std::to_string(held));
        sentTo = device;
    }

    int depthSorts = 0;
    int updateCount = 0, stage = 1, difficulty = 0;
    int tutorial = 0, tutorialStep = 0;
    bool upgradeWindowOpen = false;
    int comfort = 0;
    Clients_manager* clients = nullptr;
    std::vector<int> sideKinds;
    std::vector<std::string> log;
    int held = -1, nextHand = 100;
    TDevice* sentTo = nullptr;
    std::map<int, CarriedThing> hands;
};

// The placed objects' own host.
class FakeDeviceHost : public DeviceHostFake<DeviceHost> {};
