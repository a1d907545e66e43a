#pragma once

#include <cstdint>

namespace platform {
class MidiSegment;
}

constexpr uint32_t MUSIC_LOADED = 0x80;

// One slot of the music table; free exactly when `segment` is null.
struct MusicEntry {
    platform::MidiSegment* segment;
    uint32_t reserved;
    uint32_t state;
};
