"""Makes the seed files of the WAV and MIDI fuzz harnesses:

fuzz/seeds/wav/   tiny WAV files written by sox: 8- and 16-bit, mono and
                  stereo, PCM and a-law, one with a LIST chunk after the data
fuzz/seeds/midi/  a format-0 and a format-1 standard MIDI file with running
                  status, tempo, program, controller and sysex events
"""
import os
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_sound_assets import notes, track  # noqa: E402


def sox_wave(path, *options):
    # No dither (-D), so a second run writes the same bytes.
    subprocess.run(["sox", "-q", "-D", *options, "-n", *options, path, "synth", "24s", "sine", "440"],
                   check=True)


def with_list_chunk(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    data += b"LIST" + struct.pack("<I", 9) + b"INFOabcde\0"
    struct.pack_into("<I", data, 4, len(data) - 8)
    with open(path, "wb") as f:
        f.write(data)


def midi(tracks, file_format):
    header = b"MThd" + struct.pack(">IHHH", 6, file_format, len(tracks), 96)
    return header + b"".join(track(t) for t in tracks)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "fuzz", "seeds")
    wav = os.path.join(root, "wav")
    mid = os.path.join(root, "midi")
    os.makedirs(wav, exist_ok=True)
    os.makedirs(mid, exist_ok=True)
    sox_wave(os.path.join(wav, "u8-mono.wav"), "-r", "11025", "-b", "8", "-c", "1")
    sox_wave(os.path.join(wav, "s16-stereo.wav"), "-r", "22050", "-b", "16", "-c", "2")
    sox_wave(os.path.join(wav, "alaw.wav"), "-r", "8000", "-e", "a-law", "-c", "1")
    listed = os.path.join(wav, "s16-mono-list.wav")
    sox_wave(listed, "-r", "44100", "-b", "16", "-c", "1")
    with_list_chunk(listed)

    melody = notes(0, 12, 100, [(60, 48), (64, 48), (None, 24), (67, 96)])
    with open(os.path.join(mid, "format0.mid"), "wb") as f:
        f.write(midi([melody], 0))
    tempo = [(0, [0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20]), (0, [0xF0, 0x03, 0x7E, 0x7F, 0xF7])]
    drums = notes(9, 0, 80, [(36, 24), (42, 24)]) + [(30, [0xE0, 0x00, 0x40])]
    with open(os.path.join(mid, "format1.mid"), "wb") as f:
        f.write(midi([tempo, melody, drums], 1))


if __name__ == "__main__":
    main()
