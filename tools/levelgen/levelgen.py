#!/usr/bin/env python3
"""Writes the shipped level files from the level plan.

    python3 tools/levelgen/levelgen.py [--resources resources] [--check]

Reads tools/levelgen/plan.csv (one row per level, in catalogue order) and
tools/levelgen/names.csv (English level name;German name), builds each board from its
shape (shapes.py), places the row's special tiles and add-ons, works out the moves or
seconds budget, and writes Config/Levels.json, Config/Levels/<group>/<nnn>.json and the
"Level Name|" entries in their own section at the end of Config/Translations/German.po.

The output depends only on the plan: every level draws its choices from a random
generator seeded with its group and number, so a rerun rewrites the same files.
--check writes nothing and exits 1 when a file would change.

Plan columns:
  group     Map or LevelEvent_<word>
  number    the level's number within its group (rows of a group stand in order)
  name      English name (names.csv holds its German)
  shape     a name from shapes.SHAPES; w, h: base size in tiles; layers: layers wanted
  icons     distinct icons dealt
  mode      Solve, Moves or Time
  budget    Moves: extra moves over the pairs to solve, in percent ("35");
            Time: seconds per pair ("4.5"); Solve: "-"
  booster   the level's booster, or None
  specials  ";"-separated kind:count entries (see SPECIALS below), or "-"
  hard      1 for a level marked hard
  shuffle   icon shuffle interval (0: the dealt order stays as the dealer made it)
  variant   another draw of the random placements (0 the first); tuned until the level
            deals solvably (see README.md)
  turn      how the shape is turned before anything is placed on it: "-" as drawn, or
            any of "t" rows and columns swapped, then "h" mirrored left to right and "v"
            upside down ("tv", "hv", ...). Upper layers lean another way, so one shape
            gives up to eight boards of the same size and difficulty (see README.md)
  fixed     icons fixed on named plain tiles, so a scripted tutorial can count on them:
            ";"-separated "L<layer>_Y<row>_X<column>=<icon>" entries (the tile's name
            without "Tile_", layer 1 the lowest above the floor), or "-"
"""
import argparse
import csv
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import shapes  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
MODIFIED_AT = "2026-12-18 12:00:00Z"
LAST_ICON = 41  # the game's icons are 0 to 41
PO_HEADER = "# Level names (written by tools/levelgen; edit tools/levelgen/names.csv instead)"
PO_FOOTER = "# End of the level names"

# Special kinds: what the plan calls them, and how each is written in a level file.
#   ice:n        n ice tiles, each with a neighbour on both sides
#   lock:n       n lock tiles on top places, each needing locksolves keys (lock:2x3)
#   keys:n       n key tiles on top places, where the first moves can reach them
#   keygoal:n    the level is won by removing n key pairs
#   single:n     n single tiles (with a counter from level 47 on)
#   viral:n      n viral spawn pairs placed by the deal
#   fog:n        n covered standard tiles under fog
#   enclosed:n   a run of n enclosed tiles side by side, a tile beside each end
#   changer:n    n moves changer tiles (+1 or +2)
#   multi:n      n tiles that need two solves; multi3:n three solves
#   blocker:nxk  n multi-blocking tiles worn down by k hits
#   move:n       n tiles with extra moves; time:n with extra seconds; fixer:n fixers
SPECIAL_ORDER = ["lock", "keys", "blocker", "multi3", "multi", "single", "enclosed", "ice", "fog", "changer", "move", "time", "fixer"]


def round_half_even(value):
    return int(round(value))


def parse_specials(text):
    result = {}
    if text.strip() in ("", "-"):
        return result
    for entry in text.split(";"):
        kind, _, amount = entry.partition(":")
        kind = kind.strip()
        if "x" in amount:
            count, each = amount.split("x")
            result[kind] = (int(count), int(each))
        else:
            result[kind] = (int(amount), 0)
    return result


class Board:
    """The tiles of one level: a code, parameter and add-on per position and layer."""

    def __init__(self, layers):
        self.layers = [[{"pos": p, "code": "s", "param": "", "addon": ""} for p in layer] for layer in layers]

    def tiles(self):
        for index, layer in enumerate(self.layers):
            for tile in layer:
                yield index + 1, tile

    def covered(self, layer_number, tile):
        if layer_number >= len(self.layers):
            return False
        mine = shapes.cells(tile["pos"])
        return any(mine & shapes.cells(other["pos"]) for other in self.layers[layer_number])

    def neighbours(self, layer_number, tile):
        """Whether the tile has a tile beside it on the left and on the right."""
        x, y = tile["pos"]
        left = right = False
        for other in self.layers[layer_number - 1]:
            ox, oy = other["pos"]
            if abs(oy - y) <= 1:
                if ox == x - 2:
                    left = True
                if ox == x + 2:
                    right = True
        return left, right

    def weight_above(self, tile):
        """How many tiles of the layers above overlap the tile's place."""
        mine = shapes.cells(tile["pos"])
        return sum(1 for layer in self.layers[1:] for other in layer if mine & shapes.cells(other["pos"]))

    def clear_above(self, tile):
        """Takes away the tiles on the tile, then every tile left floating."""
        mine = shapes.cells(tile["pos"])
        if len(self.layers) > 1:
            self.layers[1] = [t for t in self.layers[1] if not mine & shapes.cells(t["pos"])]
        for index in range(2, len(self.layers)):
            support = shapes.covered_cells([t["pos"] for t in self.layers[index - 1]])
            self.layers[index] = [t for t in self.layers[index] if shapes.cells(t["pos"]) & support]
        while len(self.layers) > 1 and not self.layers[-1]:
            self.layers.pop()

    def still_uncovered(self, layer_number, tile):
        return any(t is tile for t in self.layers[layer_number - 1]) and not self.covered(layer_number, tile)

    def ice_in_row(self, layer_number, tile):
        x, y = tile["pos"]
        return any(other["code"] == "i" and abs(other["pos"][1] - y) <= 1 for other in self.layers[layer_number - 1])

    def plain(self, tile):
        return tile["code"] == "s" and not tile["addon"]

    def icon_solves(self):
        solves = {"s": 1, "f": 1, "i": 1, "k": 1, "C": 1, "m": 2, "M": 3}
        return sum(solves.get(tile["code"], 0) for _, tile in self.tiles())

    def tile_count(self):
        return sum(1 for _ in self.tiles())


def place_specials(board, specials, rng, level_number, group, icons_count):
    """Puts the row's special tiles onto plain tiles; returns the file settings they need."""
    settings = {}
    top = [(n, t) for n, t in board.tiles() if not board.covered(n, t)]

    def ground(count, what):
        # Locks and blockers never hide a tile: a key or a low pair under them could never
        # be reached. They stand on the floor, on the places that the fewest tiles lie on,
        # and whatever lay on them goes.
        pool = [t for t in board.layers[0] if board.plain(t)]
        if len(pool) < count:
            raise ValueError("level %s %d: only %d places for %s" % (group, level_number, len(pool), what))
        rng.shuffle(pool)
        pool.sort(key=board.weight_above)
        chosen = pool[:count]
        for tile in chosen:
            board.clear_above(tile)
        return chosen
    hidden = [(n, t) for n, t in board.tiles() if board.covered(n, t)]

    def take(pool, count, what):
        pool = [(n, t) for n, t in pool if board.plain(t)]
        if len(pool) < count:
            raise ValueError("level %s %d: only %d places for %s" % (group, level_number, len(pool), what))
        return rng.sample(pool, count)

    for kind in SPECIAL_ORDER:
        if kind not in specials:
            continue
        count, each = specials[kind]
        if kind == "lock":
            for tile in ground(count, kind):
                tile["code"], tile["param"] = "l", str(each)
        elif kind == "keys":
            # The deal takes a lock as open from the start; keys on top let play keep up.
            for _, tile in take([(n, t) for n, t in top if board.still_uncovered(n, t)], count, kind):
                tile["code"] = "k"
            settings["keysCount"] = count
        elif kind == "blocker":
            for tile in ground(count, kind):
                tile["code"], tile["param"] = "n", str(each)
        elif kind == "multi":
            for _, tile in take(top, count, kind):
                tile["code"] = "m"
        elif kind == "multi3":
            for _, tile in take(top, count, kind):
                tile["code"] = "M"
        elif kind == "single":
            for _, tile in take(top, count, kind):
                tile["code"] = "z"
                tile["param"] = "c" if group == "Map" and level_number >= 47 else ""
        elif kind == "ice":
            # Two ice tiles in one row would wait on each other for ever: one per row.
            for _ in range(count):
                pool = [(n, t) for n, t in board.tiles() if all(board.neighbours(n, t)) and not board.ice_in_row(n, t)]
                for _, tile in take(pool, 1, kind):
                    tile["code"] = "i"
        elif kind == "fog":
            for _, tile in take(hidden, count, kind):
                tile["code"] = "f"
        elif kind == "enclosed":
            place_enclosed_run(board, count, rng, group, level_number)
        elif kind == "changer":
            for _, tile in take(list(board.tiles()), count, kind):
                tile["code"], tile["param"] = "C", str(rng.choice([1, 1, 2]))
        elif kind == "move":
            for _, tile in take(hidden or top, count, kind):
                tile["addon"] = "m"
        elif kind == "time":
            for _, tile in take(hidden or top, count, kind):
                tile["addon"] = "t"
        elif kind == "fixer":
            for _, tile in take(list(board.tiles()), count, kind):
                tile["addon"] = "F"
    if "blocker" in specials:
        # Pairs of low icons wear blockers down: a narrow icon range deals several of them.
        settings["maxIconNumber"] = int(icons_count) + 3
    return settings


def place_enclosed_run(board, count, rng, group, level_number):
    """A run of enclosed tiles side by side in one row, closed at both ends by a tile of the
    same layer: a fence holds while a tile stands on both of its sides, so an open end would
    take the run's first fence off before the first move. Of the closed runs, one of those
    the fewest tiles lie on, so the fences show early."""
    runs = []

    def lying_on(number, tile):
        mine = shapes.cells(tile["pos"])
        return sum(1 for layer in board.layers[number:] for other in layer if mine & shapes.cells(other["pos"]))

    for number, layer in enumerate(board.layers, start=1):
        rows = {}
        for tile in layer:
            rows.setdefault(tile["pos"][1], []).append(tile)
        for row in rows.values():
            row.sort(key=lambda t: t["pos"][0])
            for start in range(len(row) - count + 1):
                run = row[start:start + count]
                side_by_side = all(run[i + 1]["pos"][0] - run[i]["pos"][0] == 2 for i in range(count - 1))
                closed = board.neighbours(number, run[0])[0] and board.neighbours(number, run[-1])[1]
                if side_by_side and closed and all(board.plain(t) for t in run):
                    runs.append((sum(lying_on(number, t) for t in run), run))
    if not runs:
        raise ValueError("level %s %d: no row holds %d tiles side by side between two others" % (group, level_number, count))
    least = min(weight for weight, _ in runs)
    for tile in rng.choice([run for weight, run in runs if weight == least]):
        tile["addon"] = "e"


def even_out(board):
    """Drops top tiles until the icon tiles need an even number of solves."""
    while board.icon_solves() % 2:
        for layer in reversed(board.layers):
            candidates = [t for t in layer if t["code"] == "s" and not t["addon"]]
            if candidates:
                layer.remove(candidates[-1])
                break
        else:
            raise ValueError("cannot even out the solves")


def viral_percent(standard_tiles, pairs):
    """The smallest percent that makes the deal place this many viral spawn pairs."""
    for percent in range(1, 101):
        value = standard_tiles * percent / 100 * 0.5
        if round_half_even(value) == pairs:
            return percent
    raise ValueError("no viral percent gives %d pairs" % pairs)


def row_texts(layer, floor=False):
    rows = {}
    for tile in layer:
        x, y = tile["pos"]
        rows.setdefault(y // 2, {})[x // 2] = tile
    texts = []
    for row in range(max(rows) + 1 if rows else 1):
        slots = rows.get(row, {})
        tokens = []
        for column in range(max(slots) + 1 if slots else 1):
            tile = slots.get(column)
            if tile is None:
                tokens.append("_")
                continue
            x, y = tile["pos"]
            offset = "" if (x % 2, y % 2) == (0, 0) else "%d%d" % (x % 2, y % 2)
            code = "F" if floor else tile["code"]
            token = offset + code + ("" if floor else tile["param"])
            if not floor and tile["addon"]:
                token += "+" + tile["addon"]
            tokens.append(token)
        texts.append(" ".join(tokens))
    return texts


def turn_shape(layers, turn):
    """The layers transposed ("t") and then mirrored ("h", "v") within the frame the shape
    fills, keeping each layer's tile order. Raises when a transposed shape leaves the board."""
    if turn in ("", "-"):
        return layers
    if set(turn) - set("thv") or len(set(turn)) != len(turn):
        raise ValueError("unknown turn " + turn)
    if "t" in turn:
        layers = [[(y, x) for x, y in layer] for layer in layers]
        right = max(x for layer in layers for x, _ in layer) + 2
        bottom = max(y for layer in layers for _, y in layer) + 2
        if right > shapes.BOARD_CELLS[0] + 1 or bottom > shapes.BOARD_CELLS[1] + 1:
            raise ValueError("the shape turned by t does not fit the board")
    positions = [p for layer in layers for p in layer]
    xs = min(x for x, _ in positions) + max(x for x, _ in positions)
    ys = min(y for _, y in positions) + max(y for _, y in positions)
    flip_x, flip_y = "h" in turn, "v" in turn
    return [[(xs - x if flip_x else x, ys - y if flip_y else y) for x, y in layer] for layer in layers]


def fix_icons(board, text, where):
    """Writes each entry's icon as its tile's parameter; the tile must be a plain standard one."""
    if text in (None, "", "-"):
        return
    for entry in text.split(";"):
        name, _, icon = entry.strip().partition("=")
        try:
            layer, row, column = name.split("_")
            if layer[0] != "L" or row[0] != "Y" or column[0] != "X":
                raise ValueError
            layer_number, y, x = int(layer[1:]), int(row[1:]), int(column[1:])
            icon_number = int(icon)
        except (ValueError, IndexError):
            raise ValueError("%s: fixed icon entry %r is not L<layer>_Y<row>_X<column>=<icon>" % (where, entry))
        if not 0 <= icon_number <= LAST_ICON:
            raise ValueError("%s: fixed icon %d is outside 0..%d" % (where, icon_number, LAST_ICON))
        layer_tiles = board.layers[layer_number - 1] if 1 <= layer_number <= len(board.layers) else []
        tile = next((t for t in layer_tiles if t["pos"] == (x, y)), None)
        if tile is None:
            raise ValueError("%s: no tile %s for a fixed icon" % (where, name))
        if not board.plain(tile) or tile["param"]:
            raise ValueError("%s: tile %s is not a plain tile and cannot take a fixed icon" % (where, name))
        tile["param"] = str(icon_number)


def budget_for(mode, budget, board):
    """Moves or seconds for the pairs the level must solve."""
    pairs = board.icon_solves() // 2
    changers = sum(int(t["param"]) for _, t in board.tiles() if t["code"] == "C")
    if mode == "Moves":
        # A moves changer can cost its moves as well as give them.
        return math.ceil(pairs * (1 + float(budget) / 100)) + changers, 0, pairs
    if mode == "Time":
        seconds = pairs * float(budget)
        return 0, max(45, int(5 * math.ceil(seconds / 5))), pairs
    return 0, 0, pairs


def make_level(row):
    group, number = row["group"], int(row["number"])
    variant = int(row.get("variant") or 0)
    rng = random.Random("%s/%d" % (group, number) + ("/%d" % variant if variant else ""))
    layers = shapes.make_shape(row["shape"], int(row["w"]), int(row["h"]), int(row["layers"]))
    layers = turn_shape(layers, row.get("turn") or "-")
    board = Board(layers)
    specials = parse_specials(row["specials"])
    settings = place_specials(board, specials, rng, number, group, row["icons"])
    even_out(board)
    fix_icons(board, row.get("fixed"), "level %s %d" % (group, number))
    moves, seconds, pairs = budget_for(row["mode"], row["budget"], board)

    level = {"modifiedAt": MODIFIED_AT, "name": row["name"]}
    if row["hard"] == "1":
        level["hard"] = True
    level["totalMovesCount"] = moves
    if seconds:
        level["totalSeconds"] = seconds
    if row["booster"] != "None":
        level["boosterName"] = row["booster"]
    level["iconsCount"] = icons_dealt(int(row["icons"]), board)
    level.update(settings)
    if "viral" in specials:
        standard = sum(1 for _, t in board.tiles() if t["code"] in ("s", "f"))
        level["viralSpawnTilesPercent"] = viral_percent(standard, specials["viral"][0])
    shuffle = int(row["shuffle"])
    level["iconShuffleIntervalStart"] = shuffle
    level["iconShuffleIntervalEnd"] = shuffle
    level["layers"] = [{"rows": row_texts(board.layers[0], floor=True)}]
    level["layers"] += [{"rows": row_texts(layer)} for layer in board.layers]
    goals = []
    if "keygoal" in specials:
        goals.append({"name": "key", "requiredCount": specials["keygoal"][0]})
    level["goals"] = goals
    summary = {
        "group": group, "number": number, "tiles": board.tile_count(), "icons": level["iconsCount"],
        "layers": len(board.layers), "mode": row["mode"], "moves": moves, "seconds": seconds, "pairs": pairs,
        "hard": row["hard"] == "1", "kinds": sorted(specials), "booster": row["booster"], "shape": row["shape"],
    }
    return level, summary


def icons_dealt(wanted, board):
    """The plan's icon count, but never so many that an icon would come on one pair only:
    a board where every icon is a single pair leaves the player no choice to make."""
    return max(2, min(wanted, board.icon_solves() // 4))


def level_path(group, number):
    return "%s/%03d.json" % (group, number)


def dump(value):
    """Level files keep one row of tiles per line, so that a diff shows the board."""
    text = json.dumps(value, indent=2, ensure_ascii=False)
    return text + "\n"


def read_plan():
    with open(os.path.join(HERE, "plan.csv"), newline="", encoding="utf-8") as handle:
        return [row for row in csv.DictReader(line for line in handle if not line.startswith("#"))]


def read_names():
    names = {}
    with open(os.path.join(HERE, "names.csv"), encoding="utf-8") as handle:
        for line in handle:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            english, german = line.split(";")
            names[english] = german
    return names


def po_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def po_with_names(po_text, names_in_order, german):
    """The translation file with its level-name section (from PO_HEADER to PO_FOOTER, which
    the generator owns) written afresh where it stood, or appended; entries outside the
    section are kept as they are, and names they already translate stay with them."""
    before, found, rest = po_text.partition(PO_HEADER + "\n")
    after = rest.partition(PO_FOOTER + "\n")[2] if found else ""
    outside = before + after
    existing = set()
    for line in outside.splitlines():
        if line.startswith("msgid "):
            existing.add(json.loads(line[len("msgid "):]))
    missing = [n for n in names_in_order if "Level Name|" + n not in existing]
    section = ""
    if missing:
        section = PO_HEADER + "\n"
        for name in missing:
            section += "msgid " + po_quote("Level Name|" + name) + "\n"
            section += "msgstr " + po_quote(german[name]) + "\n\n"
        section += PO_FOOTER + "\n"
    if found:
        return before + section + after.lstrip("\n") if section else before.rstrip("\n") + "\n" + after
    return po_text.rstrip("\n") + "\n\n" + section if section else po_text


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--resources", default=os.path.join(HERE, "..", "..", "resources"))
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file would change")
    parser.add_argument("--summary", help="write a per-level summary (JSON lines) to this file")
    args = parser.parse_args()

    plan = read_plan()
    german = read_names()
    outputs = {}
    catalogue = []
    summaries = []
    names = []
    for row in plan:
        if row["name"] not in german:
            raise SystemExit("no German name for " + row["name"])
        level, summary = make_level(row)
        path = level_path(row["group"], int(row["number"]))
        outputs[os.path.join("Config", "Levels", path)] = dump(level)
        catalogue.append({"path": path, "hard": row["hard"] == "1", "mode": row["mode"]})
        summaries.append(summary)
        if row["name"] not in names:
            names.append(row["name"])
    outputs[os.path.join("Config", "Levels.json")] = dump({"levels": catalogue})
    po_path = os.path.join("Config", "Translations", "German.po")
    with open(os.path.join(args.resources, po_path), encoding="utf-8") as handle:
        outputs[po_path] = po_with_names(handle.read(), names, german)

    changed = []
    for relative, text in outputs.items():
        target = os.path.join(args.resources, relative)
        old = None
        if os.path.exists(target):
            with open(target, encoding="utf-8") as handle:
                old = handle.read()
        if old == text:
            continue
        changed.append(relative)
        if not args.check:
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with open(target, "w", encoding="utf-8") as handle:
                handle.write(text)
    if args.summary:
        with open(args.summary, "w", encoding="utf-8") as handle:
            for summary in summaries:
                handle.write(json.dumps(summary) + "\n")
    for relative in changed:
        print(("would change " if args.check else "wrote ") + relative)
    print("%d levels, %d files changed" % (len(plan), len(changed)))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
