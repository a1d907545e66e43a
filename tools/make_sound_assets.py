"""Makes the sound demo's assets:

blip.wav   a short falling tone with a quick fade, 22050 Hz 16-bit mono,
           written by sox
theme.mid  an eight-bar tune in C (melody on a marimba, bass on an acoustic
           bass, a closed hi-hat on the drum channel) as a format-1 standard
           MIDI file, written here

Both are small enough to keep in the repository; run this to remake them.
"""
import os
import struct
import subprocess
import sys

DIVISION = 96  # ticks per quarter note
QUARTER = DIVISION
EIGHTH = DIVISION // 2


def variable_length(value):
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(groups)


def track(events):
    """events: (absolute tick, message bytes); the track ends after the last."""
    body = bytearray()
    now = 0
    for tick, message in sorted(events, key=lambda e: e[0]):
        body += variable_length(tick - now) + bytes(message)
        now = tick
    body += b"\x00\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + bytes(body)


def notes(channel, program, volume, sequence, start=0):
    """sequence: (key or None for a rest, length in ticks)."""
    events = [(0, [0xC0 | channel, program]), (0, [0xB0 | channel, 7, volume])]
    tick = start
    for key, length in sequence:
        if key is not None:
            events.append((tick, [0x90 | channel, key, 96]))
            events.append((tick + length - 4, [0x80 | channel, key, 0]))
        tick += length
    return events


def theme():
    melody_bars = [
        [(72, EIGHTH), (76, EIGHTH), (79, QUARTER), (76, EIGHTH), (72, EIGHTH), (74, QUARTER)],
        [(76, EIGHTH), (77, EIGHTH), (79, QUARTER), (81, QUARTER), (79, QUARTER)],
        [(77, EIGHTH), (76, EIGHTH), (74, QUARTER), (72, EIGHTH), (74, EIGHTH), (76, QUARTER)],
        [(74, QUARTER), (71, QUARTER), (72, 2 * QUARTER)],
    ]
    melody = [note for bar in melody_bars * 2 for note in bar]
    roots = [48, 53, 55, 48, 45, 53, 55, 48]
    bass = [(root + step, QUARTER) for root in roots for step in (0, 7, 12, 7)]
    hats = [(42, EIGHTH)] * (8 * 8)
    tempo = [(0, [0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20])]  # 500000 us per quarter: 120 bpm
    tracks = [
        tempo,
        notes(0, 12, 100, melody),  # marimba
        notes(1, 32, 90, bass),  # acoustic bass
        notes(9, 0, 60, hats),  # drums: closed hi-hat
    ]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), DIVISION)
    return header + b"".join(track(t) for t in tracks)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    with open(os.path.join(out, "theme.mid"), "wb") as f:
        f.write(theme())
    # -D: sox dithers with random noise when it writes 16 bits, which would
    # make every run's file different; without dither the file is the same bytes.
    subprocess.run(["sox", "-q", "-D", "-r", "22050", "-c", "1", "-n", "-r", "22050", "-b", "16", "-c", "1",
                    os.path.join(out, "blip.wav"), "synth", "0.18", "sine", "1320-440",
                    "fade", "0", "0.18", "0.12", "vol", "0.6"], check=True)


if __name__ == "__main__":
    main()
