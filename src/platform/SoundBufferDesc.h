#pragma once

#include "platform/WaveFormat.h"

#include <cstdint>

namespace platform {

// What a sound buffer is created from: its byte count and sample format.
// The flag word is kept for callers that record it; the mixer ignores it,
// since every buffer here takes volume, pan and frequency.
struct SoundBufferDesc {
    uint32_t size;
    uint32_t flags;
    uint32_t bufferBytes;
    uint32_t reserved;
    const WaveFormat* format;
};

constexpr uint32_t SOUND_BUFFER_STATIC = 0x02;
constexpr uint32_t SOUND_BUFFER_SOFTWARE = 0x08;

} // namespace platform
