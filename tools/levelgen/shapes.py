"""Board shapes for the level generator.

A shape is a list of layers above the floor, each a list of tile positions (x, y) in
half-tile cells; a tile covers the cells x..x+1, y..y+1. Layer 1 comes first. Every
shape takes the width and height of its base in tiles and the number of layers wanted;
a shape may stop below that number when its top runs out of room.

The board is 7 tiles wide and 8 high (14 by 16 cells); half-tile offsets may reach one
cell further.
"""


# The board's size in half-tile cells (7 tiles wide, 8 high).
BOARD_CELLS = (14, 16)


def cells(position):
    x, y = position
    return {(x, y), (x + 1, y), (x, y + 1), (x + 1, y + 1)}


def covered_cells(layer):
    result = set()
    for position in layer:
        result |= cells(position)
    return result


def place(candidates, support, must_be_full=True):
    """Keeps the candidates that rest on the support (all four cells under them when
    must_be_full, else at least two) and do not overlap one another, in order."""
    taken = set()
    kept = []
    for candidate in candidates:
        under = cells(candidate) & support
        if (must_be_full and len(under) < 4) or len(under) < 2:
            continue
        if cells(candidate) & taken:
            continue
        taken |= cells(candidate)
        kept.append(candidate)
    return kept


def cap_half(layer):
    """The layer above, shifted by half a tile right and down (the classic pyramid)."""
    support = covered_cells(layer)
    return place(sorted({(x + 1, y + 1) for x, y in layer}, key=lambda p: (p[1], p[0])), support)


def cap_right(layer):
    """The layer above, shifted by half a tile to the right only."""
    support = covered_cells(layer)
    return place(sorted({(x + 1, y) for x, y in layer}, key=lambda p: (p[1], p[0])), support)


def cap_inner(layer):
    """The tiles of the layer that are not on its edge, stacked straight up."""
    present = set(layer)
    inner = []
    for x, y in layer:
        if all((x + dx, y + dy) in present for dx in (-2, 0, 2) for dy in (-2, 0, 2)):
            inner.append((x, y))
    return inner


CAPS = {"half": cap_half, "right": cap_right, "inner": cap_inner}


def build(base, layers, cap):
    result = [list(base)]
    while len(result) < layers:
        above = CAPS[cap](result[-1])
        if not above:
            break
        result.append(above)
    return result


def rect_base(w, h, x0=0, y0=0):
    return [(x0 + 2 * i, y0 + 2 * j) for j in range(h) for i in range(w)]


def from_art(art):
    """Tiles from a picture: one character per tile place. '#' a tile, '>' a tile shifted
    half a tile right, 'v' one shifted half a tile down, 'x' one shifted both ways,
    '.' no tile."""
    shifts = {"#": (0, 0), ">": (1, 0), "v": (0, 1), "x": (1, 1)}
    tiles = []
    for row, line in enumerate(art):
        for column, char in enumerate(line):
            if char in shifts:
                dx, dy = shifts[char]
                tiles.append((2 * column + dx, 2 * row + dy))
    return tiles


# --- the shapes --------------------------------------------------------------------------

def rect(w, h, layers):
    return build(rect_base(w, h), layers, "inner")


def pyramid(w, h, layers):
    return build(rect_base(w, h), layers, "half")


def bricks(w, h, layers):
    """Rows laid like a brick wall: every other row shifted by half a tile."""
    base = [(2 * i + (j % 2), 2 * j) for j in range(h) for i in range(w - (j % 2))]
    return build(base, layers, "half")


def diamond(w, h, layers):
    """Rows that widen to the middle and narrow again, centred by half tiles."""
    base = []
    middle = (h - 1) / 2
    for j in range(h):
        width = max(1, round(w - abs(j - middle) * (w - 1) / max(1, middle)))
        start = w - width  # in cells: one cell per missing tile centres the row
        base += [(start + 2 * i, 2 * j) for i in range(width)]
    return build(base, layers, "half")


def ring(w, h, layers):
    """A frame two tiles thick around an empty middle."""
    base = [(2 * i, 2 * j) for j in range(h) for i in range(w)
            if i < 2 or j < 2 or i >= w - 2 or j >= h - 2]
    return build(base, layers, "half")


def cross(w, h, layers):
    """A plus sign with arms two tiles wide."""
    cx, cy = (w - 2) // 2, (h - 2) // 2
    base = [(2 * i, 2 * j) for j in range(h) for i in range(w)
            if cx <= i < cx + 2 or cy <= j < cy + 2]
    return build(base, layers, "half")


def towers(w, h, layers):
    """A low floor with towers standing straight up on every other place."""
    base = rect_base(w, h)
    result = [base]
    tops = [(x, y) for x, y in base if (x // 2) % 2 == 1 and (y // 2) % 2 == 1]
    while len(result) < layers and tops:
        result.append(list(tops))
    return result


def bridges(w, h, layers):
    """Pillars one tile apart with a deck of half-shifted tiles across the gaps."""
    pillars = [(2 * i, 2 * j) for j in range(h) for i in range(w) if i % 2 == 0]
    result = [pillars]
    deck_rows = [0, h - 1] if h > 3 else [0]
    deck = place([(2 * i + 1, 2 * j) for j in deck_rows for i in range(w - 1)], covered_cells(pillars), False)
    if layers > 1 and deck:
        result.append(deck)
    while len(result) < layers:
        above = cap_right(result[-1])
        if not above:
            break
        result.append(above)
    return result


def stairs(w, h, layers):
    """Steps climbing to the right: each layer starts one tile further in."""
    result = []
    for k in range(layers):
        layer = [(2 * i + k, 2 * j + (k % 2)) for j in range(h - (k % 2)) for i in range(k, w) if 2 * i + k + 2 <= 2 * w]
        if k > 0:
            layer = place(layer, covered_cells(result[-1]))
        if not layer:
            break
        result.append(layer)
    return result


def twins(w, h, layers):
    """Two pyramids side by side with a gap of one tile."""
    half = (w - 1) // 2
    left = build(rect_base(half, h), layers, "half")
    right = build(rect_base(half, h, 2 * (half + 1)), layers, "half")
    return [a + b for a, b in zip(left, right)]


FIGURES = {
    "heart": ["##.##",
              "#####",
              "#####",
              ".###.",
              "..#.."],
    "butterfly": ["##...##",
                  "###.###",
                  ".#####.",
                  "..###..",
                  ".#####.",
                  "###.###",
                  "##...##"],
    "arrow": ["...#...",
              "..###..",
              ".#####.",
              "#######",
              "..###..",
              "..###..",
              "..###.."],
    "letterh": ["##..##",
                "##..##",
                "######",
                "######",
                "##..##",
                "##..##"],
    "letter_t": ["######",
                 "######",
                 "..##..",
                 "..##..",
                 "..##..",
                 "..##.."],
    "flower": [".#.#.",
               "#####",
               ".###.",
               "#####",
               ".#.#."],
    "fish": [".##...#",
             "####.##",
             "#######",
             "####.##",
             ".##...#"],
    "crown": ["#.#.#.#",
              "#######",
              "#######",
              "#######"],
    "house": ["..##..",
              ".####.",
              "######",
              "##..##",
              "##..##"],
    "star": ["...#...",
             "..###..",
             "#######",
             ".#####.",
             "..#.#..",
             ".#...#."],
    "boat": ["...#...",
             "..##...",
             ".###...",
             "#######",
             ".#####."],
    "hourglass": ["######",
                  ".####.",
                  "..##..",
                  ".####.",
                  "######"],
}


def figure(name):
    art = FIGURES[name]

    def make(w, h, layers):
        # A figure is too thin for a pyramid of its own: a second copy lies straight on it,
        # and the layers above follow the classic half-tile shift where the figure is wide.
        base = from_art(art)
        if layers < 2:
            return [base]
        result = [base, list(base)]
        while len(result) < layers:
            above = cap_half(result[-1])
            if not above:
                break
            result.append(above)
        return result
    return make


SHAPES = {
    "rect": rect,
    "pyramid": pyramid,
    "bricks": bricks,
    "diamond": diamond,
    "ring": ring,
    "cross": cross,
    "towers": towers,
    "bridges": bridges,
    "stairs": stairs,
    "twins": twins,
}
for _name in FIGURES:
    SHAPES[_name] = figure(_name)


def make_shape(name, w, h, layers):
    if name not in SHAPES:
        raise ValueError("unknown shape " + name)
    return SHAPES[name](w, h, layers)
