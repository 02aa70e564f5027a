#!/usr/bin/python3
"""Writes the Vol. 5 wordmark (vol5-title.svg, 600 x 80): rounded strokes with a soft 3-D
foot in the four pad colours, lettering as paths. Standard library only."""

import os

# centre lines of each letter in a box 0..40 wide and 7..49 high (stroke 14, round ends)
LETTERS = {
    "C": "M 39 13 C 33 6, 7 4, 7 28 C 7 52, 33 50, 39 43",
    "L": "M 8 7 L 8 49 L 36 49",
    "A": "M 5 49 L 22 7 L 39 49 M 12 34 L 32 34",
    "Y": "M 5 7 L 22 28 L 39 7 M 22 28 L 22 49",
    "B": "M 8 49 L 8 7 L 26 7 C 39 7, 39 27, 26 27 L 8 27 M 26 27 C 41 27, 41 49, 26 49 L 8 49",
    "E": "M 36 7 L 8 7 L 8 49 L 36 49 M 8 28 L 30 28",
    "T": "M 4 7 L 40 7 M 22 7 L 22 49",
    "S": "M 37 13 C 32 5, 7 4, 7 18 C 7 31, 37 25, 37 39 C 37 54, 10 52, 5 44",
}
WIDTHS = {"C": 44, "L": 42, "A": 44, "Y": 44, "B": 45, "E": 42, "T": 44, "S": 44}
WORD = "CLAY BEATS"
COLOURS = [("#f4a35f", "#c77432"), ("#88b5e2", "#5683b8"), ("#8fd4bc", "#54a58b"), ("#c4d96b", "#93ab3e")]
GAP, SPACE, STROKE = 13, 22, 14


def main():
    x = 0
    placed = []
    for ch in WORD:
        if ch == " ":
            x += SPACE
            continue
        placed.append((ch, x))
        x += WIDTHS[ch] + GAP
    total = x - GAP
    scale = 1.13
    left = (600 - total * scale) / 2
    top = 40 - 28 * scale - 4.5
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="600" height="80" viewBox="0 0 600 80">',
           '<defs><filter id="soft" x="-10%" y="-30%" width="120%" height="160%">'
           '<feGaussianBlur stdDeviation="2.5"/></filter></defs>',
           '<g transform="translate(%.2f %.2f) scale(%.3f)">' % (left, top, scale)]
    letters = [(LETTERS[ch], lx, COLOURS[i % 4]) for i, (ch, lx) in enumerate(placed)]
    common = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    for d, lx, _ in letters:   # one soft shadow under the whole word
        out.append('<path transform="translate(%.1f 7)" d="%s" %s stroke="#8a7a66" stroke-width="%d" '
                   'opacity="0.35" filter="url(#soft)"/>' % (lx + 2, d, common, STROKE))
    for d, lx, (face, foot) in letters:
        out.append('<path transform="translate(%.1f 4.5)" d="%s" %s stroke="%s" stroke-width="%d"/>'
                   % (lx, d, common, foot, STROKE))
    for d, lx, (face, foot) in letters:
        out.append('<path transform="translate(%.1f 0)" d="%s" %s stroke="%s" stroke-width="%d"/>'
                   % (lx, d, common, face, STROKE))
        out.append('<path transform="translate(%.1f -2.2)" d="%s" %s stroke="#ffffff" stroke-width="3.5" '
                   'opacity="0.5"/>' % (lx - 1.5, d, common))
    out.append('</g></svg>')
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "vol5-title.svg"), "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
