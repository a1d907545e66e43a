#include "platform/MusicLoader.h"

#include "platform/FileBytes.h"
#include "platform/MidiSegment.h"
#include "platform/StandardMidiFile.h"

#include <cstring>
#include <new>

namespace platform {

bool MusicLoader::SetSearchDirectory(const char* directory) {
    if (!directory || directory[0] == '\0')
        return false;
    searchDirectory = directory;
    return true;
}

bool MusicLoader::IsNameBelowDirectory(const char* name) {
    if (!name || name[0] == '\0' || name[0] == '/')
        return false;
    for (const char* part = name; *part != '\0';) {
        size_t length = std::strcspn(part, "/");
        if (length == 2 && part[0] == '.' && part[1] == '.')
            return false;
        part += length;
        if (*part == '/')
            ++part;
    }
    return true;
}

MidiSegment* MusicLoader::LoadSegment(const char* name) const {
    if (searchDirectory.empty() || !IsNameBelowDirectory(name))
        return nullptr;
    std::string path = searchDirectory + "/" + name;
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
