#!/usr/bin/env python3
"""Draws the button pictures and the program icon that tarnivo.rc embeds.

usage: make_resources.py OUTPUT_DIR   draws them and writes pictures.rc beside them
       make_resources.py --outputs    names the files it writes, for the build

Writes one PNG per row of PICTURES (RGBA, 8 bits per channel, fully opaque), icon.ico (one
254 x 254 image, 24 bits per pixel, empty AND mask) and pictures.rc, the resource rows of the
pictures, which tarnivo.rc includes. PICTURES is the one list of the button pictures: a new
button's picture is a new row there and a drawing function.
Only the standard library is used, so the build needs nothing beyond python3.
"""
import math
import os
import struct
import sys
import zlib

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (127, 127, 127)
RED = (255, 0, 0)
DARK_RED = (202, 0, 0)
PALE_YELLOW = (239, 228, 176)
DARK_YELLOW = (226, 207, 116)


class Picture:
    """A width x height grid of RGB pixels, row 0 at the top."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.rows = [[background] * width for _ in range(height)]

    def set(self, x, y, colour):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise ValueError(f"pixel ({x}, {y}) lies outside {self.width}x{self.height}")
        self.rows[y][x] = colour

    def fill_spans(self, spans, colour):
        for y, first, last in spans:
            for x in range(first, last + 1):
                self.set(x, y, colour)

    def mirrored(self):
        """The picture flipped about its vertical centre line."""
        result = Picture(self.width, self.height, None)
        result.rows = [list(reversed(row)) for row in self.rows]
        return result


def parse_spans(text):
    """Reads lines such as '6: 6, 8-9, 24-25' into (row, first, last) triples."""
    spans = []
    for line in text.strip().splitlines():
        row, items = line.split(":")
        for item in items.split(","):
            bounds = item.strip().split("-")
            first = int(bounds[0])
            last = int(bounds[-1])
            spans.append((int(row), first, last))
    return spans


# The shadow of the close cross: row: columns (a-b is an inclusive run).
CLOSE_SHADOW = parse_spans("""
5: 7
6: 6, 8-9, 24-25
7: 7, 9-11, 23-27
8: 8, 10-12, 22-28
9: 9, 11-14, 21-29
10: 10, 12-16, 20-31
11: 11, 13-17, 19-31
12: 12, 14-16, 18-31
13: 13, 15, 17-31
14: 14, 16-31
15: 15, 17-31
16: 14-16, 18-31
17: 13-17, 19-31
18: 12-18, 20-31
19: 11-19, 21-31
20: 10-20, 22-31
21: 9-21, 23-31
22: 8-22, 24-31
23: 7-23, 25-31
24: 6-24, 26-31
25: 6-31
26: 7-31
27: 8-31
28: 10-31
29: 11-31
30: 12-31
31: 13-31
""")

# The minimize bar and its shadow, in the same notation.
MINIMIZE_BAR = parse_spans("""
14: 4-26
15: 4-26
""")
MINIMIZE_SHADOW = parse_spans("""
16: 5-28
17: 6-30
18: 8-31
19: 9-31
20: 10-31
21: 11-31
22: 12-31
23: 14-31
24: 15-31
25: 16-31
26: 17-31
27: 18-31
28: 20-31
29: 20-31
30: 22-31
31: 23-31
""")

# The right-pointing arrow: the shaft, then the upper and lower strokes of the head.
NEXT_SHAFT = parse_spans("15: 7-22")
NEXT_HEAD = [(16 + k, 9 + k) for k in range(6)] + [(21 - k, 16 + k) for k in range(6)]


def draw_next():
    picture = Picture(32, 31, GREY)
    picture.fill_spans(NEXT_SHAFT, WHITE)
    for x, y in NEXT_HEAD:
        picture.set(x, y, WHITE)
    return picture


def draw_back():
    return draw_next().mirrored()


def draw_close():
    picture = Picture(32, 32, RED)
    picture.fill_spans(CLOSE_SHADOW, DARK_RED)
    # The two diagonals are drawn last; they must not land on the shadow.
    for k in range(20):
        for x, y in ((6 + k, 5 + k), (24 - k, 5 + k)):
            if picture.rows[y][x] == DARK_RED:
                raise ValueError(f"cross pixel ({x}, {y}) overlaps the shadow")
            picture.set(x, y, WHITE)
    return picture


def draw_minimize():
    picture = Picture(32, 32, PALE_YELLOW)
    picture.fill_spans(MINIMIZE_SHADOW, DARK_YELLOW)
    picture.fill_spans(MINIMIZE_BAR, BLACK)
    return picture


# Program icon: a globe with two land masses and a tilted ring on a light gradient.
ICON_SIZE = 254
GRADIENT_LEFT = (122, 187, 221)
GRADIENT_RIGHT = (122, 205, 208)
SKY_BLUE = (0, 162, 232)
OFF_WHITE = (246, 246, 246)
GLOBE_CENTRE = (127.0, 118.0)  # a little above the middle of the square
GLOBE_RADIUS = 97.5            # 195 pixels across
# Land masses as unions of ellipses: (centre x, centre y, half width, half height, turn in degrees).
LAND_UPPER_LEFT = [
    (86, 76, 30, 17, -25),
    (66, 99, 12, 22, 10),
    (106, 57, 15, 8, 0),
    (94, 95, 10, 8, 0),
]
LAND_LOWER_RIGHT = [
    (170, 160, 27, 16, -30),
    (187, 180, 12, 20, 15),
    (152, 178, 14, 9, 0),
]
# The ring: an ellipse around the globe, long axis rising to the upper right.
RING_HALF_LENGTH = 118.0
RING_HALF_DEPTH = 30.0
RING_TILT_DEGREES = 32.0
RING_HALF_WIDTH = 1.3


def gradient_colour(x):
    t = x / (ICON_SIZE - 1)
    return tuple(round(a + (b - a) * t) for a, b in zip(GRADIENT_LEFT, GRADIENT_RIGHT))


def in_ellipses(x, y, ellipses):
    for cx, cy, rx, ry, turn in ellipses:
        angle = math.radians(turn)
        dx, dy = x - cx, y - cy
        u = dx * math.cos(angle) + dy * math.sin(angle)
        v = -dx * math.sin(angle) + dy * math.cos(angle)
        if (u / rx) ** 2 + (v / ry) ** 2 <= 1.0:
            return True
    return False


def ring_side(x, y):
    """None off the ring stroke; otherwise 'front' (nearer half, over the globe) or 'back'."""
    tilt = math.radians(RING_TILT_DEGREES)
    dx, dy = x - GLOBE_CENTRE[0], y - GLOBE_CENTRE[1]
    # Along the long axis (towards the upper right) and across it (towards the lower right).
    along = dx * math.cos(tilt) - dy * math.sin(tilt)
    across = dx * math.sin(tilt) + dy * math.cos(tilt)
    a, b = RING_HALF_LENGTH, RING_HALF_DEPTH
    f = (along / a) ** 2 + (across / b) ** 2 - 1.0
    slope = 2.0 * math.hypot(along / (a * a), across / (b * b))
    if slope == 0.0 or abs(f / slope) > RING_HALF_WIDTH:
        return None
    return "front" if across >= 0.0 else "back"


def draw_icon():
    picture = Picture(ICON_SIZE, ICON_SIZE, None)
    cx, cy = GLOBE_CENTRE
    for y in range(ICON_SIZE):
        for x in range(ICON_SIZE):
            on_globe = math.hypot(x - cx, y - cy) <= GLOBE_RADIUS
            colour = gradient_colour(x)
            if on_globe:
                colour = SKY_BLUE
                if in_ellipses(x, y, LAND_UPPER_LEFT) or in_ellipses(x, y, LAND_LOWER_RIGHT):
                    colour = OFF_WHITE
            side = ring_side(x, y)
            # The far half of the ring passes behind the globe.
            if side == "front" or (side == "back" and not on_globe):
                colour = WHITE
            picture.set(x, y, colour)
    return picture


def png_bytes(picture):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 6, 0, 0, 0)
    raw = bytearray()
    for row in picture.rows:
        raw.append(0)  # filter: none
        for r, g, b in row:
            raw += bytes((r, g, b, 255))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def ico_bytes(picture):
    width, height = picture.width, picture.height
    colour_stride = (width * 3 + 3) // 4 * 4
    mask_stride = (width + 31) // 32 * 4
    colour = bytearray()
    for row in reversed(picture.rows):  # DIB rows run bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        colour += line + bytes(colour_stride - len(line))
    mask = bytes(mask_stride * height)  # all clear: every pixel opaque
    # The DIB height covers the colour and mask halves together.
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 24, 0,
                       len(colour) + len(mask), 0, 0, 0, 0)
    image = info + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


# The button pictures: the resource name that the window definition gives a button, the file
# and the drawing.
PICTURES = [
    ("PIC_NEXT", "next.png", draw_next),
    ("PIC_BACK", "back.png", draw_back),
    ("PIC_CLOSE", "close.png", draw_close),
    ("PIC_MINIMIZE", "minimize.png", draw_minimize),
]
ICON_FILE = "icon.ico"
RC_FILE = "pictures.rc"


def resource_rows():
    lines = ["// Generated by make_resources.py from its list of pictures: the button faces, kept as",
             "// PNG bytes; the window decodes them itself."]
    lines += [f'{name} RCDATA "{file}"' for name, file, _ in PICTURES]
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    files = [file for _, file, _ in PICTURES] + [ICON_FILE, RC_FILE]
    if sys.argv[1] == "--outputs":
        print(";".join(files), end="")
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    outputs = {file: png_bytes(draw()) for _, file, draw in PICTURES}
    outputs[ICON_FILE] = ico_bytes(draw_icon())
    outputs[RC_FILE] = resource_rows().encode("ascii")
    for name, data in outputs.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
