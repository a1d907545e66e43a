/*
 * Checks bytes for a well-formed standard MIDI file without allocating. IsStandardMidiFile reads
 * the fixed header, then walks the chunks that follow, handing each "MTrk" body to a TrackReader.
 * The TrackReader steps event by event with a cursor that only moves forward and is bounds-checked
 * before every read, so no event may run past its chunk.
 */
#include "platform/StandardMidiFile.h"

#include <cstring>

namespace platform {

namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

uint16_t BigEndian16(const uint8_t* p) {
    return uint16_t(p[0] << 8 | p[1]);
}

// Reads events from one track chunk, never past its end.
class TrackReader {
  public:
    TrackReader(const uint8_t* data, size_t size) : p(data), end(data + size) {}

    // Each event is a variable-length delta time, a status byte (or running status), then a body
    // whose length depends on the status. A track is valid if it reaches an end-of-track meta
    // event or if its bytes run out exactly between events.
    bool Valid() {
        uint8_t runningStatus = 0;
        while (p < end) {
            uint32_t delta;
            if (!ReadVariable(delta) || p >= end)
                return false;
            uint8_t status = *p;
            // A byte with its top bit clear is the first data byte of an event that reuses the
            // previous channel status; before any channel status it cannot be read.
            if (status & 0x80)
                ++p;
            else if (runningStatus == 0)
                return false;
            else
                status = runningStatus;

            if (status == 0xFF) {
                uint8_t type;
                if (!ReadByte(type) || type & 0x80 || !SkipVariableBlock())
                    return false;
                if (type == 0x2F)
                    return true; // end of track; what follows is never read
                // Meta and system-exclusive events cancel running status, so a data byte straight
                // after one is rejected.
                runningStatus = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                if (!SkipVariableBlock())
                    return false;
                runningStatus = 0;
            } else if (status >= 0xF0) {
                return false; // real-time and common messages have no place in a file
            } else {
                runningStatus = status;
                // The mask matches 0xC0 to 0xDF, program change and channel pressure, which carry
                // one data byte; every other channel message carries two.
                int dataBytes = (status & 0xE0) == 0xC0 ? 1 : 2;
                for (int i = 0; i < dataBytes; ++i) {
                    uint8_t value;
                    if (!ReadByte(value) || value & 0x80)
                        return false;
                }
            }
        }
        return true;
    }

  private:
    bool ReadByte(uint8_t& value) {
        if (p >= end)
            return false;
        value = *p++;
        return true;
    }

    // At most four bytes, as the file format allows.
    bool ReadVariable(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t byte;
            if (!ReadByte(byte))
                return false;
            // Seven bits per byte, high bits first: 0x81 0x00 gives 1 << 7 | 0 = 128.
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return true;
        }
        // A fourth byte that still has its continuation bit set makes the quantity too long.
        return false;
    }

    bool SkipVariableBlock() {
        uint32_t length;
        // The length is checked against the bytes left rather than by moving p first, so a huge
        // length can never carry the cursor past end.
        if (!ReadVariable(length) || length > size_t(end - p))
            return false;
        p += length;
        return true;
    }

    const uint8_t* p;
    const uint8_t* end;
};

} // namespace

bool IsStandardMidiFile(const uint8_t* data, size_t size) {
    // 14 bytes is the smallest file: an 8-byte chunk tag and length, plus the 6-byte header body.
    if (!data || size < 14 || std::memcmp(data, "MThd", 4) != 0)
        return false;
    uint32_t headerLength = BigEndian32(data + 4);
    // size is at least 14 here, so size - 8 cannot wrap. A header longer than 6 bytes is allowed,
    // and its extra bytes are skipped.
    if (headerLength < 6 || headerLength > size - 8)
        return false;
    uint16_t format = BigEndian16(data + 8);
    uint16_t tracks = BigEndian16(data + 10);
    uint16_t division = BigEndian16(data + 12);
    if (format > 2 || tracks == 0 || division == 0)
        return false;

    size_t offset = 8 + size_t(headerLength);
    uint32_t found = 0;
    while (found < tracks) {
        // Every step keeps offset <= size, so this subtraction cannot wrap; fewer than 8 bytes
        // left means a declared track is missing.
        if (size - offset < 8)
            return false;
        uint32_t length = BigEndian32(data + offset + 4);
        if (length > size - offset - 8)
            return false;
        // Chunks with other tags are skipped and not counted. Bytes after the last declared track
        // are never examined.
        if (std::memcmp(data + offset, "MTrk", 4) == 0) {
            if (!TrackReader(data + offset + 8, length).Valid())
                return false;
            ++found;
        }
        offset += 8 + size_t(length);
    }
    return true;
}

} // namespace platform
