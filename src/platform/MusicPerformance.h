#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class AudioDevice;
class MidiSegment;

// A General MIDI synthesizer that plays one segment at a time into an
// AudioDevice's mix. Its sequencer is clocked by the samples it renders, so
// music keeps time with the output (and with an offline mix) exactly.
class MusicPerformance {
  public:
    // Where the SoundFont is looked for: $TARNWICK_SOUNDFONT when set,
    // otherwise where Debian's timgm6mb-soundfont package installs it.
    static const char* SoundFontPath();

    MusicPerformance();
    ~MusicPerformance();
    MusicPerformance(const MusicPerformance&) = delete;
    MusicPerformance& operator=(const MusicPerformance&) = delete;

    // Starts the synthesizer at the device's rate with the SoundFont and adds
    // it to the device's mix. False when the synthesizer cannot be started
    // (StartupStep::CreateMusic injects that); `soundFont` null means
    // SoundFontPath(). A SoundFont that is missing or unreadable still
    // succeeds, with music off: see MissingSoundFont.
    bool Init(AudioDevice* device, const char* soundFont = nullptr);
    // The SoundFont the last Init could not load, or null.
    const char* MissingSoundFont() const;

    // Replaces whatever plays with the segment, once or repeating. The
    // segment must stay alive until it is stopped.
    bool Play(const MidiSegment& segment, bool loop);
    // Ends the music and silences every note at once.
    void Stop();
    bool IsPlaying(const MidiSegment& segment) const;

  private:
    friend class AudioDevice;
    struct Synth;
    // Adds the next frames of music to the device's accumulator; the device
    // holds its mixer lock.
    void Render(float* accumulator, uint32_t frames);
    void StopLocked();

    AudioDevice* device = nullptr;
    std::unique_ptr<Synth> synth;
    const MidiSegment* current = nullptr;
    std::string missingSoundFont;
};

} // namespace platform
