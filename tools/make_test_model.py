"""Makes test.myf, the textured cube of the two-copies spin scene, and its
texture test.bmp."""
import os
import sys

from PIL import Image, ImageDraw

from myf import Model, texel_coordinate

TEXTURE = "test.bmp"
TEXTURE_SIZE = 64
# The scene draws two copies one unit apart that spin about y. Their near
# faces look larger in perspective, so the copies look well apart on screen
# only when they are half as wide as the distance between them.
HALF_EDGE = 0.25

# Outward normal and the direction that is up when the face is seen from outside.
FACES = [
    ((0, 0, -1), (0, 1, 0)),
    ((0, 0, 1), (0, 1, 0)),
    ((-1, 0, 0), (0, 1, 0)),
    ((1, 0, 0), (0, 1, 0)),
    ((0, 1, 0), (0, 0, 1)),
    ((0, -1, 0), (0, 0, -1)),
]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def build_cube():
    model = Model("cube")
    material = model.add_material("flat", (255, 255, 255), 0.3, 0.8, 0.0, TEXTURE)
    for normal, up in FACES:
        # Camera space is left-handed (x right, y up, z forward), so the
        # right-hand direction of a face seen from outside is normal x up.
        right = cross(normal, up)
        corners = []
        for s, t in ((-1, 1), (1, 1), (1, -1), (-1, -1)):
            position = tuple(HALF_EDGE * (normal[k] + s * right[k] + t * up[k]) for k in range(3))
            uv = (texel_coordinate((s + 1) / 2, TEXTURE_SIZE),
                  texel_coordinate((1 - t) / 2, TEXTURE_SIZE))
            corners.append(model.add_vertex(position, uv))
        top_left, top_right, bottom_right, bottom_left = corners
        model.add_triangle(material, top_left, top_right, bottom_left)
        model.add_triangle(material, top_right, bottom_right, bottom_left)
    model.check_faces_outward()
    return model


def make_texture():
    """A framed checkerboard with a marked corner, so spin and orientation show."""
    size = TEXTURE_SIZE
    image = Image.new("RGB", (size, size), (40, 60, 160))
    draw = ImageDraw.Draw(image)
    cell = 8
    for y in range(cell, size - cell, cell):
        for x in range(cell, size - cell, cell):
            light = ((x + y) // cell) % 2 == 0
            draw.rectangle((x, y, x + cell - 1, y + cell - 1),
                           fill=(250, 220, 120) if light else (230, 120, 40))
    draw.rectangle((cell, cell, 2 * cell - 1, 2 * cell - 1), fill=(200, 30, 30))
    return image


def main(out_dir):
    make_texture().save(os.path.join(out_dir, TEXTURE))
    build_cube().write(os.path.join(out_dir, "test.myf"), [
        f"A textured cube with half edge {HALF_EDGE:g}, made by tools/make_test_model.py.",
        "Vertex lines: x y z u v; u and v are shifted by one texel so that 0..1",
        "covers the texels 0..size-1 of the engine's texel lookup.",
    ])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
