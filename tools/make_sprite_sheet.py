"""Makes coin.gif, the sprite sheet of the 2D demo: a gold coin turning about
its vertical axis in 8 frames of 32 x 32 pixels, laid out in one row with
one-pixel lines around and between the cells (265 x 34 pixels), so that
ImageFile::CutFrames(32, 32, 8, 8, true) cuts it.

Palette index 0 is black and is the GIF's transparent index. A sprite made
with CreateFromImage(..., colorKey -1) takes that index as its colour key,
and black packs to 0 at every screen depth, so the key matches exactly the
background pixels; the coin itself never uses pure black.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

FRAMES = 8
CELL = 32
TRANSPARENT, LINE, EDGE, RIM, FACE, SHINE = range(6)
PALETTE = [0, 0, 0, 90, 90, 110, 120, 80, 10, 190, 140, 20, 240, 200, 60, 255, 245, 190]


def draw_coin(draw, left, top, turn):
    """One frame; the coin looks the same from both sides, so half a turn
    over the strip loops seamlessly."""
    half_width = max(1, round(13 * abs(math.cos(turn))))
    centre_x, centre_y = left + CELL // 2, top + CELL // 2
    thickness = 0 if half_width == 13 else 2
    draw.ellipse((centre_x - half_width + thickness, centre_y - 14,
                  centre_x + half_width + thickness, centre_y + 14), fill=EDGE)
    draw.ellipse((centre_x - half_width, centre_y - 14,
                  centre_x + half_width, centre_y + 14), fill=RIM)
    if half_width > 3:
        draw.ellipse((centre_x - half_width + 2, centre_y - 12,
                      centre_x + half_width - 2, centre_y + 12), fill=FACE)
        shine = max(1, half_width // 3)
        draw.ellipse((centre_x - shine - half_width // 3, centre_y - 8,
                      centre_x + shine - half_width // 3, centre_y - 2), fill=SHINE)


def make_sheet():
    sheet = Image.new("P", (FRAMES * (CELL + 1) + 1, CELL + 2), LINE)
    sheet.putpalette(PALETTE)
    draw = ImageDraw.Draw(sheet)
    for frame in range(FRAMES):
        left = 1 + frame * (CELL + 1)
        draw.rectangle((left, 1, left + CELL - 1, CELL), fill=TRANSPARENT)
        draw_coin(draw, left, 1, math.pi * frame / FRAMES)
    return sheet


def main(out_dir):
    make_sheet().save(os.path.join(out_dir, "coin.gif"), transparency=TRANSPARENT,
                      optimize=False)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
