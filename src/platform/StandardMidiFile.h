#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Whether the bytes are a well-formed standard MIDI file: an "MThd" header of
// format 0, 1 or 2 followed by at least as many complete "MTrk" chunks as it
// declares, each made of complete, valid events. Other chunks are skipped.
// Music files of other kinds (RIFF segments among them) are not.
bool IsStandardMidiFile(const uint8_t* data, size_t size);

} // namespace platform
