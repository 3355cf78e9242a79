#pragma once

namespace Kivo {

class ScrollListener {
public:
    virtual void ScrollPositionChanged(int id, double position) { (void)id; (void)position; }
};

} // namespace Kivo
