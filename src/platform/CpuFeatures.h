#pragma once

#include <cstdlib>

// Whether this processor runs the engine's AVX2 code paths; asked once at
// start-up. TARNWICK_NO_AVX2 in the environment keeps the baseline paths, so
// they can be tested and measured on any machine.
#if defined(__GNUC__) && defined(__x86_64__)
#define TARNWICK_AVX2_PATHS 1
inline const bool kAvx2Run =
    !std::getenv("TARNWICK_NO_AVX2") && (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#endif
