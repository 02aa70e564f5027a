#!/usr/bin/python3
"""Writes the thirteen Vol. 5 pad faces (blank, and four colours at rest, lit and faded) from
one drawing, so the family stays consistent. Standard library only.

Layout shared by the pad, screen and knob pictures: the visible face spans x 6 to 224 and
y 4 to 196 of the 234 x 212 picture; the skin stretches that face over the pad's body. The
pad is drawn shifted by up to 0.6 units up (hovered) and 0.8 down (lit), which moves the
picture's left and top margins and the foot of its shadow to the view's edges, so the art
stays clear there: nothing left of x 6 or above y 6, and the shadow is gone by y 205.

Run from anywhere: /usr/bin/python3 make_pads.py
"""

import os

WIDTH, HEIGHT = 234, 212
LEFT, TOP, RIGHT, BOTTOM = 7.0, 6.5, 223.5, 195.5   # the body, kept inside the margins
SIDE = 19.5                                          # the front side: the lower tenth of the face
RADIUS = 30

TAUPE = "#8a7a66"

# base, light tint, side (darker), for each colour group
COLOURS = {
    "orange": ("#f4a35f", "#fcc994", "#d47f3f"),
    "blue":   ("#88b5e2", "#b8d6f3", "#5f8cc0"),
    "mint":   ("#8fd4bc", "#c0ecdc", "#5fae95"),
    "lime":   ("#c4d96b", "#e1eda2", "#9bb447"),
}
BLANK = ("#e7ddcb", "#f4ede0", "#cbbfa9")
FADE_TOWARDS = "#e9e0d0"


def rgb(hex_colour):
    return tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))


def mix(a, b, t):
    """a moved t of the way towards b."""
    ca, cb = rgb(a), rgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in zip(ca, cb))


def rounded(x0, y0, x1, y1, r):
    return ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" ry="%.1f"'
            % (x0, y0, x1 - x0, y1 - y0, r, r))


def pad_svg(base, light, side, state):
    top_end = BOTTOM - SIDE
    if state == "faded":
        base, light, side = (mix(c, FADE_TOWARDS, 0.58) for c in (base, light, side))
    if state == "lit":
        base, light, side = mix(base, light, 0.55), mix(light, "#ffffff", 0.45), mix(side, base, 0.25)

    shadow_opacity = {"rest": 0.42, "lit": 0.30, "faded": 0.26, "blank": 0.30}[state]
    highlight_opacity = {"rest": 0.55, "lit": 0.75, "faded": 0.35, "blank": 0.5}[state]

    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (WIDTH, HEIGHT, WIDTH, HEIGHT),
        '<defs>',
        '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="3"/></filter>',
        '<filter id="blur2" x="-20%" y="-20%" width="140%" height="140%">'
        '<feGaussianBlur stdDeviation="2"/></filter>',
        # the shadow fades out before the foot of the picture and never reaches left or up
        '<linearGradient id="shadowFade" x1="0" y1="0" x2="0" y2="%d" gradientUnits="userSpaceOnUse">'
        '<stop offset="%.3f" stop-color="#fff"/><stop offset="%.3f" stop-color="#fff" stop-opacity="0"/>'
        '</linearGradient>' % (HEIGHT, 190 / HEIGHT, 204 / HEIGHT),
        '<mask id="shadowMask" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
        '<rect x="9" y="10" width="%d" height="%d" fill="url(#shadowFade)"/></mask>'
        % (WIDTH, HEIGHT, WIDTH - 9, HEIGHT - 10),
        '<linearGradient id="top" x1="0" y1="%.1f" x2="0.35" y2="%.1f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (TOP, top_end, light, base),
        '<linearGradient id="side" x1="0" y1="%.1f" x2="0" y2="%.1f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
        % (top_end - 10, BOTTOM, side, mix(side, "#000000", 0.12)),
        '<radialGradient id="shine" cx="0.3" cy="0.22" r="0.55">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="%.2f"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>' % highlight_opacity,
    ]
    if state == "lit":
        parts.append('<radialGradient id="glow" cx="0.5" cy="0.5" r="0.6">'
                     '<stop offset="0" stop-color="#fff8e8" stop-opacity="0.7"/>'
                     '<stop offset="1" stop-color="#fff8e8" stop-opacity="0"/></radialGradient>')
    parts.append('<clipPath id="face">' + rounded(LEFT, TOP, RIGHT, top_end, RADIUS - 2) + '/></clipPath>')
    parts.append('</defs>')

    # soft shadow down and to the right of the body
    parts.append('<g mask="url(#shadowMask)"><g filter="url(#soft)" opacity="%.2f">' % shadow_opacity
                 + rounded(LEFT + 3, TOP + 4, RIGHT + 3, BOTTOM + 2, RADIUS) + ' fill="%s"/></g></g>' % TAUPE)
    # the body: its lower part shows as the pad's front side
    parts.append(rounded(LEFT, TOP, RIGHT, BOTTOM, RADIUS) + ' fill="url(#side)"/>')
    # the top surface
    parts.append(rounded(LEFT, TOP, RIGHT, top_end, RADIUS - 2) + ' fill="url(#top)"/>')
    if state == "blank":
        # an empty pad reads as a shallow dish
        parts.append(rounded(LEFT + 14, TOP + 14, RIGHT - 14, top_end - 14, RADIUS - 12)
                     + ' fill="none" stroke="%s" stroke-width="4" opacity="0.55"/>' % side)
    if state == "lit":
        parts.append(rounded(LEFT, TOP, RIGHT, top_end, RADIUS - 2) + ' fill="url(#glow)"/>')
    # light from the top left: a soft sheen and a bright rim along the upper edge
    parts.append(rounded(LEFT + 4, TOP + 3, RIGHT - 30, top_end - 40, RADIUS - 6) + ' fill="url(#shine)"/>')
    parts.append('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f" fill="none" stroke="#ffffff" '
                 'stroke-width="5" stroke-linecap="round" opacity="%.2f" filter="url(#blur2)" clip-path="url(#face)"/>'
                 % (LEFT + 7, TOP + 42, LEFT + 7, TOP + 7, LEFT + RADIUS + 4, TOP + 6,
                    RIGHT - 70, TOP + 6, highlight_opacity))
    # a crisp edge where the top surface meets the side
    parts.append('<path d="M %.1f %.1f L %.1f %.1f" stroke="%s" stroke-width="2" opacity="0.35" '
                 'stroke-linecap="round"/>' % (LEFT + RADIUS - 6, top_end + 0.5, RIGHT - RADIUS + 6,
                                               top_end + 0.5, mix(side, "#000000", 0.2)))
    parts.append('</svg>')
    return "\n".join(parts) + "\n"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outputs = {"vol5-3d-pad-blank.svg": pad_svg(*BLANK, "blank")}
    for name, colours in COLOURS.items():
        for state in ("rest", "lit", "faded"):
            outputs["vol5-3d-pad-%s-%s.svg" % (name, state)] = pad_svg(*colours, state)
    for file_name, text in outputs.items():
        with open(os.path.join(here, file_name), "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
