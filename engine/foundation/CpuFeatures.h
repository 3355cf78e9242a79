#pragma once

// What the processor offers beyond the x86-64 baseline (which includes SSE2),
// asked once through cpuid. The shipped build targets the baseline; the few
// loops that gain from wider vectors carry a second form compiled for AVX2 and
// pick it here, so one binary runs on any x86-64 and uses what it finds.

namespace Kivo::Cpu {

namespace Detail {
// Set while the program starts; read before that, it says no, which only
// picks the baseline forms.
extern const bool gHasAvx2;
} // namespace Detail

// True where AVX2 is present and enabled by the operating system.
inline bool HasAvx2() { return Detail::gHasAvx2; }

} // namespace Kivo::Cpu
