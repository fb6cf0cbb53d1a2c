#!/usr/bin/env python3
"""Writes the interface's templates into assets/templates/:

    LoadingView, MainView, BattleView, SettlementView, GrowingView, TipView, SwordView,
    GuideView, PrivacyView      one per view class, each root carrying its ...ViewComponents
    Block                       a board cell (an image)
    Block1 .. Block9            the block cards, one per shape of content/tables/tbblockshape.tsv

Sizes are canvas units of the 1080 x 1920 camera canvas (its centre is the origin). The board is
900 x 1000, so a board cell and a card cell are 100 x 100; a card's pivot is the centre of its
shape's bounding box and its OriginOffset the way from its anchor cell's centre to that pivot.
The pictures are the sprites of tools/uiart. Run `python3 content/make_view_templates.py` again
after changing the block shapes.
"""

import csv
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "content", "tables")
TEMPLATES = os.path.join(ROOT, "assets", "templates")

CELL = 100
BOARD_SIZE = (900, 1000)
BOARD_POS = (0, 120)
PANEL_POS = (0, -560)
WHITE = [1, 1, 1, 1]
DARK_TEXT = [0.14, 0.15, 0.2, 1]
GOLD = [1, 0.84, 0.36, 1]
CLEAR = [1, 1, 1, 0]


def read_table(name):
    with open(os.path.join(TABLES, name + ".tsv"), encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t"))


def node(name, rect=None, components=(), children=(), active=True, position=None, scale=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = list(position)
    if scale is not None:
        n["scale"] = [scale] * 3
    comps = []
    if rect is not None:
        comps.append(rect)
    comps.extend(components)
    if comps:
        n["components"] = comps
    if children:
        n["children"] = list(children)
    return n


def rect(size=(100, 100), pos=(0, 0), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}


def stretch(anchor_min=(0, 0), anchor_max=(1, 1)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}


def image(sprite=None, color=WHITE, raycast=True, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def label(text, size=44, color=WHITE, align="MiddleCenter", raycast=False):
    return {"type": "Label", "text": text, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": raycast}


def clip(length, tracks, loop=False):
    return {"length": length, "loop": loop, "tracks": tracks}


def track(prop, keys, path=""):
    return {"path": path, "property": prop, "keys": keys}


def pulse(length=0.3, peak=1.15):
    return clip(length, [track("scale", [[0, 1, 1, 1], [length / 2, peak, peak, peak], [length, 1, 1, 1]])])


def button(name, sprite, text, size, pos, anchor=(0.5, 0.5), active=True, text_name="Text", text_size=52):
    return node(name, rect(size, pos, anchor), [image(sprite)],
                [node(text_name, stretch(), [label(text, text_size)])], active=active)


def coin_counter(path, pos, anchor=(0, 1), pivot=(0, 1)):
    """The coin counter with its icon and text; the CoinItem sits on it."""
    return node("Coins", rect((320, 100), pos, anchor, pivot), [
        image("Panel_Dark", raycast=False),
        {"type": "CoinItem", "coinText": path + "/CoinText", "coinGroup": "FlyCoins",
         "coinTransforms": ["FlyCoins/Coin%d" % i for i in range(5)], "coninStartPoint": "CoinStart",
         "coinEndPoint": path + "/CoinIcon"},
    ], [
        node("CoinIcon", rect((76, 76), (-110, 0)), [image("Coin", raycast=False)]),
        node("CoinText", rect((200, 90), (40, 0)), [label("0", 50, GOLD, "MiddleLeft")]),
    ])


def fly_coins():
    return node("FlyCoins", stretch(), [
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
    ], [node("Coin%d" % i, rect((64, 64)), [image("Coin", raycast=False)]) for i in range(5)])


def view(name, components, children, root_image=None):
    comps = [{"type": name + "Components", **components}]
    if root_image is not None:
        comps.append(root_image)
    return node(name, stretch(), comps, children)


def main_view():
    parts = {
        "startBtn": "StartBtn", "board": "Board", "blockPanel": "BlockPanel", "drawCardBtn": "DrawCardBtn",
        "coinItem": "TopBar/Coins", "drawPayText": "DrawCardBtn/DrawPayText", "atkText": "AtkText",
        "atkAnim": "AtkAnim", "upEffect": "UpEffect",
        "blockSprite": ["Cell_%d" % i for i in range(1, 10)] + ["Cell_Cover"],
        "slideGuideStartPos": "Board/SlideStart", "SlideGuideEndPos": "Board/SlideEnd", "lvText": "TopBar/Level/LvText",
        "bossIcon": "TopBar/Level/BossIcon", "soldierIcon": "TopBar/Level/SoldierIcon",
    }
    # The slide hint runs from the card panel to the middle of the board (local to the board).
    slide_start = (PANEL_POS[0] - BOARD_POS[0], PANEL_POS[1] - BOARD_POS[1])
    rise = lambda: clip(0.5, [track("position", [[0, 0, 0, 0], [0.5, 0, 70, 0]])])
    return view("MainView", parts, [
        node("TopBar", rect((0, 190), (0, 0), (0.5, 1), (0.5, 1)) | {"anchorMin": [0, 1], "anchorMax": [1, 1]},
             [image("Panel_Dark", raycast=False)], [
                 coin_counter("TopBar/Coins", (30, -45)),
                 node("Level", rect((340, 100), (-30, -45), (1, 1), (1, 1)), [image("Panel_Dark", raycast=False)], [
                     node("BossIcon", rect((80, 80), (-110, 0)), [image("Icon_Boss", raycast=False)], active=False),
                     node("SoldierIcon", rect((80, 80), (-110, 0)), [image("Icon_Soldier", raycast=False)]),
                     node("LvText", rect((220, 90), (40, 0)), [label("Lv: 1", 48, WHITE, "MiddleLeft")]),
                 ]),
             ]),
        node("AtkText", rect((640, 90), (0, 690)), [label("+ 0 ATK", 58, GOLD),
                                                    {"type": "ClipPlayer", "clips": [pulse() | {"name": "Pulse"}]}]),
        node("AtkAnim", rect((200, 80), (380, 690)), [
            {"type": "AtkShowAnim", "anim": "AtkText", "addAnim": "AtkAnim/Add", "decAnim": "AtkAnim/Dec",
             "addText": "AtkAnim/Add/Text", "decText": "AtkAnim/Dec/Text"},
        ], [
            node("Add", rect((200, 80)), [{"type": "ClipPlayer", "clips": [rise() | {"name": "Rise"}]}],
                 [node("Text", stretch(), [label("+ 0", 46, [0.45, 1, 0.5, 1])])], active=False),
            node("Dec", rect((200, 80)), [{"type": "ClipPlayer", "clips": [rise() | {"name": "Rise"}]}],
                 [node("Text", stretch(), [label("- 0", 46, [1, 0.4, 0.4, 1])])], active=False),
        ]),
        node("Board", rect(BOARD_SIZE, BOARD_POS), [image("Board_Grid", raycast=False)], [
            node("SlideStart", rect((10, 10), slide_start)),
            node("SlideEnd", rect((10, 10), (0, -100))),
        ]),
        node("BlockPanel", rect((1040, 300), PANEL_POS), [
            image("Panel_Dark", [1, 1, 1, 0.6], raycast=False),
            {"type": "HorizontalLayoutGroup", "padding": [20, 20, 20, 20], "spacing": 24,
             "childAlignment": "MiddleCenter", "childScaleWidth": True, "childScaleHeight": True},
            {"type": "LayoutGroupChildFitter", "minChildSize": 0.3, "isHorizontal": True},
        ]),
        node("CoinStart", rect((10, 10), PANEL_POS)),
        button("DrawCardBtn", "Btn_Yellow", "Reroll 50", (440, 150), (-260, -830), text_name="DrawPayText"),
        button("StartBtn", "Btn_Green", "Start", (440, 150), (260, -830)),
        node("UpEffect", rect((180, 180), (0, -2000)), [
            image("Fx_Sparkle", [1, 1, 1, 0], raycast=False),
            {"type": "ClipPlayer", "clips": [clip(0.45, [
                track("scale", [[0, 0.4, 0.4, 0.4], [0.45, 1.6, 1.6, 1.6]]),
                track("color", [[0, 1, 1, 1, 1], [0.45, 1, 1, 1, 0]]),
            ]) | {"name": "Burst"}]},
        ]),
        fly_coins(),
    ], image("Bg_Board", raycast=False))


def battle_view():
    parts = {
        "atkBtn": "AtkBtn", "defBtn": "DefBtn", "backBtn": "BackBtn", "defBtnTips": "DefBtnTips",
        "atkBtnTips": "AtkBtnTips", "PointTips": "PointTips", "LevelTips": "LevelTips",
        "joystickVisual": "Joystick", "dragUI": "Joystick/Knob", "moveBtn": "MoveBtn",
        "JoystickPrompt": "JoystickPrompt", "battleUISlider": "BattleUISlider",
        "playerAttackCharge": "PlayerAttackCharge", "playerAttackChargeProgress": "PlayerAttackCharge/Progress",
        "bloodyImg": "BloodyImg",
    }
    bars = "BattleUISlider"

    def bar(name, pos, height, fill, components=()):
        return node(name, rect((860, height), pos), [
            image("Bar_Back", raycast=False),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": bars + "/" + name + "/Fill"},
            *components,
        ], [node("Fill", stretch(), [image(fill, raycast=False)])])

    damage = clip(0.25, [track("scale", [[0, 1, 1, 1], [0.08, 1.04, 1.25, 1], [0.25, 1, 1, 1]])])
    health = node("Health", rect((860, 46), (0, 40)), [
        {"type": "HealthSlider", "_healthSlider": bars + "/Health/Bar", "_healthText": bars + "/Health/Text",
         "showPopup": False, "alwaysShow": True},
    ], [
        node("Bar", stretch(), [
            image("Bar_Back", raycast=False),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": bars + "/Health/Bar/Fill"},
            {"type": "Animator", "default": "Idle",
             "states": [{"name": "Idle"}, {"name": "UIDamageEnemy", "clip": damage | {"name": "UIDamageEnemy"},
                                           "next": "Idle"}]},
        ], [node("Fill", stretch(), [image("Bar_Health", raycast=False)])]),
        node("Text", stretch(), [label("0", 34)]),
    ])
    tap_pulse = clip(0.8, [track("scale", [[0, 1, 1, 1], [0.4, 1.12, 1.12, 1.12], [0.8, 1, 1, 1]])], loop=True)
    return view("BattleView", parts, [
        node("BloodyImg", stretch(), [image("Fx_Bloody", CLEAR, raycast=False)]),
        node("LevelTips", rect((420, 90), (0, -40), (0.5, 1), (0.5, 1)), [label("Lv 1", 58)]),
        button("BackBtn", "Btn_Back", "", (120, 120), (90, -90), anchor=(0, 1)),
        node(bars, rect((900, 150), (0, -150), (0.5, 1), (0.5, 1)), [
            {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
            {"type": "BattleUISlider", "healthSlider": bars + "/Health", "skillSlider": bars + "/Skill",
             "sleepSlider": bars + "/Sleep", "canvasGroup": bars},
        ], [
            health,
            bar("Skill", (0, -8), 24, "Bar_Skill", [{"type": "SkillSlider", "skillSlider": bars + "/Skill"}]),
            bar("Sleep", (0, -44), 24, "Bar_Sleep", [
                {"type": "CanvasGroup"},
                {"type": "SleepSlider", "sleepSlider": bars + "/Sleep", "sleepCanvasGroup": bars + "/Sleep"}]),
        ]),
        node("MoveBtn", stretch((0, 0), (1, 0.55)), [image(None, CLEAR)], active=False),
        node("Joystick", rect((300, 300)), [image("Joystick_Base", raycast=False), {"type": "MoveComponent",
                                                                                  "dragUI": "Joystick/Knob"}],
             [node("Knob", rect((140, 140)), [image("Joystick_Knob", raycast=False)])], active=False),
        node("JoystickPrompt", rect((900, 100), (0, -300)), [label("Touch and drag to move", 52, GOLD)],
             active=False),
        node("DefBtn", rect((280, 280), (210, 240), (0, 0)), [image("Btn_Defence")]),
        node("DefBtnTips", rect((420, 80), (230, 430), (0, 0)), [label("Hold to defend!", 42, GOLD)],
             active=False),
        node("AtkBtn", rect((280, 280), (-210, 240), (1, 0)), [image("Btn_Attack")]),
        node("AtkBtnTips", rect((420, 80), (-230, 430), (1, 0)), [label("Tap to strike!", 42, GOLD)],
             active=False),
        node("PlayerAttackCharge", rect((170, 170), (-210, 500), (1, 0)), [image("Panel_Dark", raycast=False)], [
            node("Progress", stretch(), [image("Charge_Ring", raycast=False, imageType="Filled",
                                               fillMethod="Radial360", fillOrigin=2, fillAmount=0)]),
            node("Icon", rect((90, 90)), [image("SwordSkill_1", raycast=False)]),
        ], active=False),
        node("PointTips", rect((800, 160), (0, 100)), [
            label("Tap to break free!", 64, [0.7, 0.9, 1, 1]),
            {"type": "Animator", "states": [{"name": "Pulse", "clip": tap_pulse | {"name": "Pulse"}}]},
        ], active=False),
    ])


def settlement_view():
    parts = {
        "winPanel": "WinPanel", "losePanel": "LosePanel", "NextBtn": "NextBtn", "ReturnBtn": "ReturnBtn",
        "RetryBtn": "RetryBtn", "winAnimator": "WinPanel", "loseAnimator": "LosePanel", "coinItem": "Coins",
        "getCoinText": "Reward/GetCoinText",
    }
    breathe = clip(1.6, [track("scale", [[0, 1, 1, 1], [0.8, 1.04, 1.04, 1.04], [1.6, 1, 1, 1]])], loop=True)

    def panel(name, title, colour):
        return node(name, rect((820, 460), (0, 330)), [
            image("Panel_Light", raycast=False),
            {"type": "Animator", "default": "Idle",
             "states": [{"name": "Idle"}, {"name": "Loop", "clip": breathe | {"name": "Loop"}}],
             "transitions": [{"from": "Any", "trigger": "IsLoop", "to": "Loop"}]},
        ], [node("Title", rect((760, 200), (0, 40)), [label(title, 110, colour)]),
            node("Sub", rect((760, 90), (0, -120)), [label("Level complete" if name == "WinPanel" else "Try again",
                                                            46, DARK_TEXT)])],
            active=False)

    return view("SettlementView", parts, [
        node("Coins", rect((320, 100), (30, -45), (0, 1), (0, 1)), [
            image("Panel_Dark", raycast=False),
            {"type": "CoinItem", "coinText": "Coins/CoinText", "coinGroup": "FlyCoins",
             "coinTransforms": ["FlyCoins/Coin%d" % i for i in range(5)], "coninStartPoint": "Reward/CoinIcon",
             "coinEndPoint": "Coins/CoinIcon"},
        ], [
            node("CoinIcon", rect((76, 76), (-110, 0)), [image("Coin", raycast=False)]),
            node("CoinText", rect((200, 90), (40, 0)), [label("0", 50, GOLD, "MiddleLeft")]),
        ]),
        panel("WinPanel", "Victory!", [0.95, 0.66, 0.12, 1]),
        panel("LosePanel", "Defeat", [0.85, 0.25, 0.25, 1]),
        node("Reward", rect((520, 120), (0, -20)), [image("Panel_Dark", raycast=False)], [
            node("CoinIcon", rect((90, 90), (-170, 0)), [image("Coin", raycast=False)]),
            node("GetCoinText", rect((300, 100), (50, 0)), [label("+ 0", 60, GOLD, "MiddleLeft")]),
        ]),
        button("NextBtn", "Btn_Green", "Next", (520, 150), (0, -300)),
        button("RetryBtn", "Btn_Yellow", "Retry", (520, 150), (0, -300), active=False),
        button("ReturnBtn", "Btn_Blue", "Return", (520, 150), (0, -500)),
        fly_coins(),
    ], image(None, [0, 0, 0, 0.65]))


def sword_view():
    parts = {
        "bg": "Bg", "closeBtn": "Card/CloseBtn", "content": "Card/Content", "swordNameText": "Card/SwordName",
        "skillContent": "Card/SkillGroup/SkillContent", "swordImage": "Card/SwordImage",
        "skillIcon": "Card/SkillGroup/SkillIcon", "skillGroup": "Card/SkillGroup",
    }
    return view("SwordView", parts, [
        node("Bg", stretch(), [image(None, [0, 0, 0, 0.7])]),
        node("Card", rect((820, 1000)), [image("Panel_Light")], [
            node("Title", rect((760, 100), (0, 410)), [label("New Sword!", 68, [0.9, 0.55, 0.1, 1])]),
            node("SwordImage", rect((420, 420), (0, 140)), [image("Sword_1", raycast=False)]),
            node("SwordName", rect((760, 90), (0, -110)), [label("", 60, DARK_TEXT)]),
            node("Content", rect((760, 80), (0, -190)), [label("", 48, DARK_TEXT)]),
            node("SkillGroup", rect((740, 150), (0, -340)), [{"type": "CanvasGroup"}], [
                node("SkillIcon", rect((120, 120), (-290, 0)), [image("SwordSkill_1", raycast=False)]),
                node("SkillContent", rect((560, 150), (70, 0)), [label("", 38, DARK_TEXT, "MiddleLeft")]),
            ]),
            node("CloseBtn", rect((110, 110), (-30, -30), (1, 1), (1, 1)), [image("Btn_Close")]),
        ]),
    ])


def privacy_view():
    parts = {"serviceLink": "Panel/ServiceLink", "prevacyLink": "Panel/PrivacyLink", "okBtn": "Panel/OkBtn"}
    body = ("Welcome to Blockblade!\nBefore you play, please read our Terms of Service and our "
            "Privacy Policy.\nTap Agree to accept them and start.")
    link_blue = [0.2, 0.45, 0.9, 1]
    # The Agree button sits at (0, -300) of the canvas, over the board (not a button) of the
    # board screen beneath.
    return view("PrivacyView", parts, [
        node("Panel", rect((900, 1100), (0, 150)), [image("Panel_Light")], [
            node("Title", rect((820, 110), (0, 450)), [label("Terms and Privacy", 64, DARK_TEXT)]),
            node("Body", rect((780, 380), (0, 200)), [label(body, 38, DARK_TEXT)]),
            node("ServiceLink", rect((600, 90), (0, -60)), [label("Terms of Service", 46, link_blue, raycast=True)]),
            node("PrivacyLink", rect((600, 90), (0, -180)), [label("Privacy Policy", 46, link_blue, raycast=True)]),
            button("OkBtn", "Btn_Green", "Agree", (480, 150), (0, -450)),
        ]),
    ], image(None, [0, 0, 0, 0.75]))


def tip_view():
    parts = {"tipTrans": "TipTrans", "startTrans": "TipTrans/StartTrans", "endTrans": "TipTrans/EndTrans",
             "closeBtn": "TipImg/CloseBtn", "tipText": "TipImg/TipText", "tipImg": "TipImg"}
    return view("TipView", parts, [
        node("TipTrans", rect((10, 10), (0, 0)), children=[
            node("StartTrans", rect((10, 10), (0, -80))),
            node("EndTrans", rect((10, 10), (0, 160))),
        ]),
        node("TipImg", rect((880, 150)), [image("Panel_Dark"), {"type": "CanvasGroup"}], [
            node("TipText", rect((740, 150), (-30, 0)), [label("", 42)]),
            node("CloseBtn", rect((80, 80), (-55, 0), (1, 0.5)), [image("Btn_Close"), {"type": "Button"},
                                                                  {"type": "UICommonButton"}]),
        ]),
    ])


def loading_view():
    parts = {"progresText": "ProgresText", "mainImg": "MainImg", "progresSlider": "ProgresSlider",
             "bgScaler": "Bg"}
    return view("LoadingView", parts, [
        node("Bg", rect((192, 256)), [image("Bg_Loading", raycast=False),
                                      {"type": "BGScaler", "textureOriginSize": [192, 256]}]),
        node("MainImg", rect((520, 520), (0, 260)), [image("Logo", raycast=False)]),
        node("ProgresSlider", rect((800, 50), (0, -420)), [
            image("Bar_Back", raycast=False),
            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "fillRect": "ProgresSlider/Fill"},
        ], [node("Fill", stretch(), [image("Bar_Skill", raycast=False)])]),
        node("ProgresText", rect((400, 90), (0, -510)), [label("0%", 50)]),
    ], image(None, [0.05, 0.04, 0.1, 1]))


def growing_view():
    return view("GrowingView", {"Board": "Board"}, [
        node("Board", rect(BOARD_SIZE, BOARD_POS), [image("Board_Grid", raycast=False)]),
    ], image("Bg_Board"))


def guide_view():
    parts = {
        "rectGuidanceController": "Mask", "btn": "Btn", "empty": "Empty", "slideFingerGroup": "SlideFingerGroup",
        "slideFinger": "SlideFingerGroup/SlideFinger", "sfStartPos": "SlideFingerGroup/SlideArea/SfStartPos",
        "sfEndPos": "SlideFingerGroup/SlideArea/SfEndPos",
    }
    # The slide hole covers the board and the card panel below it.
    hole_top = BOARD_POS[1] + BOARD_SIZE[1] / 2 + 20
    hole_bottom = PANEL_POS[1] - 170
    return view("GuideView", parts, [
        # The overlay is a direct child of the view's root: its canvas is three levels up.
        node("Mask", stretch(), [
            image(None, [0, 0, 0, 0.7], material={"shader": "GuideMask", "floats": {"_SliderX": 0, "_SliderY": 0},
                                                   "vectors": {"_Center": [0, 0, 0, 0]}}),
            {"type": "RectGuidanceController", "shrinkTime": 0.3, "btn": "Btn"},
        ]),
        node("Empty", rect((1000, hole_top - hole_bottom), (0, (hole_top + hole_bottom) / 2))),
        node("Btn", rect((100, 100)), [image(None, CLEAR)]),
        node("SlideFingerGroup", stretch(), [
            {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False},
        ], [
            # Placed as the board screen's board, so the board's marker positions fit here too.
            node("SlideArea", rect(BOARD_SIZE, BOARD_POS), children=[
                node("SfStartPos", rect((10, 10))),
                node("SfEndPos", rect((10, 10))),
            ]),
            node("SlideFinger", rect((170, 170)), [image("Guide_Finger", raycast=False)]),
        ]),
    ])


def board_cell():
    # A raycast target, so the growing view's block can be dragged. On the board screen the shown
    # cells are covers, where no card ever lies.
    return node("Block", rect((CELL, CELL)), [image("Cell_Cover")])


def block_card(block_id, items):
    cells = [tuple(int(v) for v in item.split(",")) for item in items.split("|")]
    xs = [c[0] for c in cells]
    ys = [c[1] for c in cells]
    cx = (min(xs) + max(xs)) / 2
    cy = (min(ys) + max(ys)) / 2
    size = ((max(xs) - min(xs) + 1) * CELL, (max(ys) - min(ys) + 1) * CELL)
    children = []
    for i, (dx, dy) in enumerate(cells):
        children.append(node("Cell%d" % i, rect((CELL, CELL), ((dx - cx) * CELL, (dy - cy) * CELL)),
                             [image("Cell_%d" % block_id, raycast=False)]))
    name = "Block%d" % block_id
    return node(name, rect(size), [
        # The whole card takes the pointer: a clear image over its bounding box.
        image(None, CLEAR),
        {"type": "BlockView", "originBlock": "Cell0", "OriginOffset": [cx * CELL, cy * CELL, 0]},
    ], children)


def numbers(value):
    if isinstance(value, float) and value.is_integer():
        return int(value)
    return round(value, 4) if isinstance(value, float) else value


def tidy(value):
    if isinstance(value, dict):
        return {k: tidy(v) for k, v in value.items()}
    if isinstance(value, list):
        return [tidy(v) for v in value]
    return numbers(value)


def dump(value, indent=0):
    """JSON with one member a line, and lists of plain values kept on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ['%s  %s: %s' % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value, ensure_ascii=False)
        items = ["%s  %s" % (pad, dump(v, indent + 1)) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write(template):
    path = os.path.join(TEMPLATES, template["name"] + ".json")
    with open(path, "w", encoding="utf-8") as f:
        f.write(dump(tidy(template)) + "\n")


def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    for make in (loading_view, main_view, battle_view, settlement_view, growing_view, tip_view, sword_view,
                 guide_view, privacy_view, board_cell):
        write(make())
    for row in read_table("tbblockshape"):
        write(block_card(int(row["Id"]), row["Items"]))


if __name__ == "__main__":
    main()
