#!/usr/bin/env python3
"""Writes the menu form templates under assets/UI_New/ (prefab JSON of UI elements).

The forms are laid out for a portrait phone (720 x 1280 design units) with the sprites
of assets/UI/Atlas and big touch targets. Run it after changing a layout:
    python3 tools/gen_ui_forms.py
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "UI_New")

WHITE = [1, 1, 1, 1]
YELLOW = [1.0, 0.867, 0.247, 1]
INK = [0.10, 0.12, 0.22, 1]
SHADOW = [0, 0, 0, 0.35]


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "sizeDelta": list(size)}, [pos[0], pos[1], 0]


def node(name, pos=(0, 0), size=(100, 100), comps=(), children=(), anchor=(0.5, 0.5), anchor_max=None,
         pivot=(0.5, 0.5), active=True):
    rt, p = rect(pos, size, anchor, anchor_max, pivot)
    n = {"name": name, "position": p, "components": [rt] + list(comps), "children": list(children)}
    if not active:
        n["active"] = False
    return n


def stretch(name, comps=(), children=(), active=True):
    return node(name, (0, 0), (0, 0), comps, children, (0, 0), (1, 1), active=active)


def image(sprite, color=WHITE, sliced=False, raycast=True):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced:
        c["imageType"] = 1
    return c


def text(value, size=40, color=WHITE, align=4, shadow=True):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "raycastTarget": False, "wrap": False}
    if shadow:
        c["shadowColor"] = SHADOW
        c["shadowOffset"] = [0, -3]
    return c


def button():
    return {"type": "Button"}


def ref(path):
    return {"ref": path}


def write(name, root):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(root, f, indent=1)
        f.write("\n")


# ---- the manager: the menu canvas and its backdrop ----
def ui_component():
    root = {"name": "UIComponent", "position": [0, 0, 0],
            "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 10},
                           {"type": "UIComponent", "background": ref("Background"),
                            "skinLocation": ref("SkinLocation")}],
            "children": [stretch("Background", [image("White", [0.12, 0.17, 0.32, 1])], [
                node("Glow", (0, 260), (900, 900), [image("Dot", [0.22, 0.32, 0.58, 0.55], raycast=False)]),
            ]),
                # Where the skin shop's character stands: its feet, above the shop's grid.
                node("SkinLocation", SKIN_SPOT, (40, 40))]}
    write("UIComponent", root)


# ---- main menu ----
MODES = [("Boom", "ModeBoom", "ButtonRed"), ("Rescue", "ModeRescue", "ButtonGreen"),
         ("Survival", "ModeSurvival", "ButtonPurple"), ("Mission", "ModeMission", "ButtonYellow")]


def mode_entry(key, icon, sprite, pos):
    def r(path):  # references are paths from the form's root
        return ref(key + ("/" + path if path else ""))

    return node(key, pos, (320, 280), [
        image(sprite, sliced=True), button(),
        {"type": "GUIMainButtonState", "lockState": r("Lock"), "unlockState": r("Unlock"),
         "img_Background": r(""), "sprite_Lock": "ButtonGrey", "sprite_Unlock": sprite,
         "img_ModeIcon": r("IconBG/Icon"), "img_ModeIconBG": r("IconBG"),
         "lockModeIconColor": [0.55, 0.57, 0.65, 1], "unlockModeIconColor": WHITE,
         "text_ModeName": r("Name"), "lockTextColor": [0.85, 0.86, 0.9, 1], "unlockTextColor": WHITE,
         "text_LockContent": r("Lock/ConditionBG/Content"), "text_UnlockContent": r("Unlock/Content"),
         "medalIcon": r("Lock/ConditionBG/Medal"), "img_UnlockConditionBG": r("Lock/ConditionBG"),
         "levelButton": r(""), "playButton": r("Unlock/PlayBtn")},
    ], [
        node("IconBG", (0, 62), (150, 150), [image("PanelDark", [1, 1, 1, 0.35], sliced=True, raycast=False)], [
            node("Icon", (0, 0), (128, 128), [image(icon, raycast=False)])]),
        node("Name", (0, -38), (300, 56), [text(key.upper(), 42)]),
        node("Lock", (0, -100), (300, 60), [], [
            node("LockIcon", (118, 196), (64, 64), [image("Lock", raycast=False)]),
            node("ConditionBG", (0, 0), (128, 52), [image("PanelDark", [1, 1, 1, 0.55], sliced=True, raycast=False)], [
                node("Medal", (-44, 0), (40, 40), [image("Star", raycast=False)]),
                node("Content", (17.75, 0), (120, 48), [text("0/0", 30)]),
            ]),
        ]),
        node("Unlock", (0, -100), (300, 80), [], [
            node("Star", (-96, 0), (44, 44), [image("Star", raycast=False)]),
            node("Content", (-26, 0), (80, 48), [text("0", 34, align=3)]),
            node("PlayBtn", (86, 0), (96, 96), [image("ButtonRoundGreen"), button()], [
                node("Icon", (4, 4), (48, 48), [image("Play", raycast=False)])]),
        ]),
    ])


def main_menu():
    classic = node("Classic", (0, 215), (660, 330), [image("ButtonOrange", sliced=True), button()], [
        node("IconBG", (-170, 8), (267, 267), [image("PanelDark", [1, 1, 1, 0.3], sliced=True, raycast=False)], [
            node("Icon", (0, 0), (220, 220), [image("ModeClassic", raycast=False)])]),
        node("Root", (140, 8), (340, 280), [], [
            node("Name", (0, 70), (340, 80), [text("CLASSIC", 64)]),
            node("Star", (-110, -50), (56, 56), [image("Star", raycast=False)]),
            node("Stars", (-20, -50), (120, 60), [text("0", 44, align=3)]),
            node("PlayBtn", (100, -50), (128, 128), [image("ButtonRoundGreen"), button()], [
                node("Icon", (5, 5), (64, 64), [image("Play", raycast=False)])]),
        ]),
    ])
    entries = [mode_entry(k, i, s, p) for (k, i, s), p in
               zip(MODES, [(-170, -140), (170, -140), (-170, -440), (170, -440)])]
    top = node("TopBar", (0, -80), (720, 140), [], [
        node("Gold", (150, 0), (250, 90), [image("PanelDark", [1, 1, 1, 0.5], sliced=True, raycast=False)], [
            node("Coin", (-88, 0), (72, 72), [image("Coin", raycast=False)]),
            node("Amount", (30, 0), (160, 70), [text("0", 44, YELLOW, align=3)]),
        ], anchor=(0, 0.5)),
        node("SkinBtn", (-210, 0), (110, 110), [image("ButtonRoundBlue"), button()], [
            node("Icon", (0, 4), (72, 72), [image("Shirt", raycast=False)]),
            node("Hint", (40, 40), (40, 40), [image("Dot", [1, 0.25, 0.2, 1], raycast=False)]),
        ], anchor=(1, 0.5)),
        node("VoiceBtn", (-80, 0), (110, 110), [image("ButtonRoundYellow"), button(),
                                                 {"type": "GUIVoiceButtonState", "img_Icon": ref("TopBar/VoiceBtn/Icon"),
                                                  "img_Shadow": ref("TopBar/VoiceBtn/Shadow"), "button": ref("TopBar/VoiceBtn"),
                                                  "activeIcon": "SoundOn", "deactiveIcon": "SoundOff",
                                                  "activeShadowPos": [0, -4, 0], "activeShadowScale": [1, 1, 1],
                                                  "deactiveShadowPos": [0, -4, 0], "deactiveShadowScale": [1, 1, 1]}], [
            node("Shadow", (0, -4), (72, 72), [image("Dot", [0, 0, 0, 0.18], raycast=False)]),
            node("Icon", (0, 4), (72, 72), [image("SoundOn", raycast=False)]),
        ], anchor=(1, 0.5)),
    ], anchor=(0.5, 1), anchor_max=(0.5, 1))
    title = node("Title", (0, -215), (700, 110), [text("RICOCHET", 96, YELLOW)], anchor=(0.5, 1))
    form = {"type": "MainMenuForm", "isLeftMoveIn": True, "voiceBtn": ref("TopBar/VoiceBtn"),
            "classicBtn": ref("Classic"), "classicLevelBtn": ref("Classic/Root/PlayBtn"),
            "boomBtn": ref("Boom"), "rescueBtn": ref("Rescue"), "survivalBtn": ref("Survival"),
            "missionBtn": ref("Mission"), "skinBtn": ref("TopBar/SkinBtn"), "classicLabel": ref("Classic/Root/Stars"),
            "moneyLabel": ref("TopBar/Gold/Amount"), "skinHint": ref("TopBar/SkinBtn/Hint"),
            "classicRoot": ref("Classic/Root"), "classicIconBG": ref("Classic/IconBG")}
    write("MainMenuForm", stretch("MainMenuForm", [form], [top, title, classic] + entries))


# ---- level select: a top bar over a recycling list of themed rows ----
ROW_COLUMNS = [-255, -85, 85, 255]


def level_item(index):
    col, row = index % 4, index // 4
    base = "Scroll/Content/Row/Inset/Items/L%d" % index
    return node("L%d" % index, (ROW_COLUMNS[col], -185 - row * 145), (146, 134), [
        image("ButtonBlue", sliced=True), button(),
        {"type": "GUILevelItem", "levelBtn": ref(base), "background": ref(base),
         "lockIcon": ref(base + "/Lock"), "medalsContainer": ref(base + "/Medals"),
         "medalList": [ref(base + "/Medals/M%d" % k) for k in range(3)], "levelLabel": ref(base + "/Number")},
    ], [
        node("Number", (0, 24), (140, 64), [text(str(index + 1), 48)]),
        node("Medals", (0, -30), (140, 44), [], [
            node("M%d" % k, (-38 + 38 * k, 0), (36, 36), [image("StarEmpty", raycast=False)]) for k in range(3)]),
        node("Lock", (0, -28), (48, 48), [image("Lock", raycast=False)], active=False),
    ], anchor=(0.5, 1), anchor_max=(0.5, 1))


def level_row():
    items = [level_item(i) for i in range(32)]
    row_base = "Scroll/Content/Row"
    theme = {"type": "GUILevelTheme", "themeIcon": ref(row_base + "/Inset/TitleBG/Icon"),
             "thememTitle": ref(row_base + "/Inset/TitleBG/Title"), "background": ref(row_base + "/Inset/Background"),
             "titleBackground": ref(row_base + "/Inset/TitleBG"),
             "levelItemList": [ref(row_base + "/Inset/Items/L%d" % i) for i in range(32)]}
    return node("Row", (0, 0), (0, 1292), [theme], [
        stretch("Inset", [], [
            node("Background", (0, 0), (0, 1292), [image("PanelWood", [1, 1, 1, 0.92], sliced=True)],
                 anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
            node("TitleBG", (0, -64), (560, 96), [image("PanelDark", sliced=True, raycast=False)], [
                node("Icon", (-120, 0), (64, 64), [image("Chest", raycast=False)]),
                node("Title", (40, 0), (380, 80), [text("Warehouse", 50)]),
            ], anchor=(0.5, 1)),
            stretch("Items", [], items),
        ]),
    ], anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1), active=False)


def level_form():
    top = node("TopBar", (0, -95), (720, 170), [], [
        node("BackBtn", (80, 0), (116, 116), [image("ButtonRoundBlue"), button()], [
            node("Icon", (-2, 4), (64, 64), [image("ArrowLeft", raycast=False)])], anchor=(0, 0.5)),
        node("Title", (0, 18), (400, 90), [text("CLASSIC", 68, YELLOW)]),
        node("Passed", (0, -46), (400, 50), [text("0/0", 34, [0.8, 0.85, 1, 1])]),
        node("Stars", (-110, 0), (170, 80), [image("PanelDark", [1, 1, 1, 0.5], sliced=True, raycast=False)], [
            node("Star", (-48, 0), (56, 56), [image("Star", raycast=False)]),
            node("Count", (26, 0), (100, 60), [text("0", 42, align=3)]),
        ], anchor=(1, 0.5)),
    ], anchor=(0.5, 1))
    scroll = node("Scroll", (0, -85), (-24, -230), [
        image("White", [1, 1, 1, 0.0]), {"type": "RectMask"},
        {"type": "ScrollRect", "content": ref("Scroll/Content")},
        {"type": "RecyclingList", "rowTemplate": ref("Scroll/Content/Row")},
    ], [
        node("Content", (0, 0), (0, 1292), [], [level_row()], anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1)),
    ], anchor=(0, 0), anchor_max=(1, 1))
    hint = node("Hint", (0, 0), (0, 0), [], [
        node("Hand", (46, -46), (72, 72), [image("Hand", raycast=False)])], active=False)
    form = {"type": "LevelForm", "isLeftMoveIn": False, "backBtn": ref("TopBar/BackBtn"), "title": ref("TopBar/Title"),
            "starNumLabel": ref("TopBar/Stars/Count"), "passLevelLabel": ref("TopBar/Passed"), "hint": ref("Hint"),
            "scroll": ref("Scroll"), "list": ref("Scroll")}
    write("LevelForm", stretch("LevelForm", [form], [scroll, top, hint]))


# ---- daily bonus: seven days, the seventh wide ----
DAY_COLORS = {
    "activeColorConfig": {"backgroundColor": [1.0, 0.86, 0.35, 1], "bottomColor": [0.95, 0.55, 0.15, 1],
                          "shadowColor": [0, 0, 0, 0.35], "rewardIconColor": WHITE},
    "deactiveColorConfig": {"backgroundColor": [0.62, 0.67, 0.82, 1], "bottomColor": [0.42, 0.47, 0.64, 1],
                            "shadowColor": [0, 0, 0, 0.3], "rewardIconColor": [0.88, 0.88, 0.94, 1]},
    "claimedColorConfig": {"backgroundColor": [0.55, 0.82, 0.5, 1], "bottomColor": [0.3, 0.6, 0.3, 1],
                           "shadowColor": [0, 0, 0, 0.3], "rewardIconColor": [1, 1, 1, 0.5]},
}
DAY_ICONS = {2: "ModeRescue", 4: "Shirt", 7: "ModeMission"}


def daily_day(day, pos, size):
    b = "Days/Day%d" % day
    icon = DAY_ICONS.get(day, "Coin")
    state = {"type": "GUIDailyButtonState", "img_Background": ref(b + "/Background"), "img_Bottom": ref(b + "/Bottom"),
             "img_Shadow": ref(b + "/Shadow"), "img_RewardIcon": ref(b + "/Icon"), "img_CheckMark": ref(b + "/Check"),
             "text_RewardAmount": ref(b + "/Amount"), "text_Day": ref(b + "/Today"), "button": ref(b)}
    state.update(DAY_COLORS)
    w, h = size
    return node("Day%d" % day, pos, size, [image("White", [1, 1, 1, 0.0]), button(), state], [
        node("Shadow", (0, -10), (w, h), [image("PanelDark", sliced=True, raycast=False)]),
        node("Bottom", (0, -4), (w, h), [image("Panel", sliced=True, raycast=False)]),
        node("Background", (0, 4), (w - 8, h - 12), [image("Panel", sliced=True, raycast=False)]),
        node("Title", (0, h / 2 - 34), (w - 20, 50), [text("DAY %d" % day, 36, INK, shadow=False)]),
        node("Icon", (0, 6), (96, 96), [image(icon, raycast=False)]),
        node("Amount", (0, -h / 2 + 44), (w - 20, 50), [text("", 40, INK, shadow=False)]),
        node("Check", (w / 2 - 20, h / 2 - 26), (56, 56), [image("Check", raycast=False)], active=False),
        node("Today", (0, h / 2 + 24), (200, 44), [text("TODAY!", 34, [1.0, 0.42, 0.3, 1])], active=False),
    ])


def daily_form():
    days = []
    for i in range(6):
        col, row = i % 3, i // 3
        days.append(daily_day(i + 1, (-220 + col * 220, 250 - row * 290), (200, 250)))
    days.append(daily_day(7, (0, -330), (640, 220)))
    top = node("TopBar", (0, -80), (720, 140), [], [
        node("BackBtn", (80, 0), (110, 110), [image("ButtonRoundBlue"), button()], [
            node("Icon", (-2, 4), (60, 60), [image("ArrowLeft", raycast=False)])], anchor=(0, 0.5)),
        node("Gold", (-150, 0), (250, 90), [image("PanelDark", [1, 1, 1, 0.5], sliced=True, raycast=False)], [
            node("Coin", (-88, 0), (72, 72), [image("Coin", raycast=False)]),
            node("Amount", (30, 0), (160, 70), [text("0", 44, YELLOW, align=3)]),
        ], anchor=(1, 0.5)),
    ], anchor=(0.5, 1), anchor_max=(0.5, 1))
    title = node("Title", (0, -230), (700, 100), [text("DAILY BONUS", 76, YELLOW)], anchor=(0.5, 1))
    sub = node("Subtitle", (0, -290), (700, 50), [text("Come back every day for a reward", 32, [0.8, 0.85, 1, 1])],
               anchor=(0.5, 1))
    form = {"type": "DailyForm", "isLeftMoveIn": False, "backBtn": ref("TopBar/BackBtn"),
            "goldLabel": ref("TopBar/Gold/Amount"), "dailyButtons": [ref("Days/Day%d" % d) for d in range(1, 8)]}
    write("DailyForm", stretch("DailyForm", [form], [top, title, sub, node("Days", (0, -100), (720, 900), [], days)]))


# ---- popups: a dimmed screen that takes every touch, and a panel that pops ----
def popup(name, form, panel_children, panel_size=(600, 560)):
    return stretch(name, [{"type": "CanvasGroup"}, image("White", [0.02, 0.03, 0.08, 0.6]), form], [
        node("Panel", (0, 0), panel_size, [image("Panel", sliced=True)], panel_children)])


def exit_dialog():
    form = {"type": "ExitDialogForm", "canvasGroup": ref(""), "dailogRectTransform": ref("Panel"),
            "affirmativeButton": ref("Panel/YesBtn"), "negativeButton": ref("Panel/NoBtn")}
    write("ExitDialogForm", popup("ExitDialogForm", form, [
        node("Title", (0, 170), (520, 90), [text("QUIT?", 72, INK, shadow=False)]),
        node("Question", (0, 50), (520, 120), [text("Leave the game for now?", 38, [0.25, 0.28, 0.4, 1], shadow=False)]),
        node("NoBtn", (-135, -150), (240, 140), [image("ButtonGreen", sliced=True), button()], [
            node("Label", (0, 6), (220, 80), [text("STAY", 46)])]),
        node("YesBtn", (135, -150), (240, 140), [image("ButtonRed", sliced=True), button()], [
            node("Label", (0, 6), (220, 80), [text("QUIT", 46)])]),
    ], (600, 520)))


def mode_unlock_dialog():
    form = {"type": "GameModeUnlockDialog", "canvasGroup": ref(""), "dailogRectTransform": ref("Panel"),
            "img_GameModeIcon": ref("Panel/IconBG/Icon"), "text_GameModeText": ref("Panel/ModeName"),
            "btn_Affirmative": ref("Panel/OkBtn")}
    write("GameModeUnlockDialog", popup("GameModeUnlockDialog", form, [
        node("Title", (0, 250), (560, 80), [text("NEW MODE!", 64, INK, shadow=False)]),
        node("IconBG", (0, 60), (260, 260), [image("PanelDark", [1, 1, 1, 0.25], sliced=True, raycast=False)], [
            node("Icon", (0, 0), (220, 220), [image("ModeBoom", raycast=False)])]),
        node("ModeName", (0, -120), (560, 80), [text("Boom", 58, [0.95, 0.45, 0.2, 1], shadow=False)]),
        node("OkBtn", (0, -240), (300, 130), [image("ButtonGreen", sliced=True), button()], [
            node("Label", (0, 6), (280, 80), [text("PLAY", 48)])]),
    ], (600, 680)))


# ---- skin shop: the character in the menu scene above two tabs over one grid ----
SKIN_SPOT = (0, 70)  # the stand's place on the menu canvas, from its centre
GRID_CELL, GRID_SPACING = 200, 17  # one row of the grid and its gap: 217 units
PANEL_TOP = 700  # the shop's panel, from the screen's bottom
BANNER_ROOM = 110  # under the panel: the banner's strip
GREY_INK = [0.35, 0.38, 0.5, 1]


def skin_button(name, base, gun=False):
    def r(path):
        return ref(base + ("/" + path if path else ""))

    fields = {"background": r("Background"), "shadow": r("Shadow"), "skinIcon": r("Icon"),
              "useSign": r("Use"), "usedSign": r("Used"), "lockSign": r("Lock"), "button": r("")}
    if gun:
        fields["type"] = "GuiGunSkinButton"
        icon = node("Icon", (0, 30), (160, 100), [image("", raycast=False) | {"atlas": "UI/MainAtlas"}])
    else:
        fields.update({"type": "GUISkinButton", "priceSign": r("Price"), "dailyLabel": r("Lock/Day"),
                       "goldLabel": r("Price/Amount")})
        icon = node("Icon", (0, 30), (150, 150), [{"type": "RawImage", "texture": "UI/SkinIcons/SkinIcon_00",
                                                    "color": WHITE, "raycastTarget": False}])
    kids = [
        node("Shadow", (0, -8), (GRID_CELL, GRID_CELL), [image("PanelDark", sliced=True, raycast=False)]),
        node("Background", (0, 0), (GRID_CELL, GRID_CELL), [image("Panel", sliced=True, raycast=False)]),
        icon,
        node("Use", (0, -68), (170, 50), [text("USE", 34, [0.2, 0.45, 0.8, 1], shadow=False)]),
        node("Used", (0, -68), (170, 50), [], [
            node("Check", (-62, 0), (40, 40), [image("Check", raycast=False)]),
            node("Label", (22, 0), (120, 50), [text("IN USE", 30, INK, shadow=False)])]),
        node("Lock", (0, -68), (170, 50), [], [
            node("Icon", (-50, 0), (40, 40), [image("Lock", raycast=False)]),
            node("Day", (16, 0), (110, 50), [text("DAY1", 32, GREY_INK, shadow=False)] if not gun else [])]),
    ]
    if gun:
        kids[-1]["children"][1] = node("Label", (24, 0), (120, 50), [text("LOCKED", 28, GREY_INK, shadow=False)])
    else:
        kids.append(node("Price", (0, -68), (170, 50), [], [
            node("Coin", (-50, 0), (42, 42), [image("Coin", raycast=False)]),
            node("Amount", (36, 0), (110, 50), [text("0", 34, [0.85, 0.5, 0.05, 1], align=3, shadow=False)])]))
    return node(name, (0, 0), (GRID_CELL, GRID_CELL), [image("White", [1, 1, 1, 0.0]), button(), fields], kids)


def tab(name, label, icon, x):
    return node(name, (x, 0), (300, 84), [image("ButtonGrey", sliced=True), {"type": "Toggle", "graphic": ref("Panel/Tabs/%s/Active" % name), "group": ref("Panel/Tabs")}], [
        node("Active", (0, 0), (300, 84), [image("ButtonYellow", sliced=True, raycast=False)]),
        node("Icon", (-90, 4), (56, 56), [image(icon, raycast=False)]),
        node("Label", (24, 4), (190, 60), [text(label, 40)]),
    ])


def grid(name, item):
    return node(name, (0, 0), (0, GRID_CELL), [
        {"type": "GridLayoutGroup", "columns": 3, "cellSize": [GRID_CELL, GRID_CELL], "spacing": [GRID_SPACING, GRID_SPACING],
         "padding": [0, 0, 8, 8]}], [item], anchor=(0, 1), anchor_max=(1, 1), pivot=(0.5, 1))


def skin_form():
    view = "Panel/Scroll/ViewPort/"
    top = node("TopBar", (0, -80), (720, 140), [], [
        node("BackBtn", (80, 0), (110, 110), [image("ButtonRoundBlue"), button()], [
            node("Icon", (-2, 4), (60, 60), [image("ArrowLeft", raycast=False)])], anchor=(0, 0.5)),
        node("Gold", (-150, 0), (250, 90), [image("PanelDark", [1, 1, 1, 0.5], sliced=True, raycast=False),
                                            {"type": "UiAnimator", "clips": [{"name": "Shake", "tracks": [
                                                {"target": "", "property": "scale", "keys": [
                                                    {"time": 0, "vec": [1, 1]}, {"time": 0.06, "vec": [1.12, 1.12]},
                                                    {"time": 0.16, "vec": [1, 1]}]}]}]}], [
            node("Coin", (-88, 0), (72, 72), [image("Coin", raycast=False)]),
            node("Amount", (30, 0), (160, 70), [text("0", 44, YELLOW, align=3)]),
        ], anchor=(1, 0.5)),
    ], anchor=(0.5, 1), anchor_max=(0.5, 1))
    tabs = node("Tabs", (0, -50), (720, 90), [{"type": "ToggleGroup", "allowSwitchOff": False}], [tab("RoleTab", "SKINS", "Shirt", -160), tab("GunTab", "GUNS", "Bullet", 160)],
                anchor=(0.5, 1), anchor_max=(0.5, 1))
    video = node("FreeCoinBtn", (0, 70), (420, 110), [image("ButtonGreen", sliced=True), button()], [
        node("Icon", (-140, 4), (72, 72), [image("Video", raycast=False)]),
        node("Label", (10, 4), (180, 70), [text("FREE", 48)]),
        node("Coin", (120, 4), (56, 56), [image("Coin", raycast=False)]),
        node("Amount", (150, -34), (120, 40), [text("+200", 30, YELLOW)]),
        node("Wait", (0, 0), (420, 110), [image("ButtonGrey", [1, 1, 1, 0.92], sliced=True, raycast=False)], [
            node("Label", (0, 4), (400, 60), [text("VIDEO LOADING...", 34, [0.9, 0.9, 0.95, 1])])], active=False),
    ], anchor=(0.5, 0))
    scroll = node("Scroll", (0, -50 + BANNER_ROOM / 2), (-24, -120 - BANNER_ROOM), [{"type": "ScrollRect", "content": ref(view + "RoleGrid"),
                                                      "viewport": ref("Panel/Scroll/ViewPort")}], [
        node("ViewPort", (0, 0), (0, -135), [image("White", [1, 1, 1, 0.0]), {"type": "RectMask"}], [
            grid("RoleGrid", skin_button("Skin", view + "RoleGrid/Skin")),
            grid("GunGrid", skin_button("Gun", view + "GunGrid/Gun", gun=True)),
        ], anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 1)),
        video,
    ], anchor=(0, 0), anchor_max=(1, 1), pivot=(0.5, 0.5))
    # The panel reaches the screen's bottom; the banner's strip covers its lowest part.
    panel = node("Panel", (0, 0), (0, PANEL_TOP), [image("PanelDark", [1, 1, 1, 0.94], sliced=True)],
                 [tabs, scroll], anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0))
    banner = node("BannerBG", (0, 0), (0, BANNER_ROOM), [image("White", [0.09, 0.11, 0.2, 1]),
                                                         {"type": "BannerBGAdaptor", "bannerBG": ref("BannerBG")}],
                  anchor=(0, 0), anchor_max=(1, 0), pivot=(0.5, 0))
    coin = node("GoldFly", (0, 0), (64, 64), [image("Coin", raycast=False)], active=False)
    form = {"type": "SkinForm", "isLeftMoveIn": False, "backBtn": ref("TopBar/BackBtn"),
            "goldLabel": ref("TopBar/Gold/Amount"), "goldIconTarget": ref("TopBar/Gold/Coin"),
            "goldAnimator": ref("TopBar/Gold"), "goldFlyOff": ref("GoldFly"),
            "freeCoinADsButton": ref("Panel/Scroll/FreeCoinBtn"), "adsWait": ref("Panel/Scroll/FreeCoinBtn/Wait"),
            "roleToggle": ref("Panel/Tabs/RoleTab"), "gunToggle": ref("Panel/Tabs/GunTab"),
            "roleActiveObj": ref("Panel/Tabs/RoleTab/Active"), "gunActiveObj": ref("Panel/Tabs/GunTab/Active"),
            "roleContent": ref(view + "RoleGrid"), "gunContent": ref(view + "GunGrid"),
            "scrollRect": ref("Panel/Scroll"), "scrollRectViewPort": ref("Panel/Scroll/ViewPort"),
            "roleSkinGridGroup": ref(view + "RoleGrid"), "gunSkinGridGroup": ref(view + "GunGrid"),
            "itemRoleSkinList": [ref(view + "RoleGrid/Skin")], "itemGunSkinList": [ref(view + "GunGrid/Gun")]}
    write("SkinForm", stretch("SkinForm", [form], [top, panel, banner, coin]))


def mesh(name, shape, color, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, layer=None, extra=()):
    n = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "mesh": "Primitive/" + shape},
                        {"type": "MeshRenderer", "material": {"color": color, "smoothness": 0.2}}] + list(extra)}
    if rot:
        n["rotation"] = list(rot)
    if layer is not None:
        n["layer"] = layer
    return n


def skin_display_info():
    """The shop's stage in the menu scene (3D, not UI): a camera that sees only the stage's
    layers, a round floor on physics layer 17 that the stand is placed on, the stand with the
    character's mounts, and the spot where the gun tab holds the gun up."""
    model_layer, floor_layer = 15, 17
    stand = {"name": "Container", "rotation": [0, 200, 0], "children": [
        {"name": "SkinRootPos"}, {"name": "BodyRootPos"},
        {"name": "NormalGunRoot", "position": [0, 1.14, 0.25], "children": [{"name": "GunRootPos"}]},
        mesh("Plinth", "Cylinder", [0.95, 0.72, 0.25, 1], (0, -0.06, 0), (1.3, 0.06, 1.3), layer=model_layer),
    ]}
    root = {"name": "SkinDisplayInfo", "components": [{
        "type": "SkinDisplayInfo", "skinRootPos": ref("Container/SkinRootPos"), "bodyRootPos": ref("Container/BodyRootPos"),
        "gunRootPos": ref("Container/NormalGunRoot/GunRootPos"), "gunDisplayRoot": ref("GunDisplayRoot"),
        "normalGunRoot": ref("Container/NormalGunRoot"), "skinCamera": ref("SkinCamera"), "container": ref("Container"),
        "gunTabPosition": [0, 0, 0]}],
        "children": [
            {"name": "SkinCamera", "position": [0, 3.2, -14], "rotation": [14.7, 0, 0], "components": [{
                "type": "Camera", "fieldOfView": 30, "nearClipPlane": 0.3, "farClipPlane": 80, "depth": 1,
                "cullingMask": (1 << model_layer) | (1 << floor_layer), "backgroundColor": [0.16, 0.22, 0.4, 1]}]},
            mesh("Floor", "Cylinder", [0.26, 0.34, 0.58, 1], (0, -0.5, 0), (30, 0.5, 30), layer=floor_layer,
                 extra=[{"type": "BoxCollider", "size": [1, 2, 1]}]),
            mesh("Backdrop", "Quad", [0.2, 0.27, 0.48, 1], (0, 4, 8), (30, 12, 1), layer=model_layer),
            # The gun tab: the gun side on, big, where the character stood.
            {"name": "GunDisplayRoot", "position": [-0.28, 2.3, -8.06], "rotation": [0, 90, -10], "scale": [1.9, 1.9, 1.9]},
            stand,
        ]}
    write("SkinDisplayInfo", root)


# ---- the key chest: nine chests on a board (their 3D picture behind the grid), the prize
# on offer, the key row and the ways on ----
def chest_cell(index):
    base = "Board/Grid/Chest%d" % index
    return node("Chest%d" % index, (0, 0), (180, 180), [
        image("White", [1, 1, 1, 0]), button(),
        {"type": "GUIChestItem", "chestButton": ref(base), "rewardItem": ref(base + "/Reward"),
         "goldIcon": ref(base + "/Reward/GoldIcon"), "skinIcon": ref(base + "/Reward/SkinIcon"),
         "goldAmount": ref(base + "/Reward/Amount")},
    ], [
        node("Reward", (0, 0), (160, 160), [], [
            node("Glow", (0, 10), (180, 180), [image("DotSolid", [1.0, 0.93, 0.55, 0.35], raycast=False)]),
            node("GoldIcon", (0, 20), (88, 88), [image("Coin", raycast=False)]),
            node("SkinIcon", (0, 8), (140, 140), [{"type": "RawImage", "raycastTarget": False}]),
            node("Amount", (0, -48), (160, 52), [text("0", 42, YELLOW)]),
        ], active=False),
    ])


def key_reward_form():
    # Above the advert banner's strip along the bottom edge.
    top = node("TopBar", (0, -65), (720, 120), [], [
        node("Gold", (-150, 0), (250, 86), [image("PanelDark", [1, 1, 1, 0.5], sliced=True, raycast=False)], [
            node("Coin", (-88, 0), (68, 68), [image("Coin", raycast=False)]),
            node("Amount", (30, 0), (160, 66), [text("0", 42, YELLOW, align=3)]),
        ], anchor=(1, 0.5)),
    ], anchor=(0.5, 1), anchor_max=(0.5, 1))
    title = node("Title", (0, -172), (700, 90), [text("TREASURE CHESTS", 66, YELLOW)], anchor=(0.5, 1))
    prize = node("Prize", (0, 385), (440, 92), [image("PanelDark", [1, 1, 1, 0.45], sliced=True, raycast=False)], [
        node("Label", (-70, 0), (260, 56), [text("BEST PRIZE", 36, [0.85, 0.9, 1, 1], align=5)]),
        node("SkinIcon", (140, 4), (104, 104), [{"type": "RawImage", "raycastTarget": False}]),
        node("GoldIcon", (140, 0), (72, 72), [image("Coin", raycast=False)]),
    ])
    board = node("Board", (0, 35), (600, 600), [image("PanelWood", [1, 1, 1, 0.55], sliced=True, raycast=False)], [
        # Taller than the board, so the lids of the top row stand clear of its edge.
        node("Picture", (0, 0), (0, 160), [{"type": "RawImage", "raycastTarget": False}], anchor=(0, 0), anchor_max=(1, 1)),
        stretch("Grid", [{"type": "GridLayoutGroup", "columns": 3, "cellSize": [180, 180], "spacing": [12, 12],
                          "padding": [18, 18, 18, 18]}], [chest_cell(0)]),
    ])
    keys = node("Keys", (0, -320), (340, 90), [{"type": "CanvasGroup"}], [
        node("Slot%d" % i, (-105 + 105 * i, 0), (86, 86), [image("KeyEmpty", raycast=False)], [
            node("Key", (0, 0), (86, 86), [image("Key", raycast=False)])]) for i in range(3)])
    free_key = node("FreeKeyBtn", (0, -425), (440, 110), [image("ButtonGreen", sliced=True), button()], [
        node("Icon", (-150, 6), (68, 68), [image("Video", raycast=False)]),
        node("Label", (36, 6), (300, 76), [text("+3 KEYS", 48)]),
        node("WaitAD", (0, 0), (440, 110), [image("ButtonGrey", [1, 1, 1, 0.85], sliced=True, raycast=False)], [
            node("Label", (0, 6), (400, 66), [text("VIDEO LOADING...", 34)])]),
    ], active=False)
    no_thanks = node("NoThanksBtn", (0, -508), (320, 56), [image("White", [1, 1, 1, 0]), button()], [
        node("Label", (0, 0), (320, 52), [text("NO, THANKS", 34, [0.8, 0.84, 0.95, 1])])], active=False)
    next_btn = node("NextBtn", (0, -425), (360, 110), [image("ButtonOrange", sliced=True), button()], [
        node("Label", (-30, 6), (240, 80), [text("NEXT", 54)]),
        node("Icon", (110, 6), (64, 64), [image("ArrowRight", raycast=False)])], active=False)
    coin = node("CoinFly", (0, 0), (64, 64), [image("Coin", raycast=False)], active=False)
    form = {"type": "KeyRewardForm", "isLeftMoveIn": False, "goldLabel": ref("TopBar/Gold/Amount"),
            "goldIconTarget": ref("TopBar/Gold/Coin"), "goldFlyOff": ref("CoinFly"),
            "skinIcon": ref("Prize/SkinIcon"), "goldIcon": ref("Prize/GoldIcon"),
            "chestTemplate": ref("Board/Grid/Chest0"), "gridLayoutGroup": ref("Board/Grid"),
            "chestPicture": ref("Board/Picture"), "keys": ref("Keys"),
            "keyImages": [ref("Keys/Slot%d/Key" % i) for i in range(3)],
            "freeKeyADButton": ref("FreeKeyBtn"), "waitAD": ref("FreeKeyBtn/WaitAD"),
            "noThanksButton": ref("NoThanksBtn"), "nextButton": ref("NextBtn")}
    write("KeyRewardForm", stretch("KeyRewardForm", [image("White", [0.06, 0.08, 0.18, 0.96]), form],
                                   [node("Glow", (0, 200), (1000, 1000), [image("Dot", [0.3, 0.24, 0.5, 0.45], raycast=False)]),
                                    top, title, prize, board, keys, free_key, no_thanks, next_btn, coin]))


# ---- the key counter of a level: three slots down the left edge, under the home button,
# clear of the title, the bullets and the far end of the arena ----
def gui_key_collector():
    slots = [node("Slot%d" % i, (0, 74 - 74 * i), (64, 64), [image("KeyEmpty", raycast=False)], [
        node("Key", (0, 0), (64, 64), [image("Key", raycast=False)], active=False)]) for i in range(3)]
    root = node("GUIKeyCollector", (66, -160), (84, 232), [
        image("PanelDark", [1, 1, 1, 0.45], sliced=True, raycast=False),
        {"type": "GUIKeyCollector", "keyImgs": [ref("Slot%d/Key" % i) for i in range(3)]},
    ], slots, anchor=(0, 1), pivot=(0.5, 1))
    write("GUIKeyCollector", root)


# ---- the gun popup over the finish screen: a card with no backdrop, so the finish
# screen's buttons below it stay in reach ----
def gun_skin_display():
    form = {"type": "GunSkinDisplay", "canvasGroup": ref(""), "dailogRectTransform": ref("Panel"),
            "gunBackground": ref("Panel/Gun/GunBG"), "gunFill": ref("Panel/Gun/GunFill"),
            "progress": ref("Panel/Progress"), "gunModelRawImage": ref("Panel/ModelPic"),
            "title": ref("Panel/Title")}
    fill = dict(image("GunIcon_01", raycast=False), atlas="UI/MainAtlas", imageType=2, fillMethod=0, fillAmount=0.0)
    write("GunSkinDisplay", stretch("GunSkinDisplay", [{"type": "CanvasGroup"}, form], [
        node("Panel", (0, 110), (600, 560), [image("Panel", sliced=True)], [
            node("Title", (0, 215), (540, 80), [text("NEW GUN", 58, INK, shadow=False)]),
            node("Glow", (0, 20), (420, 300), [image("DotSolid", [1.0, 0.93, 0.6, 0.55], raycast=False)]),
            node("Gun", (0, 20), (400, 300), [], [
                node("GunBG", (0, 0), (180, 120), [dict(image("GunIconBG_01", raycast=False), atlas="UI/MainAtlas")]),
                node("GunFill", (0, 0), (180, 120), [fill]),
            ]),
            node("ModelPic", (0, 10), (440, 440), [{"type": "RawImage", "raycastTarget": False}], active=False),
            node("OpenFX", (0, 20), (10, 10), [{"type": "UiGraph"}]),
            node("Progress", (0, -190), (400, 90), [text("0%", 72, [0.95, 0.45, 0.2, 1], shadow=False)]),
        ]),
    ]))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    ui_component()
    main_menu()
    level_form()
    daily_form()
    exit_dialog()
    mode_unlock_dialog()
    gun_skin_display()
    skin_form()
    skin_display_info()
    key_reward_form()
    gui_key_collector()
