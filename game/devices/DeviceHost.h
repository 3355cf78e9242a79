#pragma once

// What a placed object asks of the level it stands in. The level implements
// it; objects reach it through their level pointer.
class DeviceHost {
public:
    // Rebuilds the standing objects' draw list after something changed depth.
    virtual void SortBodiesByDepth() = 0;

protected:
    ~DeviceHost() = default;
};
