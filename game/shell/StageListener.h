#pragma once

#include <string>

namespace GameTheater {

// Told about the entries it pushed onto the stage. Only OnActorClosed carries
// real work anywhere in the game; the others matter for their calling order.
class StageListener {
public:
    virtual ~StageListener() = default;
    virtual void OnActorAdded(std::string name) { (void)name; }
    virtual void OnActorClosed(std::string name, int code) { (void)name, (void)code; }
    virtual void OnActorUncovered(std::string name, int code) { (void)name, (void)code; }
    virtual void OnActorCovered(std::string name) { (void)name; }
};

} // namespace GameTheater
