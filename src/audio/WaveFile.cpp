/*
 * Finds the format record and the sample bytes of a PCM WAV file that is held whole in memory. The
 * file's declared sizes are clamped to the bytes that are actually there, and chunks are walked
 * using their even-padded lengths. The samples pointer points into the caller's bytes, so those
 * bytes must outlive its use.
 */
#include "audio/WaveFile.h"

#include <algorithm>
#include <cstring>

namespace {

// A chunk header is a 4-byte id followed by a 4-byte little-endian length.
constexpr size_t kChunkHeaderBytes = 8;
// The format record without its trailing extra-size field.
constexpr uint32_t kBasicFormatBytes = 16;

// Built byte by byte, so the result does not depend on the host's byte order.
uint16_t Little16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

uint32_t Little32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// RIFF pads every chunk to an even length.
uint64_t PaddedChunkEnd(size_t offset, uint32_t length) {
    // Example: a chunk at offset 12 with length 17 ends at 12 + 8 + 17 + 1 = 38. The sum is 64-bit
    // so a length near UINT32_MAX cannot wrap.
    return uint64_t(offset) + kChunkHeaderBytes + length + (length & 1);
}

} // namespace

bool WaveFile::Parse(const uint8_t* data, size_t size) {
    // Cleared first so a failed parse leaves no pointer into earlier data.
    samples = nullptr;
    sampleBytes = 0;
    if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    // The declared RIFF size plus its 8-byte header, limited to the buffer: a declared 1000 in a
    // 500-byte buffer gives 500.
    const size_t riffEnd = size_t(std::min<uint64_t>(8 + uint64_t(Little32(data + 4)), size));

    // The format chunk must come first.
    size_t offset = 12;
    if (riffEnd < offset + kChunkHeaderBytes || std::memcmp(data + offset, "fmt ", 4) != 0)
        return false;
    const uint32_t formatLength = Little32(data + offset + 4);
    const size_t formatAvailable =
        std::min<size_t>(formatLength, riffEnd - offset - kChunkHeaderBytes);
    if (formatAvailable < kBasicFormatBytes)
        return false;
    const uint8_t* f = data + offset + kChunkHeaderBytes;
    format.formatTag = Little16(f);
    format.channels = Little16(f + 2);
    format.samplesPerSec = Little32(f + 4);
    format.avgBytesPerSec = Little32(f + 8);
    format.blockAlign = Little16(f + 12);
    format.bitsPerSample = Little16(f + 14);
    // Plain PCM files usually stop before the extra-size field; then it is 0.
    format.extraSize = formatAvailable >= kBasicFormatBytes + 2 ? Little16(f + 16) : 0;
    if (format.formatTag != platform::WAVE_FORMAT_PCM)
        return false;

    // Steps past the declared fmt length even when it runs past riffEnd; the loop test then stops
    // the walk.
    uint64_t next = PaddedChunkEnd(offset, formatLength);
    // The whole header must fit before its id and length are read.
    while (next + kChunkHeaderBytes <= riffEnd) {
        offset = size_t(next);
        const uint32_t length = Little32(data + offset + 4);
        if (std::memcmp(data + offset, "data", 4) == 0) {
            samples = data + offset + kChunkHeaderBytes;
            // A data chunk declared longer than what remains yields only the bytes up to riffEnd.
            sampleBytes = uint32_t(std::min<size_t>(length, riffEnd - offset - kChunkHeaderBytes));
            return true;
        }
        next = PaddedChunkEnd(offset, length);
    }
    return false;
}
