#!/usr/bin/env python3
"""Writes the ten missions of the missions bundle and their tests.

Each mission below (MISSIONS) is a list of steps: walk to a machine and climb in, drive to a
flag, dig, load the truck, tip the load, roll brick piles flat, pour tar, talk to the foreman.
Every step has one target, marked in the world by a flag (`Target Marker`) with the guidance
line's `PathTarget` on it, one hint ("<title>: <what to do now>") and one trigger that only
the job itself fires: a volume for the machine (tag "Vehicle"), for the bucket below ground
("Bucket"), for the soil the bucket carries ("Bricks Collider"), for the roller's drum
("Roller Drum"), or the HUD's action button, bound only while the machine stands in the
step's volume. A step's objects are active only while it is the current step, so nothing
later in a mission can fire early. The last step completes the activity.

It writes
  content/missions/GamePlay.json        the start markers, the guide and Activities
  content/missions/Level Selection.json the ten level buttons
  content/missions/prefabs/Target Marker.json, content/materials/Target Marker.json
  tests/scenarios/missions/shortcuts/level-N.scn   the shortcuts tried, none completes
  tests/recordings/mission-N.scn        a play-through by the controls only (keys, axes,
                                        pointer), replayed by ctest
  docs/images/missions/level-N.scn      (with --screens) the play-through with screenshots

The building blocks (steps, markers, play-through and shortcut lines) are in
tools/missions_steps.py.

Run it after changing a mission:  python3 tools/missions_content.py
The JSON it writes is checked in; the game never runs this script.
"""
import copy
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
BUNDLE = os.path.join(ROOT, "content", "missions")
SHORTCUTS = os.path.join(ROOT, "tests", "scenarios", "missions", "shortcuts")
RECORDINGS = os.path.join(ROOT, "tests", "recordings")

from missions_steps import (
    obj, ev, ref, hand, show, flag,
    Mission, walk, drive, hold, click, dialogue, expect_step,
    marker_prefab, on_foot_shortcuts, machine_shortcuts, ACTION_AT, MATERIALS)

# The missions whose play-through is written to tests/recordings (a new mission joins once its
# play-through completes it).
RECORDED = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}

# After the foreman's talk the camera swings back to the player at once and quickly: with
# the dialogue's default (2 s, easing in) it hardly moved for the first half second, and a
# player who pressed W right away saw nothing happen and thought the key was ignored.
TALK_END_BLEND = {"style": "EaseOut", "time": 0.8}

# --------------------------------------------------------------------------------------------
# The ten missions. Each lies in one of the yard's free lanes (the gates in the north fence are
# at x = 0, 20 and 40), starts at its south end facing north (+z) and runs north.


def soil_strip(name, at, length):
    return obj(name, pos=(at[0], -0.3, at[2]), scale=(0.9, 0.8, length / 3.3), prefab="Soil Heap")


def spoil_swing(m, cx, stand_z, zone, last=False):
    """The soil in the bucket swung right onto a spoil heap beside the excavator stopped at the
    flag at `stand_z` (L), and, unless it was the last scoop, back over the trench (J) for the
    next one. The soil stays in the bucket once it has dug, so each volume reacts to the
    bucket's soil ("Bricks Collider") only while its step is the current one.

    The volumes cover every place the excavator can have dug from: `zone` is the scoop zone's
    (south, north) ends, where the bucket was. The arm turns about a point 2.7 m behind a
    digging bucket, and swung right the soil crosses x = cx + 3.1 from there up to 3.7 m ahead
    of it; swung back it passes over the trench about 4 m ahead of it. The back volume also
    reaches on towards the next flag, for a driver who rolled on before swinging back."""
    heap_z = stand_z + 3.2
    m.props.append(obj(f"Spoil Heap {len(m.props)}", pos=(cx + 4.8, -0.2, heap_z), scale=(0.8, 0.6, 0.8),
                       prefab="Soil Heap"))
    south, north = zone[0] - 2.5, zone[1] + 1.0
    m.load((cx + 4.6, 2.0, (south + north) / 2), (3.0, 4.0, north - south),
           f"swing the soil onto the spoil heap ({m.key('L')})", flag_at=(cx + 4.6, 0, heap_z))
    if not last:
        south, north = zone[0] + 0.1, zone[1] + 6.0
        # Narrow (the soil rides 0.35 m right of the arm's line): done once the arm points
        # within about ten degrees of straight ahead, where the next scoop's zone lies.
        m.load((cx + 0.35, 2.5, (south + north) / 2), (1.6, 5.0, north - south),
               f"swing back over the trench ({m.key('J')})", flag_at=(cx, 0, stand_z + 7.5))


def mission_dig_trench():
    m = Mission(0, "Dig the trench", 100, (0, 0, -8), machine=0, spot=((0, 0, 1), 0))
    m.get_in(0, (0, 1, -3.6))
    stop = f"stop ({m.key('S')})"
    # The trench is long and each scoop's zone starts just past its flag, so that a machine that
    # rolls on past the flag (the driver lets go of W there and does not brake) still has its
    # bucket over it. Each scoop's spoil heap lies at the trench's right, where L swings the arm.
    m.props.append(soil_strip("Trench", (0, 0, 14.5), 17))
    stands = (6, 11.5, 17)
    for i, z in enumerate(stands):
        m.drive_to((0, 1, z), (4, 2, 1), f"drive to flag {i + 1} of 3 ({m.key('W')}), {stop}")
        c, length = (z + 6.9, 12) if i == 0 else (z + 6.5, 7)
        m.dig((0, 0, c), length, f"hold {m.key('K')} to dig deep ({i + 1} of 3)", width=5.0)
        spoil_swing(m, 0, z, (c - length / 2, c + length / 2), last=i == len(stands) - 1)
    m.play = ["#shot"] + walk(2.7) + ["#shot"] + drive(0.9, brake=0.5) + ["#shot"] + hold("K", 2.6) + ["#shot"] + hold("I", 2.2)
    m.play += ["#shot"] + hold("L", 5.0) + ["#shot"] + hold("J", 4.8)
    for _ in stands[1:]:
        m.play += drive(0.85, brake=0.5) + ["#shot"] + hold("K", 2.6) + hold("I", 2.2) + hold("L", 5.0) + hold("J", 4.8)
    m.play = m.play[:-len(hold("L", 5.0) + hold("J", 4.8))] + ["#shot"] + hold("L", 5.0)
    # A second of K is not a dig; a dig left in the ground (out of the machine) is not done.
    m.shortcuts = machine_shortcuts(m, get_in=(0, 0, -3.6), drive=1.5, half_way=[
        "key K down", "wait 1", "key K up", "wait 0.5", f'expect field HUD/Hint/Text TextLabel.text "{m.hints[2]}"',
        "key K down", "wait 1.6", "key K up"], step_after=f"hold {m.key('I')} to lift the soil out")
    # The soil stays in the bucket after the first scoop: driving on with the arm still over the
    # heap does not skip the swing back, and that soil swung onto the next heap without a new
    # scoop does not count for it.
    first = walk(2.7) + drive(0.9, brake=0.5) + hold("K", 2.6) + hold("I", 2.2) + hold("L", 5.0)
    m.shortcuts += ["load GamePlay", "wait 1.8"] + first + drive(0.85, brake=0.5) + expect_step(m, 4)
    # (It stopped at flag 2: swung back, the drive there is done too.)
    m.shortcuts += hold("J", 4.8) + expect_step(m, 6) + hold("L", 5.0) + expect_step(m, 6)
    return m


def mission_bricks():
    cx = 20
    m = Mission(1, "Flatten the bricks", 150, (cx, 0, -8), machine=2, spot=((cx, 0, 1), 0))
    m.get_in(2, (cx, 1, -3.2))
    # The piles lie along a road with two left turns: north up the lane, west along the north
    # fence past the gravel heap, then south-west down the next lane, so the roller must be
    # steered. Each stretch is a step of its own: the flags ahead are those of the stretch
    # being rolled. (Laid along the line a roller takes from its spot with the stick held
    # forward and pushed left at each bend.)
    m.roll([(cx, 0.2, 7.4), (cx, 0.2, 12.5)], f"roll over the bricks ahead ({m.key('W')})")
    m.roll([(17.6, 0.2, 19.4), (12.7, 0.2, 20.9), (7.7, 0.2, 22.05)],
           f"turn left ({m.key('A')}) over the next bricks")
    m.roll([(2.9, 0.2, 20.6), (-0.15, 0.2, 16.6), (-2.4, 0.2, 13.6), (-4.65, 0.2, 9.6)],
           f"turn left ({m.key('A')}) over the last bricks")
    m.play = ["#shot"] + walk(2.6) + ["#shot", "axis Vertical 1", "wait 1.0", "#shot", "wait 2.4", "axis Horizontal -1", "wait 1.75",
                                      "axis Horizontal 0", "#shot", "wait 1.25", "axis Horizontal -1", "wait 1.5",
                                      "axis Horizontal 0", "#shot", "wait 3.2",
                                      "axis Vertical 0", "axis Vertical -1", "wait 0.8", "axis Vertical 0", "wait 2"]
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -3.2), drive=1.2)
    return m


def mission_long_trench():
    cx = 0
    m = Mission(2, "Dig the long trench", 150, (cx, 0, -8), machine=0, spot=((cx, 0, 0), 0))
    m.get_in(0, (cx, 1, -4.6))
    # Four stands along the trench, five metres apart (the excavator is 5 m long and stops
    # about a metre into its flag's volume, so it stands clear of the next one): a scoop at
    # each, swung onto its spoil heap on the right (L), the arm back over the trench (J). Each
    # scoop's zone reaches well past its flag (only the current one is live), for an excavator
    # that rolls on after W is let go.
    m.props.append(soil_strip("Trench", (cx, 0, 15), 22))
    stands = (4.5, 9.5, 14.5, 19.5)
    for i, z in enumerate(stands):
        m.drive_to((cx, 1, z), (4, 2, 1), "drive" +
                   f" to flag {i + 1} of 4 ({m.key('W')}), stop ({m.key('S')})")
        # The first zone reaches furthest: a player who walks in holding W drives on with it.
        south, north = z + 1.5, z + (14 if i == 0 else 10)
        m.dig((cx, 0, (south + north) / 2), north - south, f"dig deep at flag {i + 1} of 4 ({m.key('K')})",
              width=4.0)
        spoil_swing(m, cx, z, (south, north), last=i == len(stands) - 1)
    scoop = hold("K", 2.6) + hold("I", 2.2) + hold("L", 5.0)
    m.play = ["#shot"] + walk(1.6) + ["#shot"] + drive(0.7, brake=0.5) + ["#shot"] + hold("K", 2.6) + ["#shot"]
    m.play += hold("I", 2.2) + ["#shot"] + hold("L", 5.0) + ["#shot"] + hold("J", 4.8) + ["#shot"]
    for _ in stands[1:-1]:
        m.play += drive(0.8, brake=0.5) + scoop + hold("J", 4.8)
    m.play += drive(0.8, brake=0.5) + ["#shot"] + scoop
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -4.6), drive=1.3,
                                    half_way=["key K down", "wait 2.6", "key K up"],
                                    step_after=f"hold {m.key('I')} to lift the soil out")
    return m


def truck_arrival(m, end):
    """The gravel truck's arrival (timelines/TruckArrival.json): its end begins the next step."""
    base = m.path
    m.extra += [
        obj("Cutscene", comps=[{"type": "TimelineController",
                                "playableDirector": ref(f"{base}/Truck Arrival:PlayableDirector")}]),
        obj("Truck Arrival", active=False, comps=[
            {"type": "PlayableDirector", "playOnAwake": False, "playableAsset": "TruckArrival",
             "tracks": [{"streamName": "Director", "binding": ref(f"{base}/Truck Arrival:Transform")},
                        {"streamName": "Truck", "binding": ref(f"{base}/Props/Gravel Truck:Transform")},
                        {"streamName": "Gate Shot", "binding": ref(f"{base}/Truck Arrival/Cameras/Gate Shot:VirtualCamera")},
                        {"streamName": "Site Shot", "binding": ref(f"{base}/Truck Arrival/Cameras/Site Shot:VirtualCamera")}],
             "signals": [{"name": "Wheels On", "onSignal": [ev(f"{base}/Props/Gravel Truck", "Rotatetiretimeline", "canRotate", True)]},
                         {"name": "Wheels Off", "onSignal": [ev(f"{base}/Props/Gravel Truck", "Rotatetiretimeline", "canRotate", False)]}]},
            {"type": "TimelineEvents", "SkipAble": True, "Cameras": ref(f"{base}/Truck Arrival/Cameras"),
             "OnTimelineEnd": [ev(f"{base}/Props/Gravel Truck", "Rotatetiretimeline", "canRotate", False)] + end}],
            children=[obj("Cameras", active=False, children=[
                obj("Gate Shot", pos=(57, 3, 24), active=False,
                    comps=[{"type": "VirtualCamera", "Priority": 0, "fieldOfView": 40.0,
                            "LookAt": ref(f"{base}/Props/Gravel Truck")}]),
                obj("Site Shot", pos=(55.5, 2.5, -3), active=False,
                    comps=[{"type": "VirtualCamera", "Priority": 0, "fieldOfView": 45.0,
                            "LookAt": ref(f"{base}/Props/Gravel Truck")}])])]),
    ]
    m.props.append(obj("Gravel Truck", pos=(63, 0, 40), rot=(0, 180, 0), prefab="Truck",
                       comps=[{"type": "Rotatetiretimeline", "Tires": [ref(f"{base}/Props/Gravel Truck/{w}") for w in ("FL", "FR", "RL", "RR")]}],
                       children=[obj("FL", pos=(-1.1, 0.5, 2.0)), obj("FR", pos=(1.1, 0.5, 2.0)),
                                 obj("RL", pos=(-1.1, 0.5, -1.8)), obj("RR", pos=(1.1, 0.5, -1.8))]))


def tip_events(m, pile_at, exit_at):
    """Tipping the load: it leaves the truck's bed and lies on the site, the driver climbs out
    beside the truck and the camera jolts (the blur is on the on-foot camera)."""
    m.props.append(obj("Tipped Load", pos=pile_at, scale=(1.2, 1.0, 1.2), prefab="Soil Heap", active=False))
    m.extra.append(obj("Tip Exit", pos=exit_at))
    return m.climb_out(1, f"{m.path}/Tip Exit") + [
        hand("DirtOff"), show(f"{m.path}/Props/Tipped Load"),
        ev(f"{m.path}/Screen FX", "ScreenEffectsRelay", "Blur")]


def mission_gravel():
    m = Mission(3, "Haul the gravel", 250, (60, 0, -5))
    base = m.path
    m.zoff = 0  # laid out round the truck's arrival (timelines/TruckArrival.json)
    m.extra.append(obj("Screen FX", comps=[{"type": "ScreenEffectsRelay"}]))
    m.on_init.append(ev(f"{m.path}/Screen FX", "ScreenEffectsRelay", "Grade", 0.45))
    truck_arrival(m, m.nxt())
    m.talk((60.2, 0, 1), (60, 1, -1.5), [
        "Morning! Good timing, the gravel truck is on its way.",
        "Here is the delivery sheet: two loads for the road bed.",
        "Tip this one by the fence, fetch the second at the heap by the gate, tip it halfway."],
        then=[ev(f"{m.path}/Cutscene", "TimelineController", "Play")], cam=(58, 1.7, -1),
        hint="walk to the foreman at the flag")
    m.extra.append(obj("Truck Spot", pos=(63, 0, 8), rot=(0, 180, 0)))
    m.get_in(1, (59.5, 1, 7.5), size=(4, 2, 4), prop=f"{m.path}/Props/Gravel Truck", spot=f"{m.path}/Truck Spot",
             then=[hand("DirtON")])
    # The first load: the place reaches the fence, so that a truck that rolls on past the flag
    # stops in it. The driver stays in the cab.
    m.props.append(obj("First Load", pos=(63, 0, -8.2), scale=(1.2, 1.0, 1.0), prefab="Soil Heap", active=False))
    m.press((63, 1, -6.2), (6, 2, 6.4), "drive to the flag, ACTION to tip",
            [hand("DirtOff"), show(f"{base}/Props/First Load"), ev(f"{base}/Screen FX", "ScreenEffectsRelay", "Blur")])
    # The second load waits at the gravel heap inside the gate the truck came in by: the truck
    # backs up the lane to it (S) and is loaded there.
    m.props.append(obj("Gravel Heap", pos=(66.5, -0.1, 21.5), scale=(1.1, 0.9, 1.1), prefab="Soil Heap"))
    m.drive_to((63, 1, 19), (5, 2, 1.5), f"back up to the gravel heap ({m.key('S')})")
    for c in m.steps[-1][0]["components"]:
        if c["type"] == "TriggerEvents":
            c["OnTriggerEnterEvent"] = [hand("DirtON")] + c["OnTriggerEnterEvent"]
    m.press((63, 1, 4), (6, 2, 5), f"drive to the flag halfway ({m.key('W')}), ACTION to tip",
            tip_events(m, (63, 0, 2.5), (60.3, 0, 5)))
    m.play = ["#shot"] + walk(2.2) + ["#shot"] + dialogue(3) + ["wait 7", "#shot"] + walk(6.4)
    m.play += ["#shot"] + drive(1.0, brake=0.8) + ["#shot"] + click(ACTION_AT)
    m.play += ["axis Vertical -1", "wait 1.9", "axis Vertical 1", "wait 0.6", "axis Vertical 0", "#shot", "wait 2"]
    m.play += drive(1.4, brake=0.8) + ["#shot"] + click(ACTION_AT)
    m.shortcuts = ["move Player (63,0,-5.5)", "wait 0.6"] + click(ACTION_AT) + \
        ["expect active HUD/Controls/Action false", "move Player (59.5,0,8)", "wait 0.6",
         f'expect field HUD/Hint/Text TextLabel.text "{m.hints[0]}"']
    # Tipped once, ACTION again tips nothing more, and the truck backed up only to the flag
    # halfway (not loaded at the heap) cannot tip there.
    first = walk(2.2) + dialogue(3) + ["wait 7"] + walk(6.4) + drive(1.0, brake=0.8) + click(ACTION_AT)
    m.shortcuts += ["load GamePlay", "wait 1.8"] + first + click(ACTION_AT) + expect_step(m, 3)
    m.shortcuts += ["axis Vertical -1", "wait 1.0", "axis Vertical 1", "wait 0.5", "axis Vertical 0", "wait 2",
                    "expect active HUD/Controls/Action false"] + click(ACTION_AT) + expect_step(m, 3)
    return m


def excavator_and_truck(m, cx, dump_z, digs=1, reach=0.0, exit_back=6.5, back_up=False, tip_exit=None):
    """Dig beside a parked truck, swing the soil into its bed, climb out, drive the truck to the
    dump flag and tip it there. `reach` lengthens each scoop's zone northwards (and says S
    stops), for an excavator that rolls on after W is let go. The driver climbs out
    `exit_back` metres behind the truck's middle: more than 8 m leaves him clear of its
    climb-in volume, so that he sees that step and walks to the truck. With `back_up` the dump
    flag lies behind the truck (south), and the hint says to back up to it. `tip_exit` is
    where the driver climbs out once the load is tipped (beside the truck by default)."""
    base = m.path
    # The stands lie further apart than the excavator is long (5 m) and its flag's volume is
    # deep (1 m): stopped at one, it does not reach the next, so each scoop is dug where it is.
    gap = 6.5
    tz = 8 + gap * (digs - 1)  # the parked truck, its bed beside the excavator's last stand
    m.get_in(0, (cx, 1, -3.6))
    m.props.append(soil_strip("Soil", (cx, 0, 11 + 2.5 * (digs - 1) + reach / 2), 6 + gap * (digs - 1) + reach))
    m.props.append(obj("Parked Truck", pos=(cx + 5.2, 0, tz), prefab="Truck"))
    m.extra.append(obj("Truck Spot", pos=(cx + 5.2, 0, tz)))
    m.extra.append(obj("Exit", pos=(cx + 5.2, 0, tz - exit_back)))
    for i in range(digs):
        s = 7 + gap * i
        stop = f", stop ({m.key('S')})" if reach else ""
        m.drive_to((cx, 1, s), (4, 2, 1), (f"drive to the soil's flag ({m.key('W')})" if i == 0 else
                   f"lift ({m.key('I')}), drive to the next flag") + stop)
        m.dig((cx, 0, s + 2 + reach / 2), 8 + reach, f"hold {m.key('K')} to dig deep" if digs == 1 else
              f"hold {m.key('K')} to dig deep ({i + 1} of {digs})")
    m.load((cx + 5.2, 2.2, tz - 1.5), (3.2, 3.6, 6.5), f"lift ({m.key('I')}), swing over the truck ({m.key('L')})")
    m.get_in(1, (cx + 5.2, 1, tz - 4.6), prop=f"{base}/Props/Parked Truck", spot=f"{base}/Truck Spot",
             then=[hand("DirtON")])
    # Loading ends with the player on foot behind the truck.
    m.steps[-2] = (m.steps[-2][0], m.steps[-2][1])
    load_step = m.steps[-2][0]
    for c in load_step["components"]:
        if c["type"] == "TriggerEvents":
            c["OnTriggerEnterEvent"] = m.climb_out(0, f"{base}/Exit") + c["OnTriggerEnterEvent"]
    if back_up:
        m.press((cx + 5.2, 1, dump_z), (6, 2, 5), f"back up ({m.key('S')}), ACTION to tip",
                tip_events(m, (cx + 5.2, 0, dump_z - 3.5), tip_exit or (cx + 2.6, 0, dump_z + 2)))
    else:
        m.press((cx + 5.2, 1, dump_z), (6, 2, 5), "drive to the flag, ACTION to tip",
                tip_events(m, (cx + 5.2, 0, dump_z + 3.5), tip_exit or (cx + 2.6, 0, dump_z - 2)))
    m.extra.append(obj("Screen FX", comps=[{"type": "ScreenEffectsRelay"}]))


def mission_load_truck():
    cx = 34.8  # the parked truck stands in line with the north gate at x = 40
    m = Mission(4, "Load the truck", 300, (cx, 0, -8), machine=0, spot=((cx, 0, 1), 0))
    base = m.path
    m.on_init.append(ev(f"{m.path}/Screen FX", "ScreenEffectsRelay", "Grade", 0.6))
    # The foreman waits ahead on the right, clear of the title and the task at the top left.
    m.talk((cx + 2, 0, -3.5), (cx, 1, -6), [
        "Next job: the soil by the truck has to go.",
        "Dig it with the excavator and swing three buckets into the truck's bed,",
        "then drive the truck out of the gate to the flag past the road and tip it."],
        hint="walk to the foreman at the flag", cam=(cx + 3.5, 1.7, -7.5), end_blend=TALK_END_BLEND)
    # Three scoops from one stand, each swung over the truck's bed on the right (L) and the arm
    # back over the soil (J) for the next. The scoop's zone reaches well past the flag, for an
    # excavator that rolls on after W is let go.
    stand, reach, tz = 7, 8, 8
    tx = cx + 5.2
    m.get_in(0, (cx, 1, -3.6))
    m.props.append(soil_strip("Soil", (cx, 0, 11 + reach / 2), 6 + reach))
    m.props.append(obj("Parked Truck", pos=(tx, 0, tz), prefab="Truck"))
    m.extra.append(obj("Truck Spot", pos=(tx, 0, tz)))
    # Out of the excavator the driver stands behind it, clear of the truck's door: he sees
    # the next step and walks across to the truck.
    m.extra.append(obj("Exit", pos=(cx, 0, stand - 5)))
    m.drive_to((cx, 1, stand), (4, 2, 1), f"drive to the soil's flag ({m.key('W')}), stop ({m.key('S')})")
    for i in range(3):
        m.dig((cx, 0, stand + 2 + reach / 2), 8 + reach, f"hold {m.key('K')} to dig deep ({i + 1} of 3)")
        m.load((tx, 2.2, tz - 1.5), (3.2, 3.6, 6.5),
               f"lift ({m.key('I')}), swing over the truck ({m.key('L')}), {i + 1} of 3")
        if i < 2:
            # Narrow, as in mission 0: the arm back within about ten degrees of straight ahead.
            m.load((cx + 0.35, 2.5, stand + 7), (1.6, 5.0, 10.0), f"swing back over the soil ({m.key('J')})")
    load_step = m.steps[-1][0]
    for c in load_step["components"]:
        if c["type"] == "TriggerEvents":
            c["OnTriggerEnterEvent"] = m.climb_out(0, f"{base}/Exit") + c["OnTriggerEnterEvent"]
    m.get_in(1, (tx, 1, tz - 4.6), prop=f"{base}/Props/Parked Truck", spot=f"{base}/Truck Spot",
             then=[hand("DirtON")])
    dump_z = 33
    m.press((tx, 1, dump_z), (6, 2, 5), "drive out of the gate to the flag, ACTION to tip",
            tip_events(m, (tx, 0, dump_z + 3.5), (tx - 2.6, 0, dump_z - 2)))
    m.extra.append(obj("Screen FX", comps=[{"type": "ScreenEffectsRelay"}]))
    # He has said his piece: once the player is in the excavator he leaves the site, where he
    # would stand in the driving view between the camera and the machine.
    m.steps[1][0]["components"][1]["OnTriggerEnterEvent"].insert(0, show(f"{m.path}/Site Foreman", False))
    scoop = hold("K", 2.6) + hold("I", 2.4) + hold("L", 6.4)
    m.play = ["#shot"] + walk(1.0) + dialogue(3) + ["wait 1"] + walk(1.8) + ["#shot"] + drive(1.4, brake=0.4)
    m.play += hold("K", 2.6) + ["#shot"] + hold("I", 2.4) + ["#shot"] + hold("L", 6.4) + ["#shot"] + hold("J", 6.0)
    m.play += scoop + hold("J", 6.0) + scoop + ["wait 1", "#shot"] + walk(4.5, "Horizontal")
    m.play += ["#shot"] + drive(2.0, brake=0.7) + ["#shot"] + click(ACTION_AT)
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -3.6), drive=1.4, talk=True,
                                    half_way=["key K down", "wait 2.6", "key K up"])
    return m


def tar_job(m, cx, holes, plant_z, depth=1.0, refill_after=()):
    """Drive the truck to the tar plant for a load of tar, then pour it into each pothole.
    ACTION shows while any part of the 6 m truck stands over a hole's volume (`depth` deep), so
    the holes lie more than 6 m + `depth` apart: no place of the truck reaches two of them,
    and each hole is poured where it is. After each hole numbered in `refill_after` (from 1)
    the tar is used up: the truck backs up to the plant for more before the next hole."""
    assert all(b - a > 6.0 + depth for a, b in zip(holes, holes[1:])), "tar holes too close for the truck"
    # The truck stopped at a hole before a refill must not already stand in the plant's volume.
    assert all(holes[k - 1] - depth / 2 - 6.0 > plant_z + 0.75 for k in refill_after), "refill hole too close to the plant"
    base = m.path

    def to_plant(hint):
        m.drive_to((cx, 1, plant_z), (5, 2, 1.5), hint)
        for c in m.steps[-1][0]["components"]:
            if c["type"] == "TriggerEvents":
                c["OnTriggerEnterEvent"] = [hand("ONBarrels")] + c["OnTriggerEnterEvent"]

    to_plant(f"drive to the tar plant's flag ({m.key('W')})")
    m.props.append(obj("Tar Plant", pos=(cx - 7, 0, plant_z), children=[
        obj("Tank", pos=(0, 2, 0), scale=(2.4, 4, 2.4), comps=[
            {"type": "MeshFilter", "sharedMesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["Road"]}])]))
    for i, z in enumerate(holes):
        m.props.append(obj(f"Pothole {i + 1}", pos=(cx, 0.02, z), scale=(2.2, 0.02, 1.6), comps=[
            {"type": "MeshFilter", "sharedMesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["Site Dirt"]}]))
        m.props.append(obj(f"Tar {i + 1}", pos=(cx, 0.04, z), scale=(2.6, 0.03, 2.0), active=False, comps=[
            {"type": "MeshFilter", "sharedMesh": "Cylinder"}, {"type": "MeshRenderer", "materials": ["Road"]}]))
        empty = i == len(holes) - 1 or i + 1 in refill_after
        m.press((cx, 1, z), (4, 2, depth), f"pour tar at hole {i + 1} of {len(holes)} (ACTION)",
                [show(f"{base}/Props/Tar {i + 1}")] + ([hand("OffBarrels")] if empty else []))
        if i + 1 in refill_after and i < len(holes) - 1:
            to_plant(f"back up to the plant ({m.key('S')})")


def back(seconds, brake=0.0, settle=2.0):
    """Backing up: S held, then W as the brake."""
    out = ["axis Vertical -1", f"wait {seconds}", "axis Vertical 0"]
    if brake:
        out += ["axis Vertical 1", f"wait {brake}", "axis Vertical 0"]
    return out + [f"wait {settle}"]


def mission_tar():
    cx = 0
    m = Mission(5, "Fill the potholes", 350, (cx, 0, -8), machine=1, spot=((cx, 0, 0), 0))
    m.get_in(1, (cx, 1, -4.9))
    # The truck's drums hold tar for one hole at a time: after each it backs up to the plant
    # for more (the drums show again there); the last hole is in the gate.
    tar_job(m, cx, (12.5, 20.5, 28.5), 5, refill_after=(1, 2))
    m.play = ["#shot"] + walk(1.6) + ["#shot"] + drive(0.4, brake=0.4) + ["#shot"] + drive(0.7, brake=0.5)
    # ACTION pressed again at the first hole pours nothing more: the next step waits.
    m.play += ["#shot"] + click(ACTION_AT) + click(ACTION_AT) + expect_step(m, 3)
    m.play += ["#shot"] + back(0.8, brake=0.4) + drive(1.1, brake=0.5) + click(ACTION_AT)
    m.play += back(1.1, brake=0.5) + ["#shot"] + drive(1.4, brake=0.6) + ["#shot"] + click(ACTION_AT)
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -4.9), drive=0.6, step_after=2)
    return m


def mission_road_roll():
    cx = 0
    m = Mission(6, "Roll the new road", 400, (cx, 0, -8), machine=2, spot=((cx, 0, 1), 0))
    # The foreman waits ahead on the right, clear of the title and the task at the top left.
    m.talk((cx + 2.5, 0, -4), (cx, 1, -6), [
        "The bricks for the new road are down, right out to the road. Have a look.",
        "Take the roller over every pile until the road is flat.",
        "Then the top layer goes down: back the roller over those piles too.",
        "Last comes the surface layer: roll forward over it once more."],
        hint="walk to the foreman at the flag", cam=(cx + 1, 1.7, -7.5), face=True, end_blend=TALK_END_BLEND)
    look = m.path + "/Look"
    m.extra.append(obj("Look", comps=[{"type": "CameraFocus", "FocusTimer": 2.5,
                                       "BlendModeStart": {"style": "EaseInOut", "time": 1.0},
                                       "BlendModeEnd": {"style": "EaseInOut", "time": 1.0},
                                       "VirtualCameraFocus": ref(look + "/Cam")}],
                       children=[obj("Cam", pos=(cx + 6, 7, 2), comps=[
                           {"type": "VirtualCamera", "LookAt": ref(m.path + "/Step 2/Pile 3")}])]))
    m.get_in(2, (cx, 1, -3.2), then=[ev(look, "CameraFocus", "Focus")])
    # Once the player is in the roller he leaves, clear of the lane.
    m.steps[1][0]["components"][1]["OnTriggerEnterEvent"].insert(0, show(f"{m.path}/Site Foreman", False))
    # The first layer runs out through the gate onto the road; the top layer is rolled on the
    # way back, backing up.
    m.roll([(cx, 0.2, z) for z in (6, 10.5, 15, 19.5, 24, 28.5)], f"roll over every brick pile ({m.key('W')})")
    m.roll([(cx, 0.2, z) for z in (25, 20.5, 16, 11.5, 7)], f"back over each pile ({m.key('S')})")
    m.roll([(cx, 0.2, z) for z in (8.5, 13, 17.5, 22, 26.5)], f"last layer: over every pile ({m.key('W')})")
    m.play = ["#shot"] + walk(1.0) + ["wait 1.5", "#shot"] + dialogue(4) + ["wait 1"] + walk(2.6) + ["#shot", "wait 4"]
    m.play += drive(2.0) + ["#shot"] + drive(2.6, brake=0.5) + ["#shot"] + back(3.0, brake=0.5) + ["#shot"] + back(3.4, brake=0.5)
    m.play += ["#shot"] + drive(2.0) + drive(2.4, brake=0.5)
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -3.2), drive=1.0, talk=True, talk_lines=4, step_after=2)
    return m


def mission_drain():
    cx = 15
    m = Mission(7, "Clear the drain", 450, (cx, 0, -8), machine=0, spot=((cx, 0, 1), 0))
    # The foreman waits ahead on the right, clear of the title and the task at the top left.
    m.talk((cx + 2.5, 0, -4), (cx, 1, -6), [
        "The drain along here is full of mud, all the way up.",
        "Dig it out at three flags and load the truck beside it.",
        "Then back the truck down to the spoil flag by the south fence and tip it."],
        hint="walk to the foreman at the flag", cam=(cx + 1, 1.7, -7.5), face=True, end_blend=TALK_END_BLEND)
    # Three scoops along the drain; the driver climbs out well behind the loaded truck, so he
    # walks to it, and backs it up the whole lane to the spoil flag.
    excavator_and_truck(m, cx, -2, digs=3, exit_back=9.5, back_up=True)
    # Once the player is in the excavator he leaves, clear of the lane the truck backs down.
    m.steps[1][0]["components"][1]["OnTriggerEnterEvent"].insert(0, show(f"{m.path}/Site Foreman", False))
    m.play = ["#shot"] + walk(1.0) + ["wait 1.5", "#shot"] + dialogue(3) + ["wait 1"] + walk(1.8) + ["#shot"]
    m.play += drive(0.9, brake=0.4) + hold("K", 2.6) + hold("I", 2.2) + ["#shot"] + drive(0.85, brake=0.4)
    m.play += hold("K", 2.6) + hold("I", 2.2) + drive(0.85, brake=0.4) + hold("K", 2.6)
    m.play += hold("I", 2.4) + ["#shot"] + hold("L", 6.4) + ["wait 1", "#shot"] + walk(3.6)
    m.play += ["#shot"] + back(1.8, brake=1.0) + ["#shot"] + click(ACTION_AT)
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -3.6), drive=1.4, talk=True, talk_lines=3,
                                    half_way=["key K down", "wait 2.6", "key K up"],
                                    step_after=f"hold {m.key('I')} to lift the soil out")
    return m


def mission_tar_road():
    cx = 40
    m = Mission(8, "Tar the site road", 500, (cx, 0, -8), machine=1, spot=((cx, 0, 3), 0))
    # The foreman waits ahead on the right, clear of the title and the task at the top left.
    m.talk((cx + 2.5, 0, -4), (cx, 1, -6), [
        "Rain has broken the site road again, four holes out to the road.",
        "The plant's tar is thin today: two holes from the first load,",
        "then back up to the plant after each one. Fetch it and fill all four."],
        hint="walk to the foreman at the flag", cam=(cx + 1, 1.7, -7.5), face=True, end_blend=TALK_END_BLEND)
    m.get_in(1, (cx, 1, -1.9))
    # Once the player is in the truck he leaves, clear of the lane.
    m.steps[1][0]["components"][1]["OnTriggerEnterEvent"].insert(0, show(f"{m.path}/Site Foreman", False))
    tar_job(m, cx, (12, 19, 26, 33), 8, depth=0.5, refill_after=(2, 3))
    m.play = ["#shot"] + walk(1.0) + ["wait 1.5", "#shot"] + dialogue(3) + ["wait 1"] + walk(3.6) + ["#shot"]
    m.play += drive(0.6, brake=0.4) + ["#shot"] + drive(0.7, brake=0.5) + click(ACTION_AT) + click(ACTION_AT) + expect_step(m, 4)
    m.play += drive(0.75, brake=0.5) + click(ACTION_AT) + ["#shot"] + back(1.0, brake=0.5) + ["#shot"]
    m.play += drive(1.4, brake=0.6) + click(ACTION_AT) + back(1.3, brake=0.6)
    m.play += drive(1.5, brake=0.7) + ["#shot"] + click(ACTION_AT)
    m.shortcuts = machine_shortcuts(m, get_in=(cx, 0, -1.9), drive=0.6, talk=True, talk_lines=3, step_after=3)
    return m


def mission_finish():
    cx = 40.5
    ex, rx = cx - 2.5, 46.5  # the excavator's lane, the roller's lane east of the truck's
    m = Mission(9, "Finish the road", 600, (ex, 0, -8), machine=0, spot=((ex, 0, 1), 0))
    base = m.path
    # The foreman waits ahead on the right, clear of the title and the task at the top left.
    m.talk((cx, 0, -4), (ex, 1, -6), [
        "Last job: the whole road, start to finish.",
        "Dig the soil out at all three flags and load it into the truck.",
        "Back the truck down to the spoil flag and tip it there.",
        "Then take the roller over every brick pile of the new road."],
        hint="walk to the foreman at the flag", cam=(ex + 1, 1.7, -7.5), face=True, end_blend=TALK_END_BLEND)
    # Tipped, the driver climbs out on the truck's right, behind the parked roller.
    excavator_and_truck(m, ex, -2, digs=3, exit_back=9.5, back_up=True, tip_exit=(rx, 0, -1.5))
    # Once the player is in the excavator he leaves, clear of the lane the truck backs down.
    m.steps[1][0]["components"][1]["OnTriggerEnterEvent"].insert(0, show(f"{base}/Site Foreman", False))
    # The roller waits a metre clear of the lane the truck backs down, and rolls the new road
    # northwards to the gate.
    m.extra += [obj("Roller Spot", pos=(rx, 0, 5.4))]
    m.props.append(obj("Parked Roller", pos=(rx, 0, 5.4), prefab="Roller"))
    m.get_in(2, (rx, 1, 1.8), prop=f"{base}/Props/Parked Roller", spot=f"{base}/Roller Spot")
    m.roll([(rx, 0.2, z) for z in (9, 12.5, 16, 19.5)], f"roll over every brick pile ({m.key('W')})")
    m.play = ["#shot"] + walk(1.0) + ["wait 1.5", "#shot"] + dialogue(4) + ["wait 1"] + walk(1.8) + ["#shot"]
    m.play += drive(0.9, brake=0.4) + hold("K", 2.6) + hold("I", 2.2) + ["#shot"] + drive(0.85, brake=0.4)
    m.play += hold("K", 2.6) + hold("I", 2.2) + drive(0.85, brake=0.4) + hold("K", 2.6)
    m.play += hold("I", 2.4) + ["#shot"] + hold("L", 6.4) + ["wait 1", "#shot"] + walk(3.6)
    m.play += ["#shot"] + back(1.8, brake=1.0) + ["#shot"] + click(ACTION_AT) + ["wait 1", "#shot"]
    m.play += walk(2.4) + ["#shot"] + drive(2.0, brake=0.5)
    m.shortcuts = machine_shortcuts(m, get_in=(ex, 0, -3.6), drive=1.4, talk=True, talk_lines=4,
                                    half_way=["key K down", "wait 2.6", "key K up"],
                                    step_after=f"hold {m.key('I')} to lift the soil out")
    return m


def build_all():
    return [mission_dig_trench(), mission_bricks(), mission_long_trench(), mission_gravel(),
            mission_load_truck(), mission_tar(), mission_road_roll(), mission_drain(),
            mission_tar_road(), mission_finish()]


# --------------------------------------------------------------------------------------------
# Writing


def dump(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def write_gameplay(missions):
    path = os.path.join(BUNDLE, "GamePlay.json")
    scene = json.load(open(path))
    objs = scene["objects"]
    by = {o["name"]: o for o in objs}
    env = by["Environment"]
    kids = [c for c in env["children"] if not c["name"].startswith("Start")]
    starts = [obj(f"Start{m.level}", pos=(m.start[0], m.start[1], m.start[2] + m.zoff), rot=(0, 0, 0))
              for m in missions]
    for c in kids:
        if c["name"] == "Fence":  # a fence panel by the south fence, off every mission's way
            c["position"] = [10.0, 1.0, -9.5]
    kids = [c for c in kids if c["name"] != "Edge"]
    env["children"] = kids[:1] + starts + kids[1:] + [site_edge()]
    acts = by["Activities"]
    acts["components"][0]["Activity"] = [
        {"LevelIndex": m.level, "m_Activity": ref(f"Activities/Mission {m.level}:Activity")}
        for m in missions]
    acts["children"] = [m.build() for m in missions]
    for act in acts["children"]:
        add_camera_solids(act)
    guide = by["Guide"]["components"][0]
    guide["followPlayer"] = True
    guide["pathTime"] = 4.0
    dump(path, scene)


# The ground is a 200 m square round the yard; beyond the gates a machine can drive on across
# the grass. Four walls along the ground's edge keep it from driving off the world (the ground
# simply ends there, so nothing needs drawing).
GROUND_HALF = 100.0


def site_edge():
    h, t, tall = GROUND_HALF, 1.0, 4.0
    walls = [("North", (0, tall / 2, h - t / 2), (2 * h, tall, t)), ("South", (0, tall / 2, -h + t / 2), (2 * h, tall, t)),
             ("East", (h - t / 2, tall / 2, 0), (t, tall, 2 * h)), ("West", (-h + t / 2, tall / 2, 0), (t, tall, 2 * h))]
    return obj("Edge", children=[obj(name, pos=pos, comps=[{"type": "BoxCollider", "size": list(size)}])
                                 for name, pos, size in walls])


# The soil heaps laid on the site (the trenches' strips, a tipped load) have no collider, so
# that the machines, the bucket and the characters pass over them as before; each gets a box
# on the "Camera Only" layer (10), which only the cameras' collision rays see, so that the
# chase and orbit cameras keep out of the soil. The box covers the heap mesh's core (in its
# local space the heap spans x -1.8..1.9, y -0.8..0.8, z -1.5..1.5).
CAMERA_ONLY = 10


def add_camera_solids(o):
    if o.get("prefab") == "Soil Heap" and not any(c["name"] == "Camera Solid" for c in o.get("children", [])):
        o.setdefault("children", []).append(obj("Camera Solid", layer=CAMERA_ONLY, comps=[
            {"type": "BoxCollider", "center": [0.04, 0, 0], "size": [2.6, 1.6, 2.8]}]))
    for c in o.get("children", []):
        add_camera_solids(c)


def write_level_selection(count):
    path = os.path.join(BUNDLE, "Level Selection.json")
    scene = json.load(open(path))
    objs = scene["objects"]
    levels = next(o for o in objs if o["name"] == "Levels")
    canvas = next(o for o in objs if o["name"] == "Canvas")
    template = next(c for c in canvas["children"] if c["name"] == "Level0")
    others = [c for c in canvas["children"] if not c["name"].startswith("Level")]
    # Two rows of five large buttons; levels past ten take a third row of smaller ones
    # between the BACK button and the right edge, under the hint line, so that the first ten
    # stay where the window recordings click them.
    assert count <= 15, "the level selection holds at most 15 buttons"
    buttons = []
    for i in range(count):
        b = copy.deepcopy(template)
        b["name"] = f"Level{i}"
        row, col = divmod(i, 5)
        if row < 2:
            rect, font = {"x": 150 + col * 210, "y": 380 - row * 180, "width": 160, "height": 160}, 72
        else:
            rect, font = {"x": 250 + col * 150, "y": 10, "width": 110, "height": 110}, 56
        b["components"][0]["rect"] = rect
        b["components"][1]["onClick"][0]["arg"] = i
        b["children"][0]["components"][0]["text"] = str(i + 1)
        b["children"][0]["components"][0]["fontSize"] = font
        buttons.append(b)
    # The level buttons sit where the old row was, in the canvas's order before the rest.
    first = next(i for i, c in enumerate(canvas["children"]) if c["name"].startswith("Level"))
    canvas["children"] = others[:first] + buttons + others[first:]
    for c in levels["components"]:
        if c["type"] == "LevelSelector":
            c["levels"] = [ref(f"Canvas/Level{i}:Button") for i in range(count)]
    dump(path, scene)


HEADER = """# Written by tools/missions_content.py: edit the mission there and run it again.
"""


def write_scenarios(missions, screens):
    os.makedirs(SHORTCUTS, exist_ok=True)
    for m in missions:
        if m.level not in RECORDED:
            continue
        # The play-through: from the level's load, by the controls only.
        lines = [HEADER.rstrip(), f"# Mission {m.level} ({m.title}) played by its job, with the keys,",
                 "# the movement axes and the pointer only.",
                 "bundle missions", "seed 0", "screen 1280 720", f"pref int Activity {m.level}",
                 f"pref int UnlockLevel {m.level}", "load GamePlay", "wait 1.8",
                 f'expect field HUD/Hint/Text TextLabel.text "{m.hints[0]}"']
        shots = list(lines)
        shot_no = 0
        for line in m.play:
            lines.append(line)
            shots.append(line)
            if line.startswith("#shot"):
                lines.pop()
                shots.pop()
                shots.append(f"screenshot level{m.level}-{shot_no}.png")
                shot_no += 1
        tail = ["wait 4", "expect active HUD/Complete true",
                f"expect pref int Coins {m.cash}", f"expect pref int UnlockLevel {m.level + 1}"]
        lines += tail
        shots += ["wait 2", f"screenshot level{m.level}-{shot_no}.png"]
        with open(os.path.join(RECORDINGS, f"mission-{m.level}.scn"), "w") as f:
            f.write("\n".join(lines) + "\n")
        if screens:
            os.makedirs(screens, exist_ok=True)
            with open(os.path.join(screens, f"level-{m.level}.scn"), "w") as f:
                f.write("\n".join(shots) + "\n")
        sc = [HEADER.rstrip(), f"# Mission {m.level} ({m.title}): the shortcuts a player may try do not",
              "# complete it: walking on foot onto every step's place and to the last flag, pressing",
              "# the action button there, and leaving the machine half-way.",
              "bundle missions", "seed 0", "screen 1280 720", f"pref int Activity {m.level}",
              "load GamePlay", "wait 1.8"] + m.shortcuts + [
              "wait 3", "expect active HUD/Complete false", "expect pref int Coins 0",
              f'expect logcount "Mission {m.level} Activity Completed" 0']
        with open(os.path.join(SHORTCUTS, f"level-{m.level}.scn"), "w") as f:
            f.write("\n".join(sc) + "\n")


def main():
    screens = None
    if "--screens" in sys.argv:
        screens = sys.argv[sys.argv.index("--screens") + 1]
    missions = build_all()
    for m in missions:
        m.build()
        if not m.shortcuts:
            m.shortcuts = on_foot_shortcuts(m)
    write_gameplay(missions)
    write_level_selection(10)
    dump(os.path.join(BUNDLE, "prefabs", "Target Marker.json"), marker_prefab())
    for name, mat in MATERIALS.items():
        dump(os.path.join(ROOT, "content", "materials", f"{name}.json"), mat)
    write_scenarios(missions, screens)
    write_demo(missions)


def write_demo(missions):
    """The demo (content/missions/demo.scn) plays missions 0 and 1 by their play-throughs, and
    so does the restart scenario that completes mission 0."""
    for path in (os.path.join(BUNDLE, "demo.scn"),
                 os.path.join(ROOT, "tests", "scenarios", "restart", "3-missions-play.scn")):
        write_plays(missions, path)


def write_plays(missions, path):
    lines = open(path).read().split("\n")
    out, skip = [], False
    for line in lines:
        if line.startswith("# Mission ") and line.endswith("done by its job, with the controls:"):
            n = int(line.split()[2])
            out.append(line)
            out += [x for x in missions[n].play if not x.startswith("#shot")] + ["wait 3"]
            skip = True
            continue
        if skip and line.startswith("print "):
            skip = False
        if not skip:
            out.append(line)
    with open(path, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
