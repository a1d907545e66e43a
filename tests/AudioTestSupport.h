#pragma once

// Shared by the sound and music tests: a scratch directory, sox-made WAV
// files and a sound system mixing offline.

#include "audio/MusicSystem.h"
#include "audio/SoundSystem.h"
#include "platform/AudioDevice.h"
#include "platform/StartupFaults.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace audiotest {

inline bool RunSox(const std::string& arguments) {
    return std::system(("sox -q " + arguments + " 2>/dev/null").c_str()) == 0;
}

inline std::vector<uint8_t> ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void PutLittle32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = uint8_t(value >> (8 * i));
}

// Inserts a chunk with the given payload (padded to even) and keeps the RIFF
// size right, the way a tagging tool would.
inline void InsertChunk(std::vector<uint8_t>& wav, size_t offset, const char* id,
                        const std::string& payload) {
    std::vector<uint8_t> chunk(id, id + 4);
    chunk.resize(8);
    PutLittle32(chunk, 4, uint32_t(payload.size()));
    chunk.insert(chunk.end(), payload.begin(), payload.end());
    if (payload.size() % 2)
        chunk.push_back(0);
    wav.insert(wav.begin() + std::ptrdiff_t(offset), chunk.begin(), chunk.end());
    PutLittle32(wav, 4, uint32_t(wav.size() - 8));
}

// The file's samples as sox itself decodes them, widened to signed 16 bits
// and interleaved by channel.
inline std::vector<int16_t> SoxSamples(const TempDir& dir, const std::string& wav) {
    std::string raw = dir.File("decoded.raw");
    if (!RunSox("'" + wav + "' -t raw -e signed-integer -b 16 -L '" + raw + "'"))
        return {};
    std::vector<uint8_t> bytes = ReadBytes(raw);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

// Makes a directory current for as long as it lives, then goes back.
class WorkingDirectory {
  public:
    explicit WorkingDirectory(const std::string& directory) {
        char cwd[4096];
        if (getcwd(cwd, sizeof(cwd)))
            previous = cwd;
        entered = chdir(directory.c_str()) == 0;
    }
    ~WorkingDirectory() {
        if (!previous.empty() && chdir(previous.c_str()) != 0)
            ADD_FAILURE() << "cannot return to " << previous;
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    bool entered = false;

  private:
    std::string previous;
};

// Every test starts with a sound system whose output is mixed only on request.
class OfflineAudio : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::AudioDevice::offline = true;
        ASSERT_TRUE(SoundSystem::Init());
    }
    void TearDown() override {
        MusicSystem::End();
        SoundSystem::End();
        platform::AudioDevice::offline = false;
        platform::ClearStartupFailures();
    }

    // The next frames of the mix, interleaved left/right.
    static std::vector<int16_t> Mix(uint32_t frames) {
        std::vector<int16_t> out(2 * size_t(frames));
        EXPECT_TRUE(SoundSystem::directSound->RenderOffline(out.data(), frames));
        return out;
    }

    TempDir dir;
};

} // namespace audiotest
