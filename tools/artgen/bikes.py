#!/usr/bin/env python3
"""Writes the rider-and-bike frames of every catalogue bike as SVG into assets/art/bikes/.

Each bike gets: run01..03, jump01..03, win01..04 (the names of the catalogue), a matching
"<frame>_paint" layer with only the rider's suit in light greys (the race tints it with the racer's
colour slot), and a garage picture "<bike>_shop". Run again after changing a palette or a pose:
    python3 tools/artgen/bikes.py
"""
import json
import math
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "art", "bikes")
CATALOGUE = os.path.join(ROOT, "assets", "data", "VanityItems", "VanityLoader.json")

W, H = 320, 260
GROUND = 230          # wheel contact line; the sprite's centre sits 100 above it
INK = "#1B2A41"
STROKE = 5

# Per bike: body colours (light, dark), accent (suit in the garage picture, trim), rim, frame style,
# helmet crest, exhaust kind, tank kind.  Styles by rarity: COMMON dirt, RARE sport, EPIC custom,
# LEGENDARY gilded custom with a crest.
LOOKS = {
    "dustrunner":     dict(body=("#FFB74D", "#E65100"), accent="#6D4C41", rim="#B0BEC5", style="dirt",   crest="none",   pipe="low",  tank=0, decal="stripe"),
    "gravelpup":      dict(body=("#AED581", "#558B2F"), accent="#F9A825", rim="#CFD8DC", style="dirt",   crest="ears",   pipe="up",   tank=1, decal="dots"),
    "sandhopper":     dict(body=("#FFF176", "#F9A825"), accent="#8D6E63", rim="#FFE0B2", style="dirt",   crest="antenna", pipe="low", tank=2, decal="stripe"),
    "blueheron":      dict(body=("#81D4FA", "#0277BD"), accent="#ECEFF1", rim="#E1F5FE", style="sport",  crest="beak",   pipe="twin", tank=0, decal="wave"),
    "mudlark":        dict(body=("#BCAAA4", "#5D4037"), accent="#FF8A65", rim="#D7CCC8", style="dirt",   crest="none",   pipe="up",   tank=0, decal="dots"),
    "tincomet":       dict(body=("#ECEFF1", "#78909C"), accent="#29B6F6", rim="#FFFFFF", style="sport",  crest="fin",    pipe="twin", tank=1, decal="comet"),
    "nightowl":       dict(body=("#9575CD", "#311B92"), accent="#FFD54F", rim="#D1C4E9", style="custom", crest="tufts",  pipe="fish", tank=2, decal="eyes"),
    "pepperpot":      dict(body=("#EF9A9A", "#C62828"), accent="#66BB6A", rim="#FFCDD2", style="dirt",   crest="stalk",  pipe="low",  tank=1, decal="dots"),
    "gannet":         dict(body=("#FFFFFF", "#B0BEC5"), accent="#FFB300", rim="#ECEFF1", style="sport",  crest="beak",   pipe="twin", tank=2, decal="wave"),
    "thundergoat":    dict(body=("#90A4AE", "#37474F"), accent="#FFEB3B", rim="#CFD8DC", style="custom", crest="horns",  pipe="fish", tank=0, decal="bolt"),
    "goldenhare":     dict(body=("#FFE082", "#FF8F00"), accent="#FFFFFF", rim="#FFF8E1", style="legend", crest="longears", pipe="fish", tank=1, decal="star"),
    "rustbucket":     dict(body=("#FFAB91", "#BF360C"), accent="#546E7A", rim="#A1887F", style="dirt",   crest="dent",   pipe="up",   tank=2, decal="rivets"),
    "glacier":        dict(body=("#E0F7FA", "#4DD0E1"), accent="#1565C0", rim="#FFFFFF", style="sport",  crest="icicle", pipe="twin", tank=0, decal="flake"),
    "lavalizard":     dict(body=("#FF8A65", "#D84315"), accent="#212121", rim="#FFCC80", style="custom", crest="spikes", pipe="fish", tank=1, decal="flame"),
    "orchid":         dict(body=("#F48FB1", "#AD1457"), accent="#CE93D8", rim="#FCE4EC", style="sport",  crest="petal",  pipe="twin", tank=1, decal="flower"),
    "embercrown":     dict(body=("#FF7043", "#B71C1C"), accent="#FFD54F", rim="#FFE0B2", style="legend", crest="crown",  pipe="fish", tank=2, decal="flame"),
    "stormpetrel":    dict(body=("#B3E5FC", "#455A64"), accent="#FFF59D", rim="#ECEFF1", style="custom", crest="beak",   pipe="fish", tank=0, decal="bolt"),
    "starlightbaron": dict(body=("#B39DDB", "#4527A0"), accent="#FFD740", rim="#EDE7F6", style="legend", crest="tophat", pipe="fish", tank=0, decal="star"),
    "oldfaithful":    dict(body=("#C5E1A5", "#33691E"), accent="#A1887F", rim="#DCEDC8", style="dirt",   crest="goggles", pipe="low", tank=0, decal="stripe"),
    "midnightlynx":   dict(body=("#546E7A", "#102027"), accent="#00E5FF", rim="#80DEEA", style="legend", crest="lynx",   pipe="fish", tank=1, decal="eyes"),
}

RARITY_GLOW = {"COMMON": "#B0BEC5", "RARE": "#4FC3F7", "EPIC": "#BA68C8", "LEGENDARY": "#FFD54F"}


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def pts(*points):
    return " ".join(f"{f(x)} {f(y)}" for x, y in points)


class Pose:
    """Where the rider's joints are and how the bike sits, for one frame."""

    def __init__(self, **kw):
        self.bob = 0.0           # rider down (+) / up (-) on the seat
        self.tilt = 0.0          # whole bike turned about the rear contact, degrees (negative = wheelie)
        self.spin = 0.0          # wheel spoke angle
        self.hip = (140, 140)
        self.shoulder = (176, 100)
        self.head = (192, 74)
        self.hand = (206, 112)
        self.elbow = (198, 122)
        self.knee = (178, 160)
        self.foot = (160, 192)
        self.free_hand = None    # a second arm raised (win)
        self.free_elbow = None
        self.susp = 0.0          # wheels dropped (+) on extended suspension
        self.lift = 0.0          # rider lifted off the seat
        self.__dict__.update(kw)


def poses():
    run = [Pose(bob=0, spin=0), Pose(bob=2, spin=30, head=(193, 76)), Pose(bob=-1, spin=60, head=(191, 73))]
    jump = [
        Pose(spin=15, lift=8, hip=(136, 128), shoulder=(172, 92), head=(190, 66), elbow=(192, 112), knee=(170, 156), susp=5),
        Pose(spin=40, lift=16, hip=(130, 118), shoulder=(170, 82), head=(186, 56), elbow=(186, 104), knee=(160, 150), foot=(150, 186), susp=10),
        Pose(spin=70, lift=4, hip=(142, 134), shoulder=(184, 104), head=(204, 84), elbow=(204, 128), knee=(184, 154), susp=3),
    ]
    win = [
        Pose(tilt=-14, spin=0, free_hand=(146, 46), free_elbow=(158, 74)),
        Pose(tilt=-17, spin=30, free_hand=(152, 38), free_elbow=(160, 68), head=(190, 72)),
        Pose(tilt=-15, spin=60, free_hand=(140, 50), free_elbow=(154, 76)),
        Pose(tilt=-18, spin=90, free_hand=(150, 36), free_elbow=(160, 66), head=(189, 71)),
    ]
    return run, jump, win


def defs(key, look):
    hi, lo = look["body"]
    g = look.get("gold", "#FFD54F")
    return f"""  <defs>
    <linearGradient id="{key}-body" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{hi}"/>
      <stop offset="1" stop-color="{lo}"/>
    </linearGradient>
    <linearGradient id="{key}-suit" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{lighten(look['accent'], 0.35)}"/>
      <stop offset="1" stop-color="{look['accent']}"/>
    </linearGradient>
    <linearGradient id="{key}-paint" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#9EA7AD"/>
    </linearGradient>
    <radialGradient id="{key}-helmet" cx="0.35" cy="0.3" r="0.8">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="0.45" stop-color="{hi}"/>
      <stop offset="1" stop-color="{lo}"/>
    </radialGradient>
    <radialGradient id="{key}-rim" cx="0.4" cy="0.35" r="0.7">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="{look['rim']}"/>
    </radialGradient>
    <linearGradient id="{key}-chrome" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/>
      <stop offset="1" stop-color="#90A4AE"/>
    </linearGradient>
    <linearGradient id="{key}-gold" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFF8E1"/>
      <stop offset="0.5" stop-color="{g}"/>
      <stop offset="1" stop-color="#FF8F00"/>
    </linearGradient>
    <linearGradient id="{key}-visor" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#80DEEA"/>
      <stop offset="1" stop-color="#00838F"/>
    </linearGradient>
    <radialGradient id="{key}-aura" cx="0.5" cy="0.5" r="0.5">
      <stop offset="0" stop-color="{RARITY_GLOW['LEGENDARY']}" stop-opacity="0.55"/>
      <stop offset="1" stop-color="{RARITY_GLOW['LEGENDARY']}" stop-opacity="0"/>
    </radialGradient>
  </defs>
"""


def lighten(hex_colour, amount):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    mix = lambda c: int(c + (255 - c) * amount)
    return f"#{mix(r):02X}{mix(g):02X}{mix(b):02X}"


def wheel(key, look, cx, cy, r, spin):
    knobby = look["style"] == "dirt"
    parts = [f'<g transform="translate({f(cx)} {f(cy)})">']
    if knobby:
        teeth = []
        for i in range(16):
            a = math.radians(i * 22.5 + spin)
            teeth.append(f'<circle cx="{f(math.cos(a) * (r + 1))}" cy="{f(math.sin(a) * (r + 1))}" r="4.5" fill="#263238"/>')
        parts += teeth
    parts.append(f'<circle r="{f(r)}" fill="#263238"/>')
    parts.append(f'<circle r="{f(r * 0.62)}" fill="url(#{key}-rim)"/>')
    spokes = 3 if look["style"] in ("custom", "legend") else 2
    d = []
    for i in range(spokes):
        a = math.radians(spin + i * 180 / spokes)
        x, y = math.cos(a) * r * 0.62, math.sin(a) * r * 0.62
        d.append(f"M {f(-x)} {f(-y)} L {f(x)} {f(y)}")
    parts.append(f'<path d="{" ".join(d)}" stroke-width="4"/>')
    hub = f"url(#{key}-gold)" if look["style"] == "legend" else look["accent"]
    parts.append(f'<circle r="{f(r * 0.2)}" fill="{hub}" stroke-width="3.5"/>')
    parts.append(f'<path d="M {f(-r * 0.75)} {f(-r * 0.35)} A {f(r * 0.82)} {f(r * 0.82)} 0 0 1 {f(-r * 0.2)} {f(-r * 0.8)}" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3"/>')
    parts.append("</g>")
    return "\n      ".join(parts)


def bike_body(key, look, pose):
    """Frame, engine, body work, in bike coordinates (before the wheelie turn)."""
    s = look["style"]
    body = f"url(#{key}-body)"
    out = []
    rr = 30 if s == "dirt" else 33
    rear = (80, GROUND - rr + pose.susp)
    front = (242, GROUND - rr + pose.susp)
    # swing arm and fork behind the body
    out.append(f'<path d="M {pts(rear)} L {pts((150, 182))}" stroke-width="13"/>')
    out.append(f'<path d="M {pts(rear)} L {pts((150, 182))}" stroke="url(#{key}-chrome)" stroke-width="4"/>')
    head = (216, 118)
    out.append(f'<path d="M {pts(front)} L {pts(head)}" stroke-width="14"/>')
    out.append(f'<path d="M {pts(front)} L {pts(head)}" stroke="#ECEFF1" stroke-width="6"/>')
    # exhaust
    pipe = look["pipe"]
    chrome = f"url(#{key}-chrome)"
    if pipe == "low":
        out.append(f'<path d="M 140 196 L 66 184 L 62 200 L 136 210 Z" fill="{chrome}"/>')
    elif pipe == "up":
        out.append(f'<path d="M 144 170 L 88 128 L 70 130 L 74 144 L 132 184 Z" fill="{chrome}"/>')
    elif pipe == "twin":
        out.append(f'<path d="M 140 186 L 60 170 L 56 182 L 136 198 Z" fill="{chrome}"/>')
        out.append(f'<path d="M 140 198 L 66 192 L 64 204 L 138 210 Z" fill="{chrome}"/>')
    else:  # fish tail
        out.append(f'<path d="M 142 196 L 76 190 L 54 178 L 50 206 L 76 204 L 140 210 Z" fill="{chrome}"/>')
    # engine
    out.append(f'<rect x="128" y="162" width="58" height="42" rx="12" fill="#546E7A"/>')
    out.append('<path d="M 138 176 H 176 M 138 188 H 176" stroke-width="3.5"/>')
    if s in ("custom", "legend"):
        out.append(f'<circle cx="157" cy="170" r="7" fill="url(#{key}-chrome)" stroke-width="3.5"/>')
    # rear fender / tail
    if s == "dirt":
        out.append(f'<path d="M 40 150 C 64 136 100 134 128 144 L 126 156 C 100 152 70 156 44 164 Z" fill="{body}"/>')
        out.append(f'<path d="M 226 150 C 244 142 262 146 272 158 L 262 166 C 252 158 240 156 228 160 Z" fill="{body}"/>')
    elif s == "sport":
        out.append(f'<path d="M 34 138 L 130 146 L 132 164 L 60 160 Z" fill="{body}"/>')
    else:
        out.append(f'<path d="M 30 162 C 44 132 90 126 130 140 L 128 160 C 96 154 62 156 30 162 Z" fill="{body}"/>')
    # seat
    seat_y = 140
    out.append(f'<path d="M 96 {seat_y + 2} C 118 {seat_y - 10} 150 {seat_y - 10} 172 {seat_y - 2} L 168 {seat_y + 10} C 142 {seat_y + 4} 118 {seat_y + 6} 100 {seat_y + 12} Z" fill="#263238"/>')
    # tank and fairing
    tank = look["tank"]
    if s == "sport":
        out.append(f'<path d="M 150 150 C 170 120 220 104 262 112 L 280 136 C 272 160 250 172 212 176 L 172 176 Z" fill="{body}"/>')
        out.append('<path d="M 232 112 C 246 96 262 94 272 100 L 266 118 Z" fill="#80DEEA" stroke-width="4"/>')
    else:
        shapes = [
            "M 166 140 C 184 116 222 112 240 126 L 234 154 C 212 156 186 156 168 154 Z",
            "M 162 142 C 176 110 214 106 236 120 C 242 134 236 150 226 156 L 168 156 Z",
            "M 166 138 C 190 120 228 120 244 136 L 236 156 L 170 158 Z",
        ]
        out.append(f'<path d="{shapes[tank]}" fill="{body}"/>')
        out.append(f'<path d="M 176 134 C 190 122 212 120 226 126" fill="none" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="4"/>')
    # front: number plate (dirt), headlight (custom/legend)
    if s == "dirt":
        out.append(f'<path d="M 222 96 L 258 104 L 250 140 L 226 134 Z" fill="#FFFFFF"/>')
        out.append(f'<circle cx="240" cy="119" r="8" fill="{look["body"][1]}" stroke-width="3"/>')
    elif s in ("custom", "legend"):
        out.append(f'<circle cx="236" cy="120" r="14" fill="url(#{key}-chrome)"/>')
        out.append('<circle cx="240" cy="120" r="8" fill="#FFF59D" stroke-width="3"/>')
    # handlebar
    out.append('<path d="M 214 112 L 200 100" stroke-width="8"/>')
    out += decal(key, look)
    return out, rear, front, rr


def decal(key, look):
    d = look["decal"]
    lo = look["body"][1]
    acc = look["accent"]
    g = f"url(#{key}-gold)"
    if d == "stripe":
        return [f'<path d="M 172 146 L 232 144" stroke="{acc}" stroke-width="5"/>']
    if d == "dots":
        return [f'<circle cx="{x}" cy="144" r="4" fill="{acc}" stroke-width="2"/>' for x in (184, 200, 216)]
    if d == "wave":
        return [f'<path d="M 170 160 C 190 148 210 168 236 152" fill="none" stroke="#FFFFFF" stroke-width="5"/>']
    if d == "comet":
        return [f'<path d="M 168 152 L 214 140 L 212 152 Z" fill="{acc}" stroke-width="3"/>', f'<circle cx="220" cy="146" r="7" fill="#FFF59D" stroke-width="3"/>']
    if d == "eyes":
        return [f'<circle cx="{x}" cy="142" r="7" fill="{acc}" stroke-width="3"/><circle cx="{x + 1}" cy="142" r="3" fill="{INK}" stroke="none"/>' for x in (192, 212)]
    if d == "bolt":
        return [f'<path d="M 196 128 L 184 148 L 198 146 L 190 164 L 214 138 L 200 140 L 208 128 Z" fill="{acc}" stroke-width="3"/>']
    if d == "star":
        return [star(204, 142, 11, 5, g, 3)]
    if d == "rivets":
        return [f'<circle cx="{x}" cy="{y}" r="2.6" fill="#ECEFF1" stroke-width="1.5"/>' for x, y in ((178, 140), (194, 134), (212, 134), (228, 140), (186, 150), (220, 150))]
    if d == "flake":
        return [f'<path d="M 204 130 V 156 M 193 136 L 215 150 M 193 150 L 215 136" stroke="#FFFFFF" stroke-width="4"/>']
    if d == "flame":
        return [f'<path d="M 168 156 C 184 150 190 140 196 132 C 198 142 204 144 210 136 C 212 146 220 148 230 142 C 226 152 214 158 200 158 Z" fill="#FFCA28" stroke-width="3"/>']
    if d == "flower":
        return [f'<circle cx="{204 + 8 * math.cos(a)}" cy="{144 + 8 * math.sin(a)}" r="5" fill="#FFFFFF" stroke-width="2"/>' for a in (0, 1.26, 2.51, 3.77, 5.03)] + ['<circle cx="204" cy="144" r="4" fill="#FFEB3B" stroke-width="2"/>']
    return []


def star(cx, cy, r, n, fill, sw):
    p = []
    for i in range(n * 2):
        rad = r if i % 2 == 0 else r * 0.45
        a = math.radians(-90 + i * 180 / n)
        p.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return f'<path d="M {pts(*p)} Z" fill="{fill}" stroke-width="{sw}"/>'


def limb(a, b, c, width, fill_colour):
    """A bent limb as a thick outlined stroke: outline pass then fill pass."""
    d = f"M {pts(a)} L {pts(b)} L {pts(c)}"
    return [f'<path d="{d}" fill="none" stroke-width="{width + STROKE * 2 - 2}"/>',
            f'<path d="{d}" fill="none" stroke="{fill_colour}" stroke-width="{width}"/>']


def rider(key, look, pose, suit):
    """The rider; `suit` is the fill of the suit parts (the bike's accent or the paint greys)."""
    lift = pose.lift
    hip = (pose.hip[0], pose.hip[1] + pose.bob)
    sh = (pose.shoulder[0], pose.shoulder[1] + pose.bob)
    head = (pose.head[0], pose.head[1] + pose.bob)
    out = []
    # far arm (raised in the win frames)
    if pose.free_hand:
        out += limb(sh, pose.free_elbow, pose.free_hand, 12, suit)
        out.append(f'<circle cx="{f(pose.free_hand[0])}" cy="{f(pose.free_hand[1])}" r="8" fill="#263238"/>')
    # leg: boot on the peg
    out += limb(hip, pose.knee, pose.foot, 16, suit)
    fx, fy = pose.foot
    out.append(f'<path d="M {pts((fx - 8, fy - 6), (fx + 14, fy - 4), (fx + 16, fy + 6), (fx - 8, fy + 6))} Z" fill="#263238"/>')
    # torso
    tx, ty = sh
    hx, hy = hip
    nx, ny = (ty - hy), -(tx - hx)
    ln = math.hypot(nx, ny) or 1
    nx, ny = nx / ln * 13, ny / ln * 13
    torso = f"M {pts((hx - nx, hy - ny))} C {pts((hx - nx * 1.6, (hy + ty) / 2 - ny * 1.6))} {pts((tx - nx * 1.4, ty - ny * 1.4))} {pts((tx - nx, ty - ny))} L {pts((tx + nx, ty + ny))} C {pts((tx + nx * 0.8, ty + ny * 0.8))} {pts((hx + nx, (hy + ty) / 2 + ny))} {pts((hx + nx, hy + ny))} Z"
    out.append(f'<path d="{torso}" fill="{suit}"/>')
    # near arm to the bar
    out += limb(sh, pose.elbow, pose.hand, 12, suit)
    out.append(f'<circle cx="{f(pose.hand[0])}" cy="{f(pose.hand[1])}" r="8" fill="#263238"/>')
    return out, head, lift


def helmet(key, look, head):
    hx, hy = head
    c = look["crest"]
    g = f"url(#{key}-gold)"
    hel = f"url(#{key}-helmet)"
    back, front = [], []
    if c == "ears":
        back.append(f'<path d="M {pts((hx - 18, hy - 10), (hx - 34, hy + 14), (hx - 10, hy + 4))} Z" fill="{look["body"][1]}"/>')
    elif c == "longears":
        back.append(f'<path d="M {pts((hx - 8, hy - 16))} C {pts((hx - 20, hy - 56), (hx - 4, hy - 62), (hx + 2, hy - 20))} Z" fill="{hel}"/>')
        back.append(f'<path d="M {pts((hx - 20, hy - 12))} C {pts((hx - 44, hy - 48), (hx - 28, hy - 58), (hx - 12, hy - 20))} Z" fill="{hel}"/>')
        back.append(f'<path d="M {pts((hx - 6, hy - 22))} C {pts((hx - 12, hy - 46), (hx - 6, hy - 50), (hx - 2, hy - 24))} Z" fill="#FFCDD2" stroke-width="2"/>')
    elif c == "lynx":
        for dx in (-16, 6):
            back.append(f'<path d="M {pts((hx + dx - 6, hy - 16), (hx + dx + 2, hy - 42), (hx + dx + 12, hy - 14))} Z" fill="{hel}"/>')
            back.append(f'<path d="M {pts((hx + dx + 2, hy - 42), (hx + dx + 2, hy - 52))}" stroke-width="3"/>')
    elif c == "tufts":
        for dx in (-14, 8):
            back.append(f'<path d="M {pts((hx + dx - 8, hy - 14), (hx + dx - 6, hy - 34), (hx + dx + 8, hy - 16))} Z" fill="{look["body"][1]}"/>')
    elif c == "horns":
        back.append(f'<path d="M {pts((hx - 8, hy - 18))} C {pts((hx - 40, hy - 40), (hx - 52, hy - 6), (hx - 34, hy + 4))} C {pts((hx - 40, hy - 18), (hx - 26, hy - 20), (hx - 14, hy - 8))} Z" fill="#FFF3E0"/>')
    elif c == "spikes":
        for i in range(4):
            a = math.radians(-160 + i * 30)
            x, y = hx + 21 * math.cos(a), hy + 21 * math.sin(a)
            back.append(f'<path d="M {pts((x - 6 * math.sin(a), y + 6 * math.cos(a)), (x + 14 * math.cos(a), y + 14 * math.sin(a)), (x + 6 * math.sin(a), y - 6 * math.cos(a)))} Z" fill="#FFCA28" stroke-width="3"/>')
    out = back
    out.append(f'<circle cx="{f(hx)}" cy="{f(hy)}" r="23" fill="{hel}"/>')
    out.append(f'<path d="M {pts((hx + 3, hy - 10))} C {pts((hx + 18, hy - 16), (hx + 28, hy - 6), (hx + 24, hy + 8))} L {pts((hx + 8, hy + 8))} C {pts((hx + 2, hy + 2), (hx, hy - 4), (hx + 3, hy - 10))} Z" fill="url(#{key}-visor)" stroke-width="4"/>')
    out.append(f'<path d="M {pts((hx - 19, hy))} C {pts((hx - 16, hy - 14), (hx - 6, hy - 20), (hx + 4, hy - 21))}" fill="none" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="4"/>')
    if c == "beak":
        front.append(f'<path d="M {pts((hx - 6, hy - 22), (hx + 30, hy - 20), (hx + 2, hy - 12))} Z" fill="{look["accent"]}" stroke-width="3.5"/>')
    elif c == "fin":
        front.append(f'<path d="M {pts((hx - 20, hy - 10), (hx - 6, hy - 38), (hx + 8, hy - 22))} Z" fill="{look["accent"]}" stroke-width="3.5"/>')
    elif c == "antenna":
        front.append(f'<path d="M {pts((hx - 4, hy - 22), (hx - 14, hy - 42))}" stroke-width="3"/><circle cx="{f(hx - 14)}" cy="{f(hy - 44)}" r="5" fill="#FF7043" stroke-width="3"/>')
    elif c == "stalk":
        front.append(f'<path d="M {pts((hx - 2, hy - 22))} C {pts((hx - 4, hy - 34), (hx + 6, hy - 40), (hx + 12, hy - 38))}" fill="none" stroke="#2E7D32" stroke-width="9"/>')
        front.append(f'<path d="M {pts((hx - 2, hy - 22))} C {pts((hx - 4, hy - 34), (hx + 6, hy - 40), (hx + 12, hy - 38))}" fill="none" stroke="#66BB6A" stroke-width="4"/>')
    elif c == "dent":
        front.append(f'<path d="M {pts((hx - 14, hy - 12), (hx - 8, hy - 8), (hx - 12, hy - 2))}" fill="none" stroke-width="3"/>')
        front.append(f'<circle cx="{f(hx - 4)}" cy="{f(hy + 12)}" r="3" fill="#A1887F" stroke-width="2"/>')
    elif c == "icicle":
        front.append(f'<path d="M {pts((hx - 22, hy + 2), (hx - 18, hy + 18), (hx - 14, hy + 6), (hx - 10, hy + 22), (hx - 6, hy + 10))}" fill="#E0F7FA" stroke-width="3"/>')
    elif c == "petal":
        for i in range(3):
            a = math.radians(-150 + i * 35)
            front.append(f'<ellipse cx="{f(hx + 22 * math.cos(a))}" cy="{f(hy + 22 * math.sin(a))}" rx="9" ry="5" transform="rotate({f(math.degrees(a))} {f(hx + 22 * math.cos(a))} {f(hy + 22 * math.sin(a))})" fill="#F8BBD0" stroke-width="3"/>')
    elif c == "crown":
        front.append(f'<path d="M {pts((hx - 18, hy - 16), (hx - 20, hy - 38), (hx - 9, hy - 26), (hx + 1, hy - 44), (hx + 9, hy - 26), (hx + 20, hy - 38), (hx + 18, hy - 16))} Z" fill="{g}" stroke-width="3.5"/>')
        front.append(f'<circle cx="{f(hx + 1)}" cy="{f(hy - 22)}" r="3.5" fill="#E53935" stroke-width="2"/>')
    elif c == "tophat":
        front.append(f'<path d="M {pts((hx - 26, hy - 16), (hx + 22, hy - 22))}" stroke-width="9"/>')
        front.append(f'<path d="M {pts((hx - 14, hy - 18), (hx - 16, hy - 52), (hx + 14, hy - 56), (hx + 12, hy - 22))} Z" fill="#311B92"/>')
        front.append(f'<path d="M {pts((hx - 14, hy - 26), (hx + 12, hy - 30))}" stroke="{look["accent"]}" stroke-width="5"/>')
        front.append(star(hx, hy - 42, 6, 5, g, 2))
    elif c == "goggles":
        front.append(f'<path d="M {pts((hx - 22, hy - 6))} C {pts((hx - 8, hy - 16), (hx + 8, hy - 16), (hx + 22, hy - 10))}" fill="none" stroke="#6D4C41" stroke-width="6"/>')
        front.append(f'<circle cx="{f(hx - 4)}" cy="{f(hy - 14)}" r="7" fill="#FFE082" stroke-width="3"/>')
    out += front
    return out


def scene(key, look, pose, rarity, paint_only=False, shop=False):
    """One frame. `paint_only` draws just the suit (for the colour-slot layer), same geometry."""
    body, rear, front, rr = bike_body(key, look, pose)
    suit_fill = f"url(#{key}-paint)" if paint_only else f"url(#{key}-suit)"
    rider_parts, head, lift = rider(key, look, pose, suit_fill)
    tilt = f' transform="rotate({f(pose.tilt)} {f(rear[0])} {GROUND})"' if pose.tilt else ""
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">', defs(key, look)]
    if paint_only:
        # Only the suit, without its outline: the race mixes the racer's colour over these greys,
        # and the bike frame's own outline stays visible around it.
        mask = []
        for p in rider_parts:
            if 'fill="#263238"' in p or 'stroke-width="' + str(12 + STROKE * 2 - 2) in p or 'stroke-width="' + str(16 + STROKE * 2 - 2) in p:
                continue
            mask.append(p)
        parts.append(f'  <g{tilt} stroke="none" stroke-linejoin="round" stroke-linecap="round">')
        for p in mask:
            parts.append("    " + p.replace(' stroke-width="12"', ' stroke-width="9"').replace(' stroke-width="16"', ' stroke-width="12"'))
        parts.append("  </g>")
        parts.append("</svg>")
        return "\n".join(parts) + "\n"
    if shop:
        parts.append(f'  <circle cx="160" cy="140" r="118" fill="{RARITY_GLOW[rarity]}" fill-opacity="0.35"/>')
    if look["style"] == "legend":
        parts.append(f'  <ellipse cx="160" cy="140" rx="158" ry="118" fill="url(#{key}-aura)"/>')
    parts.append(f'  <g{tilt} stroke="{INK}" stroke-width="{STROKE}" stroke-linejoin="round" stroke-linecap="round">')
    parts.append("    " + wheel(key, look, rear[0], rear[1], rr, pose.spin))
    parts.append("    " + wheel(key, look, front[0], front[1], rr, pose.spin + 20))
    # the rider's leg and far arm sit between the engine and the tank: draw body, then rider, then the tank again
    for p in body:
        parts.append("    " + p)
    for p in rider_parts:
        parts.append("    " + p)
    for p in helmet(key, look, head):
        parts.append("    " + p)
    parts.append("  </g>")
    if look["style"] == "legend":
        parts.append(f'  <g stroke="{INK}" stroke-width="2.5" stroke-linejoin="round">')
        for (x, y, r) in ((38, 52, 9), (286, 40, 7), (296, 110, 5)):
            parts.append("    " + star(x, y, r, 4, "#FFF59D", 2.5))
        parts.append("  </g>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


def main():
    catalogue = json.load(open(CATALOGUE, encoding="utf-8"))
    os.makedirs(OUT, exist_ok=True)
    run, jump, win = poses()
    frames = {"run": run, "jump": jump, "win": win}
    written = 0
    for bike in catalogue["bikes"]:
        key = re.sub(r"_.*$", "", bike["sprites"][0])
        look = LOOKS[key]
        for sprite in bike["sprites"]:
            m = re.match(r"^(.*)_([a-z]+)(\d\d)$", sprite)
            anim, number = m.group(2), int(m.group(3))
            pose = frames[anim][number - 1]
            with open(os.path.join(OUT, sprite + ".svg"), "w", encoding="utf-8") as out:
                out.write(scene(key, look, pose, bike["rarity"]))
            with open(os.path.join(OUT, sprite + "_paint.svg"), "w", encoding="utf-8") as out:
                out.write(scene(key, look, pose, bike["rarity"], paint_only=True))
            written += 2
        with open(os.path.join(OUT, bike["shopSprite"] + ".svg"), "w", encoding="utf-8") as out:
            out.write(scene(key, look, run[0], bike["rarity"], shop=True))
        written += 1
    print(f"wrote {written} SVGs to {OUT}")


if __name__ == "__main__":
    main()
