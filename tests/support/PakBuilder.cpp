#include "tests/support/PakBuilder.h"

#include "engine/foundation/PakInterface.h"

namespace Kivo::Test {

namespace {
void PutLittle32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}
} // namespace

std::string PlainPak(const std::vector<PakEntry>& entries) {
    std::string out;
    PutLittle32(out, kPakSignature);
    PutLittle32(out, kPakVersion);
    for (const PakEntry& entry : entries) {
        out += '\0';
        out += static_cast<char>(entry.name.size());
        out += entry.name;
        PutLittle32(out, static_cast<uint32_t>(entry.bytes.size()));
        PutLittle32(out, static_cast<uint32_t>(entry.time));
        PutLittle32(out, static_cast<uint32_t>(entry.time >> 32));
    }
    out += static_cast<char>(kPakEndFlag);
    for (const PakEntry& entry : entries) out += entry.bytes;
    return out;
}

std::string Scramble(std::string bytes) {
    for (char& c : bytes) c = static_cast<char>(c ^ kPakScrambleByte);
    return bytes;
}

std::string BuildPak(const std::vector<PakEntry>& entries) { return Scramble(PlainPak(entries)); }

} // namespace Kivo::Test
