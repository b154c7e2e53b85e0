#!/usr/bin/env python3
"""Ground and ramp art of the three environments, lane by lane: every lane has its own ground line
and a shading of its own, and every lane its own kicker, so five lanes read as five lanes and a ramp
as a ramp rather than a wall. Geometry follows the track pieces: a flat tile is 270 wide with lane
1's ground 500 above the picture's bottom; lanes lie 192 apart; a kicker picture spans its run from
foot to lip and reaches 40 below lane 1's ground up to 800 above its lip."""

import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "assets", "art", "track")
DATA = os.path.join(ROOT, "assets", "data")

LANES = 5
LANE = 192
TILE = 270
FLAT_HEIGHT = 1300
FLAT_GROUND = 800
KICKER_BELOW = 40
KICKER_DEPTH = 800
FIRST_STEP = 6
STEP = 4
# The riding surface seen from a little above: a band over the kicker's line.
SURFACE = 44

PALETTES = {
    "desert": dict(sand=("#f7c873", "#eeb055"), face=("#c97a3a", "#8e4a22"), top=("#f2a64a", "#d9822e"),
                   ink="#5a2e14", light="#fbe0a6", accent="#e8473b"),
    "ice": dict(sand=("#eaf6ff", "#cfe8fb"), face=("#7fb8e6", "#3f7fb8"), top=("#bfe3ff", "#8cc6f2"),
                ink="#24507a", light="#ffffff", accent="#3a6fd8"),
    "beach": dict(sand=("#fde7a8", "#f6d27c"), face=("#e0a85c", "#a9723a"), top=("#ffd36b", "#f2ad3d"),
                  ink="#6b4420", light="#fff4cf", accent="#ff5f8a"),
}


def lin(id_, top, bottom):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def write(name, width, height, defs, body):
    with open(os.path.join(ART, name + ".svg"), "w") as out:
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n')
        out.write(f"<defs>{defs}</defs>\n{body}</svg>\n")


def flat(env, p):
    defs = lin("s", *p["sand"]) + lin("f", *p["face"])
    body = [f'<rect x="0" y="-40" width="{TILE}" height="{FLAT_GROUND + 10}" fill="url(#s)"/>']
    for lane in range(LANES):
        ground = FLAT_GROUND - LANE * lane
        # Every other lane a shade darker, from its ground line back to the next lane's.
        if lane % 2 == 1:
            body.append(f'<rect x="0" y="{ground - LANE}" width="{TILE}" height="{LANE}" fill="{p["ink"]}" opacity="0.07"/>')
        if lane > 0:
            body.append(f'<rect x="0" y="{ground - 5}" width="{TILE}" height="9" fill="{p["ink"]}" opacity="0.5"/>')
            body.append(f'<rect x="0" y="{ground + 4}" width="{TILE}" height="5" fill="{p["light"]}" opacity="0.8"/>')
    body.append(f'<rect x="0" y="-46" width="{TILE}" height="10" fill="{p["ink"]}" opacity="0.5"/>')
    body.append(f'<rect x="0" y="{FLAT_GROUND - 10}" width="{TILE}" height="26" fill="{p["ink"]}"/>')
    body.append(f'<rect x="0" y="{FLAT_GROUND + 16}" width="{TILE}" height="{FLAT_HEIGHT - FLAT_GROUND - 16}" fill="url(#f)"/>')
    for y in (890, 1010, 1150):
        body.append(f'<rect x="0" y="{y}" width="{TILE}" height="14" fill="{p["face"][1]}" opacity="0.45"/>')
    write(f"{env}_flat", TILE, FLAT_HEIGHT, defs, "\n".join(body) + "\n")


def kicker_points(lip, height):
    lip = max(lip, FIRST_STEP)
    steps = 1 + math.ceil((lip - FIRST_STEP) / STEP)
    angles = []
    for i in range(steps):
        t = 1.0 if steps == 1 else i / (steps - 1)
        a = lip if steps == 1 else FIRST_STEP + (lip - FIRST_STEP) * t
        angles.append(math.radians(a))
    segment = height / sum(math.sin(a) for a in angles)
    points = [(0.0, 0.0)]
    for a in angles:
        x, y = points[-1]
        points.append((x + math.cos(a) * segment, y + math.sin(a) * segment))
    return points


def path(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def ramp(env, p, look, is_reward):
    profile = kicker_points(look["lipDegrees"], look["height"])
    width = profile[-1][0]
    height = KICKER_BELOW + look["height"] + KICKER_DEPTH
    defs = lin("t", *p["top"]) + lin("fa", *p["face"])
    body = []
    # Back lanes first, so each nearer ramp stands in front of the one behind it.
    for lane in reversed(range(LANES)):
        ground = height - KICKER_BELOW - LANE * lane
        line = [(x, ground - y) for x, y in profile]
        side = line + [(width, ground)]
        surface = line + [(x, y - SURFACE) for x, y in reversed(line)]
        body.append(f'<polygon points="{path(side)}" fill="url(#fa)" stroke="{p["ink"]}" stroke-width="6" stroke-linejoin="round"/>')
        # Chevrons down the side, the reward ramp's in its accent colour.
        stripe = p["accent"] if is_reward else p["light"]
        for k in range(1, 4):
            x = width * k / 4
            y_top = min(y for (px, y) in line if px >= x - 1e-6) if any(px >= x for px, _ in line) else ground
            top_y = next(y for (px, y) in line if px >= x)
            if ground - top_y > 30:
                body.append(f'<line x1="{x:.1f}" y1="{top_y + 14:.1f}" x2="{x - 18:.1f}" y2="{ground - 8:.1f}" '
                            f'stroke="{stripe}" stroke-width="8" stroke-linecap="round" opacity="0.75"/>')
        body.append(f'<polygon points="{path(surface)}" fill="url(#t)" stroke="{p["ink"]}" stroke-width="5" stroke-linejoin="round"/>')
        body.append(f'<polyline points="{path([(x, y - SURFACE + 9) for x, y in line[1:]])}" fill="none" stroke="{p["light"]}" '
                    f'stroke-width="5" stroke-linecap="round" opacity="0.8"/>')
        # The lip, picked out so the take-off reads from afar.
        lx, ly = line[-1]
        body.append(f'<line x1="{lx - 3:.1f}" y1="{ly - SURFACE + 4:.1f}" x2="{lx - 3:.1f}" y2="{ly - 4:.1f}" stroke="{p["accent"]}" '
                    f'stroke-width="8" stroke-linecap="round"/>')
        # Its own ground line at the foot, as on the flats.
        body.append(f'<line x1="0" y1="{ground:.1f}" x2="{width:.1f}" y2="{ground:.1f}" stroke="{p["ink"]}" stroke-width="6" opacity="0.6"/>')
    write(look["art"].split("/")[-1], round(width), round(height), defs, "\n".join(body) + "\n")


def main():
    for env, palette in PALETTES.items():
        with open(os.path.join(DATA, f"Environment{env.capitalize()}.json")) as source:
            pieces = json.load(source)["pieces"]
        flat(env, palette)
        for look in pieces["ramps"]:
            ramp(env, palette, look, False)
        ramp(env, palette, pieces["rewardRamp"], True)


if __name__ == "__main__":
    main()
