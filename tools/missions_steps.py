#!/usr/bin/env python3
"""The building blocks of the missions that tools/missions_content.py writes: scene objects
and scene events, a mission as a chain of steps (Mission), the target marker, the helpers that
write a play-through's scenario lines, and the shortcut lines tried against a mission."""
import copy

from scene_objects import obj as scene_obj, r3  # noqa: F401  (missions_content takes r3 from here)

MACHINES = {0: "excavator", 1: "truck", 2: "roller"}
# The keys an instruction names and the on-screen controls that do the same, for a player on
# a touch screen: the arm's buttons (Excavator Controls) and the driving stick for W and S.
ARM_BUTTONS = {"I": "\u25b2", "K": "\u25bc", "J": "\u25c0", "L": "\u25b6", "W": "stick", "S": "stick back",
               "A": "stick left", "D": "stick right"}
# Screen places (1280 x 720, y from the bottom, as the widgets' rects) of the HUD's action button and the dialogue box's
# next button, for the play-throughs.
ACTION_AT = (1155, 135)
NEXT_AT = (995, 62)


def obj(*args, **kwargs):
    """A scene object that keeps every transform value given (the mission files store zeros)."""
    return scene_obj(*args, keep_defaults=True, **kwargs)


def ev(target, comp, op, arg=None):
    e = {"target": target, "component": comp, "op": op}
    if arg is not None:
        e["arg"] = arg
    return e


def ref(path):
    return {"ref": path}


def hand(op, arg=None):
    return ev("Hand-over", "MyManager", op, arg)


def show(path, on=True):
    return ev(path, "GameObject", "SetActive", on)


def volume(size, tags, enter, extra=None):
    comps = [{"type": "BoxCollider", "isTrigger": True, "size": r3(size)},
             {"type": "TriggerEvents", "TriggerTags": tags, "OnTriggerEnterEvent": enter}]
    return comps + (extra or [])


def flag(offset=(0, -1, 0), name="Flag"):
    return obj(name, pos=offset, comps=[{"type": "PathTarget"}],
               children=[obj("Marker", prefab="Target Marker")])


# --------------------------------------------------------------------------------------------
# A mission under construction


class Mission:
    def __init__(self, level, title, cash, start, machine=None, spot=None):
        self.level = level
        self.title = title
        self.cash = cash
        self.start = start
        self.machine = machine
        self.spot = spot
        self.path = f"Activities/Mission {level}"
        self.steps = []        # (object, hint)
        self.props = []        # scenery of the mission, live while it is shown
        self.extra = []        # helpers (dialogues, cutscenes, cameras)
        self.on_init = []
        self.play = []         # the play-through: scenario lines
        self.shortcuts = []    # the shortcut scenario's lines after the load
        self.foreman = False
        # Every mission is laid out from z = -8 northwards and moved this far north when it
        # is written, so that the camera behind the player at the start stays inside the
        # south fence.
        self.zoff = 3
        self.sub_tasks = []    # (label name, text) of instructions within a step
        # Whether the instructions name the arm's on-screen button beside its key ("K/▼"),
        # for a player on a touch screen.

    def key(self, k):
        """How an instruction names key `k`: the key, and its on-screen control beside it."""
        return f"{k}/{ARM_BUTTONS[k]}"

    def step_path(self, k):
        return f"{self.path}/Step {k}"

    def nxt(self):
        """The events that end the step being added and start the next one."""
        return [{"__next__": len(self.steps)}]

    def add(self, hint, o):
        o["name"] = f"Step {len(self.steps)}"
        o["active"] = False
        self.steps.append((o, hint))

    # --- steps ---------------------------------------------------------------------------

    def get_in(self, machine, at, size=(3, 2, 3), prop=None, spot=None, then=None):
        """Walk to the machine and climb in: a volume for the player beside it."""
        enter = []
        if prop:
            enter += [show(prop, False), hand("Pos", ref(spot))]
        enter += [hand("Change", machine)] + (then or [])
        o = obj("", pos=at, comps=volume(size, ["Player"], enter + self.nxt()), children=[flag()])
        self.add(f"climb into the {MACHINES[machine]}", o)

    def drive_to(self, at, size, hint):
        o = obj("", pos=at, comps=volume(size, ["Vehicle"], self.nxt()), children=[flag()])
        self.add(hint, o)

    def dig(self, at, length, hint=None, width=2.6):
        """A trench dug to its depth: a scoop with the bucket below the ground (the zone's top is
        just under it: more than 1 s of K from the carry pose), then lifted out with I. A wider
        zone forgives a machine that stands a little askew."""
        # The zone's own enter call does not hide the zone: a helper beside the steps ends the
        # step a moment later, outside the physics step's trigger calls.
        hint = hint or f"hold {self.key('K')} to dig deep"
        k = len(self.steps)
        done = f"{self.path}/Step {k} Done"
        # Once the bucket is down, the hint and the task under the title say to lift it out.
        lift_task = f"{self.path}/Briefing/Task {k} Lift"
        self.sub_tasks.append((f"Task {k} Lift", f"Hold {self.key('I')} to lift the soil out"))
        lift = [hand("Instruction", f"{self.title}: hold {self.key('I')} to lift the soil out"),
                show(f"{self.path}/Briefing/Task {k}", False), show(lift_task)]
        zone = obj("Depth", pos=(0, -0.52, 0), tag="MudLarge",
                   comps=volume((width, 1.0, length), ["Bucket"], lift))
        # A scoop: the bucket down below the ground, then lifted out of it.
        zone["components"][1]["OnTriggerExitEvent"] = [show(done)]
        self.extra.append(obj(f"Step {k} Done", active=False, comps=[
            {"type": "EventTriggersDelay", "EnableDelay": 0.2,
             "OnEnableEvent": self.nxt() + [show(lift_task, False), show(done, False)]}]))
        o = obj("", pos=at, children=[zone, flag((2.4, 0, 0))])
        self.add(hint, o)

    def load(self, at, size, hint=None, flag_at=None):
        """The soil in the bucket swung into a volume; the flag stands on the ground under its
        middle, or at `flag_at` (a ground position) when the volume is longer than the place."""
        hint = hint or f"lift ({self.key('I')}), swing over the truck ({self.key('L')})"
        mark = (0, -at[1], 0) if flag_at is None else (flag_at[0] - at[0], flag_at[1] - at[1], flag_at[2] - at[2])
        o = obj("", pos=at, comps=volume(size, ["Bricks Collider"], self.nxt()),
                children=[flag(mark)])
        self.add(hint, o)

    def press(self, at, size, hint, click, tags=("Vehicle",)):
        """Stop in the volume and press ACTION: the button shows only while the machine is in it."""
        path = self.step_path(len(self.steps))
        comps = volume(size, list(tags), [ev(path, "ButtonEventsAssign", "AssignEvents")],
                       [{"type": "ButtonEventsAssign", "OnButtonClick": click + self.nxt()}])
        o = obj("", pos=at, comps=comps, children=[flag((0, -at[1], 0))])
        self.add(hint, o)

    def roll(self, piles, hint):
        """Brick piles on the way: the roller's drum flattens each, a counter ends the step."""
        path = self.step_path(len(self.steps))
        kids, flags = [], []
        for i, p in enumerate(piles):
            kids.append(obj(f"Pile {i + 1}", pos=p, prefab="Brick Pile", tag="Bricks Collider",
                            comps=[{"type": "TriggerEvents", "TriggerTags": ["Roller Drum"],
                                    "OnTriggerEnterEvent": [
                                        ev(path, "Listofrocks", "rockstriggertask", i)]}]))
            kids.append(obj(f"Flag {i + 1}", pos=(p[0], 0, p[2]), comps=[{"type": "PathTarget"}],
                            children=[obj("Marker", prefab="Target Marker")]))
            flags.append(ref(f"{path}/Flag {i + 1}"))
        o = obj("", comps=[{"type": "Listofrocks", "rocks": flags, "oncounterfull": self.nxt()}],
                children=kids)
        self.add(hint, o)

    def talk(self, foreman_at, meet_at, lines, then=None, cam=None, hint="walk to the foreman",
             face=False, end_blend=None):
        """The foreman's briefing: walk up to him, his dialogue with its focus shot. With `face`
        the shot aims at his head, so it shows his face and not his boots. `end_blend` is the
        camera's way back to the player when the talk ends (the dialogue's default: a 2 s
        ease in and out, which barely moves for the first half second)."""
        self.foreman = True
        base = self.path
        look = f"{base}/Site Foreman/Rig/Hips/Spine/Chest/Neck/Head" if face else f"{base}/Talk Look"
        self.extra += [
            dict(obj("Site Foreman", pos=foreman_at, rot=(0, 180, 0), prefab="SiteForeman"), overrides={
                ".": {"HeadLookIK": {"target": ref(f"{base}/Talk Cam")}},
                "Actions/Point": {"ActionTrigger": {"TeleportPosition": ref(f"{base}/Point Spot")}}}),
            obj("Point Spot", pos=(foreman_at[0] - 0.5, 0, foreman_at[2] + 0.5)),
            # The talk's shot looks at the foreman's chest, so that the close lens of the
            # dialogue (FiledOfview) frames the whole man and what he does, not his boots.
            obj("Talk Look", pos=(foreman_at[0], 1.0, foreman_at[2])),
            obj("Talk Cam", pos=cam or (foreman_at[0] - 2.5, 1.7, foreman_at[2] - 3.0),
                comps=[{"type": "VirtualCamera", "Priority": 0,
                        "LookAt": ref(look)}]),
        ]
        dialogue = []
        actions = ["Wave", "Clipboard", "Point"]
        for i, text in enumerate(lines):
            dialogue.append({"sentences": text, "Actions": ref(
                f"{base}/Site Foreman/Actions/{actions[min(i, 2) if i < len(lines) - 1 else 2]}:ActionTrigger")})
        # While he talks, the task under the title says so too, as the hint line does.
        k = len(self.steps)
        listen = f"{base}/Briefing/Task {k} Listen"
        self.sub_tasks.append((f"Task {k} Listen", "Listen to the foreman (Next)"))
        end = (then if then is not None else self.nxt()) + [show(listen, False)]
        self.extra.append(obj("Briefing Talk", comps=[{"type": "DialogueTrigger", "dialogues": {
            "Human": ref(f"{base}/Site Foreman:HumanoidBehavior"),
            "Focus": ref(f"{base}/Talk Cam:VirtualCamera"), "FiledOfview": 40,
            "dialogue": dialogue, "DialogueEndEvent": end,
            **({"BlendModeEnd": end_blend} if end_blend else {})}}]))
        start = [ev(f"{base}/Briefing Talk", "DialogueTrigger", "TriggerDialogue"),
                 hand("Instruction", f"{self.title}: listen to the foreman (Next)"),
                 show(f"{base}/Briefing/Task {k}", False), show(listen)]
        o = obj("", pos=meet_at, comps=volume((5, 2, 2), ["Player"], start + [show(self.step_path(len(self.steps)), False)]),
                children=[flag()])
        self.add(hint, o)

    def wait_step(self, hint):
        """A step that something else ends (a cutscene): no trigger of its own, a flag at the place."""
        self.add(hint, obj(""))

    def climb_out(self, machine, exit_marker):
        """Events that hand the player back to the feet beside the machine."""
        return [hand("PlayerPos", ref(exit_marker)), hand("PlayerOn", machine)]

    # --- the scene objects -----------------------------------------------------------------

    @property
    def hints(self):
        return [f"{self.title}: {h}" for _, h in self.steps]

    def build(self):
        on_init = [show(f"{self.path}/Briefing")]
        if self.spot is not None:
            on_init += [hand("Pos", ref(f"{self.path}/Spot")), hand("PlayerAndCar", self.machine)]
        if self.foreman:
            # The site foreman briefs this mission; the one who follows the player stays away.
            on_init.append(show("Environment/Foreman", False))
        on_init += self.on_init + self.goto(0)
        activity = {"type": "Activity", "PlayerInitPosition": ref(f"Environment/Start{self.level}"),
                    "Cash": self.cash, "OnInitDelayTimer": 1.0, "OnInit": on_init,
                    "OnComplete": [ev("Activities", "ActivityManager", "NexActivityUnlock")]}
        briefing = obj("Briefing", active=False, comps=[
            {"type": "Canvas"},
            {"type": "Image", "color": [0.09, 0.11, 0.14, 0.85],
             "rect": {"x": 24, "y": 570, "width": 540, "height": 58, "anchor": [0, 1]}},
            {"type": "TextLabel", "text": self.title, "fontSize": 28, "color": [1, 0.86, 0.3, 1],
             "bold": True}],
            children=[obj("GiveUp", comps=[
                {"type": "Image", "color": [0.82, 0.22, 0.18, 1],
                 "rect": {"x": 1010, "y": 640, "width": 150, "height": 60, "anchor": [1, 1]}},
                {"type": "Button", "onClick": [ev("Hand-over", "MyManager", "GiveUp")]},
                {"type": "TextLabel", "text": "GIVE UP", "fontSize": 22, "color": [1, 1, 1, 1],
                 "bold": True}])] + [
                # What to do now, under the title, for as long as the step lasts (the hint line
                # at the bottom says it too, and hides after a few seconds).
                obj(name, active=False, comps=[
                    {"type": "Image", "color": [0.09, 0.11, 0.14, 0.7],
                     "rect": {"x": 24, "y": 522, "width": 540, "height": 44, "anchor": [0, 1]}},
                    {"type": "TextLabel", "text": h[0].upper() + h[1:], "fontSize": 20,
                     "color": [1, 1, 1, 1]}])
                for name, h in [(f"Task {k}", h) for k, (_, h) in enumerate(self.steps)] + self.sub_tasks])
        kids = [briefing]
        if self.spot is not None:
            kids.append(obj("Spot", pos=self.spot[0], rot=(0, self.spot[1], 0)))
        kids += self.extra + [obj("Props", children=self.props)] + [s for s, _ in self.steps]
        tree = copy.deepcopy(resolve(obj(f"Mission {self.level}", comps=[activity], children=kids), self))
        for child in tree["children"]:
            if child["name"] != "Briefing":
                p = child.get("position", [0, 0, 0])
                child["position"] = r3((p[0], p[1], p[2] + self.zoff))
        return tree

    def goto(self, k):
        """Step k begins: its objects (trigger and flag) show, the hint says what to do."""
        if k >= len(self.steps):
            return [hand("Instruction", f"{self.title}: done!"),
                    ev(self.path, "Activity", "ActivityComplete", 1.5)]
        return [show(self.step_path(k)), show(f"{self.path}/Briefing/Task {k}"),
                hand("Instruction", self.hints[k])]


def resolve(node, m):
    """Replaces each step's end marker by: hide the step, begin the next one."""
    if isinstance(node, list):
        out = []
        for x in node:
            if isinstance(x, dict) and "__next__" in x:
                k = x["__next__"]
                out += [show(m.step_path(k), False), show(f"{m.path}/Briefing/Task {k}", False)] + m.goto(k + 1)
            else:
                out.append(resolve(x, m))
        return out
    if isinstance(node, dict):
        return {k: resolve(v, m) for k, v in node.items()}
    return node


# --------------------------------------------------------------------------------------------
# Play-through helpers (scenario lines)


def walk(seconds, axis="Vertical", value=1):
    return [f"axis {axis} {value}", f"wait {seconds}", f"axis {axis} 0", "wait 0.5"]


def drive(seconds, brake=0.0, settle=2.0):
    out = ["axis Vertical 1", f"wait {seconds}", "axis Vertical 0"]
    if brake:
        out += ["axis Vertical -1", f"wait {brake}", "axis Vertical 0"]
    return out + [f"wait {settle}"]


def hold(key, seconds):
    return [f"key {key} down", f"wait {seconds}", f"key {key} up", "wait 0.3"]


def click(at):
    return [f"pointer {at[0]} {at[1]} down", "wait 0.1", f"pointer {at[0]} {at[1]} up", "wait 0.3"]


def dialogue(lines):
    out = []
    for _ in range(lines):
        out += ["wait 2.5"] + click(NEXT_AT)
    return out


def expect_step(m, k):
    return [f'expect field HUD/Hint/Text TextLabel.text "{m.hints[k]}"']


# --------------------------------------------------------------------------------------------
# The target marker: a ring of light on the ground, a pole and a flag seen from afar


def marker_prefab():
    def part(name, shape, pos, scale, material="Target Marker"):
        return obj(name, pos=pos, scale=scale, comps=[
            {"type": "MeshFilter", "sharedMesh": shape},
            {"type": "MeshRenderer", "materials": [material]}])
    return obj("Target Marker", children=[
        part("Ring", "Cylinder", (0, 0.03, 0), (3.2, 0.04, 3.2), "Target Ring"),
        part("Pole", "Cylinder", (0, 1.6, 0), (0.12, 3.2, 0.12)),
        obj("Flag", pos=(0, 2.9, 0), comps=[{"type": "ObjectRotation", "speed": 90, "y": True}],
            children=[part("Cloth", "Cube", (0.45, 0, 0), (0.9, 0.55, 0.04))]),
    ])


MATERIALS = {
    "Target Marker": {"color": [1.0, 0.35, 0.1, 1.0], "unlit": True},
    "Target Ring": {"color": [1.0, 0.6, 0.1, 0.55], "unlit": True},
}



def step_places(m):
    """World positions of every step's trigger (for the on-foot shortcut)."""
    out = []
    for o, _ in m.steps:
        player_volume = any(t.get("TriggerTags") == ["Player"] for t in o.get("components", []))
        if "position" in o and not player_volume:
            out.append(o["position"])
        for c in o.get("children", []):
            if "position" in c and c["name"].startswith(("Pile", "Depth")):
                base = o.get("position", [0, 0, 0])
                out.append([base[i] + c["position"][i] for i in range(3)])
    return out


def on_foot_shortcuts(m):
    """Walk (placed) onto every step's place and press ACTION there."""
    # Round the parked machine, not through it: a placed player sweeps what lies between.
    side, dz = m.start[0] + 8, m.zoff
    out = [f"move Player ({side},0,{m.start[2] + dz})", "wait 0.3"]
    for p in step_places(m):
        out += [f"move Player ({side},0,{p[2] + dz})", "wait 0.3", f"move Player ({p[0]},0,{p[2] + dz})", "wait 0.6"]
        out += ["expect active HUD/Controls/Action false"] + click(ACTION_AT)
    return out


def machine_shortcuts(m, get_in, drive=0.0, half_way=(), talk=False, step_after=1, talk_lines=0):
    """On foot onto every step's place with ACTION pressed there; then into the machine, a short
    way, a half-done job, out again and on foot to the last flag. A mission that begins with
    the foreman's talk (`talk`) tries only the first part, unless `talk_lines` says how many
    lines to read (Next) before the machine part."""
    out = on_foot_shortcuts(m)
    out += [f'expect field HUD/Hint/Text TextLabel.text "{m.hints[0]}"']
    if talk and not talk_lines:
        return out
    # The machine part from a fresh start of the level.
    out += ["expect active HUD/Complete false", "load GamePlay", "wait 1.8"]
    if talk_lines:
        meet = m.steps[0][0]["position"]
        out += [f"move Player ({meet[0]},0,{meet[2] + m.zoff})", "wait 0.5"] + dialogue(talk_lines)
        out += ["wait 1", f'expect field HUD/Hint/Text TextLabel.text "{m.hints[1]}"']
    out += [f"move Player ({get_in[0]},0,{get_in[2] + m.zoff})", "wait 0.5"]
    if drive:
        out += ["axis Vertical 1", f"wait {drive}", "axis Vertical -1", "wait 0.8", "axis Vertical 0", "wait 1.5"]
    out += list(half_way) + ["wait 0.5", f"call Hand-over MyManager.PlayerOn {m.machine}"]
    last = step_places(m)[-1]
    out += [f"move Player ({last[0]},0,{last[2] + m.zoff})", "wait 0.6"] + click(ACTION_AT)
    if isinstance(step_after, str):
        out += [f'expect field HUD/Hint/Text TextLabel.text "{m.title}: {step_after}"']
    else:
        out += [f'expect field HUD/Hint/Text TextLabel.text "{m.hints[step_after]}"']
    return out
