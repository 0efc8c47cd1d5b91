# Building blocks for writing levels in Python: each function returns one record of the level
# file (format: src/level/level_data_reader.h), lengths in units, angles in degrees; the kit
# turns them into hundredths. Used by tools/gen_mode_levels.py.


import hashlib
import json
import os
import re

LEVELS = []  # (mode, number, extra, records, idea, script)


# Solutions the solver found for levels whose motif gives none that wins, keyed by the hash
# of the level's records (tools/mode_levels_solutions.json, written by solve_mode_levels.py).
SOLVED_SCRIPTS = {}
_solved = os.path.join(os.path.dirname(os.path.abspath(__file__)), "mode_levels_solutions.json")
if os.path.exists(_solved):
    with open(_solved) as _f:
        SOLVED_SCRIPTS = json.load(_f)


def records_hash(records):
    return hashlib.md5(line(0, 0, records).split("@", 1)[1].encode()).hexdigest()[:10]


def level(mode, number, idea, script, extra=None):
    """Registers the level built by the decorated function; `extra` defaults to the shots of
    the script, so that its solution leaves three bullets (three stars)."""
    def register(build):
        records = build()
        chosen = SOLVED_SCRIPTS.get(records_hash(records), script)
        shots = len(re.findall(r"\b(shoot|throw)\b", chosen))
        LEVELS.append((mode, number, shots if extra is None else extra, records, idea, chosen))
        return build
    return register


def motif_rows(mode, first_row, later_rows, first_number):
    """Registers a mode's levels made from motifs, functions of the strength d that return
    (records, script, idea): `first_row` at strength 0 from level `first_number` on (the first
    row's earlier levels are made by hand), `later_rows` at strength 1 from level 17 and again
    at strength 2 from level 33."""
    def register(number, motif, d):
        recs, script, idea = motif(d)
        level(mode, number, idea, script)(lambda: recs)

    for i, motif in enumerate(first_row):
        register(first_number + i, motif, 0)
    for i, motif in enumerate(later_rows):
        register(17 + i, motif, 1)
        register(33 + i, motif, 2)


def _c(v):
    return str(int(round(v * 100)))


def group(*values):
    return "_".join(_c(v) for v in values)


def pose(x, y, z, ay=0.0, scale=None, ax=0.0, az=0.0):
    values = [x, y, z, ax, ay, az]
    if scale is not None:
        values += list(scale)
    return group(*values)


# The shared arena: the shooter at (0, 0, -4) facing +Z, side walls at x = +-5, the back
# wall at z = 12. `closed` adds a wall behind the shooter, so no bullet leaves the arena.
def arena(closed=False):
    records = [
        "PShooterA;0_0_-400_0_0_0",
        "MCameraA;0_1300_-1100_5000_0_0",
        "SGroundA;0_0_0_0_0_0",
        "WallA;0_100_1200_0_0_0_1040_200_40",
        "WallA;-500_100_400_0_0_0_40_200_1600",
        "WallA;500_100_400_0_0_0_40_200_1600",
    ]
    if closed:
        records += ["WallA;0_100_-560_0_0_0_1040_200_40",
                    "WallA;-500_100_-480_0_0_0_40_200_200", "WallA;500_100_-480_0_0_0_40_200_200"]
    return records


def wall(x, z, w, d, h=2.0, ay=0.0, y=None):
    """A block w wide (x), d deep (z) and h high standing on the floor (or centred at y)."""
    return "WallA;" + pose(x, h / 2 if y is None else y, z, ay, (w, h, d))


def enemy(x, z, key=False, face=180.0):
    return ("EnemyKeyA;" if key else "EnemyA;") + group(x, 0, z, 0, face, 0, 1, 1, 1, 1 if key else 0)


def hostage(x, z, face=180.0):
    return "EHostageA;" + group(x, 0, z, 0, face, 0, 1, 1, 1, 0)


def bomb_record(x, z, y=0.4, radius=3.0, force=15.0, mass=1.0, ident=0, name="BombA"):
    return f"{name};{pose(x, y, z)};{_c(radius)};{_c(force)};{_c(mass)};{ident}"


def bomb(x, z, radius=3.0, ident=0):
    """A bomb on the floor: thrown projectiles and blasts reach it, level bullets fly over it."""
    return bomb_record(x, z, radius=radius, ident=ident)


def bomb_on_block(x, z, radius=3.0, ident=0):
    """A bomb on a 0.8 block, at the height bullets fly: two records."""
    return [wall(x, z, 0.8, 0.8, 0.8), bomb_record(x, z, y=1.2, radius=radius, ident=ident)]


def glass(x, z, w=1.0, hp=1, ay=0.0, h=1.0):
    """A pane w wide, 2 h high (h is the scale of its 2-unit height)."""
    return f"GlassA;{pose(x, 0, z, ay, (w, h, 1))};{hp};100"


def box(x, z, size=1.0, y=None, mass=1.0, ident=0):
    return f"RBoxA;{pose(x, size / 2 if y is None else y, z, 0, (size, size, size))};{int(round(mass * 1000))};{ident}"


LOOP, PINGPONG, CLAMP = 0, 1, 2
LINE, ROTATE_SELF, NOT_ROTATE_SELF, RIGIDBODY_LINE = 0, 1, 2, 3


def mover_fields(x, z, tx, tz, w, d, h=2.4, seconds=2.0, wrap=PINGPONG, kind=LINE, ident=0, ay=0.0, name="AMoverA"):
    return f"{name};{pose(x, h / 2, z, ay, (w, h, d))};{group(tx, h / 2, tz, seconds)}_{wrap}_{kind}_{ident}"


def mover(x, z, tx, tz, w, d, **kw):
    """A block sliding from (x, z) to (tx, tz)."""
    return mover_fields(x, z, tx, tz, w, d, **kw)


def orbit(px, pz, radius, w, d, h=2.4, seconds=4.0, begin=0.0, end=359.0, wrap=LOOP, kind=ROTATE_SELF,
          ident=0, start_angle=0.0):
    """A block orbiting the post at (px, pz) at `radius`, from the angle `begin` to `end`."""
    return (f"AOrbitA;{pose(px, h / 2, pz, 0, (w, h, d))};{group(px, h / 2, pz + radius, seconds)}_{wrap}_{kind}_{ident}_"
            f"{group(0, start_angle, 0, begin, end)}")


def trolley(x, z, ay=0.0, mass=0.04, friction=0.0, ident=0):
    """A cart rolling along its forward axis (ay = 0: along +Z)."""
    return f"FTrolleyA;{pose(x, 0, z, ay, (1, 1, 1))};{group(mass, friction)}_{ident}"


def belt_fields(x, z, ay=0.0, speed=5.0, force=8.0, uv=0.5, length=1.0):
    return f"CBeltA;{pose(x, 0.1, z, ay, (1, 1, length))};{group(speed, force, uv)}"


def belt(x, z, ay=0.0, **kw):
    """A conveyor 2 wide and 6 long carrying along its forward axis."""
    return belt_fields(x, z, ay, **kw)


def hinge(x, z, w=1.0, length=2.6, mass=0.05, y=3.0, gravity=True, swing=(0, -1.3, 0)):
    """A plank hanging from an axle at height y."""
    return f"JHingeA;{pose(x, y, z, 0, (w, length, 0.2))};{group(mass)}_{1 if gravity else 0}_{group(*swing, 0, 0, 0)}"


def rope(x, z, target, drop_y):
    """A rope from a hook above (x, z) holding `target` (a '#kind;record' part) at drop_y."""
    return f"DRopeA;{pose(x, drop_y + 2.45, z, 0, (1, 1, 1))}#{target}"


def button(x, z, targets, ay=0.0):
    """A button on a post, its plate facing the shooter; targets are '#'-parts (kind;record)."""
    return f"TButtonA;{pose(x, 0, z, ay, (1, 1, 1))}" + "".join("#" + t for t in targets)


def toy(name, x, z, ay=0.0):
    return f"{name};{pose(x, 0, z, ay)}"


def line(key, extra, records):
    flat = []
    for r in records:
        flat += r if isinstance(r, list) else [r]
    return f"{key}_{extra}@" + "@".join(flat)


SHOOTER = (0.0, -4.0)
INNER_X = 4.8    # inside faces of the side walls
INNER_BACK = 11.8  # inside face of the back wall


def _number(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _shot_towards(tx, tz, reach=5.0):
    """'shoot' at a point `reach` along the line from the shooter to (tx, tz)."""
    sx, sz = SHOOTER
    dx, dz = tx - sx, tz - sz
    n = (dx * dx + dz * dz) ** 0.5
    return f"shoot {_number(sx + dx / n * reach)} {_number(sz + dz / n * reach)}"


def aim_at(x, z):
    return _shot_towards(x, z)


def aim_right(x, z):
    """Off the right wall into (x, z)."""
    return _shot_towards(2 * INNER_X - x, z)


def aim_left(x, z):
    return _shot_towards(-2 * INNER_X - x, z)


def aim_back(x, z):
    return _shot_towards(x, 2 * INNER_BACK - z)
