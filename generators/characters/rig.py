"""Shapes, the rig, pose solving and the animations all four characters share."""
import json
import math
import os

OUT = "#2b2140"  # outline colour shared by all four
SW = 3.0         # outline width in design units (256 high)
W, H = 256, 256  # the drawing space the characters are drawn in
HEADROOM = 24    # room above it in the frame for jumps, stretches and raised hats
FRAME_H = H + HEADROOM
GROUND = 250
MOUTH_DARK = "#6b1d3a"
TONGUE = "#ff7a8a"
WHITE = "#ffffff"
BLUSH = "#ff8fa3"


def f(v):
    return ("%.2f" % v).rstrip("0").rstrip(".")


# ----------------------------------------------------------------------------- SVG shapes

def path(d, fill, stroke=OUT, sw=SW, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + extra + "/>"


def ellipse(cx, cy, rx, ry, fill, stroke=OUT, sw=SW, extra=""):
    s = f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}"'
    return s + extra + "/>"


def circle(cx, cy, r, fill, stroke=OUT, sw=SW, extra=""):
    return ellipse(cx, cy, r, r, fill, stroke, sw, extra)


def line(x1, y1, x2, y2, colour=OUT, w=SW):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{colour}" '
            f'stroke-width="{f(w)}" stroke-linecap="round"/>')


def capsule(x1, y1, x2, y2, w, fill):
    """A limb: an outlined tube with round ends."""
    return line(x1, y1, x2, y2, OUT, w + 2 * SW) + line(x1, y1, x2, y2, fill, w)


def rrect(x, y, w, h, r, fill, stroke=OUT, sw=SW, extra=""):
    s = (f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}" ry="{f(r)}" '
         f'fill="{fill}"')
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(sw)}"'
    return s + extra + "/>"


def star_d(cx, cy, r, points=5, inner=0.45, rot=-90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append(f"{f(cx + rr * math.cos(a))},{f(cy + rr * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


def star(cx, cy, r, fill, stroke=OUT, sw=2, rot=-90):
    return path(star_d(cx, cy, r, rot=rot), fill, stroke, sw)


def sparkle(cx, cy, r, fill):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = (f"M{f(cx)},{f(cy - r)} Q{f(cx + k)},{f(cy - k)} {f(cx + r)},{f(cy)} "
         f"Q{f(cx + k)},{f(cy + k)} {f(cx)},{f(cy + r)} Q{f(cx - k)},{f(cy + k)} {f(cx - r)},{f(cy)} "
         f"Q{f(cx - k)},{f(cy - k)} {f(cx)},{f(cy - r)} Z")
    return path(d, fill, OUT, 1.6)


def cloud(cx, cy, r, fill, shade):
    bumps = [(-0.7, 0.15, 0.55), (0.7, 0.15, 0.55), (-0.3, -0.3, 0.6), (0.35, -0.25, 0.55),
             (0, 0.25, 0.6)]
    out = "".join(circle(cx + dx * r, cy + dy * r, rr * r, fill, OUT, 2.2) for dx, dy, rr in bumps)
    out += "".join(circle(cx + dx * r, cy + dy * r, rr * r - 2.2, fill, None)
                   for dx, dy, rr in bumps)
    out += ellipse(cx - 0.2 * r, cy - 0.3 * r, 0.25 * r, 0.15 * r, shade, None)
    return out


# ----------------------------------------------------------------------------- the rig

class Character:
    def __init__(self, name):
        self.name = name
        self.parts = []      # dicts in draw order
        self.groups = {}     # element id -> svg content
        self.slots = {}
        self.arms = {}       # side -> dict(S, E, H) rest points; E None for one bone
        self.marks = {}      # named points on the body (chin, brow, ear ...)
        self.voice = {}
        self.defs = ""
        self.sway = []       # (part, degrees, period ms) of loose parts that swing

    def part(self, pid, svg=None, parent=None, pivot=None, slot=None, state=None, look=None,
             opacity=None):
        p = {"id": pid}
        if svg is not None:
            p["element"] = pid
            self.groups[pid] = svg
        if parent:
            p["parent"] = parent
        if pivot:
            p["pivot"] = [round(pivot[0], 2), round(pivot[1] + HEADROOM, 2)]
        if slot:
            p["slot"] = slot
            p["state"] = state
        if look:
            p["look"] = list(look)
        if opacity is not None:
            p["opacity"] = opacity
        self.parts.append(p)

    def has(self, pid):
        return any(p["id"] == pid for p in self.parts)

    def svg(self):
        body = "".join(f'<g id="{p["element"]}"><g transform="translate(0,{HEADROOM})">'
                       f'{self.groups[p["element"]]}</g></g>\n'
                       for p in self.parts if "element" in p)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                f'width="{W}" height="{FRAME_H}" viewBox="0 0 {W} {FRAME_H}">\n'
                f'<title>{self.name}, a Wordlark character</title>\n{self.defs}{body}</svg>\n')


# Faces: eyes, brows and mouths shared by the drawn (not screen) faces.

def add_eyes(c, eyes, rx, ry, pupil, parent="face", iris=None, look=(3.2, 2.6)):
    opened = "".join(ellipse(x, y, rx, ry, WHITE) for x, y in eyes)
    wide = "".join(ellipse(x, y - 1, rx * 1.18, ry * 1.22, WHITE) for x, y in eyes)
    pup = ""
    for x, y in eyes:
        if iris:
            pup += circle(x, y + 1, pupil * 1.45, iris, None)
        pup += circle(x, y + 1, pupil, OUT, None)
        pup += circle(x + pupil * 0.45, y + 1 - pupil * 0.5, pupil * 0.42, WHITE, None)
    closed = "".join(path(f"M{f(x - rx)},{f(y)} Q{f(x)},{f(y + ry * 0.75)} {f(x + rx)},{f(y)}",
                          "none", OUT, SW) for x, y in eyes)
    happy = "".join(path(f"M{f(x - rx)},{f(y + 3)} Q{f(x)},{f(y - ry * 1.1)} {f(x + rx)},{f(y + 3)}",
                         "none", OUT, SW + 0.4) for x, y in eyes)
    c.part("eyes-open", opened, parent, slot="eyes", state=["open"])
    c.part("eyes-wide", wide, parent, slot="eyes", state=["wide"])
    cy = sum(y for _, y in eyes) / len(eyes)
    c.part("pupils", pup, parent, pivot=(W / 2, cy), slot="eyes", state=["open", "wide"],
           look=look)
    c.part("eyes-closed", closed, parent, slot="eyes", state=["closed"])
    c.part("eyes-happy", happy, parent, slot="eyes", state=["happy"])
    c.slots["eyes"] = "open"


def add_brows(c, eyes, ry, colour, width=SW + 1.5, lift=6, parent="face", length=9, bushy=False):
    (lx, ly), (rx_, ry_) = eyes
    top = ly - ry - lift

    def brow(x, y, tilt_in, arch, side):
        # side -1 left eye, +1 right eye; tilt_in > 0 raises the inner end
        x0, x1 = x - length, x + length
        y0 = y + (tilt_in if side > 0 else -tilt_in) * 0.5
        y1 = y + (-tilt_in if side > 0 else tilt_in) * 0.5
        d = f"M{f(x0)},{f(y0)} Q{f(x)},{f(y - arch)} {f(x1)},{f(y1)}"
        if bushy:
            return (path(d, "none", OUT, width + 2 * 2.2) + path(d, colour, colour, width))
        return path(d, "none", colour, width)

    def pair(dy_l, dy_r, tilt, arch):
        return brow(lx, top + dy_l, tilt, arch, -1) + brow(rx_, top + dy_r, tilt, arch, 1)

    c.part("brows-normal", pair(0, 0, 0, 3), parent, slot="brows", state=["normal"])
    c.part("brows-raised", pair(-6, -6, 0, 5), parent, slot="brows", state=["raised"])
    c.part("brows-worried", pair(-1, -1, -7, 1), parent, slot="brows", state=["worried"])
    c.part("brows-think", pair(-6, 1, 0, 4), parent, slot="brows", state=["think"])
    c.slots["brows"] = "normal"


def add_mouths(c, mx, my, w, parent="face", lip=OUT):
    h = w / 2

    def smile(width, depth):
        return path(f"M{f(mx - width)},{f(my)} Q{f(mx)},{f(my + depth)} {f(mx + width)},{f(my)}",
                    "none", lip, SW)

    def dshape(width, depth, teeth=False, tongue=True):
        d = (f"M{f(mx - width)},{f(my - 1)} Q{f(mx)},{f(my + 2)} {f(mx + width)},{f(my - 1)} "
             f"Q{f(mx + width * 0.9)},{f(my + depth)} {f(mx)},{f(my + depth)} "
             f"Q{f(mx - width * 0.9)},{f(my + depth)} {f(mx - width)},{f(my - 1)} Z")
        s = path(d, MOUTH_DARK, lip, SW)
        if tongue:
            s += ellipse(mx, my + depth * 0.72, width * 0.5, depth * 0.22, TONGUE, None)
        if teeth:
            s += path(f"M{f(mx - width * 0.75)},{f(my + 1)} Q{f(mx)},{f(my + 3.5)} "
                      f"{f(mx + width * 0.75)},{f(my + 1)} L{f(mx + width * 0.6)},{f(my + 5)} "
                      f"Q{f(mx)},{f(my + 7)} {f(mx - width * 0.6)},{f(my + 5)} Z", WHITE, None)
        return s

    c.part("mouth-closed", smile(h * 0.8, h * 0.55), parent, slot="mouth", state=["closed"])
    c.part("mouth-open", dshape(h * 0.75, h * 0.95), parent, slot="mouth", state=["open"])
    c.part("mouth-wide", dshape(h * 1.05, h * 1.2, teeth=True), parent, slot="mouth",
           state=["wide"])
    c.part("mouth-round", ellipse(mx, my + h * 0.45, h * 0.38, h * 0.5, MOUTH_DARK, lip), parent,
           slot="mouth", state=["round"])
    c.part("mouth-grin", dshape(h * 1.15, h * 1.05, teeth=True), parent, slot="mouth",
           state=["grin"])
    c.part("mouth-sad",
           path(f"M{f(mx - h * 0.6)},{f(my + h * 0.45)} Q{f(mx)},{f(my - h * 0.05)} "
                f"{f(mx + h * 0.6)},{f(my + h * 0.45)}", "none", lip, SW),
           parent, slot="mouth", state=["sad"])
    c.part("mouth-flat",
           path(f"M{f(mx - h * 0.55)},{f(my + 2)} Q{f(mx)},{f(my + 3)} {f(mx + h * 0.5)},{f(my - 1)}",
                "none", lip, SW), parent, slot="mouth", state=["flat"])
    c.slots["mouth"] = "closed"


def add_effects(c, spark_colour, spark_light):
    """Sparkles for magic and cheering, hidden at rest. fx-s1..s6 sit on an arc above."""
    spots = [(58, 70, 11), (200, 62, 12), (40, 130, 9), (220, 124, 10), (92, 22, 9),
             (168, 18, 10)]
    for i, (x, y, r) in enumerate(spots, 1):
        col = spark_colour if i % 2 else spark_light
        c.part(f"fx-s{i}", sparkle(x, y, r, col) + circle(x, y, r * 0.22, WHITE, None),
               "root", pivot=(x, y), opacity=0)


# ----------------------------------------------------------------------------- arm solving

def ang(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0])


def norm_deg(d):
    while d > 180:
        d -= 360
    while d <= -180:
        d += 360
    return d


def solve_arm(c, side, target, elbow_out=True):
    """Rotations for the upper arm and forearm parts that bring the hand to `target`."""
    a = c.arms[side]
    S, E, Hn = a["S"], a["E"], a["H"]
    s = -1 if side == "L" else 1
    if E is None:  # one bone (a wing)
        return {f"arm{side}": {"rot": round(norm_deg(math.degrees(ang(S, target) - ang(S, Hn))), 1)}}
    l1 = math.dist(S, E)
    l2 = math.dist(E, Hn)
    d = math.dist(S, target)
    d = max(abs(l1 - l2) + 0.5, min(l1 + l2 - 0.01, d))
    phi = ang(S, target)
    cosa = max(-1, min(1, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
    alpha = math.acos(cosa)
    best = None
    for th in (phi + alpha, phi - alpha):
        e = (S[0] + l1 * math.cos(th), S[1] + l1 * math.sin(th))
        score = s * e[0] + 0.15 * e[1]
        if not elbow_out:
            score = -score
        if best is None or score > best[0]:
            best = (score, th, e)
    _, th1, e = best
    tx = S[0] + d * math.cos(phi)
    ty = S[1] + d * math.sin(phi)
    th2 = math.atan2(ty - e[1], tx - e[0])
    up = norm_deg(math.degrees(th1 - ang(S, E)))
    fore = norm_deg(math.degrees(th2 - ang(E, Hn)) - up)
    return {f"arm{side}": {"rot": round(up, 1)}, f"fore{side}": {"rot": round(fore, 1)}}


def merge(*poses):
    out = {}
    for p in poses:
        for part, ch in p.items():
            out.setdefault(part, {}).update(ch)
    return out


class Poser:
    """Named poses for one character, built from its marks and arm geometry."""

    def __init__(self, c):
        self.c = c
        self.m = c.marks

    def arm(self, side, where, dx=0, dy=0, elbow_out=True):
        m = self.m
        s = -1 if side == "L" else 1
        S = self.c.arms[side]["S"]
        targets = {
            "wave": (S[0] + s * 50, S[1] - 78),
            "up": (S[0] + s * 46, S[1] - 82),
            "high": (S[0] + s * 32, S[1] - 96),
            "out": (S[0] + s * 95, S[1] + 2),
            "outlow": (S[0] + s * 60, S[1] + 40),
            "open": (S[0] + s * 52, S[1] + 4),
            "down": (S[0] + s * 74, S[1] + 46),
            "explain": (S[0] + s * 38, S[1] + 22),
            "chin": (m["chin"][0] + s * 10, m["chin"][1] + 10),
            "brow": ((W - m["brow"][0] if s > 0 else m["brow"][0]) + s * 2, m["brow"][1] - 4),
            "ear": ((m["ear"][0] if s > 0 else W - m["ear"][0]) + s * m["earw"], m["ear"][1]),
            "mouth": (m["mouth"][0] + s * 20, m["mouth"][1] + 6),
            "finger": (S[0] + s * 18, S[1] - 48),
            "chest": (W / 2 + s * 6, m["chest"][1]),
            "clap": (W / 2 + s * 4, m["chest"][1] - 10),
            "clapopen": (W / 2 + s * 34, m["chest"][1] - 16),
            "padhold": (W / 2 - 14, m["chest"][1] + 6),
            "padwrite": (W / 2 + 8, m["chest"][1] + 2),
            "magic": (S[0] + s * 54, S[1] - 34),
            "magicback": (S[0] + s * 20, S[1] - 60),
            "hip": (S[0] + s * 8, S[1] + 40),
            "beard": (m["chin"][0] + s * 2, m["chin"][1] + 30),
        }
        t = targets[where]
        return solve_arm(self.c, side, (t[0] + dx, t[1] + dy), elbow_out)

    def arms(self, left, right, **kw):
        out = {}
        if left:
            out.update(self.arm("L", left, **kw))
        if right:
            out.update(self.arm("R", right, **kw))
        return out


def body(sx=1, sy=1, rot=0, x=0, y=0, op=None):
    ch = {"sx": sx, "sy": sy, "rot": rot, "x": x, "y": y}
    if op is not None:
        ch["op"] = op
    return {"root": ch}


def head(rot=0, y=0, x=0):
    return {"head": {"rot": rot, "y": y, "x": x}}


def face(x=0, y=0):
    return {"face": {"x": x, "y": y}}


# ----------------------------------------------------------------------------- animations

class Anim:
    def __init__(self, c, duration, loop=False):
        self.c = c
        self.duration = duration
        self.loop = loop
        self.keys = []   # (t, pose, ease)
        self.states = []
        self.looks = []

    def key(self, t, pose=None, ease="inOut", full=True):
        """A pose at time t. A full pose puts every part it does not name at rest (the
        effect parts excepted); an overlay (over) only touches the parts it names."""
        self.keys.append((t, pose or {}, ease, full))
        return self

    def over(self, t, pose, ease="inOut"):
        return self.key(t, pose, ease, full=False)

    def state(self, t, **s):
        self.states.append(dict(t=t, **s))
        return self

    def look(self, t, x, y=0, ease="inOut"):
        self.looks.append({"t": t, "x": x, "y": y, "ease": ease})
        return self

    def json(self):
        tracks = {}
        rest_op = {p["id"]: p.get("opacity", 1) for p in self.c.parts}
        for part in rest_op:
            if not any(part in pose for _, pose, _, _ in self.keys):
                continue
            # A part that only overlays move (a light, a wand, an effect) is theirs alone.
            by_full = any(part in pose for _, pose, _, full in self.keys if full)
            at = {}
            for t, pose, ease, full in sorted(self.keys, key=lambda k: k[0]):
                named = part in pose
                if not named and (not full or not by_full or part.startswith("fx-")):
                    continue
                if t in at and at[t][2] and not named:
                    continue
                at[t] = (pose.get(part, {}), ease, named)
            # A channel a key leaves out keeps its previous value (at first: rest), and the
            # easing is inOut unless named, so only what changes is written.
            tr = []
            last = {"rot": 0, "x": 0, "y": 0, "sx": 1, "sy": 1, "op": rest_op[part]}
            for t in sorted(at):
                ch, ease, _ = at[t]
                k = {"t": t}
                if ease != "inOut":
                    k["ease"] = ease
                for name in ("rot", "x", "y", "sx", "sy", "op"):
                    v = ch.get(name, 1 if name in ("sx", "sy") else 0 if name != "op" else rest_op[part])
                    v = round(v, 3) if isinstance(v, float) else v
                    if v != last[name]:
                        k[name] = v
                        last[name] = v
                tr.append(k)
            tracks[part] = tr
        out = {"duration": self.duration, "tracks": tracks}
        if self.loop:
            out["loop"] = True
        if self.states:
            out["states"] = sorted(self.states, key=lambda s: s["t"])
        if self.looks:
            out["look"] = sorted(self.looks, key=lambda s: s["t"])
        return out


def flash(a, part, t0, t1, period=160, high=1.0, low=0.2, grow=1.25):
    """A light that blinks on and off between t0 and t1, then settles at rest."""
    on = True
    t = t0
    while t < t1:
        a.over(t, {part: {"op": high if on else low, "sx": grow if on else 1, "sy": grow if on else 1}},
               "step")
        on = not on
        t += period // 2
    a.over(t1, {part: {"op": 1, "sx": 1, "sy": 1}}, "out")


def sparkles_pop(a, t0, spacing=90, life=700, which=(1, 2, 3, 4, 5, 6)):
    """Sparkles pop in one after another, twinkle and fade."""
    for i, n in enumerate(which):
        p = f"fx-s{n}"
        t = t0 + i * spacing
        a.over(t, {p: {"op": 0, "sx": 0.2, "sy": 0.2}})
        a.over(t + life * 0.3, {p: {"op": 1, "sx": 1.2, "sy": 1.2, "rot": 20}}, "out")
        a.over(t + life * 0.6, {p: {"op": 1, "sx": 0.9, "sy": 0.9, "rot": 35}})
        a.over(min(a.duration, t + life), {p: {"op": 0, "sx": 0.4, "sy": 0.4, "rot": 60}}, "in")


def build_animations(c, extras):
    P = Poser(c)
    A = {}
    rest = {}

    # RestPose: a short settle back to neutral.
    a = Anim(c, 700)
    a.key(0, body(sy=0.985, sx=1.01)).key(280, body(sy=1.01, sx=0.995), "out").key(700, rest)
    A["RestPose"] = a

    a = Anim(c, 420)
    a.state(80, eyes="closed").state(250, eyes="open")
    a.key(0, {}).key(160, face(y=1)).key(420, rest)
    A["Blink"] = a

    # Greet: anticipation (small dip), open arms with a bow, settle.
    a = Anim(c, 2200)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.95, sx=1.03), P.arms("chest", "chest"), head(y=2)), "inOut")
    a.key(650, merge(body(sy=1.04, sx=0.98), P.arms("open", "open"), head(rot=0, y=-2)), "back")
    a.key(1100, merge(body(sy=0.96, rot=0), P.arms("open", "open", dy=6), head(y=7),
                      face(y=3)), "inOut")
    a.key(1500, merge(body(sy=1.02), P.arms("open", "open"), head(y=-1)), "out")
    a.key(2200, rest, "inOut")
    a.state(0, eyes="open", mouth="closed").state(600, eyes="happy", mouth="grin")
    a.state(1100, eyes="closed").state(1500, eyes="happy").state(2000, eyes="open", mouth="closed")
    A["Greet"] = a

    # Wave: the right arm rises (anticipation dip), waves three times, comes down and settles.
    a = Anim(c, 2300)
    a.key(0, rest)
    a.key(200, merge(body(sy=0.97, rot=-1), P.arms(None, "hip")))
    a.key(520, merge(body(sy=1.02, rot=2), P.arms(None, "wave"), head(rot=4)), "back")
    up = P.arm("R", "wave")
    fr = "foreR" if "foreR" in up else "armR"
    base = up[fr]["rot"]
    for i, t in enumerate(range(700, 1750, 175)):
        sw = 30 if i % 2 == 0 else -18
        pose = merge(body(rot=2), up, head(rot=4), {fr: {"rot": base + sw}})
        a.key(t, pose, "inOut")
    a.key(1850, merge(body(rot=1), P.arms(None, "hip"), head(rot=1)), "inOut")
    a.key(2300, rest, "out")
    a.state(0, mouth="closed").state(450, mouth="grin", brows="raised").state(1900, mouth="closed",
                                                                              brows="normal")
    a.look(400, 0.3, -0.2).look(1900, 0, 0)
    A["Wave"] = a

    # Explain: palms out, one hand then the other, head nods along.
    a = Anim(c, 2600)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.98), P.arms("chest", None)))
    a.key(650, merge(body(rot=-2), P.arms("explain", "hip"), head(rot=-4)), "back")
    a.key(1200, merge(body(rot=2), P.arms("hip", "explain"), head(rot=4, y=2)), "inOut")
    a.key(1750, merge(body(rot=0), P.arms("explain", "explain"), head(rot=0, y=-1)), "inOut")
    a.key(2200, merge(P.arms("hip", "hip")), "inOut")
    a.key(2600, rest, "out")
    a.state(0, brows="raised").state(1300, brows="normal").state(600, mouth="open").state(
        1000, mouth="closed").state(1500, mouth="open").state(1900, mouth="closed")
    a.look(650, -0.5, 0.1).look(1200, 0.5, 0.1).look(1750, 0, 0)
    A["Explain"] = a

    # Pleased: hands together at the chest, happy eyes, a little bounce.
    a = Anim(c, 2000)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.94, sx=1.04), P.arms("chest", "chest"), head(y=2)))
    a.key(550, merge(body(sy=1.05, sx=0.97, y=-6), P.arms("clap", "clap"), head(rot=-6)), "out")
    a.key(850, merge(body(sy=0.97, sx=1.02), P.arms("clap", "clap"), head(rot=6)), "in")
    a.key(1150, merge(body(sy=1.01), P.arms("clap", "clap"), head(rot=-3)), "out")
    a.key(1600, merge(P.arms("chest", "chest"), head(rot=0)))
    a.key(2000, rest, "out")
    a.state(0, eyes="happy", mouth="grin").state(1700, eyes="open", mouth="closed")
    A["Pleased"] = a

    # Congratulate: crouch, jump with both arms up, sparkles, land with a squash.
    a = Anim(c, 2400)
    a.key(0, rest)
    a.key(300, merge(body(sy=0.86, sx=1.1), P.arms("hip", "hip"), head(y=4)), "inOut")
    a.key(560, merge(body(sy=1.07, sx=0.95, y=-9), P.arms("up", "up"), head(y=-3)), "out")
    a.key(780, merge(body(sy=1.02, sx=0.98, y=-11), P.arms("high", "high")), "out")
    a.key(1000, merge(body(sy=1.08, sx=0.95, y=-8), P.arms("up", "up")), "in")
    a.key(1120, merge(body(sy=0.88, sx=1.1), P.arms("wave", "wave")), "out")
    a.key(1400, merge(body(sy=1.03, y=-6), P.arms("up", "up")), "out")
    a.key(1620, merge(body(sy=0.95, sx=1.04), P.arms("wave", "wave")), "in")
    a.key(1950, merge(body(sy=1), P.arms("open", "open")), "out")
    a.key(2400, rest)
    a.state(0, eyes="open").state(300, eyes="happy", mouth="grin", brows="raised").state(
        2100, eyes="open", mouth="closed", brows="normal")
    sparkles_pop(a, 520)
    A["Congratulate"] = a

    # Congratulate_2: claps above the head with a spin-like sway and sparkles.
    a = Anim(c, 2600)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.93, sx=1.05), P.arms("chest", "chest")))
    t = 500
    for i in range(4):
        a.key(t, merge(body(sy=1.04, sx=0.97, rot=6 if i % 2 else -6, y=-3),
                       P.arms("clapopen", "clapopen", dy=-40)), "out")
        a.key(t + 220, merge(body(sy=0.98, rot=0, y=0), P.arms("clap", "clap", dy=-44)), "in")
        t += 440
    a.key(2250, merge(P.arms("hip", "hip"), body(sy=0.97)))
    a.key(2600, rest)
    a.state(0, eyes="happy", mouth="wide").state(2300, eyes="open", mouth="closed")
    sparkles_pop(a, 700, spacing=220, life=600, which=(5, 6, 1, 2, 3, 4))
    A["Congratulate_2"] = a

    # The hand for thinking, peering and listening: the free one (Merlin holds his wand in
    # the right). Poses mirror with it.
    H = c.marks.get("freehand", "R")
    g = 1 if H == "R" else -1

    def hand(where, **kw):
        return P.arm(H, where, **kw)

    # Think: eyes up, hand to the chin, a slow head tilt, then back.
    a = Anim(c, 2800)
    a.key(0, rest)
    a.key(300, merge(body(sy=0.98), hand("hip")))
    a.key(800, merge(hand("chin"), head(rot=-7 * g, y=-1), face(x=-2 * g, y=-2), body(rot=-g)),
          "back")
    a.key(1500, merge(hand("chin", dy=2), head(rot=-10 * g), face(x=-3 * g, y=-2), body(rot=-g)))
    a.key(2100, merge(hand("chin"), head(rot=-6 * g), face(x=-2 * g, y=-2)))
    a.key(2500, merge(hand("hip")), "inOut")
    a.key(2800, rest)
    a.state(0, brows="think", mouth="flat").state(2500, brows="normal", mouth="closed")
    a.look(500, 0.5 * g, -1).look(2200, 0.6 * g, -1).look(2600, 0, 0)
    A["Think"] = a

    # Write: a pad appears in one hand, the other scribbles, eyes on the pad.
    a = Anim(c, 3000)
    a.key(0, merge(rest, {"pad": {"op": 0}, "pencil": {"op": 0}}))
    a.key(300, merge(P.arms("padhold", "chest"), head(y=3), face(y=3),
                     {"pad": {"op": 1}, "pencil": {"op": 1}}), "back")
    t = 450
    for i in range(8):
        dx = [-6, 4, -4, 6, -5, 5, -2, 8][i]
        dy = [0, 2, 4, 3, 6, 5, 8, 7][i]
        a.key(t, merge(P.arms("padhold", None), P.arm("R", "padwrite", dx=dx, dy=dy),
                       head(y=3, rot=1 if i % 2 else -1), face(y=3),
                       {"pad": {"op": 1}, "pencil": {"op": 1}}), "inOut")
        t += 260
    a.key(2550, merge(P.arms("padhold", "chest"), head(y=0), {"pad": {"op": 1}, "pencil": {"op": 1}}))
    a.key(2800, merge(P.arms("hip", "hip"), {"pad": {"op": 0}, "pencil": {"op": 0}}))
    a.key(3000, merge(rest, {"pad": {"op": 0}, "pencil": {"op": 0}}))
    a.state(0, mouth="flat").state(2600, mouth="closed")
    a.look(300, -0.1, 1).look(2550, -0.1, 1).look(2900, 0, 0)
    A["Write"] = a

    # searching: hand at the brow, peering left, then right.
    a = Anim(c, 3200)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.97), hand("hip")))
    a.key(650, merge(hand("brow"), head(rot=-3), body(rot=-3)), "back")
    a.key(1300, merge(hand("brow"), head(rot=-8, x=-2), face(x=-4), body(rot=-5)))
    a.key(1600, merge(hand("brow"), head(rot=-8, x=-2), face(x=-4), body(rot=-5)))
    a.key(2300, merge(hand("brow"), head(rot=8, x=2), face(x=4), body(rot=5)))
    a.key(2600, merge(hand("brow"), head(rot=8, x=2), face(x=4), body(rot=5)))
    a.key(2950, merge(hand("hip")))
    a.key(3200, rest)
    a.state(0, brows="think").state(2950, brows="normal")
    a.look(650, 0, -0.3).look(1200, -1, -0.2).look(1650, -1, -0.2).look(2250, 1, -0.2).look(
        2650, 1, -0.2).look(3100, 0, 0)
    A["searching"] = a

    # DoMagic2: wind up, cast forward, sparkles burst, settle.
    a = Anim(c, 2600)
    a.key(0, rest)
    a.key(450, merge(body(sy=0.92, sx=1.05, rot=-2), P.arms("magicback", "magicback"), head(y=2)))
    a.key(750, merge(body(sy=1.08, sx=0.95, rot=2, y=-4), P.arms("magic", "magic")), "back")
    a.key(1000, merge(body(sy=1.02), P.arms("magic", "magic", dy=-6)), "inOut")
    a.key(1300, merge(body(sy=1.03), P.arms("magic", "magic", dy=4)), "inOut")
    a.key(1600, merge(body(sy=1.02), P.arms("magic", "magic", dy=-4)), "inOut")
    a.key(2100, merge(body(sy=1), P.arms("hip", "hip")), "inOut")
    a.key(2600, rest)
    a.state(0, brows="think", mouth="flat").state(700, brows="raised", mouth="round", eyes="wide").state(
        1200, mouth="grin", eyes="happy").state(2200, brows="normal", mouth="closed", eyes="open")
    sparkles_pop(a, 750, spacing=80, life=900)
    A["DoMagic2"] = a

    # Decline: a gentle "no": head shakes, hands low and open, a soft sad face.
    a = Anim(c, 2400)
    a.key(0, rest)
    a.key(300, merge(body(sy=0.97), P.arms("outlow", "outlow", dy=-10), head(y=2)))
    t = 500
    for i, r in enumerate([-12, 12, -10, 9, -5]):
        a.key(t, merge(body(sy=0.97), P.arms("outlow", "outlow", dy=-8), head(rot=r, y=2),
                       face(x=r * 0.35)), "inOut")
        t += 240
    a.key(1900, merge(P.arms("hip", "hip"), head(y=1)))
    a.key(2400, rest)
    a.state(0, brows="worried", mouth="sad").state(2100, brows="normal", mouth="closed")
    a.look(400, 0, 0.4).look(2100, 0, 0)
    A["Decline"] = a

    # GestureLeft / GestureDown: anticipation, point, hold, back. Left and right are the
    # character's own, so GestureLeft points towards the viewer's right ("R" is screen right).
    a = Anim(c, 2200)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.97, rot=-2), P.arms(None, "chest")))
    a.key(600, merge(body(rot=5, sy=1.02), P.arms(None, "out", dx=-50), head(rot=6), face(x=4),
                     {"fingerR": {"op": 1}}), "back")
    a.key(1650, merge(body(rot=5), P.arms(None, "out", dx=-50, dy=3), head(rot=6), face(x=4),
                      {"fingerR": {"op": 1}}))
    a.key(2200, rest)
    a.state(0, brows="raised", mouth="open").state(1000, mouth="closed").state(1800, brows="normal")
    a.look(500, 1, 0).look(1700, 1, 0).look(2150, 0, 0)
    A["GestureLeft"] = a

    a = Anim(c, 2200)
    a.key(0, rest)
    a.key(250, merge(body(sy=1.03), P.arms(None, "chest")))
    a.key(600, merge(body(sy=0.95, sx=1.03, rot=3), P.arms(None, "down"), head(y=5, rot=4),
                     face(y=4), {"fingerR": {"op": 1}}), "back")
    a.key(1650, merge(body(sy=0.95, sx=1.03, rot=3), P.arms(None, "down", dy=3), head(y=5, rot=4),
                      face(y=4), {"fingerR": {"op": 1}}))
    a.key(2200, rest)
    a.state(0, brows="raised", mouth="open").state(1000, mouth="closed").state(1800, brows="normal")
    a.look(500, 0.6, 1).look(1700, 0.6, 1).look(2150, 0, 0)
    A["GestureDown"] = a

    # Looks: head and eyes turn and hold, then come back; Lookleft turns to the character's own
    # left, the viewer's right.
    for nm, lx, ly, hx, hr in (("LookDown", 0, 1, 0, 0), ("Lookleft", 1, 0, 1, 8),
                               ("Lookright", -1, 0, -1, -8)):
        a = Anim(c, 1800)
        a.key(0, rest)
        a.key(200, merge(head(rot=-hr * 0.2, y=-1), body(sy=1.01)))
        a.key(550, merge(head(rot=hr, x=hx * 3, y=6 if ly else 0), face(x=hx * 5, y=ly * 5),
                         body(rot=hr * 0.3)), "back")
        a.key(1350, merge(head(rot=hr, x=hx * 3, y=6 if ly else 0), face(x=hx * 5, y=ly * 5),
                          body(rot=hr * 0.3)))
        a.key(1800, rest)
        a.look(150, -lx * 0.2, 0).look(450, lx, ly).look(1400, lx, ly).look(1750, 0, 0)
        A[nm] = a

    # Alert: a start of surprise: squash, stretch up tall, wide eyes, settle.
    a = Anim(c, 1800)
    a.key(0, rest)
    a.key(150, merge(body(sy=0.9, sx=1.07), P.arms("hip", "hip"), head(y=3)), "out")
    a.key(420, merge(body(sy=1.06, sx=0.95, y=-4), P.arms("open", "open", dy=-20), head(y=-3)), "out")
    a.key(800, merge(body(sy=1.03, sx=0.98, y=-2), P.arms("open", "open", dy=-14)), "inOut")
    a.key(1400, merge(body(sy=1.0), P.arms("hip", "hip")), "inOut")
    a.key(1800, rest)
    a.state(0, eyes="wide", brows="raised", mouth="round").state(1400, eyes="open", brows="normal",
                                                                  mouth="closed")
    A["Alert"] = a

    # Announce: one arm up high, a hand to the mouth, chest out.
    a = Anim(c, 2400)
    a.key(0, rest)
    a.key(300, merge(body(sy=0.95), P.arms("chest", "hip"), head(y=2)))
    a.key(700, merge(body(sy=1.06, sx=0.97, y=-4, rot=-2), P.arms("mouth", "high"), head(rot=-5, y=-3)),
          "back")
    a.key(1100, merge(body(sy=1.04, y=-3, rot=-1), P.arms("mouth", "high", dy=-5), head(rot=-3)))
    a.key(1500, merge(body(sy=1.06, y=-4, rot=-2), P.arms("mouth", "high"), head(rot=-5)))
    a.key(2000, merge(body(sy=1), P.arms("hip", "hip")))
    a.key(2400, rest)
    a.state(0, mouth="wide", brows="raised").state(2000, mouth="closed", brows="normal")
    A["Announce"] = a

    # suggest: "I have an idea!": finger up, brows up, a lean.
    a = Anim(c, 2200)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.96, rot=2), P.arms(None, "chest"), head(y=2)))
    a.key(600, merge(body(sy=1.04, rot=-3, y=-3), P.arms(None, "finger"), head(rot=-6),
                     {"fingerR": {"op": 1}}), "back")
    a.key(900, merge(body(sy=1.02, rot=-3), P.arms(None, "finger", dy=4), head(rot=-4),
                     {"fingerR": {"op": 1}}))
    a.key(1200, merge(body(sy=1.04, rot=-3), P.arms(None, "finger"), head(rot=-6),
                      {"fingerR": {"op": 1}}))
    a.key(1800, merge(body(), P.arms(None, "hip")))
    a.key(2200, rest)
    a.state(0, brows="raised", mouth="open", eyes="wide").state(900, mouth="closed", eyes="open").state(
        1800, brows="normal")
    a.look(500, 0.4, -0.6).look(1700, 0.4, -0.6).look(2100, 0, 0)
    A["suggest"] = a

    # startlistening: a hand cupped to the ear, the head leans in.
    a = Anim(c, 2400)
    a.key(0, rest)
    a.key(250, merge(body(sy=0.97), hand("hip")))
    a.key(650, merge(body(rot=5 * g), hand("ear"), head(rot=12 * g, x=2 * g), face(x=3 * g)), "back")
    a.key(1700, merge(body(rot=6 * g), hand("ear", dy=-2), head(rot=14 * g, x=2 * g), face(x=3 * g)))
    a.key(2050, merge(hand("hip")))
    a.key(2400, rest)
    a.state(0, brows="think", mouth="flat").state(2050, brows="normal", mouth="closed")
    a.look(600, -0.6 * g, 0).look(1800, -0.6 * g, 0).look(2300, 0, 0)
    A["startlistening"] = a

    # Speak: a gentle, looping talking gesture.
    a = Anim(c, 2400, loop=True)
    a.key(0, rest)
    a.key(600, merge(head(rot=3, y=1), P.arms(None, "explain", dy=10), body(sy=1.01)), "inOut")
    a.key(1200, merge(head(rot=-2), P.arms(None, "explain", dy=4), body(sy=0.99)), "inOut")
    a.key(1800, merge(head(rot=2, y=1), P.arms(None, "hip"), body(sy=1.01)), "inOut")
    a.key(2400, rest, "inOut")
    # Lively brows while talking, and a glance now and then.
    a.state(0, brows="normal").state(500, brows="raised").state(950, brows="normal")
    a.look(0, 0, 0).look(1300, 0, 0).look(1500, -0.35, 0.1).look(1900, -0.35, 0.1).look(2200, 0, 0)
    A["Speak"] = a

    # A character's own motions: a name adds or replaces an animation, "+Name" adds touches of
    # its own to a shared one.
    for nm, fn in extras.items():
        if nm.startswith("+"):
            fn(c, P, A[nm[1:]])
        else:
            A[nm] = fn(c, P)
    for a in A.values():
        add_sway(a, c.sway)
    return {k: v.json() for k, v in A.items()}


def add_sway(a, sway):
    """Follow-through: loose parts (a smoke tail, a hat, a crest, an antenna) keep swinging
    gently through every animation that does not move them itself."""
    for part, amp, period in sway:
        if any(part in pose for _, pose, _, _ in a.keys):
            continue
        if a.loop:
            period = a.duration / max(1, round(a.duration / period))
        step = 100
        for t in list(range(0, a.duration, step)) + [a.duration]:
            env = 1.0 if a.loop else math.sin(math.pi * t / a.duration) ** 0.5
            rot = amp * env * math.sin(2 * math.pi * t / period)
            a.over(t, {part: {"rot": round(rot, 2)}}, "linear")


def write(c, anims, folder):
    data = {
        "format": "wordlark-character/1",
        "name": c.name,
        "svg": f"{c.name}.svg",
        "size": [W, FRAME_H],
        "frame": [W // 2, FRAME_H // 2],
        "voice": c.voice,
        "slots": c.slots,
        "parts": c.parts,
        "animations": anims,
    }
    with open(os.path.join(folder, f"{c.name}.svg"), "w") as fh:
        fh.write(c.svg())
    with open(os.path.join(folder, f"{c.name}.wlc"), "w") as fh:
        fh.write(dump(data))


def dump(data):
    """JSON laid out for reading and diffing: one part, keyframe or switch per line."""
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    out = ["{"]
    items = list(data.items())
    for i, (k, v) in enumerate(items):
        end = "," if i + 1 < len(items) else ""
        if k == "parts":
            out.append(f' "parts": [')
            out += [f"  {one(p)}," for p in v[:-1]] + [f"  {one(v[-1])}"]
            out.append(f" ]{end}")
        elif k == "animations":
            out.append(' "animations": {')
            names = list(v)
            for j, name in enumerate(names):
                a = v[name]
                out.append(f'  {one(name)}: {{')
                fields = []
                fields.append(f'   "duration": {a["duration"]}')
                if a.get("loop"):
                    fields.append('   "loop": true')
                tr = []
                for part, keys in a["tracks"].items():
                    tr.append(f"    {one(part)}: [\n" + ",\n".join(f"     {one(x)}" for x in keys)
                              + "\n    ]")
                fields.append('   "tracks": {\n' + ",\n".join(tr) + "\n   }")
                for key in ("states", "look"):
                    if key in a:
                        fields.append(f'   "{key}": [\n' + ",\n".join(f"    {one(x)}" for x in a[key])
                                      + "\n   ]")
                out.append(",\n".join(fields))
                out.append("  }" + ("," if j + 1 < len(names) else ""))
            out.append(f" }}{end}")
        else:
            out.append(f" {one(k)}: {one(v)}{end}")
    out.append("}")
    return "\n".join(out) + "\n"
