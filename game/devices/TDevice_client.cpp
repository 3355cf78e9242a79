#include "game/devices/TDevice_client.h"

#include <cstddef>

TDevice_client::~TDevice_client() = default;

void TDevice_client::SetCapacity(int n) {
    capacity = n;
    places.assign(std::size_t(n > 0 ? n : 0), -1);
}

void TDevice_client::TakePlace() {
    if (occupied < capacity) ++occupied;
}

void TDevice_client::ReleasePlace() {
    if (occupied > 0) --occupied;
}
