#!/usr/bin/env python3
"""Adds the construction tasks to the driving levels "Level2" ... "Level20".

Run it after scripts/driving_content.py (which writes the levels): it reads each level file,
drops what an earlier run added (the root object "Construction" and the vehicle's "Pointer"
and "Drum" children) and writes them again from the level's route:

- every level: checkpoints across the road at the middle of each stretch (`NextPosition`
  triggers) and a pointer over the vehicle that faces the next one (`FollowTarget`);
- from level 6: brick piles on the road (tag "Bricks Collider") that the vehicle's drum
  trigger flattens (`CollisionWithBrick` on "Player Vehicle/Drum"); once every pile is
  flattened the finished stretch of road appears over them.

Everything it adds is a trigger, so the drives and the time limits of the levels stay as
they are: the level still ends at its end point.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import driving_content  # noqa: E402  (the levels' routes)

BUNDLE = os.path.join(HERE, "..", "content", "driving")
FIRST, LAST = 2, 20
BRICKS_FROM = 6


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
    vehicle["children"] = [c for c in vehicle.get("children", []) if c.get("name") not in ("Pointer", "Drum")]

    checkpoints = [checkpoint(i, route[i], route[i + 1], width) for i in range(len(route) - 1)]
    construction = {"name": "Construction", "children": [{"name": "Checkpoints", "children": checkpoints}]}
    vehicle["children"].append({
        "name": "Pointer", "position": [0, 2.9, 0],
        "components": [{"type": "FollowTarget", "Targets": [
            {"ref": f"Construction/Checkpoints/{c['name']}"} for c in checkpoints]}],
        "children": [
            {"name": "Shaft", "position": [0, 0, -0.2], "scale": [0.22, 0.08, 0.9],
             "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                            {"type": "MeshRenderer", "materials": ["Control Button"]}]},
            {"name": "Head", "position": [0, 0, 0.35], "rotation": [0, 45, 0], "scale": [0.55, 0.08, 0.55],
             "components": [{"type": "MeshFilter", "sharedMesh": "Cube"},
                            {"type": "MeshRenderer", "materials": ["Control Button"]}]}]})

    if level_no >= BRICKS_FROM and len(route) > 2:
        piles = brick_piles(route, width)
        construction["children"].append({"name": "Roadworks", "children": [
            {"name": "Piles", "children": piles},
            {"name": "New Road", "children": new_road(route, width)}]})
        vehicle["children"].append({
            "name": "Drum", "tag": "Roller Drum", "position": [0, -0.35, 0],
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 1.0, 4.0]},
                {"type": "CollisionWithBrick", "rocksCount": len(piles),
                 "rocks": [{"ref": "Construction/Roadworks/Piles"}],
                 "road": {"ref": "Construction/Roadworks/New Road"}}]})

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
