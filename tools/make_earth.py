"""Makes earth.myf, a textured UV sphere, and its texture earth.bmp.

The texture is NASA Visible Earth's picture of the Earth as Debian's
xplanet-images package installs it: an equirectangular map, longitude -180 at
the left edge, north at the top.
"""
import math
import os
import sys

from PIL import Image

from myf import Model, texel_coordinate

SOURCE = "/usr/share/xplanet/images/earth.jpg"
TEXTURE = "earth.bmp"
TEXTURE_SIZE = (512, 256)  # powers of two: the fillers wrap texels with a mask
SLICES = 32  # around the axis
STACKS = 16  # pole to pole
# The sample's projection (view distance 3 on an 800 x 600 viewport, camera 4
# units away) makes a unit sphere about 620 pixels tall, a little more than the
# screen; at 0.9 the whole globe shows with a margin.
RADIUS = 0.9


def point(latitude, longitude):
    """Greenwich faces the sample's camera, which looks along +z from z = -4;
    north is +y, and east runs to +x on the side facing the camera."""
    return (RADIUS * math.cos(latitude) * math.sin(longitude),
            RADIUS * math.sin(latitude),
            -RADIUS * math.cos(latitude) * math.cos(longitude))


def build_sphere():
    model = Model("earth")
    material = model.add_material("gouraud", (255, 255, 255), 0.25, 0.9, 0.0, TEXTURE)
    width, height = TEXTURE_SIZE

    def u_at(column):
        return texel_coordinate(column / SLICES, width)

    def v_at(row):
        return texel_coordinate(row / STACKS, height)

    # Rings 1 .. STACKS-1 carry SLICES + 1 vertices: the first and the last
    # column sit at the same place with u at both ends of the texture, so no
    # triangle interpolates across the seam.
    ring = {}
    for row in range(1, STACKS):
        latitude = math.pi / 2 - math.pi * row / STACKS
        for column in range(SLICES + 1):
            longitude = -math.pi + 2 * math.pi * column / SLICES
            ring[row, column] = model.add_vertex(point(latitude, longitude),
                                                 (u_at(column), v_at(row)))

    # Each pole gets one vertex per slice, with u in the middle of that slice.
    for column in range(SLICES):
        u = u_at(column + 0.5)
        north = model.add_vertex(point(math.pi / 2, 0), (u, v_at(0)))
        south = model.add_vertex(point(-math.pi / 2, 0), (u, v_at(STACKS)))
        model.add_triangle(material, north, ring[1, column + 1], ring[1, column])
        model.add_triangle(material, south, ring[STACKS - 1, column],
                           ring[STACKS - 1, column + 1])

    for row in range(1, STACKS - 1):
        for column in range(SLICES):
            top_left, top_right = ring[row, column], ring[row, column + 1]
            bottom_left, bottom_right = ring[row + 1, column], ring[row + 1, column + 1]
            model.add_triangle(material, top_left, top_right, bottom_left)
            model.add_triangle(material, top_right, bottom_right, bottom_left)

    model.check_faces_outward()
    return model


def main(out_dir):
    picture = Image.open(SOURCE).convert("RGB")
    picture.resize(TEXTURE_SIZE, Image.LANCZOS).save(os.path.join(out_dir, TEXTURE))
    build_sphere().write(os.path.join(out_dir, "earth.myf"), [
        f"The Earth: a UV sphere of radius {RADIUS:g}, {SLICES} x {STACKS} segments.",
        "Texture: NASA Visible Earth (visibleearth.nasa.gov), made by tools/make_earth.py.",
        "Vertex lines: x y z u v; u and v are shifted by one texel so that 0..1",
        "covers the texels 0..size-1 of the engine's texel lookup.",
    ])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
