"""Writes models in the engine's MYF text format.

The engine's tokenizer knows no exponent notation, so every number is written
in plain fixed notation. Only triangles are written: the loader splits a
polygon of n corners into the strip (c0, c1, c2), (c1, c2, c3), ..., which
suits triangles best.
"""


def number(value, places):
    """Fixed notation with trailing zeros dropped; never '-0'."""
    text = f"{value:.{places}f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


class Model:
    def __init__(self, name):
        self.name = name
        self.materials = []
        self.vertices = []
        self.triangles = []

    def add_material(self, shading, rgb, ka, kd, ke, texture=None):
        line = f"m {shading} {rgb[0]} {rgb[1]} {rgb[2]}"
        if shading != "pure":
            line += f" {number(ka, 4)} {number(kd, 4)} {number(ke, 4)}"
        if texture:
            line += f" '{texture}'"
        self.materials.append(line)
        return len(self.materials) - 1

    def add_vertex(self, position, uv):
        self.vertices.append((position, uv))
        return len(self.vertices) - 1

    def add_triangle(self, material, a, b, c):
        self.triangles.append((material, a, b, c))

    def face_normal(self, triangle):
        """(v1 - v0) x (v2 - v0), the normal the engine computes."""
        _, a, b, c = triangle
        p0, p1, p2 = (self.vertices[i][0] for i in (a, b, c))
        e1 = [p1[k] - p0[k] for k in range(3)]
        e2 = [p2[k] - p0[k] for k in range(3)]
        return (e1[1] * e2[2] - e1[2] * e2[1],
                e1[2] * e2[0] - e1[0] * e2[2],
                e1[0] * e2[1] - e1[1] * e2[0])

    def check_faces_outward(self):
        """Back-face removal keeps a face whose normal points at the camera,
        so every face of a closed model around the origin must point away
        from the origin."""
        for triangle in self.triangles:
            normal = self.face_normal(triangle)
            centre = [sum(self.vertices[i][0][k] for i in triangle[1:]) / 3
                      for k in range(3)]
            if sum(normal[k] * centre[k] for k in range(3)) <= 0:
                raise ValueError(f"{self.name}: face {triangle} points inwards")

    def write(self, path, comment):
        lines = [f"# {line}" for line in comment]
        lines.append(self.name)
        lines.extend(self.materials)
        for position, uv in self.vertices:
            coords = " ".join(number(x, 6) for x in position)
            lines.append(f"v {coords}  {number(uv[0], 15)} {number(uv[1], 15)}")
        for material, a, b, c in self.triangles:
            lines.append(f"p 3 {material} {a} {b} {c}")
        with open(path, "w", newline="\n") as out:
            out.write("\n".join(lines) + "\n")


def texel_coordinate(fraction, size):
    """Texture coordinate that lands on texel round-down(fraction * (size-1)).

    The fillers take texel trunc(size * t) - 1, so t = 0 would wrap to the
    last texel; shifting by one texel maps 0..1 onto texels 0..size-1. With a
    power-of-two size the result is an exact binary fraction, so no float
    rounding moves it to a neighbouring texel.
    """
    return (1 + (size - 1) * fraction) / size
