#include "audio/SoundSystem.h"

#include "platform/AudioDevice.h"

#include <new>

platform::AudioDevice* SoundSystem::directSound = nullptr;
Sound* SoundSystem::sounds = nullptr;
int32_t SoundSystem::numSounds = 0;
int32_t SoundSystem::maxSounds = 0;

bool SoundSystem::Init() {
    // A second start releases everything the first one made.
    End();
    directSound = platform::AudioDevice::Create();
    if (!directSound)
        return false;
    sounds = new (std::nothrow) Sound[10];
    if (!sounds)
        return false;
    maxSounds = 10;
    numSounds = 0;
    return true;
}

bool SoundSystem::ReleaseAll() {
    // Never past the table, whatever numSounds was set to.
    for (int32_t i = 0; i < numSounds && i < maxSounds; ++i)
        sounds[i].Release();
    numSounds = 0;
    return true;
}

void SoundSystem::End() {
    ReleaseAll();
    delete[] sounds;
    sounds = nullptr;
    maxSounds = 0;
    delete directSound;
    directSound = nullptr;
}
