/*
 * Keeps loaded MIDI pieces in a growable slot table beside one performance and one loader.
 * numSegments counts the slots used so far and numFree counts the freed ones among them. Load
 * reuses a freed slot before it appends, and the table grows by ten when full.
 */
#include "audio/MusicSystem.h"

#include "audio/SoundSystem.h"
#include "platform/MidiSegment.h"
#include "platform/MusicLoader.h"
#include "platform/MusicPerformance.h"

#include <algorithm>
#include <climits>
#include <new>
#include <unistd.h>

namespace {
constexpr int32_t kTableStep = 10;
} // namespace

platform::MusicPerformance* MusicSystem::performance = nullptr;
platform::MusicLoader* MusicSystem::loader = nullptr;
MusicEntry* MusicSystem::segments = nullptr;
int32_t MusicSystem::numSegments = 0;
int32_t MusicSystem::numFree = 0;
int32_t MusicSystem::maxSegments = 0;

bool MusicSystem::CreateTable(int32_t capacity) {
    // The old array is freed without deleting its segments, so UnloadAll unloads every slot before
    // it calls here.
    delete[] segments;
    // Value-initialised, so every slot starts free with a null segment.
    segments = new (std::nothrow) MusicEntry[capacity]();
    numSegments = 0;
    numFree = 0;
    maxSegments = segments ? capacity : 0;
    return segments != nullptr;
}

MusicEntry* MusicSystem::Slot(int32_t index) {
    return segments && index >= 0 && index < maxSegments ? &segments[index] : nullptr;
}

bool MusicSystem::Init() {
    // A second Init first releases the earlier performance, loader and pieces.
    if (performance)
        Shutdown();
    performance = new (std::nothrow) platform::MusicPerformance;
    if (!performance)
        return false;
    if (!SoundSystem::directSound && !SoundSystem::Init())
        return false;
    if (!performance->Init(SoundSystem::directSound))
        return false;
    loader = new (std::nothrow) platform::MusicLoader;
    if (!loader)
        return false;
    return CreateTable(kTableStep);
}

const char* MusicSystem::MissingSoundFont() {
    return performance ? performance->MissingSoundFont() : nullptr;
}

int32_t MusicSystem::Load(const String& fileName) {
    if (!segments || !loader || MissingSoundFont())
        return -1;
    // In-use slots are numSegments - numFree. For example, 10 used and 0 free in 10 slots grows
    // the table to 20, and the entries are copied across.
    if (numSegments - numFree >= maxSegments) {
        auto* grown = new (std::nothrow) MusicEntry[maxSegments + kTableStep]();
        if (!grown)
            return -1;
        std::copy(segments, segments + maxSegments, grown);
        delete[] segments;
        segments = grown;
        maxSegments += kTableStep;
    }
    int32_t slot = numSegments;
    // With a freed slot, the first null entry below numSegments is reused, and numSegments stays
    // the same.
    if (numFree > 0)
        slot = int32_t(std::find_if(segments, segments + numSegments,
                                    [](const MusicEntry& e) { return !e.segment; }) -
                       segments);

    char directory[PATH_MAX];
    // The loader searches the current directory, so relative names resolve against it at load
    // time.
    if (!getcwd(directory, sizeof(directory)) || !loader->SetSearchDirectory(directory))
        return -1;
    platform::MidiSegment* segment = loader->LoadSegment(fileName.CStr());
    if (!segment)
        return -1;

    // The counts change only after a successful load, so a failure leaves them as they were.
    segments[slot] = MusicEntry{segment, 0, MUSIC_LOADED};
    if (numFree > 0)
        --numFree;
    else
        ++numSegments;
    return slot;
}

bool MusicSystem::Unload(int32_t index) {
    MusicEntry* entry = Slot(index);
    if (!entry)
        return false;
    // A slot that is already free is not counted twice.
    if (!entry->segment)
        return true;
    // The synthesizer reads the piece while it plays.
    if (performance && performance->IsPlaying(*entry->segment))
        performance->Stop();
    delete entry->segment;
    *entry = MusicEntry{};
    if (index < numSegments)
        ++numFree;
    return true;
}

bool MusicSystem::UnloadAll() {
    if (!segments)
        return false;
    for (int32_t i = 0; i < numSegments; ++i)
        Unload(i);
    return CreateTable(kTableStep);
}

bool MusicSystem::Shutdown() {
    UnloadAll();
    if (!performance)
        return false;
    performance->Stop();
    delete performance;
    performance = nullptr;
    delete loader;
    loader = nullptr;
    return true;
}

bool MusicSystem::Play(int32_t index, bool loop) {
    MusicEntry* entry = Slot(index);
    // Fails for an empty slot or for an index outside the table.
    return performance && entry && entry->segment && performance->Play(*entry->segment, loop);
}

bool MusicSystem::Stop(int32_t index) {
    MusicEntry* entry = Slot(index);
    if (!entry)
        return false;
    // The performance is stopped only when this slot's piece is the one playing; another piece
    // keeps playing.
    if (performance && entry->segment && performance->IsPlaying(*entry->segment))
        performance->Stop();
    return true;
}

bool MusicSystem::IsPlaying(int32_t index) {
    MusicEntry* entry = Slot(index);
    return performance && entry && entry->segment && performance->IsPlaying(*entry->segment);
}

void MusicSystem::End() {
    Shutdown();
    // Shutdown leaves a fresh empty table behind, and End frees that too, so the next Init starts
    // from nothing.
    delete[] segments;
    segments = nullptr;
    numSegments = 0;
    numFree = 0;
    maxSegments = 0;
}
