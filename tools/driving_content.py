#!/usr/bin/env python3
"""Writes the driving bundle (content/driving/): the menus, the shop, the result scene, the
prefabs, the materials and the levels "Level0" to "Level20".

Every level is composed from its own hand-written layout below (LEVELS): the road's route, the
vehicle, the scenery theme, the obstacles, the traffic loops and the goal. The shared pieces
(HUD, follow camera, vehicles, obstacles, end point, scenery) are prefabs. The script also
writes the drive of each level (tests/scenarios/driving/drive-levelN.scn), worked out from the
route and the vehicle's measured handling (HANDLING), so every level is checked to be
completable within its time limit.

Run it after changing a layout:  python3 tools/driving_content.py
The JSON it writes is checked in; the game never runs this script.
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUNDLE = os.path.join(ROOT, "content", "driving")
SCENARIOS = os.path.join(ROOT, "tests", "scenarios", "driving")

# --------------------------------------------------------------------------------------------
# Small builders


from scene_objects import obj, r3  # noqa: E402,F401  (other generators take them from here)


def mesh(name, shape, material, pos=None, scale=None, rot=None, children=None, extra=None, tag=None,
         active=None):
    comps = [{"type": "MeshFilter", "sharedMesh": shape},
             {"type": "MeshRenderer", "materials": [material]}]
    if extra:
        comps += extra
    return obj(name, pos, rot, scale, comps, children, tag=tag, active=active)


def place(prefab, name=None, pos=None, rot=None, scale=None, overrides=None, tag=None, active=None,
          components=None, children=None):
    o = {"prefab": prefab}
    if name:
        o["name"] = name
    if tag:
        o["tag"] = tag
    if active is False:
        o["active"] = False
    if pos is not None:
        o["position"] = r3(pos)
    if rot is not None and any(abs(x) > 1e-9 for x in rot):
        o["rotation"] = r3(rot)
    if scale is not None:
        o["scale"] = r3(scale)
    if overrides:
        o["overrides"] = overrides
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(path):
    return {"ref": path}


def call(target, component, op, arg=None):
    c = {"target": target, "op": op}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def box(size, center=None, trigger=False):
    c = {"type": "BoxCollider", "size": r3(size)}
    if center is not None:
        c["center"] = r3(center)
    if trigger:
        c["isTrigger"] = True
    return c


def sprite(name, spr, pos, scale=(1, 1, 1), collider=True, extra=None, children=None, active=None,
           color=None):
    comps = [{"type": "SpriteRenderer", "sprite": spr}]
    if color is not None:
        comps[0]["color"] = color
    if collider:
        comps.append(box((1, 1, 0.2)))
    if extra:
        comps += extra
    return obj(name, pos, None, scale, comps, children, active=active)


# A label in the world is drawn fontSize / 100 of its (lossy) y scale tall, in metres. The
# scales stay those the behaviours tween (the lives counter pulses between 0.1 and 0.2), so
# the size carries the factor that makes the text read at the distance it is seen from.
WORLD_TEXT = 12


def label(name, text, pos, scale=(0.1, 0.1, 1), size=40, active=None, color=None, bold=True):
    c = {"type": "TextLabel", "text": text, "fontSize": size * WORLD_TEXT}
    if color is not None:
        c["color"] = color
    if bold:
        c["bold"] = True
    return obj(name, pos, None, scale, [c], active=active)


def rect(x, y, w, h, anchor=(0.5, 0.5)):
    """A widget's place on its canvas, in pixels of the 1280 x 720 reference from the bottom left."""
    return {"x": x, "y": y, "width": w, "height": h, "anchor": list(anchor)}


def ui_text(text, size, r=None, color=None, bold=True):
    c = {"type": "TextLabel", "text": text, "fontSize": size}
    if r is not None:
        c["rect"] = r
    if color is not None:
        c["color"] = color
    if bold:
        c["bold"] = True
    return c


def ui_image(spr, r=None, color=None):
    c = {"type": "Image", "sprite": spr}
    if r is not None:
        c["rect"] = r
    if color is not None:
        c["color"] = color
    return c


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_text(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


# --------------------------------------------------------------------------------------------
# Materials: colours the renderer reads from materials/<name>.json. Built-in meshes: "Cube"
# (1 m edge), "Cylinder" (1 m across, 1 m tall, along y), "Sphere", "Capsule", "Plane", "Quad".

MATERIALS = {
    "Asphalt": ([0.23, 0.24, 0.26], False), "AsphaltWorn": ([0.32, 0.31, 0.30], False),
    "RoadLine": ([0.95, 0.95, 0.9], True), "RoadLineYellow": ([0.98, 0.8, 0.15], True),
    "KerbRed": ([0.78, 0.16, 0.14], False), "KerbWhite": ([0.92, 0.92, 0.9], False),
    "Pavement": ([0.62, 0.61, 0.58], False),
    "Grass": ([0.33, 0.55, 0.22], False), "GrassDry": ([0.56, 0.58, 0.3], False),
    "Sand": ([0.82, 0.7, 0.46], False), "Gravel": ([0.55, 0.5, 0.44], False),
    "Concrete": ([0.7, 0.7, 0.68], False), "Water": ([0.18, 0.42, 0.62], False),
    "Snow": ([0.93, 0.95, 0.98], False),
    "BrickRed": ([0.62, 0.28, 0.2], False), "PlasterCream": ([0.9, 0.84, 0.7], False),
    "PlasterBlue": ([0.55, 0.68, 0.82], False), "SteelGrey": ([0.5, 0.53, 0.57], False),
    "WarehouseGreen": ([0.35, 0.5, 0.42], False), "RoofDark": ([0.25, 0.2, 0.2], False),
    "Glass": ([0.55, 0.75, 0.88], False), "WindowLit": ([1.0, 0.93, 0.6], True),
    "TreeTrunk": ([0.42, 0.28, 0.16], False), "Leaves": ([0.2, 0.48, 0.18], False),
    "LeavesAutumn": ([0.78, 0.45, 0.15], False), "PineNeedles": ([0.12, 0.35, 0.2], False),
    "ConeOrange": ([1.0, 0.45, 0.05], False), "StripeWhite": ([0.96, 0.96, 0.96], False),
    "BarrierRed": ([0.85, 0.12, 0.1], False), "BarrierYellow": ([0.98, 0.78, 0.1], False),
    "BarrelBlue": ([0.15, 0.35, 0.75], False), "Wood": ([0.6, 0.45, 0.28], False),
    "LampMetal": ([0.3, 0.32, 0.35], False), "LampLight": ([1.0, 0.95, 0.75], True),
    "Tyre": ([0.08, 0.08, 0.09], False), "Rim": ([0.75, 0.76, 0.78], False),
    "Chrome": ([0.85, 0.86, 0.88], False), "Headlight": ([1.0, 1.0, 0.85], True),
    "Taillight": ([0.9, 0.05, 0.05], True), "Interior": ([0.15, 0.15, 0.17], False),
    "CarRed": ([0.8, 0.1, 0.1], False), "CarBlue": ([0.12, 0.3, 0.75], False),
    "CarWhite": ([0.92, 0.92, 0.92], False), "CarGreen": ([0.15, 0.55, 0.3], False),
    "CarBlack": ([0.1, 0.1, 0.12], False), "CarSilver": ([0.65, 0.67, 0.7], False),
    "TaxiYellow": ([0.98, 0.8, 0.1], False), "BusYellow": ([0.97, 0.72, 0.08], False),
    "TruckOrange": ([0.95, 0.5, 0.08], False), "PickupTeal": ([0.1, 0.55, 0.6], False),
    "FinishGreen": ([0.15, 0.85, 0.35], True), "FinishCheck": ([0.95, 0.95, 0.95], True),
    "SignalGrey": ([0.4, 0.4, 0.42], False),
    "Crane": ([0.98, 0.7, 0.05], False), "Container1": ([0.7, 0.2, 0.15], False),
    "Container2": ([0.15, 0.35, 0.6], False), "Container3": ([0.25, 0.55, 0.3], False),
    "Rock": ([0.48, 0.45, 0.42], False), "Dirt": ([0.5, 0.38, 0.25], False),
    "Fence": ([0.55, 0.55, 0.5], False), "Skid": ([0.05, 0.05, 0.05], False),
    "MenuBackdrop": ([0.12, 0.16, 0.24], True), "ShowroomFloor": ([0.3, 0.32, 0.36], False),
    "Spotlight": ([1.0, 0.98, 0.9], True),
}

# Sprites the HUD and menus show (files in resources/2D/... for the ones loaded by path).
SPRITES = [
    "Race Right", "Race Right1", "Break", "Break1", "Pause", "Camera", "Time Bar", "Time Frame",
    "Level Strip", "Help Banner", "Objective Bar", "Speedometer", "Panel", "Button Green",
    "Button Blue", "Button Red", "Lock", "Level Tile", "Arrow Left", "Arrow Right", "Free Cash",
    "Dialog", "Sound On", "Sound Off", "Tilt", "Steering Wheel", "Career", "Free Mode",
    "Complete Banner", "Time Up Banner", "Crash Banner", "Star", "Loading", "Logo", "Button Dark",
    "Needle", "Flash", "Turn Sign",
]


def write_materials():
    for name, (color, unlit) in MATERIALS.items():
        data = {"color": color + [1.0]}
        if unlit:
            data["unlit"] = True
        write_json(os.path.join(BUNDLE, "materials", name + ".json"), data)


# --------------------------------------------------------------------------------------------
# Vehicles. Each driveable vehicle is a rigid body on four wheel colliders with DriveScript;
# its visible body is a prefab of its own ("<Name> Body") so the shop shows the same model.

VEHICLES = {
    # name: body colour, size (width, length), wheel radius, wheelbase, track, mass, power, spring.
    # Toy proportions: fat wheels almost as tall as the body, standing outside it at the corners
    # (the track is the body's width plus a tyre). `push_radius` is the wheel the power was
    # first set for: the push at the road stays that of `power` on it.
    "Sedan": dict(color="CarRed", width=1.8, length=4.3, radius=0.87, wheelbase=2.6, track=2.3,
                  mass=1100, power=700, spring=35000, kind="car", push_radius=0.42),
    "Pickup": dict(color="PickupTeal", width=1.95, length=5.0, radius=0.93, wheelbase=3.1,
                   track=2.45, mass=1500, power=1000, spring=45000, kind="pickup", push_radius=0.46),
    "City Bus": dict(color="BusYellow", width=2.4, length=9.0, radius=1.04, wheelbase=5.6,
                     track=2.9, mass=4000, power=2600, spring=100000, kind="bus", push_radius=0.5),
    "Dump Truck": dict(color="TruckOrange", width=2.4, length=6.4, radius=1.2, wheelbase=3.9,
                       track=2.9, mass=3000, power=2200, spring=80000, kind="truck", push_radius=0.55),
}
TYRE = 0.46  # width of a tyre at the shop models' scale
SHOP_ORDER = ["Sedan", "Pickup", "City Bus", "Dump Truck"]
# The driven vehicles are the shop's models scaled by `scale`. The drive is cut at 50 rpm of a
# rear wheel (5.24 rad/s), so the wheel radius alone sets the pace: the fat wheels put every
# vehicle at 6.3-6.6 m/s (a 0.74 m wheel cruises at 3.9 m/s). The dump truck keeps its size and
# the height of its bed, since the excavator loads it from where it stands.
DRIVEN_SIZE = {"Sedan": 1.4, "Pickup": 1.35, "City Bus": 1.2, "Dump Truck": 1.0}
for _name, _k in DRIVEN_SIZE.items():
    VEHICLES[_name].update(scale=_k)
ROOF = {"car": 1.5, "pickup": 1.8, "bus": 2.9, "truck": 2.5}  # height of the bodies on a floor 0.9 push_radius up
FLOOR = 0.55  # the body's floor above the ground, in wheel radii: slung between the wheels
ENGINE_BOOST = 1.5  # the push at the road over `power` on `push_radius`: up to speed in 4 s
DAMPING_TIME = 2.5  # seconds: the wheels' damping slows a released vehicle by e in this time
WORLD = 1.3  # the levels' layouts (routes, road widths, traffic, stops) for the bigger vehicles


def body_parts(v, paint):
    """The visible body of a vehicle, from primitives, origin on the ground between the axles."""
    w, L, r = v["width"], v["length"], v["radius"]
    kind = v["kind"]
    parts = []
    floor = r * FLOOR if "push_radius" in v else r * 0.9
    if kind == "car":
        parts += [
            mesh("Chassis", "Cube", paint, (0, floor + 0.32, 0), (w, 0.62, L)),
            mesh("Cabin", "Cube", paint, (0, floor + 0.9, -0.25), (w * 0.88, 0.56, L * 0.5)),
            mesh("Windscreen", "Cube", "Glass", (0, floor + 0.9, L * 0.25 - 0.22), (w * 0.84, 0.48, 0.06),
                 rot=(-30, 0, 0)),
            mesh("Side Windows", "Cube", "Glass", (0, floor + 0.92, -0.25), (w * 0.9, 0.36, L * 0.44)),
            mesh("Rear Window", "Cube", "Glass", (0, floor + 0.9, -L * 0.25 - 0.27), (w * 0.84, 0.44, 0.06),
                 rot=(25, 0, 0)),
        ]
    elif kind == "pickup":
        parts += [
            mesh("Chassis", "Cube", paint, (0, floor + 0.38, 0), (w, 0.7, L)),
            mesh("Cabin", "Cube", paint, (0, floor + 1.05, 0.45), (w * 0.92, 0.7, 1.8)),
            mesh("Windscreen", "Cube", "Glass", (0, floor + 1.05, 1.36), (w * 0.86, 0.55, 0.06)),
            mesh("Side Windows", "Cube", "Glass", (0, floor + 1.1, 0.45), (w * 0.94, 0.4, 1.6)),
            mesh("Bed", "Cube", "Interior", (0, floor + 0.76, -1.35), (w * 0.9, 0.06, 2.1)),
            mesh("Bed Rail L", "Cube", paint, (-w * 0.46, floor + 0.9, -1.35), (0.08, 0.3, 2.1)),
            mesh("Bed Rail R", "Cube", paint, (w * 0.46, floor + 0.9, -1.35), (0.08, 0.3, 2.1)),
        ]
    elif kind == "bus":
        parts += [
            mesh("Chassis", "Cube", paint, (0, floor + 1.2, 0), (w, 2.4, L)),
            mesh("Window Band", "Cube", "Glass", (0, floor + 1.75, -0.2), (w + 0.02, 0.8, L * 0.86)),
            mesh("Windscreen", "Cube", "Glass", (0, floor + 1.5, L / 2 + 0.01), (w * 0.9, 1.3, 0.04)),
            mesh("Roof", "Cube", "CarWhite", (0, floor + 2.45, 0), (w * 0.96, 0.12, L * 0.98)),
            mesh("Door", "Cube", "Interior", (w / 2 + 0.01, floor + 1.05, L / 2 - 0.8), (0.04, 1.9, 1.1)),
            mesh("Destination Sign", "Cube", "WindowLit", (0, floor + 2.2, L / 2 + 0.02), (w * 0.6, 0.3, 0.04)),
        ]
    else:  # dump truck
        parts += [
            mesh("Chassis", "Cube", "CarBlack", (0, floor + 0.35, 0), (w * 0.8, 0.4, L)),
            mesh("Cab", "Cube", paint, (0, floor + 1.35, L / 2 - 0.9), (w, 1.6, 1.7)),
            mesh("Windscreen", "Cube", "Glass", (0, floor + 1.7, L / 2 - 0.04), (w * 0.86, 0.7, 0.06)),
            mesh("Tipper", "Cube", "SteelGrey", (0, floor + 1.3, -0.9), (w, 1.3, L - 2.2)),
            mesh("Tipper Top", "Cube", paint, (0, floor + 1.98, -0.9), (w + 0.06, 0.08, L - 2.16)),
            mesh("Exhaust", "Cylinder", "Chrome", (w / 2 - 0.1, floor + 2.3, L / 2 - 1.8), (0.12, 1.2, 0.12)),
        ]
    z_front, z_back = L / 2, -L / 2
    parts += [
        mesh("Headlight L", "Cube", "Headlight", (-w * 0.34, floor + 0.45, z_front + 0.01), (0.32, 0.16, 0.04)),
        mesh("Headlight R", "Cube", "Headlight", (w * 0.34, floor + 0.45, z_front + 0.01), (0.32, 0.16, 0.04)),
        mesh("Taillight L", "Cube", "Taillight", (-w * 0.38, floor + 0.5, z_back - 0.01), (0.26, 0.14, 0.04)),
        mesh("Taillight R", "Cube", "Taillight", (w * 0.38, floor + 0.5, z_back - 0.01), (0.26, 0.14, 0.04)),
        mesh("Bumper F", "Cube", "Chrome", (0, floor + 0.12, z_front + 0.04), (w * 0.96, 0.16, 0.12)),
        mesh("Bumper R", "Cube", "Chrome", (0, floor + 0.12, z_back - 0.04), (w * 0.96, 0.16, 0.12)),
    ]
    return parts


def wheel_model(name, r, width=0.32):
    """A wheel model that spins about its own x axis; the tyre's cylinder lies along x."""
    return obj(name, children=[
        mesh("Tyre", "Cylinder", "Tyre", scale=(2 * r, width, 2 * r), rot=(0, 0, 90)),
        mesh("Rim", "Cylinder", "Rim", scale=(1.2 * r, width + 0.02, 1.2 * r), rot=(0, 0, 90)),
    ])


def wheel_positions(v):
    hx, hz = v["track"] / 2, v["wheelbase"] / 2
    return {"FL": (-hx, hz), "FR": (hx, hz), "RL": (-hx, -hz), "RR": (hx, -hz)}


def body_prefab(name, v):
    """The model alone: body and wheels, no physics (used by the shop and inside the vehicle)."""
    r = v["radius"]
    kids = body_parts(v, v["color"])
    for key, (x, z) in wheel_positions(v).items():
        kids.append(obj(key + " Wheel", (x, r, z), children=[wheel_model("Model", r, TYRE)]))
    return obj(name + " Body", children=kids)


def vehicle_prefab(name, v):
    """The driven vehicle: the shop's model (body and wheels) scaled by `scale`, the physics at
    that size. The drive is cut at 50 rpm of a rear wheel, so the wheel radius sets the
    vehicle's pace."""
    k = v.get("scale", 1.0)
    r0 = v["radius"]
    r, w, L = r0 * k, (v["width"]) * k, v["length"] * k
    wp = wheel_positions(v)
    susp_top = r + 0.25 * k
    colliders = []
    for key, (x, z) in wp.items():
        colliders.append(obj("Collider " + key, (x * k, susp_top, z * k), comps=[
            {"type": "WheelCollider", "radius": round(r, 3), "suspensionDistance": round(0.3 * k, 3),
             "mass": round(25 * r / v["push_radius"]),  # a bigger wheel is a heavier one
             "wheelDampingRate": round(v["mass"] * r * r / (4 * DAMPING_TIME), 1),
             "suspensionSpring": {"spring": v["spring"], "damper": v["spring"] * 0.12}},
            {"type": "SkidSound", "skidMaterial": "Skid"}]))
    # Visible wheels: the front ones sit in steering pivots.
    models = []
    for key, (x, z) in wp.items():
        if key.startswith("F"):
            models.append(obj("Pivot " + key, (x, r0, z), children=[wheel_model("Wheel " + key, r0, TYRE)]))
        else:
            models.append(wheel_model("Wheel " + key, r0, TYRE))
            models[-1]["position"] = r3((x, r0, z))
    floor = FLOOR * r0 * k
    height0 = ROOF[v["kind"]] + FLOOR * r0 - 0.9 * v["push_radius"]
    height = height0 * k
    kids = [
        obj("Colliders", children=colliders),
        obj("Wheels", scale=(k, k, k), children=models),
        obj("Body", scale=(k, k, k), children=body_parts(v, v["color"])),
        obj("CameraTarget", (0, 1.0 * k, 0), tag="CameraTarget"),
        obj("Inside Camera", (-w * 0.22, height * 0.78, L * 0.18), active=False,
            comps=[{"type": "Camera", "fieldOfView": 70, "nearClipPlane": 0.1}]),
        obj("Arrow", (0, height + 1.2, 0), children=[
            mesh("Head", "Cube", "FinishGreen", (0, 0, 0.3), (0.5, 0.12, 0.5), rot=(0, 45, 0))]),
    ]
    wheels = ["Colliders/Collider FL", "Colliders/Collider FR", "Colliders/Collider RL",
              "Colliders/Collider RR", "Wheels/Pivot FL/Wheel FL", "Wheels/Pivot FR/Wheel FR",
              "Wheels/Wheel RL", "Wheels/Wheel RR", "Wheels/Pivot FL", "Wheels/Pivot FR"]
    comps = [
        {"type": "RigidBody", "mass": v["mass"], "angularDrag": 0.5, "drag": 0.05},
        # the body's box, from its floor up: low obstacles (a cone, a barrier) meet it
        box((w, height - floor, L), center=(0, floor + (height - floor) / 2, 0)),
        {"type": "AudioSource", "enabled": False, "clip": "Engine", "loop": True, "playOnAwake": True},
        {"type": "DriveScript", "wheels": [ref(p) for p in wheels],
         "enginePower": round(v["power"] * r / v["push_radius"] * ENGINE_BOOST), "centerOfMass": [0, 0.35, 0.1], "arrow": ref("Arrow")},
        {"type": "EdgeRecovery", "standHeight": LIFT + 0.15},
        {"type": "CrashContact"},
    ]
    # The root sits LIFT above the ground the wheels stand on, so the end-point ray down
    # from it starts above the ground and the pad.
    for kid in kids:
        p = kid.get("position", [0, 0, 0])
        kid["position"] = r3((p[0], p[1] - LIFT, p[2]))
    comps[1]["center"] = r3((0, floor + (height - floor) / 2 - LIFT, 0))
    comps[3]["centerOfMass"] = [0, round(0.35 * k - LIFT, 3), 0.1]
    return obj(name, comps=comps, children=kids, tag="Player")


# --------------------------------------------------------------------------------------------
# HUD and cameras of a level

LIFT = 0.6  # height of a vehicle's root above the ground under its wheels
HUD_CAM_POS = (0, 100, -10)
HUD_SIZE = 3.5


HUD_LAYER = 5  # the HUD's sprites: seen by the "Hud Camera" alone


def on_hud_layer(o):
    o["layer"] = HUD_LAYER
    for c in o.get("children", []):
        on_hud_layer(c)


def anchor(side):
    """Keeps a HUD piece at its distance from the left (-1) or right (1) screen edge."""
    return {"type": "HudAnchor", "hudCamera": ref("."), "side": side,
            "referenceHalfWidth": round(HUD_SIZE * 16 / 9, 4)}


def hud_prefab():
    z = 10
    hud_children = [
        # the pedals and buttons keep their distance from the screen's right edge
        sprite("Race", "Race Right", (5.1, -2.3, z), (1.1, 1.7, 1), extra=[anchor(1)]),
        sprite("Break", "Break", (3.7, -2.45, z), (1.1, 1.4, 1), extra=[anchor(1)]),
        sprite("Pause", "Pause", (5.7, 3.0, z), (0.7, 0.7, 1), extra=[anchor(1)]),
        sprite("Camera Button", "Camera", (4.7, 3.0, z), (0.7, 0.7, 1), extra=[anchor(1)]),
        obj("Time Frame", (0, 3.0, z + 0.05), comps=[{"type": "SpriteRenderer", "sprite": "Time Frame"}],
            scale=(3.3, 0.34, 1)),
        obj("Time Bar", (-1.6, 3.0, z), children=[
            obj("Fill", (1.6, 0, 0), scale=(3.2, 0.24, 1),
                comps=[{"type": "SpriteRenderer", "sprite": "Time Bar", "color": [0.2, 0.85, 0.3, 1]}])]),
        label("Seconds", "90", (2.4, 3.0, z)),
        # the lives left, with a red flash over the screen when one goes (LivesDisplay)
        label("Lives", "Lives 3", (-2.75, 3.0, z), (0.07, 0.07, 1), color=[1.0, 0.42, 0.36, 1]),
        sprite("Life Lost Flash", "Flash", (0, 0, z + 0.4), (14, 8, 1), collider=False, active=False,
               color=[0.9, 0.1, 0.05, 0.45]),
        obj("Outside View", comps=[anchor(-1)], children=[
            sprite("Speedometer", "Speedometer", (-5.2, 2.6, z), (1.2, 1.2, 1), collider=False),
            obj("Needle Pivot", (-5.2, 2.6, z - 0.02), (0, 0, 135), comps=[
                {"type": "SpeedNeedle", "label": ref("HUD/Outside View/Speed"), "fullScale": 30}], children=[
                sprite("Needle", "Needle", (0, 0.22, 0), (0.1, 0.5, 1), collider=False)]),
            label("Speed", "0 km/h", (-5.2, 1.78, z - 0.03), (0.04, 0.04, 1))]),
        obj("Steering", (-4.4, -1.9, z), comps=[
            {"type": "Rotation", "hcamera": ref("."), "touchRectTexture": "Steering Wheel",
             "texture_steering": "Steering Wheel"}]),
        # Banners slid out to x = -8 must leave the screen whole (half a 16:9 screen is 6.2
        # wide), so none is wider than 3.4.
        sprite("Level Strip", "Level Strip", (10, 2.1, z), (3.0, 0.8, 1), collider=False),
        obj("General Help", (10, -2.45, z), children=[
            sprite("Banner", "Help Banner", (0, 0, 0), (3.4, 1.6, 1), collider=False),
            label("Text", "Up key or right pedal: drive", (0, 0.42, -0.05), (0.03, 0.03, 1)),
            label("Text 1", "Down key or left pedal: reverse", (0, 0.1, -0.05), (0.03, 0.03, 1)),
            label("Text 2", "Left / Right keys or the wheel: steer", (0, -0.22, -0.05), (0.03, 0.03, 1)),
            label("Text 3", "Follow the arrow to the finish", (0, -0.52, -0.05), (0.028, 0.028, 1),
                  color=[0.96, 0.72, 0.0, 1])]),
        # The objective shows from the start (the start zone's exit slides it down, off the
        # screen); the level writes its own caption.
        obj("Objective", (0, 1.0, z), children=[
            sprite("Bar", "Objective Bar", (0, 0, 0), (3.4, 0.9, 1), collider=False),
            label("Caption", "Reach the finish within", (0, 0.17, -0.05), (0.03, 0.03, 1)),
            label("Time", " 90 Sec", (0, -0.19, -0.05), (0.045, 0.045, 1))]),
    ]
    pause_menu = obj("Pause Menu", (0, 0, z - 0.5), active=False, children=[
        sprite("Panel", "Panel", (0, 0, 0.2), (5, 4.6, 1), collider=False),
        label("Title", "Paused", (0, 1.7, 0), (0.12, 0.12, 1)),
        sprite("Resume", "Button Green", (0, 0.8, 0), (2.8, 0.8, 1),
               children=[label("Text", "Resume", (0, 0, -0.05), (0.03, 0.09, 1))]),
        sprite("Restart", "Button Blue", (0, -0.4, 0), (2.8, 0.8, 1),
               children=[label("Text", "Restart", (0, 0, -0.05), (0.03, 0.09, 1))]),
        sprite("Main Menu", "Button Red", (0, -1.6, 0), (2.8, 0.8, 1),
               children=[label("Text", "Main Menu", (0, 0, -0.05), (0.03, 0.09, 1))]),
    ])
    pause_menu["components"] = [{"type": "PauseMenuScript", "HudCamera": ref("."),
                                 "mainMenuButton": ref("Pause Menu/Main Menu"),
                                 "restartButton": ref("Pause Menu/Restart"),
                                 "resumeButton": ref("Pause Menu/Resume")}]
    hud = {
        "type": "HudCameraScript", "HudCamera": ref("."), "pauseButton": ref("HUD/Pause"),
        "cameraButton": ref("HUD/Camera Button"), "breakButton": ref("HUD/Break"),
        "race": ref("HUD/Race"), "timeBar": ref("HUD/Time Bar"), "lifesNumber": ref("HUD/Seconds"),
        "levelStrip": ref("HUD/Level Strip"), "objectiveDialog": ref("HUD/Objective"),
        "objectiveText": ref("HUD/Objective/Time"), "outsideView": ref("HUD/Outside View"),
        "pauseMenu": ref("Pause Menu"), "hudObj": ref("HUD"), "steering": ref("HUD/Steering"),
        "GeneralHelp": ref("HUD/General Help"), "mytime": 90.0, "lifes": 3, "earning": 200,
        "sirenClip": "Siren", "breakClip": "Brake", "busStartClip": "Bus Start",
        "busSoundClip": "Bus Engine", "crashSoundClip": "Crash", "ParkingClip": "Parking",
    }
    hud_root = obj("HUD", children=hud_children, comps=[
        {"type": "LivesDisplay", "label": ref("HUD/Lives"), "flash": ref("HUD/Life Lost Flash")}])
    on_hud_layer(hud_root)
    on_hud_layer(pause_menu)
    return obj("Hud Camera", HUD_CAM_POS, comps=[
        {"type": "Camera", "orthographic": True, "orthographicSize": HUD_SIZE, "depth": 1,
         "nearClipPlane": 0.1, "farClipPlane": 30, "clearFlags": "DepthOnly", "cullingMask": 1 << HUD_LAYER}, hud],
        children=[hud_root, pause_menu])


def follow_camera_prefab():
    return obj("Follow Camera", (0, 5, -12), tag="MainCamera", comps=[
        {"type": "Camera", "fieldOfView": 55, "farClipPlane": 600, "cullingMask": ~(1 << HUD_LAYER)},
        {"type": "SmoothFollowScript", "distance": 18, "height": 3.5}])


# --------------------------------------------------------------------------------------------
# Obstacles, goal and scenery prefabs


def hardle_prefab(name, parts, size, center):
    """An obstacle tagged "Hardle": solid, and a slightly larger trigger zone whose enter event
    the level wires to the HUD's consumeLife."""
    zone = [size[0] + 0.5, size[1] + 0.4, size[2] + 0.5]
    return obj(name, tag="Hardle", comps=[box(size, center)], children=parts + [
        obj("Crash Zone", comps=[box(zone, center, trigger=True),
                                 {"type": "TriggerEvents", "TriggerTags": ["Player"]}])])


def obstacle_prefabs():
    return {
        "Cone": hardle_prefab("Cone", [
            mesh("Base", "Cube", "ConeOrange", (0, 0.03, 0), (0.5, 0.06, 0.5)),
            mesh("Body", "Cylinder", "ConeOrange", (0, 0.41, 0), (0.3, 0.7, 0.3)),
            mesh("Stripe", "Cylinder", "StripeWhite", (0, 0.45, 0), (0.26, 0.08, 0.26)),
            mesh("Tip", "Sphere", "ConeOrange", (0, 0.76, 0), (0.14, 0.14, 0.14))],
            (0.5, 0.8, 0.5), (0, 0.4, 0)),
        "Barrier": hardle_prefab("Barrier", [
            mesh("Board", "Cube", "BarrierRed", (0, 0.75, 0), (2.4, 0.35, 0.12)),
            mesh("Stripe 1", "Cube", "StripeWhite", (-0.6, 0.75, -0.065), (0.35, 0.35, 0.02), rot=(0, 0, 40)),
            mesh("Stripe 2", "Cube", "StripeWhite", (0.6, 0.75, -0.065), (0.35, 0.35, 0.02), rot=(0, 0, 40)),
            mesh("Leg L", "Cube", "SteelGrey", (-1.0, 0.38, 0), (0.08, 0.76, 0.5)),
            mesh("Leg R", "Cube", "SteelGrey", (1.0, 0.38, 0), (0.08, 0.76, 0.5))],
            (2.4, 1.0, 0.5), (0, 0.5, 0)),
        "Jersey Barrier": hardle_prefab("Jersey Barrier", [
            mesh("Block", "Cube", "Concrete", (0, 0.4, 0), (3.0, 0.8, 0.6)),
            mesh("Band", "Cube", "BarrierYellow", (0, 0.62, 0), (3.02, 0.12, 0.62))],
            (3.0, 0.8, 0.6), (0, 0.4, 0)),
        "Barrel": hardle_prefab("Barrel", [
            mesh("Drum", "Cylinder", "BarrelBlue", (0, 0.45, 0), (0.6, 0.9, 0.6)),
            mesh("Ring", "Cylinder", "StripeWhite", (0, 0.6, 0), (0.62, 0.05, 0.62))],
            (0.6, 0.9, 0.6), (0, 0.45, 0)),
        "Road Closed": hardle_prefab("Road Closed", [
            mesh("Board", "Cube", "BarrierRed", (0, 0.9, 0), (8.0, 0.4, 0.15)),
            mesh("Stripe", "Cube", "StripeWhite", (0, 0.9, -0.08), (7.6, 0.12, 0.02)),
            mesh("Post L", "Cube", "SteelGrey", (-3.8, 0.5, 0), (0.12, 1.0, 0.12)),
            mesh("Post R", "Cube", "SteelGrey", (3.8, 0.5, 0), (0.12, 1.0, 0.12)),
            mesh("Lamp L", "Sphere", "ConeOrange", (-3.8, 1.2, 0), (0.2, 0.2, 0.2)),
            mesh("Lamp R", "Sphere", "ConeOrange", (3.8, 1.2, 0), (0.2, 0.2, 0.2))],
            (8.0, 1.2, 0.4), (0, 0.6, 0)),
        "Parked Truck": obj("Parked Truck", tag="Truck", comps=[box((2.4, 2.8, 6.4), (0, 1.5, 0))],
                            children=[place("Dump Truck Body", rot=(0, 0, 0)),
                                      obj("Crash Zone", comps=[box((2.9, 3.0, 6.9), (0, 1.5, 0), trigger=True),
                                                               {"type": "TriggerEvents", "TriggerTags": ["Player"]}])]),
    }


def endpoint_prefab():
    return obj("EndPoint", tag="EndPoint", comps=[box((10, 0.22, 8), (0, -0.09, 0))], children=[
        mesh("Pad", "Cube", "FinishGreen", (0, 0.015, 0), (10, 0.01, 8)),
        mesh("Check 1", "Cube", "FinishCheck", (-2.5, 0.022, 3.5), (2.5, 0.01, 1)),
        mesh("Check 2", "Cube", "FinishCheck", (2.5, 0.022, 3.5), (2.5, 0.01, 1)),
        mesh("Check 3", "Cube", "FinishCheck", (0, 0.022, 2.5), (2.5, 0.01, 1)),
        mesh("Post L", "Cylinder", "Chrome", (-5.6, 2.5, 0), (0.3, 5.0, 0.3)),
        mesh("Post R", "Cylinder", "Chrome", (5.6, 2.5, 0), (0.3, 5.0, 0.3)),
        mesh("Arch", "Cube", "FinishGreen", (0, 5.1, 0), (11.6, 0.8, 0.3)),
        mesh("Banner", "Cube", "FinishCheck", (0, 5.1, -0.16), (6, 0.5, 0.02)),
        # a tall mast with a chequered flag and a lamp: the finish is seen from afar
        mesh("Mast", "Cylinder", "Chrome", (5.6, 11, 0), (0.4, 12, 0.4)),
        mesh("Flag", "Cube", "FinishGreen", (2.6, 20.2, 0), (6, 3.6, 0.1)),
        mesh("Flag Check 1", "Cube", "FinishCheck", (1.1, 21.1, 0), (1.5, 0.9, 0.12)),
        mesh("Flag Check 2", "Cube", "FinishCheck", (4.1, 21.1, 0), (1.5, 0.9, 0.12)),
        mesh("Flag Check 3", "Cube", "FinishCheck", (2.6, 20.2, 0), (1.5, 0.9, 0.12)),
        mesh("Flag Check 4", "Cube", "FinishCheck", (1.1, 19.3, 0), (1.5, 0.9, 0.12)),
        mesh("Flag Check 5", "Cube", "FinishCheck", (4.1, 19.3, 0), (1.5, 0.9, 0.12)),
        mesh("Beacon", "Sphere", "LampLight", (5.6, 23.3, 0), (1.4, 1.4, 1.4)),
    ])


def scenery_prefabs():
    return {
        "Tree": obj("Tree", children=[
            mesh("Trunk", "Cylinder", "TreeTrunk", (0, 1.2, 0), (0.35, 2.4, 0.35)),
            mesh("Crown", "Sphere", "Leaves", (0, 3.2, 0), (2.6, 2.4, 2.6))]),
        "Pine": obj("Pine", children=[
            mesh("Trunk", "Cylinder", "TreeTrunk", (0, 1.0, 0), (0.3, 2.0, 0.3)),
            mesh("Lower", "Capsule", "PineNeedles", (0, 2.6, 0), (1.9, 1.5, 1.9)),
            mesh("Upper", "Capsule", "PineNeedles", (0, 4.3, 0), (1.1, 1.1, 1.1))]),
        "Lamp Post": obj("Lamp Post", children=[
            mesh("Pole", "Cylinder", "LampMetal", (0, 2.5, 0), (0.15, 5.0, 0.15)),
            mesh("Arm", "Cube", "LampMetal", (0.6, 4.9, 0), (1.3, 0.1, 0.1)),
            mesh("Light", "Cube", "LampLight", (1.15, 4.8, 0), (0.45, 0.12, 0.3))]),
        "Traffic Light": obj("Traffic Light", children=[
            mesh("Pole", "Cylinder", "LampMetal", (0, 1.6, 0), (0.14, 3.2, 0.14)),
            mesh("Head", "Cube", "CarBlack", (0, 3.5, 0), (0.4, 1.0, 0.3)),
            mesh("Red", "Sphere", "Taillight", (0, 3.8, 0.16), (0.2, 0.2, 0.06)),
            mesh("Green", "Sphere", "FinishGreen", (0, 3.2, 0.16), (0.2, 0.2, 0.06))]),
        "Rock": obj("Rock", children=[
            mesh("Stone", "Sphere", "Rock", (0, 0.4, 0), (1.8, 1.0, 1.4)),
            mesh("Stone 2", "Sphere", "Rock", (0.8, 0.3, 0.4), (0.9, 0.6, 0.8))]),
        "Container": obj("Container", children=[
            mesh("Box", "Cube", "Container1", (0, 1.3, 0), (2.5, 2.6, 6.1))]),
        "Crane": obj("Crane", children=[
            mesh("Tower", "Cube", "Crane", (0, 9, 0), (1.2, 18, 1.2)),
            mesh("Jib", "Cube", "Crane", (4, 18.3, 0), (16, 0.8, 0.8)),
            mesh("Counterweight", "Cube", "Concrete", (-3.5, 17.6, 0), (2, 1.5, 1.4))]),
    }


# --------------------------------------------------------------------------------------------
# Traffic: a car on a loop of waypoints, slowing at each "signal" trigger.

TRAFFIC_COLORS = ["CarBlue", "CarWhite", "CarGreen", "TaxiYellow", "CarSilver", "CarBlack"]
TRAFFIC_BODY = dict(color="CarBlue", width=1.75, length=4.1, radius=0.38, wheelbase=2.5,
                    track=1.5, kind="car")


def traffic_prefab():
    v = TRAFFIC_BODY
    kids = body_parts(v, "CarBlue")
    for key, (x, z) in wheel_positions(v).items():
        kids.append(obj(key + " Wheel", (x, v["radius"], z), children=[wheel_model("Model", v["radius"])]))
    # Tagged "Truck": the car behind brakes when its look-ahead sees this one.
    return obj("Traffic Car", tag="Truck", comps=[
        {"type": "RigidBody", "isKinematic": True, "useGravity": False, "mass": 1000},
        box((1.8, 1.3, 4.2), (0, 1.0, 0), trigger=True),
        {"type": "WayPointsScript", "speedLimit": 6, "accel": 0.6, "rotationDamping": 3},
        {"type": "TriggerEvents", "TriggerTags": ["Player"]},
    ], children=[obj("Body", children=kids)])


def bus_stop_prefab():
    return obj("Bus Stop", children=[
        mesh("Shelter Roof", "Cube", "SteelGrey", (0, 2.6, 0), (3.2, 0.1, 1.4)),
        mesh("Back", "Cube", "Glass", (0, 1.3, 0.65), (3.2, 2.4, 0.05)),
        mesh("Post L", "Cube", "SteelGrey", (-1.55, 1.3, -0.6), (0.08, 2.6, 0.08)),
        mesh("Post R", "Cube", "SteelGrey", (1.55, 1.3, -0.6), (0.08, 2.6, 0.08)),
        mesh("Bench", "Cube", "Wood", (0, 0.5, 0.35), (2.6, 0.08, 0.45)),
        mesh("Sign", "Cube", "BusYellow", (1.9, 2.4, -0.6), (0.5, 0.5, 0.05))])


# --------------------------------------------------------------------------------------------
# Level layouts. Points are the road's centre line in metres (x, z); the vehicle starts on the
# first point facing the second and the end point sits on the last. Obstacles: (kind, segment,
# distance along it in metres, offset to the right in metres [, yaw]). Traffic loops: lists of
# waypoints with the number of cars. Everything is hand-placed per level.

THEMES = {
    "yard": dict(ground="Concrete", road="AsphaltWorn", scenery="yard"),
    "suburb": dict(ground="Grass", road="Asphalt", scenery="suburb"),
    "city": dict(ground="Pavement", road="Asphalt", scenery="city"),
    "industrial": dict(ground="Gravel", road="AsphaltWorn", scenery="industrial"),
    "country": dict(ground="Grass", road="Asphalt", scenery="country"),
    "autumn": dict(ground="GrassDry", road="Asphalt", scenery="autumn"),
    "quarry": dict(ground="Dirt", road="Gravel", scenery="quarry"),
    "harbour": dict(ground="Concrete", road="Asphalt", scenery="harbour"),
    "desert": dict(ground="Sand", road="AsphaltWorn", scenery="desert"),
    "alpine": dict(ground="Snow", road="Asphalt", scenery="alpine"),
}

LEVELS = [
    # 0: the training yard: one straight run, pedals only.
    dict(title="Training Yard", theme="yard", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 95)],
         obstacles=[("Cone", 0, 20, -4.2), ("Cone", 0, 30, 4.2), ("Cone", 0, 40, -4.2),
                    ("Cone", 0, 50, 4.2), ("Cone", 0, 60, -4.2), ("Cone", 0, 70, 4.2)],
         traffic=[]),
    # 1: out of the cul-de-sac, one right turn onto the main road.
    dict(title="Morning Errand", theme="suburb", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 70), (65, 70)],
         obstacles=[("Barrel", 0, 35, 4.0), ("Cone", 1, 30, -4.0)],
         traffic=[dict(points=[(-20, 95), (90, 95), (90, 105), (-20, 105)], cars=1)]),
    # 2: left, then right around the park.
    dict(title="Park Loop", theme="suburb", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 50), (-55, 50), (-55, 105)],
         obstacles=[("Cone", 0, 25, 3.8), ("Cone", 0, 28, 3.8), ("Cone", 1, 20, -3.8),
                    ("Barrier", 2, 30, 3.8)],
         traffic=[dict(points=[(20, -10), (20, 80), (30, 80), (30, -10)], cars=1)]),
    # 3: an S-bend through the town centre.
    dict(title="Town Centre", theme="city", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 40), (45, 40), (45, 85), (10, 85), (10, 120)],
         obstacles=[("Barrier", 1, 22, -3.9), ("Cone", 2, 20, 3.8), ("Barrel", 3, 18, -3.8)],
         traffic=[dict(points=[(-25, -10), (-25, 130), (-15, 130), (-15, -10)], cars=2)]),
    # 4: a service road around the warehouses, doubling back.
    dict(title="Warehouse Row", theme="industrial", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 60), (55, 60), (55, 15), (100, 15)],
         obstacles=[("Barrel", 0, 30, -3.9), ("Barrel", 1, 28, 3.9), ("Jersey Barrier", 2, 20, 3.6, 90),
                    ("Cone", 3, 20, -3.8)],
         traffic=[dict(points=[(75, 40), (75, 100), (120, 100), (120, 40)], cars=1)],
         parked=[(30, 85, 90)]),
    # 5: country lanes with long sweeping bends.
    dict(title="Country Lanes", theme="country", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 55), (40, 95), (40, 160), (0, 200)],
         obstacles=[("Rock", 0, 30, 5.5), ("Barrel", 1, 25, -3.7), ("Cone", 2, 30, 3.8),
                    ("Cone", 2, 34, 3.8), ("Barrier", 3, 20, -3.8)],
         traffic=[dict(points=[(70, 20), (70, 180), (80, 180), (80, 20)], cars=2)]),
    # 6: zig-zag through the market streets.
    dict(title="Market Streets", theme="city", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 35), (35, 35), (35, 70), (0, 70), (0, 105), (35, 105), (35, 140)],
         obstacles=[("Barrier", 0, 18, 3.8), ("Cone", 1, 17, -3.8), ("Barrel", 2, 18, 3.8),
                    ("Cone", 3, 18, -3.8), ("Barrier", 4, 18, 3.8), ("Cone", 5, 17, -3.8)],
         traffic=[dict(points=[(-25, -5), (-25, 150), (-15, 150), (-15, -5)], cars=2),
                  dict(points=[(60, -5), (60, 150), (70, 150), (70, -5)], cars=1)]),
    # 7: the city bus line, stop to stop.
    dict(title="Bus Line 7", theme="city", vehicle="City Bus", width=12,
         route=[(0, 0), (0, 90), (80, 90), (80, 200)],
         obstacles=[("Barrier", 0, 50, -4.8), ("Cone", 1, 40, 4.8), ("Cone", 1, 44, 4.8),
                    ("Barrel", 2, 55, -4.8)],
         traffic=[dict(points=[(-30, -10), (-30, 210), (-20, 210), (-20, -10)], cars=2),
                  dict(points=[(110, 60), (110, 220), (120, 220), (120, 60)], cars=1)],
         bus_stops=[(0, 45, 1), (40, 90, 0), (80, 150, 1)]),
    # 8: the quarry haul road, winding down to the crusher.
    dict(title="Quarry Haul", theme="quarry", vehicle="Dump Truck", width=12,
         route=[(0, 0), (0, 60), (50, 110), (50, 170), (0, 220), (0, 265)],
         obstacles=[("Rock", 0, 35, 7.0), ("Barrel", 1, 30, -4.6), ("Jersey Barrier", 2, 30, 4.4, 90),
                    ("Rock", 3, 25, -7.0), ("Barrier", 4, 20, 4.6)],
         traffic=[],
         parked=[(25, 40, 0), (75, 200, 0)]),
    # 9: a long drive across the harbour between the container stacks.
    dict(title="Harbour Run", theme="harbour", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 80), (60, 80), (60, 150), (-10, 150), (-10, 230), (40, 230)],
         obstacles=[("Barrel", 0, 40, 3.8), ("Jersey Barrier", 1, 30, -3.5, 90), ("Cone", 2, 35, 3.8),
                    ("Barrier", 3, 35, -3.8), ("Barrel", 4, 40, 3.8), ("Cone", 5, 25, -3.8)],
         traffic=[dict(points=[(90, 20), (90, 200), (100, 200), (100, 20)], cars=2)],
         parked=[(30, 110, 90), (20, 190, 90)]),
    # 10: the ring road round the old town.
    dict(title="Ring Road", theme="autumn", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 60), (40, 100), (100, 100), (140, 60), (140, 0), (180, -40)],
         obstacles=[("Cone", 0, 30, -3.8), ("Barrel", 1, 28, 3.8), ("Barrier", 2, 30, -3.8),
                    ("Cone", 3, 28, 3.8), ("Barrel", 4, 30, -3.8)],
         traffic=[dict(points=[(50, 20), (90, 20), (90, 70), (50, 70)], cars=2)]),
    # 11: one life from here on: the mountain pass.
    dict(title="Mountain Pass", theme="alpine", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 50), (45, 95), (45, 140), (0, 185), (0, 230), (45, 275), (45, 320)],
         obstacles=[("Rock", 0, 25, 6.0), ("Barrier", 1, 30, -3.6), ("Cone", 2, 20, 3.6),
                    ("Barrier", 3, 30, 3.6), ("Rock", 4, 25, -6.0), ("Barrel", 5, 30, -3.6),
                    ("Cone", 6, 22, 3.6)],
         traffic=[dict(points=[(-30, 20), (-30, 300), (-20, 300), (-20, 20)], cars=2)]),
    # 12: desert highway with roadworks.
    dict(title="Desert Roadworks", theme="desert", vehicle="Dump Truck", width=12,
         route=[(0, 0), (0, 120), (70, 190), (70, 300), (150, 300)],
         obstacles=[("Jersey Barrier", 0, 40, 4.6, 0), ("Jersey Barrier", 0, 70, -4.6, 0), ("Cone", 1, 40, 4.4),
                    ("Cone", 1, 44, 4.4), ("Barrier", 2, 30, -4.4), ("Barrier", 2, 70, 4.4),
                    ("Barrel", 3, 40, -4.4)],
         traffic=[dict(points=[(-40, 20), (-40, 150), (-30, 150), (-30, 20)], cars=1),
                  dict(points=[(100, 200), (100, 270), (170, 270), (170, 200)], cars=2)],
         parked=[(-20, 60, 0)]),
    # 13: rush hour downtown, left and right between the blocks.
    dict(title="Rush Hour", theme="city", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 50), (-50, 50), (-50, 100), (0, 100), (0, 150), (50, 150), (50, 200),
                (0, 200), (0, 250)],
         obstacles=[("Barrier", 0, 25, 3.6), ("Cone", 1, 25, 3.6), ("Barrel", 2, 25, -3.6),
                    ("Barrier", 3, 25, 3.6), ("Cone", 4, 25, -3.6), ("Barrel", 5, 25, 3.6),
                    ("Barrier", 6, 25, -3.6), ("Cone", 7, 25, 3.6)],
         traffic=[dict(points=[(-80, -10), (-80, 260), (-70, 260), (-70, -10)], cars=2),
                  dict(points=[(25, 60), (25, 90), (70, 90), (70, 60)], cars=1),
                  dict(points=[(80, 120), (80, 260), (90, 260), (90, 120)], cars=2)]),
    # 14: the school bus run through the suburbs.
    dict(title="School Run", theme="suburb", vehicle="City Bus", width=12,
         route=[(0, 0), (0, 100), (90, 100), (90, 220), (-10, 220), (-10, 320)],
         obstacles=[("Cone", 0, 50, 4.6), ("Barrier", 1, 45, -4.6), ("Barrel", 2, 60, 4.6),
                    ("Barrier", 3, 50, 4.6), ("Cone", 4, 50, -4.6)],
         traffic=[dict(points=[(30, 20), (30, 80), (60, 80), (60, 20)], cars=1),
                  dict(points=[(30, 130), (30, 200), (65, 200), (65, 130)], cars=1),
                  dict(points=[(-40, 240), (-40, 330), (-30, 330), (-30, 240)], cars=1)],
         bus_stops=[(0, 60, 1), (50, 100, 0), (90, 170, 1), (30, 220, 2)]),
    # 15: the forest road after the storm: debris on both sides.
    dict(title="Storm Damage", theme="autumn", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 70), (50, 120), (50, 190), (100, 240), (100, 310), (50, 360)],
         obstacles=[("Barrel", 0, 25, 3.5), ("Barrier", 0, 50, -3.5), ("Rock", 1, 30, 5.5),
                    ("Cone", 2, 25, -3.5), ("Barrier", 2, 50, 3.5), ("Barrel", 3, 30, -3.5),
                    ("Cone", 4, 25, 3.5), ("Barrier", 4, 50, -3.5), ("Rock", 5, 30, -5.5)],
         traffic=[dict(points=[(-30, 10), (-30, 200), (-20, 200), (-20, 10)], cars=2),
                  dict(points=[(140, 200), (140, 360), (150, 360), (150, 200)], cars=1)]),
    # 16: the container terminal at night shift.
    dict(title="Container Terminal", theme="harbour", vehicle="Dump Truck", width=12,
         route=[(0, 0), (0, 90), (70, 90), (70, 170), (0, 170), (0, 260), (90, 260), (90, 340)],
         obstacles=[("Jersey Barrier", 0, 45, 4.3, 90), ("Barrel", 1, 35, -4.4), ("Barrier", 2, 40, 4.4),
                    ("Cone", 3, 35, -4.4), ("Jersey Barrier", 4, 45, 4.3, 90), ("Barrel", 5, 45, -4.4),
                    ("Barrier", 6, 40, 4.4)],
         traffic=[dict(points=[(25, 110), (25, 150), (50, 150), (50, 110)], cars=1),
                  dict(points=[(120, 200), (120, 350), (130, 350), (130, 200)], cars=2)],
         parked=[(35, 60, 90), (35, 200, 90), (45, 300, 90)]),
    # 17: the coast road, three hairpins.
    dict(title="Coast Road", theme="country", vehicle="Sedan", width=10,
         route=[(0, 0), (0, 80), (40, 80), (40, 0), (80, 0), (80, 80), (120, 80), (120, 0),
                (160, 0), (160, 60)],
         obstacles=[("Cone", 0, 40, 3.5), ("Barrier", 1, 20, -3.5), ("Barrel", 2, 40, 3.5),
                    ("Cone", 3, 20, 3.5), ("Barrier", 4, 40, -3.5), ("Barrel", 5, 20, -3.5),
                    ("Cone", 6, 40, 3.5), ("Barrier", 7, 20, 3.5)],
         traffic=[dict(points=[(-30, -20), (-30, 110), (190, 110), (190, -20)], cars=3)]),
    # 18: the airport perimeter, long and fast with a chicane.
    dict(title="Airport Perimeter", theme="desert", vehicle="Pickup", width=10,
         route=[(0, 0), (0, 150), (30, 180), (30, 220), (0, 250), (0, 330), (80, 410), (160, 410)],
         obstacles=[("Barrier", 0, 50, 3.5), ("Barrier", 0, 100, -3.5), ("Cone", 1, 20, 3.5),
                    ("Barrel", 2, 20, -3.5), ("Cone", 3, 20, 3.5), ("Barrier", 4, 40, -3.5),
                    ("Jersey Barrier", 5, 50, 3.9, 90), ("Barrel", 6, 40, 3.5)],
         traffic=[dict(points=[(40, 20), (40, 140), (50, 140), (50, 20)], cars=2),
                  dict(points=[(70, 300), (70, 360), (150, 360), (150, 300)], cars=2)]),
    # 19: the bus line across the whole city.
    dict(title="Night Bus", theme="city", vehicle="City Bus", width=12,
         route=[(0, 0), (0, 110), (100, 110), (100, 230), (0, 230), (0, 350), (100, 350)],
         obstacles=[("Barrier", 0, 55, 4.5), ("Cone", 1, 50, -4.5), ("Barrel", 2, 60, 4.5),
                    ("Barrier", 3, 50, -4.5), ("Cone", 4, 60, 4.5), ("Barrel", 5, 50, -4.5)],
         traffic=[dict(points=[(-30, -10), (-30, 370), (-20, 370), (-20, -10)], cars=3),
                  dict(points=[(30, 140), (30, 200), (70, 200), (70, 140)], cars=1),
                  dict(points=[(30, 260), (30, 320), (70, 320), (70, 260)], cars=1)],
         bus_stops=[(0, 60, 1), (50, 110, 0), (100, 170, 1), (50, 230, 2), (0, 290, 1)]),
    # 20: the grand tour: every kind of road, one life.
    dict(title="Grand Tour", theme="alpine", vehicle="Dump Truck", width=12,
         route=[(0, 0), (0, 90), (60, 150), (60, 230), (140, 230), (140, 320), (60, 400),
                (-20, 400), (-20, 470)],
         obstacles=[("Rock", 0, 45, 7.0), ("Barrier", 1, 40, -4.4), ("Cone", 2, 40, 4.4),
                    ("Barrel", 3, 40, -4.4), ("Jersey Barrier", 4, 45, 4.3, 90), ("Barrier", 5, 50, 4.4),
                    ("Cone", 6, 40, -4.4), ("Barrel", 7, 35, 4.4)],
         traffic=[dict(points=[(-40, 20), (-40, 380), (-30, 380), (-30, 20)], cars=2),
                  dict(points=[(90, 130), (90, 200), (170, 200), (170, 130)], cars=2),
                  dict(points=[(80, 260), (80, 300), (110, 300), (110, 260)], cars=1)],
         parked=[(100, 260, 0)]),
]

def scaled_layout(lv, k, road):
    """A level's layout with every length along the ground multiplied by k (the turns stay)
    and the road widths by `road`; offsets across the road go with the width."""
    def pt(p):
        return (round(p[0] * k, 2), round(p[1] * k, 2))
    out = dict(lv)
    out["route"] = [pt(p) for p in lv["route"]]
    out["width"] = round(lv["width"] * road, 2)
    out["obstacles"] = [(o[0], o[1], round(o[2] * k, 2), round(o[3] * road, 2)) + tuple(o[4:]) for o in lv["obstacles"]]
    out["traffic"] = [dict(t, points=[pt(p) for p in t["points"]]) for t in lv["traffic"]]
    if "parked" in lv:
        out["parked"] = [pt(p[:2]) + (p[2],) for p in lv["parked"]]
    if "bus_stops" in lv:
        out["bus_stops"] = [pt(p[:2]) + (p[2],) for p in lv["bus_stops"]]
    return out


# Each level's layout is stretched beyond WORLD so that the tuned keyboard drive takes a
# growing share of the time limit along the career: about 40 % in the first levels, 62 % in
# the last (tools/driving_drives.py prints each drive's time).
STRETCH = [1.6, 1.97, 1.9, 1.6, 1.6, 1.84, 1.82, 2.08, 2.08, 2.13, 2.66,
           3.33, 2.9, 2.88, 2.45, 2.88, 2.29, 2.61, 2.64, 2.02, 1.86]
LEVELS = [scaled_layout(lv, WORLD * STRETCH[n], WORLD) for n, lv in enumerate(LEVELS)]

# Time limit and lives of each level, as the HUD sets them.
TABLE = [(90, 5)] + [(150, 2)] * 4 + [(200, 2)] * 2 + [(250, 2), (300, 2), (350, 2), (400, 2)] + [(500, 1)] * 10


# --------------------------------------------------------------------------------------------
# Route geometry


def yaw_of(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def norm_angle(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


def seg_frame(a, b):
    """Unit direction and right-hand normal of a segment in the XZ plane (left-handed, Y up)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    L = math.hypot(dx, dz)
    d = (dx / L, dz / L)
    right = (d[1], -d[0])
    return d, right, L


def along(route, seg, dist, offset):
    a, b = route[seg], route[seg + 1]
    d, right, L = seg_frame(a, b)
    return (a[0] + d[0] * dist + right[0] * offset, a[1] + d[1] * dist + right[1] * offset)


def road_pieces(route, width, road_mat, lane=False):
    """Road segments along a polyline: surface, edge lines, kerbs and a dashed centre line;
    a traffic lane (lane=True) gets the surface and a solid yellow centre line only."""
    out = []
    for i in range(len(route) - 1):
        a, b = route[i], route[i + 1]
        d, right, L = seg_frame(a, b)
        yaw = yaw_of(a, b)
        mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
        kids = [mesh("Surface", "Cube", road_mat, (0, -0.03, 0), (width, 0.1, L))]
        if lane:
            kids.append(mesh("Centre Line", "Cube", "RoadLineYellow", (0, 0.022, 0), (0.15, 0.01, L)))
            out.append(obj("Road %d" % i, (mid[0], 0, mid[1]), (0, yaw, 0), children=kids))
            continue
        # Edge lines and kerbs along both sides: a white kerb with red blocks every 5 m, so
        # the stripes flick past and show the pace.
        for side, sx in (("L", -1), ("R", 1)):
            kids.append(mesh("Edge " + side, "Cube", "RoadLine", (sx * (width / 2 - 0.35), 0.022, 0), (0.15, 0.01, L)))
            kids.append(mesh("Kerb " + side, "Cube", "KerbWhite", (sx * (width / 2 + 0.15), 0.06, 0), (0.3, 0.12, L)))
            for k in range(int(L // 5)):
                kids.append(mesh("Kerb %s %d" % (side, k), "Cube", "KerbRed",
                                 (sx * (width / 2 + 0.15), 0.065, -L / 2 + 1.25 + k * 5), (0.32, 0.125, 2.5)))
        # Dashed centre line: 2 m dashes every 6 m.
        n = int(L // 6)
        for k in range(n):
            z = -L / 2 + 3 + k * 6
            kids.append(mesh("Dash %d" % k, "Cube", "RoadLine", (0, 0.022, z), (0.18, 0.01, 2)))
        out.append(obj("Road %d" % i, (mid[0], 0, mid[1]), (0, yaw, 0), children=kids))
    for i in range(1, len(route) - 1):
        p = route[i]
        out.append(mesh("Junction %d" % i, "Cylinder", road_mat, (p[0], -0.031, p[1]), (width, 0.05, width)))
    return out


def dist_to_route(p, route):
    best = 1e9
    for i in range(len(route) - 1):
        a, b = route[i], route[i + 1]
        d, right, L = seg_frame(a, b)
        t = max(0, min(L, (p[0] - a[0]) * d[0] + (p[1] - a[1]) * d[1]))
        q = (a[0] + d[0] * t, a[1] + d[1] * t)
        best = min(best, math.hypot(p[0] - q[0], p[1] - q[1]))
    return best


def dist_to_loops(p, loops):
    best = 1e9
    for loop in loops:
        pts = loop["points"] + [loop["points"][0]]
        best = min(best, dist_to_route(p, pts))
    return best


# --------------------------------------------------------------------------------------------
# Scenery by theme, placed along the route away from the road and the traffic loops.


def scenery(level_index, lv):
    theme = THEMES[lv["theme"]]["scenery"]
    big = theme in ("city", "suburb", "industrial", "harbour")
    route, width = lv["route"], lv["width"]
    loops = lv.get("traffic", [])
    items = []
    placed = []
    count = 0
    for i in range(len(route) - 1):
        a, b = route[i], route[i + 1]
        d, right, L = seg_frame(a, b)
        yaw = yaw_of(a, b)
        step = 14 if theme in ("city", "harbour", "industrial") else 11
        k = 0
        s = 6.0
        while s < L - 4:
            for side in (-1, 1):
                k += 1
                off = side * (width / 2 + (7.5 if theme in ("city", "harbour", "industrial") else 5.5 + (k % 3)))
                p = along(route, i, s, off)
                if dist_to_route(p, route) < width / 2 + 4 or dist_to_loops(p, loops) < 8:
                    continue
                # Buildings face the road: their local -z looks at it, their block stands
                # behind; the whole footprint keeps clear of every road.
                face = yaw + (90 if side > 0 else -90)
                if big and not footprint_clear(p, face, route, loops, width):
                    continue
                # Keep neighbours apart: where two stretches meet, their rows would overlap.
                if any(math.dist(p, q) < (13 if big else 4) for q in placed):
                    continue
                placed.append(p)
                name = "Scenery %d" % count
                count += 1
                items.append(scenery_item(theme, name, p, face, k + level_index))
            s += step
        # Street lights on the right-hand side in the towns.
        # None within 25 m of a corner, where a vehicle at speed cuts in over the kerb.
        if theme in ("city", "suburb", "harbour"):
            s = 10.0
            while s < L - 5:
                p = along(route, i, s, width / 2 + 1.2)
                near_corner = (i > 0 and s < 25) or (i < len(route) - 2 and s > L - 25)
                if dist_to_route(p, route) > width / 2 + 0.8 and not near_corner:
                    items.append(place("Lamp Post", "Lamp %d" % count, (p[0], 0, p[1]), (0, yaw - 90, 0)))
                    count += 1
                s += 30
    return items


def footprint_clear(p, face, route, loops, width):
    """Whether a building at p facing `face` (its block 12 m wide, up to 15 m deep behind its
    front) keeps clear of the route and the traffic lanes."""
    f = math.radians(face)
    fwd = (math.sin(f), math.cos(f))
    rgt = (math.cos(f), -math.sin(f))
    for lx in (-6, 0, 6):
        for lz in (-1, 7, 15):
            q = (p[0] + rgt[0] * lx + fwd[0] * lz, p[1] + rgt[1] * lx + fwd[1] * lz)
            if dist_to_route(q, route) < width / 2 + 1.5 or dist_to_loops(q, loops) < 5:
                return False
    return True


def scenery_item(theme, name, p, face, k):
    x, z = p
    if theme == "city":
        h = 8 + (k * 7) % 14
        mat = ["BrickRed", "PlasterCream", "PlasterBlue", "Concrete"][k % 4]
        return obj(name, (x, 0, z), (0, face, 0), children=[
            mesh("Block", "Cube", mat, (0, h / 2, 3), (9, h, 8)),
            mesh("Roof", "Cube", "RoofDark", (0, h + 0.15, 3), (9.2, 0.3, 8.2)),
            mesh("Windows", "Cube", "WindowLit" if k % 3 == 0 else "Glass", (0, h * 0.55, -1.02), (7, h * 0.6, 0.05)),
            mesh("Door", "Cube", "Interior", (0, 1.2, -1.03), (1.6, 2.4, 0.05))])
    if theme == "suburb":
        if k % 3 == 0:
            return place("Tree", name, (x, 0, z), (0, k * 37 % 360, 0))
        mat = ["PlasterCream", "PlasterBlue", "BrickRed"][k % 3]
        return obj(name, (x, 0, z), (0, face, 0), children=[
            mesh("House", "Cube", mat, (0, 1.8, 3), (7, 3.6, 6)),
            mesh("Roof", "Cube", "RoofDark", (0, 4.1, 3), (5.2, 5.2, 6.2), rot=(0, 0, 45)),
            mesh("Window", "Cube", "Glass", (1.8, 2.0, -0.02), (1.4, 1.1, 0.05)),
            mesh("Door", "Cube", "Wood", (-1.5, 1.1, -0.02), (1.0, 2.2, 0.05))])
    if theme == "industrial" or theme == "harbour":
        if theme == "harbour" and k % 2 == 0:
            c = place("Container", name, (x, 0, z), (0, face, 0))
            c["overrides"] = {"Box": {"MeshRenderer": {"materials": [["Container1", "Container2", "Container3"][k % 3]]}}}
            return c
        if k % 5 == 0:
            return place("Crane", name, (x, 0, z), (0, face, 0))
        return obj(name, (x, 0, z), (0, face, 0), children=[
            mesh("Shed", "Cube", "WarehouseGreen" if k % 2 else "SteelGrey", (0, 4, 5), (12, 8, 10)),
            mesh("Roof", "Cube", "RoofDark", (0, 8.2, 5), (12.4, 0.4, 10.4)),
            mesh("Gate", "Cube", "SteelGrey", (0, 2.5, -0.02), (5, 5, 0.05))])
    if theme == "quarry" or theme == "desert":
        return place("Rock", name, (x, 0, z), (0, k * 53 % 360, 0), scale=(1 + k % 3 * 0.5,) * 3)
    if theme == "alpine":
        return place("Pine", name, (x, 0, z), (0, k * 41 % 360, 0))
    if theme == "autumn":
        t = place("Tree", name, (x, 0, z), (0, k * 29 % 360, 0))
        if k % 2 == 0:
            t["overrides"] = {"Crown": {"MeshRenderer": {"materials": ["LeavesAutumn"]}}}
        return t
    if theme == "yard":
        if k % 2 == 0:
            return place("Container", name, (x, 0, z), (0, face, 0))
        return obj(name, (x, 0, z), (0, face, 0), children=[
            mesh("Tyre Stack", "Cylinder", "Tyre", (0, 0.6, 0), (1.2, 1.2, 1.2))])
    # country
    if k % 4 == 0:
        return obj(name, (x, 0, z), (0, face, 0), children=[
            mesh("Fence", "Cube", "Fence", (0, 0.6, 0), (8, 1.2, 0.1))])
    return place("Tree", name, (x, 0, z), (0, k * 31 % 360, 0))


# --------------------------------------------------------------------------------------------
# A level scene


def consume_life():
    return [call("Hud Camera", "HudCameraScript", "consumeLife")]


def vehicle_choice(vname):
    return obj("Vehicle Choice", comps=[{
        "type": "VehicleChoice", "vehicles": SHOP_ORDER, "levelVehicle": SHOP_ORDER.index(vname) + 1,
        "vehicle": ref("Player Vehicle"), "hud": ref("Hud Camera:HudCameraScript"),
        "steering": ref("Hud Camera/HUD/Steering:Rotation"), "follow": ref("Follow Camera:SmoothFollowScript")}])


def level_scene(n, lv):
    route, width = lv["route"], lv["width"]
    theme = THEMES[lv["theme"]]
    vname = lv["vehicle"]
    start_yaw = yaw_of(route[0], route[1])
    start = route[0]
    objects = []
    # Ground: one solid plane for the whole level.
    xs = [p[0] for p in route] + [p[0] for l in lv["traffic"] for p in l["points"]]
    zs = [p[1] for p in route] + [p[1] for l in lv["traffic"] for p in l["points"]]
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    sx, sz = max(xs) - min(xs) + 80, max(zs) - min(zs) + 80
    objects.append(obj("Ground", (cx, -0.5, cz), comps=[box((sx, 1, sz))], children=[
        mesh("Surface", "Cube", theme["ground"], (0, 0.44, 0), (sx, 0.1, sz))]))
    # The world's edges: a wall round the ground, so no vehicle drives off it.
    walls = []
    for name, pos, size in (("North", (cx, 1.5, cz + sz / 2), (sx + 2, 3, 1)), ("South", (cx, 1.5, cz - sz / 2), (sx + 2, 3, 1)),
                            ("East", (cx + sx / 2, 1.5, cz), (1, 3, sz + 2)), ("West", (cx - sx / 2, 1.5, cz), (1, 3, sz + 2))):
        walls.append(mesh("Wall " + name, "Cube", "Concrete", pos, size, extra=[box((1, 1, 1))]))
        walls.append(mesh("Wall Band " + name, "Cube", "BarrierYellow", (pos[0], 2.6, pos[2]),
                          (size[0] + 0.04, 0.3, size[2] + 0.04)))
    objects.append(obj("Edges", children=walls))
    if lv["theme"] == "harbour":
        objects.append(mesh("Sea", "Cube", "Water", (cx + sx / 2 + 60, -0.3, cz), (120, 0.1, sz)))
    objects.append(obj("Roads", children=road_pieces(route, width, theme["road"])))
    # The player's vehicle, the HUD and the follow camera; the vehicle picked in the shop
    # takes the placed one's place (and its edge recovery) before the HUD is created.
    objects.insert(0, vehicle_choice(vname))
    objects.append(place(vname, "Player Vehicle", (start[0], LIFT + 0.15, start[1]), (0, start_yaw, 0), overrides={
        ".": {"EdgeRecovery": {"checkpoints": ref("Construction/Checkpoints")}}}))
    objects.append(place("Follow Camera", "Follow Camera", overrides={".": {"SmoothFollowScript": {
        "followTargets": [ref("Player Vehicle/CameraTarget")]}}}))
    hud_over = {
        ".": {"HudCameraScript": {"Vehicels": [ref("Player Vehicle")], "OutSideCamera": ref("Follow Camera"),
                                  "InSideCameras": [ref("Player Vehicle/Inside Camera")]}},
        "HUD/Steering": {"Rotation": {"Vehicle1": ref("Player Vehicle")}},
        "HUD/Outside View/Needle Pivot": {"SpeedNeedle": {"vehicle": ref("Player Vehicle")}},
        "HUD/Objective/Caption": {"TextLabel": {"text": objective_caption(n, lv)}},
    }
    objects.append(place("Hud", "Hud Camera", overrides=hud_over))
    # Road closed behind the start.
    d, right, _ = seg_frame(route[0], route[1])
    back = (start[0] - d[0] * 6.5, start[1] - d[1] * 6.5)
    objects.append(place("Road Closed", "Start Barrier", (back[0], 0, back[1]), (0, start_yaw, 0),
                         overrides={"Crash Zone": {"TriggerEvents": {"OnTriggerEnterEvent": consume_life()}}}))
    # The objective bar slides away once the vehicle leaves the start.
    objects.append(obj("Start Zone", (start[0] + d[0] * 8, 1, start[1] + d[1] * 8), (0, start_yaw, 0), comps=[
        box((width, 2, 3), trigger=True),
        {"type": "TriggerEvents", "TriggerTags": ["Player"],
         "OnTriggerExitEvent": [call("Hud Camera", "HudCameraScript", "hideObjectiveBar")]}]))
    # The arrow over the vehicle shows the way out of the start; it goes once under way.
    off = min(25.0, math.dist(route[0], route[1]) * 0.5)
    objects.append(obj("Arrow Off", (start[0] + d[0] * off, 1, start[1] + d[1] * off), (0, start_yaw, 0),
                       tag="DisableArrow", comps=[box((width, 2, 2), trigger=True)]))
    if vname == "City Bus":
        # The bus start sound plays on the engine's audio source, which the vehicle enables
        # 1 s into the level: a moment after that.
        objects.append(obj("Bus Start", comps=[{"type": "EventTriggersDelay", "EnableDelay": 1.2, "OnEnableEvent": [
            call("Hud Camera", "HudCameraScript", "playBusStart")]}]))
    objects.append(obj("Turn Signs", children=turn_signs(route, width)))
    # Obstacles.
    obstacles = []
    for idx, o in enumerate(lv["obstacles"]):
        kind, seg, dist, off = o[:4]
        extra_yaw = o[4] if len(o) > 4 else 0
        p = along(route, seg, dist, off)
        yaw = yaw_of(route[seg], route[seg + 1]) + extra_yaw
        if kind == "Rock":
            obstacles.append(place("Rock", "Rock %d" % idx, (p[0], 0, p[1]), (0, yaw, 0)))
            continue
        obstacles.append(place(kind, "%s %d" % (kind, idx), (p[0], 0, p[1]), (0, yaw, 0),
                               overrides={"Crash Zone": {"TriggerEvents": {"OnTriggerEnterEvent": consume_life()}}}))
    for idx, (x, z, yaw) in enumerate(lv.get("parked", [])):
        obstacles.append(place("Parked Truck", "Parked Truck %d" % idx, (x, 0, z), (0, yaw, 0),
                               overrides={"Crash Zone": {"TriggerEvents": {"OnTriggerEnterEvent": consume_life()}}}))
    objects.append(obj("Obstacles", children=obstacles))
    # Bus stops beside the route: (segment, distance, side as index into left/right/...)
    stops = []
    for idx, (x, z, side) in enumerate(lv.get("bus_stops", [])):
        # x, z is a point on the route; the shelter stands beside the road.
        seg = nearest_segment(route, (x, z))
        d2, r2, _ = seg_frame(route[seg], route[seg + 1])
        sgn = 1 if side else -1
        p = (x + r2[0] * sgn * (width / 2 + 2.2), z + r2[1] * sgn * (width / 2 + 2.2))
        stops.append(place("Bus Stop", "Bus Stop %d" % idx, (p[0], 0, p[1]), (0, yaw_of(route[seg], route[seg + 1]) + (90 if sgn > 0 else -90), 0)))
    if stops:
        objects.append(obj("Bus Stops", children=stops))
    # Traffic loops with their waypoints and "signal" triggers.
    traffic = []
    for li, loop in enumerate(lv["traffic"]):
        pts = loop["points"]
        wps = [obj("WP %d" % k, (p[0], 0, p[1])) for k, p in enumerate(pts)]
        signals = [obj("Signal %d" % k, (p[0], 1, p[1]), tag="signal", comps=[box((3, 2, 3), trigger=True)])
                   for k, p in enumerate(pts)]
        lane = road_pieces(pts + [pts[0]], 7, theme["road"], lane=True)
        for piece in lane:
            piece["name"] = "Lane " + piece["name"]
        cars = []
        for c in range(loop["cars"]):
            # Cars start spread over the loop's sides, heading for the next corner.
            k = (c * len(pts)) // max(1, loop["cars"])
            a, b = pts[k], pts[(k + 1) % len(pts)]
            t = 0.35
            pos = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            car = place("Traffic Car", "Car %d" % c, (pos[0], 0, pos[1]), (0, yaw_of(a, b), 0), overrides={
                ".": {"WayPointsScript": {
                    "targetPoints": ref("Traffic/Loop %d/Waypoints" % li),
                    "waypoints": [ref("Traffic/Loop %d/Waypoints/WP %d" % (li, j)) for j in range(len(pts))],
                    "WPindexPointer": (k + 1) % len(pts)},
                    "TriggerEvents": {"OnTriggerEnterEvent": consume_life()}},
                "Body/Chassis": {"MeshRenderer": {"materials": [TRAFFIC_COLORS[(li * 3 + c + n) % len(TRAFFIC_COLORS)]]}},
                "Body/Cabin": {"MeshRenderer": {"materials": [TRAFFIC_COLORS[(li * 3 + c + n) % len(TRAFFIC_COLORS)]]}}})
            cars.append(car)
        traffic.append(obj("Loop %d" % li, children=[obj("Waypoints", children=wps),
                                                      obj("Signals", children=signals),
                                                      obj("Lanes", children=lane)] + cars))
    if traffic:
        objects.append(obj("Traffic", children=traffic))
    # Traffic lights on the outer side of the town corners.
    if lv["theme"] in ("city", "suburb", "harbour"):
        lights = []
        for i in range(1, len(route) - 1):
            d1, _, _ = seg_frame(route[i - 1], route[i])
            d2, _, _ = seg_frame(route[i], route[i + 1])
            out = (d1[0] - d2[0], d1[1] - d2[1])
            L = math.hypot(*out) or 1
            p = (route[i][0] + out[0] / L * (width / 2 + 2), route[i][1] + out[1] / L * (width / 2 + 2))
            lights.append(place("Traffic Light", "Light %d" % i, (p[0], 0, p[1]),
                                (0, yaw_of(route[i - 1], route[i]) + 180, 0)))
        objects.append(obj("Traffic Lights", children=lights))
    # The goal.
    end = route[-1]
    end_yaw = yaw_of(route[-2], route[-1])
    objects.append(obj("Goal", (end[0], 0, end[1]), (0, end_yaw, 0), children=goal_dressing(GOALS[n])))
    objects.append(place("EndPoint", "EndPoint", (end[0], 0, end[1]), (0, end_yaw, 0), tag="EndPoint",
                         children=[obj("Parking Zone", (0, 1, 0), comps=[
                             box((10, 2, 8), trigger=True),
                             {"type": "TriggerEvents", "TriggerTags": ["Player"],
                              "OnTriggerEnterEvent": [call("Hud Camera", "HudCameraScript", "playParkingSound")]}])]))
    objects.append(obj("Scenery", children=scenery(n, lv)))
    for o in objects:
        if o.get("name") in ("Scenery", "Goal", "Traffic Lights"):
            add_colliders(o)
    return {"name": "Level%d: %s" % (n, lv["title"]), "objects": objects}


SOLID = {"Block", "House", "Shed", "Garage", "Shop", "Warehouse", "Dock", "Barn", "Depot", "Crusher", "Hopper",
         "Lodge", "Tower", "Hangar", "Cabin 1", "Cabin 2", "Pillar L", "Pillar R", "Trunk", "Pole", "Stone", "Box",
         "Tyre Stack", "Fence"}


def add_colliders(o):
    """A box collider on every solid part of the scenery (its mesh's unit box, scaled with it),
    so buildings, trees and posts stop a vehicle."""
    if o.get("name") in SOLID and any(c.get("type") == "MeshFilter" for c in o.get("components", [])):
        if not any(c.get("type") == "BoxCollider" for c in o["components"]):
            o["components"].append(box((1, 1, 1)))
    for c in o.get("children", []):
        add_colliders(c)


def turn_signs(route, width):
    """A chevron board on the outer side of every corner, pointing the way the road turns,
    facing the vehicle that comes up to it."""
    signs = []
    for i in range(1, len(route) - 1):
        yaw_in = yaw_of(route[i - 1], route[i])
        theta = norm_angle(yaw_of(route[i], route[i + 1]) - yaw_in)
        d, right, _ = seg_frame(route[i - 1], route[i])
        p = (route[i][0] + d[0] * (width / 2 + 2.5), route[i][1] + d[1] * (width / 2 + 2.5))
        flip = 1 if theta > 0 else -1
        signs.append(obj("Turn Sign %d" % i, (p[0], 0, p[1]), (0, yaw_in + 180, 0), children=[
            mesh("Post L", "Cylinder", "LampMetal", (-1.6, 1.2, 0.05), (0.15, 2.4, 0.15), extra=[box((1, 1, 1))]),
            mesh("Post R", "Cylinder", "LampMetal", (1.6, 1.2, 0.05), (0.15, 2.4, 0.15), extra=[box((1, 1, 1))]),
            # the chevrons are symmetric top to bottom: half a turn about z points them left
            obj("Board", (0, 3.0, 0), (0, 180, 0 if flip > 0 else 180), (4.0, 2.0, 1),
                comps=[{"type": "SpriteRenderer", "sprite": "Turn Sign"}])]))
    return signs


def objective_caption(n, lv):
    goal = {"parking": "the car park", "dock": "the loading dock", "depot": "the depot", "gate": "the gate",
            "barn": "the farm", "crusher": "the crusher", "pier": "the pier", "summit": "the summit",
            "camp": "the site camp", "lodge": "the lodge", "lighthouse": "the lighthouse", "hangar": "the hangar",
            "garage": "the garage", "shop": "the shop"}[GOALS[n]]
    if n in (12, 16, 20):
        return "Load the truck, drive to %s in" % goal
    return "Drive to %s within" % goal


GOALS = ["garage", "shop", "gate", "parking", "dock", "barn", "parking", "depot", "crusher", "pier",
         "gate", "summit", "camp", "parking", "depot", "lodge", "dock", "lighthouse", "hangar", "depot",
         "camp"]


def goal_dressing(kind):
    """What stands at the end point, in the pad's frame (the pad faces +z, 10 x 8 m)."""
    if kind == "garage":
        return [mesh("Garage", "Cube", "SteelGrey", (0, 2.5, 9), (12, 5, 6)),
                mesh("Door", "Cube", "Interior", (0, 1.8, 5.98), (6, 3.6, 0.05)),
                mesh("Sign", "Cube", "TaxiYellow", (0, 4.4, 5.96), (5, 0.7, 0.05))]
    if kind == "shop":
        return [mesh("Shop", "Cube", "PlasterCream", (0, 2, 10), (14, 4, 7)),
                mesh("Awning", "Cube", "BarrierRed", (0, 3.2, 6.2), (12, 0.15, 1.6), rot=(-12, 0, 0)),
                mesh("Window", "Cube", "WindowLit", (0, 1.6, 6.47), (9, 1.8, 0.05))]
    if kind == "gate":
        return [mesh("Pillar L", "Cube", "BrickRed", (-6.5, 2.5, 4.5), (1.2, 5, 1.2)),
                mesh("Pillar R", "Cube", "BrickRed", (6.5, 2.5, 4.5), (1.2, 5, 1.2)),
                mesh("Lintel", "Cube", "BrickRed", (0, 5.4, 4.5), (14.2, 1, 1.2))]
    if kind == "parking":
        kids = [mesh("Bay Line %d" % i, "Cube", "RoadLine", (-9 + i * 3, 0.021, 6), (0.12, 0.01, 5)) for i in range(7)]
        kids += [place("Sedan Body", "Parked Car %d" % i, (-7.5 + i * 6, 0, 6), (0, 180, 0),
                       overrides={"Chassis": {"MeshRenderer": {"materials": [TRAFFIC_COLORS[i]]}},
                                  "Cabin": {"MeshRenderer": {"materials": [TRAFFIC_COLORS[i]]}}}) for i in range(3)]
        return kids
    if kind == "dock":
        return [mesh("Warehouse", "Cube", "WarehouseGreen", (0, 4, 12), (20, 8, 8)),
                mesh("Dock", "Cube", "Concrete", (0, 0.6, 7.5), (8, 1.2, 1.2)),
                mesh("Dock Door", "Cube", "SteelGrey", (0, 3, 7.97), (6, 4.5, 0.05))]
    if kind == "barn":
        return [mesh("Barn", "Cube", "BarrierRed", (0, 3, 11), (10, 6, 8)),
                mesh("Roof", "Cube", "RoofDark", (0, 6.3, 11), (6.4, 6.4, 8.2), rot=(0, 0, 45)),
                mesh("Hay 1", "Cylinder", "GrassDry", (7, 0.6, 6), (1.4, 1.2, 1.4), rot=(0, 0, 90)),
                mesh("Hay 2", "Cylinder", "GrassDry", (8.6, 0.6, 6), (1.4, 1.2, 1.4), rot=(0, 0, 90))]
    if kind == "depot":
        return [mesh("Depot", "Cube", "PlasterBlue", (0, 3.5, 12), (22, 7, 8)),
                mesh("Bay", "Cube", "Interior", (0, 2.6, 7.97), (12, 5, 0.05)),
                place("Bus Stop", "Depot Stop", (8, 0, 3), (0, -90, 0))]
    if kind == "crusher":
        return [mesh("Crusher", "Cube", "Crane", (0, 4, 11), (8, 8, 6)),
                mesh("Hopper", "Cube", "SteelGrey", (0, 8.8, 11), (6, 1.6, 5)),
                mesh("Conveyor", "Cube", "CarBlack", (9, 5, 11), (12, 0.5, 1.2), rot=(0, 0, 25)),
                mesh("Pile", "Sphere", "Gravel", (16, 1.5, 11), (7, 3, 6))]
    if kind == "pier":
        return [mesh("Pier", "Cube", "Wood", (0, 0.1, 12), (8, 0.2, 10)),
                mesh("Bollard L", "Cylinder", "CarBlack", (-3.5, 0.45, 16), (0.4, 0.7, 0.4)),
                mesh("Bollard R", "Cylinder", "CarBlack", (3.5, 0.45, 16), (0.4, 0.7, 0.4))]
    if kind == "summit":
        return [mesh("Mast", "Cylinder", "LampMetal", (5, 3, 5), (0.15, 6, 0.15)),
                mesh("Flag", "Cube", "BarrierRed", (5.8, 5.5, 5), (1.5, 0.9, 0.05)),
                place("Rock", "Summit Rock", (-8, 0, 7), scale=(3, 3, 3))]
    if kind == "camp":
        return [mesh("Cabin 1", "Cube", "PlasterCream", (-5, 1.4, 10), (6, 2.8, 2.6)),
                mesh("Cabin 2", "Cube", "PlasterCream", (2, 1.4, 10), (6, 2.8, 2.6)),
                place("Cone", "Camp Cone 1", (6.5, 0, 4)), place("Cone", "Camp Cone 2", (6.5, 0, 1))]
    if kind == "lodge":
        return [mesh("Lodge", "Cube", "Wood", (0, 2.2, 10), (12, 4.4, 7)),
                mesh("Roof", "Cube", "RoofDark", (0, 5, 10), (5, 5, 7.4), rot=(0, 0, 45)),
                place("Pine", "Lodge Pine", (9, 0, 9))]
    if kind == "lighthouse":
        return [mesh("Tower", "Cylinder", "StripeWhite", (8, 6, 9), (3, 12, 3)),
                mesh("Band", "Cylinder", "BarrierRed", (8, 8, 9), (3.05, 2, 3.05)),
                mesh("Lamp", "Sphere", "LampLight", (8, 12.8, 9), (2, 2, 2))]
    # hangar
    return [mesh("Hangar", "Cube", "SteelGrey", (0, 5, 16), (26, 10, 16)),
            mesh("Hangar Door", "Cube", "Interior", (0, 4, 7.97), (20, 8, 0.05)),
            mesh("Windsock", "Cube", "ConeOrange", (12, 6, 6), (1.6, 0.5, 0.5))]


def nearest_segment(route, p):
    best, bi = 1e9, 0
    for i in range(len(route) - 1):
        d = dist_to_route(p, route[i:i + 2])
        if d < best:
            best, bi = d, i
    return bi


# --------------------------------------------------------------------------------------------
# Menus, shop and result scene


def menu_camera(y=0.0, size=5.0):
    return obj("Main Camera", (0, y, -10), tag="MainCamera", comps=[
        {"type": "Camera", "orthographic": True, "orthographicSize": size, "nearClipPlane": 0.1, "farClipPlane": 60}])


def backdrop():
    return mesh("Backdrop", "Quad", "MenuBackdrop", (0, 0, 8), (40, 24, 1))


def ui_button(name, target, component, op, arg=None, children=None, active=None, r=None, spr=None,
              text=None, size=30):
    comps = []
    if spr is not None:
        comps.append(ui_image(spr, r))
    b = {"type": "Button", "onClick": [call(target, component, op, arg)]}
    if r is not None and spr is None:
        b["rect"] = r
    comps.append(b)
    if text is not None:
        children = (children or []) + [obj("Label", comps=[ui_text(text, size)])]
    return obj(name, comps=comps, children=children, active=active)


def dialog_clips(shown_y, hidden_y, z=0):
    """Animation clips of a panel: slide up into view, slide down out of it."""
    def clip(name, a, b):
        return {"name": name, "property": "localPosition",
                "keys": [{"time": 0, "value": [0, a, z]}, {"time": 0.5, "value": [0, b, z]}]}
    return {"type": "Animation", "clips": [clip("Dialog up", hidden_y, shown_y),
                                           clip("Dialog Down", shown_y, hidden_y),
                                           clip("Dialog", shown_y, hidden_y)]}


def with_anim(o, shown_y, hidden_y):
    z = o.get("position", [0, 0, 0])[2]
    o.setdefault("components", []).append(dialog_clips(shown_y, hidden_y, z))
    return o


def links_prefab():
    """The outside links of the driving mode, as settings in one place."""
    return obj("Links", comps=[{
        "type": "GameLinks",
        "StorePage": "https://store.vantrel.example/apps/vantrel",
        "MakerListing": "https://store.vantrel.example/developer/vantrel-games",
        "PrivacyPolicy": "https://vantrel.example/privacy",
        "OtherAppPage": "https://store.vantrel.example/apps/vantrel-road-rush",
        "SocialPage": "https://social.vantrel.example/vantrelgames"}])


HIDDEN_PANEL_Y = -720  # a canvas panel out of view: one reference screen height down


def main_menu():
    # The menu column on the left (anchored to the left edge), the showroom car on the right.
    left = (0, 0.5)
    buttons = obj("Buttons", children=[
        ui_button("Play", "Menu", "MainMenu", "PlayButton", r=rect(70, 380, 380, 96, left),
                  spr="Button Green", text="PLAY", size=46),
        ui_button("Career", "Menu", "MainMenu", "ModeSelectionButton", r=rect(70, 282, 380, 80, left),
                  spr="Button Blue", text="Career", size=34),
        ui_button("Settings", "Menu", "MainMenu", "settingButtonClick", r=rect(70, 192, 380, 72, left),
                  spr="Button Dark", text="Settings", size=30),
        ui_button("More Games", "Menu", "MainMenu", "MoreAppsButton", r=rect(70, 108, 184, 64, left),
                  spr="Button Dark", text="More Games", size=22),
        ui_button("Feedback", "Menu", "MainMenu", "FeedbackButton", r=rect(266, 108, 184, 64, left),
                  spr="Button Dark", text="Feedback", size=22),
    ])
    # The settings panel and the exit dialog wait a screen below the canvas and slide up
    # (their clips move them by canvas pixels).
    setting_panel = with_anim(obj("Setting Panel", (0, HIDDEN_PANEL_Y, 0), comps=[
        ui_image("Panel", rect(400, 150, 480, 420))], children=[
        obj("Content", children=[
            obj("Sound", comps=[ui_image("Sound On", rect(470, 330, 140, 140)),
                                {"type": "Button", "onClick": [call("Menu", "MainMenu", "soundButton")]}]),
            obj("Controls", comps=[ui_image("Steering Wheel", rect(670, 330, 140, 140)),
                                   {"type": "Button", "onClick": [call("Menu", "MainMenu", "tiltBtutton")]}],
                children=[obj("Music", comps=[ui_image("Button Blue", rect(470, 250, 340, 60)),
                                              ui_text("musicOff", 26),
                                              {"type": "Button", "onClick": [call("Menu", "MainMenu", "musicButton")]}])]),
        ]),
        obj("Title", comps=[ui_text("Settings", 40, rect(400, 490, 480, 64), color=[0.96, 0.72, 0.0, 1])]),
        ui_button("Close", "Menu", "MainMenu", "settiPanelCloseButton", r=rect(540, 172, 200, 58),
                  spr="Button Red", text="Close", size=26),
    ]), 0, HIDDEN_PANEL_Y)
    exit_dialog = with_anim(obj("Exit Dialog", (0, HIDDEN_PANEL_Y, 0), comps=[
        ui_image("Dialog", rect(380, 220, 520, 280))], children=[
        obj("Question", comps=[ui_text("Leave the game?", 36, rect(380, 390, 520, 70))]),
        ui_button("Yes", "Menu", "MainMenu", "ExitDialogYesButton", r=rect(440, 260, 180, 70),
                  spr="Button Green", text="Yes", size=30),
        ui_button("No", "Menu", "MainMenu", "ExitDialogNoButton", r=rect(660, 260, 180, 70),
                  spr="Button Red", text="No", size=30),
    ]), 0, HIDDEN_PANEL_Y)
    showroom = [
        mesh("Floor", "Cylinder", "ShowroomFloor", (2.5, -3.4, 2), (8, 0.2, 8), rot=(-14, 0, 0)),
        mesh("Floor Rim", "Cylinder", "BarrierYellow", (2.5, -3.5, 2.05), (8.3, 0.2, 8.3), rot=(-14, 0, 0)),
        place("Sedan Body", "Showcase", (2.5, -3.2, 2), (10, 140, 0)),
        mesh("Title Bar", "Cube", "TaxiYellow", (-4.4, 3.4, 1), (8.2, 1.3, 0.1)),
        label("Title", "VANTREL  Drive & Deliver", (-4.4, 3.4, 0.8), (0.1, 0.1, 1), color=[0.11, 0.14, 0.2, 1]),
    ]
    return {"name": "Main Menu (driving)", "objects": [
        obj("Menu", comps=[
            {"type": "AudioSource", "clip": "Menu Music", "loop": True, "playOnAwake": True, "volume": 0.2},
            {"type": "MainMenu", "Buttons": ref("Canvas/Buttons"), "exitDialog": ref("Canvas/Exit Dialog"),
             "settingButtton": ref("Canvas/Setting Panel/Content"), "settingPanel": ref("Canvas/Setting Panel"),
             "sprites": ["Sound On", "Sound Off", "Tilt", "Steering Wheel"]}]),
        menu_camera(), backdrop(), obj("Showroom", children=showroom), place("GameLinks"),
        obj("Canvas", comps=[{"type": "Canvas"}], children=[buttons, setting_panel, exit_dialog]),
    ]}


def mode_selection():
    return {"name": "Mode Selection", "objects": [
        obj("Modes", comps=[{"type": "ModeSelectionScript", "carrerButton": ref("Career"),
                             "freemodeButton": ref("Free Mode")}]),
        menu_camera(), backdrop(),
        label("Title", "Choose a mode", (0, 3.6, 0), (0.14, 0.14, 1)),
        sprite("Career", "Career", (-3.5, 0, 0), (5, 5, 1),
               children=[label("Text", "Career", (0, -0.4, -0.05), (0.03, 0.03, 1))]),
        sprite("Free Mode", "Free Mode", (3.5, 0, 0), (5, 5, 1),
               children=[label("Text", "Free Drive", (0, -0.4, -0.05), (0.03, 0.03, 1))]),
    ]}


PRICES = [0, 120, 300, 600]


def vehicle_selection():
    displays = []
    for i, name in enumerate(SHOP_ORDER):
        v = VEHICLES[name]
        scale = 1.0 if v["length"] < 6 else 0.6
        displays.append(obj(name, (0, -0.6, 0), active=(i == 0), children=[
            place(name + " Body", "Model", rot=(8, 150, 0), scale=(scale, scale, scale))]))
    def dlg(name, text, buttons):
        kids = [sprite("Frame", "Dialog", (0, 0, 0.1), (7, 3.2, 1), collider=False),
                label("Text", text, (0, 0.7, 0), (0.08, 0.08, 1))]
        kids += buttons
        # z = -6: in front of the showroom car and its turntable (the camera is at z = -10)
        return obj(name, (0, -9, -6), children=kids)
    objects = [
        obj("Shop", comps=[{
            "type": "VehicleSelection", "HudCamera": ref("Main Camera"),
            "leftButton": ref("Canvas/Left:Button"), "rightButton": ref("Canvas/Right:Button"),
            "next": ref("Canvas/Select:Button"), "back": ref("Canvas/Back:Button"),
            "freeCashButton": ref("Free Cash"), "freeCashDialog": ref("Free Cash Dialog"),
            "freeCashShowAddButton": ref("Free Cash Dialog/Watch"),
            "freeCashTimerText": ref("Free Cash/Countdown"), "freeCashTimer": ref("Free Cash Timer"),
            "totalEarningText": ref("Canvas/Cash:TextLabel"), "lockedImage": ref("Locked"),
            "cashDialog": ref("Cash Dialog"), "cashDialogButton": ref("Cash Dialog/Ok"),
            "unlockDialog": ref("Unlock Dialog"), "unlockDialogYesButton": ref("Unlock Dialog/Yes"),
            "unlockDialogNoButton": ref("Unlock Dialog/No"),
            "List": [ref("Vehicles/" + n) for n in SHOP_ORDER],
            "Vehicle2Price": PRICES[1], "Vehicle3Price": PRICES[2], "Vehicle4Price": PRICES[3],
            "selectedVehicle": 0}]),
        menu_camera(2.0), backdrop(),
        mesh("Turntable", "Cylinder", "ShowroomFloor", (0, -0.72, 2), (9, 0.2, 9), rot=(-14, 0, 0)),
        mesh("Turntable Rim", "Cylinder", "BarrierYellow", (0, -0.82, 2.05), (9.3, 0.2, 9.3), rot=(-14, 0, 0)),
        obj("Vehicles", children=displays),
        sprite("Locked", "Lock", (0, 2.4, -1), (1.6, 1.6, 1), collider=False, active=False),
        sprite("Free Cash", "Free Cash", (6.8, 5.4, 0), (2.6, 1.1, 1),
               children=[label("Countdown", " 600 Remaning To Watch Add", (0, -0.75, -0.05), (0.025, 0.06, 1))]),
        obj("Free Cash Timer", comps=[{"type": "Timer"}]),
        dlg("Free Cash Dialog", "Free cash is ready when the countdown ends", [
            sprite("Watch", "Button Green", (0, -0.8, -0.05), (2.6, 0.8, 1),
                   children=[label("Text", "Start again", (0, 0, -0.05), (0.03, 0.09, 1))])]),
        dlg("Cash Dialog", "Not enough cash for this vehicle", [
            sprite("Ok", "Button Blue", (0, -0.8, -0.05), (2.2, 0.8, 1),
                   children=[label("Text", "OK", (0, 0, -0.05), (0.03, 0.09, 1))])]),
        dlg("Unlock Dialog", "Buy this vehicle?", [
            sprite("Yes", "Button Green", (-1.6, -0.8, -0.05), (2.2, 0.8, 1),
                   children=[label("Text", "Buy", (0, 0, -0.05), (0.03, 0.09, 1))]),
            sprite("No", "Button Red", (1.6, -0.8, -0.05), (2.2, 0.8, 1),
                   children=[label("Text", "Not now", (0, 0, -0.05), (0.03, 0.09, 1))])]),
        obj("Canvas", comps=[{"type": "Canvas"}], children=[
            obj("Cash", comps=[ui_image("Button Dark", rect(24, 636, 280, 64, (0, 1))),
                               ui_text(" $ 0", 38, color=[0.98, 0.82, 0.2, 1])]),
            ui_button("Left", "Shop", "VehicleSelection", "LeftButton", r=rect(24, 290, 96, 150, (0, 0.5)),
                      spr="Arrow Left"),
            ui_button("Right", "Shop", "VehicleSelection", "RightButton", r=rect(1160, 290, 96, 150, (1, 0.5)),
                      spr="Arrow Right"),
            ui_button("Select", "Shop", "VehicleSelection", "SelectBUtton", r=rect(1006, 24, 250, 80, (1, 0)),
                      spr="Button Green", text="Select", size=34),
            ui_button("Back", "Shop", "VehicleSelection", "BackButton", r=rect(24, 24, 200, 80, (0, 0)),
                      spr="Button Red", text="Back", size=30),
        ]),
    ]
    # One price tag per vehicle, shown with its display.
    for i, name in enumerate(SHOP_ORDER):
        tag = "Owned" if PRICES[i] == 0 else " $ %d" % PRICES[i]
        displays[i]["children"].append(obj("Price Tag", (0, 4.4, -1), comps=[
            {"type": "PriceTag", "vehicle": i + 1, "price": PRICES[i],
             "label": ref("Vehicles/%s/Price Tag/Price" % name)}], children=[
            label("Price", tag, (0, 0, 0), (0.12, 0.12, 1)),
            label("Name", name, (0, 0.8, 0), (0.1, 0.1, 1))]))
    return {"name": "Vehicle Selection", "objects": objects}


def name_scale(title):
    """The label scale of a level tile's name: 0.05 up to 12 letters, smaller for longer names."""
    return round(min(0.05, 0.05 * 12 / max(1, len(title))), 4)


def level_selection():
    def tile(n, x, y):
        # Child 0 is the lock icon; the tile's picture is a child so the lock keeps its size.
        return obj("Level%d" % n, (x, y, 0), comps=[
            box((2.4, 2.0, 0.2)),
            {"type": "Button", "onClick": [call("Main Camera", "LevelSelection", "LoadLevel", "Level%d" % n)]},
            {"type": "LevelSelectionButton", "maincamera": ref("Main Camera")}],
            children=[sprite("Lock", "Lock", (0.75, 0.65, -0.1), (0.7, 0.7, 1), collider=False),
                      sprite("Tile", "Level Tile", (0, 0, 0.05), (2.4, 2.0, 1), collider=False),
                      label("Number", str(n), (0, 0.15, -0.05), (0.15, 0.15, 1)),
                      # long names shrink to keep clear of the tile's edges
                      label("Name", LEVELS[n]["title"], (0, -0.65, -0.05), (name_scale(LEVELS[n]["title"]),) * 2 + (1,))])
    xs = [-6, -3, 0, 3, 6]
    page1 = [tile(i + 1, xs[i % 5], 1.6 if i < 5 else -1.2) for i in range(10)]
    free = obj("Level0", (0, -3.7, 0), comps=[
        box((4.8, 0.9, 0.2)),
        {"type": "Button", "onClick": [call("Level0", "LevelSelectionButton", "GetName")]},
        {"type": "LevelSelectionButton", "maincamera": ref("Main Camera")}],
        children=[sprite("Tile", "Button Green", (0, 0, 0.05), (4.8, 0.9, 1), collider=False),
                  label("Text", "Free Drive: " + LEVELS[0]["title"], (0, 0, -0.05), (0.055, 0.055, 1))])
    page1.append(free)
    page2 = [tile(i + 11, xs[i % 5], 1.6 if i < 5 else -1.2) for i in range(10)]
    # The UI click of a level tile goes through its own LevelSelectionButton.
    for t in page1[:10] + page2:
        t["components"][1]["onClick"] = [call("Page %d/%s" % (1 if t in page1 else 2, t["name"]),
                                              "LevelSelectionButton", "GetName")]
    free["components"][1]["onClick"] = [call("Page 1/Level0", "LevelSelectionButton", "GetName")]
    cam = menu_camera()
    cam["components"].append({
        "type": "LevelSelection", "leftButton": ref("Left"), "rightButton": ref("Right"),
        "page1": ref("Page 1"), "page2": ref("Page 2"),
        "levelButton": [ref("Page 1/Level%d:Button" % n) for n in range(1, 11)] +
                       [ref("Page 2/Level%d:Button" % n) for n in range(11, 21)],
        "backButton": ref("Back"), "nextButton": ref("Play"), "loading": ref("Loading"),
        "lockDialog": ref("Lock Dialog"), "lockDialogOkButton": ref("Lock Dialog/Ok")})
    lock = with_anim(obj("Lock Dialog", (0, -9, -2), children=[
        sprite("Frame", "Dialog", (0, 0, 0.1), (7, 3.2, 1), collider=False),
        label("Text", "This level is still locked", (0, 0.7, 0), (0.08, 0.08, 1)),
        sprite("Ok", "Button Blue", (0, -0.8, -0.05), (2.2, 0.8, 1),
               children=[label("Text", "OK", (0, 0, -0.05), (0.03, 0.09, 1))])]), 0, -9)
    return {"name": "Level Selection (driving)", "objects": [
        cam, backdrop(),
        label("Title", "Select a level", (0, 4.2, 0), (0.12, 0.12, 1)),
        obj("Page 1", children=page1), obj("Page 2", children=page2, active=False),
        sprite("Left", "Arrow Left", (-8.2, 0.2, 0), (0.9, 1.4, 1)),
        sprite("Right", "Arrow Right", (8.2, 0.2, 0), (0.9, 1.4, 1)),
        sprite("Back", "Button Red", (-7.2, -4.1, 0), (2.4, 0.8, 1),
               children=[label("Text", "Back", (0, 0, -0.05), (0.03, 0.09, 1))]),
        sprite("Play", "Button Green", (7.2, -4.1, 0), (2.4, 0.8, 1),
               children=[label("Text", "Play", (0, 0, -0.05), (0.03, 0.09, 1))]),
        sprite("Loading", "Loading", (0, 0, -3), (6, 2, 1), collider=False, active=False),
        lock,
    ]}


def game_over():
    def panel(name, banner, title):
        return obj(name, (0, 4.2, 0.5), active=False, children=[
            sprite("Banner", banner, (0, 0, 0), (8, 1.6, 1), collider=False),
            label("Title", title, (0, 0, -0.05), (0.14, 0.14, 1))])
    def button(name, spr, x, text, active=None):
        return sprite(name, spr, (x, -1.6, 0), (2.6, 0.9, 1), active=active,
                      children=[label("Text", text, (0, 0, -0.05), (0.03, 0.09, 1))])
    return {"name": "Game Over", "objects": [
        obj("Result", comps=[{
            "type": "GameOver", "crash": ref("Crash"), "timeUp": ref("Time Up"),
            "levelComplete": ref("Level Complete"), "restartButton": ref("Restart"),
            "mainMenuButton": ref("Main Menu"), "nextButton": ref("Next"), "loading": ref("Loading"),
            "earningTxt": ref("Board/Earning"), "timeTxt": ref("Board/Time"), "levelTxt": ref("Board/Level"),
            "dialog": ref("Rate Dialog"), "dialogYesButton": ref("Rate Dialog/Yes"),
            "dialogNoButton": ref("Rate Dialog/No"), "dialogFacebookButton": ref("Rate Dialog/Share"),
            "levelCompleteClip": "Level Complete", "gameOverClip": "Game Over"}]),
        menu_camera(2.0), backdrop(), place("GameLinks"),
        panel("Level Complete", "Complete Banner", "Level Complete!"),
        panel("Time Up", "Time Up Banner", "Time Up"),
        panel("Crash", "Crash Banner", "Crashed"),
        obj("Board", (0, 1.4, 0.5), children=[
            sprite("Frame", "Panel", (0, 0, 0.1), (8, 3.4, 1), collider=False),
            label("Level Caption", "Level", (-2.4, 1.0, 0), (0.08, 0.08, 1)),
            label("Level", "0", (1.8, 1.0, 0), (0.1, 0.1, 1)),
            label("Time Caption", "Time left", (-2.4, 0, 0), (0.08, 0.08, 1)),
            label("Time", " 0 Sec", (1.8, 0, 0), (0.1, 0.1, 1)),
            label("Earning Caption", "Earnings", (-2.4, -1.0, 0), (0.08, 0.08, 1)),
            label("Earning", " $ 0", (1.8, -1.0, 0), (0.1, 0.1, 1))]),
        button("Restart", "Button Blue", -3.2, "Restart"),
        button("Main Menu", "Button Red", 0, "Main Menu"),
        button("Next", "Button Green", 3.2, "Next", active=False),
        sprite("Loading", "Loading", (0, 2, -3), (6, 2, 1), collider=False, active=False),
        # The rating dialog slides in to y = 0 beside the result, on the right, so the result
        # and its buttons stay in view (it takes the clicks that land on its card), and sits
        # below the picture at y = -5.
        obj("Rate Dialog", (0, -12, -2), children=[
            sprite("Frame", "Dialog", (6.65, 1.6, 0.1), (4.1, 5.4, 1)),
            label("Text", "Enjoying the ride?", (6.65, 3.6, 0), (0.06, 0.06, 1)),
            label("Text 2", "Rate us!", (6.65, 2.95, 0), (0.07, 0.07, 1)),
            sprite("Yes", "Button Green", (6.65, 2.0, -0.05), (2.6, 0.8, 1),
                   children=[label("Text", "Rate", (0, 0, -0.05), (0.03, 0.09, 1))]),
            sprite("Share", "Button Blue", (6.65, 1.0, -0.05), (2.6, 0.8, 1),
                   children=[label("Text", "Share", (0, 0, -0.05), (0.03, 0.09, 1))]),
            sprite("No", "Button Red", (6.65, 0.0, -0.05), (2.6, 0.8, 1),
                   children=[label("Text", "Later", (0, 0, -0.05), (0.03, 0.09, 1))]),
            label("Hint", "It helps us build more roads", (6.65, -0.75, 0), (0.035, 0.035, 1),
                  color=[0.72, 0.76, 0.84, 1], bold=False)]),
    ]}


# --------------------------------------------------------------------------------------------


def check_layouts():
    """Traffic keeps clear of the player's route, and obstacles leave the centre line free."""
    ok = True
    for n, lv in enumerate(LEVELS):
        route = lv["route"]
        for li, loop in enumerate(lv["traffic"]):
            pts = loop["points"] + [loop["points"][0]]
            gap = 1e9
            for i in range(len(pts) - 1):
                a, b = pts[i], pts[i + 1]
                L = math.dist(a, b)
                for k in range(int(L) + 1):
                    t = k / max(1, int(L))
                    p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
                    gap = min(gap, dist_to_route(p, route))
            if gap < lv["width"] / 2 + 8 * WORLD:
                print("level %d: traffic loop %d comes within %.1f m of the route" % (n, li, gap))
                ok = False
        for o in lv["obstacles"]:
            if abs(o[3]) < lv["width"] / 2 - 1.8 * WORLD and o[0] != "Rock":
                print("level %d: %s too close to the centre line" % (n, o[0]))
                ok = False
        for (x, z, yaw) in lv.get("parked", []):
            if dist_to_route((x, z), route) < lv["width"] / 2 + 6 * WORLD:
                print("level %d: parked truck at (%d, %d) too close to the route" % (n, x, z))
                ok = False
    return ok


def write_resources():
    """The pictures behaviours load by path: pedals (normal and pressed) and the level banners.
    Drawn with ImageMagick once; existing files are kept."""
    import shutil
    import subprocess
    if not shutil.which("convert"):
        print("ImageMagick's convert is missing: resources not drawn")
        return
    res = os.path.join(BUNDLE, "resources", "2D")
    pics = {
        "GamePlay/Race Right": ["-size", "96x160", "xc:#3a3f47", "-fill", "#9aa3ad", "-draw", "roundrectangle 8,8 88,152 12,12"],
        "GamePlay/Race Right1": ["-size", "96x160", "xc:#3a3f47", "-fill", "#43c76b", "-draw", "roundrectangle 8,14 88,152 12,12"],
        "GamePlay/Break": ["-size", "96x128", "xc:#3a3f47", "-fill", "#9aa3ad", "-draw", "roundrectangle 8,8 88,120 12,12"],
        "GamePlay/Break1": ["-size", "96x128", "xc:#3a3f47", "-fill", "#e0483a", "-draw", "roundrectangle 8,14 88,120 12,12"],
    }
    for n in range(len(LEVELS)):
        pics["LevelSelection/Levels Text/l%d" % n] = [
            "-size", "256x64", "xc:#f5b800", "-fill", "#1d2330", "-gravity", "center",
            "-font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "-pointsize", "34", "-annotate", "+0+0", "LEVEL %d" % n]
    for rel, args in pics.items():
        path = os.path.join(res, rel + ".png")
        if os.path.exists(path):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert"] + args + ["-strip", path], check=True)


FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def sprite_recipes():
    """ImageMagick drawings of the HUD's and menus' sprites (transparent where not drawn)."""
    def button(dark, light):
        return ["-size", "256x80", "xc:none", "-fill", dark, "-draw", "roundrectangle 0,0 255,79 20,20",
                "-fill", light, "-draw", "roundrectangle 4,4 251,73 17,17",
                "-fill", "#ffffff2e", "-draw", "roundrectangle 10,7 245,36 13,13"]

    def panel(w, h, fill="#141d31", edge="#f5b800", r=26, sw=6):
        return ["-size", "%dx%d" % (w, h), "xc:none", "-fill", fill, "-stroke", edge, "-strokewidth", str(sw),
                "-draw", "roundrectangle %d,%d %d,%d %d,%d" % (sw, sw, w - 1 - sw, h - 1 - sw, r, r)]

    def disc(extra, fill="#101828b0"):
        return ["-size", "128x128", "xc:none", "-fill", fill, "-stroke", "#ffffff", "-strokewidth", "5",
                "-draw", "circle 64,64 64,6", "-stroke", "none", "-fill", "#ffffff"] + extra

    def ribbon(dark, light, w=800, h=160):
        pts = "0,20 %d,20 %d,80 %d,140 0,140 40,80" % (w, w - 40, w)
        return ["-size", "%dx%d" % (w, h), "xc:none", "-fill", dark, "-draw", "polygon " + pts,
                "-fill", light, "-draw", "rectangle 60,30 %d,130" % (w - 61)]

    def pedal(w, h, edge, rib):
        ribs = []
        for y in range(22, h - 18, 16):
            ribs += ["-draw", "roundrectangle 18,%d %d,%d 4,4" % (y, w - 19, y + 7)]
        return ["-size", "%dx%d" % (w, h), "xc:none", "-fill", "#23272e", "-stroke", edge, "-strokewidth", "5",
                "-draw", "roundrectangle 4,4 %d,%d 14,14" % (w - 5, h - 5), "-stroke", "none", "-fill", rib] + ribs

    def ticks():
        out = []
        for k in range(11):
            a = math.radians(225 - k * 27)
            x0, y0 = 128 + 96 * math.cos(a), 128 - 96 * math.sin(a)
            x1, y1 = 128 + 114 * math.cos(a), 128 - 114 * math.sin(a)
            out += ["-draw", "line %.0f,%.0f %.0f,%.0f" % (x0, y0, x1, y1)]
        return out

    wheel = ["-size", "256x256", "xc:none", "-fill", "none", "-stroke", "#1b1d22", "-strokewidth", "30",
             "-draw", "circle 128,128 128,28", "-stroke", "#3a3f49", "-strokewidth", "8",
             "-draw", "circle 128,128 128,28", "-stroke", "#1b1d22", "-strokewidth", "22",
             "-draw", "line 40,128 216,128", "-draw", "line 128,128 128,220",
             "-stroke", "none", "-fill", "#2d3138", "-draw", "circle 128,128 128,90",
             "-fill", "#e0483a", "-draw", "rectangle 120,24 136,48",
             "-fill", "#c9ced6", "-draw", "circle 128,128 128,112"]
    return {
        "Button Green": button("#16722f", "#35b85a"),
        "Button Blue": button("#17477f", "#3479cc"),
        "Button Red": button("#84201a", "#d8443a"),
        "Button Dark": button("#0c1018", "#273044e8"),
        "Panel": panel(512, 460),
        "Dialog": panel(700, 320),
        "Help Banner": panel(640, 180, "#0b1220c8", "#f5b800", 22, 4),
        "Objective Bar": panel(512, 90, "#0b1220c8", "#f5b800", 18, 4),
        "Time Frame": panel(512, 64, "#0b1220b0", "#ffffff", 16, 4),
        "Time Bar": ["-size", "512x40", "xc:none", "-fill", "#ffffff", "-draw", "roundrectangle 0,0 511,39 12,12"],
        "Level Strip": panel(384, 96, "#f5b800", "#1d2330", 18, 5),
        "Loading": panel(600, 200) + ["-stroke", "none", "-fill", "#ffffff", "-font", FONT_BOLD,
                                      "-pointsize", "54", "-gravity", "center", "-annotate", "+0+0", "Loading..."],
        "Level Tile": panel(240, 200, "#24324ef0", "#f5b800", 22, 6) + [
            "-stroke", "none", "-fill", "#ffffff18", "-draw", "roundrectangle 14,14 225,90 14,14"],
        "Speedometer": ["-size", "256x256", "xc:none", "-fill", "#0b1220c0", "-stroke", "#ffffff", "-strokewidth", "6",
                        "-draw", "circle 128,128 128,8", "-strokewidth", "5"] + ticks() + [
                        "-stroke", "none", "-fill", "#ffffff", "-draw", "circle 128,128 128,116"],
        # the speedometer's needle, turned by SpeedNeedle about the dial's centre
        "Needle": ["-size", "24x128", "xc:none", "-fill", "#e0483a", "-draw", "polygon 12,0 22,127 2,127"],
        # the red flash over the screen when a life is lost
        "Flash": ["-size", "64x64", "xc:#ffffff"],
        # the chevron board at a corner, pointing right (flipped for a left turn)
        "Turn Sign": ["-size", "256x128", "xc:none", "-fill", "#f5b800", "-stroke", "#1d2330", "-strokewidth", "6",
                      "-draw", "roundrectangle 3,3 252,124 14,14", "-stroke", "none", "-fill", "#1d2330",
                      "-draw", "polygon 40,24 100,24 150,64 100,104 40,104 90,64",
                      "-draw", "polygon 130,24 190,24 240,64 190,104 130,104 180,64"],
        "Pause": disc(["-draw", "roundrectangle 42,36 58,92 4,4", "-draw", "roundrectangle 70,36 86,92 4,4"]),
        "Camera": disc(["-draw", "roundrectangle 28,46 100,92 8,8", "-draw", "rectangle 50,38 76,48",
                        "-fill", "#101828", "-draw", "circle 64,69 64,53", "-fill", "#ffffff", "-draw", "circle 64,69 64,60"]),
        "Lock": ["-size", "128x128", "xc:none", "-fill", "none", "-stroke", "#d9dde3", "-strokewidth", "12",
                 "-draw", "roundrectangle 38,14 90,76 24,24", "-stroke", "#5a4300", "-strokewidth", "4", "-fill", "#f5b800",
                 "-draw", "roundrectangle 22,56 106,120 12,12", "-stroke", "none", "-fill", "#5a4300",
                 "-draw", "circle 64,82 64,72", "-draw", "rectangle 60,84 68,106"],
        "Arrow Left": ["-size", "96x150", "xc:none", "-fill", "#0b1220b0", "-stroke", "#f5b800", "-strokewidth", "5",
                       "-draw", "roundrectangle 4,4 91,145 18,18", "-stroke", "none", "-fill", "#ffffff",
                       "-draw", "polygon 66,35 26,75 66,115"],
        "Arrow Right": ["-size", "96x150", "xc:none", "-fill", "#0b1220b0", "-stroke", "#f5b800", "-strokewidth", "5",
                        "-draw", "roundrectangle 4,4 91,145 18,18", "-stroke", "none", "-fill", "#ffffff",
                        "-draw", "polygon 30,35 70,75 30,115"],
        "Free Cash": button("#16722f", "#35b85a")[:2] + ["xc:none", "-fill", "#16722f", "-draw", "roundrectangle 0,0 255,79 20,20",
                     "-fill", "#35b85a", "-draw", "roundrectangle 4,4 251,73 17,17", "-fill", "#f5b800",
                     "-draw", "circle 40,40 40,14", "-fill", "#5a4300", "-font", FONT_BOLD, "-pointsize", "34",
                     "-annotate", "+29+52", "$", "-fill", "#ffffff", "-pointsize", "28", "-annotate", "+80+51", "FREE CASH"],
        "Sound On": disc(["-draw", "polygon 30,52 46,52 66,34 66,94 46,76 30,76", "-fill", "none", "-stroke", "#ffffff",
                          "-strokewidth", "6", "-draw", "arc 56,44 88,84 -50,50", "-draw", "arc 60,32 104,96 -50,50"], "#1f5fae"),
        "Sound Off": disc(["-draw", "polygon 30,52 46,52 66,34 66,94 46,76 30,76", "-stroke", "#ff6a5e",
                           "-strokewidth", "7", "-draw", "line 76,48 100,80", "-draw", "line 100,48 76,80"], "#59606c"),
        "Tilt": disc(["-draw", "polygon 44,30 84,22 96,94 56,102", "-fill", "#1f5fae", "-draw", "polygon 50,37 80,31 89,86 59,92"],
                     "#1f5fae"),
        "Steering Wheel": wheel,
        "Career": panel(500, 500, "#1d4f91f0", "#f5b800", 40, 10) + [
            "-stroke", "none", "-fill", "#f5b800", "-draw", "polygon 170,120 330,120 310,230 270,262 230,262 190,230",
            "-draw", "rectangle 238,262 262,320", "-draw", "roundrectangle 190,320 310,350 8,8",
            "-fill", "none", "-stroke", "#f5b800", "-strokewidth", "14", "-draw", "arc 130,130 200,210 90,270",
            "-draw", "arc 300,130 370,210 -90,90"],
        "Free Mode": panel(500, 500, "#2a7a3cf0", "#f5b800", 40, 10) + [
            "-stroke", "none", "-fill", "#3a3f47", "-draw", "polygon 210,90 290,90 420,380 80,380",
            "-fill", "#ffffff", "-draw", "polygon 246,110 254,110 258,150 242,150",
            "-draw", "polygon 240,180 260,180 266,240 234,240", "-draw", "polygon 230,280 270,280 278,360 222,360"],
        "Complete Banner": ribbon("#16722f", "#35b85a"),
        "Time Up Banner": ribbon("#9a5200", "#f08a12"),
        "Crash Banner": ribbon("#84201a", "#d8443a"),
        "Star": ["-size", "128x128", "xc:none", "-fill", "#f5b800", "-stroke", "#8a6500", "-strokewidth", "4",
                 "-draw", "polygon 64,6 80,46 122,46 88,72 100,116 64,90 28,116 40,72 6,46 48,46"],
        "Logo": panel(512, 128, "#f5b800", "#1d2330", 20, 6),
        # The pedals behaviours swap by path (resources/2D/GamePlay): at rest and pressed.
        "resources/2D/GamePlay/Race Right": pedal(96, 160, "#9aa3ad", "#5b636e"),
        "resources/2D/GamePlay/Race Right1": pedal(96, 160, "#43c76b", "#43c76b"),
        "resources/2D/GamePlay/Break": pedal(96, 128, "#9aa3ad", "#5b636e"),
        "resources/2D/GamePlay/Break1": pedal(96, 128, "#e0483a", "#e0483a"),
    }


def write_sprites():
    """Draws the sprites into textures/ (the pedals into resources/2D/GamePlay) when the recipe
    changed: a recipe's hash sits in textures/sprites.sum, so unchanged pictures stay as they are."""
    import hashlib
    import shutil
    import subprocess
    if not shutil.which("convert"):
        print("ImageMagick's convert is missing: sprites not drawn")
        return
    sums_path = os.path.join(BUNDLE, "textures", "sprites.sum")
    sums = {}
    if os.path.exists(sums_path):
        for line in open(sums_path):
            h, _, name = line.rstrip("\n").partition(" ")
            sums[name] = h
    recipes = sprite_recipes()
    for name in SPRITES:
        if name not in recipes and "resources/2D/GamePlay/" + name not in recipes and name not in ("Sound Off", "Tilt"):
            print("sprite %s has no recipe" % name)
    for name, args in sorted(recipes.items()):
        path = os.path.join(BUNDLE, name + ".png") if name.startswith("resources/") \
            else os.path.join(BUNDLE, "textures", name + ".png")
        h = hashlib.sha1(json.dumps(args).encode()).hexdigest()[:16]
        if sums.get(name) == h and os.path.exists(path):
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        subprocess.run(["convert"] + args + ["-depth", "8", "-strip", "PNG32:" + path], check=True)
        sums[name] = h
    with open(sums_path, "w") as f:
        for name in sorted(sums):
            f.write("%s %s\n" % (sums[name], name))


def main():
    if not check_layouts():
        sys.exit(1)
    write_materials()
    write_resources()
    write_sprites()
    prefabs = {"Hud": hud_prefab(), "Follow Camera": follow_camera_prefab(), "EndPoint": endpoint_prefab(),
               "Traffic Car": traffic_prefab(), "Bus Stop": bus_stop_prefab(), "GameLinks": links_prefab()}
    prefabs.update(obstacle_prefabs())
    scenery_parts = scenery_prefabs()
    for part in scenery_parts.values():
        add_colliders(part)  # trees, posts, rocks, containers and cranes stop a vehicle
    prefabs.update(scenery_parts)
    for name, v in VEHICLES.items():
        prefabs[name] = vehicle_prefab(name, v)
        prefabs[name + " Body"] = body_prefab(name, v)
    for name, p in prefabs.items():
        write_json(os.path.join(BUNDLE, "prefabs", name + ".json"), p)
    write_json(os.path.join(BUNDLE, "Main Menu.json"), main_menu())
    write_json(os.path.join(BUNDLE, "Mode Selection.json"), mode_selection())
    write_json(os.path.join(BUNDLE, "Vehicle Selection.json"), vehicle_selection())
    write_json(os.path.join(BUNDLE, "Level Selection.json"), level_selection())
    write_json(os.path.join(BUNDLE, "Game Over.json"), game_over())
    for n, lv in enumerate(LEVELS):
        write_json(os.path.join(BUNDLE, "Level%d.json" % n), level_scene(n, lv))
    print("wrote %d levels, %d prefabs, %d materials" % (len(LEVELS), len(prefabs), len(MATERIALS)))


if __name__ == "__main__":
    main()
