"""Makes font.gif, the bitmap-font sheet: 256 character cells of 8 x 16 pixels
on a 16 x 16 grid in character-code order, with one-pixel lines around and
between the cells (145 x 273 pixels), white glyphs on black.

Cell k has its top-left pixel at (1 + (k % 16) * 9, 1 + (k // 16) * 17), which
is where BitmapFont::Load expects it. Black is the glyphs' transparent colour,
so the glyphs are drawn without anti-aliasing: a grey fringe would show as a
dark halo on any background. Codes 32-126 and 160-255 carry the Latin-1
characters of DejaVu Sans Mono; the control codes stay empty.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
CELL_WIDTH, CELL_HEIGHT = 8, 16
GRID = 16
POINT_SIZE = 13  # DejaVu Sans Mono advances 0.6 em: 7.8 pixels at 13
BLACK, WHITE, LINE = 0, 1, 2
PALETTE = [0, 0, 0, 255, 255, 255, 64, 64, 96]


def printable(code):
    return 32 <= code <= 126 or 160 <= code <= 255


def make_sheet():
    width = GRID * (CELL_WIDTH + 1) + 1
    height = GRID * (CELL_HEIGHT + 1) + 1
    sheet = Image.new("P", (width, height), LINE)
    sheet.putpalette(PALETTE)
    font = ImageFont.truetype(FONT, POINT_SIZE)
    ascent, _ = font.getmetrics()
    baseline = min(ascent, CELL_HEIGHT - 3)  # room for descenders
    for code in range(GRID * GRID):
        left = 1 + (code % GRID) * (CELL_WIDTH + 1)
        top = 1 + (code // GRID) * (CELL_HEIGHT + 1)
        cell = Image.new("1", (CELL_WIDTH, CELL_HEIGHT), 0)
        if printable(code):
            draw = ImageDraw.Draw(cell)
            draw.fontmode = "1"
            draw.text((0, baseline), chr(code), font=font, fill=1, anchor="ls")
        sheet.paste(Image.new("P", cell.size, BLACK), (left, top))
        sheet.paste(WHITE, (left, top), cell)
    return sheet


def main(out_dir):
    make_sheet().save(os.path.join(out_dir, "font.gif"))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
