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
        # The cards' pictures have a sheet of their own, read when a card first shows.
        node("Pic", (0, 52), [rect(size=(432, 283), touchable=False), dict(image("Tutorial0"), atlas="UI/Tutorials")]),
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


GOLD = [1, 0.85, 0.25, 1]


def star_row(name, at, size=150):
    # Three empty stars and, over them, the earned ones; "t0" to "t3" fly in that many, one
    # after the other, from large and clear to their place.
    xs, ys = (-size * 1.15, 0, size * 1.15), (0, size * 0.22, 0)
    kids = []
    for i in range(3):
        s = size * (1.15 if i == 1 else 1)
        kids.append(node(f"E{i + 1}", (xs[i], ys[i]), [rect(size=(s, s), touchable=False), image("StarEmpty")]))
    for i in range(3):
        s = size * (1.15 if i == 1 else 1)
        kids.append(node(f"S{i + 1}", (xs[i], ys[i]), [rect(size=(s, s), touchable=False), image("Star")], active=False))
    transitions = []
    for n in range(4):
        tracks = []
        for i in range(3):
            target = f"S{i + 1}"
            if i >= n:
                tracks.append(track(target, "visible", key(0, 0)))
                continue
            t0 = 0.3 * i
            tracks.append(track(target, "visible", key(0, 0), key(t0, 1)))
            tracks.append(track(target, "scale", key(0, vec=(2.4, 2.4)), key(t0, vec=(2.4, 2.4)),
                                key(t0 + 0.3, vec=(1, 1), ease="OutBack")))
            tracks.append(track(target, "alpha", key(0, 0), key(t0, 0), key(t0 + 0.18, 1)))
            tracks.append(track(target, "rotation", key(0, -40), key(t0, -40), key(t0 + 0.3, 0, ease="OutQuad")))
        transitions.append({"name": f"t{n}", "tracks": tracks})
    return node(name, at, [rect(size=(size * 3.6, size * 1.4), touchable=False), widget([], transitions)], kids)


def level_plate(at):
    # "{mode}  LEVEL  {n}" on a dark plate: the "Level" component with its "Level" text.
    return node("Level", at, [rect((0.5, 1), size=(520, 76), touchable=False), image("PanelDark", [1, 1, 1, 0.9]), widget()],
                [node("Level", components=[rect((0, 0), (1, 1), size=(-30, 0), touchable=False), text("CLASSIC  LEVEL  1", 38)])])


def title(name, at, value, color=GOLD, size=92):
    return node(name, at, [rect((0.5, 1), size=(700, 130), touchable=False), text(value, size, color, outline=0.18)])


def video_button(name, at, label, pages=None, size=(440, 130)):
    # A video offer: the play icon and its label; "LoadingADs" greys it while no video is ready.
    kids = [node("Icon", (-size[0] / 2 + 70, 0), [rect(size=(78, 78), touchable=False), image("Video")]),
            node("Label", (40, 0), [rect(size=(size[0] - 150, size[1]), touchable=False), text(label, 44, outline=0.12)]),
            node("LoadingADs", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), image("ButtonGrey", [1, 1, 1, 0.92])],
                 children=[node("Label", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False),
                                                     text("LOADING VIDEO...", 34, [1, 1, 1, 0.9])])], active=False)]
    comps = [rect(size=size), image("ButtonPurple", hit=True), {"type": "Button"}]
    if pages:
        comps.append(widget([{"name": "c1", "pages": [p for p, _ in pages], "selectedIndex": 0,
                              "gears": [{"target": "Label", "texts": [t for _, t in pages]}]}]))
    else:
        comps.append(widget())
    return node(name, at, comps, kids)


def pop_in(target, start, seconds=0.3):
    return [track(target, "scale", key(0, vec=(0, 0)), key(start, vec=(0, 0)), key(start + seconds, vec=(1, 1), ease="OutBack")),
            track(target, "alpha", key(0, 0), key(start, 0), key(start + 0.12, 1))]


def gun_progress():
    # The gun being earned: its silhouette, the bar filling to the new share and the share.
    bar = node("Bar", (40, -6), [rect(size=(360, 40), touchable=False), widget()], [
        node("Back", components=[rect((0, 0), (1, 1), size=(0, 0), touchable=False), image("ProgressBack")]),
        node("Fill", components=[rect((0, 0), (1, 1), size=(-8, -8), touchable=False),
                                 dict(image("ProgressFill"), imageType=2, fillMethod=0, fillAmount=0.0)]),
    ])
    return node("WinMid", (0, -120), [rect(size=(620, 190), touchable=False), image("PanelDark", [1, 1, 1, 0.85]), widget()], [
        node("GunIcon", (-205, 0), [rect(size=(150, 100), touchable=False), image("White", [1, 1, 1, 0.9])]),
        node("Caption", (40, 50), [rect(size=(360, 50), touchable=False), text("NEW GUN", 34, GOLD)]),
        bar,
        node("Percent", (40, -58), [rect(size=(360, 50), touchable=False), text("0%", 36)]),
    ])


def finish_view():
    bottom_row = lambda: [round_button("CloseBtn", (-230, -540), (0.5, 0.5), "ButtonRoundBlue", icon="Home", size=124),
                          round_button("RetryBtn", (230, -540), (0.5, 0.5), "ButtonRoundYellow", icon="Retry", size=124)]
    win = full("WinPage", [widget([], [
        {"name": "t1", "tracks": pop_in("AdsBtn", 0.9) + [
            track("NoThanksBtn", "alpha", key(0, 0), key(2.4, 0), key(2.8, 1))]},
        {"name": "t3", "tracks": pop_in("NextBtn", 0.9)},
    ])], [
        full("n0", touchable=False),
        title("Title", (0, -150), "LEVEL COMPLETE!", size=84),
        level_plate((0, -262)),
        star_row("WinTop", (0, 250)),
        node("n12", (0, 70), [rect(size=(300, 96), touchable=False), image("PanelDark", [1, 1, 1, 0.9])]),
        node("n16", (-80, 70), [rect(size=(78, 78), touchable=False), image("Coin")]),
        node("GoldLabel", (40, 70), [rect(size=(170, 90), touchable=False), text("+300", 54, GOLD, outline=0.14)]),
        gun_progress(),
        button("NextBtn", (0, -330), "NEXT", size=(400, 130)),
        video_button("AdsBtn", (0, -330), "GET THE GUN", [("gun", "GET THE GUN"), ("stars", "3 STARS")]),
        button("NoThanksBtn", (0, -470), "NO THANKS", "ButtonGrey", size=(300, 90)),
    ] + bottom_row())
    lose = full("LosePage", [widget()], [
        full("n0", touchable=False),
        title("Title", (0, -150), "LEVEL FAILED", [1, 0.45, 0.35, 1], 88),
        level_plate((0, -262)),
        node("Broken", (0, 170), [rect(size=(260, 260), touchable=False), image("ButtonRoundRed")],
             [node("Icon", components=[rect(size=(140, 140), touchable=False), image("Cross")])]),
        node("Hint", (0, -40), [rect(size=(640, 80), touchable=False), text("So close! Try another angle.", 38)]),
        button("AdsBtn", (0, -300), "TRY AGAIN", size=(420, 130)),
    ] + bottom_row())
    not_perfect = full("WinPage2", [widget()], [
        full("n15", touchable=False),
        title("Title", (0, -150), "NOT PERFECT!", size=88),
        node("Hint", (0, -262), [rect((0.5, 1), size=(640, 70), touchable=False), text("Watch a video for all three stars", 34)]),
        star_row("n9", (0, 230)),
        video_button("n10", (0, -130), "GET 3 STARS"),
        button("n11", (0, -300), "KEEP MY STARS", "ButtonGrey", size=(380, 100)),
    ])
    gears = [{"target": "WinPage", "visibleOn": [0]}, {"target": "LosePage", "visibleOn": [1]},
             {"target": "WinPage2", "visibleOn": [2]}]
    fade = {"name": "ShowAction", "tracks": [track("n0", "alpha", key(0, 0), key(0.25, 1))]}
    return full("FinishView", [widget([{"name": "c1", "pages": ["win", "lose", "notPerfect"], "selectedIndex": 0,
                                        "gears": gears}], [fade])], [
        full("n0", [image("White", [0.03, 0.05, 0.12, 0.72], hit=True)]),
        node("WinEffectHolder", (0, 380), [rect(size=(10, 10), touchable=False)]),
        win, lose, not_perfect,
    ])


def main():
    components = {
        "GameView": game_view(),
        "BulletIcon": bullet_icon(),
        "MissionItem": mission_item(),
        "MissionLine": mission_line(),
        "FlashPageView": flash_page_view(),
        "FinishView": finish_view(),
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
