/*
 * Checks Sound against an offline mixer that runs at 44100 frames per second. Each test uses sox
 * to make a short sine WAV, loads and plays it, and compares the mixed output with sox's own
 * decoded samples. OfflineAudio supplies the scratch directory dir and Mix(n), which yields n
 * interleaved stereo frames (2·n samples). The tests cover resampling of each format, the flag
 * bits through Play, Stop and Release, refused files, and volume and pan in hundredths of a
 * decibel. They also cover frequency changes, looping, and duplicates that share one set of
 * samples.
 */
#include "audio/Sound.h"

#include "AudioTestSupport.h"
#include "NonRegularFiles.h"
#include "platform/SoundBuffer.h"

#include <algorithm>
#include <cmath>

namespace {

using audiotest::OfflineAudio;

class SoundTest : public OfflineAudio {
  protected:
    // A sox-made sine of `frames` frames, loud enough to show gain errors.
    std::string MakeWave(const std::string& options, int frames = 300,
                         const std::string& name = "sound.wav") {
        std::string file = dir.File(name);
        // The length carries the s suffix, so it counts samples and every file has exactly
        // `frames` frames whatever its rate; the 440 Hz tone goes to the first channel.
        std::string synth = " synth " + std::to_string(frames) + "s sine 440";
        // Two-channel options get a second 660 Hz tone, so the left and right sides differ and a
        // swapped or merged side shows up in the comparison.
        if (options.find("-c 2") != std::string::npos)
            synth += " sine 660";
        // The same options come before both the null input -n and the output file, so the
        // synthesised signal and the written file share rate, width and channel count. A sox
        // failure is recorded, but the path is still returned.
        EXPECT_TRUE(audiotest::RunSox(options + " -n " + options + " '" + file + "'" + synth));
        return file;
    }
};

// Turns an attenuation in hundredths of a decibel into an amplitude factor, 10^(x/2000): 0 gives
// 1.0, −1500 gives about 0.178 and −3000 about 0.032.
double Gain(int32_t hundredthsOfDb) {
    return std::pow(10.0, hundredthsOfDb / 2000.0);
}

TEST_F(SoundTest, PlaysEachFormatsSamplesAtItsOwnRate) {
    for (int bits : {8, 16})
        for (int channels : {1, 2})
            for (uint32_t rate : {11025u, 22050u, 44100u}) {
                // Walks all 12 combinations of sample width, channel count and rate; the trace
                // names the combination that failed.
                std::string options = "-r " + std::to_string(rate) + " -b " + std::to_string(bits) +
                                      " -c " + std::to_string(channels);
                SCOPED_TRACE(options);
                std::string file = MakeWave(options);
                std::vector<int16_t> samples = audiotest::SoxSamples(dir, file);
                // The reference samples come back as int16_t even for 8-bit files, so at frame
                // boundaries the mixer's widening must match sox's exactly.
                ASSERT_EQ(samples.size(), 300u * channels);

                Sound sound;
                ASSERT_TRUE(sound.Load(file.c_str()));
                EXPECT_EQ(sound.rate, rate);
                // size counts bytes of sample data: 300 frames × channels × bytes per sample, for
                // example 1200 for 16-bit stereo.
                EXPECT_EQ(sound.size, 300u * channels * bits / 8);
                EXPECT_EQ(sound.flags, SOUND_LOADED);
                ASSERT_TRUE(sound.Play(false));

                // This is the number of output frames per source frame: 4 for 11025, 2 for 22050
                // and 1 for 44100.
                const uint32_t stretch = 44100 / rate;
                // The 50 frames past the sound's end let the tail be checked for silence.
                std::vector<int16_t> mix = Mix(300 * stretch + 50);
                // A mono source feeds both output sides from its single channel.
                auto source = [&](uint32_t frame, int side) {
                    return samples[frame * channels + (channels == 2 ? side : 0)];
                };
                for (uint32_t out = 0; out < 300 * stretch; ++out)
                    for (int side = 0; side < 2; ++side) {
                        int16_t played = mix[2 * out + side];
                        uint32_t frame = out / stretch;
                        // An output frame that lands on a source frame must carry that frame
                        // exactly. A frame in between must lie between its two neighbours, which
                        // allows any interpolation but no overshoot. After the last source frame
                        // there is no neighbour, so those in-between frames go unchecked.
                        if (out % stretch == 0) {
                            ASSERT_EQ(played, source(frame, side)) << "frame " << out;
                        } else if (frame + 1 < 300) {
                            int16_t a = source(frame, side), b = source(frame + 1, side);
                            int16_t low = std::min(a, b), high = std::max(a, b);
                            ASSERT_GE(played, low) << "frame " << out;
                            ASSERT_LE(played, high) << "frame " << out;
                        }
                    }
                // A one-shot sound falls silent at its end.
                for (size_t i = 2 * 300 * stretch; i < mix.size(); ++i)
                    ASSERT_EQ(mix[i], 0);
            }
}

TEST_F(SoundTest, FlagWordsFollowPlayStopAndRelease) {
    Sound sound;
    // Before any Load, Release fails, while Stop on a sound that is not playing still reports
    // success.
    EXPECT_FALSE(sound.Release()) << "never loaded";
    EXPECT_TRUE(sound.Stop()) << "not playing";
    ASSERT_TRUE(sound.Load(MakeWave("-r 22050 -b 16 -c 1").c_str()));
    EXPECT_EQ(sound.rate, 22050u);
    EXPECT_EQ(sound.size, 600u);

    ASSERT_TRUE(sound.Play(true));
    // A looping play sets 0x01 and 0x02 on top of 0x80. Stop clears both and leaves 0x80, and a
    // second Stop changes nothing.
    EXPECT_EQ(sound.flags, 0x83u);
    EXPECT_TRUE(sound.Stop());
    EXPECT_EQ(sound.flags, 0x80u);
    EXPECT_TRUE(sound.Stop());
    EXPECT_EQ(sound.flags, 0x80u);

    // A one-shot play after a looping one reports no loop, and the flags stay
    // as they were when the sound ends by itself.
    ASSERT_TRUE(sound.Play(true));
    ASSERT_TRUE(sound.Play(false));
    // The one-shot Play clears the loop bit left by the looping one, giving 0x81.
    EXPECT_EQ(sound.flags, 0x81u);
    // The sound's 300 frames at 22050 take 600 output frames, so 1000 frames outlast it and the
    // buffer stops by itself. The flags still keep the playing bit.
    Mix(1000);
    EXPECT_FALSE(sound.dsBuffer->IsPlaying());
    EXPECT_EQ(sound.flags, 0x81u);

    // Release zeroes flags, rate and size; after it, both Play and a second Release fail.
    EXPECT_TRUE(sound.Release());
    EXPECT_EQ(sound.flags, 0u);
    EXPECT_EQ(sound.rate, 0u);
    EXPECT_EQ(sound.size, 0u);
    EXPECT_FALSE(sound.Play(false));
    EXPECT_FALSE(sound.Release());
}

TEST_F(SoundTest, RefusedFilesLeaveNothingToPlay) {
    const std::string missing = dir.File("missing.wav");
    // a-law and IMA ADPCM are encodings other than plain PCM. Together with the missing path and
    // the scratch directory itself, they make four paths that Load must refuse.
    const std::string alaw = MakeWave("-r 8000 -e a-law", 300, "alaw.wav");
    const std::string adpcm = MakeWave("-r 8000 -e ima-adpcm", 300, "adpcm.wav");
    for (const std::string& file : {missing, alaw, adpcm, dir.path.string()}) {
        SCOPED_TRACE(file);
        Sound sound;
        EXPECT_FALSE(sound.Load(file.c_str()));
        // Each refusal leaves flags at 0 and no buffer, so Play fails.
        EXPECT_EQ(sound.flags, 0u);
        EXPECT_EQ(sound.dsBuffer, nullptr);
        EXPECT_FALSE(sound.Play(false));
    }
}

// A named pipe used to hang the load for ever.
TEST_F(SoundTest, FilesThatAreNoRegularFilesFailAtOnce) {
    // MakeNonRegularFiles gives paths with a .wav suffix that are not regular files. Load must
    // return false for each one without blocking, and leave flags at 0.
    for (const NonRegularFile& file : MakeNonRegularFiles(dir.path.string(), ".wav")) {
        SCOPED_TRACE(file.what);
        Sound sound;
        EXPECT_FALSE(sound.Load(file.path.c_str()));
        EXPECT_EQ(sound.flags, 0u);
    }
}

TEST_F(SoundTest, PcmTheMixerCannotPlayIsMarkedLoadedButRefusesToPlay) {
    // sox marks 24-bit files as extensible; plain-PCM 24-bit files as other
    // tools write them differ only in the format tag.
    std::string file = MakeWave("-r 22050 -b 24 -c 1");
    std::vector<uint8_t> bytes = audiotest::ReadBytes(file);
    ASSERT_GT(bytes.size(), 22u);
    // Offsets 20 and 21 hold the little-endian WAVE format tag, which follows the fmt chunk
    // header; writing 1 there relabels the 24-bit data as plain PCM.
    bytes[20] = 1;
    bytes[21] = 0;
    audiotest::WriteBytes(file, bytes);
    Sound sound;
    // Such a file is parsed far enough for flags to read SOUND_LOADED, but no buffer is made. Load
    // returns false, Play fails, and Release also returns false.
    EXPECT_FALSE(sound.Load(file.c_str()));
    EXPECT_EQ(sound.flags, SOUND_LOADED);
    EXPECT_EQ(sound.dsBuffer, nullptr);
    EXPECT_FALSE(sound.Play(false));
    EXPECT_FALSE(sound.Release());
}

TEST_F(SoundTest, VolumeAndPanScaleEachSide) {
    std::string file = MakeWave("-r 44100 -b 16 -c 1");
    std::vector<int16_t> samples = audiotest::SoxSamples(dir, file);
    Sound sound;
    ASSERT_TRUE(sound.Load(file.c_str()));
    // Each case sets a volume from 0 to 100 and a pan in hundredths of a decibel, and expects a
    // gain for each side. The attenuations fit (volume − 100) × 30, so 50 gives −1500.
    struct Case {
        int32_t volume, pan;
        int32_t attenuation; // what SetVolume asks of the buffer
        double left, right;
    } cases[] = {
        {100, 0, 0, 1.0, 1.0},
        {50, 0, -1500, Gain(-1500), Gain(-1500)},
        {0, 0, -3000, Gain(-3000), Gain(-3000)},
        {50, -10000, -1500, Gain(-1500), 0.0},
        {50, 10000, -1500, 0.0, Gain(-1500)},
        {50, -600, -1500, Gain(-1500), Gain(-2100)},
        {50, 600, -1500, Gain(-2100), Gain(-1500)},
    };
    // Pan attenuates the opposite side by its magnitude: −600 leaves the left at −1500 and puts
    // the right at −1500 − 600 = −2100, while ±10000 silences a side.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << ", pan " << c.pan);
        ASSERT_TRUE(sound.SetVolume(c.volume));
        EXPECT_EQ(sound.dsBuffer->GetVolume(), c.attenuation);
        ASSERT_TRUE(sound.SetPan(c.pan));
        ASSERT_TRUE(sound.Play(false));
        // The file's 300 frames are at the mixer's own rate, so 300 output frames hold the whole
        // play; the tolerance of 1 covers rounding of the scaled samples.
        std::vector<int16_t> mix = Mix(300);
        for (size_t i = 0; i < 300; ++i) {
            ASSERT_NEAR(mix[2 * i], samples[i] * c.left, 1.0) << i;
            ASSERT_NEAR(mix[2 * i + 1], samples[i] * c.right, 1.0) << i;
        }
    }
    // 120 asks for 600, above full volume: passed on unclamped, refused by
    // the output, and nothing changes. So are values past silence or a side.
    EXPECT_FALSE(sound.SetVolume(120));
    // (−300 − 100) × 30 gives −12000, past the −3000 of volume 0.
    EXPECT_FALSE(sound.SetVolume(-300));
    EXPECT_FALSE(sound.SetPan(10001));
    EXPECT_FALSE(sound.SetPan(-10001));
    // The last case left volume 50 and pan 600, and the four refused calls kept the buffer there.
    EXPECT_EQ(sound.dsBuffer->GetVolume(), -1500);
    EXPECT_EQ(sound.dsBuffer->GetPan(), 600);
}

TEST_F(SoundTest, FrequencyResamplesAndZeroRestoresTheFileRate) {
    std::string file = MakeWave("-r 44100 -b 16 -c 2");
    std::vector<int16_t> samples = audiotest::SoxSamples(dir, file);
    Sound sound;
    ASSERT_TRUE(sound.Load(file.c_str()));

    // At 22050, each of the 300 stereo source frames spans two output frames. So output frame
    // 2·frame, at samples 4·frame and 4·frame + 1, must equal the source frame exactly, and 600
    // output frames cover the whole play.
    ASSERT_TRUE(sound.SetFrequency(22050));
    ASSERT_TRUE(sound.Play(false));
    std::vector<int16_t> slow = Mix(600);
    for (size_t frame = 0; frame < 300; ++frame) {
        ASSERT_EQ(slow[4 * frame], samples[2 * frame]) << frame;
        ASSERT_EQ(slow[4 * frame + 1], samples[2 * frame + 1]) << frame;
    }

    // At 88200 every second source frame is played, so left sample 2k of the output is source
    // sample 4k. After 150 frames, at sample index 300, everything is silent.
    ASSERT_TRUE(sound.SetFrequency(88200));
    ASSERT_TRUE(sound.Play(false));
    std::vector<int16_t> fast = Mix(200);
    for (size_t frame = 0; frame < 150; ++frame)
        ASSERT_EQ(fast[2 * frame], samples[4 * frame]) << frame;
    for (size_t i = 300; i < fast.size(); ++i)
        ASSERT_EQ(fast[i], 0) << "ended after half the frames";

    // Zero puts back the 44100 read from the file; 50 and 400000 are refused.
    ASSERT_TRUE(sound.SetFrequency(0));
    EXPECT_EQ(sound.dsBuffer->GetFrequency(), 44100u);
    EXPECT_FALSE(sound.SetFrequency(50));
    EXPECT_FALSE(sound.SetFrequency(400000));
}

TEST_F(SoundTest, LoopingWrapsToTheFirstFrameUntilStopped) {
    std::string file = MakeWave("-r 44100 -b 16 -c 1");
    Sound sound;
    ASSERT_TRUE(sound.Load(file.c_str()));
    ASSERT_TRUE(sound.Play(true));
    // One period of 300 mono frames fills 600 interleaved samples, so every sample after the first
    // period repeats the one 600 earlier.
    std::vector<int16_t> mix = Mix(1000);
    for (size_t i = 600; i < mix.size(); ++i)
        ASSERT_EQ(mix[i], mix[i - 600]) << i;
    // Stop ends a loop at once, so the next 100 frames are silent.
    ASSERT_TRUE(sound.Stop());
    std::vector<int16_t> after = Mix(100);
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](int16_t s) { return s == 0; }));
    EXPECT_EQ(sound.dsBuffer->GetCurrentPosition(), 0u) << "Stop rewinds";
}

TEST_F(SoundTest, DuplicatesShareSamplesButPlayOnTheirOwn) {
    std::string file = MakeWave("-r 44100 -b 16 -c 1");
    std::vector<int16_t> samples = audiotest::SoxSamples(dir, file);
    Sound original, copy;
    ASSERT_TRUE(original.Load(file.c_str()));
    ASSERT_TRUE(original.SetVolume(50));
    ASSERT_TRUE(original.SetPan(-2000));
    ASSERT_TRUE(original.SetFrequency(22050));
    // The copy takes flags, rate, size and the current volume, pan and frequency from the loaded
    // original.
    ASSERT_TRUE(copy.Duplicate(original));
    EXPECT_EQ(copy.flags, SOUND_LOADED);
    EXPECT_EQ(copy.rate, 44100u);
    EXPECT_EQ(copy.size, 600u);
    // The copy starts as the source stands, and sounds the same.
    EXPECT_EQ(copy.dsBuffer->GetVolume(), -1500);
    EXPECT_EQ(copy.dsBuffer->GetPan(), -2000);
    EXPECT_EQ(copy.dsBuffer->GetFrequency(), 22050u);
    ASSERT_TRUE(original.Play(false));
    // At 22050 the 300 frames fill 600 output frames, so 700 frames take in the whole play plus
    // silence; the copy must produce the same 1400 samples.
    std::vector<int16_t> heardOriginal = Mix(700);
    ASSERT_TRUE(copy.Play(false));
    EXPECT_EQ(Mix(700), heardOriginal);

    // From then on the settings are each one's own.
    ASSERT_TRUE(original.SetVolume(100));
    ASSERT_TRUE(original.SetPan(0));
    ASSERT_TRUE(original.SetFrequency(44100));
    // Changing the original afterwards leaves the copy's buffer settings as they were.
    EXPECT_EQ(copy.dsBuffer->GetVolume(), -1500);
    EXPECT_EQ(copy.dsBuffer->GetPan(), -2000);
    EXPECT_EQ(copy.dsBuffer->GetFrequency(), 22050u);
    ASSERT_TRUE(copy.SetVolume(100));
    ASSERT_TRUE(copy.SetPan(0));
    ASSERT_TRUE(copy.SetFrequency(44100));

    // Both at full volume, the copy starting 100 frames later: the sum clips
    // at the 16-bit limits instead of wrapping round.
    ASSERT_TRUE(original.SetVolume(100));
    ASSERT_TRUE(original.Play(false));
    // Advancing 100 frames puts the original 100 source frames ahead of the copy. So left output
    // sample 2i is samples[i + 100] + samples[i], clamped to 16 bits.
    Mix(100);
    ASSERT_TRUE(copy.Play(false));
    std::vector<int16_t> mix = Mix(200);
    bool clipped = false;
    for (size_t i = 0; i < 200; ++i) {
        int sum = samples[i + 100] + samples[i];
        // clipped records that at least one sum left the 16-bit range, so the clamp was really
        // exercised.
        clipped |= sum > 32767 || sum < -32768;
        ASSERT_EQ(mix[2 * i], std::clamp(sum, -32768, 32767)) << i;
    }
    EXPECT_TRUE(clipped) << "the fixture should be loud enough to clip";

    // The copy keeps the shared samples alive after the original is gone.
    ASSERT_TRUE(original.Release());
    // After the original's Release, the copy still plays its 300 frames unchanged.
    ASSERT_TRUE(copy.Play(false));
    std::vector<int16_t> alone = Mix(300);
    for (size_t i = 0; i < 300; ++i)
        ASSERT_EQ(alone[2 * i], samples[i]) << i;

    Sound orphan;
    // The original has been released, so Duplicate fails and the target keeps flags 0.
    EXPECT_FALSE(orphan.Duplicate(original)) << "nothing to share";
    EXPECT_EQ(orphan.flags, 0u);
}

} // namespace
