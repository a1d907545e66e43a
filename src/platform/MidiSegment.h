#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// A piece of music ready to play: the bytes of a standard MIDI file that
// passed IsStandardMidiFile.
class MidiSegment {
  public:
    std::vector<uint8_t> bytes;
};

} // namespace platform
