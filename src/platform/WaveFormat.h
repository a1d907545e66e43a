#pragma once

#include <cstdint>

namespace platform {

// The format record at the start of a WAV file's format chunk, in the order
// and widths the file stores it.
struct WaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSec;
    uint32_t avgBytesPerSec;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint16_t extraSize;
};

constexpr uint16_t WAVE_FORMAT_PCM = 1;

} // namespace platform
