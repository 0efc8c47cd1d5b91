# Building blocks of level lines (the format of src/level/level_data_reader.h) for the level
# generators: the shared arena and the records of each object kind, in world units and
# degrees (written in hundredths).


def h(v):
    return str(int(round(v * 100)))


def group(*values):
    return "_".join(h(v) for v in values)


ARENA = [
    "PShooterA;0_0_-400_0_0_0",
    "MCameraA;0_1300_-1100_5000_0_0",
    "SGroundA;0_0_0_0_0_0",
    "WallA;0_100_1200_0_0_0_1040_200_40",   # back wall, inner face at z = 11.8
    "WallA;-500_100_400_0_0_0_40_200_1600",  # side walls, inner faces at x = -4.8 and 4.8
    "WallA;500_100_400_0_0_0_40_200_1600",
]


class Level:
    """One level: records added in order, written as a line keyed mode x 1000 + number."""

    def __init__(self):
        self.records = list(ARENA)

    def add(self, record):
        self.records.append(record)
        return self

    def line(self, key, extra):
        return "%d_%d@%s" % (key, extra, "@".join(self.records))

    # --- static ---
    def wall(self, x, z, w, d=0.4, angle=0.0, height=2.0):
        """A wall w wide (along x before turning) and d deep, turned `angle` degrees about y."""
        return self.add("WallA;%s" % group(x, height / 2, z, 0, angle, 0, w, height, d))

    def beam(self, x, z, w, d=0.4, angle=0.0, bottom=1.0, top=2.4):
        """A wall hanging from `bottom` to `top`: it stops bullets (they fly at 1.2) while a
        trolley (0.7 high) rolls under it."""
        return self.add("WallA;%s" % group(x, (bottom + top) / 2, z, 0, angle, 0, w, top - bottom, d))

    def ledge(self, z, inner, d=0.4, height=2.0):
        """A wall out from the side wall to x = `inner` (the left side wall when it is negative)."""
        outer = 4.8 if inner > 0 else -4.8
        return self.wall((outer + inner) / 2, z, abs(outer - inner), d, height=height)

    def block(self, x, z, size=0.8):
        return self.add("WallA;%s" % group(x, size / 2, z, 0, 0, 0, size, size, size))

    # --- characters ---
    def enemy(self, x, z, key=False, facing=180.0):
        """An enemy; one that carries the level's key is an `EnemyKeyA` with the key flag."""
        name = "EnemyKeyA" if key else "EnemyA"
        return self.add("%s;%s_%d" % (name, group(x, 0, z, 0, facing, 0, 1, 1, 1), 1 if key else 0))

    def hostage(self, x, z, facing=180.0):
        return self.add("EHostageA;%s_0" % group(x, 0, z, 0, facing, 0, 1, 1, 1))

    # --- loose props ---
    @staticmethod
    def bomb_record(x, y, z, radius=3.0, force=15.0, mass=1.0, link=0):
        return "BombA;%s;%s;%s;%s;%d" % (group(x, y, z, 0, 0, 0), h(radius), h(force), h(mass), link)

    def bomb(self, x, z, on_block=True, radius=3.0, link=0):
        """A bomb at bullet height, on a 0.8 block unless told otherwise."""
        if on_block:
            self.block(x, z)
            return self.add(self.bomb_record(x, 1.2, z, radius, link=link))
        return self.add(self.bomb_record(x, 0.4, z, radius, link=link))

    def glass(self, x, z, w, hp=1, angle=0.0):
        return self.add("GlassA;%s;%d;100" % (group(x, 0, z, 0, angle, 0, w, 1, 1), hp))

    def box(self, x, z, y=0.5, mass=0.03, size=1.0, link=0):
        return self.add("RBoxA;%s;%d;%d" % (group(x, y, z, 0, 0, 0, size, size, size), round(mass * 1000), link))

    # --- moving props ---
    @staticmethod
    def mover_record(x, y, z, w, height, d, tx, ty, tz, seconds, wrap, kind=0, link=0):
        return "AMoverA;%s;%s_%d_%d_%d" % (group(x, y, z, 0, 0, 0, w, height, d), group(tx, ty, tz, seconds),
                                           wrap, kind, link)

    def mover(self, x, z, w, tx, tz, seconds, wrap, kind=0, d=0.4, height=2.4, link=0):
        """A block sliding from (x, z) to (tx, tz): kind 0 kinematic, 3 a driven body."""
        return self.add(self.mover_record(x, height / 2, z, w, height, d, tx, height / 2, tz, seconds, wrap, kind, link))

    @staticmethod
    def orbit_record(px, pz, radius, w, d, seconds, wrap, kind, begin, end, height=2.4, link=0):
        """A block of w x d orbiting the pivot (px, pz) at `radius`, from angle `begin` to `end`."""
        # The pivot's post stands on the floor; the block, centred at its height, circles it.
        return "AOrbitA;%s;%s_%d_%d_%d_%s" % (group(px, 0.5, pz, 0, 0, 0, w, height, d),
                                              group(px, height / 2, pz - radius, seconds), wrap, kind, link,
                                              group(0, 0, 0, begin, end))

    def orbit(self, px, pz, radius, w, d, seconds, wrap, kind, begin=0.0, end=360.0, height=2.4):
        return self.add(self.orbit_record(px, pz, radius, w, d, seconds, wrap, kind, begin, end, height))

    def trolley(self, x, z, angle=0.0, mass=0.04, friction=0.0, link=0):
        return self.add("FTrolleyA;%s;%s_%d" % (group(x, 0, z, 0, angle, 0, 1, 1, 1), group(mass, friction), link))

    @staticmethod
    def belt_record(x, z, angle, speed, force=8.0, uv=0.5, length=1.0):
        return "CBeltA;%s;%s" % (group(x, 0.1, z, 0, angle, 0, 1, 1, length), group(speed, force, uv))

    def belt(self, x, z, angle, speed, force=8.0, length=1.0):
        return self.add(self.belt_record(x, z, angle, speed, force, length=length))

    def hinge(self, x, z, height=2.6, width=1.0, mass=0.05, y=3.0, angle=0.0):
        """A plank `height` tall hanging from a hinge at (x, y, z)."""
        return self.add("JHingeA;%s;%s" % (group(x, y, z, 0, angle, 0, width, height, 0.2),
                                           group(mass, 1, 0, -height / 2, 0, 0, 0, 0)))

    def rope_bomb(self, x, z, top=3.65, radius=3.2):
        return self.add("DRopeA;%s#6;%s" % (group(x, top, z, 0, 0, 0, 1, 1, 1),
                                            self.bomb_record(x, top - 2.45, z, radius)))

    def rope_box(self, x, z, top=3.65, mass=0.5):
        return self.add("DRopeA;%s#8;RBoxA;%s;%d;0" % (group(x, top, z, 0, 0, 0, 1, 1, 1),
                                                      group(x, top - 2.7, z, 0, 0, 0, 1, 1, 1), round(mass * 1000)))

    # --- triggers and toys ---
    def button(self, x, z, targets, angle=0.0):
        """A button firing `targets`: (kind number, record) pairs."""
        parts = ["TButtonA;%s" % group(x, 0, z, 0, angle, 0, 1, 1, 1)]
        parts += ["%d;%s" % (kind, record) for kind, record in targets]
        return self.add("#".join(parts))

    def toy(self, name, x, z, angle=0.0):
        return self.add("%s;%s" % (name, group(x, 0, z, 0, angle, 0)))

    @staticmethod
    def toy_record(name, x, z, angle=0.0):
        return "%s;%s" % (name, group(x, 0, z, 0, angle, 0))
