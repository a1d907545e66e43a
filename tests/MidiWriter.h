#pragma once

// Writes small standard MIDI files for the music tests.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace miditest {

class MidiWriter {
  public:
    // Ticks per quarter note; at the default tempo a quarter lasts half a second.
    explicit MidiWriter(uint16_t division = 96) : division(division) {}

    MidiWriter& Event(uint32_t delta, std::initializer_list<uint8_t> bytes) {
        PutVariable(delta);
        track.insert(track.end(), bytes);
        return *this;
    }

    // A note on `channel` that sounds for `ticks`, starting `delay` ticks after the last event.
    MidiWriter& Note(uint8_t channel, uint8_t key, uint32_t ticks, uint32_t delay = 0) {
        Event(delay, {uint8_t(0x90 | channel), key, 100});
        return Event(ticks, {uint8_t(0x80 | channel), key, 0});
    }

    // A format-0 file holding the events so far and an end-of-track event.
    std::vector<uint8_t> Bytes() const {
        std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
        file.push_back(uint8_t(division >> 8));
        file.push_back(uint8_t(division));
        std::vector<uint8_t> body = track;
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(uint8_t(body.size() >> shift));
        file.insert(file.end(), body.begin(), body.end());
        return file;
    }

  private:
    void PutVariable(uint32_t value) {
        uint8_t groups[4];
        int count = 0;
        do {
            groups[count++] = value & 0x7F;
            value >>= 7;
        } while (value != 0 && count < 4);
        while (count-- > 0)
            track.push_back(uint8_t(groups[count] | (count > 0 ? 0x80 : 0)));
    }

    uint16_t division;
    std::vector<uint8_t> track;
};

// A short tune: a program change and a few notes, about a second long.
inline std::vector<uint8_t> ShortTune() {
    MidiWriter tune;
    tune.Event(0, {0xC0, 0}); // acoustic grand piano
    for (uint8_t key : {60, 64, 67, 72})
        tune.Note(0, key, 48);
    return tune.Bytes();
}

// The start of a music segment file of the Windows music service: a RIFF
// form of type "DMSG" with its segment header chunk.
inline std::vector<uint8_t> SegmentFile() {
    std::vector<uint8_t> file = {'R', 'I', 'F', 'F', 32,  0,   0,  0, 'D', 'M',
                                 'S', 'G', 's', 'e', 'g', 'h', 12, 0, 0,   0};
    file.resize(40, 0);
    return file;
}

} // namespace miditest
