# Writes the prefabs of the moving props, triggers, toys and the BOOM thrower as JSON.
# Run from the repository root: python3 tools/gen_prop_prefabs.py assets
import json, os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_image import write_png as write_png_file
root = sys.argv[1]

def write_png(rel, width, height, pixel):
    """A small RGBA PNG under the asset folder; pixel(x, y) gives (r, g, b, a) in 0..255."""
    write_png_file(os.path.join(root, rel + ".png"), width, height, pixel)

# The belt's tread: dark rubber with a light cleat every repeat, scrolled along its length.
write_png("Texture/BeltTread", 4, 32, lambda x, y: (200, 200, 205, 255) if y % 32 < 5 else (70, 72, 80, 255))

def node(name, pos=(0,0,0), rot=(0,0,0), scale=(1,1,1), comps=(), children=(), layer=0, active=True):
    n = {"name": name}
    if layer: n["layer"] = layer
    if not active: n["active"] = False
    if tuple(pos) != (0,0,0): n["position"] = list(pos)
    if tuple(rot) != (0,0,0): n["rotation"] = list(rot)
    if tuple(scale) != (1,1,1): n["scale"] = list(scale)
    if comps: n["components"] = list(comps)
    if children: n["children"] = list(children)
    return n

def mesh(kind="Cube", color=(1,1,1,1), smooth=0.3, metallic=0.0, transparent=False, emission=None):
    m = {"color": list(color), "smoothness": smooth}
    if metallic: m["metallic"] = metallic
    if transparent: m["transparent"] = True
    if emission: m["emission"] = list(emission)
    return [{"type": "MeshFilter", "mesh": "Primitive/" + kind}, {"type": "MeshRenderer", "material": m}]

def visual(name, kind, color, pos=(0,0,0), rot=(0,0,0), scale=(1,1,1), layer=0, **kw):
    return node(name, pos, rot, scale, mesh(kind, color, **kw), layer=layer)

def body(mass=1.0, kinematic=False, gravity=True, constraints=0, ccd=0, drag=0.0, angular=0.05):
    b = {"type": "Rigidbody", "mass": mass, "isKinematic": kinematic, "useGravity": gravity}
    if constraints: b["constraints"] = constraints
    if ccd: b["collisionDetectionMode"] = ccd
    if drag: b["drag"] = drag
    if angular != 0.05: b["angularDrag"] = angular
    return b

def box(size=(1,1,1), center=(0,0,0), trigger=False, friction=None, bounce=None):
    c = {"type": "BoxCollider", "size": list(size)}
    if tuple(center) != (0,0,0): c["center"] = list(center)
    if trigger: c["isTrigger"] = True
    if friction is not None or bounce is not None:
        mat = {}
        if friction is not None: mat.update({"dynamicFriction": friction, "staticFriction": friction})
        if bounce is not None: mat["bounciness"] = bounce
        c["material"] = mat
    return c

def sphere(radius=0.5, center=(0,0,0)):
    c = {"type": "SphereCollider", "radius": radius}
    if tuple(center) != (0,0,0): c["center"] = list(center)
    return c

def capsule(radius, height, direction=1, center=(0,0,0)):
    c = {"type": "CapsuleCollider", "radius": radius, "height": height, "direction": direction}
    if tuple(center) != (0,0,0): c["center"] = list(center)
    return c

def ref(path): return {"ref": path}

def write(path, n):
    full = os.path.join(root, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(n, f, indent=1)
        f.write("\n")

FREEZE_ROT = 112
METAL, WOOD, SAND = 1, 2, 0
TEAL = (0.15, 0.75, 0.75, 1); ORANGE = (1.0, 0.55, 0.15, 1); STEEL = (0.62, 0.66, 0.72, 1)
DARK = (0.22, 0.24, 0.28, 1); WOODC = (0.72, 0.5, 0.3, 1); RED = (0.95, 0.2, 0.2, 1)
YELLOW = (1.0, 0.85, 0.2, 1); PURPLE = (0.6, 0.35, 0.9, 1); GREEN = (0.35, 0.8, 0.35, 1)
CREAM = (0.98, 0.95, 0.85, 1); PINK = (1.0, 0.5, 0.7, 1); BLUE = (0.25, 0.55, 1.0, 1)

# ---- moving block, LINE or RIGIDBODY_LINE: the root itself moves ----
write("Item/AMoverA", node("AMoverA", comps=[
    {"type": "MoveItem", "matType": METAL, "rigidbody": ref("")},
    body(mass=5, kinematic=True, gravity=False, constraints=FREEZE_ROT),
    box()] + mesh("Cube", TEAL, smooth=0.5, metallic=0.4),
    children=[visual("Stripe", "Cube", ORANGE, pos=(0, 0, -0.505), scale=(0.8, 0.15, 0.01))]))

# ---- orbiting block: the root is the pivot on a post, the block circles it ----
write("Item/AOrbitA", node("AOrbitA", comps=[
    {"type": "MoveItem", "matType": METAL, "subItemTrans": ref("Block")}],
    children=[
        visual("Post", "Cylinder", DARK, pos=(0, -0.25, 0), scale=(0.3, 0.25, 0.3)),
        node("Block", comps=[body(mass=5, kinematic=True, gravity=False), box()] + mesh("Cube", TEAL, smooth=0.5, metallic=0.4),
             children=[visual("Arrow", "Cube", ORANGE, pos=(0, 0, 0.505), scale=(0.2, 0.6, 0.01))])]))

# ---- trolley: a cart whose bottom is at its origin, rolling along +z ----
wheel = lambda n, x, z: visual(n, "Cylinder", DARK, pos=(x, 0.2, z), rot=(0, 0, 90), scale=(0.4, 0.06, 0.4))
write("Item/FTrolleyA", node("FTrolleyA", layer=9, comps=[
    {"type": "Trolley", "matType": METAL, "rigidbody": ref(""), "pMat": ref("")},
    body(mass=2, constraints=FREEZE_ROT, angular=0.5),
    box(size=(1.0, 0.7, 1.6), center=(0, 0.35, 0), friction=0.05)],
    children=[
        visual("Tub", "Cube", ORANGE, pos=(0, 0.55, 0), scale=(1.0, 0.5, 1.6), smooth=0.6, metallic=0.3),
        visual("Rim", "Cube", STEEL, pos=(0, 0.82, 0), scale=(1.05, 0.06, 1.65), metallic=0.6),
        wheel("WheelFL", -0.52, 0.5), wheel("WheelFR", 0.52, 0.5), wheel("WheelBL", -0.52, -0.5), wheel("WheelBR", 0.52, -0.5)]))

# ---- belt: a 2 x 0.2 x 6 slab centred on its origin; the volume above carries bodies along +z ----
rollers = [visual("Roller%d" % i, "Cylinder", STEEL, pos=(0, 0, -2.5 + i), rot=(0, 0, 90), scale=(0.24, 1.02, 0.24), metallic=0.6) for i in range(6)]
write("Item/CBeltA", node("CBeltA", comps=[
    {"type": "Belt", "objType": 15, "matType": METAL, "effectScript": ref("Tread")},
    box(size=(2.0, 0.5, 6.0), center=(0, 0.35, 0), trigger=True)],
    children=[
        node("Surface", comps=[box(size=(2.0, 0.2, 6.0), friction=0.0)] + mesh("Cube", DARK, smooth=0.1), scale=(1, 1, 1),
             children=[]),
        # Turned a quarter so that the texture's scrolling axis runs along the belt.
        node("Tread", pos=(0, 0.101, 0), rot=(0, 90, 0), scale=(5.9, 0.005, 1.9), comps=[
            {"type": "MeshFilter", "mesh": "Primitive/Cube"},
            {"type": "MeshRenderer", "material": {"color": [1, 1, 1, 1], "smoothness": 0.05,
                                                  "texture": "Texture/BeltTread", "textureScale": [1, 8]}},
            {"type": "UVmove", "rate": 0.0}]),
        visual("ArrowA", "Cube", YELLOW, pos=(0, 0.106, -1.5), rot=(0, 45, 0), scale=(0.5, 0.004, 0.12)),
        visual("ArrowB", "Cube", YELLOW, pos=(0, 0.106, 1.5), rot=(0, 45, 0), scale=(0.5, 0.004, 0.12)),
        visual("RailL", "Cube", STEEL, pos=(-1.05, 0.05, 0), scale=(0.1, 0.3, 6.1), metallic=0.6),
        visual("RailR", "Cube", STEEL, pos=(1.05, 0.05, 0), scale=(0.1, 0.3, 6.1), metallic=0.6)] + rollers))

# ---- hinge: the origin is the pivot; the plank (a unit cube sized by the record's scale) hangs from its top edge ----
write("Item/JHingeA", node("JHingeA", comps=[
    {"type": "JointRoot", "matType": WOOD, "rigidbody": ref("Plank"), "joint": ref("Plank"), "linkMeshRoot": ref("Plank"), "childObj": ref("Plank")}],
    children=[
        visual("Axle", "Cylinder", DARK, rot=(0, 0, 90), scale=(0.15, 0.6, 0.15)),
        node("Plank", pos=(0, -1, 0), scale=(1, 2, 0.2), layer=9, comps=[
            body(mass=2, angular=0.3), box(),
            {"type": "HingeJoint", "anchor": [0, 0.5, 0], "axis": [1, 0, 0], "autoConfigureConnectedAnchor": True}]
            + mesh("Cube", WOODC, smooth=0.2))]))

# ---- rope of 6 segments, 0.4 apart down its up axis; the first end hangs from the hook
#      (or an object), the second end holds an object below the last segment ----
SEG = 6
segs = []
for i in range(SEG):
    comps = [body(mass=0.2, angular=0.5, drag=0.1), capsule(0.06, 0.4)]
    connected = ref("Seg%d" % (i - 1)) if i > 0 else None
    j = {"type": "ConfigurableJoint", "anchor": [0, 0.2, 0], "xMotion": 0, "yMotion": 0, "zMotion": 0,
         "angularXMotion": 1, "angularYMotion": 1, "angularZMotion": 1}
    if connected: j["connectedBody"] = connected
    comps.append(j)
    if i == SEG - 1:
        comps.append({"type": "ConfigurableJoint", "anchor": [0, -0.2, 0], "xMotion": 0, "yMotion": 0, "zMotion": 0,
                      "angularXMotion": 1, "angularYMotion": 1, "angularZMotion": 1})
    # The drawn strand is a child sized to the segment's collider (the unit capsule is 1 across
    # and 2 long), so the rope looks as thin as it hangs; the segment itself stays unscaled.
    strand = visual("Strand", "Capsule", (0.85, 0.7, 0.45, 1), scale=(0.12, 0.2, 0.12), layer=11, smooth=0.1)
    segs.append(node("Seg%d" % i, pos=(0, -0.4 * i, 0), rot=(0, (i % 2) * 90, 0), scale=(1, 1, 1), layer=11, comps=comps,
                     children=[strand]))
write("Item/DRopeA", node("DRopeA", comps=[
    {"type": "Rope", "objType": 12, "matType": WOOD, "rigidbody": ref(""),
     "jointList": [ref("Seg%d" % i) for i in range(SEG - 1)], "rigidbodyList": [ref("Seg%d" % i) for i in range(SEG)],
     "lastObj": ref("Seg%d" % (SEG - 1))},
    body(mass=1, kinematic=True, gravity=False)],
    children=[visual("Hook", "Sphere", STEEL, pos=(0, 0.22, 0), scale=(0.2, 0.2, 0.2), metallic=0.7)] + segs))

# ---- push button on a post, face centred 1.2 above the origin, facing -z ----
write("Item/TButtonA", node("TButtonA", comps=[
    {"type": "BtnTrigger", "matType": METAL, "enableObj": ref("Head/Up"), "disableObj": ref("Head/Down"), "boomEffect": ref("Head/Attention")},
    box(size=(0.6, 0.6, 0.3), center=(0, 1.2, 0.05))],
    children=[
        visual("Post", "Cylinder", DARK, pos=(0, 0.5, 0.1), scale=(0.16, 0.5, 0.16)),
        node("Head", pos=(0, 1.2, 0), children=[
            visual("Plate", "Cube", STEEL, pos=(0, 0, 0.1), scale=(0.6, 0.6, 0.1), metallic=0.5),
            visual("Up", "Cylinder", RED, pos=(0, 0, -0.05), rot=(90, 0, 0), scale=(0.42, 0.1, 0.42), smooth=0.7),
            visual("Down", "Cylinder", (0.5, 0.12, 0.12, 1), pos=(0, 0, 0.02), rot=(90, 0, 0), scale=(0.42, 0.03, 0.42), active=False) if False else
            node("Down", pos=(0, 0, 0.02), rot=(90, 0, 0), scale=(0.42, 0.03, 0.42), comps=mesh("Cylinder", (0.5, 0.12, 0.12, 1)), active=False),
            node("Attention", pos=(0, 0, -0.12), comps=[{"type": "ParticleSystem", "looping": True, "playOnAwake": True, "duration": 1.0,
                "burstCount": 0, "rateOverTime": 12, "maxParticles": 40, "startLifetime": [0.5, 0.8], "startSpeed": [0.8, 1.4],
                "startColor": [1, 0.9, 0.3, 1], "endColor": [1, 0.4, 0.1, 0], "startSize": 0.12, "shape": 1, "radius": 0.3}])])]))

# ---- billboard: a sign on a stand that tips over backwards ----
write("Item/HBillboardA", node("HBillboardA", comps=[
    {"type": "BillBoard", "matType": WOOD, "rigidbody": ref("Board")}],
    children=[
        visual("LegL", "Cube", DARK, pos=(-0.8, 0.5, 0.05), scale=(0.1, 1.0, 0.1)),
        visual("LegR", "Cube", DARK, pos=(0.8, 0.5, 0.05), scale=(0.1, 1.0, 0.1)),
        node("Board", pos=(0, 1.5, 0), layer=9, comps=[body(mass=1, kinematic=True), box(size=(2.0, 1.0, 0.1))], children=[
            visual("Panel", "Cube", CREAM, scale=(2.0, 1.0, 0.1)),
            visual("StripeA", "Cube", PINK, pos=(0, 0.2, -0.055), scale=(1.6, 0.15, 0.01)),
            visual("StripeB", "Cube", BLUE, pos=(0, -0.15, -0.055), scale=(1.2, 0.15, 0.01))])]))

# ---- drum: holds three balls behind a band; played, it drops the band and flings them along +z ----
balls = [node("Ball%d" % i, pos=(-0.35 + 0.35 * i, 0.9, 0.1), layer=9, comps=[body(mass=3.0, kinematic=True), sphere(0.15)]
              + mesh("Sphere", [PINK, YELLOW, GREEN][i], smooth=0.7), scale=(1, 1, 1)) for i in range(3)]
for b in balls: b["scale"] = [0.3, 0.3, 0.3]; b["components"][1]["radius"] = 0.5
write("Item/HDrumA", node("HDrumA", comps=[
    {"type": "RotaryDrum", "matType": METAL, "rigList": [ref("Ball%d" % i) for i in range(3)], "belt": ref("Band")},
    box(size=(1.4, 0.2, 1.0), center=(0, 0.1, 0))],
    children=[
        visual("Drum", "Cylinder", PURPLE, pos=(0, 0.9, 0), rot=(0, 0, 90), scale=(1.6, 0.6, 1.6), smooth=0.6),
        visual("Band", "Cube", YELLOW, pos=(0, 0.9, 0.45), scale=(1.3, 0.5, 0.05)),
        visual("Base", "Cube", DARK, pos=(0, 0.05, 0), scale=(1.4, 0.1, 1.0))] + balls))

# ---- effect toy: a gift box that pops its lid up and forward in a burst of confetti ----
write("Item/HEffectA", node("HEffectA", comps=[
    {"type": "EffectToy", "matType": WOOD, "effectObj": ref("Confetti"), "itemRig": ref("LidHolder/Lid")},
    box(size=(0.8, 0.7, 0.8), center=(0, 0.35, 0))],
    children=[
        visual("Box", "Cube", GREEN, pos=(0, 0.4, 0), scale=(0.8, 0.8, 0.8)),
        visual("RibbonA", "Cube", YELLOW, pos=(0, 0.4, 0), scale=(0.82, 0.82, 0.15)),
        node("LidHolder", pos=(0, 1.0, 0), rot=(-30, 0, 0), children=[
            node("Lid", layer=9, comps=[body(mass=0.3, kinematic=True, gravity=False), box(size=(0.9, 0.1, 0.9))], children=[
                visual("LidMesh", "Cube", RED, scale=(0.9, 0.1, 0.9))])]),
        node("Confetti", pos=(0, 0.9, 0), rot=(-90, 0, 0), active=False, comps=[{"type": "ParticleSystem", "playOnAwake": False,
            "burstCount": 60, "maxParticles": 80, "startLifetime": [0.8, 1.4], "startSpeed": [3, 6], "gravityModifier": 0.6,
            "startColor": [1, 0.4, 0.6, 1], "startColor2": [0.3, 0.7, 1, 1], "endColor": [1, 0.9, 0.3, 0], "startSize": 0.12,
            "coneAngle": 35, "additive": False}])]))

# ---- the BOOM thrower: origin at its feet, throwing from hand height in front of it ----
write("Person/PlayerBoom", node("PlayerBoom", comps=[
    {"type": "PlayerBoomCtl", "objType": 3, "muzzlePos": ref("Muzzle"), "lineRender": ref("ArcLine"), "skinRoot": ref("SkinRoot"),
     "bodyRoot": ref("BodyRoot"), "targetEffect": ref("TargetMarker"), "minSpeed": 3.0, "maxSpeed": 12.0, "dragLength": 2.5,
     "dragMinLength": 0.3, "ySpeed": 6.0}],
    children=[
        node("Muzzle", pos=(0, 1.6, 0.5)),
        # Skin models ("Skin/{id}") are placed from the character's feet, as on the shooter.
        node("SkinRoot"),
        node("BodyRoot"),
        node("ArcLine", active=False, comps=[{"type": "LineRenderer", "startWidth": 0.1, "endWidth": 0.06,
            "startColor": [1, 0.95, 0.4, 1], "endColor": [1, 0.6, 0.2, 0.6]}]),
        node("TargetMarker", active=False, children=[
            visual("Ring", "Cylinder", (1, 0.3, 0.25, 0.7), scale=(0.9, 0.01, 0.9), transparent=True, emission=(0.6, 0.1, 0.05, 1)),
            visual("Dot", "Cylinder", (1, 1, 1, 0.9), pos=(0, 0.005, 0), scale=(0.25, 0.01, 0.25), transparent=True)])]))

# The thrower's bodies for each character skin ("SkinBoom/{id}") are written by
# tools/gen_models with the skins' other models.

# ---- the thrown projectile: a small moon-faced ball on the projectile layer ----
write("Item/Moonie", node("Moonie", layer=12, comps=[
    {"type": "MoonieCtl", "matType": 0, "rigidbody": ref(""), "explodeEffect": ref("Explosion"), "meshRoot": ref("Model"),
     "collider": ref(""), "radius": 3.0, "force": 15.0},
    body(mass=1.0, ccd=1, angular=0.2), sphere(0.25)],
    children=[
        node("Model", layer=12, children=[
            visual("Ball", "Sphere", (1.0, 0.92, 0.55, 1), scale=(0.5, 0.5, 0.5), layer=12, emission=(0.25, 0.2, 0.05, 1)),
            visual("Fuse", "Cylinder", DARK, pos=(0, 0, -0.27), rot=(90, 0, 0), scale=(0.06, 0.06, 0.06), layer=12),
            visual("Spark", "Sphere", (1, 0.5, 0.1, 1), pos=(0, 0, -0.34), scale=(0.08, 0.08, 0.08), layer=12, emission=(1, 0.5, 0.1, 1))]),
        node("Explosion", layer=12, comps=[{"type": "ParticleSystem", "playOnAwake": False, "burstCount": 70, "maxParticles": 90,
            "startLifetime": [0.4, 0.9], "startSpeed": [4, 9], "drag": 2.0, "startColor": [1, 0.85, 0.3, 1], "startColor2": [1, 0.45, 0.1, 1],
            "endColor": [0.4, 0.1, 0.05, 0], "startSize": 0.5, "endSize": 0.1, "shape": 1, "radius": 0.3}])]))
