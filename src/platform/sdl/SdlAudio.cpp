#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <array>

namespace platform::sdl {

namespace {
constexpr uint16_t kDeviceFrames = 1024;

// What one open device's callback mixes into; kept until the device closes.
// A plain array, so devices closed by other objects' destructors at process
// exit still find it.
struct Output {
    SDL_AudioDeviceID device;
    MixCallback mix;
    void* mixer;
};
std::array<Output, 4> outputs{};

void Callback(void* userdata, uint8_t* stream, int bytes) {
    auto* output = static_cast<Output*>(userdata);
    output->mix(output->mixer, reinterpret_cast<int16_t*>(stream), uint32_t(bytes) / 4);
}
} // namespace

uint32_t OpenAudio(MixCallback mix, void* mixer, uint32_t preferredRate, uint32_t& rate) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return 0;
    Output* output = nullptr;
    for (Output& slot : outputs)
        if (slot.device == 0 && !output)
            output = &slot;
    if (!output) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = int(preferredRate);
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &Callback;
    wanted.userdata = output;
    SDL_AudioSpec obtained{};
    // The mixer resamples anyway, so take the device's own rate; SDL converts
    // the sample format and channel count if those differ.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    rate = uint32_t(obtained.freq);
    *output = Output{device, mix, mixer};
    SDL_PauseAudioDevice(device, 0);
    return device;
}

void CloseAudio(uint32_t device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    for (Output& slot : outputs)
        if (slot.device == device)
            slot = Output{};
}

} // namespace platform::sdl
