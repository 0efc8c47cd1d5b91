#!/usr/bin/env python3
"""Writes assets/UI/ZendrikUI.json, the package of the in-game pages (the HUD, the
transition cover, the tutorial card, the rating prompt, the gold toast and the pages
the finish and skin screens fill), laid out for a 720 x 1280 portrait design with the
sprites of assets/UI/Atlas and the game's font. Run from the repository root."""
import json

WHITE = [1, 1, 1, 1]
INK = [0.07, 0.09, 0.16, 1]


def rect(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), size=(100, 100), touchable=True):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "pivot": list(pivot), "sizeDelta": list(size)}
    if not touchable:
        r["touchable"] = False
    return r


def node(name, at=(0, 0), components=(), children=(), active=True, rot=0):
    n = {"name": name, "position": [at[0], at[1], 0], "components": list(components)}
    if rot:
        n["rotation"] = [0, 0, rot]
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def image(sprite, color=WHITE, hit=False):
    return {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": hit}


def text(value, size=36, color=WHITE, outline=0.0):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "raycastTarget": False}
    if outline:
        t["outlineColor"] = [0.05, 0.06, 0.12, 0.9]
        t["outlineWidth"] = outline
    return t


def full(name, components=(), children=(), touchable=True, active=True):
    return node(name, components=[rect((0, 0), (1, 1), size=(0, 0), touchable=touchable)] + list(components),
                children=children, active=active)


def widget(controllers=(), transitions=()):
    return {"type": "UiWidget", "controllers": list(controllers), "transitions": list(transitions)}


def key(t, value=None, vec=None, ease=None):
    k = {"time": t}
    if value is not None:
        k["value"] = value
    if vec is not None:
        k["vec"] = list(vec)
    if ease:
        k["ease"] = ease
    return k


def track(target, prop, *keys):
    return {"target": target, "property": prop, "keys": list(keys)}


def round_button(name, at, anchor, sprite, icon=None, label=None, size=112, active=True):
    kids = []
    if icon:
        kids.append(node("Icon", components=[rect(size=(size * 0.56, size * 0.56), touchable=False), image(icon)]))
    if label:
        kids.append(node("Label", components=[rect(size=(size, size), touchable=False), text(label, size * 0.5, outline=0.12)]))
    return node(name, at, [rect(anchor, pivot=(0.5, 0.5), size=(size, size)), image(sprite, hit=True), {"type": "Button"}],
                kids, active=active)


def bullet_icon():
    looks = ["Bullet", "BulletSpent", "BulletExtra"]
    return node("BulletIcon", components=[rect(size=(40, 84)), widget([{
        "name": "c1", "pages": ["star", "spent", "extra"], "selectedIndex": 0,
        "gears": [{"target": "Icon", "looks": looks}]}])],
        children=[node("Icon", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), image("Bullet")])])


def mission_item():
    return node("MissionItem", components=[rect(size=(44, 44)), widget([{
        "name": "c1", "pages": ["toPlay", "passed"], "selectedIndex": 0,
        "gears": [{"target": "Dot", "looks": ["Dot", "DotSolid"]},
                  {"target": "LevelText", "colors": [[1, 1, 1, 1], INK]}]}])],
        children=[node("Dot", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), image("Dot", [1, 0.8, 0.2, 1])]),
                  node("LevelText", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), text("1", 26)])])


def mission_line():
    # Markers 60 units apart (44 wide, 16 between); the fill runs from the first marker's
    # centre, 60 units per level passed. The layout page (levels - 3) centres the bar and
    # shows the back of its length.
    parts = []
    for levels in range(3, 8):
        parts.append(node(f"Back{levels}", (0, 0), [rect((0.5, 0.5), pivot=(0, 0.5), size=((levels - 1) * 60, 14), touchable=False),
                                                    image("ProgressBack", [1, 1, 1, 0.85])]))
    parts.append(node("PassLine", (0, 0), [rect((0.5, 0.5), pivot=(0, 0.5), size=(0, 14), touchable=False), image("ProgressFill")]))
    parts.append(node("ItemList", (0, 22), [rect((0.5, 0.5), pivot=(0, 1), size=(420, 44), touchable=False),
                                            {"type": "UiList", "itemComponent": "MissionItem", "layout": 1, "spacing": [16, 0]}]))
    pages = [str(n) for n in range(3, 8)]
    left = lambda n: -(n - 1) * 30
    gears = [{"target": "ItemList", "positions": [[left(n) - 22, 22, 0] for n in range(3, 8)]},
             {"target": "PassLine", "positions": [[left(n), 0, 0] for n in range(3, 8)]}]
    for i, n in enumerate(range(3, 8)):
        gears.append({"target": f"Back{n}", "visibleOn": [i], "positions": [[left(n), 0, 0]]})
    return node("MissionLine", components=[rect(size=(420, 60), touchable=False),
                                           widget([{"name": "c1", "pages": pages, "selectedIndex": 0, "gears": gears}])],
                children=parts)


def game_view():
    top = (0.5, 1)
    title_anim = {"name": "t0", "tracks": [
        track("n24", "visible", key(0, 1), key(1.7, 0)),
        track("n24", "scale", key(0, vec=(0.3, 0.3)), key(0.25, vec=(1.15, 1.15), ease="OutBack"), key(0.4, vec=(1, 1)),
              key(1.7, vec=(1, 1))),
        track("n24", "alpha", key(0, 0), key(0.15, 1), key(1.3, 1), key(1.7, 0)),
    ]}
    children = [
        # The aim surface: behind everything, over the whole screen.
        full("BottomBtn", [{"type": "UiTouchEvents"}]),
        node("TopShade", (0, 0), [rect(top, pivot=(0.5, 1), size=(720, 190), touchable=False), image("White", [0.04, 0.06, 0.12, 0.45])]),
        round_button("BackBtn", (76, -76), (0, 1), "ButtonRoundBlue", icon="Home"),
        round_button("RetryBtn", (-76, -76), (1, 1), "ButtonRoundYellow", icon="Retry"),
        round_button("TipsBtn", (76, -214), (0, 1), "ButtonRoundGreen", label="?"),
        round_button("SkipBtn", (-76, -214), (1, 1), "ButtonRoundPurple", icon="Video"),
        node("n28", (-76, -214), [rect((1, 1), size=(112, 112), touchable=False), image("ButtonRoundGrey", [1, 1, 1, 0.55])],
             [node("Icon", components=[rect(size=(62, 62), touchable=False), image("Video", [1, 1, 1, 0.5])])]),
        node("ModeLevel", (0, -52), [rect(top, pivot=(0.5, 0.5), size=(380, 60), touchable=False), text("CLASSIC  ·  LEVEL 1", 30, outline=0.15)]),
        node("BulletList", (-150, -96), [rect(top, pivot=(0, 1), size=(300, 84), touchable=False),
                                       {"type": "UiList", "itemComponent": "BulletIcon", "layout": 1, "spacing": [8, 0]}]),
        dict(mission_line(), position=[0, -262, 0], components=[rect(top, size=(420, 60), touchable=False)] + mission_line()["components"][1:]),
        node("n24", (0, 220), [rect(size=(700, 160), touchable=False), text("CLASSIC", 110, [1, 0.85, 0.25, 1], outline=0.18)], active=False),
        node("ClickBtm", components=[rect(size=(84, 84), touchable=False), image("Dot", [1, 1, 1, 0.8])], active=False),
        node("ClickTop", components=[rect(size=(60, 60), touchable=False), image("DotSolid", [1, 0.8, 0.2, 0.95])], active=False),
        # The arrow turns to point away from the start; its picture is turned once more so
        # that it points the way the throw goes, towards the start.
        node("ClickArrow", components=[rect(size=(76, 76), touchable=False)], active=False, children=[
            node("Icon", components=[rect(size=(76, 76), touchable=False), image("ArrowUp", [1, 0.8, 0.2, 1])], rot=180)]),
    ]
    controllers = [{"name": "c1", "pages": ["normal", "mission"], "selectedIndex": 0,
                    "gears": [{"target": "MissionLine", "visibleOn": [1]}]}]
    return full("GameView", [widget(controllers, [title_anim])], children)


def flash_page_view():
    # A panel that slides down over the screen, and away downwards once the new state is built.
    show = {"name": "ShowAction", "tracks": [
        track("Cover", "position", key(0, vec=(0, 1300)), key(0.35, vec=(0, 0), ease="OutQuad"))]}
    close = {"name": "CloseAction", "tracks": [
        track("Cover", "position", key(0, vec=(0, 0)), key(0.3, vec=(0, -1300), ease="InQuad"))]}
    cover = node("Cover", components=[rect((0, 0), (1, 1), size=(0, 40)), image("White", [0.09, 0.12, 0.22, 1], hit=True)], children=[
        # The leading edge as the cover comes down.
        node("Stripe", (0, 20), [rect((0, 0), (1, 0), pivot=(0.5, 0), size=(0, 24), touchable=False), image("White", [1, 0.78, 0.18, 1])]),
        node("Logo", (0, 40), [rect(size=(640, 140), touchable=False), text("RICOCHET", 104, [1, 0.85, 0.25, 1], outline=0.16)]),
        node("Bullet", (0, -90), [rect(size=(46, 96), touchable=False), image("Bullet")], rot=-90),
    ])
    return full("FlashPageView", [widget([], [show, close])], [cover])


def panel_page(name, panel_children=(), controllers=(), transitions=(), size=(600, 640)):
    shade = full("Shade", [image("White", [0, 0, 0, 0.55], hit=True)])
    panel = node("n22", components=[rect(size=size), image("Panel", hit=True)], children=panel_children)
    pop = {"name": "ShowAction", "tracks": [
        track("n22", "scale", key(0, vec=(0.6, 0.6)), key(0.25, vec=(1, 1), ease="OutBack")),
        track("n22", "alpha", key(0, 0), key(0.15, 1))]}
    return full(name, [widget(controllers, [pop] + list(transitions))], [shade, panel])


def button(name, at, label, sprite="ButtonGreen", size=(300, 110)):
    return node(name, at, [rect(size=size), image(sprite, hit=True), {"type": "Button"}],
                [node("Label", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), text(label, 44, outline=0.12)])])


def rate_view():
    # The body "n2" switches between three panels; each holds its own buttons.
    def panel(name, title, buttons):
        return node(name, components=[rect((0, 0), (1, 1), size=(0, 0)), widget()],
                    children=[node("Title", (0, 170), [rect(size=(520, 160), touchable=False), text(title, 46, INK)])] + buttons)
    close = lambda name: round_button(name, (-10, -10), (1, 1), "ButtonRoundRed", label="X", size=84)
    ask = panel("n7", "Do you like\nRICOCHET?", [button("n20", (0, -20), "YES!"), button("n21", (0, -160), "NOT REALLY", "ButtonGrey"), close("n22")])
    rate = panel("n2", "Thank you!\nPlease rate us", [button("n6", (0, -60), "RATE", "ButtonYellow"), close("n19")])
    sorry = panel("n8", "Sorry to hear it.\nWe keep improving!", [button("n23", (0, -60), "OK"), close("n22")])
    gears = [{"target": "n7", "visibleOn": [0]}, {"target": "n2", "visibleOn": [1]}, {"target": "n8", "visibleOn": [2]}]
    body = node("n2", components=[rect(size=(600, 560)), image("Panel", hit=True),
                                  widget([{"name": "c1", "pages": ["ask", "rate", "sorry"], "selectedIndex": 0, "gears": gears}])],
                children=[ask, rate, sorry])
    pop = {"name": "ShowAction", "tracks": [
        track("n2", "scale", key(0, vec=(0.6, 0.6)), key(0.25, vec=(1, 1), ease="OutBack")),
        track("n2", "alpha", key(0, 0), key(0.15, 1))]}
    return full("RateView", [widget([], [pop])], [full("Shade", [image("White", [0, 0, 0, 0.55], hit=True)]), body])


# One card per tutorial number: its title and what to do, under its picture ("Tutorial<n>"
# of the atlas).
TUTORIALS = [
    ("AIM AND FIRE", "Touch the floor to aim,\nlet go to fire"),
    ("THROW", "Press, pull back to aim,\nlet go to throw"),
    ("SAVE THE HOSTAGE", "Never hit the hostage:\nshoot past it"),
    ("WATCH YOURSELF", "Your own ricochets and\nblasts can hit you"),
    ("MISSION", "One stock of bullets\nfor all its levels"),
    ("RICOCHET", "Bullets bounce off walls:\nshoot around cover"),
    ("KNOCK IT OVER", "Shoot things into\nthe enemies"),
    ("BOMBS", "One blast takes out\neveryone near it"),
]


def tutorial_view():
    # The card does not hold up the level: only its OK button takes touches, so the first
    # touch anywhere else puts it away and aims as usual. The button sits low, over the
    # floor behind the shooter, where nobody aims.
    pages = [str(n) for n in range(len(TUTORIALS))]
    gears = [{"target": "Pic", "looks": [f"Tutorial{n}" for n in range(len(TUTORIALS))]},
             {"target": "Title", "texts": [t for t, _ in TUTORIALS]},
             {"target": "Caption", "texts": [c for _, c in TUTORIALS]}]
    card = node("n22", (0, 60), [rect(size=(620, 600)), image("Panel"),
                                 widget([{"name": "c1", "pages": pages, "selectedIndex": 0, "gears": gears}])], [
        node("Title", (0, 244), [rect(size=(560, 70), touchable=False), text(TUTORIALS[0][0], 52, INK)]),
        # The picture a little over its drawn size, so it reads from arm's length.
        node("Frame", (0, 52), [rect(size=(456, 306), touchable=False), image("PanelDark")]),
        node("Pic", (0, 52), [rect(size=(432, 283), touchable=False), image("Tutorial0")]),
        node("Caption", (0, -176), [rect(size=(560, 100), touchable=False), text(TUTORIALS[0][1], 38, INK)]),
        button("OkBtn", (0, -420), "OK", size=(260, 100)),
    ])
    hint = node("Hint", (0, -462), [rect(size=(620, 50), touchable=False), text("or touch the level to play", 30, outline=0.15)])
    # A fade with a small swell, so the OK button stays where it will be.
    pop = {"name": "ShowAction", "tracks": [
        track("n22", "scale", key(0, vec=(0.96, 0.96)), key(0.25, vec=(1, 1), ease="OutBack")),
        track("n22", "alpha", key(0, 0), key(0.2, 1)),
        track("Hint", "alpha", key(0, 0), key(0.2, 0), key(0.5, 1))]}
    shade = full("Shade", [image("White", [0, 0, 0, 0.35])], touchable=False)
    return full("TutorialView", [widget([], [pop])], [shade, card, hint])


def get_skin_dialog():
    # A panel "n20" over a shade: the title, the live portrait "MeshPic" on a soft glow, the
    # button that puts the skin on and the round close button.
    pop = {"name": "ShowAction", "tracks": [
        track("n20", "scale", key(0, vec=(0.6, 0.6)), key(0.3, vec=(1, 1), ease="OutBack")),
        track("n20", "alpha", key(0, 0), key(0.15, 1))]}
    panel = node("n20", (0, 20), [rect(size=(620, 940)), dict(image("Panel", hit=True), imageType=1)], [
        node("Title", (0, 395), [rect(size=(560, 90), touchable=False), text("NEW SKIN!", 64, INK)]),
        node("Sub", (0, 330), [rect(size=(560, 50), touchable=False), text("A gift of the daily bonus", 32, [0.3, 0.33, 0.45, 1])]),
        node("Stage", (0, 20), [rect(size=(540, 580), touchable=False), dict(image("PanelDark", [0.55, 0.68, 1.0, 1]), imageType=1)]),
        node("MeshPic", (0, 20), [rect(size=(520, 560), touchable=False)]),
        button("UseBtn", (0, -360), "WEAR IT", size=(360, 120)),
        round_button("CloseBtn", (-14, -14), (1, 1), "ButtonRoundRed", label="X", size=90),
    ])
    return full("GetSkinDialog", [widget([], [pop])], [full("Shade", [image("White", [0, 0, 0, 0.6], hit=True)]), panel])


def main():
    components = {
        "GameView": game_view(),
        "BulletIcon": bullet_icon(),
        "MissionItem": mission_item(),
        "MissionLine": mission_line(),
        "FlashPageView": flash_page_view(),
        # Filled by the finish screen and the skin shop.
        "FinishView": full("FinishView", [widget()]),
        "GetSkinDialog": get_skin_dialog(),
        "TutorialView": tutorial_view(),
        "MoreCoins": full("MoreCoins", [widget([], [{"name": "t0", "tracks": [
            track("n0", "scale", key(0, vec=(0.7, 0.7)), key(0.2, vec=(1, 1), ease="OutBack")),
            track("n0", "alpha", key(0, 0), key(0.12, 1))]}])], [
            node("n0", (0, 120), [rect(size=(600, 120), touchable=False), image("PanelDark", [1, 1, 1, 0.92])], [
                node("n1", components=[rect((0, 0), (1, 1), size=(-40, 0), touchable=False), text("We need more gold coins!", 38)])])]),
        "RateView": rate_view(),
    }
    with open("assets/UI/ZendrikUI.json", "w") as f:
        json.dump({"components": components}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
