#!/usr/bin/env python3
"""Lays SVG art out on one sheet for a quick look (each picture rasterised and embedded):
    python3 tools/artgen/contact_sheet.py OUT.svg CELL_W CELL_H COLUMNS FILE... && rsvg-convert OUT.svg -o OUT.png
"""
import base64
import os
import subprocess
import sys


def png(path):
    data = subprocess.run(["rsvg-convert", "--format=png", path], check=True, capture_output=True).stdout
    return base64.b64encode(data).decode("ascii")


def main():
    out, cw, ch, cols = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    files = sys.argv[5:]
    rows = (len(files) + cols - 1) // cols
    w, h = cols * cw, rows * (ch + 18)
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{w}" height="{h}">',
             f'<rect width="{w}" height="{h}" fill="#8FD3F4"/>']
    for i, path in enumerate(files):
        x, y = (i % cols) * cw, (i // cols) * (ch + 18)
        lines.append(f'<image x="{x + 4}" y="{y + 4}" width="{cw - 8}" height="{ch - 8}" xlink:href="data:image/png;base64,{png(path)}"/>')
        lines.append(f'<text x="{x + cw / 2}" y="{y + ch + 12}" font-family="sans-serif" font-size="11" text-anchor="middle" fill="#1B2A41">{os.path.basename(path)[:-4]}</text>')
    lines.append("</svg>")
    open(out, "w").write("\n".join(lines))


if __name__ == "__main__":
    main()
