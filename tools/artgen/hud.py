#!/usr/bin/env python3
"""Writes the race HUD pictures (assets/art/hud/) and the effect sprites (assets/art/fx/) as SVG.
The names are the ones listed in assets/art/hud/README.md. Run: python3 tools/artgen/hud.py
"""
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HUD = os.path.join(ROOT, "assets", "art", "hud")
FX = os.path.join(ROOT, "assets", "art", "fx")
INK = "#1B2A41"
FONT = 'font-family="Comfortaa" font-weight="bold"'


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'  <defs>\n{defs}  </defs>\n{body}</svg>\n')


def lin(id_, top, bottom, x2=0, y2=1):
    return (f'    <linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}">\n'
            f'      <stop offset="0" stop-color="{top}"/>\n      <stop offset="1" stop-color="{bottom}"/>\n'
            f'    </linearGradient>\n')


def rad(id_, inner, outer, cx=0.4, cy=0.35, r=0.7, inner_opacity=1, outer_opacity=1):
    return (f'    <radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}">\n'
            f'      <stop offset="0" stop-color="{inner}" stop-opacity="{inner_opacity}"/>\n'
            f'      <stop offset="1" stop-color="{outer}" stop-opacity="{outer_opacity}"/>\n'
            f'    </radialGradient>\n')


def text(x, y, size, words, fill, stroke=INK, sw=10, anchor="middle", extra=""):
    return (f'  <text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" fill="{fill}" '
            f'stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" paint-order="stroke" {extra}>{words}</text>\n')


def star_path(cx, cy, r, n=5, inner=0.45, turn=-90):
    p = []
    for i in range(n * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(turn + i * 180 / n)
        p.append(f"{cx + rr * math.cos(a):.1f} {cy + rr * math.sin(a):.1f}")
    return "M " + " L ".join(p) + " Z"


def burst_path(cx, cy, r_out, r_in, n):
    return star_path(cx, cy, r_out, n, r_in / r_out)


def write(folder, name, content):
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(content)


# Countdown: 3 red, 2 orange, 1 yellow, in a round badge with a shine; GO in a green burst.
def countdown():
    colours = {"3": ("#FF8A80", "#D32F2F"), "2": ("#FFCC80", "#EF6C00"), "1": ("#FFF59D", "#F9A825")}
    for digit, (hi, lo) in colours.items():
        d = lin("face", hi, lo) + rad("ring", "#FFFFFF", "#B0BEC5")
        b = (f'  <circle cx="130" cy="130" r="118" fill="url(#ring)" stroke="{INK}" stroke-width="8"/>\n'
             f'  <circle cx="130" cy="130" r="96" fill="url(#face)" stroke="{INK}" stroke-width="6"/>\n'
             f'  <path d="M 58 104 C 70 66 104 44 144 44" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="10" stroke-linecap="round"/>\n'
             + text(130, 176, 140, digit, "#FFFFFF", sw=14))
        write(HUD, f"countdown_{digit}", svg(260, 260, b, d))
    d = lin("go", "#B9F6CA", "#00C853") + lin("goText", "#FFFFFF", "#E8F5E9")
    b = (f'  <path d="{burst_path(210, 130, 126, 96, 14)}" fill="url(#go)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
         f'  <path d="{burst_path(210, 130, 92, 80, 14)}" fill="#FFEB3B" fill-opacity="0.45"/>\n'
         + text(210, 170, 118, "GO!", "url(#goText)", sw=16)
         + '  <path d="M 30 90 L 70 100 M 22 130 L 66 130 M 30 170 L 70 160 M 390 90 L 350 100 M 398 130 L 354 130 M 390 170 L 350 160" stroke="#FFFFFF" stroke-width="8" stroke-linecap="round"/>\n')
    write(HUD, "countdown_go", svg(420, 260, b, d))


def placement():
    looks = [("1st", "#FFE082", "#FF8F00"), ("2nd", "#ECEFF1", "#90A4AE"), ("3rd", "#FFCCBC", "#BF6A3A"),
             ("4th", "#B3E5FC", "#0288D1"), ("5th", "#D1C4E9", "#5E35B1")]
    for i, (label, hi, lo) in enumerate(looks, start=1):
        d = lin("plate", hi, lo)
        num, suffix = label[0], label[1:]
        b = (f'  <path d="M 20 22 L 180 10 L 190 98 L 14 110 Z" fill="url(#plate)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
             f'  <path d="M 30 34 L 170 24" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n'
             + text(92, 94, 84, num, "#FFFFFF", sw=12)
             + text(146, 70, 40, suffix, "#FFFFFF", sw=9))
        write(HUD, f"place_{label}", svg(200, 120, b, d))


def progress():
    d = lin("track", "#FFFFFF", "#CFD8DC") + lin("fill", "#FFE082", "#FFA000")
    b = (f'  <rect x="14" y="12" width="672" height="16" rx="8" fill="url(#track)" stroke="{INK}" stroke-width="5"/>\n'
         f'  <path d="M 24 20 H 676" stroke="#90A4AE" stroke-width="3" stroke-dasharray="14 12" stroke-linecap="round"/>\n'
         f'  <circle cx="16" cy="20" r="12" fill="#66BB6A" stroke="{INK}" stroke-width="5"/>\n'
         f'  <path d="M 690 36 V 4" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n')
    # chequered goal flag
    cells = ""
    for r in range(3):
        for c in range(4):
            colour = INK if (r + c) % 2 else "#FFFFFF"
            cells += f'<rect x="{692 + c * 6}" y="{4 + r * 6}" width="6" height="6" fill="{colour}"/>'
    b += f'  <g>{cells}</g>\n  <rect x="692" y="4" width="24" height="18" fill="none" stroke="{INK}" stroke-width="3"/>\n'
    write(HUD, "progress_line", svg(720, 40, b, d))
    d = lin("pin", "#FF8A80", "#D32F2F")
    b = (f'  <path d="M 28 70 C 18 52 6 42 6 28 A 22 22 0 0 1 50 28 C 50 42 38 52 28 70 Z" fill="url(#pin)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
         f'  <circle cx="28" cy="28" r="11" fill="#FFFFFF" stroke="{INK}" stroke-width="4"/>\n'
         f'  <path d="{star_path(28, 28, 8)}" fill="#FFC107"/>\n')
    write(HUD, "progress_marker_player", svg(56, 72, b, d))
    d = lin("pin", "#E1F5FE", "#78909C")
    b = (f'  <path d="M 22 54 C 14 40 5 32 5 22 A 17 17 0 0 1 39 22 C 39 32 30 40 22 54 Z" fill="url(#pin)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <circle cx="22" cy="22" r="7" fill="{INK}"/>\n')
    write(HUD, "progress_marker_bot", svg(44, 56, b, d))
    # The player's own red, as on the progress pin and the rider's suit: no bot wears it.
    d = lin("arrow", "#FF8A80", "#D32F2F")
    b = (f'  <path d="M 32 60 L 5 26 L 20 26 L 20 5 L 44 5 L 44 26 L 59 26 Z" fill="url(#arrow)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
         f'  <path d="M 25 11 L 25 30" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="5" stroke-linecap="round"/>\n'
         f'  <path d="{star_path(32, 34, 9)}" fill="#FFEB3B" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    write(HUD, "player_arrow", svg(64, 64, b, d))


def praise():
    d = lin("ribbon", "#FF80AB", "#D81B60") + lin("fold", "#AD1457", "#880E4F")
    b = (f'  <path d="M 8 46 L 70 46 L 70 118 L 8 118 L 34 82 Z" fill="url(#fold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
         f'  <path d="M 552 46 L 490 46 L 490 118 L 552 118 L 526 82 Z" fill="url(#fold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
         f'  <path d="M 50 30 Q 280 6 510 30 L 510 106 Q 280 82 50 106 Z" fill="url(#ribbon)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
         f'  <path d="M 64 42 Q 280 20 496 42" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n'
         f'  <path d="{star_path(40, 22, 14)}" fill="#FFEB3B" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <path d="{star_path(522, 20, 12)}" fill="#FFEB3B" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n')
    write(HUD, "praise_banner", svg(560, 140, b, d))


def stamps():
    words = ["FLIP!", "DOUBLE!", "TRIPLE!", "QUAD!", "PENTA!"]
    looks = [("#B2FF59", "#33691E"), ("#40C4FF", "#01579B"), ("#FFD740", "#E65100"), ("#FF80AB", "#AD1457"), ("#EA80FC", "#4A148C")]
    for n, (word, (hi, lo)) in enumerate(zip(words, looks), start=1):
        d = lin("stamp", hi, lo) + lin("word", "#FFFFFF", "#FFF9C4")
        arrows = ""
        for i in range(n):
            x = 150 + (i - (n - 1) / 2) * 30
            arc = f"M {x - 9:.1f} 150 A 10 10 0 1 1 {x + 7:.1f} 156"
            arrows += (f'  <path d="{arc}" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
                       f'  <path d="{arc}" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>\n'
                       f'  <path d="M {x + 1:.1f} 153 L {x + 12:.1f} 161 L {x + 11:.1f} 148 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n')
        size = 58 if len(word) <= 5 else 46
        b = (f'  <path d="{burst_path(150, 112, 110, 84, 16)}" transform="translate(0 24) scale(1 0.74)" fill="url(#stamp)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
             + text(150, 122, size, word, "url(#word)", sw=11, extra='transform="rotate(-6 150 110)"') + arrows)
        write(HUD, f"stamp_flip_{n}", svg(300, 200, b, d))


def results():
    d = lin("panel", "#FFFFFF", "#E3F2FD") + lin("ribbon", "#FFCA28", "#F57F17") + lin("edge", "#64B5F6", "#1565C0")
    b = (f'  <rect x="14" y="60" width="732" height="486" rx="36" fill="url(#edge)" stroke="{INK}" stroke-width="8"/>\n'
         f'  <rect x="36" y="100" width="688" height="420" rx="24" fill="url(#panel)" stroke="{INK}" stroke-width="5"/>\n'
         f'  <path d="M 120 20 L 640 20 L 664 58 L 640 96 L 120 96 L 96 58 Z" fill="url(#ribbon)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
         f'  <path d="M 132 34 L 628 34" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n'
         f'  <path d="{star_path(70, 58, 26)}" fill="#FFEB3B" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
         f'  <path d="{star_path(690, 58, 26)}" fill="#FFEB3B" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n')
    write(HUD, "results_panel", svg(760, 560, b, d))
    for name, hi, lo in (("results_row", "#FFFFFF", "#ECEFF1"), ("results_row_player", "#FFF9C4", "#FFD54F")):
        d = lin("row", hi, lo)
        b = (f'  <rect x="4" y="4" width="672" height="64" rx="18" fill="url(#row)" stroke="{INK}" stroke-width="5"/>\n'
             f'  <path d="M 22 16 H 658" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="4" stroke-linecap="round"/>\n')
        write(HUD, name, svg(680, 72, b, d))


def trophies():
    metals = {1: ("#FFF8E1", "#FFC107", "#E65100"), 2: ("#FFFFFF", "#B0BEC5", "#546E7A"), 3: ("#FFE0B2", "#D7874A", "#8D4A1F"),
              4: ("#E1F5FE", "#4FC3F7", "#01579B"), 5: ("#F3E5F5", "#BA68C8", "#4A148C")}
    for place, (a, b_, c) in metals.items():
        d = (f'    <linearGradient id="metal" x1="0" y1="0" x2="1" y2="1">\n      <stop offset="0" stop-color="{a}"/>\n'
             f'      <stop offset="0.45" stop-color="{b_}"/>\n      <stop offset="1" stop-color="{c}"/>\n    </linearGradient>\n')
        if place <= 3:
            body = (f'  <path d="M 26 14 H 70 V 34 C 70 52 60 60 48 62 C 36 60 26 52 26 34 Z" fill="url(#metal)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
                    f'  <path d="M 26 20 C 8 20 8 44 28 46 M 70 20 C 88 20 88 44 68 46" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
                    f'  <path d="M 26 20 C 8 20 8 44 28 46 M 70 20 C 88 20 88 44 68 46" fill="none" stroke="{b_}" stroke-width="4" stroke-linecap="round"/>\n'
                    f'  <path d="M 42 60 H 54 V 72 H 42 Z" fill="url(#metal)" stroke="{INK}" stroke-width="4"/>\n'
                    f'  <rect x="26" y="72" width="44" height="16" rx="4" fill="#5D4037" stroke="{INK}" stroke-width="5"/>\n'
                    f'  <path d="M 34 22 C 34 38 38 46 44 52" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="4" stroke-linecap="round"/>\n'
                    + text(48, 46, 26, str(place), "#FFFFFF", sw=6))
        else:
            body = (f'  <path d="M 30 6 L 48 40 L 66 6 Z" fill="#EF5350" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
                    f'  <circle cx="48" cy="58" r="30" fill="url(#metal)" stroke="{INK}" stroke-width="5"/>\n'
                    f'  <circle cx="48" cy="58" r="21" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="3"/>\n'
                    + text(48, 70, 32, str(place), "#FFFFFF", sw=6))
        write(HUD, f"trophy_{place}", svg(96, 96, body, d))


def coins():
    d = rad("coin", "#FFF8E1", "#FFA000", r=0.75) + lin("rim", "#FFE082", "#E65100")
    def coin(cx, cy, r):
        return (f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#rim)" stroke="{INK}" stroke-width="{max(3, r // 7)}"/>\n'
                f'  <circle cx="{cx}" cy="{cy}" r="{r * 0.72:.1f}" fill="url(#coin)" stroke="#E65100" stroke-width="2.5"/>\n'
                f'  <path d="{star_path(cx, cy, r * 0.45)}" fill="#FFD54F" stroke="#E65100" stroke-width="2" stroke-linejoin="round"/>\n'
                f'  <path d="M {cx - r * 0.55:.1f} {cy - r * 0.2:.1f} A {r * 0.6:.1f} {r * 0.6:.1f} 0 0 1 {cx - r * 0.1:.1f} {cy - r * 0.58:.1f}" fill="none" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>\n')
    write(HUD, "coin", svg(64, 64, coin(32, 32, 28), d))
    stack = ""
    for i in range(4):
        stack += (f'  <ellipse cx="48" cy="{78 - i * 12}" rx="34" ry="12" fill="url(#rim)" stroke="{INK}" stroke-width="4"/>\n')
    stack += coin(60, 32, 26)
    write(HUD, "coin_stack", svg(96, 96, stack, d))


def crash_popup():
    d = lin("panel", "#FFFFFF", "#FFEBEE") + lin("head", "#FF8A80", "#C62828") + lin("edge", "#FF7043", "#B71C1C")
    b = (f'  <rect x="12" y="56" width="596" height="352" rx="34" fill="url(#edge)" stroke="{INK}" stroke-width="8"/>\n'
         f'  <rect x="34" y="112" width="552" height="270" rx="22" fill="url(#panel)" stroke="{INK}" stroke-width="5"/>\n'
         f'  <path d="{burst_path(310, 66, 196, 160, 20)}" transform="translate(310 66) scale(1 0.36) translate(-310 -66)" fill="url(#head)" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>\n'
         + text(310, 88, 54, "CRASHED!", "#FFFFFF", sw=11)
         + f'  <path d="M 60 136 L 76 150 M 76 136 L 60 150" stroke="#EF9A9A" stroke-width="6" stroke-linecap="round"/>\n'
         + f'  <path d="M 544 136 L 560 150 M 560 136 L 544 150" stroke="#EF9A9A" stroke-width="6" stroke-linecap="round"/>\n')
    write(HUD, "crash_popup", svg(620, 420, b, d))


def buttons():
    for name, hi, lo in (("button_green", "#B9F6CA", "#00A844"), ("button_blue", "#B3E5FC", "#0277BD")):
        d = lin("face", hi, lo)
        b = (f'  <rect x="6" y="14" width="248" height="70" rx="30" fill="{INK}"/>\n'
             f'  <rect x="6" y="6" width="248" height="70" rx="30" fill="url(#face)" stroke="{INK}" stroke-width="6"/>\n'
             f'  <path d="M 34 20 H 226" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n')
        write(HUD, name, svg(260, 90, b, d))
    d = lin("face", "#FFCDD2", "#E53935")
    b = (f'  <rect x="4" y="12" width="46" height="40" rx="10" fill="url(#face)" stroke="{INK}" stroke-width="4"/>\n'
         f'  <path d="M 50 26 L 60 18 V 46 L 50 38 Z" fill="url(#face)" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <path d="M 21 22 L 37 32 L 21 42 Z" fill="#FFFFFF" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n')
    write(HUD, "icon_video", svg(64, 64, b, d))


def effects():
    d = rad("dust", "#FFF3E0", "#BCAAA4", cx=0.45, cy=0.4, r=0.6, outer_opacity=0)
    b = ('  <circle cx="32" cy="34" r="22" fill="url(#dust)"/>\n  <circle cx="20" cy="26" r="12" fill="url(#dust)"/>\n'
         '  <circle cx="44" cy="24" r="13" fill="url(#dust)"/>\n')
    write(FX, "dust", svg(64, 64, b, d))
    for i in range(1, 5):
        s = 0.55 + 0.15 * i
        op = 1.0 - 0.18 * (i - 1)
        d = lin("puff", "#FFFFFF", "#B0BEC5")
        blobs = [(64, 74, 30), (40, 66, 22), (88, 64, 24), (60, 46, 24), (84, 42, 16), (38, 46, 14)]
        b = f'  <g transform="translate(64 64) scale({s:.2f}) translate(-64 -64)" opacity="{op:.2f}">\n'
        for (x, y, r) in blobs:
            b += f'    <circle cx="{x}" cy="{y}" r="{r + 4}" fill="#607D8B"/>\n'
        for (x, y, r) in blobs:
            b += f'    <circle cx="{x}" cy="{y}" r="{r}" fill="url(#puff)"/>\n'
        b += '    <path d="M 44 50 A 16 16 0 0 1 60 36" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>\n  </g>\n'
        write(FX, f"smoke_puff_{i}", svg(128, 128, b, d))
    d = rad("boom", "#FFFDE7", "#FF6D00", cx=0.5, cy=0.5, r=0.55)
    b = (f'  <path d="{burst_path(96, 96, 90, 52, 11)}" fill="url(#boom)" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>\n'
         f'  <path d="{burst_path(96, 96, 54, 32, 9)}" fill="#FFEB3B" stroke="#FF6D00" stroke-width="4" stroke-linejoin="round"/>\n'
         f'  <circle cx="96" cy="96" r="18" fill="#FFFFFF"/>\n')
    write(FX, "crash_burst", svg(192, 192, b, d))
    b = f'  <path d="{star_path(24, 24, 20)}" fill="#FFEB3B" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n  <circle cx="19" cy="20" r="3" fill="#FFFFFF"/>\n'
    write(FX, "crash_star", svg(48, 48, b))
    confetti = [("#FF4081", "rect"), ("#40C4FF", "curl"), ("#FFEB3B", "star"), ("#69F0AE", "circle")]
    for i, (colour, kind) in enumerate(confetti, start=1):
        if kind == "rect":
            shape = f'  <rect x="8" y="4" width="16" height="24" rx="3" fill="{colour}" stroke="{INK}" stroke-width="2.5" transform="rotate(18 16 16)"/>\n'
        elif kind == "curl":
            shape = (f'  <path d="M 4 20 C 8 6 14 6 16 16 C 18 26 24 26 28 12" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
                     f'  <path d="M 4 20 C 8 6 14 6 16 16 C 18 26 24 26 28 12" fill="none" stroke="{colour}" stroke-width="4" stroke-linecap="round"/>\n')
        elif kind == "star":
            shape = f'  <path d="{star_path(16, 17, 14)}" fill="{colour}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>\n'
        else:
            shape = f'  <circle cx="16" cy="16" r="11" fill="{colour}" stroke="{INK}" stroke-width="2.5"/>\n  <circle cx="12" cy="12" r="3" fill="#FFFFFF"/>\n'
        write(FX, f"confetti_{i}", svg(32, 32, shape))
    d = (f'    <linearGradient id="ghost" x1="0" y1="0" x2="1" y2="0">\n      <stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>\n'
         f'      <stop offset="0.7" stop-color="#E1F5FE" stop-opacity="0.8"/>\n      <stop offset="1" stop-color="#FFFFFF" stop-opacity="1"/>\n    </linearGradient>\n')
    b = ('  <path d="M 4 120 C 60 96 130 70 200 64 C 260 58 300 70 316 96 C 300 140 250 176 190 184 C 130 190 60 160 4 140 Z" fill="url(#ghost)"/>\n'
         '  <circle cx="82" cy="196" r="30" fill="url(#ghost)"/>\n  <circle cx="242" cy="196" r="30" fill="#FFFFFF" fill-opacity="0.8"/>\n')
    write(FX, "ghost", svg(320, 260, b, d))
    d = rad("shadow", "#000000", "#000000", cx=0.5, cy=0.5, r=0.5, inner_opacity=0.45, outer_opacity=0)
    write(FX, "shadow", svg(256, 48, '  <ellipse cx="128" cy="24" rx="126" ry="22" fill="url(#shadow)"/>\n', d))
    d = rad("spark", "#FFFFFF", "#FFC107", cx=0.5, cy=0.5, r=0.5, outer_opacity=0)
    write(FX, "spark", svg(32, 32, f'  <path d="{star_path(16, 16, 15, 4, 0.3)}" fill="url(#spark)"/>\n', d))


def main():
    os.makedirs(HUD, exist_ok=True)
    os.makedirs(FX, exist_ok=True)
    countdown(); placement(); progress(); praise(); stamps(); results(); trophies(); coins(); crash_popup(); buttons(); effects()
    print("wrote HUD and effect art")


if __name__ == "__main__":
    main()
