#pragma once

#include <string>

namespace platform {

class MidiSegment;

// Finds music files by name below one search directory and reads them.
class MusicLoader {
  public:
    // Names are looked up relative to this directory.
    bool SetSearchDirectory(const char* directory);

    // Null when the name is not a plain relative path below the search
    // directory (absolute, empty or climbing out with ".."), when the file
    // cannot be read, or when it is not a standard MIDI file.
    MidiSegment* LoadSegment(const char* name) const;

    static bool IsNameBelowDirectory(const char* name);

  private:
    std::string searchDirectory;
};

} // namespace platform
