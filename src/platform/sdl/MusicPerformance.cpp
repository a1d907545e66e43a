/*
 * Plays MIDI segments through a fluidsynth synthesizer whose output is added to an AudioDevice's
 * mix. Init builds the synth at the device's rate and attaches itself to the device. Play, Stop
 * and IsPlaying take the device's mixer lock while they change or read the player. Render adds
 * synthesized frames into the same float accumulator the voices use. If the sound font cannot be
 * loaded, Init still succeeds, but music stays off and MissingSoundFont reports the path.
 */
#include "platform/MusicPerformance.h"

#include "platform/AudioDevice.h"
#include "platform/MidiSegment.h"
#include "platform/StartupFaults.h"

#include <fluidsynth.h>
#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace platform {

namespace {
constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr uint32_t kRenderChunkFrames = 1024;

void DropLibraryMessage(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Only a regular file is handed over: the synthesizer would wait forever on
// a pipe. Files its own loader refuses go on to libinstpatch, whose checks
// complain through GLib's log; those messages are kept off the terminal.
bool LoadSoundFont(fluid_synth_t* synth, const char* path) {
    // stat follows symbolic links, so a link to a regular file is accepted.
    struct stat info {};
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // The default log handler is swapped only around the load and then restored, so other GLib
    // messages are still shown.
    GLogFunc previous = g_log_set_default_handler(DropLibraryMessage, nullptr);
    int id = fluid_synth_sfload(synth, path, 1);
    g_log_set_default_handler(previous, nullptr);
    return id != FLUID_FAILED;
}
} // namespace

struct MusicPerformance::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    std::vector<float> scratch;

    // The player is deleted before the synth, and the synth before its settings, because each one
    // is built on the next.
    ~Synth() {
        if (player)
            delete_fluid_player(player);
        if (synth)
            delete_fluid_synth(synth);
        if (settings)
            delete_fluid_settings(settings);
    }
};

const char* MusicPerformance::SoundFontPath() {
    const char* path = std::getenv("TARNWICK_SOUNDFONT");
    // An unset or empty variable falls back to the built-in path.
    return path && path[0] != '\0' ? path : kDefaultSoundFont;
}

MusicPerformance::MusicPerformance() = default;

MusicPerformance::~MusicPerformance() {
    if (device)
        device->AttachMusic(nullptr);
}

bool MusicPerformance::Init(AudioDevice* output, const char* soundFont) {
    // A second Init on a working performance is refused, so an existing synth is never replaced.
    if (!output || synth || StartupStepFails(StartupStep::CreateMusic))
        return false;
    missingSoundFont.clear();
    // The engine reports failures through results; keep the library quiet.
    for (int level = 0; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);

    // Each early return destroys state, which frees whatever was already created.
    auto state = std::make_unique<Synth>();
    state->settings = new_fluid_settings();
    if (!state->settings)
        return false;
    // The synth renders at the output's rate, so music needs no resampling, and the player's
    // timing follows the samples rendered rather than the wall clock.
    fluid_settings_setnum(state->settings, "synth.sample-rate", double(output->Rate()));
    fluid_settings_setstr(state->settings, "player.timing-source", "sample");
    state->synth = new_fluid_synth(state->settings);
    if (!state->synth)
        return false;
    const char* path = soundFont ? soundFont : SoundFontPath();
    if (!LoadSoundFont(state->synth, path)) {
        // Music stays off; everything else runs.
        missingSoundFont = path;
        return true;
    }
    missingSoundFont.clear();
    state->scratch.resize(2 * size_t(kRenderChunkFrames));
    // synth is set only here, so every method that checks it does nothing after a failed or
    // font-less Init.
    synth = std::move(state);
    output->AttachMusic(this);
    return true;
}

const char* MusicPerformance::MissingSoundFont() const {
    return missingSoundFont.empty() ? nullptr : missingSoundFont.c_str();
}

bool MusicPerformance::Play(const MidiSegment& segment, bool loop) {
    if (!synth || !device)
        return false;
    auto guard = AudioDevice::LockMixer(device);
    // Any previous segment is stopped first, so even a Play that fails leaves nothing playing and
    // current null.
    StopLocked();
    fluid_player_t* player = new_fluid_player(synth->synth);
    if (!player)
        return false;
    if (fluid_player_add_mem(player, segment.bytes.data(), segment.bytes.size()) != FLUID_OK ||
        fluid_player_set_loop(player, loop ? -1 : 1) != FLUID_OK ||
        fluid_player_play(player) != FLUID_OK) {
        delete_fluid_player(player);
        return false;
    }
    synth->player = player;
    current = &segment;
    return true;
}

void MusicPerformance::Stop() {
    if (!synth)
        return;
    auto guard = AudioDevice::LockMixer(device);
    StopLocked();
}

// The caller must already hold the mixer lock. Silencing all channels (-1) cuts notes that would
// otherwise keep ringing once the player is gone.
void MusicPerformance::StopLocked() {
    if (synth->player) {
        fluid_player_stop(synth->player);
        delete_fluid_player(synth->player);
        synth->player = nullptr;
    }
    current = nullptr;
    fluid_synth_all_sounds_off(synth->synth, -1);
}

bool MusicPerformance::IsPlaying(const MidiSegment& segment) const {
    if (!synth || current != &segment)
        return false;
    auto guard = AudioDevice::LockMixer(device);
    return fluid_player_get_status(synth->player) == FLUID_PLAYER_PLAYING;
}

// Takes no lock itself. The output is rendered in chunks that fit the scratch buffer: 2500 frames
// become 1024, 1024 and 452.
void MusicPerformance::Render(float* accumulator, uint32_t frames) {
    if (!synth)
        return;
    float* scratch = synth->scratch.data();
    while (frames > 0) {
        uint32_t chunk = frames < kRenderChunkFrames ? frames : kRenderChunkFrames;
        // Left goes to even scratch slots and right to odd ones, giving the interleaved stereo
        // layout of the accumulator.
        fluid_synth_write_float(synth->synth, int(chunk), scratch, 0, 2, scratch, 1, 2);
        for (uint32_t i = 0; i < 2 * chunk; ++i)
            accumulator[i] += scratch[i] * 32767.0f;
        accumulator += 2 * chunk;
        frames -= chunk;
    }
}

} // namespace platform
