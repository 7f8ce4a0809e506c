"""The four drawings (Genie, Robby, Merlin, Peedy) and the motions that are each one's own:
appearing, disappearing, moving and the idle fidget."""
import math

from rig import (OUT, SW, W, WHITE, BLUSH, Anim, Character, Poser, add_brows, add_effects, flash,
                 add_eyes, add_mouths, body, capsule, circle, cloud, ellipse, face, f, head,
                 line, merge, path, rrect, sparkles_pop, star)


def mirror_x(x):
    return W - x


def arm_points(sl, el, hl):
    return {"L": {"S": sl, "E": el, "H": hl},
            "R": {"S": (mirror_x(sl[0]), sl[1]),
                  "E": None if el is None else (mirror_x(el[0]), el[1]),
                  "H": (mirror_x(hl[0]), hl[1])}}


def world_to_rest(c, pose, side, one_bone=False):
    """SVG transform that places a drawing made in world coordinates (with the arm in `pose`)
    on the hand of the arm at rest, so that it follows the arm."""
    a = c.arms[side]
    S, E = a["S"], a["E"]
    up = pose[f"arm{side}"]["rot"]
    if one_bone or E is None:
        return f"rotate({f(-up)},{f(S[0])},{f(S[1])})"
    fo = pose[f"fore{side}"]["rot"]
    return f"rotate({f(-fo)},{f(E[0])},{f(E[1])}) rotate({f(-up)},{f(S[0])},{f(S[1])})"


def add_props(c, chest_y):
    """A note pad for the left hand and a pencil for the right, shown only while writing."""
    P = Poser(c)
    hold = P.arm("L", "padhold")
    write = P.arm("R", "padwrite")
    cx, cy = W / 2 - 8, chest_y + 2
    pad = (rrect(cx - 20, cy - 16, 40, 30, 4, "#fff6d5", OUT, 2.4)
           + "".join(line(cx - 14, cy - 8 + 7 * i, cx + 14, cy - 8 + 7 * i, "#8fb7ff", 1.6)
                     for i in range(3))
           + rrect(cx - 20, cy - 19, 40, 6, 3, "#ff8a5b", OUT, 2))
    pen_x, pen_y = W / 2 + 8, chest_y + 2
    pencil = (f'<g transform="rotate(35,{f(pen_x)},{f(pen_y)})">'
              + rrect(pen_x - 3.2, pen_y - 26, 6.4, 22, 1.5, "#ffd23d", OUT, 1.8)
              + rrect(pen_x - 3.2, pen_y - 30, 6.4, 5, 2, "#ff8fb1", OUT, 1.8)
              + path(f"M{f(pen_x - 3.2)},{f(pen_y - 4)} L{f(pen_x)},{f(pen_y + 3)} "
                     f"L{f(pen_x + 3.2)},{f(pen_y - 4)} Z", "#f7d9b0", OUT, 1.6)
              + "</g>")
    lf = "foreL" if c.has("foreL") else "armL"
    rf = "foreR" if c.has("foreR") else "armR"
    c.part("pad", f'<g transform="{world_to_rest(c, hold, "L")}">{pad}</g>', lf, opacity=0)
    c.part("pencil", f'<g transform="{world_to_rest(c, write, "R")}">{pencil}</g>', rf, opacity=0)


def mitten(x, y, r, fill, dx=0):
    return (circle(x, y, r, fill)
            + ellipse(x + dx, y - r * 0.45, r * 0.45, r * 0.35, fill, OUT, 2.2))


def add_finger(c, side, hand_r, fill):
    """A pointing finger on the hand, shown only while the character points."""
    E, Hn = c.arms[side]["E"], c.arms[side]["H"]
    dx, dy = Hn[0] - E[0], Hn[1] - E[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    x0, y0 = Hn[0] + ux * (hand_r * 0.2), Hn[1] + uy * (hand_r * 0.2)
    x1, y1 = Hn[0] + ux * (hand_r + 8), Hn[1] + uy * (hand_r + 8)
    g = line(x0, y0, x1, y1, OUT, 5.5 + 2 * 2.4) + line(x0, y0, x1, y1, fill, 5.5)
    g += circle(Hn[0], Hn[1], hand_r - 2.2, fill, None)
    c.part(f"finger{side}", g, f"fore{side}", opacity=0)


def add_two_bone_arms(c, upper_w, fore_w, fill, hand_fill, cuff=None, hand_r=9, sleeve=None):
    """Upper arm and forearm parts for both sides (screen left first, then right)."""
    for side in ("L", "R"):
        a = c.arms[side]
        S, E, Hn = a["S"], a["E"], a["H"]
        c.part(f"arm{side}", capsule(S[0], S[1], E[0], E[1], upper_w, fill), "body", pivot=S)
        g = capsule(E[0], E[1], Hn[0], Hn[1], fore_w, fill)
        if sleeve:
            # A bell sleeve opening towards the wrist.
            dx, dy = Hn[0] - E[0], Hn[1] - E[1]
            n = math.hypot(dx, dy)
            ux, uy = dx / n, dy / n
            px, py = -uy, ux
            wx, wy = Hn[0] - ux * 10, Hn[1] - uy * 10
            ex, ey = E[0] + ux * 2, E[1] + uy * 2
            d = (f"M{f(ex + px * 9)},{f(ey + py * 9)} L{f(wx + px * 14)},{f(wy + py * 14)} "
                 f"Q{f(wx + ux * 4)},{f(wy + uy * 4)} {f(wx - px * 14)},{f(wy - py * 14)} "
                 f"L{f(ex - px * 9)},{f(ey - py * 9)} Z")
            g = path(d, sleeve, OUT, SW)
            g += path(f"M{f(wx + px * 14)},{f(wy + py * 14)} Q{f(wx + ux * 4)},{f(wy + uy * 4)} "
                      f"{f(wx - px * 14)},{f(wy - py * 14)}", "none", "#ffd23d", 3)
        if cuff:
            dx, dy = Hn[0] - E[0], Hn[1] - E[1]
            g += capsule(E[0] + dx * 0.62, E[1] + dy * 0.62, E[0] + dx * 0.74, E[1] + dy * 0.74,
                         fore_w + 3, cuff)
        g += mitten(Hn[0], Hn[1], hand_r, hand_fill, dx=(-3 if side == "L" else 3))
        c.part(f"fore{side}", g, f"arm{side}", pivot=E)
        add_finger(c, side, hand_r, hand_fill)


# ============================================================================== Genie

GENIE_SKIN = "#4fa6f7"
GENIE_SHADE = "#3a86d8"
GENIE_LIGHT = "#9fd6ff"
GENIE_VEST = "#8d5ae0"
GENIE_GOLD = "#ffc93c"
GENIE_HAIR = "#34245c"
GENIE_SMOKE = "#86cbff"
GENIE_SMOKE_LIGHT = "#c9e8ff"


def genie():
    c = Character("Genie")
    c.sway = [("tail", 5, 1700)]
    c.voice = {"voice": "en", "variant": "m3", "pitch": 64, "range": 70, "rate": 160,
               "flite": {"voice": "rms", "stretch": 1.1}}
    c.arms = arm_points((101, 128), (88, 154), (84, 180))
    c.marks = {"chin": (128, 112), "brow": (112, 66), "ear": (170, 84), "earw": 0,
               "mouth": (128, 102), "chest": (128, 146)}
    c.part("root", None, pivot=(128, 246))
    # The wisp of smoke that takes the place of legs.
    tail = path("M104,160 C94,190 108,208 124,218 C138,227 146,234 140,246 "
                "C156,240 162,226 154,212 C146,198 160,184 152,160 Z", GENIE_SMOKE)
    tail += path("M118,178 C114,196 126,206 138,214", "none", GENIE_SMOKE_LIGHT, 4)
    tail += path("M140,246 C130,252 120,244 126,236 C130,231 138,234 136,240", "none", OUT, SW)
    tail += path("M146,170 C150,184 140,192 144,204", "none", GENIE_SMOKE_LIGHT, 3)
    tail += circle(162, 226, 5, GENIE_SMOKE_LIGHT, OUT, 2.2) + circle(157, 240, 3.2, GENIE_SMOKE_LIGHT, OUT, 2)
    c.part("tail", tail, "body", pivot=(128, 166))
    torso = path("M100,124 C90,132 94,152 106,170 L150,170 C162,152 166,132 156,124 "
                 "C146,116 110,116 100,124 Z", GENIE_SKIN)
    torso += ellipse(118, 134, 10, 6, GENIE_LIGHT, None)
    vest_l = path("M100,124 C90,132 94,152 106,170 L120,170 C115,152 118,134 114,119 "
                  "C108,119 103,121 100,124 Z", GENIE_VEST)
    vest_r = path("M156,124 C166,132 162,152 150,170 L136,170 C141,152 138,134 142,119 "
                  "C148,119 153,121 156,124 Z", GENIE_VEST)
    trim = (path("M114,120 C118,134 115,152 120,169", "none", GENIE_GOLD, 3)
            + path("M142,120 C138,134 141,152 136,169", "none", GENIE_GOLD, 3))
    sash = rrect(102, 162, 52, 12, 6, GENIE_GOLD) + circle(128, 168, 5, "#ff6f91", OUT, 2.2)
    c.part("body", torso + vest_l + vest_r + trim + sash, "root", pivot=(128, 170))
    # Head: round, pointed ears, a top-knot with a gold band, a gold earring.
    ears = (path("M96,72 Q80,62 70,56 Q76,82 100,94 Z", GENIE_SKIN)
            + path(f"M{mirror_x(96)},72 Q{mirror_x(80)},62 {mirror_x(70)},56 "
                   f"Q{mirror_x(76)},82 {mirror_x(100)},94 Z", GENIE_SKIN))
    knot = (path("M118,48 C108,32 118,16 134,8 C128,20 142,28 138,48 Z", GENIE_HAIR)
            + path("M122,40 C118,32 122,24 128,18", "none", "#6a55a8", 3)
            + ellipse(128, 47, 11, 5, GENIE_GOLD))
    skull = ellipse(128, 80, 37, 36, GENIE_SKIN)
    skull += path("M100,96 C110,114 146,114 156,96 C150,112 106,112 100,96 Z", GENIE_SHADE, None)
    skull += ellipse(112, 60, 9, 5, GENIE_LIGHT, None)
    earring = circle(86, 95, 4.5, GENIE_GOLD, OUT, 2)
    c.part("head", ears + knot + skull + earring, "body", pivot=(128, 116))
    c.part("face", None, "head", pivot=(128, 82))
    c.part("cheeks", ellipse(104, 94, 6, 3.5, BLUSH, None) + ellipse(152, 94, 6, 3.5, BLUSH, None),
           "face")
    eyes = [(113, 77), (143, 77)]
    add_eyes(c, eyes, 9.5, 12, 5.2, iris="#2c6fcf")
    add_brows(c, eyes, 12, GENIE_HAIR, width=4.2, lift=4)
    c.part("nose", path("M124,88 Q128,94 133,89", "none", OUT, 2.6), "face")
    add_mouths(c, 128, 100, 22)
    add_two_bone_arms(c, 14, 13, GENIE_SKIN, GENIE_SKIN, cuff=GENIE_GOLD)
    add_props(c, c.marks["chest"][1])
    for i, (x, y, r) in enumerate([(128, 206, 30), (96, 222, 22), (162, 220, 24)], 1):
        c.part(f"fx-puff{i}", cloud(x, y, r, "#f1f0ff", "#cfd3fb"), None, pivot=(x, y),
               opacity=0)
    add_effects(c, GENIE_GOLD, "#ffffff")

    def show(c, P):
        a = Anim(c, 1300)
        a.key(0, body(sx=0.05, sy=0.05, op=0, y=-10))
        a.key(200, body(sx=0.1, sy=0.1, op=0, y=-10))
        a.key(650, body(sx=1.06, sy=1.08, op=1, y=-3), "out")
        a.key(850, merge(body(sx=1.05, sy=0.92), P.arms("open", "open")), "inOut")
        a.key(1050, merge(body(sx=0.99, sy=1.02), P.arms("open", "open", dy=4)), "out")
        a.key(1300, {})
        for i, n in enumerate((1, 2, 3)):
            p = f"fx-puff{n}"
            t = i * 70
            a.over(t, {p: {"op": 0, "sx": 0.2, "sy": 0.2}})
            a.over(t + 250, {p: {"op": 1, "sx": 1.1, "sy": 1.1}}, "out")
            a.over(t + 700, {p: {"op": 0, "sx": 1.6, "sy": 1.5, "y": -16}}, "in")
        a.state(0, eyes="closed").state(600, eyes="happy", mouth="grin").state(1150, eyes="open",
                                                                                mouth="closed")
        return a

    def hide(c, P):
        a = Anim(c, 1000)
        a.key(0, {})
        a.key(200, merge(body(sx=1.08, sy=0.9), P.arms("chest", "chest")))
        a.key(650, merge(body(sx=0.15, sy=0.25, rot=-25, op=0.4, y=-30), P.arms("up", "up"),
                         {"tail": {"rot": 30}}), "in")
        a.key(760, body(sx=0.02, sy=0.05, rot=-35, op=0, y=-34), "linear")
        a.key(1000, body(sx=0.02, sy=0.05, rot=-35, op=0, y=-34))
        for i, n in enumerate((1, 2, 3)):
            p = f"fx-puff{n}"
            t = 450 + i * 60
            a.over(t, {p: {"op": 0, "sx": 0.3, "sy": 0.3}})
            a.over(t + 200, {p: {"op": 1, "sx": 1.1, "sy": 1.1}}, "out")
            a.over(min(1000, t + 500), {p: {"op": 0, "sx": 1.5, "sy": 1.4, "y": -14}}, "in")
        a.state(0, eyes="happy", mouth="grin")
        return a

    def move(c, P):
        a = Anim(c, 1400, loop=True)
        a.key(0, merge(body(rot=-3, y=0), {"tail": {"rot": 8}}, P.arms("hip", "hip", dy=-4)))
        a.key(700, merge(body(rot=-5, y=-7), {"tail": {"rot": -6}}, P.arms("hip", "hip", dy=2)))
        a.key(1400, merge(body(rot=-3, y=0), {"tail": {"rot": 8}}, P.arms("hip", "hip", dy=-4)))
        return a

    def idle(c, P):
        # A big, lazy stretch and a yawn.
        a = Anim(c, 3400)
        a.key(0, {})
        a.key(400, merge(body(sy=0.95, sx=1.04), P.arms("chest", "chest")))
        a.key(1100, merge(body(sy=1.05, sx=0.96, y=-3), P.arms("high", "high"), head(rot=-4, y=-2)),
              "out")
        a.key(1900, merge(body(sy=1.06, sx=0.95, y=-4), P.arms("up", "up"), head(rot=4, y=-3)))
        a.key(2500, merge(body(sy=0.97), P.arms("hip", "hip"), head(rot=0)), "inOut")
        a.key(3400, {}, "out")
        a.state(0, mouth="closed").state(900, eyes="closed", mouth="round").state(
            2300, mouth="closed", eyes="happy").state(2900, eyes="open")
        a.over(0, {"tail": {"rot": 0}}).over(1700, {"tail": {"rot": 10}}).over(3400, {"tail": {"rot": 0}})
        return a

    def magic(c, P, a):
        # Puffs of magic smoke bloom beside the casting hands.
        for p, x, y in (("fx-puff2", 106, -130), ("fx-puff3", -108, -128)):
            a.over(700, {p: {"op": 0, "sx": 0.2, "sy": 0.2, "x": x, "y": y}})
            a.over(950, {p: {"op": 0.95, "sx": 0.7, "sy": 0.65, "x": x, "y": y - 8}}, "out")
            a.over(1700, {p: {"op": 0, "sx": 1.1, "sy": 1.0, "x": x, "y": y - 26}}, "in")

    return c, {"Show": show, "Hide": hide, "Move": move, "idle3_1": idle, "+DoMagic2": magic}


# ============================================================================== Robby

ROBBY_METAL = "#e4ebf3"
ROBBY_METAL_SHADE = "#b7c4d4"
ROBBY_DARK = "#5a6479"
ROBBY_ORANGE = "#ff9f43"
ROBBY_SCREEN = "#1d3147"
ROBBY_GLOW = "#63f1ff"


def robby():
    c = Character("Robby")
    c.sway = [("antenna", 4, 1100)]
    c.voice = {"voice": "en", "variant": "robosoft2", "pitch": 82, "range": 20, "rate": 150,
               "flite": {"voice": "awb", "f0": 130, "monotone": True}}
    c.arms = arm_points((95, 136), (82, 162), (78, 188))
    c.marks = {"chin": (128, 112), "brow": (112, 64), "ear": (176, 80), "earw": 6,
               "mouth": (128, 96), "chest": (128, 152)}
    c.part("root", None, pivot=(128, 246))
    wheel = (circle(128, 228, 18, ROBBY_DARK) + circle(128, 228, 12, "#7d889e", None)
             + line(128, 216, 128, 240, "#3e4658", 3) + line(116, 228, 140, 228, "#3e4658", 3)
             + circle(128, 228, 6, ROBBY_ORANGE, OUT, 2.2))
    c.part("wheel", wheel, "body", pivot=(128, 228))
    skirt = path("M98,192 Q128,182 158,192 L152,218 Q128,228 104,218 Z", ROBBY_METAL_SHADE)
    c.part("skirt", skirt, "body")
    torso = rrect(90, 122, 76, 76, 24, ROBBY_METAL)
    torso += path("M94,170 Q96,194 120,196 L136,196 Q160,194 162,170 Q150,188 128,188 "
                  "Q106,188 94,170 Z", ROBBY_METAL_SHADE, None)
    torso += rrect(106, 138, 44, 34, 9, ROBBY_SCREEN, OUT, 2.5)
    torso += path("M128,164 C118,156 116,150 121,146 C125,143 128,147 128,149 C128,147 131,143 "
                  "135,146 C140,150 138,156 128,164 Z", "#ff5b6e", OUT, 2)
    torso += (circle(114, 182, 3.6, "#6be07a", OUT, 1.6) + circle(128, 182, 3.6, "#ffd23d", OUT, 1.6)
              + circle(142, 182, 3.6, "#ff6b6b", OUT, 1.6))
    torso += ellipse(104, 132, 7, 4, WHITE, None, extra=' fill-opacity="0.7"')
    c.part("body", torso, "root", pivot=(128, 196))
    neck = rrect(116, 110, 24, 16, 4, ROBBY_DARK)
    bolts = rrect(68, 64, 12, 30, 5, ROBBY_ORANGE) + rrect(176, 64, 12, 30, 5, ROBBY_ORANGE)
    shell = rrect(76, 40, 104, 78, 28, ROBBY_METAL)
    shell += path("M80,92 Q82,114 106,116 L150,116 Q174,114 176,92 Q168,110 128,110 Q88,110 80,92 Z",
                  ROBBY_METAL_SHADE, None)
    screen = rrect(89, 52, 78, 56, 17, ROBBY_SCREEN, OUT, 2.6)
    glare = path("M96,66 Q98,58 108,57", "none", WHITE, 3, extra=' stroke-opacity="0.45"')
    c.part("antenna", line(128, 42, 128, 20, OUT, 6) + line(128, 42, 128, 20, "#9aa6b8", 3)
           + circle(128, 17, 7.5, "#ff5b4f"), "head", pivot=(128, 42))
    c.part("antenna-glow", circle(128, 17, 13, "#ffe07a", None, extra=' fill-opacity="0.55"')
           + circle(126, 15, 2.5, WHITE, None), "antenna", pivot=(128, 17))
    c.part("head", neck + bolts + shell + screen + glare, "body", pivot=(128, 116))
    c.part("face", None, "head", pivot=(128, 80))
    # The screen face: glowing shapes instead of drawn eyes.
    eyes = [(112, 76), (144, 76)]
    c.part("pupils", "".join(rrect(x - 6.5, y - 9, 13, 18, 6.5, ROBBY_GLOW, None) + circle(x + 2, y - 4, 2.3, WHITE, None)
                             for x, y in eyes), "face", pivot=(128, 76), slot="eyes",
           state=["open"], look=(4, 3))
    c.part("eyes-wide", "".join(circle(x, y, 10, ROBBY_GLOW, None) + circle(x, y, 4, ROBBY_SCREEN, None)
                                for x, y in eyes), "face", pivot=(128, 76), slot="eyes",
           state=["wide"], look=(3, 2))
    c.part("eyes-closed", "".join(line(x - 7, y + 1, x + 7, y + 1, ROBBY_GLOW, 3.5) for x, y in eyes),
           "face", slot="eyes", state=["closed"])
    c.part("eyes-happy", "".join(path(f"M{x - 8},{y + 4} Q{x},{y - 10} {x + 8},{y + 4}", "none",
                                      ROBBY_GLOW, 4) for x, y in eyes),
           "face", slot="eyes", state=["happy"])
    c.slots["eyes"] = "open"
    add_brows(c, eyes, 9, ROBBY_GLOW, width=3, lift=4, length=7)
    c.part("cheeks", rrect(97, 87, 9, 4, 2, "#ff8fb1", None) + rrect(150, 87, 9, 4, 2, "#ff8fb1", None),
           "face")
    add_mouths(c, 128, 94, 18, lip=ROBBY_GLOW)
    for side in ("L", "R"):
        a = c.arms[side]
        S, E, Hn = a["S"], a["E"], a["H"]
        c.part(f"arm{side}", capsule(S[0], S[1], E[0], E[1], 10, "#c7d2df")
               + circle(S[0], S[1], 7, ROBBY_ORANGE, OUT, 2.4), "body", pivot=S)
        claw = (circle(Hn[0], Hn[1], 9, "#c7d2df")
                + path(f"M{Hn[0] - 5},{Hn[1] + 4} Q{Hn[0]},{Hn[1] + 9} {Hn[0] + 5},{Hn[1] + 4}",
                       "none", OUT, 2.4))
        c.part(f"fore{side}", capsule(E[0], E[1], Hn[0], Hn[1], 10, "#c7d2df")
               + circle(E[0], E[1], 6, ROBBY_ORANGE, OUT, 2.4) + claw, f"arm{side}", pivot=E)
        add_finger(c, side, 9, "#c7d2df")
    add_props(c, c.marks["chest"][1])
    beam = (rrect(72, 0, 112, 250, 30, ROBBY_GLOW, None, extra=' fill-opacity="0.28"')
            + rrect(96, 0, 64, 250, 20, WHITE, None, extra=' fill-opacity="0.35"')
            + "".join(line(80, y, 176, y, WHITE, 2) for y in range(20, 250, 38)))
    c.part("fx-beam", beam, None, pivot=(128, 246), opacity=0)
    add_effects(c, ROBBY_GLOW, "#ffd23d")

    def show(c, P):
        a = Anim(c, 1200)
        a.key(0, merge(body(sx=0.04, sy=1.12, op=0), {"fx-beam": {"op": 0, "sx": 0.3}}))
        a.key(250, merge(body(sx=0.04, sy=1.12, op=0), {"fx-beam": {"op": 1, "sx": 1}}), "out")
        a.key(320, body(sx=0.3, sy=1.1, op=0.7), "step")
        a.key(380, body(sx=0.3, sy=1.1, op=0.1), "step")
        a.key(460, body(sx=0.6, sy=1.1, op=0.9), "step")
        a.key(520, body(sx=0.6, sy=1.1, op=0.3), "step")
        a.key(700, merge(body(sx=1.08, sy=0.94, op=1), {"fx-beam": {"op": 1}}), "out")
        a.key(900, merge(body(sx=0.98, sy=1.03), {"fx-beam": {"op": 0.3}}))
        a.key(1200, {"fx-beam": {"op": 0}})
        a.state(0, eyes="closed").state(700, eyes="happy", mouth="grin").state(1050, eyes="open",
                                                                                mouth="closed")
        return a

    def hide(c, P):
        a = Anim(c, 1000)
        a.key(0, {"fx-beam": {"op": 0, "sx": 1}})
        a.key(200, merge(body(sx=1.06, sy=0.95), P.arms("wave", None), {"fx-beam": {"op": 1}}))
        a.key(450, merge(body(sx=0.6, sy=1.1, op=0.8), {"fx-beam": {"op": 1}}), "in")
        a.key(520, body(sx=0.5, sy=1.08, op=0.2), "step")
        a.key(600, body(sx=0.3, sy=1.1, op=0.8), "step")
        a.key(760, merge(body(sx=0.03, sy=1.12, op=0), {"fx-beam": {"op": 1, "sx": 0.8}}), "in")
        a.key(1000, merge(body(sx=0.03, sy=1.12, op=0), {"fx-beam": {"op": 0, "sx": 0.2}}))
        a.state(0, eyes="happy", mouth="grin")
        return a

    def move(c, P):
        a = Anim(c, 800, loop=True)
        a.key(0, merge(body(rot=4, y=0), {"wheel": {"rot": 0}, "antenna": {"rot": -8}},
                       P.arms("hip", "hip", dy=-6)), "linear")
        a.key(400, merge(body(rot=4, y=-2), {"wheel": {"rot": 180}, "antenna": {"rot": 4}},
                         P.arms("hip", "hip", dy=-8)), "linear")
        a.key(800, merge(body(rot=4, y=0), {"wheel": {"rot": 360}, "antenna": {"rot": -8}},
                         P.arms("hip", "hip", dy=-6)), "linear")
        return a

    def idle(c, P):
        # Scans around, the antenna light blinks, a happy beep.
        a = Anim(c, 3200)
        a.key(0, {})
        for i, t in enumerate(range(200, 1800, 200)):
            a.over(t, {"antenna-glow": {"op": 1 if i % 2 else 0.15, "sx": 1.3 if i % 2 else 0.8,
                                        "sy": 1.3 if i % 2 else 0.8},
                       "antenna": {"rot": 12 if i % 2 else -12}}, "step" if i else "inOut")
        a.key(600, merge(head(rot=-8, x=-2), face(x=-5)))
        a.key(1200, merge(head(rot=8, x=2), face(x=5)))
        a.key(1800, merge(head(rot=0), body(sy=0.94, sx=1.04), {"antenna": {"rot": 0}}))
        a.key(2100, merge(body(sy=1.04, sx=0.97, y=-4), P.arms("open", "open"), {"antenna": {"rot": 0}}),
              "out")
        a.key(2500, merge(body(sy=0.97, sx=1.02), P.arms("hip", "hip")), "in")
        a.key(3200, {})
        a.look(500, -1, 0).look(1100, 1, 0).look(1700, 0, -0.5).look(2600, 0, 0)
        a.state(0, brows="think").state(1800, eyes="happy", mouth="round", brows="raised").state(
            2700, eyes="open", mouth="closed", brows="normal")
        return a

    def cheer(c, P, a):
        flash(a, "antenna-glow", 300, 2000)
        a.over(300, {"wheel": {"rot": 0}}).over(1900, {"wheel": {"rot": 720}}, "inOut")

    def alert(c, P, a):
        flash(a, "antenna-glow", 100, 900, period=120, grow=1.3)

    def magic(c, P, a):
        flash(a, "antenna-glow", 600, 1800, period=100)

    def pleased(c, P, a):
        flash(a, "antenna-glow", 200, 1600, period=400, low=0.5, grow=1.2)

    return c, {"Show": show, "Hide": hide, "Move": move, "idle3_1": idle,
               "+Congratulate": cheer, "+Congratulate_2": cheer, "+Alert": alert,
               "+DoMagic2": magic, "+Pleased": pleased}


# ============================================================================== Merlin

MERLIN_ROBE = "#6c4bd1"
MERLIN_ROBE_SHADE = "#5637ad"
MERLIN_HAT = "#3347b8"
MERLIN_SKIN = "#ffd7b5"
MERLIN_BEARD = "#f7f7fc"
MERLIN_BEARD_SHADE = "#d9dcee"
MERLIN_GOLD = "#ffd23d"


def merlin():
    c = Character("Merlin")
    c.sway = [("hat", 2.5, 1500)]
    c.voice = {"voice": "en", "variant": "m7", "pitch": 10, "range": 60, "rate": 135,
               "flite": {"voice": "awb", "f0": 90, "stretch": 1.2}}
    c.arms = arm_points((104, 128), (91, 156), (86, 182))
    c.marks = {"chin": (128, 120), "brow": (114, 72), "ear": (156, 90), "earw": 4,
               "mouth": (128, 108), "chest": (128, 152), "freehand": "L"}
    c.part("root", None, pivot=(128, 246))
    for side, x in (("L", 110), ("R", 146)):
        sgn = -1 if side == "L" else 1
        shoe = path(f"M{x - 12},{240} Q{x - 12},{228} {x},{228} Q{x + 10},{228} {x + 12 * sgn + (0 if sgn > 0 else 0)},{236} "
                    f"Q{x + 22 * sgn},{236} {x + 24 * sgn},{230} Q{x + 22 * sgn},{244} {x},{244} Q{x - 12},{244} {x - 12},{240} Z",
                    "#8a5a3c")
        c.part(f"foot{side}", shoe, "root", pivot=(x, 236))
    robe = path("M106,116 C96,150 88,196 80,234 Q128,250 176,234 C168,196 160,150 150,116 "
                "Q128,108 106,116 Z", MERLIN_ROBE)
    robe += path("M150,120 C156,160 164,200 170,236 Q160,240 150,242 C152,200 150,160 142,122 Z",
                 MERLIN_ROBE_SHADE, None)
    robe += path("M82,230 Q128,246 174,230", "none", MERLIN_GOLD, 4)
    for x, y, r in ((104, 200, 6), (150, 212, 5), (120, 176, 4.5), (140, 160, 5), (110, 226, 4)):
        robe += star(x, y, r, MERLIN_GOLD, OUT, 1.4)
    c.part("body", robe, "root", pivot=(128, 200))
    hair = (ellipse(100, 96, 9, 12, MERLIN_BEARD) + ellipse(156, 96, 9, 12, MERLIN_BEARD))
    ears = ellipse(100, 88, 6, 8, MERLIN_SKIN) + ellipse(156, 88, 6, 8, MERLIN_SKIN)
    skull = circle(128, 86, 28, MERLIN_SKIN)
    beard = path("M98,92 C94,122 106,154 128,176 C150,154 162,122 158,92 C148,112 108,112 98,92 Z",
                 MERLIN_BEARD)
    beard += path("M112,130 Q118,146 126,156 M140,128 Q138,144 132,156", "none",
                  MERLIN_BEARD_SHADE, 2.4)
    c.part("head", hair + ears + skull + beard, "body", pivot=(128, 120))
    hat = path("M88,64 C104,52 112,34 124,22 C132,12 146,8 160,14 C150,16 144,22 142,30 "
               "C146,42 154,54 168,64 Z", MERLIN_HAT)
    hat += path("M132,28 C138,20 148,16 160,14", "none", "#5b6fe0", 3)
    hat += star(116, 48, 6, MERLIN_GOLD, OUT, 1.4) + star(141, 38, 4.5, MERLIN_GOLD, OUT, 1.4)
    hat += path("M134,52 A8,8 0 1,0 142,60 A6,6 0 1,1 134,52 Z", MERLIN_GOLD, OUT, 1.4)
    hat += circle(160, 14, 5.5, MERLIN_GOLD, OUT, 2)
    hat += ellipse(128, 66, 48, 9, "#2a3a9c")
    hat += path("M84,64 Q128,74 172,64", "none", MERLIN_GOLD, 3)
    c.part("hat", hat, "head", pivot=(128, 66))
    c.part("face", None, "head", pivot=(128, 86))
    c.part("cheeks", ellipse(108, 96, 5.5, 3.5, BLUSH, None) + ellipse(148, 96, 5.5, 3.5, BLUSH, None),
           "face")
    eyes = [(116, 85), (140, 85)]
    add_eyes(c, eyes, 6.5, 8, 3.8, iris="#3b8a5a", look=(2.6, 2.2))
    add_brows(c, eyes, 8, MERLIN_BEARD, width=4.5, lift=3, length=9, bushy=True)
    add_mouths(c, 128, 110, 18)
    c.part("nose", ellipse(128, 96, 7, 6, "#ffb79e") + ellipse(126, 94, 2.5, 1.8, WHITE, None),
           "face")
    c.part("moustache", path("M108,106 Q116,98 128,103 Q140,98 148,106 Q142,110 136,108 "
                             "Q130,106 128,106 Q126,106 120,108 Q114,110 108,106 Z", MERLIN_BEARD),
           "face")
    add_two_bone_arms(c, 16, 15, MERLIN_ROBE, MERLIN_SKIN, hand_r=8, sleeve=MERLIN_ROBE)
    # The wand, held in the right hand and following the forearm.
    E, Hn = c.arms["R"]["E"], c.arms["R"]["H"]
    dx, dy = Hn[0] - E[0], Hn[1] - E[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    x0, y0 = Hn[0] - ux * 8, Hn[1] - uy * 8
    x1, y1 = Hn[0] + ux * 34, Hn[1] + uy * 34
    wand = capsule(x0, y0, x1, y1, 4, "#8a5a3c") + star(x1 + ux * 4, y1 + uy * 4, 8, MERLIN_GOLD, OUT, 2)
    c.part("wand", wand, "foreR", pivot=(Hn[0], Hn[1]))
    # The hand is drawn again over the wand so that the fingers hold it.
    c.part("handR", mitten(Hn[0], Hn[1], 8, MERLIN_SKIN, dx=3), "foreR")
    add_props(c, c.marks["chest"][1])
    add_effects(c, MERLIN_GOLD, "#b9a8ff")

    def show(c, P):
        a = Anim(c, 1400)
        a.key(0, body(op=0, sx=0.7, sy=0.7, y=-6))
        a.key(350, body(op=0, sx=0.7, sy=0.7, y=-6))
        a.key(800, merge(body(op=1, sx=1.05, sy=1.08, y=-4), P.arms(None, "wave")), "out")
        a.key(1050, merge(body(sx=0.98, sy=0.97), P.arms(None, "wave", dy=6)), "inOut")
        a.key(1400, {})
        sparkles_pop(a, 0, spacing=80, life=800, which=(3, 1, 5, 6, 2, 4))
        a.state(0, eyes="happy", mouth="grin").state(1200, eyes="open", mouth="closed")
        return a

    def hide(c, P):
        a = Anim(c, 1200)
        a.key(0, {})
        a.key(300, merge(body(sy=0.96), P.arms(None, "up")), "back")
        a.key(500, merge(body(sy=1.03), P.arms(None, "high")), "out")
        a.key(1000, merge(body(op=0, sx=0.7, sy=0.7, y=-6), P.arms(None, "high")), "in")
        a.key(1200, merge(body(op=0, sx=0.7, sy=0.7, y=-6), P.arms(None, "high")))
        sparkles_pop(a, 400, spacing=60, life=700, which=(1, 2, 3, 4, 5, 6))
        a.state(0, eyes="happy", mouth="grin")
        return a

    def move(c, P):
        a = Anim(c, 1000, loop=True)
        for t, s in ((0, 1), (250, 0), (500, -1), (750, 0), (1000, 1)):
            a.key(t, merge(body(rot=2 * s, y=-3 * abs(s) + 0),
                           {"footL": {"x": -5 * s, "y": -3 if s > 0 else 0},
                            "footR": {"x": 5 * s, "y": -3 if s < 0 else 0}},
                           P.arms("hip", "hip", dx=4 * s)), "inOut")
        return a

    def idle(c, P):
        # Strokes his beard thoughtfully, the hat wobbles.
        a = Anim(c, 3400)
        a.key(0, {})
        a.key(400, merge(P.arms("chin", None), head(rot=-4)), "back")
        a.key(1100, merge(P.arms("beard", None), head(rot=-6), {"hat": {"rot": -4}}))
        a.key(1500, merge(P.arms("chin", None), head(rot=-4), {"hat": {"rot": 3}}))
        a.key(2200, merge(P.arms("beard", None), head(rot=-6), {"hat": {"rot": -3}}))
        a.key(2700, merge(P.arms("hip", None), head(rot=2), {"hat": {"rot": 2}}))
        a.key(3400, {}, "out")
        a.state(0, eyes="closed", mouth="flat").state(2600, eyes="happy", mouth="closed").state(
            3100, eyes="open")
        return a

    def magic(c, P, a):
        # The wand twirls as the spell goes out.
        for t, r in ((700, 0), (850, -28), (1000, 24), (1150, -22), (1300, 18), (1500, 0)):
            a.over(t, {"wand": {"rot": r}})

    def cheer(c, P, a):
        # The hat hops on his head.
        for t, y, r in ((300, 0, 0), (600, -3, -4), (850, -4, 5), (1150, 0, 0), (1450, -3, -3),
                        (1700, 0, 0)):
            a.over(t, {"hat": {"y": y, "rot": r}})

    def write(c, P, a):
        # The wand is put away while the pencil is out.
        a.over(0, {"wand": {"op": 1}}).over(250, {"wand": {"op": 0}})
        a.over(2800, {"wand": {"op": 0}}).over(3000, {"wand": {"op": 1}})

    return c, {"Show": show, "Hide": hide, "Move": move, "idle3_1": idle, "+DoMagic2": magic,
               "+Congratulate": cheer, "+Write": write}


# ============================================================================== Peedy

PEEDY_GREEN = "#3fc35c"
PEEDY_GREEN_DARK = "#2a9a45"
PEEDY_BELLY = "#c5f27f"
PEEDY_BEAK = "#ffb12b"
PEEDY_BEAK_DARK = "#e08a12"
PEEDY_RED = "#ff5252"
PEEDY_BLUE = "#3a86ff"
PEEDY_YELLOW = "#ffd93d"


def feather(x0, y0, x1, y1, w, fill):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    px, py = -dy / n * w, dx / n * w
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    return path(f"M{f(x0)},{f(y0)} Q{f(mx + px)},{f(my + py)} {f(x1)},{f(y1)} "
                f"Q{f(mx - px)},{f(my - py)} {f(x0)},{f(y0)} Z", fill)


def peedy():
    c = Character("Peedy")
    c.sway = [("crest", 6, 900), ("tailfeathers", 3, 1300)]
    c.voice = {"voice": "en", "variant": "f5", "pitch": 78, "range": 85, "rate": 170,
               "flite": {"voice": "slt", "f0": 260, "stretch": 1.1}}
    c.arms = arm_points((100, 130), None, (88, 196))
    c.marks = {"chin": (128, 116), "brow": (112, 62), "ear": (166, 72), "earw": 4,
               "mouth": (128, 100), "chest": (128, 156)}
    c.part("root", None, pivot=(128, 246))
    tail = (feather(128, 200, 110, 244, 7, PEEDY_BLUE) + feather(128, 200, 146, 244, 7, PEEDY_RED)
            + feather(128, 200, 128, 248, 8, PEEDY_YELLOW))
    c.part("tailfeathers", tail, "body", pivot=(128, 200))
    feet = ""
    for x in (114, 142):
        feet += line(x, 214, x, 232, OUT, 7) + line(x, 214, x, 232, PEEDY_BEAK, 3.5)
        feet += capsule(x - 9, 236, x + 9, 236, 5, PEEDY_BEAK) + capsule(x, 234, x, 240, 5, PEEDY_BEAK)
    c.part("feet", feet, "root", pivot=(128, 236))
    torso = path("M128,110 C166,110 174,160 166,194 C160,222 96,222 90,194 C82,160 90,110 128,110 Z",
                 PEEDY_GREEN)
    torso += path("M150,118 C166,130 170,166 164,194 C160,212 146,218 134,220 C152,206 160,176 150,118 Z",
                  "#30a94c", None)
    torso += path("M128,138 C150,138 156,170 150,196 C146,212 110,212 106,196 C100,170 106,138 128,138 Z",
                  PEEDY_BELLY, None)
    for y in (158, 174, 190):
        torso += path(f"M{116},{y} Q{122},{y + 5} {128},{y} Q{134},{y + 5} {140},{y}", "none",
                      "#9fd85f", 2.2)
    c.part("body", torso, "root", pivot=(128, 200))
    crest = (feather(122, 50, 104, 14, 7, PEEDY_RED) + feather(128, 48, 124, 6, 7, PEEDY_YELLOW)
             + feather(134, 50, 144, 12, 7, "#ff8a3d"))
    c.part("crest", crest, "head", pivot=(128, 48))
    skull = circle(128, 78, 37, PEEDY_GREEN)
    skull += path("M98,96 C108,114 150,116 162,94 C158,110 140,116 128,116 C114,116 102,108 98,96 Z",
                  "#30a94c", None)
    skull += ellipse(114, 58, 9, 5, "#7fe08f", None)
    patches = ellipse(111, 78, 15, 16, "#f4fff0", OUT, 2.2) + ellipse(145, 78, 15, 16, "#f4fff0", OUT, 2.2)
    c.part("head", skull + patches, "body", pivot=(128, 114))
    c.part("face", None, "head", pivot=(128, 80))
    c.part("cheeks", ellipse(100, 94, 6, 3.5, BLUSH, None) + ellipse(156, 94, 6, 3.5, BLUSH, None),
           "face")
    eyes = [(112, 76), (144, 76)]
    add_eyes(c, eyes, 8, 10, 4.8, iris="#ffb12b", look=(3, 2.6))
    add_brows(c, eyes, 10, "#1d6b34", width=4.6, lift=6, length=8)

    # The lower beak is the mouth; the hooked upper beak sits over it.
    def lower(open_, wide=1.0, round_=False):
        y = 99 + open_
        dw = 4 * (wide - 1)
        l, r = 113 - dw, 137 + dw
        inner = ""
        if open_ > 1:
            inner = path(f"M111,93 L139,95 L{f(r)},{f(y)} Q126,{f(y + 5)} {f(l)},{f(y)} Z",
                         "#7a1f3d", OUT, 2.4)
            inner += ellipse(124, y - 1.5, 6 * wide, min(3.5, open_ * 0.4), "#ff7a8a", None)
        if round_:
            l, r = 117, 133
        jaw = path(f"M{f(l)},{f(y)} Q126,{f(y + 6)} {f(r)},{f(y - 1)} Q{f(r - 3)},{f(y + 13)} 124,{f(y + 13)} "
                   f"Q{f(l)},{f(y + 12)} {f(l)},{f(y)} Z", PEEDY_BEAK_DARK, OUT, 2.4)
        return inner + jaw

    for st, shape in (("closed", lower(0)), ("open", lower(7)), ("wide", lower(11, 1.3)),
                      ("round", lower(7, 0.7, round_=True)), ("grin", lower(10, 1.4)),
                      ("sad", lower(0, 0.8)), ("flat", lower(0, 0.9))):
        c.part(f"mouth-{st}", shape, "face", slot="mouth", state=[st])
    c.slots["mouth"] = "closed"
    c.part("beak", path("M109,91 C112,78 142,77 146,89 C149,100 144,108 136,113 "
                        "C137,106 134,100 127,99 C118,98 111,97 109,91 Z", PEEDY_BEAK)
           + path("M118,88 Q126,84 134,86", "none", "#ffe08a", 2.6), "face")
    for side in ("L", "R"):
        a = c.arms[side]
        S, Hn = a["S"], a["H"]
        s = -1 if side == "L" else 1
        wing = path(f"M{S[0] - 8 * s},{S[1] - 6} C{S[0] + 12 * s},{S[1] - 4} {S[0] + 10 * s},{S[1] + 40} "
                    f"{Hn[0] + 8 * s},{Hn[1] - 12} Q{Hn[0]},{Hn[1] + 6} {Hn[0] - 4 * s},{Hn[1] - 4} "
                    f"C{S[0] - 18 * s},{S[1] + 40} {S[0] - 20 * s},{S[1] + 8} {S[0] - 8 * s},{S[1] - 6} Z",
                    PEEDY_BLUE)
        wing += path(f"M{S[0] - 4 * s},{S[1] + 2} C{S[0] + 8 * s},{S[1] + 4} {S[0] + 6 * s},{S[1] + 22} "
                     f"{S[0]},{S[1] + 28} C{S[0] - 10 * s},{S[1] + 22} {S[0] - 12 * s},{S[1] + 8} "
                     f"{S[0] - 4 * s},{S[1] + 2} Z", PEEDY_YELLOW, None)
        wing += feather(S[0] - 8 * s, S[1] + 36, Hn[0] - 2 * s, Hn[1] + 2, 5.5, PEEDY_RED)
        wing += feather(S[0] - 2 * s, S[1] + 34, Hn[0] + 6 * s, Hn[1] - 4, 5.5, PEEDY_YELLOW)
        wing += feather(S[0] + 4 * s, S[1] + 30, Hn[0] + 10 * s, Hn[1] - 14, 5, "#ff8a3d")
        c.part(f"arm{side}", wing, "body", pivot=S)
    add_props(c, c.marks["chest"][1])
    add_effects(c, PEEDY_YELLOW, "#ffffff")

    def flap(a, t0, t1, period=220, amp=70, extra=None):
        t, up = t0, True
        while t <= t1:
            r = amp if up else -10
            a.over(t, merge({"armL": {"rot": r}, "armR": {"rot": -r}}, extra or {}), "inOut")
            up = not up
            t += period // 2

    def show(c, P):
        a = Anim(c, 1300)
        a.key(0, body(x=210, y=-230, rot=-20, op=1, sx=0.8, sy=0.8))
        flap(a, 0, 800)
        a.key(800, body(x=0, y=-10, rot=-4, sx=1, sy=1), "out")
        a.key(950, merge(body(sy=0.86, sx=1.1), {"armL": {"rot": 30}, "armR": {"rot": -30}}), "in")
        a.key(1120, merge(body(sy=1.04, sx=0.97), {"armL": {"rot": 0}, "armR": {"rot": 0}}), "out")
        a.key(1300, {})
        a.over(0, {"feet": {"y": -6}}).over(800, {"feet": {"y": -6}}).over(950, {"feet": {"y": 0}})
        a.state(0, eyes="happy", mouth="open").state(950, mouth="grin").state(1200, eyes="open",
                                                                               mouth="closed")
        return a

    def hide(c, P):
        a = Anim(c, 1100)
        a.key(0, {})
        a.key(220, merge(body(sy=0.86, sx=1.1), {"armL": {"rot": 20}, "armR": {"rot": -20}}))
        flap(a, 300, 1000)
        a.key(1000, body(x=-150, y=-190, rot=-18, sx=0.8, sy=0.8), "in")
        a.key(1100, body(x=-160, y=-200, rot=-18, sx=0.8, sy=0.8, op=0))
        a.over(300, {"feet": {"y": 0}}).over(500, {"feet": {"y": -6}})
        a.state(0, eyes="happy", mouth="grin")
        return a

    def move(c, P):
        a = Anim(c, 440, loop=True)
        a.key(0, merge(body(rot=8, y=-6), {"armL": {"rot": -5}, "armR": {"rot": 5},
                                            "feet": {"y": -6}, "tailfeathers": {"rot": -6}}))
        a.key(220, merge(body(rot=8, y=-12), {"armL": {"rot": 80}, "armR": {"rot": -80},
                                               "feet": {"y": -6}, "tailfeathers": {"rot": 6}}))
        a.key(440, merge(body(rot=8, y=-6), {"armL": {"rot": -5}, "armR": {"rot": 5},
                                              "feet": {"y": -6}, "tailfeathers": {"rot": -6}}))
        return a

    def idle(c, P):
        # Preens a wing, then fluffs up the feathers.
        a = Anim(c, 3200)
        a.key(0, {})
        a.key(400, merge(head(rot=22, y=4, x=6), face(x=4, y=2), {"armR": {"rot": -30}}), "back")
        for i, t in enumerate(range(600, 1500, 150)):
            a.key(t, merge(head(rot=24 + (4 if i % 2 else -2), y=5, x=6), face(x=4, y=2),
                           {"armR": {"rot": -34 if i % 2 else -26}}))
        a.key(1700, merge(head(rot=0)), "inOut")
        a.key(1900, merge(body(sx=1.12, sy=0.95), {"crest": {"sy": 1.25, "rot": 0},
                                                    "armL": {"rot": 16}, "armR": {"rot": -16}}), "out")
        for i, t in enumerate(range(2000, 2500, 70)):
            a.key(t, merge(body(sx=1.1, sy=0.96, rot=3 if i % 2 else -3),
                           {"crest": {"sy": 1.2, "rot": 8 if i % 2 else -8}}), "linear")
        a.key(2700, merge(body(sy=1.02), {"crest": {"sy": 1}}), "out")
        a.key(3200, {})
        a.state(0, eyes="closed", mouth="closed").state(1700, eyes="happy", mouth="grin").state(
            2800, eyes="open", mouth="closed")
        return a

    def crest_up(t0, t1, lift=1.3):
        def tweak(c, P, a):
            a.over(t0, {"crest": {"sy": 1, "sx": 1}})
            a.over(t0 + 150, {"crest": {"sy": lift, "sx": 1.1}}, "back")
            a.over(t1, {"crest": {"sy": lift - 0.04, "sx": 1.08}})
            a.over(t1 + 300, {"crest": {"sy": 1, "sx": 1}})
        return tweak

    return c, {"Show": show, "Hide": hide, "Move": move, "idle3_1": idle,
               "+Alert": crest_up(100, 1200, 1.2), "+suggest": crest_up(400, 1500),
               "+Congratulate": crest_up(250, 1900, 1.18), "+Congratulate_2": crest_up(250, 2100, 1.18)}


ALL = [genie, robby, merlin, peedy]
