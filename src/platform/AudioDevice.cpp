/*
 * Mixes registered sound buffers and attached music into stereo 16-bit output. Create picks one of
 * three outputs: offline, where a caller pulls samples through RenderOffline; a backend device,
 * which calls MixInto; or a silent sink thread that mixes on a clock and discards the result.
 * Every Mix runs under the device mutex, which LockMixer also hands out. Buffers join through
 * Adopt and leave through Forget, and the destructor clears the device pointers of the buffers and
 * music it still holds.
 */
#include "platform/AudioDevice.h"

#include "platform/Backend.h"
#include "platform/MusicPerformance.h"
#include "platform/SoundBuffer.h"
#include "platform/StartupFaults.h"
#include "platform/Voice.h"

#include <algorithm>
#include <chrono>
#include <new>

namespace platform {

namespace {
// Largest chunk the silent sink mixes at once; its discard buffer holds two samples per frame.
constexpr uint16_t kDeviceFrames = 1024;
// The silent sink wakes this often and mixes the time that passed meanwhile.
constexpr auto kSinkPeriod = std::chrono::milliseconds(10);
// After a long stall the sink skips ahead rather than mixing a backlog.
constexpr uint64_t kMaxCatchUpSeconds = 1;
} // namespace

// Read only by Create, so it affects devices made after it is set.
bool AudioDevice::offline = false;

AudioDevice* AudioDevice::Create() {
    if (StartupStepFails(StartupStep::CreateSound))
        return nullptr;
    auto* device = new (std::nothrow) AudioDevice;
    if (!device)
        return nullptr;
    if (offline)
        device->kind = OUTPUT_OFFLINE;
    else if (device->OpenOutput())
        device->kind = OUTPUT_DEVICE;
    else
        device->StartSilentSink();
    return device;
}

AudioDevice::~AudioDevice() {
    if (outputDevice != 0)
        Backend::Driver().closeAudio(outputDevice);
    // The sink is joined before buffers are detached, so no Mix on that thread overlaps the
    // detaching.
    if (sinkThread.joinable()) {
        sinkRunning = false;
        sinkThread.join();
    }
    for (SoundBuffer* buffer : buffers) {
        // Buffers outlive the device; a null device pointer tells them it is gone.
        buffer->voice.playing = false;
        buffer->device = nullptr;
    }
    if (music)
        music->device = nullptr;
}

bool AudioDevice::OpenOutput() {
    outputDevice = Backend::Driver().openAudio(&AudioDevice::MixInto, this, PREFERRED_RATE, rate);
    return outputDevice != 0;
}

// self is the device passed as context in OpenOutput.
void AudioDevice::MixInto(void* self, int16_t* out, uint32_t frames) {
    static_cast<AudioDevice*>(self)->Mix(out, frames);
}

void AudioDevice::StartSilentSink() {
    kind = OUTPUT_SILENT;
    sinkRunning = true;
    sinkThread = std::thread([this] { RunSilentSink(); });
}

void AudioDevice::RunSilentSink() {
    using Clock = std::chrono::steady_clock;
    std::vector<int16_t> discard(2 * size_t(kDeviceFrames));
    const Clock::time_point start = Clock::now();
    uint64_t mixed = 0;
    while (sinkRunning) {
        std::this_thread::sleep_for(kSinkPeriod);
        auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        // Frames owed since start; for example, at 44100 Hz and 250000 us, due is 11025. A backlog
        // over one second of frames is cut to exactly one second before mixing.
        uint64_t due = uint64_t(elapsed.count()) * rate / 1000000;
        if (due - mixed > kMaxCatchUpSeconds * rate)
            mixed = due - kMaxCatchUpSeconds * rate;
        while (mixed < due) {
            uint32_t frames = uint32_t(std::min<uint64_t>(due - mixed, kDeviceFrames));
            Mix(discard.data(), frames);
            mixed += frames;
        }
    }
}

bool AudioDevice::RenderOffline(int16_t* out, uint32_t frames) {
    if (kind != OUTPUT_OFFLINE)
        return false;
    Mix(out, frames);
    return true;
}

void AudioDevice::Mix(int16_t* out, uint32_t frames) {
    std::lock_guard<std::mutex> guard(mutex);
    // The accumulator is refilled with zeros on every call: two floats per frame, left and right.
    accumulator.assign(2 * size_t(frames), 0.0f);
    for (SoundBuffer* buffer : buffers)
        MixVoice(buffer->voice, accumulator.data(), frames, rate);
    if (music)
        music->Render(accumulator.data(), frames);
    ClipToPcm16(accumulator.data(), out, 2 * frames);
}

SoundBuffer* AudioDevice::CreateBuffer(const SoundBufferDesc& desc) {
    if (!desc.format)
        return nullptr;
    const WaveFormat& format = *desc.format;
    if (format.formatTag != WAVE_FORMAT_PCM || (format.channels != 1 && format.channels != 2) ||
        (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.samplesPerSec < SoundBuffer::FREQUENCY_MIN ||
        format.samplesPerSec > SoundBuffer::FREQUENCY_MAX)
        return nullptr;
    // For example, stereo 16-bit gives 4 bytes per frame. A 10-byte buffer then decodes 2 frames,
    // or 4 samples, and the trailing bytes are ignored.
    const uint32_t frameBytes = uint32_t(format.channels) * format.bitsPerSample / 8;
    if (desc.bufferBytes < frameBytes)
        return nullptr;
    auto samples = std::make_shared<SoundBuffer::Samples>();
    samples->bytes.resize(desc.bufferBytes);
    samples->decoded.resize(desc.bufferBytes / frameBytes * format.channels);
    // Decodes the zero-filled bytes at once, so the decoded samples correspond to bytes before
    // anything is written.
    DecodePcm(samples->bytes.data(), uint32_t(samples->decoded.size()), format.bitsPerSample,
              samples->decoded.data());
    return Adopt(std::move(samples), format);
}

SoundBuffer* AudioDevice::DuplicateBuffer(const SoundBuffer& source) {
    // The duplicate shares the source's samples and copies its volume, pan and frequency.
    return Adopt(source.samples, source.format, &source);
}

SoundBuffer* AudioDevice::Adopt(std::shared_ptr<SoundBuffer::Samples> samples,
                                const WaveFormat& format, const SoundBuffer* settingsFrom) {
    auto* buffer = new (std::nothrow) SoundBuffer;
    if (!buffer)
        return nullptr;
    buffer->format = format;
    // This pointer stays valid because buffer->samples holds the shared samples; the move below
    // transfers ownership but not the vector itself.
    buffer->voice.samples = samples->decoded.data();
    buffer->voice.frames = uint32_t(samples->decoded.size() / format.channels);
    buffer->voice.channels = format.channels;
    buffer->voice.frequency = format.samplesPerSec;
    if (settingsFrom) {
        buffer->volume = settingsFrom->volume;
        buffer->pan = settingsFrom->pan;
        buffer->voice.frequency = settingsFrom->voice.frequency;
        buffer->UpdateGains();
    }
    buffer->samples = std::move(samples);
    buffer->device = this;
    // The buffer is fully set up before it is added to the list, so Mix never sees it half-built.
    std::lock_guard<std::mutex> guard(mutex);
    buffers.push_back(buffer);
    return buffer;
}

void AudioDevice::Forget(SoundBuffer* buffer) {
    std::lock_guard<std::mutex> guard(mutex);
    buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}

std::unique_lock<std::mutex> AudioDevice::LockMixer(AudioDevice* device) {
    // With no device this returns an empty lock, so callers can lock unconditionally.
    return device ? std::unique_lock<std::mutex>(device->mutex) : std::unique_lock<std::mutex>();
}

void AudioDevice::AttachMusic(MusicPerformance* performance) {
    std::lock_guard<std::mutex> guard(mutex);
    // The performance being replaced is detached, so it keeps no pointer to this device.
    if (music && music != performance)
        music->device = nullptr;
    music = performance;
    if (music)
        music->device = this;
}

} // namespace platform
