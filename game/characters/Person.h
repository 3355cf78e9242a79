#pragma once

#include <vector>

#include "game/devices/TBody.h"

class TDevice;

// A waiter the player would steer: it carries up to two things and walks, one
// queued job after the other, to the device clicked last. The level keeps a
// slot for one; nothing in the game fills it.
class Person : public TBody {
public:
    struct Job {
        float x = 0, y = 0;
        bool* done = nullptr; // not owned
    };

    Person();
    ~Person() override;

    void Init();
    void Update() {}
    void UpdateF(float t);
    void Draw(Kivo::Graphics* g) override;
    bool IsFree() const { return firstItem == -1 && secondItem == -1; }
    void AddPathPoint(float px, float py);
    void Enqueue(float px, float py);
    void ClearQueue() { jobs.clear(); }

    bool* currentJob = nullptr; // not owned
    int secondItem = -1, firstItem = -1;
    std::vector<Job> jobs;
    // The device the player clicked last; its position is where the person walks.
    TDevice* clickTarget = nullptr; // not owned
};
