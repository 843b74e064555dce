#!/usr/bin/env python3
"""Adds the construction tasks to the driving levels "Level2" ... "Level20".

Run it after tools/driving_content.py (which writes the levels): it reads each level file,
drops what an earlier run added (the root object "Construction" and the vehicle's "Pointer"
and "Drum" children) and writes them again from the level's route:

- every level (0 and 1 too): checkpoints across the road at the middle of each stretch (`NextPosition`
  triggers) and a pointer over the vehicle that faces the next one (`FollowTarget`);
- from level 6: brick piles on the road (tag "Bricks Collider") that the vehicle's drum
  trigger flattens (`CollisionWithBrick` on "Player Vehicle/Drum"); once every pile is
  flattened the finished stretch of road appears over them;
- the dump truck's levels (12, 16, 20): the excavator beside the start, its soil heap and the
  truck's loading bay: dig, load, then haul; their end point appears once the truck is loaded;
- levels 15 and 18: tar carried to a road repair with the excavator beside it.

Everything it adds is a trigger, so the drives and the time limits of the levels stay as
they are: the level still ends at its end point (on the dump truck's levels, after loading).
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import driving_content  # noqa: E402  (the levels' routes)

BUNDLE = os.path.join(HERE, "..", "content", "driving")
FIRST, LAST = 0, 20
BRICKS_FROM = 6
HAUL = (12, 16, 20)  # the dump truck's levels: dig, load and haul first
TAR = (15, 18)  # tar carried to a repair on the route; their vehicles have no part named "Cab"
# The pointer floats a little over the vehicle's roof (heights above the vehicle's origin).


def pointer_height(vehicle):
    """A little over the roof of the driven vehicle (heights above its root)."""
    v = driving_content.VEHICLES[vehicle]
    k, wx = v.get("scale", 1), v.get("wheel_scale", 1)
    roof = (driving_content.ROOF[v["kind"]] + v["radius"] * (wx - 1)) * k - driving_content.LIFT
    return round(roof + 0.8, 2)


def drum_size(vehicle):
    v = driving_content.VEHICLES[vehicle]
    k = v.get("scale", 1)
    return [round(v["width"] * k, 2), 1.0, round(v["length"] * k + 1.0, 2)]


KEYS = {"Left Button": "J", "Right Button": "L", "Up Button": "I", "Down Button": "K"}


def cube(name, pos, scale, material, rot=None, active=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                        {"type": "MeshRenderer", "materials": [material]}]}
    if rot:
        o["rotation"] = rot
    if active is not None:
        o["active"] = active
    return o


def haul(route, vehicle, hud, objects):
    """The excavator beside the truck's start, its soil heap in front of it and the truck on
    its right: the player digs (the Down control), lifts, slews right over the truck's bed
    and the load lands in it (CollisionWithTruck): the objective bar, the route's
    checkpoints, the end point and the load in the bed appear."""
    (x0, z0), (x1, z1) = route[0], route[1]
    length = math.hypot(x1 - x0, z1 - z0)
    f = ((x1 - x0) / length, (z1 - z0) / length)
    r = (f[1], -f[0])  # the truck's right, a quarter turn clockwise seen from above
    bed = (x0 - f[0] * 1.2, z0 - f[1] * 1.2)
    ex = (bed[0] + r[0] * 5.1 - f[0] * 0.35, bed[1] + r[1] * 5.1 - f[1] * 0.35)
    heap = (ex[0] - f[0] * 4.5, ex[1] - f[1] * 4.5)
    turn = yaw((x0, z0), (x1, z1))
    site = "Construction/Dig Site"
    joint = site + "/Excavator/crane_4 new/Cab"
    arm = {"Boom": {"ref": joint + "/Boom"}, "dipper": {"ref": joint + "/Boom/Dipper"},
           "bucket": {"ref": joint + "/Boom/Dipper/Bucket"}}
    sound = {"ref": site + "/Excvator Controls Sound"}
    dig = {"name": "Dig Site", "children": [
        {"name": "Excavator", "prefab": "Excavator", "position": [round(ex[0], 2), 0.0, round(ex[1], 2)],
         "rotation": [0, round(turn + 180, 2), 0],
         "overrides": {"crane_4 new": {"BoxCollider": {"isTrigger": False}}}},
        {"name": "Excvator Controls Sound", "active": False,
         "components": [{"type": "AudioSource", "clip": "Hydraulics", "loop": True, "volume": 0.6}]},
        {"name": "Soil", "prefab": "Soil Heap", "position": [round(heap[0], 2), -0.3, round(heap[1], 2)],
         "scale": [0.9, 0.8, 0.9]},
        {"name": "Dig Zone", "tag": "MudLarge", "position": [round(heap[0], 2), -0.3, round(heap[1], 2)],
         "rotation": [0, turn, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.6, 3.2]}]},
        cube("Load Here", [round(bed[0], 2), 3.2, round(bed[1], 2)], [2.4, 0.05, 3.2], "Path Line", rot=[0, turn, 0]),
    ]}
    # The level's end point is not there until the truck is loaded: the vehicle cannot
    # finish on ground that is not there, so the load has to come first.
    end = next(o for o in objects if o.get("name") == "EndPoint")
    end["active"] = False
    vehicle["children"].append({"name": "Loading Bay", "position": [0, 2.0, -1.2], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [3.2, 3.6, 4.2]},
        {"type": "CollisionWithTruck", "collider": {"ref": site + "/Load Here"},
         "endPoint": {"ref": "EndPoint"}, "Luggage": {"ref": "Player Vehicle/Load"},
         "path": {"ref": "Construction/Checkpoints"}},
        # the excavator's work is done once the load is in: its controls leave the HUD and
        # its hydraulics stop (a control hidden while held would not stop them itself)
        {"type": "TriggerEvents", "TriggerTags": ["Bricks Collider"], "OnTriggerEnterEvent": [
            {"target": target, "component": "GameObject", "op": "SetActive", "arg": False}
            for target in ["Hud Camera/" + name for name in KEYS] + [site + "/Excvator Controls Sound"]]}]})
    vehicle["children"].append({"name": "Load", "prefab": "Soil Heap", "active": False,
                                "position": [0, 1.1, -1.3], "scale": [0.5, 0.45, 0.6]})
    controls(hud, joint, arm, sound)
    return dig


def controls(hud, joint, arm, sound):
    """The four controls, seen by the HUD camera: children of it at the right of the screen."""
    hud.setdefault("children", [])
    layout = {"Left Button": ([3.8, 0.6, 10], "CabRotation", {"cab": {"ref": joint}}, "◀"),
              "Right Button": ([5.2, 0.6, 10], "CabRotation1", {"cab": {"ref": joint}}, "▶"),
              "Up Button": ([4.5, 1.3, 10], "BoomRotation", arm, "▲"),
              "Down Button": ([4.5, -0.1, 10], "BucketRotation", arm, "▼")}
    for name, (pos, kind, fields, label) in layout.items():
        control = dict({"type": kind, "cmra": {"ref": "Hud Camera:Camera"}, "ExcavatorSound": sound,
                        "key": KEYS[name]}, **fields)
        # content/driving/prefabs/Arm Control.json: the key cap, its collider and its label
        # kept at their distance from the screen's right edge, as the pedals are
        edge = {"type": "HudAnchor", "hudCamera": {"ref": "Hud Camera:Camera"}, "side": 1,
                "referenceHalfWidth": round(3.5 * 16 / 9, 4)}
        hud["children"].append({"name": name, "prefab": "Arm Control", "position": pos, "components": [control, edge],
                                "overrides": {"Label": {"TextLabel": {"text": label}}}})


def tar(route, width, vehicle, hud):
    """A road repair halfway along the second stretch: the excavator stands beside it with its
    controls on the HUD, the vehicle carries tar (a trigger tagged "tar"). Driving through the
    repair dumps it (TarCollision): the patch of tar and the third bay of "Parkings" show, the
    excavator is freed and packed up (its controls and sound go, the arm in its transport
    pose) and the follow camera takes its far view."""
    a, b = route[1], route[2]
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    f = ((b[0] - a[0]) / length, (b[1] - a[1]) / length)
    r = (f[1], -f[0])
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    turn = yaw(a, b)
    side = width / 2 + 4.5
    ex = (mid[0] + r[0] * side, mid[1] + r[1] * side)
    site = "Construction/Repair"
    joint = site + "/Excavator/crane_4 new/Cab"
    arm = {"Boom": {"ref": joint + "/Boom"}, "dipper": {"ref": joint + "/Boom/Dipper"},
           "bucket": {"ref": joint + "/Boom/Dipper/Bucket"}}
    sound = {"ref": site + "/Excvator Controls Sound"}
    bays = []
    for i, name in enumerate(("Bay 1", "Bay 2", "Tar Bay")):
        off = (i - 1) * 3.2
        bays.append(cube(name, [round(ex[0] + f[0] * (off + 6) - r[0] * 0.0, 2), 0.05,
                                round(ex[1] + f[1] * (off + 6), 2)], [2.6, 0.04, 2.6],
                         "Path Line", rot=[0, turn, 0], active=(i < 2)))
    repair = {"name": "Repair", "children": [
        {"name": "Excavator", "prefab": "Excavator", "position": [round(ex[0], 2), 0.0, round(ex[1], 2)],
         "rotation": [0, round(turn - 90, 2), 0],
         "overrides": {"crane_4 new": {"BoxCollider": {"isTrigger": False}}}},
        {"name": "Excvator Controls Sound", "active": False,
         "components": [{"type": "AudioSource", "clip": "Hydraulics", "loop": True, "volume": 0.6}]},
        {"name": "Tar Zone", "position": [round(mid[0], 2), 1.5, round(mid[1], 2)], "rotation": [0, turn, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 2, 3, 4]},
                        {"type": "TarCollision", "Tar": {"ref": site + "/Tar"}}]},
        cube("Tar", [round(mid[0], 2), 0.04, round(mid[1], 2)], [width - 2, 0.03, 5], "Asphalt",
             rot=[0, turn, 0], active=False),
        cube("Patch", [round(mid[0], 2), 0.02, round(mid[1], 2)], [width - 2, 0.02, 5], "Path Line",
             rot=[0, turn, 0]),
    ]}
    vehicle["children"].append({"name": "Tar Load", "tag": "tar", "position": [0, 0.6, 0],
                                "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.0, 2.0]}]})
    hud.setdefault("overrides", {}).setdefault(".", {}).setdefault("HudCameraScript", {})["excavatorSOund"] = sound
    controls(hud, joint, arm, sound)
    return repair, {"name": "Parkings", "children": bays}


def yaw(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 2)


def checkpoint(i, a, b, width):
    mid = [(a[0] + b[0]) / 2, 0, (a[1] + b[1]) / 2]
    return {"name": f"Checkpoint {i}", "position": [mid[0], 2.0, mid[2]], "rotation": [0, yaw(a, b), 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [width + 4, 4, 3]},
                           {"type": "NextPosition"}],
            "children": [
                # a glowing band across the road
                {"name": "Band", "position": [0, -1.97, 0], "scale": [width, 0.02, 0.8],
                 "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                                {"type": "MeshRenderer", "materials": ["Path Line"]}]}]}


def brick_piles(route, width):
    """One pile a third of the way along each stretch after the first, a little off the
    centre line so that the vehicle's drum still runs over it."""
    piles = []
    for s in range(1, len(route) - 1):
        a, b = route[s], route[s + 1]
        t = 0.35
        x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        piles.append({"name": f"Pile {len(piles)}", "prefab": "Brick Pile", "tag": "Bricks Collider",
                      "position": [round(x, 2), 0.0, round(z, 2)]})
    return piles


def new_road(route, width):
    """The finished stretch: a fresh road surface over the length of the piled stretches."""
    pieces = []
    for s in range(1, len(route) - 1):
        a, b = route[s], route[s + 1]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        pieces.append({"name": f"Surface {s}", "position": [(a[0] + b[0]) / 2, 0.03, (a[1] + b[1]) / 2],
                       "rotation": [0, yaw(a, b), 0], "scale": [width - 0.6, 0.02, length - 2],
                       "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                                      {"type": "MeshRenderer", "materials": ["Asphalt"]}]})
    return pieces


def add(level_no):
    lv = driving_content.LEVELS[level_no]
    route, width = lv["route"], lv.get("width", 10)
    path = os.path.join(BUNDLE, f"Level{level_no}.json")
    with open(path) as f:
        scene = json.load(f)
    objects = [o for o in scene["objects"] if o.get("name") != "Construction"]
    vehicle = next(o for o in objects if o.get("name") == "Player Vehicle")
    vehicle["children"] = [c for c in vehicle.get("children", [])
                           if c.get("name") not in ("Pointer", "Drum", "Loading Bay", "Load", "Tar Load")]
    hud = next(o for o in objects if o.get("name") == "Hud Camera")
    if "children" in hud:
        hud["children"] = [c for c in hud["children"] if c.get("name") not in KEYS]
        if not hud["children"]:
            del hud["children"]
    overrides = hud.get("overrides", {}).get(".", {}).get("HudCameraScript", {})
    overrides.pop("excavatorSOund", None)
    objects = [o for o in objects if o.get("name") != "Parkings"]
    next(o for o in objects if o.get("name") == "EndPoint").pop("active", None)

    checkpoints = [checkpoint(i, route[i], route[i + 1], width) for i in range(len(route) - 1)]
    construction = {"name": "Construction", "children": [{"name": "Checkpoints", "children": checkpoints}]}
    vehicle["children"].append({
        "name": "Pointer", "position": [0, pointer_height(lv["vehicle"]), 0],
        "components": [{"type": "FollowTarget", "Targets": [
            {"ref": f"Construction/Checkpoints/{c['name']}"} for c in checkpoints]}],
        "children": [{
            # an arrow big and thick enough to read from the follow camera behind the vehicle,
            # its nose raised so that the camera sees its face rather than its edge
            "name": "Arrow", "rotation": [-35, 0, 0], "children": [
                {"name": "Shaft", "position": [0, 0, -0.6], "scale": [0.7, 0.35, 2.2],
                 "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                                {"type": "MeshRenderer", "materials": ["Control Button"]}]},
                {"name": "Head", "position": [0, 0, 0.75], "rotation": [0, 45, 0], "scale": [1.6, 0.35, 1.6],
                 "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                                {"type": "MeshRenderer", "materials": ["Control Button"]}]}]}]})

    if level_no >= BRICKS_FROM and len(route) > 2:
        piles = brick_piles(route, width)
        construction["children"].append({"name": "Roadworks", "children": [
            {"name": "Piles", "children": piles},
            {"name": "New Road", "children": new_road(route, width)}]})
        vehicle["children"].append({
            "name": "Drum", "tag": "Roller Drum", "position": [0, -0.35, 0],
            "components": [
                # reaching past the bumpers, so a pile flattens before the body meets it
                {"type": "BoxCollider", "isTrigger": True, "size": drum_size(lv["vehicle"])},
                {"type": "CollisionWithBrick", "rocksCount": len(piles),
                 "rocks": [{"ref": "Construction/Roadworks/Piles"}],
                 "road": {"ref": "Construction/Roadworks/New Road"}}]})

    if level_no in HAUL:
        construction["children"].append(haul(route, vehicle, hud, objects))
        construction["children"][0]["active"] = False  # the route shows once the truck is loaded

    if level_no in TAR:
        repair, parkings = tar(route, width, vehicle, hud)
        construction["children"].append(repair)
        objects.append(parkings)  # a root, found by its name

    objects.append(construction)
    scene["objects"] = objects
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    for n in range(FIRST, LAST + 1):
        add(n)


if __name__ == "__main__":
    main()
