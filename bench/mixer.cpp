// The mixer against its natural limit: 32 looping voices of 16-bit stereo,
// each at its own rate and so resampled, mixed into a 44.1 kHz stereo stream,
// beside a plain loop that only sums the same samples. Counters give voice
// seconds and output seconds mixed per CPU second. The stereo kernel is also
// timed alone beside the one-frame-at-a-time run it replaced.
#include "platform/AudioDevice.h"
#include "platform/SoundBuffer.h"
#include "platform/VoiceRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kVoices = 32;
constexpr uint32_t kOutputRate = platform::AudioDevice::PREFERRED_RATE;
constexpr uint32_t kBlockFrames = 1024;
constexpr uint32_t kSourceFrames = 1 << 16;

std::vector<uint8_t> StereoTone(uint32_t frames, double hz, uint32_t rate) {
    std::vector<uint8_t> bytes(size_t(frames) * 4);
    for (uint32_t i = 0; i < frames; ++i) {
        auto value = int16_t(8000 * std::sin(2 * M_PI * hz * i / rate));
        for (int side = 0; side < 2; ++side) {
            bytes[4 * i + 2 * side] = uint8_t(value);
            bytes[4 * i + 2 * side + 1] = uint8_t(uint16_t(value) >> 8);
        }
    }
    return bytes;
}

uint32_t VoiceRate(int voice) {
    return 22050 + uint32_t(voice) * 997;
}

void SetCounters(benchmark::State& state) {
    double outputSeconds = double(state.iterations()) * kBlockFrames / kOutputRate;
    state.counters["voice_s_per_s"] =
        benchmark::Counter(outputSeconds * kVoices, benchmark::Counter::kIsRate);
    state.counters["x_realtime"] = benchmark::Counter(outputSeconds, benchmark::Counter::kIsRate);
}

void BM_Mixer32VoicesResampled(benchmark::State& state) {
    platform::AudioDevice::offline = true;
    std::unique_ptr<platform::AudioDevice> device(platform::AudioDevice::Create());
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    for (int v = 0; v < kVoices; ++v) {
        platform::WaveFormat format{
            platform::WAVE_FORMAT_PCM, 2, VoiceRate(v), VoiceRate(v) * 4, 4, 16, 0};
        platform::SoundBufferDesc desc{sizeof(desc), 0, kSourceFrames * 4, 0, &format};
        voices.emplace_back(device->CreateBuffer(desc));
        uint8_t* data;
        uint32_t bytes;
        voices.back()->Lock(data, bytes);
        std::vector<uint8_t> tone = StereoTone(kSourceFrames, 220.0 + 20 * v, VoiceRate(v));
        std::copy(tone.begin(), tone.end(), data);
        voices.back()->Unlock();
        voices.back()->SetVolume(-600);
        voices.back()->SetPan((v % 5 - 2) * 1000);
        voices.back()->Play(true);
    }
    std::vector<int16_t> out(2 * kBlockFrames);
    for (auto _ : state) {
        device->RenderOffline(out.data(), kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_Mixer32VoicesResampled);

// The same number of samples read and summed, one source frame per output
// frame, with no resampling, gain or pan: what memory and adds alone cost.
void BM_PlainSum32Voices(benchmark::State& state) {
    std::vector<std::vector<int16_t>> sources;
    for (int v = 0; v < kVoices; ++v) {
        std::vector<uint8_t> tone = StereoTone(kSourceFrames, 220.0 + 20 * v, VoiceRate(v));
        sources.emplace_back(tone.size() / 2);
        std::copy(tone.begin(), tone.end(), reinterpret_cast<uint8_t*>(sources.back().data()));
    }
    std::vector<int32_t> accumulator(2 * kBlockFrames);
    std::vector<int16_t> out(2 * kBlockFrames);
    uint32_t position = 0;
    for (auto _ : state) {
        std::fill(accumulator.begin(), accumulator.end(), 0);
        for (const std::vector<int16_t>& source : sources) {
            const int16_t* samples = source.data() + 2 * size_t(position);
            for (uint32_t i = 0; i < 2 * kBlockFrames; ++i)
                accumulator[i] += samples[i];
        }
        for (uint32_t i = 0; i < 2 * kBlockFrames; ++i)
            out[i] = int16_t(std::clamp(accumulator[i], -32768, 32767));
        position = (position + kBlockFrames) % (kSourceFrames - kBlockFrames);
        benchmark::DoNotOptimize(out.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_PlainSum32Voices);

// The stereo kernel alone against the one-frame-at-a-time run it replaced
// (which it matches bit for bit): 32 voices of float samples, each at its own
// rate, into one accumulator.
template <bool kVector> void StereoRuns(benchmark::State& state) {
    std::vector<std::vector<float>> sources;
    for (int v = 0; v < kVoices; ++v) {
        std::vector<uint8_t> tone = StereoTone(kSourceFrames, 220.0 + 20 * v, VoiceRate(v));
        sources.emplace_back(tone.size() / 2);
        for (size_t i = 0; i < sources.back().size(); ++i)
            sources.back()[i] = float(int16_t(uint16_t(tone[2 * i] | tone[2 * i + 1] << 8)));
    }
    std::vector<float> accumulator(2 * kBlockFrames);
    std::vector<uint64_t> positions(kVoices, 0);
    for (auto _ : state) {
        std::fill(accumulator.begin(), accumulator.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const uint64_t step = (uint64_t(VoiceRate(v)) << 32) / kOutputRate;
            if (positions[size_t(v)] + step * kBlockFrames >= uint64_t(kSourceFrames - 2) << 32)
                positions[size_t(v)] = 0;
            if constexpr (kVector)
                platform::MixStereoRunVector(sources[size_t(v)].data(), 0.5f, 0.4f,
                                             positions[size_t(v)], step, accumulator.data(),
                                             kBlockFrames);
            else
                platform::MixRun<2, false>(sources[size_t(v)].data(), 0.5f, 0.4f,
                                           positions[size_t(v)], step, accumulator.data(),
                                           kBlockFrames, 0);
        }
        benchmark::DoNotOptimize(accumulator.data());
    }
    SetCounters(state);
}
void BM_StereoRunsScalar(benchmark::State& state) {
    StereoRuns<false>(state);
}
void BM_StereoRunsVector(benchmark::State& state) {
    StereoRuns<true>(state);
}
BENCHMARK(BM_StereoRunsScalar);
BENCHMARK(BM_StereoRunsVector);

} // namespace
