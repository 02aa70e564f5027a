#!/usr/bin/python3
"""Writes vol7-crochet.svg: rows of crochet stitches, jittered from a fixed seed so the
picture is the same on every run."""
import random
import sys
from pathlib import Path

WIDTH, HEIGHT = 420, 280
SEED = 7
STITCH_W, ROW_H = 42.0, 34.0

# Olive and moss yarn in a few tints, darker gaps between the loops.
GAP = "#34401f"
YARN = ["#6d8246", "#73884b", "#7a8f50", "#687d42"]
LIGHT = "#93a766"
SHADE = "#4f6133"


def stitch(x, y, rng):
    """One V stitch: two slanted loops and a small highlight up-left on each."""
    tint = rng.choice(YARN)
    tilt = rng.uniform(-5.0, 5.0)
    rx, ry = STITCH_W * 0.30, ROW_H * 0.62
    parts = []
    for side in (-1, 1):
        cx = x + side * STITCH_W * 0.23
        angle = side * 28.0 + tilt
        parts.append(
            f'<g transform="translate({cx:.1f} {y:.1f}) rotate({angle:.1f})">'
            f'<ellipse cx="1.8" cy="2.6" rx="{rx:.1f}" ry="{ry:.1f}" fill="{SHADE}"/>'
            f'<ellipse cx="0" cy="0" rx="{rx:.1f}" ry="{ry:.1f}" fill="{tint}"/>'
            f'<ellipse cx="-2.6" cy="-6.0" rx="{rx * 0.38:.1f}" ry="{ry * 0.42:.1f}" fill="{LIGHT}" opacity="0.8"/>'
            f'<ellipse cx="0" cy="0.5" rx="{rx * 0.22:.1f}" ry="{ry * 0.55:.1f}" fill="{GAP}" opacity="0.45"/>'
            "</g>"
        )
    return "".join(parts)


def main():
    rng = random.Random(SEED)
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}" viewBox="0 0 {WIDTH} {HEIGHT}">',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="{GAP}"/>',
    ]
    rows = int(HEIGHT / ROW_H) + 2
    cols = int(WIDTH / STITCH_W) + 2
    for row in range(rows):
        # Alternate rows sit half a stitch over, as worked rows do.
        offset = (STITCH_W / 2.0) if row % 2 else 0.0
        for col in range(cols):
            x = col * STITCH_W + offset + rng.uniform(-2.0, 2.0)
            y = row * ROW_H + rng.uniform(-1.6, 1.6)
            out.append(stitch(x, y, rng))
    out.append("</svg>")
    target = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).with_suffix(".svg")
    target.write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
