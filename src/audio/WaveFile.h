#pragma once

#include "platform/WaveFormat.h"

#include <cstddef>
#include <cstdint>

// Where the parts of a PCM WAV file lie in its bytes. Sizes written in the
// file are believed only as far as the bytes go: a data chunk cut short by the
// end of the file yields the samples that are there.
class WaveFile {
  public:
    platform::WaveFormat format{};
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;

    // False unless the bytes are a RIFF "WAVE" file whose first chunk is a
    // PCM "fmt " chunk of at least 16 bytes, followed somewhere by "data".
    bool Parse(const uint8_t* data, size_t size);
};
