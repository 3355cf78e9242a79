#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Kivo::Test {

struct PakEntry {
    std::string name;
    std::string bytes;
    uint64_t time = 0; // FILETIME ticks
};

// The plain (unscrambled) bytes of an archive holding the entries in order.
std::string PlainPak(const std::vector<PakEntry>& entries);
// Every byte combined with the scrambling byte, as archives are stored.
std::string Scramble(std::string bytes);
// Scramble(PlainPak(entries)).
std::string BuildPak(const std::vector<PakEntry>& entries);

} // namespace Kivo::Test
