#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/devices/TDevice.h"
#include "tests/game/play/FakeLevel.h"
#include "tests/support/ImageTestUtil.h"

namespace DeviceTest {

using PlayTest::Trace;

// A carried thing as the devices see it: a device with a food look.
class FakeFood : public HandObject {
public:
    FoodLook look;
    int priority = 0;
    int timer = 0;
};

// The level with the services the devices ask for, logged or scripted.
class HostGame : public TGame {
public:
    explicit HostGame(Trace& trace) : TGame(nullptr), log(trace) {}
    HandObject* FindHandObject(int id) override { return foods.count(id) ? foods[id].get() : nullptr; }
    bool GetFoodLook(int id, FoodLook& out) override {
        if (!foods.count(id)) return false;
        out = foods[id]->look;
        return true;
    }
    char GetHandObjectKind(int id) override { return kinds.count(id) ? kinds[id] : 'n'; }
    int GetHandObjectLook(int id) override { return looks.count(id) ? looks[id] : 0; }
    int CreateHandObject(char kind, int item) override {
        int id = nextId++;
        kinds[id] = kind;
        if (kind == 'f') {
            foods[id] = std::make_unique<FakeFood>();
            foods[id]->look.code = item;
        } else {
            looks[id] = item;
        }
        log.push_back("create " + std::string(1, kind) + " " + std::to_string(item) + " -> " + std::to_string(id));
        return id;
    }
    void SetHandObjectPriority(int id, int priority) override {
        if (foods.count(id)) foods[id]->priority = priority;
    }
    void SendHandObjectTo(TDevice* device) override { log.push_back("send " + std::to_string(device->indexInManager)); }
    int CountFlights() override { return flights; }
    void CountCookedFood(int id) override { log.push_back("cooked " + std::to_string(id)); }
    int StartFoodEffect(int index, float x, float y) override {
        log.push_back("effect " + std::to_string(index) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)));
        return 70 + index;
    }
    void StopFoodEffect(int id) override { log.push_back("stop effect " + std::to_string(id)); }
    int GetHandObjectTimer(int id) override { return foods.count(id) ? foods[id]->timer : 0; }
    void SetHandObjectTimer(int id, int timer) override {
        if (foods.count(id)) foods[id]->timer = timer;
    }
    void SetLayer(int id, int layer) override {
        if (foods.count(id)) foods[id]->look.layers[layer] = true;
    }
    void StartParticles(int emitter, float x, float y, int life) override {
        log.push_back("particles " + std::to_string(emitter) + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                      " " + std::to_string(life));
    }
    void AdvanceTutorial() override { log.push_back("tutorial step"); }
    bool HasBonus(int kind) override { return bonuses.count(kind) > 0; }
    bool IsBonusActive(int kind) override { return activeBonuses.count(kind) > 0; }
    void PlayDeviceSound(const std::string& name) override { log.push_back("sound " + name); }
    void StartSoundLoop(const std::string& name) override { loops.push_back(name); }
    void StopSoundLoop(const std::string& name) override { log.push_back("stop loop " + name); }
    void SortBodiesByDepth() override { log.push_back("sort"); }

    Trace& log;
    int nextId = 0;
    int flights = 0;
    std::map<int, std::unique_ptr<FakeFood>> foods;
    std::map<int, char> kinds;
    std::map<int, int> looks;
    std::map<int, int> bonuses, activeBonuses;
    std::vector<std::string> loops;
};

// A level whose host answers the devices; devices built after Start see it.
class DeviceFixture : public PlayTest::LevelFixture {
public:
    // The parameter record dies with the fixture; no later test may find it.
    ~DeviceFixture() {
        game.reset();
        TInstances::GetInstance().parameters = nullptr;
    }
    HostGame& StartHost() {
        auto made = std::make_unique<HostGame>(trace);
        host = made.get();
        game = std::move(made);
        trace.clear();
        return *host;
    }
    HostGame* host = nullptr;
};

// A device with nothing of its own.
class PlainDevice : public TDevice {};

} // namespace DeviceTest
