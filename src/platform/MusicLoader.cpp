#include "platform/MusicLoader.h"

#include "platform/FileBytes.h"
#include "platform/MidiSegment.h"
#include "platform/StandardMidiFile.h"

#include <new>

namespace platform {

bool MusicLoader::SetSearchDirectory(const char* directory) {
    if (!directory || directory[0] == '\0')
        return false;
    searchDirectory = directory;
    return true;
}

MidiSegment* MusicLoader::LoadSegment(const char* name) const {
    if (searchDirectory.empty() || !name || name[0] == '\0')
        return nullptr;
    // Names climbing out with ".." are fine: a game's music often lives in a
    // sibling folder. An absolute name stands as it is.
    std::string path = name[0] == '/' ? std::string(name) : searchDirectory + "/" + name;
    std::vector<uint8_t> bytes;
    // Chunk lengths are 32-bit: no MIDI file can usefully be larger.
    if (ReadFileBytes(path.c_str(), UINT32_MAX, bytes) != FileReadResult::OK ||
        !IsStandardMidiFile(bytes.data(), bytes.size()))
        return nullptr;
    auto* segment = new (std::nothrow) MidiSegment;
    if (segment)
        segment->bytes = std::move(bytes);
    return segment;
}

} // namespace platform
