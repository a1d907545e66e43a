// Feeds arbitrary bytes to the MIDI file check and plays whatever it accepts
// for a moment, so that the synthesizer's own reader sees only what we pass.
#include "platform/AudioDevice.h"
#include "platform/MidiSegment.h"
#include "platform/MusicPerformance.h"
#include "platform/StandardMidiFile.h"

#include <memory>

namespace {

struct Player {
    std::unique_ptr<platform::AudioDevice> device;
    platform::MusicPerformance performance;
    bool ready = false;

    Player() {
        platform::AudioDevice::offline = true;
        device.reset(platform::AudioDevice::Create());
        ready = device && performance.Init(device.get());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Player player;
    if (!player.ready || !platform::IsStandardMidiFile(data, size))
        return 0;
    platform::MidiSegment segment;
    segment.bytes.assign(data, data + size);
    if (player.performance.Play(segment, false)) {
        int16_t out[2 * 2048];
        player.device->RenderOffline(out, 2048);
    }
    player.performance.Stop();
    return 0;
}
