#!/usr/bin/env python3
"""Writes the battle's templates into assets/templates/ and its skies into assets/materials/:

    Crusader, BattleUnit_{id}, BossUnit_{id}   the unit models (every agent of tbbattleagentbasic)
    Sliders, BossHealthSlider, BossAttackSlider, DMGPopUp
    BossVCam, KillCoin, the effects and the meteor pieces
    Arena_*, BossArena_*, Arena_Default        the arenas of tblevelmap (and the default one)
    Sky_*                                      the skies of tblevelmap

Units are toy figures made of primitive shapes in one clear colour per kind, with keyframed
clips "Idle", "Run", "Attack", "Defence" and "Die". Sizes and walking speeds come from
content/tables/tbbattleagentbasic.tsv, swing lengths from tbbattleagentgrowth.tsv, so run
`python3 content/make_templates.py` again after changing those tables; tools/assetcheck (run by
the tests) tells when a template that the code or the tables name is missing.
"""

import csv
import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLES = os.path.join(ROOT, "content", "tables")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
MATERIALS = os.path.join(ROOT, "assets", "materials")

# The walkable ground the level tables place units on (world space, y = 0): the arena, and the
# boss area of the levels that have one. Each is widened by half a unit so that a spawn on the
# edge still stands on the navigation mesh after its border is kept clear for the agents. The
# arena reaches back behind the hero's spawn at (0, -0.4, 0) and on past the exit at (3.5, 0, 61.5).
ARENA = dict(x=(-5.0, 9.0), z=(-3.0, 63.0))
BOSS_AREA = dict(x=(0.0, 12.0), z=(60.0, 132.0))
MARGIN = 0.5

# Where the arena and the boss area copies are put, and their turn (MapViewManager).
MAP_POSITION = (1.1, 0.0, 25.0)
BOSS_MAP_POSITION = (6.0, 2.58, 112.7)
MAP_YAW = -86.46


def read_table(name):
    with open(os.path.join(TABLES, name + ".tsv"), encoding="utf-8") as f:
        lines = [line for line in f if line.strip() and not line.startswith("#")]
    return list(csv.DictReader(lines, delimiter="\t"))


def rgba(r, g, b, a=1.0):
    return [round(r, 3), round(g, 3), round(b, 3), a]


def node(name, position=None, rotation=None, scale=None, components=None, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    if position is not None:
        n["position"] = [round(v, 4) for v in position]
    if rotation is not None:
        n["rotation"] = [round(v, 4) for v in rotation]
    if scale is not None:
        n["scale"] = [round(v, 4) for v in scale] if isinstance(scale, (list, tuple)) else [scale] * 3
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(primitive, color, bottom=None, shader=None):
    c = {"type": "MeshRenderer", "mesh": primitive, "color": color}
    if bottom is not None:
        c["bottomColor"] = bottom
    if shader is not None:
        c["material"] = {"shader": shader}
    return c


def shape(name, primitive, color, position, scale, rotation=None, bottom=None):
    return node(name, position=position, rotation=rotation, scale=scale, components=[mesh(primitive, color, bottom)])


def darker(color, f=0.6):
    return rgba(color[0] * f, color[1] * f, color[2] * f, color[3])


def clip(length, loop, tracks):
    return {"length": round(length, 4), "loop": loop, "tracks": tracks}


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(v, 4) for v in k] for k in keys]}


# --- Units -----------------------------------------------------------------------------------

# Colour and build of every agent (by agent id); the sizes come from the table.
KINDS = {
    201: dict(color=rgba(0.2, 0.45, 0.95), accent=rgba(0.95, 0.8, 0.25), build="knight"),
    1: dict(color=rgba(0.35, 0.85, 0.35), accent=rgba(0.2, 0.6, 0.2), build="blob"),
    2: dict(color=rgba(0.55, 0.7, 0.2), accent=rgba(0.6, 0.45, 0.25), build="humanoid"),
    3: dict(color=rgba(0.6, 0.42, 0.22), accent=rgba(0.3, 0.65, 0.3), build="archer"),
    4: dict(color=rgba(0.25, 0.5, 0.25), accent=rgba(0.45, 0.45, 0.5), build="humanoid"),
    5: dict(color=rgba(0.55, 0.55, 0.6), accent=rgba(0.9, 0.9, 0.9), build="beast"),
    301: dict(color=rgba(0.55, 0.3, 0.7), accent=rgba(0.9, 0.75, 0.2), build="humanoid"),
    302: dict(color=rgba(0.9, 0.25, 0.15), accent=rgba(1.0, 0.6, 0.1), build="beast"),
    401: dict(color=rgba(0.6, 0.9, 1.0), accent=rgba(0.3, 0.5, 0.95), build="humanoid"),
    501: dict(color=rgba(0.5, 0.4, 0.32), accent=rgba(1.0, 0.5, 0.1), build="golem"),
    502: dict(color=rgba(0.25, 0.4, 0.8), accent=rgba(1.0, 0.95, 0.3), build="golem"),
}


def unit_parts(build, bx, by, color, accent):
    """The model's shapes under its "Model" pivot, and the "Arm" that swings the weapon."""
    parts = []
    if build == "blob":
        parts.append(shape("Body", "Sphere", color, (0, by * 0.5, 0), (bx * 2.4, by, bx * 2.4), bottom=darker(color)))
        parts.append(shape("EyeL", "Sphere", rgba(1, 1, 1), (-bx * 0.35, by * 0.7, bx * 1.0), 0.18))
        parts.append(shape("EyeR", "Sphere", rgba(1, 1, 1), (bx * 0.35, by * 0.7, bx * 1.0), 0.18))
        arm = node("Arm", position=(0, by * 0.5, 0), children=[
            shape("Blade", "Sphere", accent, (0, 0, bx * 1.1), 0.3)])
    elif build == "beast":
        parts.append(shape("Body", "Capsule", color, (0, by * 0.55, 0), (bx * 1.4, by * 0.5, bx * 1.4),
                           rotation=(90, 0, 0), bottom=darker(color)))
        parts.append(shape("Head", "Sphere", color, (0, by * 0.8, bx * 1.4), by * 0.45))
        for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
            parts.append(shape("Leg%d" % i, "Cylinder", darker(color), (x * bx * 0.5, by * 0.2, z * bx * 0.7),
                               (bx * 0.3, by * 0.2, bx * 0.3)))
        arm = node("Arm", position=(0, by * 0.75, bx * 1.6), children=[
            shape("Blade", "Cone", accent, (0, 0, by * 0.25), (by * 0.2, by * 0.4, by * 0.2), rotation=(90, 0, 0))])
    elif build == "golem":
        parts.append(shape("Body", "Box", color, (0, by * 0.5, 0), (bx * 1.8, by * 0.6, bx * 1.4), bottom=darker(color)))
        parts.append(shape("Head", "Box", darker(color, 0.8), (0, by * 0.88, 0), (bx * 0.9, by * 0.2, bx * 0.9)))
        parts.append(shape("Core", "Sphere", accent, (0, by * 0.55, bx * 0.7), bx * 0.6))
        arm = node("Arm", position=(bx * 1.1, by * 0.7, 0), children=[
            shape("Blade", "Box", darker(color, 0.8), (0, -by * 0.25, 0), (bx * 0.5, by * 0.5, bx * 0.5))])
    else:
        head = by * 0.24
        parts.append(shape("Body", "Capsule", color, (0, by * 0.38, 0), (bx * 1.6, by * 0.38, bx * 1.6),
                           bottom=darker(color)))
        parts.append(shape("Head", "Sphere", color if build != "knight" else rgba(0.95, 0.8, 0.65),
                           (0, by - head * 0.5, 0), head))
        if build == "knight":
            parts.append(shape("Helmet", "Cone", accent, (0, by + head * 0.15, 0), (head * 1.1, head * 0.7, head * 1.1)))
            blade = shape("Blade", "Box", rgba(0.85, 0.88, 0.95), (0, 0, by * 0.4), (0.08, 0.16, by * 0.7))
        elif build == "archer":
            blade = shape("Blade", "Box", accent, (0, 0, by * 0.2), (0.06, by * 0.6, 0.06))
        else:
            blade = shape("Blade", "Box", accent, (0, 0, by * 0.35), (0.12, 0.12, by * 0.55))
        arm = node("Arm", position=(bx * 0.9, by * 0.6, 0), children=[blade])
    return parts, arm


def unit_animator(swing):
    """Idle, Run, Attack (one swing at normal speed), Defence and Die over the "Model" pivot and the
    "Arm". Every clip sets all three tracks, so each state starts from its own pose."""
    def pose(length, loop, model_y, model_rot, arm_rot):
        return clip(length, loop, [
            track("Model", "position", model_y),
            track("Model", "rotation", model_rot),
            track("Arm", "rotation", arm_rot),
        ])
    idle = pose(1.2, True, [[0, 0, 0, 0], [0.6, 0, 0.05, 0], [1.2, 0, 0, 0]],
                [[0, 0, 0, 0]], [[0, 0, 0, 0], [0.6, -8, 0, 0], [1.2, 0, 0, 0]])
    run = pose(0.5, True, [[0, 0, 0, 0], [0.125, 0, 0.12, 0], [0.25, 0, 0, 0], [0.375, 0, 0.12, 0], [0.5, 0, 0, 0]],
               [[0, 10, 0, 0]], [[0, -30, 0, 0], [0.25, 30, 0, 0], [0.5, -30, 0, 0]])
    attack = pose(swing, False, [[0, 0, 0, 0]], [[0, 0, 0, 0], [swing * 0.4, -6, 0, 0], [swing * 0.6, 8, 0, 0],
                                                [swing, 0, 0, 0]],
                  [[0, 0, 0, 0], [swing * 0.35, -130, 0, 0], [swing * 0.5, 70, 0, 0], [swing, 0, 0, 0]])
    defence = pose(0.2, False, [[0, 0, 0, 0]], [[0, 0, 0, 0], [0.2, -5, 0, 0]],
                   [[0, 0, 0, 0], [0.2, -80, 0, 70]])
    die = pose(0.6, False, [[0, 0, 0, 0], [0.6, 0, -0.3, 0]], [[0, 0, 0, 0], [0.6, -90, 0, 0]],
               [[0, 0, 0, 0], [0.6, 40, 0, 0]])
    return {"type": "Animator", "default": "Idle", "states": [
        {"name": "Idle", "clip": idle},
        {"name": "Run", "clip": run},
        {"name": "Attack", "clip": attack, "next": "Idle"},
        {"name": "Defence", "clip": defence},
        {"name": "Die", "clip": die},
    ]}


def attack_tips(by):
    """The boss's warning over its head (hidden until a skill boss shows it)."""
    return node("AtkTips", position=(0, by + 1.4, 0), active=False, components=[{"type": "LookAtMainCam"}],
                children=[
                    shape("Mark", "Cone", rgba(1, 0.15, 0.1), (0, 0.35, 0), (0.35, 0.5, 0.35), rotation=(180, 0, 0)),
                    shape("Dot", "Sphere", rgba(1, 0.15, 0.1), (0, -0.2, 0), 0.22),
                    node("Text", position=(0, 0.9, 0), components=[
                        {"type": "WorldLabel", "text": "!", "fontSize": 60, "color": rgba(1, 0.2, 0.1)}]),
                ])


def unit_template(agent_id, basic, swing, boss):
    kind = KINDS[agent_id]
    bx, by = float(basic["BodyX"]), float(basic["BodyY"])
    parts, arm = unit_parts(kind["build"], bx, by, kind["color"], kind["accent"])
    model = node("Model", children=parts + [arm])
    anchors = [
        node("HealthAnchor", position=(0, by + 0.45, 0)),
        node("AttackAnchor", position=(0, by + 0.75, 0)),
        node("SleepAnchor", position=(0, by + 1.05, 0)),
        node("FirePoint", position=(0, by * 0.7, bx + 0.3)),
        node("AtkEffect", position=(0, by * 0.5, bx + 0.4)),
    ]
    agent = {"type": "NavAgent", "speed": float(basic["MoveSpeed"]), "stoppingDistance": 0.3,
             "angularSpeed": 540, "acceleration": 20, "radius": round(min(0.9, bx * 0.8), 3), "height": by}
    children = [model] + anchors
    if agent_id == 201:
        children.append(node("CameraRoot", position=(0, by * 0.9, 0)))
        agent["stoppingDistance"] = 0.1
        components = [
            {"type": "PlayerComponents", "_animator": "", "_playerCameraRoot": "CameraRoot",
             "_healthTransform": "HealthAnchor", "_atkEffectTransform": "AtkEffect"},
            unit_animator(swing), agent,
            {"type": "CharacterController", "speed": 5.335, "turnSpeed": 720},
        ]
    else:
        children.append(attack_tips(by))
        components = [
            {"type": "MonsterView", "_animator": "", "_healthTrans": "HealthAnchor", "_attackTrans": "AttackAnchor",
             "_sleepTrans": "SleepAnchor", "_agent": "", "_fireTrans": "FirePoint", "_atkEffectTransform": "AtkEffect",
             "_atkTips": "AtkTips"},
            unit_animator(swing), agent,
        ]
    name = "Crusader" if agent_id == 201 else ("BossUnit_%d" % agent_id if boss else "BattleUnit_%d" % agent_id)
    return name, node(name, components=components, children=children)


def units():
    basics = {int(r["Id"]): r for r in read_table("tbbattleagentbasic")}
    out = {}
    for agent_id, basic in sorted(basics.items()):
        # One swing at normal speed: 1000 / BaseAtkSpeed seconds.
        swing = 1000.0 / float(basic["BaseAtkSpeed"])
        name, template = unit_template(agent_id, basic, swing, boss=agent_id > 300)
        out[name] = template
    return out


# --- Bars --------------------------------------------------------------------------------------

def bar_animator(fill_path, color):
    """The bar's fill in its colour, flashing white at each hit ("UIDamageEnemy")."""
    c = [0] + list(color)
    steady = clip(0.1, False, [track(fill_path, "color", [c])])
    flash = clip(0.25, False, [track(fill_path, "color", [c, [0.08, 1, 1, 1, 1], [0.25] + list(color)])])
    return {"type": "Animator", "default": "Idle", "states": [
        {"name": "Idle", "clip": steady}, {"name": "UIDamageEnemy", "clip": flash, "next": "Idle"}]}


def rect(size, anchor_min=None, anchor_max=None, pivot=None, position=None):
    c = {"type": "RectTransform", "sizeDelta": list(size)}
    if anchor_min is not None:
        c["anchorMin"] = list(anchor_min)
        c["anchorMax"] = list(anchor_max)
    if pivot is not None:
        c["pivot"] = list(pivot)
    if position is not None:
        c["anchoredPosition"] = list(position)
    return c


def bar(name, size, fill_color, bar_component, with_text, extra_children=()):
    """A world-space bar: a canvas 0.01 world units per canvas unit, facing the camera."""
    fill = node("Fill", components=[rect((0, 0), (0, 0), (1, 1)), {"type": "Image", "color": fill_color,
                                                                    "raycastTarget": False}])
    slider_node = node("Bar", components=[
        rect((0, 0), (0, 0), (1, 1)),
        {"type": "Image", "color": rgba(0.08, 0.08, 0.1, 0.85), "raycastTarget": False},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "fillRect": "Bar/Fill"},
    ] + ([bar_animator("Fill", fill_color)] if with_text else []), children=[fill])
    children = [slider_node]
    if with_text:
        children.append(node("Text", components=[
            rect((size[0], size[1] * 1.6), (0.5, 1), (0.5, 1), (0.5, 0), (0, 2)),
            {"type": "Label", "text": "", "fontSize": int(size[1] * 1.2), "color": rgba(1, 1, 1),
             "raycastTarget": False}]))
    children.extend(extra_children)
    return node(name, scale=0.01, components=[rect(size), {"type": "Canvas"}, bar_component,
                                              {"type": "LookAtMainCam"}], children=children)


def bars():
    return {
        "Sliders": bar("Sliders", (110, 14), rgba(0.9, 0.22, 0.18),
                       {"type": "HealthSlider", "_healthSlider": "Bar", "_healthText": "Text", "xVariation": 0.35,
                        "showPopup": True, "alwaysShow": False}, True),
        "BossHealthSlider": bar("BossHealthSlider", (200, 22), rgba(0.85, 0.1, 0.25),
                                {"type": "HealthSlider", "_healthSlider": "Bar", "_healthText": "Text",
                                 "xVariation": 0.6, "showPopup": True, "alwaysShow": True}, True),
        "BossAttackSlider": bar("BossAttackSlider", (160, 10), rgba(1.0, 0.75, 0.1),
                                {"type": "AttackSlider", "attackSlider": "Bar"}, False),
        "DMGPopUp": node("DMGPopUp", components=[
            {"type": "Animator", "default": "Rise", "states": [{"name": "Rise", "clip": clip(0.8, False, [
                track("Text", "position", [[0, 0, 0, 0], [0.8, 0, 0.9, 0]])])}]},
            {"type": "AutoReturnToPool", "delay": 0.8}, {"type": "LookAtMainCam"}],
            children=[node("Text", components=[{"type": "WorldLabel", "text": "", "fontSize": 40,
                                                  "color": rgba(1, 0.95, 0.4)}])]),
    }


# --- Effects -----------------------------------------------------------------------------------

def particles(color, end_color=None, burst=12, rate=0, lifetime=0.5, speed=3.0, size=0.15, end_size=0.02,
              shape_name="Sphere", radius=0.2, gravity=0.0, duration=0.3, loop=False, seed=1):
    c = {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": True, "lifetime": lifetime,
         "speed": speed, "size": size, "endSize": end_size, "color": color,
         "endColor": end_color if end_color is not None else [color[0], color[1], color[2], 0.0],
         "rate": rate, "burst": burst, "shape": shape_name, "radius": radius, "gravity": gravity,
         "simulationSpeed": 1, "worldSpace": True, "seed": seed}
    return c


def burst_effect(name, color, delay, seed, **kw):
    """An effect that ends itself: a burst of particles, back to its pool after `delay`."""
    return node(name, components=[particles(color, seed=seed, **kw), {"type": "AutoReturnToPool", "delay": delay}])


def glow(name, primitive, color, scale, delay, seed, **kw):
    return node(name, components=[particles(color, seed=seed, **kw), {"type": "AutoReturnToPool", "delay": delay}],
                children=[shape("Glow", primitive, color, (0, 0, 0), scale)])


# The local pose (position, Euler degrees, uniform scale) the game gives each sword-skill effect
# under the hero's effect anchor (BattleAgentView::SkillEffectFor).
SWORD_SKILL_POSES = {
    "FanLady_Skill": ((-7.0, -3.0, 6.0), (161.0, 38.3, -18.7), 5.0),
    "ForceMage_Skill": ((-7.0, 10.6, 9.2), (161.0, 38.3, -18.7), 14.3),
    "DemonSkill": ((-11.1, 0.5, 0.6), (63.0, 84.6, 43.1), 3.0),
    "OrcHunter_HuntingRaid": ((-13.1, -5.1, -1.1), (161.0, 38.3, -18.7), 3.0),
    "Berserker_Skill": ((-26.0, -11.2, -11.1), (162.0, 38.0, -19.0), 12.0),
    "Beowulf_ActiveSkill": ((-32.3, -3.0, -14.4), (63.6, 84.6, 0.0), 1.0),
}


def euler_matrix(degrees):
    """The engine's rotation of Euler angles: about y, then x, then z (R = Ry Rx Rz), as rows."""
    x, y, z = (math.radians(v) for v in degrees)
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]

    def mul(a, b):
        return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]
    return mul(mul(ry, rx), rz)


def undo_pose(position, rotation, scale):
    """The local position that brings a child of a node at this pose back to the parent's origin."""
    r = euler_matrix(rotation)
    back = [-v for v in position]
    # R transposed (its inverse) times -position, over the scale.
    return [sum(r[k][i] * back[k] for k in range(3)) / scale for i in range(3)]


def effects():
    out = {}
    # Kept by the code until it gives them back.
    out["51_Shield_VFX"] = node("51_Shield_VFX", children=[
        node("Dome", scale=1.6, components=[mesh("Sphere", rgba(0.4, 0.7, 1.0, 0.35), shader="Unlit")])],
        components=[particles(rgba(0.5, 0.8, 1.0, 0.8), burst=0, rate=20, lifetime=0.6, speed=0.6, size=0.1,
                              loop=True, duration=1.0, radius=0.8, seed=3)])
    out["E_Frozen"] = node("E_Frozen", components=[
        {"type": "ClipPlayer", "clips": [{"name": "FrozenVibration", "length": 0.3, "loop": False, "tracks": [
            track("Ice", "position", [[0, 0, 1, 0], [0.05, -0.08, 1, 0], [0.1, 0.08, 1, 0], [0.15, -0.06, 1, 0],
                                      [0.2, 0.05, 1, 0], [0.3, 0, 1, 0]])]}]}],
        children=[node("Ice", position=(0, 1, 0), scale=(1.3, 2.2, 1.3),
                       components=[mesh("Box", rgba(0.6, 0.9, 1.0, 0.5), rgba(0.3, 0.6, 0.9, 0.6), "Unlit")])])
    out["Rock_Attack"] = node("Rock_Attack", children=[
        shape("Stone", "Sphere", rgba(0.45, 0.4, 0.35), (0, 0, 0), 0.35, bottom=rgba(0.3, 0.26, 0.22))],
        components=[particles(rgba(0.6, 0.55, 0.5, 0.7), burst=0, rate=25, lifetime=0.4, speed=0.3, size=0.12,
                              loop=True, duration=1.0, radius=0.15, seed=5)])
    out["plasma_beam_blue"] = node("plasma_beam_blue", components=[
        {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 0, 1]], "width": 0.35, "endWidth": 0.15,
         "color": rgba(0.4, 0.85, 1.0, 0.9), "endColor": rgba(0.8, 0.95, 1.0, 0.9)},
        particles(rgba(0.5, 0.9, 1.0), burst=0, rate=40, lifetime=0.3, speed=2.5, size=0.12, loop=True,
                  duration=1.0, seed=7)])
    out["LightAdmission_Normal"] = node("LightAdmission_Normal", components=[
        particles(rgba(0.6, 0.95, 1.0, 0.9), burst=0, rate=30, lifetime=1.5, speed=1.2, size=0.14, loop=True,
                  duration=2.0, shape_name="Cone", radius=0.9, seed=9)],
        children=[node("Ring", position=(0, 0.03, 0), scale=(2.2, 0.03, 2.2),
                       components=[mesh("Cylinder", rgba(0.5, 0.9, 1.0, 0.7), shader="Unlit")]),
                  node("Beam", position=(0, 1.5, 0), scale=(1.6, 1.5, 1.6),
                       components=[mesh("Cylinder", rgba(0.6, 0.95, 1.0, 0.18), shader="Unlit")])])
    out["BOSS_Rockcore_VFX_Skill01_Trail"] = node("BOSS_Rockcore_VFX_Skill01_Trail", children=[
        shape("Core", "Sphere", rgba(1.0, 0.45, 0.1), (0, 0, 0), 0.9, bottom=rgba(0.5, 0.2, 0.05))],
        components=[particles(rgba(1.0, 0.6, 0.2, 0.9), rgba(0.3, 0.3, 0.3, 0.0), burst=0, rate=40, lifetime=0.6,
                              speed=0.8, size=0.35, end_size=0.1, loop=True, duration=1.0, radius=0.4, seed=11)])
    # They end themselves.
    out["BOSS_Rockcore_VFX_Skill01_Hit"] = burst_effect(
        "BOSS_Rockcore_VFX_Skill01_Hit", rgba(1.0, 0.5, 0.1), 1.2, 13, burst=40, lifetime=0.8, speed=5.0, size=0.3,
        gravity=1.0)
    out["RockcoreAim"] = node("RockcoreAim", components=[{"type": "AutoReturnToPool", "delay": 4.5}], children=[
        node("Ring", scale=(2.4, 0.01, 2.4), components=[mesh("Cylinder", rgba(1.0, 0.2, 0.1, 0.5), shader="Unlit")]),
        node("Dot", scale=(0.8, 0.012, 0.8), components=[mesh("Cylinder", rgba(1.0, 0.5, 0.1, 0.7), shader="Unlit")])])
    hits = {
        "Blood_Arterial_Small_BluePurpleGlow": (rgba(0.55, 0.25, 0.95), 0.6),
        "BlockAtkSuc": (rgba(0.6, 0.85, 1.0), 0.6),
        "RobinHood_Skill2_Hit": (rgba(1.0, 0.9, 0.4), 0.5),
        "E_TemplarSwordSkill": (rgba(1.0, 0.85, 0.3), 1.0),
    }
    for i, (name, (color, delay)) in enumerate(sorted(hits.items())):
        out[name] = burst_effect(name, color, delay, 20 + i, burst=16, lifetime=0.45, speed=3.5, size=0.12)
    out["E_BlueUnitDie"] = burst_effect("E_BlueUnitDie", rgba(0.35, 0.55, 1.0), 1.6, 31, burst=60, lifetime=1.2,
                                        speed=12.0, size=1.2, end_size=0.2, radius=2.0)
    # The sword skills: slower bursts with a glow, in front of the hero. The game puts each copy
    # under the hero's effect anchor at its skill's local pose (SWORD_SKILL_POSES); the burst sits
    # on an inner node that undoes that pose, so it shows at the anchor at its own size.
    skills = {
        "FanLady_Skill": rgba(1.0, 0.5, 0.8), "ForceMage_Skill": rgba(0.6, 0.4, 1.0),
        "DemonSkill": rgba(0.9, 0.15, 0.2), "OrcHunter_HuntingRaid": rgba(0.4, 0.9, 0.3),
        "Berserker_Skill": rgba(1.0, 0.45, 0.1), "Beowulf_ActiveSkill": rgba(0.95, 0.95, 0.5),
    }
    for i, (name, color) in enumerate(sorted(skills.items())):
        burst = glow("Burst", "Sphere", [color[0], color[1], color[2], 0.4], 0.6, 1.5, 40 + i, burst=50,
                     lifetime=0.9, speed=1.5, size=0.25)
        self_return = burst["components"].pop()
        position, rotation, scale = SWORD_SKILL_POSES[name]
        burst["position"] = [round(v, 4) for v in undo_pose(position, rotation, scale)]
        burst["scale"] = [round(1.0 / scale, 6)] * 3
        out[name] = node(name, components=[self_return], children=[burst])
    # Every attack effect of the tables.
    attack_colors = [rgba(0.9, 0.95, 1.0), rgba(0.4, 0.95, 0.4), rgba(0.7, 0.8, 0.3), rgba(0.85, 0.7, 0.4),
                     rgba(0.5, 0.75, 0.4), rgba(0.8, 0.8, 0.85), rgba(0.7, 0.45, 0.9), rgba(1.0, 0.4, 0.1),
                     rgba(0.6, 0.9, 1.0), rgba(1.0, 0.6, 0.2), rgba(0.5, 0.8, 1.0)]
    names = sorted({r["AtkEffectRes"] for r in read_table("tbagentattack") if r["AtkEffectRes"]})
    for i, name in enumerate(names):
        out[name] = burst_effect(name, attack_colors[i % len(attack_colors)], 0.7, 60 + i, burst=14, lifetime=0.35,
                                 speed=2.5, size=0.12, shape_name="Cone")
    return out


# --- Camera and coin ---------------------------------------------------------------------------

def misc():
    return {
        "BossVCam": node("BossVCam", components=[
            {"type": "VirtualCamera", "priority": 0, "followOffset": [0, 5.5, -8], "offsetSpace": "World",
             "lookAtOffset": [0, 0.8, 0], "fieldOfView": 52, "followInView": [10, 9]},
            {"type": "LockHeightExtension", "height": 5.5}]),
        "KillCoin": node("KillCoin", components=[
            {"type": "KillCoinItem", "coinNumText": "MovePoint/Num", "coinIcon": "MovePoint/Icon",
             "movePoint": "MovePoint"}, {"type": "LookAtMainCam"}],
            children=[node("MovePoint", children=[
                node("Icon", position=(-0.3, 1.6, 0), components=[
                    {"type": "WorldSprite", "sprite": "Coin", "color": rgba(1, 1, 1), "size": [0.35, 0.35]}]),
                node("Num", position=(0.15, 1.6, 0), components=[
                    {"type": "WorldLabel", "text": "", "fontSize": 44, "color": rgba(1.0, 0.9, 0.3),
                     "alignment": "MiddleLeft"}])])]),
    }


# --- Arenas and skies --------------------------------------------------------------------------

def rotate_y(v, degrees):
    a = math.radians(degrees)
    x, y, z = v
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def to_local(world, root_position):
    """A world point as seen from a map copy placed at root_position and turned by MAP_YAW."""
    d = (world[0] - root_position[0], world[1] - root_position[1], world[2] - root_position[2])
    return rotate_y(d, -MAP_YAW)


def placed(name, world_center, root_position, scale, components, children=None):
    """A part of a map given in world space: the map's turn is undone on it."""
    return node(name, position=to_local(world_center, root_position), rotation=(0, -MAP_YAW, 0), scale=scale,
                components=components, children=children)


THEMES = {
    "Meadow": dict(ground=rgba(0.45, 0.75, 0.35), edge=rgba(0.3, 0.55, 0.25), prop="tree",
                   sky=(rgba(0.35, 0.6, 0.95), rgba(0.75, 0.88, 1.0), rgba(0.45, 0.6, 0.4))),
    "Forest": dict(ground=rgba(0.3, 0.55, 0.25), edge=rgba(0.2, 0.38, 0.18), prop="pine",
                   sky=(rgba(0.3, 0.5, 0.7), rgba(0.65, 0.8, 0.75), rgba(0.3, 0.4, 0.3))),
    "Snow": dict(ground=rgba(0.88, 0.92, 0.97), edge=rgba(0.7, 0.78, 0.88), prop="pine_snow",
                 sky=(rgba(0.55, 0.7, 0.9), rgba(0.9, 0.93, 0.98), rgba(0.8, 0.85, 0.9))),
    "Desert": dict(ground=rgba(0.9, 0.78, 0.5), edge=rgba(0.78, 0.62, 0.38), prop="cactus",
                   sky=(rgba(0.4, 0.65, 0.95), rgba(0.98, 0.88, 0.7), rgba(0.85, 0.7, 0.5))),
    "Volcano": dict(ground=rgba(0.35, 0.28, 0.26), edge=rgba(0.55, 0.2, 0.1), prop="rock",
                    sky=(rgba(0.25, 0.12, 0.12), rgba(0.8, 0.4, 0.2), rgba(0.3, 0.15, 0.1))),
    "Crater": dict(ground=rgba(0.5, 0.42, 0.35), edge=rgba(0.35, 0.3, 0.25), prop="rock"),
    "Storm": dict(ground=rgba(0.45, 0.5, 0.6), edge=rgba(0.3, 0.35, 0.45), prop="rock"),
}


def prop(kind, i, world, root_position):
    if kind in ("tree", "pine", "pine_snow"):
        crown = rgba(0.25, 0.6, 0.25) if kind == "tree" else (rgba(0.15, 0.42, 0.25) if kind == "pine"
                                                                 else rgba(0.85, 0.92, 0.95))
        top = ("Sphere", (1.8, 1.8, 1.8), 2.3) if kind == "tree" else ("Cone", (1.6, 2.4, 1.6), 2.4)
        return placed("Prop%d" % i, world, root_position, None, [], [
            shape("Trunk", "Cylinder", rgba(0.45, 0.3, 0.15), (0, 0.7, 0), (0.35, 0.7, 0.35)),
            shape("Crown", top[0], crown, (0, top[2], 0), top[1])])
    if kind == "cactus":
        return placed("Prop%d" % i, world, root_position, None, [], [
            shape("Stem", "Capsule", rgba(0.3, 0.6, 0.3), (0, 1.0, 0), (0.5, 1.0, 0.5)),
            shape("ArmL", "Capsule", rgba(0.3, 0.6, 0.3), (-0.45, 1.2, 0), (0.3, 0.4, 0.3))])
    return placed("Prop%d" % i, world, root_position, None, [], [
        shape("Stone", "Sphere", rgba(0.4, 0.36, 0.33), (0, 0.5, 0), (1.6, 1.1, 1.4), bottom=rgba(0.25, 0.22, 0.2))])


def ground_parts(area, root_position, theme, seed):
    (x0, x1), (z0, z1) = area["x"], area["z"]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    w, d = x1 - x0 + 2 * MARGIN, z1 - z0 + 2 * MARGIN
    parts = [placed("Ground", (cx, 0, cz), root_position, (w, 1, d),
                    [mesh("Plane", theme["ground"]), {"type": "NavSurface"}])]
    # A raised border just outside the walkable ground, and scenery beyond it.
    border = 0.6
    for name, center, size in [("EdgeW", (x0 - MARGIN - border / 2, 0.2, cz), (border, 0.4, d + 2 * border)),
                               ("EdgeE", (x1 + MARGIN + border / 2, 0.2, cz), (border, 0.4, d + 2 * border))]:
        parts.append(placed(name, center, root_position, size, [mesh("Box", theme["edge"])]))
    rng = seed
    props = []
    count = int(d // 6)
    for i in range(count):
        for side, x in (("W", x0 - 3.0), ("E", x1 + 3.0)):
            rng = (rng * 1103515245 + 12345) % 2147483648
            jitter = (rng % 1000) / 1000.0 * 2.0 - 1.0
            props.append(prop(theme["prop"], len(props), (x + jitter, 0, z0 + 3 + i * 6 + jitter), root_position))
    parts.append(node("Scenery", children=props))
    return parts


def arenas():
    out = {}
    maps = read_table("tblevelmap")
    bases = sorted({r["MapRes"] for r in maps} | {"Arena_Default"})
    bosses = sorted({r["BossMapRes"] for r in maps if r["BossMapRes"]})
    for name in bases:
        theme = THEMES.get(name.split("_", 1)[1], THEMES["Meadow"])
        out[name] = node(name, children=ground_parts(ARENA, MAP_POSITION, theme, len(name)))
    for name in bosses:
        theme = THEMES.get(name.split("_", 1)[1], THEMES["Crater"])
        out[name] = node(name, children=ground_parts(BOSS_AREA, BOSS_MAP_POSITION, theme, len(name) * 7))
    return out


def skies():
    out = {}
    for name in sorted({r["SkyboxRes"] for r in read_table("tblevelmap") if r["SkyboxRes"]}):
        top, horizon, bottom = THEMES[name.split("_", 1)[1]]["sky"]
        out[name] = {"shader": "Sky", "vectors": {"_TopColor": top, "_HorizonColor": horizon,
                                                  "_BottomColor": bottom}}
    return out


def write(folder, items):
    os.makedirs(folder, exist_ok=True)
    for name, content in sorted(items.items()):
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(content, f, indent=1, ensure_ascii=False)
            f.write("\n")


def main():
    templates = {}
    for part in (units(), bars(), effects(), misc(), arenas()):
        templates.update(part)
    write(TEMPLATES, templates)
    write(MATERIALS, skies())


if __name__ == "__main__":
    main()
