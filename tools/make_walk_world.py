"""Makes walk.myf, the world of the walk-through scene, and its textures.

Three rooms joined by two corridors, every join a doorway through a wall of
some thickness; a floor and a ceiling over each space and four pillars in the
middle room. Every face points into the space it bounds, so back-face removal
keeps exactly the faces a walker inside can see. Where faces meet, they meet
corner to corner: a triangle whose edge has another face's corner on it is
split there, so no crack can open between them on screen. The scene puts the
globe and the cube into this world and collides the walker with its upright
faces.
"""
import math
import os
import sys

from PIL import Image, ImageDraw

from myf import Model

TEXTURE_SIZE = 64
TILE = 1.0  # world units per repeat of a texture
CELL = 2.0  # the longest side of a polygon
DOOR_HEIGHT = 2.0
DOOR_HALF_WIDTH = 0.6

# Spaces: name, x0, x1, z0, z1, ceiling height (y = 0 is the floor).
SPACES = [
    ("first room", -4.0, 4.0, -4.0, 4.0, 2.6),
    ("north corridor", -1.0, 1.0, 4.2, 10.0, 2.4),
    ("pillar hall", -5.0, 5.0, 10.2, 18.0, 2.6),
    ("east corridor", 5.2, 8.0, 13.0, 15.0, 2.4),
    ("east room", 8.2, 12.0, 11.0, 17.0, 2.6),
]

# Doorways: the axis the wall is crossed along ("z": a wall of constant z),
# the wall's two faces on that axis, and the opening's centre on the other.
DOORWAYS = [
    ("z", 4.0, 4.2, 0.0),
    ("z", 10.0, 10.2, 0.0),
    ("x", 5.0, 5.2, 14.0),
    ("x", 8.0, 8.2, 14.0),
]

PILLAR_HALF_WIDTH = 0.25
PILLARS = [(-2.5, 12.5), (2.5, 12.5), (-2.5, 15.5), (2.5, 15.5)]


def sub(a, b):
    return tuple(a[k] - b[k] for k in range(3))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return sum(a[k] * b[k] for k in range(3))


class World:
    def __init__(self):
        self.model = Model("walk")
        self.materials = {}
        for name, ka, kd in (("floor", 0.45, 0.6), ("wall", 0.45, 0.6),
                             ("ceiling", 0.55, 0.4), ("pillar", 0.45, 0.6)):
            self.materials[name] = self.model.add_material(
                "flat", (255, 255, 255), ka, kd, 0.0, f"walk-{name}.bmp")

    def quad(self, material, corner, along, up, normal):
        """The rectangle corner + s * along + t * up (s, t in 0..1), facing
        `normal`, in cells of at most CELL units a side: the texture repeats
        every TILE units along both edges, and smaller polygons keep the
        affine fillers' texture drift small."""
        length = dot(along, along) ** 0.5
        height = dot(up, up) ** 0.5
        columns = max(1, math.ceil(length / CELL - 1e-9))
        rows = max(1, math.ceil(height / CELL - 1e-9))
        for i in range(columns):
            for j in range(rows):
                self.cell(material, corner, along, up, normal, length, height,
                          (i / columns, (i + 1) / columns), (j / rows, (j + 1) / rows))

    def cell(self, material, corner, along, up, normal, length, height, s_range, t_range):
        points = []
        for s, t in ((s_range[0], t_range[0]), (s_range[1], t_range[0]),
                     (s_range[1], t_range[1]), (s_range[0], t_range[1])):
            position = tuple(corner[k] + s * along[k] + t * up[k] for k in range(3))
            # One texel in: the fillers take texel trunc(size * u) - 1.
            uv = (s * length / TILE + 1 / TEXTURE_SIZE, (1 - t) * height / TILE + 1 / TEXTURE_SIZE)
            points.append(self.model.add_vertex(position, uv))
        a, b, c, d = points
        triangles = [(a, b, c), (a, c, d)]
        if dot(cross(along, up), normal) < 0:
            triangles = [(a, c, b), (a, d, c)]
        for triangle in triangles:
            self.model.add_triangle(self.materials[material], *triangle)
            assert dot(self.model.face_normal((0,) + triangle), normal) > 0

    def horizontal(self, material, x0, x1, z0, z1, y, facing_up):
        self.quad(material, (x0, y, z0), (x1 - x0, 0, 0), (0, 0, z1 - z0),
                  (0, 1 if facing_up else -1, 0))

    def upright(self, material, start, end, y0, y1, normal):
        """A vertical rectangle over the floor line start -> end."""
        self.quad(material, (start[0], y0, start[1]), (end[0] - start[0], 0, end[1] - start[1]),
                  (0, y1 - y0, 0), normal)


def openings_in(axis, plane):
    """The doorway openings (lo, hi) along the other axis in the wall face at
    `plane` on `axis`."""
    return sorted((centre - DOOR_HALF_WIDTH, centre + DOOR_HALF_WIDTH)
                  for door_axis, a, b, centre in DOORWAYS
                  if door_axis == axis and plane in (a, b))


def build_space(world, x0, x1, z0, z1, height):
    world.horizontal("floor", x0, x1, z0, z1, 0.0, True)
    world.horizontal("ceiling", x0, x1, z0, z1, height, False)
    # Each side: the axis it is constant on, its value, its extent on the
    # other axis and the inward normal.
    sides = [("x", x0, (z0, z1), (1, 0, 0)), ("x", x1, (z0, z1), (-1, 0, 0)),
             ("z", z0, (x0, x1), (0, 0, 1)), ("z", z1, (x0, x1), (0, 0, -1))]
    for axis, plane, (lo, hi), normal in sides:

        def point(along):
            return (plane, along) if axis == "x" else (along, plane)

        cursor = lo
        for open_lo, open_hi in openings_in(axis, plane) + [(hi, hi)]:
            if open_lo > cursor:
                world.upright("wall", point(cursor), point(open_lo), 0.0, height, normal)
            if open_hi > open_lo:
                world.upright("wall", point(open_lo), point(open_hi), DOOR_HEIGHT, height, normal)
            cursor = open_hi


def build_doorway(world, axis, a, b, centre):
    """The inside of the hole through the wall: two jambs, the lintel's
    underside and the floor between the two spaces' floors."""
    lo, hi = centre - DOOR_HALF_WIDTH, centre + DOOR_HALF_WIDTH

    def point(across, along):
        return (across, along) if axis == "x" else (along, across)

    jamb_normal = (0, 0, 1) if axis == "x" else (1, 0, 0)
    world.upright("wall", point(a, lo), point(b, lo), 0.0, DOOR_HEIGHT, jamb_normal)
    world.upright("wall", point(a, hi), point(b, hi), 0.0, DOOR_HEIGHT,
                  tuple(-n for n in jamb_normal))
    (px0, pz0), (px1, pz1) = point(a, lo), point(b, hi)
    world.horizontal("floor", px0, px1, pz0, pz1, 0.0, True)
    world.horizontal("wall", px0, px1, pz0, pz1, DOOR_HEIGHT, False)


def build_pillar(world, cx, cz):
    h = PILLAR_HALF_WIDTH
    ceiling = next(s[5] for s in SPACES if s[1] <= cx <= s[2] and s[3] <= cz <= s[4])
    corners = [(cx - h, cz - h), (cx + h, cz - h), (cx + h, cz + h), (cx - h, cz + h)]
    for i, start in enumerate(corners):
        end = corners[(i + 1) % 4]
        mid = ((start[0] + end[0]) / 2 - cx, 0, (start[1] + end[1]) / 2 - cz)
        world.upright("pillar", start, end, 0.0, ceiling, mid)


def split_at_corners(model):
    """Splits every triangle whose edge passes through a corner of another
    face at that corner, until no edge has a corner inside it. A wall cut
    around a doorway has corners along the ceiling's and the floor's edges
    that theirs lack, a lintel meets the wall beside it part-way up a cell
    and a doorway's floor meets a room's floor part-way along one: edges drawn
    between different corners round to different pixels and leave cracks
    between them (T-junctions). The new corner takes the other face's
    position as the file writes it, so both faces reach the very same point;
    its texture coordinates are interpolated along the split edge."""
    def key(position):
        return tuple(round(x, 6) for x in position)

    corners = sorted({key(position) for position, _ in model.vertices})
    near = 1e-6

    def inside(a, b, p):
        """Where p lies along the edge a -> b (0..1), None unless strictly
        between its ends."""
        if any(p[k] < min(a[k], b[k]) - near or p[k] > max(a[k], b[k]) + near for k in range(3)):
            return None
        ab, ap = sub(b, a), sub(p, a)
        length = dot(ab, ab) ** 0.5
        t = dot(ap, ab) / (length * length)
        off = sub(ap, tuple(t * x for x in ab))
        if dot(off, off) > near * near or not near < t * length < length - near:
            return None
        return t

    def split(material, a, b, c):
        for first, second, third in ((a, b, c), (b, c, a), (c, a, b)):
            (pa, uva), (pb, uvb) = model.vertices[first], model.vertices[second]
            ka, kb = key(pa), key(pb)
            for corner in corners:
                t = inside(ka, kb, corner)
                if t is not None:
                    uv = tuple(uva[k] + t * (uvb[k] - uva[k]) for k in range(2))
                    middle = model.add_vertex(corner, uv)
                    return (split(material, first, middle, third) +
                            split(material, middle, second, third))
        return [(material, a, b, c)]

    model.triangles = [piece for triangle in model.triangles for piece in split(*triangle)]


def build_world():
    world = World()
    for _, x0, x1, z0, z1, height in SPACES:
        build_space(world, x0, x1, z0, z1, height)
    for doorway in DOORWAYS:
        build_doorway(world, *doorway)
    for pillar in PILLARS:
        build_pillar(world, *pillar)
    split_at_corners(world.model)
    return world.model


def brick_texture():
    size = TEXTURE_SIZE
    image = Image.new("RGB", (size, size), (150, 140, 130))
    draw = ImageDraw.Draw(image)
    rows = 8
    for row in range(rows):
        y = row * size // rows
        offset = (size // 8) if row % 2 else 0
        for x in range(-offset, size, size // 4):
            shade = 150 + ((row * 7 + x) % 3) * 12
            draw.rectangle((x + 1, y + 1, x + size // 4 - 1, y + size // rows - 1),
                           fill=(shade, 80 + shade // 4, 60))
    return image


def tile_texture(light, dark):
    size = TEXTURE_SIZE
    image = Image.new("RGB", (size, size), dark)
    draw = ImageDraw.Draw(image)
    half = size // 2
    for y in (0, half):
        for x in (0, half):
            if (x + y) // half % 2 == 0:
                draw.rectangle((x, y, x + half - 1, y + half - 1), fill=light)
    draw.rectangle((0, 0, size - 1, size - 1), outline=(60, 60, 60))
    return image


def lined_texture(background, line, vertical):
    """Four lines across the texture, vertical (planks) or horizontal (stone
    courses)."""
    size = TEXTURE_SIZE
    image = Image.new("RGB", (size, size), background)
    draw = ImageDraw.Draw(image)
    for at in range(0, size, size // 4):
        draw.line((at, 0, at, size - 1) if vertical else (0, at, size - 1, at), fill=line)
    return image


def stone_texture():
    image = lined_texture((120, 130, 150), (80, 90, 110), vertical=False)
    size = TEXTURE_SIZE
    ImageDraw.Draw(image).line((size // 2, 0, size // 2, size - 1), fill=(150, 160, 180))
    return image


def main(out_dir):
    textures = {
        "floor": tile_texture((200, 200, 190), (90, 110, 140)),
        "wall": brick_texture(),
        "ceiling": lined_texture((190, 170, 130), (120, 100, 70), vertical=True),
        "pillar": stone_texture(),
    }
    for name, image in textures.items():
        image.save(os.path.join(out_dir, f"walk-{name}.bmp"))
    build_world().write(os.path.join(out_dir, "walk.myf"), [
        "The walk-through world: three rooms, two corridors, four doorways and four",
        "pillars, every face pointing into the space it bounds. Made by",
        "tools/make_walk_world.py; vertex lines are x y z u v.",
    ])


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
