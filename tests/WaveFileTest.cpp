/*
 * Checks that WaveFile::Parse accepts a RIFF/WAVE byte image only when its chunks are well formed,
 * and that it then reports the PCM sample bytes and format it found. Each case copies one sox-made
 * 16-bit mono file and edits its bytes in place. Parse succeeds or fails on the edited copy, and
 * on success its samples are compared with the untouched original. The chunk offsets below assume
 * sox's fixed 12 + 24 + 8 byte header layout, which the size check in the test enforces first.
 */
#include "audio/WaveFile.h"

#include "AudioTestSupport.h"

#include <cstring>
#include <functional>

namespace {

using audiotest::InsertChunk;
using audiotest::PutLittle32;

// sox writes: RIFF header (12), "fmt " chunk of 16 bytes (24), "data" header (8).
constexpr size_t kFormatChunk = 12;
constexpr size_t kDataChunk = 36;
constexpr uint32_t kSampleBytes = 440; // 220 frames of 16-bit mono

// Runs sox with the same options for the null input and the output file, so the synthesized 220
// samples get the requested rate, width, channels or encoding; an empty vector means sox failed.
std::vector<uint8_t> SoxWave(const TempDir& dir, const std::string& options) {
    std::string file = dir.File("made.wav");
    if (!audiotest::RunSox(options + " -n " + options + " '" + file + "' synth 220s sine 440"))
        return {};
    return audiotest::ReadBytes(file);
}

TEST(WaveFile, ReadsWhatTheChunksHoldAndOnlyThat) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> edit;
        bool parses;
        uint32_t sampleBytes;
    } cases[] = {
        {"plain 16-byte format chunk", [](auto&) {}, true, kSampleBytes},
        {"LIST after the data",
         [](auto& w) { InsertChunk(w, w.size(), "LIST", "INFOICMT\4\0\0\0abc"); }, true,
         kSampleBytes},
        {"odd LIST between format and data is padded",
         [](auto& w) { InsertChunk(w, kDataChunk, "LIST", "INFOx"); }, true, kSampleBytes},
        {"LIST before the format chunk", [](auto& w) { InsertChunk(w, 12, "LIST", "INFO"); }, false,
         0},
        {"18-byte format chunk",
         [](auto& w) {
             // Widens the format body from 16 to 18 bytes by appending two zero bytes, which Parse
             // should read as an extra size of 0, then patches the chunk size at offset 16 and the
             // RIFF size to keep the file consistent.
             w.insert(w.begin() + kDataChunk, {0, 0});
             PutLittle32(w, kFormatChunk + 4, 18);
             PutLittle32(w, 4, uint32_t(w.size() - 8));
         },
         true, kSampleBytes},
        {"format chunk shorter than 16 bytes",
         [](auto& w) {
             // Drops the last two bytes of the format body and declares 14 bytes, too short to
             // hold the fields Parse needs; the RIFF size is left stale on purpose.
             w.erase(w.begin() + kDataChunk - 2, w.begin() + kDataChunk);
             PutLittle32(w, kFormatChunk + 4, 14);
         },
         false, 0},
        {"RIFF size beyond the file", [](auto& w) { PutLittle32(w, 4, 0x7FFFFFF0); }, true,
         kSampleBytes},
        {"data chunk cut short by the end of the file", [](auto& w) { w.resize(w.size() - 100); },
         true, kSampleBytes - 100},
        {"RIFF size cutting the data short",
         [](auto& w) { PutLittle32(w, 4, uint32_t(w.size() - 8 - 40)); }, true, kSampleBytes - 40},
        {"file ends inside the format chunk", [](auto& w) { w.resize(30); }, false, 0},
        {"no data chunk", [](auto& w) { w.resize(kDataChunk); }, false, 0},
        {"not RIFF", [](auto& w) { w[0] = 'X'; }, false, 0},
        {"not WAVE", [](auto& w) { w[8] = 'A'; }, false, 0},
        {"empty", [](auto& w) { w.clear(); }, false, 0},
    };
    TempDir dir;
    const std::vector<uint8_t> original = SoxWave(dir, "-r 22050 -b 16 -c 1");
    // 36 header bytes + 8 data header bytes + 440 samples = 484; if sox's layout differs, every
    // offset used by the edits would be wrong.
    ASSERT_EQ(original.size(), kDataChunk + 8 + kSampleBytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes = original;
        c.edit(bytes);
        WaveFile wave;
        EXPECT_EQ(wave.Parse(bytes.data(), bytes.size()), c.parses);
        if (!c.parses)
            continue;
        EXPECT_EQ(wave.sampleBytes, c.sampleBytes);
        EXPECT_EQ(wave.format.samplesPerSec, 22050u);
        EXPECT_EQ(wave.format.extraSize, 0u);
        ASSERT_NE(wave.samples, nullptr);
        // Samples are compared against the unedited original, so truncating edits must still leave
        // the surviving samples at their offset (e.g. cutting 40 bytes gives the first 400).
        EXPECT_EQ(0, std::memcmp(wave.samples, original.data() + kDataChunk + 8, c.sampleBytes));
    }
}

TEST(WaveFile, RefusesCompressedFormats) {
    TempDir dir;
    // Each encoding produces a valid sox file in a non-PCM format, which Parse is expected to
    // reject outright.
    for (const char* encoding : {"a-law", "ima-adpcm", "mu-law", "ms-adpcm"}) {
        SCOPED_TRACE(encoding);
        std::vector<uint8_t> bytes = SoxWave(dir, std::string("-r 8000 -e ") + encoding);
        ASSERT_FALSE(bytes.empty());
        WaveFile wave;
        EXPECT_FALSE(wave.Parse(bytes.data(), bytes.size()));
    }
}

} // namespace
