#pragma once

namespace Transitions {

// Told by a transition at the moment the window is fully covered.
class TransitionListener {
public:
    virtual void OnTransitionEnd() {}

protected:
    ~TransitionListener() = default;
};

} // namespace Transitions
