#pragma once

#include <string>

namespace platform {

class MidiSegment;

// Finds music files by name relative to one search directory and reads them.
class MusicLoader {
  public:
    // Names are looked up relative to this directory.
    bool SetSearchDirectory(const char* directory);

    // Relative names are resolved against the search directory; an absolute
    // name is used as it stands. Null for an empty name, a file that cannot
    // be read, or one that is not a standard MIDI file.
    MidiSegment* LoadSegment(const char* name) const;

  private:
    std::string searchDirectory;
};

} // namespace platform
