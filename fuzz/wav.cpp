// Feeds arbitrary bytes to the WAV reader and plays whatever it accepts
// through an offline mix, so that bad sizes reach the mixer as well.
#include "audio/WaveFile.h"
#include "platform/AudioDevice.h"
#include "platform/SoundBuffer.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<platform::AudioDevice> device = [] {
        platform::AudioDevice::offline = true;
        return std::unique_ptr<platform::AudioDevice>(platform::AudioDevice::Create());
    }();
    WaveFile wave;
    if (!wave.Parse(data, size))
        return 0;
    platform::SoundBufferDesc desc{sizeof(desc), 0, wave.sampleBytes, 0, &wave.format};
    std::unique_ptr<platform::SoundBuffer> buffer(device->CreateBuffer(desc));
    if (!buffer)
        return 0;
    uint8_t* samples = nullptr;
    uint32_t bytes = 0;
    buffer->Lock(samples, bytes);
    std::memcpy(samples, wave.samples, bytes);
    buffer->Unlock();
    // An odd rate makes the mixer step across the end and wrap around.
    buffer->SetFrequency(wave.format.samplesPerSec % 50000 + 100);
    buffer->Play(size % 2 == 0);
    int16_t out[2 * 512];
    device->RenderOffline(out, 512);
    return 0;
}
