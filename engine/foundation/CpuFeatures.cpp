#include "engine/foundation/CpuFeatures.h"

namespace Kivo::Cpu {

namespace {

bool DetectAvx2() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_cpu_init(); // may run before the constructors that set the feature bits
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

} // namespace

const bool Detail::gHasAvx2 = DetectAvx2();

} // namespace Kivo::Cpu
