#!/usr/bin/python3
"""Writes the Vol. 4 pictures (daisy logo, bee character, three clouds, three bees, two flowers
and the drum machine) as SVG. The bee is drawn once and reused, so the character and the three
small bees keep the same proportions. Light from the top left everywhere. Standard library only.

Run from anywhere: /usr/bin/python3 make_vol4_art.py
"""

import math
import os

GOLD, GREEN, CREAM, BUTTER = "#f2b544", "#5d8a52", "#f6ecd8", "#fbe3b0"
BROWN, MOSS, CORAL = "#6b4128", "#4c7448", "#d9673f"
GOLD_LIGHT, GOLD_DARK = "#f8cf6f", "#d9962c"
CREAM_SHADE, PEACH = "#efd9bd", "#f1bf93"
LEAF_LIGHT = "#79a56a"

SHADOW_FILTER = ('<filter id="soft" x="-30%" y="-30%" width="160%" height="160%">'
                 '<feGaussianBlur stdDeviation="{0}"/></filter>')


def svg(width, height, body, blur=4):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s\n</svg>\n'
            % (width, height, width, height, SHADOW_FILTER.format(blur), body))


# ---- the bee: unit drawing centred at (0, 0), body 100 wide; faces right ----

def bee(wing_up=True, face=True):
    wing_a = -35 if wing_up else -15
    parts = [
        # wings behind the body, cream and slightly see-through
        '<ellipse cx="-8" cy="-40" rx="20" ry="30" transform="rotate(%d -8 -40)" fill="%s" opacity="0.92"/>'
        % (wing_a, CREAM),
        '<ellipse cx="14" cy="-38" rx="16" ry="25" transform="rotate(%d 14 -38)" fill="#ffffff" opacity="0.85"/>'
        % (wing_a + 40),
        # the body
        '<ellipse cx="0" cy="0" rx="50" ry="40" fill="%s"/>' % GOLD,
        '<path d="M -16 -38 Q -24 0 -16 38 L -2 39.5 Q -10 0 -2 -39.5 Z" fill="%s"/>' % BROWN,
        '<path d="M 12 -38 Q 4 0 12 38 L 24 34 Q 17 0 24 -34 Z" fill="%s"/>' % BROWN,
        '<path d="M -50 0 L -62 4 L -50 9 Z" fill="%s"/>' % BROWN,
        # light from the top left
        '<ellipse cx="-18" cy="-20" rx="22" ry="11" transform="rotate(-18 -18 -20)" fill="#ffffff" opacity="0.35"/>',
        # head
        '<circle cx="44" cy="-4" r="26" fill="%s"/>' % GOLD_LIGHT,
        '<path d="M 50 -28 Q 56 -50 66 -54" stroke="%s" stroke-width="4.5" fill="none" stroke-linecap="round"/>' % BROWN,
        '<path d="M 36 -28 Q 36 -50 44 -58" stroke="%s" stroke-width="4.5" fill="none" stroke-linecap="round"/>' % BROWN,
        '<circle cx="67" cy="-55" r="6" fill="%s"/>' % BROWN,
        '<circle cx="44" cy="-59" r="6" fill="%s"/>' % BROWN,
    ]
    if face:
        parts += [
            '<ellipse cx="52" cy="-9" rx="5" ry="6.5" fill="%s"/>' % BROWN,
            '<circle cx="53.5" cy="-11" r="1.8" fill="#ffffff"/>',
            '<path d="M 46 5 Q 54 13 62 4" stroke="%s" stroke-width="4" fill="none" stroke-linecap="round"/>' % BROWN,
            '<ellipse cx="62" cy="-1" rx="5" ry="3.5" fill="%s" opacity="0.55"/>' % CORAL,
        ]
    return "\n".join(parts)


def small_bee(width, height, transform, wing_up):
    shadow = ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.25" filter="url(#soft)"/>'
              % (width * 0.5, height * 0.86, width * 0.34, height * 0.07, BROWN))
    return svg(width, height, shadow + '\n<g transform="%s">%s</g>' % (transform, bee(wing_up)), blur=3)


# ---- clouds: a row of puffs on a flat base, lit from the top left ----

def cloud(width, height, puffs):
    base_y = height - 14
    shapes = []
    for cx, cy, r in puffs:
        shapes.append('<circle cx="%.1f" cy="%.1f" r="%.1f"/>' % (cx, cy, r))
    left = min(cx - r for cx, cy, r in puffs) + 10
    right = max(cx + r for cx, cy, r in puffs) - 10
    shapes.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="22"/>'
                  % (left, base_y - 44, right - left, 44))
    group = "\n".join(shapes)
    body = (
        '<clipPath id="shape">%s</clipPath>' % group
        + '<linearGradient id="lit" x1="0" y1="0" x2="0.25" y2="1">'
        '<stop offset="0" stop-color="#fffaf0"/><stop offset="0.6" stop-color="%s"/>'
        '<stop offset="1" stop-color="%s"/></linearGradient>' % (CREAM, CREAM_SHADE)
    )
    art = (
        '<g clip-path="url(#shape)"><rect width="%d" height="%d" fill="url(#lit)"/>' % (width, height)
        # the warm underside, catching the sunset
        + '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="28" fill="%s" opacity="0.75" filter="url(#soft)"/>'
        % (width * 0.55, base_y + 4, (right - left) * 0.55, PEACH)
        + '</g>'
    )
    return svg(width, height, "<defs>%s</defs>%s" % (body, art), blur=9)


# ---- flowers: petals round a centre, on a stem with two leaves ----

def flower(width, height, petal, petal_light, centre, petals, petal_shape):
    cx, cy = width * 0.5, height * 0.4
    stem_bottom = height - 8
    parts = [
        '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="8" fill="%s" opacity="0.3" filter="url(#soft)"/>'
        % (cx + 6, stem_bottom - 2, width * 0.3, BROWN),
        '<path d="M %.1f %.1f C %.1f %.1f, %.1f %.1f, %.1f %.1f" stroke="%s" stroke-width="11" fill="none" '
        'stroke-linecap="round"/>' % (cx, cy + 30, cx - 14, cy + 90, cx + 10, stem_bottom - 50, cx, stem_bottom - 6, GREEN),
        '<path d="M %.1f %.1f C %.1f %.1f, %.1f %.1f, %.1f %.1f C %.1f %.1f, %.1f %.1f, %.1f %.1f Z" fill="%s"/>'
        % (cx - 2, stem_bottom - 40, cx - 30, stem_bottom - 80, cx - 80, stem_bottom - 70, cx - 92, stem_bottom - 92,
           cx - 70, stem_bottom - 38, cx - 30, stem_bottom - 30, cx - 2, stem_bottom - 40, GREEN),
        '<path d="M %.1f %.1f C %.1f %.1f, %.1f %.1f, %.1f %.1f C %.1f %.1f, %.1f %.1f, %.1f %.1f Z" fill="%s"/>'
        % (cx + 2, stem_bottom - 62, cx + 30, stem_bottom - 104, cx + 74, stem_bottom - 96, cx + 88, stem_bottom - 116,
           cx + 70, stem_bottom - 62, cx + 30, stem_bottom - 52, cx + 2, stem_bottom - 62, LEAF_LIGHT),
        '<g filter="url(#soft)" opacity="0.2">'
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/></g>' % (cx + 5, cy + 6, width * 0.3, BROWN),
    ]
    radius = width * 0.22
    for i in range(petals):
        a = 360.0 * i / petals
        parts.append('<g transform="translate(%.1f %.1f) rotate(%.1f)">%s</g>'
                     % (cx, cy, a, petal_shape(radius, petal if i % 2 == 0 else petal_light)))
    parts += [
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, width * 0.13, centre),
        '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.35"/>'
        % (cx - width * 0.04, cy - width * 0.045, width * 0.05),
    ]
    return svg(width, height, "\n".join(parts), blur=6)


def pointed_petal(radius, colour):
    return ('<path d="M 0 -14 C %.1f -20, %.1f -18, %.1f 0 C %.1f 18, %.1f 20, 0 14 Z" fill="%s" '
            'transform="rotate(-90)"/>' % (radius * 0.5, radius * 1.3, radius * 1.55, radius * 1.3, radius * 0.5, colour))


def round_petal(radius, colour):
    return '<circle cx="0" cy="%.1f" r="%.1f" fill="%s"/>' % (-radius * 0.95, radius * 0.62, colour)


# ---- the daisy logo, with a friendly face ----

def daisy_logo():
    width, height = 420, 390
    cx, cy = 206, 186
    parts = ['<ellipse cx="220" cy="360" rx="130" ry="16" fill="%s" opacity="0.3" filter="url(#soft)"/>' % BROWN,
             '<g filter="url(#soft)" opacity="0.3"><circle cx="%d" cy="%d" r="160" fill="%s"/></g>'
             % (cx + 8, cy + 12, BROWN)]
    for i in range(12):
        a = 360.0 * i / 12 + 8
        parts.append('<g transform="translate(%d %d) rotate(%.1f)">'
                     '<ellipse cx="0" cy="-104" rx="36" ry="70" fill="%s"/></g>'
                     % (cx, cy, a, CREAM if i % 2 else "#fffaf0"))
    parts += [
        '<radialGradient id="centre" cx="0.38" cy="0.32" r="0.7">'
        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>' % (GOLD_LIGHT, GOLD_DARK),
        '<circle cx="%d" cy="%d" r="84" fill="url(#centre)"/>' % (cx, cy),
        '<ellipse cx="%d" cy="%d" rx="13" ry="17" fill="%s"/>' % (cx - 30, cy - 12, BROWN),
        '<ellipse cx="%d" cy="%d" rx="13" ry="17" fill="%s"/>' % (cx + 30, cy - 12, BROWN),
        '<circle cx="%d" cy="%d" r="5" fill="#ffffff"/>' % (cx - 26, cy - 18),
        '<circle cx="%d" cy="%d" r="5" fill="#ffffff"/>' % (cx + 34, cy - 18),
        '<ellipse cx="%d" cy="%d" rx="14" ry="8" fill="%s" opacity="0.6"/>' % (cx - 52, cy + 18, CORAL),
        '<ellipse cx="%d" cy="%d" rx="14" ry="8" fill="%s" opacity="0.6"/>' % (cx + 52, cy + 18, CORAL),
        '<path d="M %d %d Q %d %d %d %d" stroke="%s" stroke-width="10" fill="none" stroke-linecap="round"/>'
        % (cx - 28, cy + 22, cx, cy + 50, cx + 28, cy + 22, BROWN),
        '<path d="M %d %d A 66 66 0 0 1 %d %d" stroke="#ffffff" stroke-width="9" fill="none" '
        'stroke-linecap="round" opacity="0.45"/>' % (cx - 62, cy - 22, cx - 20, cy - 66),
    ]
    return svg(width, height, "\n".join(parts), blur=8)


# ---- the bee as the pack's character, standing, with a drumstick ----

def bee_character():
    width, height = 328, 420
    cx = 164
    parts = [
        '<ellipse cx="170" cy="398" rx="104" ry="14" fill="%s" opacity="0.3" filter="url(#soft)"/>' % BROWN,
        # wings behind the body
        '<ellipse cx="92" cy="200" rx="44" ry="66" transform="rotate(-30 92 200)" fill="%s" opacity="0.95"/>' % CREAM,
        '<ellipse cx="236" cy="200" rx="44" ry="66" transform="rotate(30 236 200)" fill="#fffaf0" opacity="0.95"/>',
        # legs
        '<path d="M 140 330 L 134 382 M 188 330 L 196 382" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % BROWN,
        '<ellipse cx="126" cy="386" rx="22" ry="10" fill="%s"/>' % BROWN,
        '<ellipse cx="204" cy="386" rx="22" ry="10" fill="%s"/>' % BROWN,
        # body, upright, with the same stripes as the small bees
        '<clipPath id="body"><ellipse cx="%d" cy="262" rx="86" ry="92"/></clipPath>' % cx,
        '<g clip-path="url(#body)"><rect x="60" y="160" width="210" height="200" fill="%s"/>' % GOLD
        + '<path d="M 60 236 Q 164 252 270 236 L 270 266 Q 164 282 60 266 Z" fill="%s"/>' % BROWN
        + '<path d="M 60 298 Q 164 314 270 298 L 270 324 Q 164 340 60 324 Z" fill="%s"/></g>' % BROWN,
        '<ellipse cx="122" cy="206" rx="16" ry="26" transform="rotate(28 122 206)" fill="#ffffff" opacity="0.28"/>',
        # arms: one waves a drumstick
        '<path d="M 238 236 Q 276 214 282 170" stroke="%s" stroke-width="13" fill="none" stroke-linecap="round"/>' % BROWN,
        '<g transform="rotate(16 284 150)"><rect x="276" y="78" width="16" height="96" rx="8" fill="%s"/>'
        '<circle cx="284" cy="78" r="14" fill="%s"/></g>' % (BUTTER, CORAL),
        '<circle cx="282" cy="168" r="14" fill="%s"/>' % GOLD_LIGHT,
        '<path d="M 90 240 Q 56 256 52 292" stroke="%s" stroke-width="13" fill="none" stroke-linecap="round"/>' % BROWN,
        '<circle cx="52" cy="296" r="14" fill="%s"/>' % GOLD_LIGHT,
        # head with antennae
        '<path d="M 142 82 Q 132 50 112 40 M 186 82 Q 196 50 216 40" stroke="%s" stroke-width="8" fill="none" '
        'stroke-linecap="round"/>' % BROWN,
        '<circle cx="110" cy="38" r="11" fill="%s"/>' % BROWN,
        '<circle cx="218" cy="38" r="11" fill="%s"/>' % BROWN,
        '<circle cx="%d" cy="130" r="62" fill="%s"/>' % (cx, GOLD_LIGHT),
        '<path d="M 118 104 A 52 52 0 0 1 152 74" stroke="#ffffff" stroke-width="8" fill="none" '
        'stroke-linecap="round" opacity="0.5"/>',
    ]
    hx, hy = cx, 126
    parts += [
        '<ellipse cx="%d" cy="%d" rx="11" ry="14" fill="%s"/>' % (hx - 22, hy, BROWN),
        '<ellipse cx="%d" cy="%d" rx="11" ry="14" fill="%s"/>' % (hx + 22, hy, BROWN),
        '<circle cx="%d" cy="%d" r="4" fill="#ffffff"/>' % (hx - 19, hy - 5),
        '<circle cx="%d" cy="%d" r="4" fill="#ffffff"/>' % (hx + 25, hy - 5),
        '<path d="M %d %d Q %d %d %d %d" stroke="%s" stroke-width="8" fill="none" stroke-linecap="round"/>'
        % (hx - 20, hy + 24, hx, hy + 42, hx + 20, hy + 24, BROWN),
        '<ellipse cx="%d" cy="%d" rx="11" ry="7" fill="%s" opacity="0.55"/>' % (hx - 40, hy + 20, CORAL),
        '<ellipse cx="%d" cy="%d" rx="11" ry="7" fill="%s" opacity="0.55"/>' % (hx + 40, hy + 20, CORAL),
    ]
    return svg(width, height, "\n".join(parts), blur=8)


# ---- a generic drum machine of our own: a wedge with sixteen pads, a screen and two knobs ----

def drum_machine():
    width, height = 300, 213
    parts = [
        '<linearGradient id="case" x1="0" y1="0" x2="0.3" y2="1">'
        '<stop offset="0" stop-color="#fff6e6"/><stop offset="1" stop-color="%s"/></linearGradient>' % CREAM_SHADE,
        '<ellipse cx="158" cy="196" rx="138" ry="14" fill="%s" opacity="0.35" filter="url(#soft)"/>' % BROWN,
        # front edge of the wedge, then its sloped top
        '<path d="M 14 170 L 286 170 L 286 188 Q 286 196 278 196 L 22 196 Q 14 196 14 188 Z" fill="#b58b62"/>',
        '<path d="M 30 22 Q 32 12 44 12 L 256 12 Q 268 12 270 22 L 288 162 Q 290 174 276 174 L 24 174 '
        'Q 10 174 12 162 Z" fill="url(#case)"/>',
        '<path d="M 36 24 Q 38 18 46 18 L 200 18" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
        'fill="none" opacity="0.8"/>',
        # screen and two knobs on the top strip
        '<rect x="44" y="28" width="86" height="30" rx="6" fill="%s"/>' % MOSS,
        '<path d="M 54 46 L 62 38 L 70 50 L 80 34 L 90 48 L 100 40 L 110 46 L 120 42" stroke="%s" '
        'stroke-width="3" fill="none" stroke-linejoin="round" stroke-linecap="round" opacity="0.9"/>' % CREAM,
    ]
    for kx in (176, 216):
        parts += ['<circle cx="%d" cy="45" r="14" fill="%s"/>' % (kx + 1, "#b58b62"),
                  '<circle cx="%d" cy="43" r="13" fill="%s"/>' % (kx, BROWN),
                  '<path d="M %d 43 L %d 34" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % (kx, kx + 4, BUTTER)]
    parts.append('<circle cx="252" cy="43" r="5" fill="%s"/>' % CORAL)
    # sixteen pads in perspective: the rows widen towards the front
    for row in range(4):
        y0 = 70 + row * 25
        inset = 46 - row * 4
        span = width - 2 * inset
        pw = span / 4 - 8
        for col in range(4):
            x0 = inset + col * (span / 4) + 4
            colour = GOLD if (row, col) in ((1, 2), (3, 0)) else (CORAL if row == 0 else BUTTER)
            parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="21" rx="5" fill="%s" opacity="0.35"/>'
                         % (x0 + 1.5, y0 + 2.5, pw, BROWN))
            parts.append('<rect x="%.1f" y="%.1f" width="%.1f" height="20" rx="5" fill="%s"/>' % (x0, y0, pw, colour))
    return svg(width, height, "\n".join(parts), blur=6)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pictures = {
        "vol4-logo.svg": daisy_logo(),
        "vol4-character.svg": bee_character(),
        "vol4-cloud-a.svg": cloud(360, 150, [(90, 96, 44), (150, 70, 58), (222, 80, 52), (280, 104, 36)]),
        "vol4-cloud-b.svg": cloud(360, 139, [(80, 96, 34), (140, 72, 50), (208, 64, 56), (272, 92, 40)]),
        "vol4-cloud-c.svg": cloud(360, 219, [(70, 160, 40), (130, 118, 66), (212, 96, 80), (290, 150, 46)]),
        "vol4-bee-a.svg": small_bee(120, 104, "translate(54 56) scale(0.78)", True),
        "vol4-bee-b.svg": small_bee(120, 104, "translate(66 56) scale(-0.78 0.78)", False),
        "vol4-bee-c.svg": small_bee(119, 120, "translate(56 66) rotate(-28) scale(0.74)", True),
        "vol4-flower-red.svg": flower(247, 260, CORAL, "#e8835b", GOLD, 10, pointed_petal),
        "vol4-flower-blue.svg": flower(260, 253, "#6f93c8", "#8aabd9", BUTTER, 6, round_petal),
        "vol4-mpc.svg": drum_machine(),
    }
    for name, text in pictures.items():
        with open(os.path.join(here, name), "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
