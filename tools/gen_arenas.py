# Writes the arena themes: the scenery prefab of each theme ("Environment/Arena<Name>",
# its root carrying the ArenaLook: sun, sky and the suffix of its dressed prefabs) and the
# tiling floor textures ("Texture/Floor<Name>") the dressed floors use. The dressed walls,
# floors and characters themselves come from tools/gen_models.cpp.
#
# Scenery stands outside the play area (walls at x = +-5 and z = 12, the shooter at z = -4)
# and has no colliders, so it never changes how a level plays.
#   python3 tools/gen_arenas.py assets
import json, math, os, random, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_image import write_png

root = sys.argv[1]
TEX = 64  # texels a side; one texture repeat covers 2 x 2 units of floor


def clamp(v):
    return max(0, min(255, int(round(v))))


def smooth_noise(rng, cells):
    """Value noise on a `cells` x `cells` lattice that tiles, sampled per texel."""
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]
    def at(x, y):
        fx, fy = x * cells / TEX, y * cells / TEX
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = fx - int(fx), fy - int(fy)
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        top = grid[y0][x0] * (1 - tx) + grid[y0][x1] * tx
        bottom = grid[y1][x0] * (1 - tx) + grid[y1][x1] * tx
        return top * (1 - ty) + bottom * ty
    return at


def texture(name, pixel):
    write_png(os.path.join(root, "Texture", name + ".png"), TEX, TEX, pixel)


def concrete_slabs():
    rng = random.Random(11)
    big, fine = smooth_noise(rng, 4), smooth_noise(rng, 16)
    def pixel(x, y):
        v = 168 + 18 * (big(x, y) - 0.5) + 8 * (fine(x, y) - 0.5)
        if x % 32 == 0 or y % 32 == 0:  # the seams between 1 x 1 slabs
            v -= 34
        return (clamp(v), clamp(v + 2), clamp(v + 6), 255)
    return pixel


def roof_membrane():
    rng = random.Random(23)
    big, speck = smooth_noise(rng, 4), [[rng.random() for _ in range(TEX)] for _ in range(TEX)]
    def pixel(x, y):
        v = 92 + 14 * (big(x, y) - 0.5)
        s = speck[y][x]
        if s > 0.96: v += 22   # light gravel
        elif s < 0.03: v -= 16
        if y % 64 in (0, 1):   # welded seam of the sheets, one each 2 units
            v -= 22
        return (clamp(v - 4), clamp(v), clamp(v + 12), 255)
    return pixel


def dock_planks():
    rng = random.Random(37)
    planks = 4  # 0.5 units wide each, running along +Z
    shade = [rng.uniform(-16, 16) for _ in range(planks)]
    joint = [rng.randrange(TEX) for _ in range(planks)]
    grain = [[rng.uniform(-4, 4) for _ in range(TEX)] for _ in range(TEX // 8)]
    def pixel(x, y):
        p = x * planks // TEX
        u = x - p * TEX // planks
        g = grain[(y // 8 + p * 3) % (TEX // 8)][x]
        r, gg, b = 146 + shade[p] + g, 124 + shade[p] + g * 0.8, 100 + shade[p] * 0.8 + g * 0.6
        if u == 0 or y == joint[p]:  # gaps between planks and the ends of boards
            r, gg, b = 70, 54, 42
        elif (u == 3 or u == TEX // planks - 4) and abs(y - joint[p]) == 2:  # nail heads
            r, gg, b = 95, 90, 88
        return (clamp(r), clamp(gg), clamp(b), 255)
    return pixel


def snow():
    rng = random.Random(41)
    big, small = smooth_noise(rng, 4), smooth_noise(rng, 16)
    sparkle = [[rng.random() for _ in range(TEX)] for _ in range(TEX)]
    def pixel(x, y):
        v = 212 + 16 * (big(x, y) - 0.5) + 10 * (small(x, y) - 0.5)
        if sparkle[y][x] > 0.995:
            v = 255
        return (clamp(v - 12), clamp(v - 4), clamp(v + 10), 255)
    return pixel


texture("FloorWarehouse", concrete_slabs())
texture("FloorRooftops", roof_membrane())
texture("FloorDocks", dock_planks())
texture("FloorSnowfield", snow())

# ---- scenery ----


def node(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=(1, 1, 1), comps=(), children=()):
    n = {"name": name}
    if tuple(pos) != (0, 0, 0): n["position"] = [round(v, 4) for v in pos]
    if tuple(rot) != (0, 0, 0): n["rotation"] = [round(v, 4) for v in rot]
    if tuple(scale) != (1, 1, 1): n["scale"] = [round(v, 4) for v in scale]
    if comps: n["components"] = list(comps)
    if children: n["children"] = list(children)
    return n


def look(mesh, color, smooth=0.2, metallic=0.0, emission=None, transparent=False, shadows=True):
    m = {"color": list(color) if len(color) == 4 else list(color) + [1.0], "smoothness": smooth}
    if metallic: m["metallic"] = metallic
    if emission: m["emission"] = list(emission) + ([1.0] if len(emission) == 3 else [])
    if transparent: m["transparent"] = True
    r = {"type": "MeshRenderer", "material": m}
    if not shadows: r["castShadows"] = False
    return [{"type": "MeshFilter", "mesh": mesh}, r]


class Scene:
    """Collects the scenery parts of one arena, numbered by kind."""

    def __init__(self):
        self.parts, self.count = [], {}

    def add(self, kind, mesh, color, pos, scale=(1, 1, 1), rot=(0, 0, 0), **kw):
        self.count[kind] = self.count.get(kind, 0) + 1
        self.parts.append(node("%s%d" % (kind, self.count[kind]), pos, rot, scale, look(mesh, color, **kw)))

    # Primitive sizes: Cube 1, Cylinder 1 across and 2 tall (centred), Sphere 1 across.
    def box(self, kind, color, centre, size, rot=(0, 0, 0), **kw):
        self.add(kind, "Primitive/Cube", color, centre, size, rot, **kw)

    def box_on_floor(self, kind, color, x, z, size, yaw=0, y=0.0, **kw):
        self.box(kind, color, (x, y + size[1] / 2, z), size, (0, yaw, 0), **kw)

    def cylinder(self, kind, color, x, z, radius, height, y=0.0, **kw):
        self.add(kind, "Primitive/Cylinder", color, (x, y + height / 2, z), (radius * 2, height / 2, radius * 2), **kw)

    def sphere(self, kind, color, centre, size, **kw):
        self.add(kind, "Primitive/Sphere", color, centre, size, **kw)


def arena(name, dress, sun_color, sun_intensity, sun_angles, shadow, sky, scene):
    comps = [{"type": "ArenaLook", "dress": dress, "sunColor": list(sun_color) + [1.0], "sunIntensity": sun_intensity,
              "sunAngles": list(sun_angles), "shadowStrength": shadow, "skyColor": list(sky) + [1.0]}]
    path = os.path.join(root, "Environment", "Arena" + name + ".json")
    with open(path, "w") as f:
        json.dump(node("Arena" + name, comps=comps, children=scene.parts), f, indent=1)
        f.write("\n")
    print("Environment/Arena%s.json: %d parts" % (name, len(scene.parts)))


WOOD = (0.74, 0.56, 0.36)
DARK_WOOD = (0.46, 0.33, 0.22)
STEEL = (0.55, 0.58, 0.62)
SNOW = (0.95, 0.97, 1.0)

# Warehouse: a concrete hall with pallet racks along the back, crates and drums by the walls.
s = Scene()
s.box_on_floor("HallWall", (0.36, 0.35, 0.4), 0, 19.5, (40, 9, 1))
for x in (-12, -6, 0, 6, 12):  # steel columns of the hall
    s.box_on_floor("Column", (0.5, 0.53, 0.58), x, 18.6, (0.5, 9, 0.5), metallic=0.4)
for rack in (-4.5, 0.0, 4.5):  # racks of three shelves with crates on them
    for dx in (-2.0, 2.0):
        s.box_on_floor("Upright", (0.22, 0.4, 0.7), rack + dx, 15.2, (0.14, 4.2, 1.3), metallic=0.3, smooth=0.4)
    for level in (1.3, 2.6, 3.9):
        s.box("Beam", (0.95, 0.55, 0.15), (rack, level, 14.65), (4.14, 0.12, 0.1), metallic=0.3)
        s.box("Beam", (0.95, 0.55, 0.15), (rack, level, 15.75), (4.14, 0.12, 0.1), metallic=0.3)
        s.box("Shelf", (0.62, 0.6, 0.56), (rack, level + 0.08, 15.2), (4.0, 0.05, 1.2))
    rng = random.Random(int(rack * 10) + 5)
    for level in (0.0, 1.38, 2.68):
        x = rack - 1.4
        while x < rack + 1.4:
            w = rng.choice((0.8, 0.9, 1.0))
            s.add("Crate", "Mesh/Crate", WOOD if rng.random() < 0.7 else (0.45, 0.55, 0.7), (x + w / 2, level + w / 2, 15.2),
                  (w, w, w), (0, rng.uniform(-6, 6), 0))
            x += w + 0.12
for side in (-1, 1):  # crate stacks and drums beside the side walls
    for z, stack in ((1.0, 2), (3.4, 3), (7.5, 1), (10.4, 2)):
        for level in range(stack):
            s.add("Crate", "Mesh/Crate", WOOD, (side * 6.3, 0.5 + level, z), (1, 1, 1), (0, 8 * level * side, 0))
    for z in (5.3, 6.1, 8.9):
        s.cylinder("Drum", (0.2, 0.45, 0.75), side * 6.1, z, 0.36, 1.0, smooth=0.5, metallic=0.3)
        s.cylinder("DrumLid", (0.8, 0.82, 0.85), side * 6.1, z, 0.3, 0.02, y=1.0, metallic=0.6)
    s.box_on_floor("Pallet", DARK_WOOD, side * 6.4, -1.6, (1.2, 0.15, 1.0))
for z in range(-2, 12, 2):  # painted lines along the inside of the walls
    s.box("FloorLine", (0.96, 0.96, 0.92), (-4.35, 0.006, z + 0.5), (0.12, 0.01, 1.2), shadows=False)
    s.box("FloorLine", (0.96, 0.96, 0.92), (4.35, 0.006, z + 0.5), (0.12, 0.01, 1.2), shadows=False)
arena("Warehouse", "Warehouse", (1.0, 0.96, 0.9), 0.95, (58, -20, 0), 0.6, (0.2, 0.2, 0.24), s)

# Rooftops at dusk: a parapet round the roof, vents and a water tower behind, the city beyond.
s = Scene()
rng = random.Random(5)
s.box("RoofEdge", (0.8, 0.76, 0.69), (0, 0.35, 19.0), (40, 0.7, 0.4))
s.add("Dusk", "Primitive/Plane", (0.16, 0.16, 0.26), (0, 0.03, 34), (6, 1, 3), smooth=0.0, shadows=False)
for i, x in enumerate(range(-26, 27, 4)):  # the skyline: towers with lit windows
    h = rng.uniform(4, 9) if abs(x) > 4 else rng.uniform(2, 4)
    z = 23.5 + rng.uniform(-1, 3)
    shade = rng.uniform(0.28, 0.4)
    s.box_on_floor("Tower", (shade, shade + 0.02, shade + 0.12), x, z, (3.6, h, 3.6))
    for wy in range(1, int(h)):
        for wx in (-1.0, 0.0, 1.0):
            if rng.random() < 0.45:
                s.box("Window", (1.0, 0.85, 0.55), (x + wx, wy + 0.2, z - 1.81), (0.5, 0.6, 0.02),
                      emission=(0.9, 0.7, 0.35), shadows=False)
s.cylinder("TankLeg", DARK_WOOD, 2.6, 16.0, 0.08, 2.2)
s.cylinder("TankLeg", DARK_WOOD, 4.4, 16.0, 0.08, 2.2)
s.cylinder("TankLeg", DARK_WOOD, 2.6, 17.6, 0.08, 2.2)
s.cylinder("TankLeg", DARK_WOOD, 4.4, 17.6, 0.08, 2.2)
s.cylinder("Tank", (0.55, 0.38, 0.26), 3.5, 16.8, 1.1, 2.2, y=2.2)
s.add("TankRoof", "Primitive/Sphere", (0.3, 0.3, 0.34), (3.5, 4.4, 16.8), (2.4, 0.9, 2.4))
for x, z in ((-3.5, 14.6), (-1.0, 15.0), (-6.8, 9.0), (6.9, 4.0)):  # air conditioners
    s.box_on_floor("Cooler", (0.72, 0.74, 0.76), x, z, (1.4, 1.0, 1.1), metallic=0.3, smooth=0.4)
    s.cylinder("Fan", (0.2, 0.22, 0.25), x, z, 0.42, 0.04, y=1.0)
for x, z in ((-6.5, 15.5), (6.8, 12.8), (-7.2, 3.0)):  # brick chimneys
    s.box_on_floor("Chimney", (0.62, 0.34, 0.27), x, z, (0.8, 2.4, 0.8))
    s.box("ChimneyCap", (0.4, 0.4, 0.42), (x, 2.45, z), (0.95, 0.1, 0.95))
s.cylinder("Mast", (0.7, 0.72, 0.75), 0.8, 17.5, 0.05, 4.0, metallic=0.6)
s.box("MastBar", (0.7, 0.72, 0.75), (0.8, 3.4, 17.5), (1.4, 0.05, 0.05), metallic=0.6)
s.box("MastBar", (0.7, 0.72, 0.75), (0.8, 2.8, 17.5), (1.0, 0.05, 0.05), metallic=0.6)
s.sphere("MastLight", (1.0, 0.3, 0.3), (0.8, 4.05, 17.5), (0.14, 0.14, 0.14), emission=(1.0, 0.2, 0.1))
for side in (-1, 1):  # skylights and vent pipes by the side walls
    s.box_on_floor("SkylightFrame", (0.5, 0.52, 0.56), side * 6.6, 7.0, (1.6, 0.5, 2.4), metallic=0.4)
    s.box("SkylightGlass", (0.55, 0.75, 0.95, 0.7), (side * 6.6, 0.55, 7.0), (1.4, 0.1, 2.2), smooth=0.9, transparent=True)
    for z in (-1.0, 0.4):
        s.cylinder("Vent", (0.66, 0.68, 0.7), side * 6.2, z, 0.16, 0.9, metallic=0.5)
arena("Rooftops", "Rooftops", (1.0, 0.78, 0.58), 1.05, (38, -45, 0), 0.55, (0.96, 0.66, 0.5), s)

# Docks: a plank pier with containers stacked beside it, bollards on its edge and the sea.
s = Scene()
s.add("Sea", "Primitive/Plane", (0.1, 0.36, 0.5), (0, 0.02, 32), (8, 1, 3.4), smooth=0.9, shadows=False)
s.box("PierEdge", DARK_WOOD, (0, 0.05, 14.9), (60, 0.1, 0.25), shadows=False)
for x in (-9, -5.5, -2, 1.5, 5, 8.5):
    s.cylinder("Bollard", (0.18, 0.2, 0.24), x, 14.3, 0.22, 0.55, metallic=0.5, smooth=0.5)
    s.cylinder("BollardCap", (0.18, 0.2, 0.24), x, 14.3, 0.3, 0.08, y=0.55, metallic=0.5)
colours = [(0.16, 0.36, 0.7), (0.22, 0.55, 0.36), (0.85, 0.86, 0.86), (0.12, 0.5, 0.55), (0.35, 0.3, 0.6)]
for side in (-1, 1):  # stacks of shipping containers
    for i, (z, stack) in enumerate(((1.0, 2), (7.6, 1), (13.0, 3))):
        for level in range(stack):
            c = colours[(i * 2 + level + (side > 0)) % len(colours)]
            s.box_on_floor("Container", c, side * 7.6, z, (2.4, 2.5, 6.0), y=level * 2.5, metallic=0.3, smooth=0.35)
            s.box_on_floor("ContainerDoor", tuple(v * 0.75 for v in c), side * 7.6, z - 3.0, (2.2, 2.3, 0.06), y=level * 2.5 + 0.1)
rng = random.Random(9)
for x, z, ang in ((-3.0, 24.0, 10), (6.0, 20.5, -25)):  # moored boats on the water
    s.box("Hull", (0.9, 0.9, 0.88), (x, 0.3, z), (2.0, 0.7, 4.5), (0, ang, 0))
    s.box("Cabin", (0.2, 0.4, 0.7), (x, 0.95, z), (1.3, 0.7, 1.5), (0, ang, 0))
for x, z in ((-8, 18), (1.5, 19), (10, 25)):
    s.sphere("Buoy", (0.95, 0.95, 0.95), (x, 0.2, z), (0.5, 0.5, 0.5), smooth=0.6)
for side in (-1, 1):
    s.cylinder("LampPost", (0.25, 0.27, 0.3), side * 5.8, 11.5, 0.07, 3.2, metallic=0.5)
    s.sphere("Lamp", (1.0, 0.95, 0.8), (side * 5.8, 3.3, 11.5), (0.35, 0.35, 0.35), emission=(0.6, 0.55, 0.4))
    s.cylinder("RopeCoil", (0.78, 0.66, 0.46), side * 6.0, -1.2, 0.4, 0.2)
    s.add("Crate", "Mesh/Crate", WOOD, (side * 6.0, 0.5, 4.2), (1, 1, 1), (0, 12 * side, 0))
arena("Docks", "Docks", (1.0, 0.98, 0.94), 1.05, (55, 25, 0), 0.5, (0.62, 0.8, 0.93), s)

# Snowfield: a log stockade in the snow, pines and boulders round it, a cabin behind.
s = Scene()
rng = random.Random(17)
trees = [(-8.5, 14.0), (-6.2, 17.5), (-2.5, 19.5), (2.0, 21.0), (6.5, 17.0), (9.0, 13.5), (-10.5, 22.0), (11.0, 20.0),
         (-7.0, 6.0), (7.2, 8.5), (-7.6, 0.5), (7.4, -1.5), (4.5, 25.0), (-4.0, 26.0)]
for x, z in trees:
    k = rng.uniform(0.85, 1.35)
    s.add("Pine", "Mesh/PineTree", (0.14, 0.36, 0.26), (x, 0, z), (k, k, k), (0, rng.uniform(0, 360), 0), smooth=0.1)
    s.sphere("PineSnow", SNOW, (x, 3.05 * k, z), (0.5 * k, 0.3 * k, 0.5 * k), smooth=0.1)
for x, z, k in ((-6.4, 11.0, 1.3), (6.3, 2.5, 1.0), (-2.0, 15.0, 1.6), (6.0, 14.2, 1.1), (-6.2, -2.5, 0.9)):
    s.add("Boulder", "Mesh/Boulder", (0.5, 0.52, 0.56), (x, 0, z), (k, k, k), (0, rng.uniform(0, 360), 0))
    s.sphere("BoulderSnow", SNOW, (x, 0.5 * k, z), (0.8 * k, 0.22 * k, 0.7 * k))
for side in (-1, 1):  # drifts against the stockade
    for z in (1.0, 5.0, 9.0):
        s.sphere("Drift", SNOW, (side * 6.1, 0.0, z), (1.4, 0.9, 3.2), smooth=0.1)
s.sphere("Drift", SNOW, (-2.5, 0.0, 12.6), (3.4, 0.7, 1.0), smooth=0.1)
s.sphere("Drift", SNOW, (3.0, 0.0, 12.6), (2.6, 0.6, 0.9), smooth=0.1)
s.box_on_floor("Cabin", (0.5, 0.34, 0.22), -1.0, 17.0, (3.6, 2.2, 2.8))
s.box("CabinRoof", SNOW, (-1.0, 2.6, 17.0), (4.2, 0.5, 3.4), (0, 0, 0))
s.box("CabinDoor", (0.32, 0.2, 0.12), (-1.0, 0.8, 15.58), (0.8, 1.6, 0.05))
s.box("CabinWindow", (1.0, 0.85, 0.5), (0.3, 1.3, 15.58), (0.6, 0.5, 0.04), emission=(0.7, 0.5, 0.2))
s.sphere("SnowmanBody", SNOW, (6.8, 0.45, 5.5), (0.9, 0.9, 0.9))
s.sphere("SnowmanHead", SNOW, (6.8, 1.15, 5.5), (0.6, 0.6, 0.6))
s.add("SnowmanNose", "Primitive/Cylinder", (1.0, 0.5, 0.1), (6.8, 1.15, 5.2), (0.07, 0.12, 0.07), (90, 0, 0))
arena("Snowfield", "Snowfield", (0.93, 0.96, 1.0), 0.95, (45, -35, 0), 0.5, (0.78, 0.85, 0.93), s)
