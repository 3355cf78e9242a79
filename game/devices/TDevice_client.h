#pragma once

#include <utility>
#include <vector>

// A second base of the devices that hold clients (order counters, client
// places, tables): places with the client index in each, and an occupied count.
class TDevice_client {
public:
    virtual ~TDevice_client() = 0;

    // n free places; the occupied count stays as it is.
    void SetCapacity(int n);
    // Both clamp to 0..capacity instead of failing.
    void TakePlace();
    void ReleasePlace();

    std::vector<std::pair<int, int>> placePositions;
    std::vector<int> places; // client index, -1 free
    int occupied = 0;
    int capacity = 0;
};
