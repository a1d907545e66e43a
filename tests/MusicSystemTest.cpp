/*
 * These tests check MusicSystem against an offline mix of the audio output. Each test runs in its
 * own scratch music directory that holds song.mid, with the music system already started. Load
 * hands out slot numbers: it reuses freed slots first and grows the table by 10 when it is full.
 * Playback is judged by the root-mean-square level of mixed frames. Further tests cover starting
 * and ending the system, and what happens when the sound font chosen through TARNWICK_SOUNDFONT
 * cannot be used.
 */
#include "audio/MusicSystem.h"

#include "AudioTestSupport.h"
#include "MidiWriter.h"
#include "NonRegularFiles.h"

#include <cmath>
#include <cstdlib>

namespace {

using audiotest::OfflineAudio;

// Music names are looked up in the current directory, so each test works in
// its own scratch directory.
class MusicSystemTest : public OfflineAudio {
  protected:
    void SetUp() override {
        OfflineAudio::SetUp();
        std::filesystem::create_directory(dir.path / "music");
        inMusic = std::make_unique<audiotest::WorkingDirectory>(dir.File("music"));
        ASSERT_TRUE(inMusic->entered);
        // The directory is entered first because song.mid is written by a relative name; Init
        // comes after the file exists.
        audiotest::WriteBytes("song.mid", miditest::ShortTune());
        ASSERT_TRUE(MusicSystem::Init());
    }
    void TearDown() override {
        // The working directory is restored before the base fixture tears down.
        inMusic.reset();
        OfflineAudio::TearDown();
    }

    // Root-mean-square level of a stretch of the mix.
    static double Level(uint32_t frames) {
        // Mix advances the output, so each Level call measures the next stretch and consumes it.
        std::vector<int16_t> mix = Mix(frames);
        double sum = 0;
        for (int16_t s : mix)
            sum += double(s) * s;
        return std::sqrt(sum / double(mix.size()));
    }

    std::unique_ptr<audiotest::WorkingDirectory> inMusic;
};

// Slots come out 0, 1, 2. Slot 1 is then freed, so the next load takes 1 again before the new slot
// 3 is opened.
TEST_F(MusicSystemTest, SlotsAreReusedBeforeTheTableGrows) {
    EXPECT_EQ(MusicSystem::Load("song.mid"), 0);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 1);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 2);
    EXPECT_TRUE(MusicSystem::Unload(1));
    EXPECT_EQ(MusicSystem::numFree, 1);
    // Unloading a slot that is already free still returns true, and it does not count the slot
    // twice in numFree.
    EXPECT_TRUE(MusicSystem::Unload(1)) << "a free slot";
    EXPECT_EQ(MusicSystem::numFree, 1);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 1);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 3);
    for (int32_t slot = 4; slot < 10; ++slot)
        EXPECT_EQ(MusicSystem::Load("song.mid"), slot);
    EXPECT_EQ(MusicSystem::maxSegments, 10);
    // The eleventh slot no longer fits in a table of 10, so the table doubles to 20.
    EXPECT_EQ(MusicSystem::Load("song.mid"), 10);
    EXPECT_EQ(MusicSystem::maxSegments, 20);
    EXPECT_EQ(MusicSystem::segments[10].state, MUSIC_LOADED);

    EXPECT_FALSE(MusicSystem::Unload(-1));
    EXPECT_FALSE(MusicSystem::Unload(20));
    // UnloadAll shrinks the table back to 10 and empties it, so the next load is given slot 0
    // again.
    EXPECT_TRUE(MusicSystem::UnloadAll());
    EXPECT_EQ(MusicSystem::maxSegments, 10);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 0);
}

TEST_F(MusicSystemTest, LoadsMidiFilesByRelativeOrAbsoluteNameAndRefusesTheRest) {
    audiotest::WriteBytes(dir.File("outside.mid"), miditest::ShortTune());
    std::filesystem::create_directory("tunes");
    audiotest::WriteBytes("tunes/inner.mid", miditest::ShortTune());
    std::vector<uint8_t> truncated = miditest::ShortTune();
    truncated.resize(truncated.size() - 5);
    audiotest::WriteBytes("truncated.mid", truncated);
    audiotest::WriteBytes("segment.sgt", miditest::SegmentFile());
    ASSERT_TRUE(audiotest::RunSox("-r 8000 -n -r 8000 sound.wav synth 100s sine 440"));

    // The refused names are a missing file, one outside the directory, a truncated file, a segment
    // file, a WAV file, a directory and an empty name. numSegments stays 0, so a failed load never
    // takes a slot.
    for (const char* name : {"missing.mid", "../missing.mid", "truncated.mid", "segment.sgt",
                             "sound.wav", "tunes", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MusicSystem::Load(name), -1);
        EXPECT_EQ(MusicSystem::numSegments, 0);
    }
    // Names resolve against the current directory, climbing out of it too; an
    // absolute name stands as it is.
    const std::string absolute = dir.File("outside.mid");
    int32_t slot = 0;
    // Every one of these loads, taking slots 0 to 4 in order.
    for (const char* name : {"tunes/inner.mid", "./song.mid", "../outside.mid",
                             "tunes/../../outside.mid", absolute.c_str()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(MusicSystem::Load(name), slot++);
    }
}

// A named pipe used to hang the load for ever.
TEST_F(MusicSystemTest, PiecesThatAreNoRegularFilesFailAtOnce) {
    for (const NonRegularFile& file : MakeNonRegularFiles(".", ".mid")) {
        SCOPED_TRACE(file.what);
        // substr(2) drops the first two characters of each path before loading.
        EXPECT_EQ(MusicSystem::Load(file.path.substr(2).c_str()), -1);
        EXPECT_EQ(MusicSystem::numSegments, 0);
    }
}

TEST_F(MusicSystemTest, PlayingSoundsAndStoppingSilencesAtOnce) {
    int32_t slot = MusicSystem::Load("song.mid");
    ASSERT_EQ(slot, 0);
    // At the 44100 frames per second used in this file, 4410 frames is 0.1 s; any sound would be
    // far above an RMS of 1.
    EXPECT_LT(Level(4410), 1.0) << "nothing plays before Play";
    ASSERT_TRUE(MusicSystem::Play(slot, true));
    EXPECT_TRUE(MusicSystem::IsPlaying(slot));
    EXPECT_GT(Level(22050), 100.0);
    EXPECT_TRUE(MusicSystem::Stop(slot));
    EXPECT_FALSE(MusicSystem::IsPlaying(slot));
    // Notes end at once; only a short reverberation tail may remain.
    Mix(22050);
    EXPECT_LT(Level(4410), 1.0);
    EXPECT_FALSE(MusicSystem::Play(5, false)) << "an empty slot";
    EXPECT_FALSE(MusicSystem::Stop(-1));
}

TEST_F(MusicSystemTest, PieceEndsUnlessLooping) {
    int32_t once = MusicSystem::Load("song.mid");
    int32_t looped = MusicSystem::Load("song.mid");
    ASSERT_TRUE(MusicSystem::Play(once, false));
    // The player waits for the last notes to die away before it reports the end.
    Mix(8 * 44100);
    EXPECT_FALSE(MusicSystem::IsPlaying(once));

    ASSERT_TRUE(MusicSystem::Play(looped, true));
    Mix(8 * 44100);
    EXPECT_TRUE(MusicSystem::IsPlaying(looped));
    EXPECT_GT(Level(22050), 100.0);
    // Unloading what plays stops it first.
    EXPECT_TRUE(MusicSystem::Unload(looped));
    EXPECT_FALSE(MusicSystem::IsPlaying(looped));
}

TEST_F(MusicSystemTest, StartsTheSoundSystemWhenNeededAndShutsDownOnce) {
    // Both systems are ended so that Init has to start the sound system itself.
    MusicSystem::End();
    SoundSystem::End();
    ASSERT_TRUE(MusicSystem::Init());
    EXPECT_NE(SoundSystem::directSound, nullptr);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 0);
    EXPECT_TRUE(MusicSystem::Shutdown());
    EXPECT_FALSE(MusicSystem::Shutdown());
    EXPECT_EQ(MusicSystem::Load("song.mid"), -1) << "no loader after shutdown";
}

TEST_F(MusicSystemTest, FailsToStartOnlyWithoutItsSynthesizer) {
    MusicSystem::End();
    // The music object fails to be created during this one Init call only.
    platform::SetStartupFailure(platform::StartupStep::CreateMusic, true);
    EXPECT_FALSE(MusicSystem::Init());
    platform::ClearStartupFailures();
    EXPECT_TRUE(MusicSystem::Init());
    EXPECT_EQ(MusicSystem::MissingSoundFont(), nullptr);
}

TEST_F(MusicSystemTest, WithoutAUsableSoundFontMusicStartsButNothingLoads) {
    // The file has a RIFF header that declares the sfbk form but carries no data.
    audiotest::WriteBytes(dir.File("broken.sf2"),
                          {'R', 'I', 'F', 'F', 4, 0, 0, 0, 's', 'f', 'b', 'k'});
    // The three cases are a missing file, a malformed file and a directory.
    for (const std::string& soundFont :
         {dir.File("missing.sf2"), dir.File("broken.sf2"), dir.path.string()}) {
        SCOPED_TRACE(soundFont);
        MusicSystem::End();
        setenv("TARNWICK_SOUNDFONT", soundFont.c_str(), 1);
        // Standard error is captured around Init so the test can require that no library prints to
        // it.
        testing::internal::CaptureStderr();
        bool started = MusicSystem::Init();
        std::string said = testing::internal::GetCapturedStderr();
        unsetenv("TARNWICK_SOUNDFONT");
        ASSERT_TRUE(started);
        EXPECT_EQ(said, "") << "the libraries keep quiet";
        ASSERT_NE(MusicSystem::MissingSoundFont(), nullptr);
        EXPECT_EQ(std::string(MusicSystem::MissingSoundFont()), soundFont);
        EXPECT_EQ(MusicSystem::Load("song.mid"), -1);
        EXPECT_FALSE(MusicSystem::Play(0, false));
    }
    // With the variable unset, Init finds a usable sound font and loading works again from slot 0.
    MusicSystem::End();
    ASSERT_TRUE(MusicSystem::Init());
    EXPECT_EQ(MusicSystem::MissingSoundFont(), nullptr);
    EXPECT_EQ(MusicSystem::Load("song.mid"), 0);
}

} // namespace
