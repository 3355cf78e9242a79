#pragma once

// Writes an arrangement as a Standard MIDI File (format 0, 480 ticks a beat).

#include "tools/musicgen/Arranger.h"

#include <cstdint>
#include <vector>

namespace MusicGen {

constexpr int kTicksPerBeat = 480;

// endBeat: where the track ends (past the last note, so the renderer lets it ring).
std::vector<uint8_t> WriteMidi(const Arrangement& arrangement, double tempo, double endBeat);

} // namespace MusicGen
