#!/usr/bin/env python3
"""Writes the character content: the 22 character templates, the two animator controllers,
the weapon models with their projectiles and effects, hats, pets, the per-role data assets and
the Master scene's links to them. Run from the repository root; it rewrites its own files only.

The figures are primitives: a box torso, a sphere head, box limbs, coloured and sized by role.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

ROLES = ["NextBot", "Blue", "Human", "Sword", "M16", "Bat", "Gatling", "ShotGun", "Sniper", "Pistol", "Bow",
         "Evil", "Alphabet", "SMG", "Green", "Bambam", "Fiddle", "Jumbo", "Opila", "Fliin", "Vorn", "Vornbie",
         "Vector", "Baby", "Daddy"]
R = {name: i for i, name in enumerate(ROLES)}
HUMAN = ["Human", "Sword", "M16", "Bat", "Gatling", "ShotGun", "Sniper", "Pistol", "Bow", "SMG", "Vector"]

# Layer numbers of content/layers.json.
L_DEFAULT, L_PLAYER, L_WALL, L_DOOR, L_OBSTACLE, L_PUSHABLE, L_BREAKABLE, L_HOUSE = 0, 6, 7, 8, 11, 13, 14, 17
# A knocked-away NextBot face: it collides with the world only (content/physics.json).
L_FACE = 18
# Drawn by the radar cameras only: the main camera's masks leave it out.
L_MINIMAP = 19
FOV_BLOCK = sum(1 << l for l in (L_DEFAULT, L_PLAYER, L_WALL, L_DOOR, L_OBSTACLE, L_PUSHABLE, L_BREAKABLE, L_HOUSE))

# WeaponType values.
WT = {"None": 0, "zombie": 1, "bat": 2, "claymore": 3, "kiem_dai": 4, "katana": 5, "laze_sword": 6,
      "kiem_ngulam": 7, "kiemran": 8, "AK": 9, "zombieRange": 10}
# Skill values.
SK = {"NotSet": 0, "Sword": 1, "Riffle": 2, "Zombie": 3, "Bat": 4, "Shotgun": 5, "Handgun": 6}

BODY_MAT = "Materials/Characters/Body"
LIT = "Materials/Level/Lit"
FX_MAT = "Materials/Characters/Effect"
BLOOD_MAT = "Materials/Characters/Blood"
FP_CONTROLLER = "Resources/Characters/Animators/FirstPerson"
TP_CONTROLLER = "Resources/Characters/Animators/ThirdPerson"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def rgba(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [a]


def mesh(name, prim, pos, scale, color, mid=None, rid=None, material=BODY_MAT, rot=None, active=True):
    node = {"name": name, "position": pos, "scale": scale, "components": [
        {"type": "MeshFilter", "mesh": prim},
        {"type": "MeshRenderer", "materials": [material], "color": color}]}
    if rot:
        node["rotation"] = rot
    if rid is not None:
        node["components"][1]["id"] = rid
    if mid is not None:
        node["id"] = mid
    if not active:
        node["active"] = False
    return node


# ---------------------------------------------------------------- animator controllers

ACTION_PARAMS = [  # the 15 character actions, by name, with the kind each is driven as
    ("Attack", "trigger"), ("Tremble", "trigger"), ("Victory", "trigger"), ("Run", "bool"), ("Idle", "trigger"),
    ("Die", "trigger"), ("Action", "trigger"), ("Skill", "int"), ("Taunt", "trigger"), ("TauntOption", "int"),
    ("Jumping", "bool"), ("Jump", "trigger"), ("IsTauntAfterAttack", "bool"), ("RandomValue", "int"),
    ("Cry", "trigger")]
EXTRA_PARAMS = [("AtkSpeed", "float", 1), ("VictoryValue", "int"), ("Feint", "trigger"), ("Sit", "bool"),
                ("Catch", "trigger"), ("SadValue", "int"), ("Lose", "trigger"), ("Revive", "trigger"),
                ("Happy", "trigger"), ("Scare", "trigger"), ("Style", "int")]


def controller(first_person):
    params = [{"name": n, "type": t} for n, t in ACTION_PARAMS]
    for p in EXTRA_PARAMS:
        d = {"name": p[0], "type": p[1]}
        if len(p) > 2:
            d["default"] = p[2]
        params.append(d)
    attack_len = 0.5 if first_person else 0.8
    states = [
        {"name": "Idle", "length": 1.5, "loop": True},
        {"name": "Run", "length": 0.6, "loop": True},
        {"name": "Attack", "length": attack_len, "speedParameter": "AtkSpeed", "tag": "Attack",
         "events": [{"time": 0.45, "function": "OnAttackFrame"}]},
        {"name": "Die", "length": 1.0},
        {"name": "Victory", "length": 2.0, "loop": True},
        {"name": "Feint", "length": 0.4},
        {"name": "Sit", "length": 1.0, "loop": True},
        {"name": "Jump", "length": 0.6},
        {"name": "Catch", "length": 1.0, "loop": True},
        {"name": "Lose", "length": 2.0, "loop": True},
        {"name": "Revive", "length": 0.5},
        {"name": "Taunt", "length": 1.2},
        {"name": "Cry", "length": 1.5},
        {"name": "Tremble", "length": 1.0},
        {"name": "Happy", "length": 1.5, "loop": True},
        {"name": "Scare", "length": 1.0},
        {"name": "Action", "length": 1.0},
    ]

    def trig(to, p):
        return {"from": "Any", "to": to, "conditions": [{"parameter": p, "mode": "if"}]}

    def back(frm, to="Idle"):
        return {"from": frm, "to": to, "hasExitTime": True, "exitTime": 1}

    transitions = [
        trig("Die", "Die"), trig("Revive", "Revive"), trig("Victory", "Victory"), trig("Lose", "Lose"),
        trig("Catch", "Catch"), trig("Feint", "Feint"), trig("Attack", "Attack"), trig("Jump", "Jump"),
        trig("Taunt", "Taunt"), trig("Cry", "Cry"), trig("Tremble", "Tremble"), trig("Happy", "Happy"),
        trig("Scare", "Scare"), trig("Action", "Action"), trig("Idle", "Idle"),
        {"from": "Idle", "to": "Sit", "conditions": [{"parameter": "Sit", "mode": "if"}]},
        {"from": "Run", "to": "Sit", "conditions": [{"parameter": "Sit", "mode": "if"}]},
        {"from": "Sit", "to": "Idle", "conditions": [{"parameter": "Sit", "mode": "ifNot"}]},
        {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Run", "mode": "if"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "ifNot"}]},
        {"from": "Catch", "to": "Idle", "conditions": [{"parameter": "Revive", "mode": "if"}]},
    ]
    for s in ("Attack", "Feint", "Jump", "Revive", "Taunt", "Cry", "Tremble", "Scare", "Action"):
        transitions.append(back(s))
    return {"type": "AnimatorController", "parameters": params, "defaultState": "Idle", "states": states,
            "transitions": transitions}


# ---------------------------------------------------------------- effects and projectiles

def particle_node(name, color, nid=None, burst=12, speed=3, size=0.25, life=0.4, active=True, loop=False,
                  stop_action=1, pos=None, pooled=False, material=FX_MAT, gravity=0.0):
    """pooled: the effect comes from the shared pool and goes back to it when its particles
    stop (AutoDestructorFX) instead of only switching itself off."""
    if pooled:
        stop_action = 0
    node = {"name": name, "components": [{
        "type": "ParticleSystem", "materials": [material],
        "main": {"duration": 0.5, "loop": loop, "startLifetime": life, "startSpeed": speed, "startSize": size,
                 "startColor": color, "playOnAwake": True, "stopAction": stop_action},
        "emission": {"rateOverTime": 0 if not loop else 20, "bursts": [] if loop else [{"time": 0, "count": burst}]},
        "shape": {"shape": 1, "radius": 0.1},
        "sizeOverLifetime": {"enabled": True, "startSize": 1, "endSize": 0}}]}
    if gravity:
        node["components"][0]["main"]["gravityModifier"] = gravity
    if pooled:
        node["components"].append({"type": "AutoDestructorFX"})
    if nid is not None:
        node["id"] = nid
    if pos is not None:
        node["position"] = pos
    if not active:
        node["active"] = False
    return node


def effect_template(path, name, color, burst=16, speed=4, size=0.3, life=0.4, gravity=0.0, material=FX_MAT):
    """A pooled one-shot burst."""
    write(path + ".json", {"objects": [particle_node(name, color, burst=burst, speed=speed, size=size, life=life,
                                                     gravity=gravity, material=material, pooled=True)]})


def blood_template(path):
    """The pooled blood effect: a splash of drops that the effect plays itself and a stain on the
    ground that it fades in and out; it goes back to its pool by itself."""
    splash = particle_node("Splash", rgba("#B0101A", 0.95), nid=10, burst=60, speed=3, size=0.22, life=1.2,
                           material=BLOOD_MAT, gravity=0.5, stop_action=0)
    splash["components"][0]["main"]["playOnAwake"] = False
    splash["components"][0]["id"] = 11
    decal = {"id": 20, "name": "Decal", "active": False, "scale": [2.2, 2.2, 2.2], "components": [
        {"id": 21, "type": "SpriteRenderer", "sprite": "Pictures/Effects/BloodStain", "color": [1, 1, 1, 0]}]}
    root = {"id": 1, "name": "Blood", "components": [
        {"type": "BloodController", "bloodSplashFX": 11, "decal": 20, "images": [21]}],
        "children": [splash, decal]}
    write(path + ".json", {"objects": [root]})


def projectile(path, name, color, radius, trail=True, hit_fx=None):
    """hit_fx: a monster's projectile, which explodes on contact with that effect template."""
    node = mesh(name, "Sphere", [0, 0, 0], [radius * 2] * 3, color, material=LIT)
    node["layer"] = L_DEFAULT
    node["components"] += [
        {"type": "SphereCollider", "isTrigger": True, "radius": 0.5},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False}]
    if hit_fx:
        # A monster's projectile flies 70 units a second: its trigger reaches well beyond its
        # ball so that one physics step cannot carry it past a body.
        node["components"][-2]["id"] = 5
        node["components"][-2]["radius"] = 2.5
        node["components"].append({"type": "BulletCollisionHandler", "m_collider": 5, "hitFX": hit_fx})
    if trail:
        node["children"] = [{"name": "Trail", "components": [
            {"type": "TrailRenderer", "materials": [FX_MAT], "time": 0.15, "startWidth": radius,
             "endWidth": 0, "color": color}]}]
    write(path + ".json", {"objects": [node]})


# ---------------------------------------------------------------- weapon models

def weapon_model(path, name, kind, weapon_type, parts, camera_height=0.4, arrow=None, fx=None, muzzle_color=None,
                 fx_pos=(0, 0, 0.6)):
    """kind: WeaponUser, BowWeaponUser or HammerWeaponUser. parts: (prim, pos, scale, color)."""
    nid = 10
    children = []
    renderer_ids = []
    for i, (prim, pos, scale, color) in enumerate(parts):
        children.append(mesh("Part%d" % i, prim, pos, scale, color, mid=nid, material=LIT))
        renderer_ids.append(nid)
        nid += 1
    comp = {"type": kind, "id": 2, "weaponType": WT[weapon_type], "renderers": renderer_ids,
            "CameraHeight": camera_height, "presetPositioner": 3}
    if fx:
        children.append(dict(particle_node("Fx", fx, nid=50, active=False, pooled=True), position=list(fx_pos)))
        comp["fx"] = 50
    if kind == "BowWeaponUser":
        comp["arrow"] = arrow
        children.append(particle_node("Muzzle", muzzle_color or rgba("#FFD27A"), nid=51, burst=8, speed=2, size=0.15,
                                      life=0.12, stop_action=0, pos=list(fx_pos)))
        # The muzzle plays on each shot, not when the model appears.
        children[-1]["components"][0]["main"]["playOnAwake"] = False
        comp["Muzzle"] = 51
        # The flash is drawn with the model: by the weapon camera in the player's hands.
        renderer_ids.append(51)
    # The hand pose is the model's own pose as authored; the scope pose holds it a little below
    # and ahead of the camera.
    pose = {"type": "PresetPositioner", "id": 3, "presetPosition": [0, 0, 0], "presetRotation": [0, 0, 0],
            "presetScale": [1, 1, 1], "scopePosition": [0, -0.12, 0.35], "scopeRotation": [0, 0, 0],
            "canSet": True, "isLocally": True}
    root = {"id": 1, "name": name, "components": [comp, pose], "children": children}
    write("Resources/" + path + ".json", {"objects": [root]})
    return "Resources/" + path


GREY, DARK, WOOD, STEEL = rgba("#5A5F66"), rgba("#2B2D31"), rgba("#8A5A33"), rgba("#C9CED6")


def gun(name, length, barrel, color, mag=True, stock=True, camera_height=0.42, arrow="Resources/Weapons/Bullet"):
    parts = [("Cube", [0, 0, length / 2 - 0.1], [0.08, 0.12, length], color),
             ("Cylinder", [0, 0.02, length + barrel / 2 - 0.1], [0.05, barrel / 2, 0.05], DARK),
             ("Cube", [0, -0.1, 0.05], [0.06, 0.14, 0.07], DARK)]
    if mag:
        parts.append(("Cube", [0, -0.13, length * 0.45], [0.05, 0.16, 0.08], DARK))
    if stock:
        parts.append(("Cube", [0, -0.02, -0.2], [0.07, 0.1, 0.22], WOOD))
    return weapon_model("Weapons/" + name, name, "BowWeaponUser", "AK", parts, camera_height, arrow=arrow,
                        fx_pos=(0, 0.02, length + barrel - 0.1))


def build_weapons():
    effect_template("Resources/Weapons/Effects/Slash", "Slash", rgba("#FF4A4A"), burst=20, speed=5, size=0.35)
    effect_template("Resources/Weapons/Effects/Smash", "Smash", rgba("#B98B5A"), burst=30, speed=6, size=0.5)
    effect_template("Resources/Weapons/Effects/Swing", "Swing", rgba("#FFFFFF", 0.8), burst=10, speed=2, size=0.2)
    effect_template("Resources/Characters/Effects/SmokePuff", "SmokePuff", rgba("#DDDDDD", 0.6), burst=6, speed=0.6,
                    size=0.4)
    # The shared effects of the master scene's prefab storage.
    blood_template("Resources/Effects/Blood")
    effect_template("Resources/Effects/Splinters", "Splinters", rgba("#8A5A33"), burst=24, speed=4, size=0.18,
                    life=0.7, gravity=1.0)
    effect_template("Resources/Effects/ExplodeAll", "ExplodeAll", rgba("#FF8A1A"), burst=80, speed=9, size=0.8,
                    life=0.8)
    effect_template("Resources/Effects/CoinSplash", "CoinSplash", rgba("#FFD23F"), burst=30, speed=5, size=0.25,
                    life=0.7, gravity=1.0)
    projectile("Resources/Weapons/Bullet", "Bullet", rgba("#FFE38A"), 0.05)
    projectile("Resources/Weapons/Arrow", "Arrow", rgba("#8A5A33"), 0.06)
    explosion = "Resources/Weapons/Effects/Explosion"
    effect_template(explosion, "Explosion", rgba("#FF9A3A", 0.9), burst=40, speed=8, size=0.6)
    projectile("Resources/Weapons/Projectiles/Spit", "Spit", rgba("#7BD94A"), 0.12, hit_fx=explosion)
    projectile("Resources/Weapons/Projectiles/Fireball", "Fireball", rgba("#FF7A1A"), 0.14, hit_fx=explosion)
    projectile("Resources/Weapons/Projectiles/Note", "Note", rgba("#B37AFF"), 0.12, hit_fx=explosion)
    projectile("Resources/Weapons/Projectiles/Rock", "Rock", rgba("#7D7268"), 0.18, trail=False, hit_fx=explosion)

    slash, smash, swing = ("Resources/Weapons/Effects/" + n for n in ("Slash", "Smash", "Swing"))
    models = {}
    # Swords and bats: the blade along +z of the hand.
    models["Sword"] = [
        weapon_model("Weapons/Katana", "Katana", "WeaponUser", "katana",
                     [("Cube", [0, 0, 0.55], [0.03, 0.06, 0.9], STEEL), ("Cube", [0, 0, 0.06], [0.12, 0.04, 0.04], DARK),
                      ("Cylinder", [0, 0, -0.06], [0.035, 0.1, 0.035], rgba("#5B1E1E"))], 0.35, fx=rgba("#FFFFFF", 0.8)),
        weapon_model("Weapons/Claymore", "Claymore", "WeaponUser", "claymore",
                     [("Cube", [0, 0, 0.65], [0.05, 0.12, 1.1], STEEL), ("Cube", [0, 0, 0.08], [0.3, 0.05, 0.05], DARK),
                      ("Cylinder", [0, 0, -0.08], [0.04, 0.12, 0.04], WOOD)], 0.35, fx=rgba("#FFFFFF", 0.8)),
        weapon_model("Weapons/LaserSword", "LaserSword", "WeaponUser", "laze_sword",
                     [("Cylinder", [0, 0, 0.55], [0.04, 0.45, 0.04], rgba("#52E5FF")),
                      ("Cylinder", [0, 0, -0.02], [0.05, 0.12, 0.05], GREY)], 0.35, fx=rgba("#52E5FF", 0.8)),
    ]
    models["Bat"] = [
        weapon_model("Weapons/BaseballBat", "BaseballBat", "WeaponUser", "bat",
                     [("Cylinder", [0, 0, 0.45], [0.07, 0.4, 0.07], WOOD), ("Cylinder", [0, 0, -0.02], [0.04, 0.1, 0.04], DARK)],
                     0.35, fx=rgba("#FFFFFF", 0.8)),
        weapon_model("Weapons/SpikedBat", "SpikedBat", "WeaponUser", "bat",
                     [("Cylinder", [0, 0, 0.45], [0.08, 0.4, 0.08], rgba("#6B4A2E")), ("Sphere", [0, 0, 0.8], [0.16] * 3, STEEL)],
                     0.35, fx=rgba("#FFFFFF", 0.8)),
    ]
    models["M16"] = [gun("M16", 0.7, 0.3, GREY), gun("AK47", 0.65, 0.28, WOOD)]
    models["Gatling"] = [
        weapon_model("Weapons/Gatling", "Gatling", "BowWeaponUser", "AK",
                     [("Cylinder", [0, 0, 0.45], [0.2, 0.45, 0.2], DARK), ("Cube", [0, -0.12, 0.1], [0.2, 0.2, 0.3], GREY),
                      ("Cylinder", [0, 0, 0.95], [0.12, 0.05, 0.12], GREY)], 0.5, arrow="Resources/Weapons/Bullet",
                     fx_pos=(0, 0, 1.0))]
    models["ShotGun"] = [gun("PumpShotgun", 0.6, 0.4, WOOD, mag=False), gun("DoubleBarrel", 0.55, 0.35, rgba("#4E3A2A"), mag=False)]
    models["Sniper"] = [gun("Sniper", 0.9, 0.5, rgba("#3D4A3A"))]
    models["Pistol"] = [gun("Pistol", 0.22, 0.08, DARK, mag=False, stock=False, camera_height=0.35),
                        gun("Revolver", 0.25, 0.12, STEEL, mag=False, stock=False, camera_height=0.35)]
    models["SMG"] = [gun("SMG", 0.4, 0.15, DARK, stock=False)]
    models["Vector"] = [gun("Vector", 0.45, 0.12, rgba("#E5E5E5"), stock=True)]
    models["Bow"] = [
        weapon_model("Weapons/Bow", "Bow", "BowWeaponUser", "AK",
                     [("Cube", [0, 0.3, 0.1], [0.04, 0.6, 0.04], WOOD), ("Cube", [0, -0.3, 0.1], [0.04, 0.6, 0.04], WOOD),
                      ("Cube", [0, 0, 0], [0.01, 1.1, 0.01], rgba("#EEEEEE"))], 0.4, arrow="Resources/Weapons/Arrow",
                     fx_pos=(0, 0, 0.3))]

    # Monster weapons: claws, fists and hammers that show little; they carry the strike effect.
    def claws(name, color, hammer=False):
        kind = "HammerWeaponUser" if hammer else "WeaponUser"
        parts = [("Cube", [0.05, 0, 0.12], [0.03, 0.03, 0.22], color), ("Cube", [-0.05, 0, 0.12], [0.03, 0.03, 0.22], color)]
        if hammer:
            parts = [("Cylinder", [0, 0, 0.35], [0.06, 0.35, 0.06], WOOD), ("Cube", [0, 0, 0.75], [0.35, 0.25, 0.25], GREY)]
        return weapon_model("Weapons/Monster/" + name, name, kind, "zombie", parts, 0.6,
                            fx=rgba("#FF4A4A") if not hammer else rgba("#B98B5A"), fx_pos=(0, 0, 0.5))

    def spitter(name, color, arrow):
        return weapon_model("Weapons/Monster/" + name, name, "BowWeaponUser", "zombieRange",
                            [("Sphere", [0, 0, 0.1], [0.18] * 3, color)], 0.6, arrow=arrow,
                            muzzle_color=color, fx_pos=(0, 0, 0.2))

    models["NextBot"] = [claws("NextBotBite", rgba("#FFFFFF"))]
    models["Blue"] = [claws("BlueClaws", rgba("#1E3FFF")), claws("BlueFists", rgba("#4F6BFF"))]
    models["Alphabet"] = [claws("AlphabetClaws", rgba("#FFD400"))]
    models["Green"] = [claws("GreenClaws", rgba("#1FA32A"))]
    models["Bambam"] = [claws("BambamHammer", rgba("#8E44AD"), hammer=True)]
    models["Jumbo"] = [claws("JumboHammer", rgba("#2E8B57"), hammer=True), claws("JumboFists", rgba("#2E8B57"))]
    models["Opila"] = [claws("OpilaBeak", rgba("#FF69B4"))]
    models["Vorn"] = [claws("VornClaws", rgba("#8B0000"))]
    models["Evil"] = [spitter("EvilFireball", rgba("#FF7A1A"), "Resources/Weapons/Projectiles/Fireball")]
    models["Fiddle"] = [spitter("FiddleNote", rgba("#B37AFF"), "Resources/Weapons/Projectiles/Note")]
    models["Fliin"] = [spitter("FliinSpit", rgba("#7BD94A"), "Resources/Weapons/Projectiles/Spit")]
    models["Vornbie"] = [spitter("VornbieRock", rgba("#7D7268"), "Resources/Weapons/Projectiles/Rock")]
    models["Daddy"] = [claws("DaddyHands", rgba("#C68642"))]
    return models


# ---------------------------------------------------------------- role data

def build_roles(models):
    human_color = rgba("#4FA3FF")
    # name: (kind, colour, speed, turning, maxHP, ultiSpeed, hearing, skills, weapon values)
    gun_roles = {
        #         range mag dmg  acc  cool  skills
        "M16":     (45, 30, 12, 0.9, 0.15, [SK["Riffle"]]),
        "Gatling": (40, 90, 8, 0.7, 0.08, [SK["Riffle"]]),
        "ShotGun": (18, 6, 40, 1.0, 0.9, [SK["Shotgun"]]),
        "Sniper":  (80, 5, 70, 1.6, 1.4, [SK["Riffle"]]),
        "Pistol":  (30, 12, 15, 1.1, 0.35, [SK["Handgun"]]),
        "Bow":     (50, 8, 35, 1.2, 0.9, [SK["Handgun"]]),
        "SMG":     (30, 35, 8, 0.8, 0.1, [SK["Handgun"], SK["Riffle"]]),
        "Vector":  (32, 25, 10, 0.9, 0.09, [SK["Riffle"]]),
    }
    # Melee cones: fov, viewDistance, rays, attackRangeScale, damage, cooldown
    melee_roles = {"Sword": (90, 2.6, 40, 1, 34, 0.7, [SK["Sword"]]), "Bat": (80, 2.3, 40, 1, 30, 0.8, [SK["Bat"]])}
    monster_cone = {
        # name: colour, speed, maxHP, ulti, hearing, fov, dist, cooldown
        "NextBot":  ("#F5F5F5", 4.6, 100, 0.30, 16, 70, 2.6, 1.0),
        "Blue":     ("#1E3FFF", 4.4, 120, 0.25, 14, 75, 2.4, 1.1),
        "Alphabet": ("#FFD400", 4.2, 110, 0.25, 14, 80, 2.4, 1.0),
        "Green":    ("#1FA32A", 4.0, 130, 0.20, 13, 75, 2.5, 1.2),
        "Bambam":   ("#8E44AD", 3.6, 180, 0.20, 12, 90, 3.0, 1.5),
        "Jumbo":    ("#2E8B57", 3.4, 220, 0.15, 12, 95, 3.2, 1.6),
        "Opila":    ("#FF69B4", 4.8, 90, 0.30, 15, 65, 2.2, 0.9),
        "Vorn":     ("#8B0000", 5.0, 100, 0.35, 16, 70, 2.4, 1.0),
        "Daddy":    ("#C68642", 4.2, 200, 0.25, 14, 70, 2.4, 1.3),
    }
    monster_range = {
        # name: colour, speed, maxHP, ulti, hearing, range, damage, cooldown
        "Evil":    ("#D62828", 3.8, 110, 0.2, 15, 25, 12, 2.0),
        "Fiddle":  ("#9B59B6", 3.9, 100, 0.2, 15, 22, 10, 1.8),
        "Fliin":   ("#7BD94A", 4.1, 90, 0.25, 16, 20, 9, 1.6),
        "Vornbie": ("#6D8A5A", 3.5, 140, 0.2, 14, 16, 14, 2.4),
    }
    paths = []
    for role in ROLES:
        data = {"name": role, "weaponUsers": models.get(role, []), "turningSpeed": 360, "hearingRadius": 14}
        if role in gun_roles:
            rng, mag, dmg, acc, cool, skills = gun_roles[role]
            data.update(type="GunData", range=rng, magazine=mag, damage=dmg, accuracy=acc, coolDownInterval=cool,
                        loadBulletSpeed=0.5, fireWithScope=role == "Sniper", skill=skills, color=human_color,
                        speed=3.8, maxHP=100, ultiSpeed=0.2, hearingRadius=12)
        elif role in melee_roles:
            fov, dist, rays, scale, dmg, cool, skills = melee_roles[role]
            data.update(type="ConeFOVData", fov=fov, viewDistance=dist, rayCount=rays, attackRangeScale=scale, damage=dmg,
                        coolDownInterval=cool, skill=skills, color=rgba("#FF9F1C"), speed=4.0, maxHP=110,
                        ultiSpeed=0.25, hearingRadius=12)
        elif role in monster_cone:
            color, speed, hp, ulti, hear, fov, dist, cool = monster_cone[role]
            data.update(type="ConeFOVData", fov=fov, viewDistance=dist, rayCount=30, attackRangeScale=1, damage=27,
                        coolDownInterval=cool, skill=[SK["Zombie"]], color=rgba(color), speed=speed, maxHP=hp,
                        ultiSpeed=ulti, hearingRadius=hear, turningSpeed=300)
        elif role in monster_range:
            color, speed, hp, ulti, hear, rng, dmg, cool = monster_range[role]
            data.update(type="ZombieRangeData", range=rng, damage=dmg, coolDownInterval=cool, loadBulletSpeed=0.5,
                        skill=[SK["Zombie"]], color=rgba(color), speed=speed, maxHP=hp, ultiSpeed=ulti,
                        hearingRadius=hear, turningSpeed=300)
        elif role == "Human":
            data.update(type="EmptyData", skill=[SK["NotSet"]], color=rgba("#9AD1FF"), speed=4.2, maxHP=100,
                        ultiSpeed=0.2, hearingRadius=12, coolDownInterval=0.5)
        elif role == "Baby":
            data.update(type="EmptyData", skill=[SK["NotSet"]], color=rgba("#FFE0BD"), speed=3.0, maxHP=60,
                        ultiSpeed=0.1, hearingRadius=10, coolDownInterval=0.5)
        del data["name"]
        write("Data/Roles/%s.json" % role, {"type": data.pop("type"), **data})
        paths.append("Data/Roles/" + role)
    return paths


# ---------------------------------------------------------------- character templates

ATTACK_CLIPS = ["Sounds/AudioAttacks/0", "Sounds/AudioAttacks/1", "Sounds/AudioAttacks/2",
                "Sounds/Weapons/ClawSwing", "Sounds/Weapons/HeavySwing", "Sounds/Weapons/PunchSwing"]


def character(name, role, color, height=1.8, width=1.0, hp=100, human=False, face=False, head_color=None,
              clips=(0, 1), extra=None, cut_off=None):
    """One character template. height: metres; width: girth factor."""
    s = height / 1.8
    ids = {}
    nid = [100]

    def new(key):
        nid[0] += 1
        ids[key] = nid[0]
        return nid[0]

    skin_color = rgba("#F1C27D") if human else (head_color or color)
    body_color = color
    limb = [0.16 * width, 0.55, 0.16 * width]
    hair = mesh("Hair", "Cube", [0, 0.14, -0.02], [0.36, 0.12, 0.36], rgba("#3B2A1A"), mid=new("hair"),
                rid=new("hairR"))
    head_children = []
    if human:
        head_children.append(hair)
    head_children.append({"id": new("hat"), "name": "HatAnchor", "position": [0, 0.2, 0]})
    if not face:
        head_children.append(mesh("EyeL", "Sphere", [-0.08, 0.04, 0.16], [0.07] * 3, rgba("#111111"), material=LIT,
                                  rid=ids.setdefault("eyeLR", 190)))
        head_children.append(mesh("EyeR", "Sphere", [0.08, 0.04, 0.16], [0.07] * 3, rgba("#111111"), material=LIT,
                                  rid=ids.setdefault("eyeRR", 191)))
    body = {"name": "Body", "position": [0, 0.95, 0], "children": [
        mesh("BodyMesh", "Cube", [0, 0.3, 0], [0.5 * width, 0.6, 0.3 * width], body_color, rid=new("bodyR")),
        {"name": "Head", "position": [0, 0.78, 0], "children": [
            mesh("HeadMesh", "Sphere", [0, 0, 0], [0.36, 0.36, 0.36], skin_color, rid=new("headR"))] + head_children},
        {"name": "ArmR", "position": [0.33 * width, 0.56, 0], "children": [
            mesh("ArmRMesh", "Cube", [0, -0.27, 0], limb, body_color, rid=new("armRR")),
            {"id": new("hand"), "name": "Hand", "position": [0, -0.52, 0.06]}]},
        {"name": "ArmL", "position": [-0.33 * width, 0.56, 0], "children": [
            mesh("ArmLMesh", "Cube", [0, -0.27, 0], limb, body_color, rid=new("armLR"))]},
    ]}
    legs = [{"name": side, "position": [x * width, 0.95, 0], "children": [
        mesh(side + "Mesh", "Cube", [0, -0.45, 0], [0.18 * width, 0.9, 0.18 * width],
             rgba("#2E3A59") if human else body_color, rid=new(side + "R"))]}
            for side, x in (("LegL", -0.13), ("LegR", 0.13))]
    bones = [
        {"path": "Body", "parent": -1, "shape": "box", "center": [0, 0.3, 0], "size": [0.5 * width, 0.6, 0.3 * width],
         "mass": 3},
        {"path": "Body/Head", "parent": 0, "shape": "sphere", "radius": 0.18, "mass": 1, "axis": [1, 0, 0]},
        {"path": "Body/ArmR", "parent": 0, "shape": "capsule", "center": [0, -0.27, 0], "radius": 0.08 * width,
         "height": 0.55, "mass": 0.7, "axis": [1, 0, 0]},
        {"path": "Body/ArmL", "parent": 0, "shape": "capsule", "center": [0, -0.27, 0], "radius": 0.08 * width,
         "height": 0.55, "mass": 0.7, "axis": [1, 0, 0]},
        {"path": "LegL", "parent": 0, "shape": "capsule", "center": [0, -0.45, 0], "radius": 0.09 * width,
         "height": 0.9, "mass": 1.2, "joint": "hinge", "axis": [1, 0, 0]},
        {"path": "LegR", "parent": 0, "shape": "capsule", "center": [0, -0.45, 0], "radius": 0.09 * width,
         "height": 0.9, "mass": 1.2, "joint": "hinge", "axis": [1, 0, 0]},
    ]
    model_children = [body] + legs
    if face:
        # The NextBot is a flat face on a billboard; the body is there for the ragdoll only and
        # stays hidden.
        for part in model_children:
            part["active"] = True
        face_node = {"id": new("face"), "name": "Face", "layer": L_FACE, "position": [0, 1.1, 0],
                     "scale": [1.6, 1.6, 1.6],
                     "components": [
                         {"type": "MeshFilter", "mesh": "Quad"},
                         {"type": "MeshRenderer", "id": new("faceR"), "materials": ["Materials/Characters/Face"]},
                         {"type": "Rigidbody", "isKinematic": True, "useGravity": True, "mass": 1},
                         {"type": "BoxCollider", "size": [1, 1, 0.05]},
                         {"type": "NextBotController", "character": 2, "image": ids["faceR"]}]}
        model_children.append(face_node)
    body_renderers = ([ids["hairR"]] if human else [ids["bodyR"]]) + [ids[k] for k in
                                                                     ("bodyR", "headR", "armRR", "armLR", "LegLR", "LegRR")]
    if not human:
        body_renderers = body_renderers[1:]
        body_renderers.insert(0, ids["headR"])
    model = {"id": new("model"), "name": "Model", "components": [
        {"type": "Animator", "id": new("animator"), "controller": TP_CONTROLLER},
        {"type": "FigurePose", "body": "Body", "weaponArm": "Body/ArmR", "otherArm": "Body/ArmL"},
        {"type": "Ragdoll", "id": new("ragdoll"), "bones": bones},
        {"type": "RagdollController", "id": new("ragdollCtl"), "active": False, "animator": ids["animator"]},
        {"type": "SkillAnimTrigger", "skinCharacter": 4}],
        "children": model_children}
    if face:
        # Hide the body's pieces: the face is the look.
        for part in model_children[:-1]:
            part["active"] = False
    fov = {"id": new("fov"), "name": "FOV", "position": [0, 0.05, 0], "components": [
        {"type": "MeshFilter", "id": new("fovMesh")},
        {"type": "MeshRenderer", "materials": ["Materials/Characters/Fov"], "color": rgba("#FF3B3B", 0.25)}]}
    barrier = mesh("ProtectionBarrier", "Sphere", [0, 0.95 * s, 0], [1.6 * s * max(width, 1)] * 3,
                   rgba("#4FC3FF", 0.3), mid=new("barrier"), material="Materials/Characters/Barrier", active=False)
    overspeed = particle_node("OverSpeedFX", rgba("#FFFFFF", 0.5), nid=new("overspeed"), loop=True, speed=0.5,
                              size=0.3, life=0.5, stop_action=0, active=False, pos=[0, 0.9 * s, 0])
    health_bar = {"name": "HealthBar", "position": [0, height + 0.45, 0], "components": [
        {"type": "WorldspaceHealthBar", "Health": 5, "HealthBarImage": new("barFill"), "HealthBarPivot": new("barPivot"),
         "HideFullHealthBar": True}],
        "children": [{"id": ids["barPivot"], "name": "Pivot",
                      "transform": {"type": "RectTransform", "sizeDelta": [120, 14]}, "scale": [0.008, 0.008, 0.008],
                      "components": [{"type": "Canvas", "renderMode": 2},
                                     {"type": "Image", "color": rgba("#202020", 0.8), "raycastTarget": False}],
                      "children": [{"name": "Fill", "transform": {"type": "RectTransform", "anchorMin": [0, 0],
                                                                  "anchorMax": [1, 1], "sizeDelta": [-4, -4]},
                                    "components": [{"type": "Image", "id": ids["barFill"], "imageType": 3,
                                                    "fillMethod": 0, "fillAmount": 1, "color": rgba("#FF2828"),
                                                    "raycastTarget": False}]}]}]}
    # The radar dot, flat and facing up, above the head; its manager colours it by side.
    minimap = {"name": "Minimap", "position": [0, height + 1.0, 0], "scale": [4, 4, 4], "children": [
        {"name": "MinimapIcon", "layer": L_MINIMAP, "rotation": [90, 0, 0], "components": [
            {"type": "SpriteRenderer", "sprite": "Pictures/Icons/RadarDot", "color": [1, 1, 1, 0]},
            {"type": "MinimapIconManager"}]}]}
    # In first person the body is hidden from the player's own eyes; the weapon arm goes to the
    # weapon camera's layer with the weapon in its hand.
    third_person = [ids[k] for k in ("hairR", "bodyR", "headR", "eyeLR", "eyeRR", "armLR", "LegLR", "LegRR")
                    if k in ids and (human or k != "hairR")]
    eye = {"id": new("eye"), "name": "Eye", "position": [0, 1.62 * s, 0.1], "components": [
        {"type": "PerspectiveCamera", "id": new("perspective"), "firstPersonRenderers": [ids["armRR"]],
         "thirdPersonRenderers": third_person}]}
    attack = [ATTACK_CLIPS[i] for i in clips]
    char = {
        "type": "Character", "id": 2,
        "aliveAnimator": ids["animator"], "aliveCharacter": ids["model"], "characterController": 3,
        "ragdollController": ids["ragdollCtl"], "scaleObject": ids.setdefault("scale", 199),
        "protectionBarrier": ids["barrier"], "audioSource": 6, "skinChanger": 4,
        "perspectiveCamera": ids["perspective"], "fovMeshFilter": ids["fovMesh"],
        "firstPersonAnimatorController": FP_CONTROLLER, "thirdPersonAnimatorController": TP_CONTROLLER,
        "overSpeedFX": ids["overspeed"], "smokeMovementFX": "Resources/Characters/Effects/SmokePuff",
        "role": R[role], "fovBlockLayer": FOV_BLOCK,
        "attackSound": attack if not human else ["Sounds/Weapons/PunchSwing"],
        "stepSound": "Sounds/AudioFootStepHuman" if human else "Sounds/AudioFootStepZombie",
        "CharacterWeaponManager": 7,
    }
    if not human:
        char["dieSound"] = "Sounds/AudioZombieDie"
    skin = {"type": "SkinChanger", "id": 4, "character": 2, "bodyRenderers": body_renderers,
            "hatParentPosition": ids["hat"], "roleWeaponParent": [ids["hand"]], "minCutOutHeight": -100,
            "maxCutOutHeight": cut_off if cut_off is not None else (-100 if human else 3)}
    root = {"id": 1, "name": name, "tag": "Player", "layer": L_PLAYER, "components": [
        {"type": "CharacterController", "id": 3, "radius": 0.4 * s * max(width, 1) ** 0.5, "height": height,
         "center": [0, height / 2, 0], "stepOffset": 0.35, "slopeLimit": 50},
        char, skin,
        {"type": "Health", "id": 5, "MaxHealth": hp},
        {"type": "AudioSource", "id": 6, "spatialBlend": 1, "minDistance": 2, "maxDistance": 30, "playOnAwake": False},
        {"type": "CharacterWeaponManager", "id": 7},
        {"type": "CharacterInteractor"}],
        "children": [
            {"id": ids["scale"], "name": "ScaleObject", "scale": [s, s, s], "children": [model]},
            eye, fov, barrier, overspeed, health_bar, minimap]}
    if extra:
        root["children"] += extra
    write("Resources/Characters/%s.json" % name, {"objects": [root]})
    return "Resources/Characters/" + name


def build_characters():
    t = []
    t.append(character("Human", "Human", rgba("#4FA3FF"), human=True))  # 0: every human role
    t.append(character("NextBot", "NextBot", rgba("#FFFFFF"), height=2.2, face=True, hp=100, clips=(0, 1)))  # 1
    t.append(character("Evil", "Evil", rgba("#D62828"), height=2.0, width=1.1, hp=110, clips=(1, 2)))  # 2
    t.append(character("Blue", "Blue", rgba("#1E3FFF"), height=2.4, width=1.1, hp=120, clips=(0, 3)))  # 3
    t.append(character("Green", "Green", rgba("#1FA32A"), height=2.2, width=1.3, hp=130, clips=(3, 4)))  # 4
    alphabet = [("AlphabetA", "#FF3B30", 1.7), ("AlphabetB", "#FF9500", 1.9), ("AlphabetC", "#FFD400", 2.1),
                ("AlphabetD", "#34C759", 2.0), ("AlphabetE", "#0A84FF", 2.3), ("AlphabetF", "#AF52DE", 2.5)]
    for n, c, h in alphabet:  # 5..10
        t.append(character(n, "Alphabet", rgba(c), height=h, width=0.9 + h / 10, hp=110, clips=(1, 5)))
    t.append(character("Fiddle", "Fiddle", rgba("#9B59B6"), height=2.6, width=0.8, hp=100, clips=(2, 0)))  # 11
    t.append(character("Fliin", "Fliin", rgba("#7BD94A"), height=1.6, width=0.9, hp=90, clips=(5, 1)))  # 12
    t.append(character("Jumbo", "Jumbo", rgba("#2E8B57"), height=3.0, width=1.6, hp=220, clips=(4, 3)))  # 13
    t.append(character("Opila", "Opila", rgba("#FF69B4"), height=2.0, width=0.9, hp=90, clips=(2, 5)))  # 14
    t.append(character("BambamA", "Bambam", rgba("#8E44AD"), height=2.6, width=1.4, hp=180, clips=(4, 0)))  # 15
    t.append(character("BambamB", "Bambam", rgba("#6C3483"), height=2.8, width=1.5, hp=180, clips=(4, 1)))  # 16
    t.append(character("VornA", "Vorn", rgba("#8B0000"), height=2.2, width=1.0, hp=100, clips=(3, 2)))  # 17
    t.append(character("VornB", "Vorn", rgba("#5C0000"), height=2.4, width=1.1, hp=100, clips=(3, 0)))  # 18
    t.append(character("Vornbie", "Vornbie", rgba("#6D8A5A"), height=2.0, width=1.1, hp=140, clips=(1, 4)))  # 19
    t.append(character("Baby", "Baby", rgba("#FFE0BD"), height=1.0, width=0.9, hp=60, head_color=rgba("#FFD1A4"),
                       clips=(0, 2), cut_off=-100))  # 20
    t.append(character("Daddy", "Daddy", rgba("#C68642"), height=2.3, width=1.3, hp=200, clips=(4, 5)))  # 21
    assert len(t) == 22
    return t


# ---------------------------------------------------------------- hats and pets

HAT_SHAPES = [
    ("Cap", [("Cylinder", [0, 0.02, 0], [0.4, 0.05, 0.4], "#D62828"), ("Cube", [0, 0, 0.2], [0.3, 0.02, 0.18], "#D62828")]),
    ("TopHat", [("Cylinder", [0, 0.15, 0], [0.3, 0.15, 0.3], "#111111"), ("Cylinder", [0, 0.0, 0], [0.48, 0.01, 0.48], "#111111")]),
    ("Crown", [("Cylinder", [0, 0.06, 0], [0.34, 0.06, 0.34], "#FFD400"), ("Sphere", [0, 0.16, 0.15], [0.06] * 3, "#FF3B30")]),
    ("Beanie", [("Sphere", [0, 0.0, 0], [0.4, 0.3, 0.4], "#1E3FFF"), ("Sphere", [0, 0.16, 0], [0.1] * 3, "#FFFFFF")]),
    ("Cowboy", [("Cylinder", [0, 0.0, 0], [0.6, 0.01, 0.6], "#8A5A33"), ("Cylinder", [0, 0.1, 0], [0.3, 0.1, 0.3], "#8A5A33")]),
    ("Helmet", [("Sphere", [0, 0.0, 0], [0.42, 0.32, 0.42], "#5A5F66")]),
    ("Horns", [("Cube", [-0.14, 0.08, 0], [0.05, 0.2, 0.05], "#EEEEEE"), ("Cube", [0.14, 0.08, 0], [0.05, 0.2, 0.05], "#EEEEEE")]),
    ("Halo", [("Cylinder", [0, 0.2, 0], [0.36, 0.01, 0.36], "#FFE38A")]),
    ("Party", [("Cylinder", [0, 0.12, 0], [0.16, 0.14, 0.16], "#FF69B4")]),
    ("Chef", [("Cylinder", [0, 0.12, 0], [0.34, 0.14, 0.34], "#FFFFFF")]),
    ("Bunny", [("Cube", [-0.08, 0.18, 0], [0.06, 0.3, 0.03], "#FFFFFF"), ("Cube", [0.08, 0.18, 0], [0.06, 0.3, 0.03], "#FFFFFF")]),
    ("Propeller", [("Sphere", [0, 0.0, 0], [0.38, 0.2, 0.38], "#34C759"), ("Cube", [0, 0.12, 0], [0.5, 0.01, 0.06], "#FF3B30")]),
]

PET_SHAPES = [  # name, colour, size
    ("Dog", "#C68642", 0.5), ("Cat", "#FF9500", 0.4), ("Bunny", "#FFFFFF", 0.35), ("Robot", "#8E8E93", 0.5),
    ("Duck", "#FFD400", 0.35), ("Dino", "#34C759", 0.6)]


def build_hats():
    paths = []
    for i, (name, parts) in enumerate(HAT_SHAPES):
        children = [mesh("Part%d" % j, p, pos, sc, rgba(c), material=LIT) for j, (p, pos, sc, c) in enumerate(parts)]
        first = children.pop(0)
        first["name"] = name
        first["children"] = children
        write("Resources/Hats/%s.json" % name, {"objects": [first]})
        paths.append("Resources/Hats/" + name)
    return paths


def build_pets():
    paths = []
    for name, color, size in PET_SHAPES:
        c = rgba(color)
        model = {"name": "Model", "components": [
            {"type": "Animator", "id": 3, "controller": TP_CONTROLLER},
            {"type": "FigurePose", "body": "Body", "weaponArm": "", "otherArm": "", "leanDegrees": 20}],
            "children": [{"name": "Body", "position": [0, size * 0.6, 0], "children": [
                mesh("BodyMesh", "Cube", [0, 0, 0], [size * 0.6, size * 0.5, size], c, material=LIT),
                mesh("HeadMesh", "Sphere", [0, size * 0.35, size * 0.5], [size * 0.55] * 3, c, material=LIT),
                mesh("EyeL", "Sphere", [-size * 0.12, size * 0.42, size * 0.75], [size * 0.1] * 3, rgba("#111111"), material=LIT),
                mesh("EyeR", "Sphere", [size * 0.12, size * 0.42, size * 0.75], [size * 0.1] * 3, rgba("#111111"), material=LIT)]}]
            + [mesh("Leg%d" % k, "Cube", [x * size * 0.22, size * 0.15, z * size * 0.35], [size * 0.15, size * 0.3, size * 0.15],
                    c, material=LIT) for k, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]}
        root = {"id": 1, "name": "Pet" + name, "components": [
            {"type": "NavMeshAgent", "id": 2, "speed": 8, "acceleration": 40, "angularSpeed": 360, "radius": 0.25,
             "height": 0.6, "stoppingDistance": 0.3, "obstacleAvoidance": False, "updatePosition": False,
             "updateRotation": False},
            {"type": "PetController", "animator": 3, "navMeshAgent": 2}],
            "children": [model]}
        write("Resources/Pets/%s.json" % name, {"objects": [root]})
        paths.append("Resources/Pets/" + name)
    return paths


def build_materials():
    write("Materials/Characters/Body.json", {"type": "Material", "shader": "Body", "colors": {
        "_Color": [1, 1, 1, 1], "_CutOffColor": [0.12, 0.12, 0.12, 1]}, "floats": {"_CutOffHeight": -100,
                                                                               "_Transparent": 0}})
    write("Materials/Characters/Face.json", {"type": "Material", "shader": "Face", "colors": {
        "_Color": [1, 1, 1, 1], "_BackColor": [0.44, 0.44, 0.44, 0.44]}, "floats": {"_Strength": 0},
        "textures": {"_MainTex": {"texture": "Pictures/Faces/NextBot"}}})
    write("Materials/Characters/Fov.json", {"type": "Material", "shader": "Sprite", "colors": {"_Color": [1, 1, 1, 1]}})
    write("Materials/Characters/Barrier.json", {"type": "Material", "shader": "Sprite", "colors": {"_Color": [1, 1, 1, 1]}})
    write("Materials/Characters/Effect.json", {"type": "Material", "shader": "Particle", "colors": {"_Color": [1, 1, 1, 1]}})
    # Blood covers what is behind it instead of lighting it up.
    write("Materials/Characters/Blood.json", {"type": "Material", "shader": "Particle", "blend": "Alpha",
                                              "colors": {"_Color": [1, 1, 1, 1]}})


def wire_master(templates, roles, hats, pets):
    path = os.path.join(ROOT, "Scenes/Master.json")
    with open(path) as f:
        scene = json.load(f)
    for obj in scene["objects"]:
        for comp in obj.get("components", []):
            if comp["type"] == "GameManager":
                comp["roleDatas"] = roles
                comp["characterPrefabs"] = templates
                comp["dataTextureSkin"] = "Data/DataTextureSkin"
            if comp["type"] == "PrefabStorage":
                comp["Hats"] = hats
                comp["Pets"] = pets
    with open(path, "w") as f:
        json.dump(scene, f, indent=2)
        f.write("\n")


def main():
    build_materials()
    write("Resources/Characters/Animators/FirstPerson.json", controller(True))
    write("Resources/Characters/Animators/ThirdPerson.json", controller(False))
    models = build_weapons()
    roles = build_roles(models)
    templates = build_characters()
    wire_master(templates, roles, build_hats(), build_pets())


if __name__ == "__main__":
    main()
