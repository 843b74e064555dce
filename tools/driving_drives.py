#!/usr/bin/env python3
"""Works out, for every driving level, a drive from the start to the end point with the
keyboard axes of the desktop platform, and writes it as a scenario
(tests/scenarios/driving/drive/levelN.scn) that checks the level completes within its time
limit without losing a life.

The drive follows the level's route (tools/driving_content.py): full throttle, straight
runs, and each corner turned at full lock. The durations start from the vehicle's handling
and are then tuned against the real game: the script runs the drive so far with
`vantrel run`, reads where the vehicle is and which way it faces after each corner, and
corrects the corner's start and length until the vehicle leaves it on the next stretch's
centre line.

Usage: python3 tools/driving_drives.py BUILD_DIR [LEVEL...]   tune and write the drives
       python3 tools/driving_drives.py BUILD_DIR templates    only refill the templates
Templates (*.scn.in in tests/scenarios/driving/bundle/ and tests/scenarios/restart/) get a
line "@DRIVE n@" replaced by level n's drive ("@TILT n@": the same drive on a device, by the
accelerator pedal and tilt).
"""
import math
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driving_content import LEVELS, TABLE, ROOT, seg_frame, yaw_of, norm_angle  # noqa: E402
from driving_construction import HAUL  # noqa: E402

OUT = os.path.join(ROOT, "tests", "scenarios", "driving", "drive")

# Cruise speed (m/s, the drive is cut at 50 rpm of the rear wheel), turn rates at full lock
# (degrees per second, right and left) and the start-up lag (s) of each vehicle, as measured.
HANDLING = {
    "Sedan": dict(v=6.3, right=24.5, left=24.5, lag=1.03),
    "Pickup": dict(v=6.5, right=22.8, left=22.8, lag=1.15),
    "City Bus": dict(v=6.45, right=19.3, left=19.3, lag=1.4),
    "Dump Truck": dict(v=6.3, right=28.8, left=28.8, lag=1.47),
}

POSE = re.compile(r"Transform\.(position|eulerAngles) = \(([^,]+),([^,]+),([^)]+)\)")


# The dump truck's levels load the truck before the drive (the excavator's Down control on
# the screen digs, I lifts the arm, L slews it over the bed): their end point is not there
# until the load is in.
LOADING = [
    "expect active EndPoint false",
    "pointer 1654 525 down", "wait 1.2", "pointer 1654 525 up", "frames 1",
    "key I down", "wait 1.5", "key I up",
    "key L down", "wait 6.5", "key L up", "frames 1",
    "expect active \"Player Vehicle/Load\" true",
    "expect active EndPoint true",
]


# Levels whose drive is also played by a scenario that enters the level another way: the
# drive is tuned with that entry, since where in the engine's fixed steps the level starts
# (after another scene, a few frames later) sets where an open-loop drive ends up.
ENTRY = {
    # construction-level.scn.in: level 8 opened from the level selection by its tile
    8: ["pref int UnlockedLevel 8", "load \"Level Selection\"", "frames 2",
        "pointer 960 410 down", "frames 1", "pointer 960 410 up", "frames 2"],
}


def header(n, lv):
    t, lives = TABLE[n]
    entry = ENTRY.get(n, ["load Level%d" % n, "frames 1"])
    return [
        "# Level %d, \"%s\": the %s driven from the start to the end point with the keyboard" % (
            n, lv["title"], lv["vehicle"]),
        "# axes of the desktop platform; it must arrive within the time limit of %d s." % t,
        "# Written by tools/driving_drives.py from the level's route.",
        "bundle driving",
        "platform editor",
        "pref int Level %d" % n,
    ] + entry + [
        "expect field \"Hud Camera\" HudCameraScript.totalTime %d" % t,
        "expect field \"Hud Camera\" HudCameraScript.lifes %d" % lives,
        "expect active \"Player Vehicle/Arrow\" true",
    ] + (LOADING if n in HAUL else []) + [
        "axis Vertical 1",
    ]


def commands(plan):
    out = []
    for steer, dur in plan:
        if dur <= 0:
            continue
        out.append("axis Horizontal %d" % steer)
        out.append("wait %.2f" % dur)
    return out


def run(build, lines):
    with tempfile.NamedTemporaryFile("w", suffix=".scn", delete=False) as f:
        f.write("\n".join(lines + [
            "print field \"Player Vehicle\" Transform.position",
            "print field \"Player Vehicle\" Transform.eulerAngles"]) + "\n")
        path = f.name
    try:
        out = subprocess.run([os.path.join(build, "vantrel"), "run", "--quiet", path],
                             capture_output=True, text=True).stdout
    finally:
        os.unlink(path)
    pos = yaw = None
    for m in POSE.finditer(out):
        vals = [float(m.group(i)) for i in (2, 3, 4)]
        if m.group(1) == "position":
            pos = (vals[0], vals[2])
        else:
            yaw = vals[1]
    if pos is None or yaw is None:
        raise RuntimeError("no pose in output:\n" + out)
    return pos, yaw


def along_stretch(build, head, plan, a, b, h, used, keep):
    """The drive along the stretch from a to b, checked every 40 m until `keep` metres are
    left: a heading off the road's is turned back, and an offset from the centre line is
    taken out by a small change of lane (10 degrees off, straight, 10 degrees back). Bumps and
    the vehicle's own rocking turn it a little on a long stretch, and the corner at its end
    only corrects where the vehicle leaves that corner. `used`: the distance along the
    stretch already behind the vehicle. Returns the plan and the distance behind it, or
    None for it when the stretch was too short to check."""
    d, right, length = seg_frame(a, b)
    road = yaw_of(a, b)
    done = None
    while length - (used if done is None else done) - keep > 40 + 15:
        plan = plan + [(0, 40.0 / h["v"])]
        pos, yaw = run(build, head + commands(plan))
        lateral = (pos[0] - a[0]) * right[0] + (pos[1] - a[1]) * right[1]
        done = (pos[0] - a[0]) * d[0] + (pos[1] - a[1]) * d[1]
        err = norm_angle(road - yaw)
        if abs(err) > 0.3:
            steer = 1 if err > 0 else -1
            plan.append((steer, abs(err) / (h["right"] if steer > 0 else h["left"])))
        if abs(lateral) > 0.3:
            steer = -1 if lateral > 0 else 1
            theta = 10.0
            across = abs(lateral) / math.sin(math.radians(theta))
            plan += [(steer, theta / (h["right"] if steer > 0 else h["left"])), (0, across / h["v"]),
                     (-steer, theta / (h["left"] if steer > 0 else h["right"]))]
            done += across * math.cos(math.radians(theta))
        if os.environ.get("DRIVES_DEBUG"):
            print("  along: %.0f m done, heading %.2f, offset %.2f" % (done, err, lateral))
    return plan, done


def tune_level(build, n):
    lv = LEVELS[n]
    h = HANDLING[lv["vehicle"]]
    route = lv["route"]
    yaws = [yaw_of(route[i], route[i + 1]) for i in range(len(route) - 1)]
    head = header(n, lv)
    plan = []  # (steer, duration)
    prev_t = 0.0  # distance used by the previous corner's exit
    for c in range(1, len(route) - 1):
        theta = norm_angle(yaws[c] - yaws[c - 1])
        steer = 1 if theta > 0 else -1
        rate = h["right"] if steer > 0 else h["left"]
        radius = h["v"] / math.radians(rate)
        tangent = radius * math.tan(math.radians(abs(theta)) / 2)
        seg_len = math.dist(route[c - 1], route[c])
        plan, done = along_stretch(build, head, plan, route[c - 1], route[c], h, prev_t, tangent)
        if done is None:
            straight = (seg_len - prev_t - tangent) / h["v"] + (h["lag"] if c == 1 else 0)
        else:
            straight = (seg_len - done - tangent) / h["v"]
        turn = abs(theta) / rate
        d, _, _ = seg_frame(route[c - 1], route[c])
        d2, r2, _ = seg_frame(route[c], route[c + 1])
        gain = d[0] * r2[0] + d[1] * r2[1]
        best = None  # (score, straight, turn, heading error, offset) of the best trial
        # The corrections are damped once the heading error flips sign: at speed a short
        # turn's heading does not follow its duration linearly, and undamped they oscillate.
        gain_h, gain_l, last_e = 1.0, 1.0, None
        for _ in range(16):
            trial = plan + [(0, straight), (steer, turn), (0, 1.0)]
            try:
                pos, yaw = run(build, head + commands(trial))
            except RuntimeError:
                if os.environ.get("DRIVES_DEBUG"):
                    with open(os.path.join(tempfile.gettempdir(), "drive-failed.scn"), "w") as f:
                        f.write("\n".join(head + commands(trial)) + "\n")
                break  # the trial ended the level (a crash): keep the best one so far
            e_h = norm_angle(yaw - yaws[c])
            lateral = (pos[0] - route[c][0]) * r2[0] + (pos[1] - route[c][1]) * r2[1]
            if os.environ.get("DRIVES_DEBUG"):
                print("  try: straight %.2f turn %.2f -> heading %.2f, offset %.2f" % (straight, turn, e_h, lateral))
            score = abs(e_h) / 0.4 + abs(lateral) / 0.35
            if best is None or score < best[0]:
                best = (score, straight, turn, e_h, lateral)
            if abs(e_h) < 0.4 and abs(lateral) < 0.35:
                break
            if last_e is not None and (last_e[0] > 0) != (e_h > 0):
                gain_h *= 0.5
            if last_e is not None and (last_e[1] > 0) != (lateral > 0):
                gain_l *= 0.6
            last_e = (e_h, lateral)
            turn = max(0.1, turn - gain_h * steer * e_h / rate)
            if abs(gain) > 0.3:
                straight = max(0.1, straight - gain_l * lateral / gain / h["v"])
        if best is None:
            raise RuntimeError("level %d corner %d: every trial ended the level" % (n, c))
        _, straight, turn, e_h, lateral = best
        print("level %d corner %d: heading error %.2f, offset %.2f" % (n, c, e_h, lateral))
        plan += [(0, straight), (steer, turn)]
        prev_t = tangent
    corners = len(plan)
    last = math.dist(route[-2], route[-1])
    plan, done = along_stretch(build, head, plan, route[-2], route[-1], h, prev_t, 0)
    if done is None:
        finish = (last - prev_t) / h["v"] + (h["lag"] if len(route) == 2 else 0) + 4.0
    else:
        finish = (last - done) / h["v"] + 4.0
    # Check the lives before the end of the last stretch (the arrow over the vehicle has gone
    # once it is under way), then arrive.
    lines = head + commands(plan)
    under_way = len(route) > 2 or len(plan) > corners
    lines += ["expect field \"Hud Camera\" HudCameraScript.lifes %d" % TABLE[n][1],
              "expect active \"Player Vehicle/Arrow\" %s" % ("false" if under_way else "true"),
              "axis Horizontal 0", "wait %.2f" % finish,
              "expect scene \"Game Over\"",
              "expect pref string GameOver \"LevelComplete\"",
              "expect pref int Earning 90..200"]
    total = sum(d for _, d in plan) + finish
    print("level %d: %.0f s of %d" % (n, total, TABLE[n][0]))
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "level%d.scn" % n), "w") as f:
        f.write("\n".join(lines) + "\n")


def drive_of(n):
    """The tuned drive of level n: its lines from the throttle to the arrival."""
    with open(os.path.join(OUT, "level%d.scn" % n)) as f:
        lines = f.read().splitlines()
    start = lines.index("axis Vertical 1")
    end = lines.index("expect scene \"Game Over\"")
    return [l for l in lines[start:end] if not l.startswith("expect")]


def tilt_drive_of(n):
    """Level n's drive on a device: the accelerator pedal held by a touch and the steering
    by tilting (the keyboard's full lock is a tilt of 1 g along x)."""
    out = []
    for line in drive_of(n):
        if line == "axis Vertical 1":
            out.append("touch 0 began 1747 185")
        elif line.startswith("axis Horizontal "):
            out.append("accel %s 0 0" % line.split()[2])
        else:
            out.append(line)
    return out


def fill_templates():
    """Scenarios over the real bundle that drive a level: written from templates in
    tests/scenarios/driving/bundle/*.scn.in, with "@DRIVE n@" replaced by level n's drive."""
    folders = [os.path.join(ROOT, "tests", "scenarios", "driving", "bundle"),
               os.path.join(ROOT, "tests", "scenarios", "restart")]
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".scn.in"):
                continue
            out = []
            with open(os.path.join(folder, name)) as f:
                for line in f.read().splitlines():
                    m = re.fullmatch(r"@(DRIVE|TILT) (\d+)@", line.strip())
                    if not m:
                        out.append(line)
                    elif m.group(1) == "DRIVE":
                        out += drive_of(int(m.group(2)))
                    else:
                        out += tilt_drive_of(int(m.group(2)))
            with open(os.path.join(folder, name[:-3]), "w") as f:
                f.write("\n".join(out) + "\n")


def write_hud_scenario():
    """Every level scene loads, and its HUD shows the table's time and lives, the time limit
    on the objective bar, the level's banner, and the help banner on level 1 only."""
    lines = ["# Every level scene of the bundle loads, and its HUD takes the table's time limit and",
             "# lives, states the limit on the objective bar, shows the level's banner and slides the",
             "# help banner in on level 1 only; the lives show, the objective is on the screen from the",
             "# start and a pointer over the vehicle shows the way. Written by tools/driving_drives.py.",
             "bundle driving"]
    for n, (t, lives) in enumerate(TABLE):
        lines += ["# Level %d" % n,
                  "pref int Level %d" % n, "load Level%d" % n, "frames 1",
                  "expect scene Level%d" % n,
                  "expect field \"Hud Camera\" HudCameraScript.totalTime %d" % t,
                  "expect field \"Hud Camera\" HudCameraScript.lifes %d" % lives,
                  "expect field \"Hud Camera\" HudCameraScript.Vehicle \"Player Vehicle\"",
                  "expect field \"Hud Camera/HUD/Objective/Time\" TextLabel.text \" %d Sec\"" % t,
                  "expect field \"Hud Camera/HUD/Level Strip\" SpriteRenderer.sprite l%d" % n,
                  "expect pref int Vehicle 1",
                  "wait 4.2",
                  "expect field \"Hud Camera/HUD/Seconds\" TextLabel.text \"%d\"" % (t - 5),
                  "expect field \"Hud Camera/HUD/General Help\" Transform.position %s" % (
                      "(0,97.55,0)" if n == 1 else "(10,97.55,0)"),
                  # the lives beside the time bar, and the objective on the screen from the start
                  "expect field \"Hud Camera/HUD/Lives\" TextLabel.text \"Lives %d\"" % lives,
                  "expect field \"Hud Camera/HUD/Objective\" Transform.position (0,101,0)",
                  "expect active \"Player Vehicle/Pointer\" true"]
    lines += ["expect nolog \"Warning: no resource at '2D/GamePlay/Race Right'\""]
    path = os.path.join(ROOT, "tests", "scenarios", "driving", "bundle", "levels-hud.scn")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    build = sys.argv[1]
    write_hud_scenario()
    if sys.argv[2:] != ["templates"]:
        levels = [int(a) for a in sys.argv[2:]] if len(sys.argv) > 2 else range(len(LEVELS))
        for n in levels:
            tune_level(build, n)
    fill_templates()


if __name__ == "__main__":
    main()
