/*
 * Checks platform::IsStandardMidiFile against well-formed and broken byte images. Valid files come
 * from the miditest helpers. Broken ones patch a single header byte of a short tune, cut the tune
 * short, or replace the track's events with a hand-written list through WithEvents. Each case only
 * states whether the bytes must be accepted.
 */
#include "platform/StandardMidiFile.h"

#include "MidiWriter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using miditest::MidiWriter;

constexpr size_t kTrackStart = 22; // header chunk (14) + track chunk header (8)

// Writes the track chunk's 32-bit length big-endian at bytes 18 to 21, after the 14-byte header
// chunk and the 4-byte track tag.
void SetTrackLength(std::vector<uint8_t>& file, uint32_t length) {
    for (int i = 0; i < 4; ++i)
        file[18 + i] = uint8_t(length >> (24 - 8 * i));
}

// Takes the file by value, so each case patches its own copy of the tune.
std::vector<uint8_t> WithHeaderByte(std::vector<uint8_t> file, size_t offset, uint8_t value) {
    file[offset] = value;
    return file;
}

// Replaces the track's events, keeping its header right.
std::vector<uint8_t> WithEvents(std::initializer_list<uint8_t> events) {
    // Keeps only the header chunk and the track chunk header of a default writer's file and puts
    // the events after them.
    std::vector<uint8_t> file = MidiWriter().Bytes();
    file.resize(kTrackStart);
    file.insert(file.end(), events);
    SetTrackLength(file, uint32_t(events.size()));
    return file;
}

TEST(StandardMidiFile, AcceptsWellFormedFilesAndRefusesBrokenOnes) {
    // The header's length, format and track count are big-endian; the cases below patch their low
    // bytes at offsets 7, 9 and 11.
    const std::vector<uint8_t> tune = miditest::ShortTune();
    struct Case {
        const char* name;
        std::function<std::vector<uint8_t>()> make;
        bool valid;
    } cases[] = {
        {"a short tune", [&] { return tune; }, true},
        {"running status, sysex and meta events",
         [] {
             // A note-on, then a second note by running status after a delta of 0x10, a two-byte
             // sysex, a three-byte tempo meta event, and end of track.
             return WithEvents({0x00, 0x90, 60,   100,  0x10, 64,   100,  0x00,
                                0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xFF, 0x51, 0x03,
                                0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00});
         },
         true},
        {"format 1 with an unknown chunk between tracks",
         [&] {
             std::vector<uint8_t> file = tune;
             // This declares format 1 with two tracks. The second track is the tune's track chunk,
             // copied from byte 14 and placed after an unknown chunk with two data bytes.
             file[9] = 1;
             file[11] = 2;
             file.insert(file.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 2, 0xAB, 0xCD});
             file.insert(file.end(), tune.begin() + 14, tune.end());
             return file;
         },
         true},
        {"an empty file", [] { return std::vector<uint8_t>(); }, false},
        {"a RIFF music segment", [] { return miditest::SegmentFile(); }, false},
        {"header chunk shorter than 6 bytes", [&] { return WithHeaderByte(tune, 7, 4); }, false},
        {"format 3", [&] { return WithHeaderByte(tune, 9, 3); }, false},
        {"no tracks declared", [&] { return WithHeaderByte(tune, 11, 0); }, false},
        {"fewer tracks than declared", [&] { return WithHeaderByte(tune, 11, 2); }, false},
        {"track longer than the file",
         [&] {
             std::vector<uint8_t> file = tune;
             // Dropping the last 3 bytes leaves the track's declared length running past the end
             // of the file.
             file.resize(file.size() - 3);
             return file;
         },
         false},
        {"event cut off by the track's end",
         [] {
             // The note-on loses its velocity byte because the track ends first.
             return WithEvents({0x00, 0x90, 60});
         },
         false},
        {"running status with no status yet",
         [] {
             return WithEvents({0x00, 60, 100});
         },
         false},
        {"delta time of five bytes",
         [] {
             // A delta time takes at most four bytes, but here four bytes with the continuation
             // bit set are followed by a fifth.
             return WithEvents({0x81, 0x81, 0x81, 0x81, 0x01, 0xC0, 0x00});
         },
         false},
        {"meta event longer than the track",
         [] {
             // The meta event declares 0x7F data bytes, but only one follows before the track
             // ends.
             return WithEvents({0x00, 0xFF, 0x01, 0x7F, 'a'});
         },
         false},
        {"data byte with the status bit set",
         [] {
             return WithEvents({0x00, 0x90, 0x80, 100});
         },
         false},
        {"system common message",
         [] {
             // 0xF2 starts a system common message, which is refused even though both of its data
             // bytes are present.
             return WithEvents({0x00, 0xF2, 0x00, 0x00});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = c.make();
        EXPECT_EQ(platform::IsStandardMidiFile(bytes.data(), bytes.size()), c.valid);
    }
}

} // namespace
