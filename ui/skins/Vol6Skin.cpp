/*
 * Paints the vol6 room: wall, wooden panels, pads, screen, pack cards and the small pictures
 * around them. The draw methods work from their arguments and keep nothing between calls; the
 * images loaded by the constructor are what they share. Raised things go through drawVol6Tile and
 * status letters through drawVol6Letter. The letters are placed by padLightBounds and
 * screenLightBounds, which drawPad and drawScreen call themselves, so layout and drawing use one
 * set of numbers.
 */
#include "ui/skins/Vol6Skin.h"

#include "ui/skins/SkinHelpers.h"

#include <BinaryData.h>

#include <cmath>

namespace ui
{
juce::Font vol6Font (float height) { return makeFont ("Futura", height, "Medium"); }
juce::Font vol6DisplayFont (float height) { return makeFont ("Futura", height, "Condensed ExtraBold"); }
juce::Font vol6MonoFont (float height) { return makeFont ("Menlo", height, "Bold"); }

// In drawing order. The monstera starts just right of the bottom-right pad's drawn face.
const Vol6Picture vol6Pictures[7] {
    { "catPortrait", { 130.0f, 1.0f, 30.0f, 40.0f } },
    { "vase", { 150.0f, 52.0f, 15.0f, 20.0f } },
    { "books", { 166.0f, 51.0f, 23.0f, 21.0f } },
    { "turntable", { 440.0f, 2.0f, 39.0f, 12.0f } },
    { "cat", { 200.0f, 246.0f, 26.0f, 28.0f } },
    { "snake", { 233.0f, 318.0f, 20.4f, 38.0f } },
    { "monstera", { 551.0f, 318.0f, 28.0f, 38.0f } },
};

namespace
{
// The image comes from JUCE's shared cache, so asking again for the same data can return the
// picture already decoded.
juce::Image art (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

juce::Rectangle<float> toFloat (juce::Rectangle<int> r) { return r.toFloat(); }

// One digit anywhere is enough, so "PAD 3" counts as numeric. "OFF" must match exactly, including
// its case.
bool isNumericLabel (const juce::String& text)
{
    return text.containsAnyOf ("0123456789") || text == "OFF";
}

// Pads with zeros but never cuts: 7 becomes "07", 12 stays "12" and 128 stays "128".
juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }
}

// The darker copy goes down first and the face covers all but its lowest strip. The copy reaches
// depth below r, plus half the outline, so callers must leave that room themselves.
void drawVol6Tile (juce::Graphics& g, juce::Rectangle<float> r, float depth, float cornerSize, juce::Colour face)
{
    const auto shade = face.interpolatedWith (vol6Ink, 0.3f);
    const auto below = r.translated (0.0f, depth);
    g.setColour (shade);
    g.fillRoundedRectangle (below, cornerSize);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (below, cornerSize, 1.0f);
    g.setColour (face);
    g.fillRoundedRectangle (r, cornerSize);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (r, cornerSize, 1.0f);
}

// Leaves its colour and font set on g; a caller that draws on afterwards must set its own.
void drawVol6Letter (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, juce::Colour onColour, juce::Colour offColour)
{
    g.setColour (on ? onColour : offColour);
    g.setFont (vol6MonoFont (6.5f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) letter), r, juce::Justification::centred, false);
}

Vol6Skin::Vol6Skin()
    : character (art (BinaryData::vol6character_png, BinaryData::vol6character_pngSize)),
      catPortrait (art (BinaryData::vol6catportrait_png, BinaryData::vol6catportrait_pngSize)),
      cat (art (BinaryData::vol6cat_png, BinaryData::vol6cat_pngSize)),
      books (art (BinaryData::vol6books_png, BinaryData::vol6books_pngSize)),
      vase (art (BinaryData::vol6vase_png, BinaryData::vol6vase_pngSize)),
      snake (art (BinaryData::vol6snake_png, BinaryData::vol6snake_pngSize)),
      monstera (art (BinaryData::vol6monstera_png, BinaryData::vol6monstera_pngSize)),
      turntable (art (BinaryData::vol6turntable_png, BinaryData::vol6turntable_pngSize))
{
}

// Assigning an empty image drops this skin's reference. The pixels themselves last as long as the
// cache or another holder still refers to them.
Vol6Skin::~Vol6Skin()
{
    for (auto* image : { &turntable, &monstera, &snake, &vase, &books, &cat, &catPortrait, &character })
        *image = {};
}

void Vol6Skin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto r = toFloat (area);
    g.setColour (vol6Wall);
    g.fillRect (area);

    // The bands' tops are canvas heights, whatever rectangle is passed.
    const auto band = vol6Wall.interpolatedWith (juce::Colour (0xffffffff), 0.2f);
    // Each row is the band's top at the left edge, then its thickness measured straight down. Both
    // bands climb to the right by 0.45 of the width: at a width of 400 the rise is 180, so the
    // first runs from 230 on the left to 50 on the right.
    const float bands[2][2] { { 230.0f, 46.0f }, { 300.0f, 18.0f } };
    g.setColour (band);
    for (const auto& b : bands)
    {
        const float y0 = b[0], t = b[1], rise = 0.45f * r.getWidth();
        juce::Path p;
        p.startNewSubPath (r.getX(), y0);
        p.lineTo (r.getRight(), y0 - rise);
        p.lineTo (r.getRight(), y0 - rise + t);
        p.lineTo (r.getX(), y0 + t);
        p.closeSubPath();
        g.fillPath (p);
    }
}

void Vol6Skin::drawLogo (juce::Graphics& g, juce::Rectangle<int> box)
{
    const auto b = toFloat (box);
    // A 54 by 48 picture centred in the box, then moved 2 px left and 1 px down.
    drawImageCentred (g, character, { b.getX() + (b.getWidth() - 54.0f) / 2.0f - 2.0f,
                                      b.getY() + (b.getHeight() - 48.0f) / 2.0f + 1.0f, 54.0f, 48.0f });
}

// Tries heights from 23 downwards in steps of 0.5, measuring the real font each time, and stops at
// the first that fits. With left = 40 the room is min (110, 130 - 2 - 40) = 88. The search ends at
// 8 even if the text is still too wide, and it also ends there when left is so far right that the
// room is negative.
float Vol6Skin::subtitleHeight (const juce::String& subtitle, float left)
{
    // A wider fallback face must not push the title under the portrait.
    const float room = juce::jmin (110.0f, vol6PortraitLeft - 2.0f - left);
    float height = 23.0f;
    while (height > 8.0f && vol6DisplayFont (height).getStringWidthFloat (subtitle) > room)
        height -= 0.5f;
    return height;
}

void Vol6Skin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle)
{
    const auto px = (float) at.x, py = (float) at.y;
    g.setColour (vol6Brown);
    g.setFont (vol6Font (7.5f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px + 1.0f, py - 5.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);

    // The same room as in subtitleHeight, held at zero or more because here it becomes a width.
    // Change both together, or the text is fitted to one width and drawn in another.
    const float room = juce::jmax (0.0f, juce::jmin (110.0f, vol6PortraitLeft - 2.0f - px));
    g.setColour (vol6Ink);
    g.setFont (vol6DisplayFont (subtitleHeight (subtitle, px)));
    g.drawText (subtitle, juce::Rectangle<float> (px, py + 4.0f, room, 26.0f), juce::Justification::centredLeft, false);
}

// Returns the dark well inside the wood, rounded to whole pixels, not the panel's own area. A
// panel at (10, 20) of 200 by 100 gives a well at (16, 36), 188 wide and 81.5 high, returned as
// 82. The last argument has no effect on this look.
juce::Rectangle<int> Vol6Skin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool)
{
    const auto r = toFloat (area);
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();

    g.setColour (vol6Wall.interpolatedWith (vol6Ink, 0.3f));
    // The shadow falls 3 px to the left and 3 px down, so it is painted outside the area passed
    // in.
    g.fillRoundedRectangle (r.translated (-3.0f, 3.0f), 4.0f);
    g.setColour (vol6Wood);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (r, 4.0f, 1.0f);

    // Grain marks seeded from the rectangle: the same panel always gets the same marks.
    juce::Random random (area.getX() * 7 + area.getY());
    g.setColour (vol6Brown);
    for (int i = 0; i < 4; ++i)
    {
        // Two numbers are drawn per mark, in a fixed order; an extra draw from random would shift
        // the marks that follow on every panel.
        const float r1 = random.nextFloat(), r2 = random.nextFloat();
        // The marks start at 35, 50, 65 and 80 percent of the width, plus up to 8 px. They stay in
        // the strip of wood above the well, which begins at y + 16.
        const float sx = x + (0.35f + 0.15f * (float) i) * w + 8.0f * r1;
        const float sy = y + 5.0f + 4.0f * r2;
        juce::Path mark;
        mark.startNewSubPath (sx, sy);
        mark.quadraticTo (sx + 5.0f, sy - 1.5f, sx + 10.0f, sy);
        mark.quadraticTo (sx + 14.0f, sy + 1.5f, sx + 18.0f, sy);
        g.strokePath (mark, juce::PathStrokeType (0.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // The jmax calls stop a very small panel from giving a negative size; the well then shrinks to
    // nothing.
    const juce::Rectangle<float> well (x + 6.0f, y + 16.0f, juce::jmax (0.0f, juce::jmax (0.0f, w - 6.0f) - 6.0f),
                                       juce::jmax (0.0f, juce::jmax (0.0f, h - 16.0f) - 2.5f));
    g.setColour (vol6Graphite);
    g.fillRoundedRectangle (well, 3.0f);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (well, 3.0f, 1.0f);

    const auto text = title.toUpperCase();
    const auto font = vol6Font (7.0f);
    // The tab grows with the title, 7 px of air on each side, and has no upper limit. Being
    // painted after the grain, it hides any marks beneath it.
    const juce::Rectangle<float> tab (x + 9.0f, y + 3.0f, font.getStringWidthFloat (text) + 14.0f, 10.0f);
    g.setColour (vol6Cream);
    g.fillRoundedRectangle (tab, 2.0f);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (tab, 2.0f, 1.0f);
    g.setFont (font);
    g.drawText (text, tab, juce::Justification::centred, false);

    return { juce::roundToInt (well.getX()), juce::roundToInt (well.getY()),
             juce::roundToInt (well.getWidth()), juce::roundToInt (well.getHeight()) };
}

void Vol6Skin::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                          juce::Justification justification, bool secondary, bool)
{
    // Values and words get different faces and colours, so the text alone decides the style;
    // secondary just lowers the alpha.
    if (isNumericLabel (text))
    {
        g.setColour (secondary ? vol6Sage.withAlpha ((juce::uint8) 0x99) : vol6Sage);
        g.setFont (vol6MonoFont (7.0f));
    }
    else
    {
        g.setColour (secondary ? vol6Cream.withAlpha ((juce::uint8) 0x80) : vol6Cream);
        g.setFont (vol6Font (7.0f));
    }
    const auto r = toFloat (area);
    // Restores the usual spelling of the unit: "-6 DB" is shown as "-6 dB". The box grows by 2 px
    // above and below alike, so vertically centred text stays where it was.
    g.drawText (text.replace (" DB", " dB"),
                juce::Rectangle<float> (r.getX(), r.getY() - 2.0f, juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight() + 4.0f)),
                justification, false);
}

juce::Colour Vol6Skin::padFace (const PadLook& look)
{
    static const juce::Colour rows[4] { vol6Slate, vol6Sage, vol6Olive, vol6Cream };
    // Lit beats selected, and selected beats the row colour. Numbers start at 1 and repeat every
    // 16: pads 1 to 4 take row 0, 5 to 8 row 1, and 17 is back at row 0. The "& 3" keeps the index
    // inside the table even for a number below 1.
    auto face = look.lit ? vol6Mustard : look.selected ? vol6Terracotta : rows[((look.number - 1) % 16) / 4 & 3];
    // Empty pads fade towards graphite, but not while lit or selected, so those two states keep
    // their full colour.
    if (look.empty && ! look.lit && ! look.selected)
        face = face.interpolatedWith (vol6Graphite, 0.55f);
    return face;
}

void Vol6Skin::drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look)
{
    const auto r = toFloat (area);
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    const auto face = padFace (look);

    // A lit pad moves down 1.5 px while its edge shrinks from 2 to 0.5. Both add up to 2, so the
    // foot of the tile stays put and the pad looks pressed.
    const float d = look.lit ? 1.5f : 0.0f;
    const float bw = juce::jmax (0.0f, w - 3.0f), bh = juce::jmax (0.0f, juce::jmax (0.0f, h - 3.0f) - 2.0f);
    const juce::Rectangle<float> body (x + 1.5f, y + 1.5f + d, bw, bh);
    drawVol6Tile (g, body, look.lit ? 0.5f : 2.0f, 6.0f, face);

    if (look.hovered && ! look.selected)
    {
        g.setColour (vol6Ink);
        g.drawRoundedRectangle (body, 6.0f, 2.0f);
    }
    // A lit face is mustard whether selected or not, so the selection is shown by a ring just
    // inside the edge instead.
    if (look.selected && look.lit)
    {
        g.setColour (vol6Terracotta);
        g.drawRoundedRectangle ({ body.getX() + 2.2f, body.getY() + 2.2f, juce::jmax (0.0f, bw - 4.4f), juce::jmax (0.0f, bh - 4.4f) }, 4.0f, 2.0f);
    }

    const float red = face.getFloatRed(), green = face.getFloatGreen(), blue = face.getFloatBlue();
    // Perceived brightness, with green weighing most, picks the text colour. Cream comes to about
    // 0.87 and gets ink text; slate comes to about 0.45 and gets cream text.
    const bool light = std::sqrt (0.241f * red * red + 0.691f * green * green + 0.068f * blue * blue) > 0.55f;
    const bool dim = (look.silenced || look.empty) && ! look.lit;
    auto text = light ? vol6Ink : vol6Cream;
    if (dim)
        text = text.withAlpha ((juce::uint8) 0x73);

    g.setColour (text);
    g.setFont (vol6DisplayFont (15.0f));
    g.drawText (twoDigits (look.number), juce::Rectangle<float> (body.getX() + 7.0f, body.getY() + 4.0f, 40.0f, 16.0f),
                juce::Justification::centredLeft, false);

    // withAlpha replaces the alpha instead of scaling it, so the note name has the same strength
    // on dimmed and undimmed pads.
    g.setColour (text.withAlpha ((juce::uint8) 0xa6));
    g.setFont (vol6MonoFont (6.5f));
    g.drawText (look.noteName, juce::Rectangle<float> (body.getX() + 7.0f, body.getY() + bh - 13.0f, 30.0f, 9.0f),
                juce::Justification::centredLeft, false);

    const auto onColour = light ? vol6Terracotta.darker (0.35f) : vol6Mustard;
    const auto offColour = text.withAlpha ((juce::uint8) 0x73);
    // Indexed by the value of Light, so the order here must follow that enum.
    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawVol6Letter (g, padLightBounds (area, l), *lightLetter (l), states[(int) l], onColour, offColour);
}

juce::Rectangle<int> Vol6Skin::padLightBounds (juce::Rectangle<int> a, Light light)
{
    // Slots 8 px wide at a spacing of 9, counted from the right edge: on a pad 100 wide at x = 0
    // they start at 66, 75 and 84. drawPad writes its letters in these same rectangles.
    return { a.getX() + a.getWidth() - 34 + 9 * (int) light, a.getY() + a.getHeight() - 14, 8, 9 };
}

namespace
{
// Gives the glass size twice: unrounded through gw and gh for drawing, and as a whole-pixel
// rectangle for placing the lights. An area of 200 by 100 gives glass of 182 by 80, with 14 px
// above it and 6 below.
juce::Rectangle<int> screenGlass (juce::Rectangle<int> area, float& gw, float& gh)
{
    gw = juce::jmax (0.0f, (float) area.getWidth() - 18.0f);
    gh = juce::jmax (0.0f, juce::jmax (0.0f, (float) area.getHeight() - 12.0f) - 8.0f);
    return { area.getX() + 9, area.getY() + 14, juce::roundToInt (gw), juce::roundToInt (gh) };
}
}

juce::Rectangle<int> Vol6Skin::screenLightBounds (juce::Rectangle<int> area, Light light)
{
    float gw, gh;
    const auto glass = screenGlass (area, gw, gh);
    // The first letter starts 9 px inside the glass, in line with the left edge of the text in
    // drawScreen.
    return { glass.getX() + 9 + 11 * (int) light, glass.getY() + glass.getHeight() - 14, 9, 9 };
}

void Vol6Skin::drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look)
{
    const auto r = toFloat (area);
    const float x = r.getX(), y = r.getY();
    float gw, gh;
    // Called for gw and gh alone; the rectangle is built again below in floats.
    screenGlass (area, gw, gh);
    const juce::Rectangle<float> glass (x + 9.0f, y + 14.0f, gw, gh);
    g.setColour (vol6Glass);
    g.fillRoundedRectangle (glass, 4.0f);
    g.setColour (vol6Ink);
    g.drawRoundedRectangle (glass, 4.0f, 1.0f);

    const float tw = juce::jmax (0.0f, gw - 18.0f), th = juce::jmax (0.0f, gh - 12.0f);
    const juce::Rectangle<float> textArea (x + 18.0f, y + 20.0f, tw, th);

    // Text lines take over the whole screen: the early return skips name, waveform, lights and
    // status. Lines are 11 px apart and their number is not limited here, so the caller must pass
    // no more than fit.
    if (! look.lines.isEmpty())
    {
        g.setFont (vol6MonoFont (7.5f));
        for (int k = 0; k < look.lines.size(); ++k)
        {
            g.setColour (k == 0 ? vol6Sage : vol6Sage.withAlpha ((juce::uint8) 0x99));
            g.drawText (look.lines[k], juce::Rectangle<float> (x + 18.0f, y + 20.0f + 11.0f * (float) k, tw, 10.0f),
                        juce::Justification::centredLeft, false);
        }
        return;
    }

    if (look.name.isEmpty())
        drawFittedText (g, look.fileMissing ? "FILE MISSING" : "NO SOUND", textArea, "Menlo", "Bold", 11.0f, 11.0f,
                        vol6Sage.withAlpha ((juce::uint8) 0x80));
    else
    {
        drawFittedText (g, look.name.toUpperCase(), textArea, "Menlo", "Bold", 11.0f, 7.5f, vol6Sage);
        // The waveform starts 19 px below the top of the text area and stops 13 px above its
        // bottom, which leaves the lowest strip to the letters and the status.
        drawWaveform (g, look.waveform, { x + 18.0f, y + 39.0f, tw, juce::jmax (0.0f, juce::jmax (0.0f, th - 19.0f) - 13.0f) },
                      look.position, vol6Sage, vol6Sage.withAlpha ((juce::uint8) 0x4c));
    }

    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawVol6Letter (g, screenLightBounds (area, l), *lightLetter (l), states[(int) l], vol6Sage,
                        vol6Cream.withAlpha ((juce::uint8) 0x66));

    // A missing file takes precedence over the message, which is then not shown.
    const auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
    if (status.isNotEmpty())
    {
        g.setColour (vol6Sage.withAlpha ((juce::uint8) 0xb2));
        g.setFont (vol6MonoFont (6.5f));
        g.drawText (status, juce::Rectangle<float> (x + 18.0f, y + 20.0f + th - 9.0f, tw, 9.0f), juce::Justification::centredRight, false);
    }
}

void Vol6Skin::drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look)
{
    const auto r = toFloat (area);
    drawVol6Tile (g, r, 1.5f, 3.0f, look.playing ? vol6Wood : vol6Cream);
    if (look.hovered && ! look.playing)
    {
        g.setColour (vol6Terracotta);
        g.drawRoundedRectangle (r, 3.0f, 1.5f);
    }

    // The cover is drawn first because its return value is the rectangle left over for the text.
    const auto text = drawCardCover (g, look, r, 2.0f, vol6Ink, ! look.installed);
    const float tx = text.getX() + 6.0f, ty = text.getY() + 7.0f, tw = juce::jmax (0.0f, text.getWidth() - 12.0f);

    g.setColour (vol6Ink);
    g.setFont (vol6DisplayFont (15.0f));
    g.drawText (look.title, juce::Rectangle<float> (tx, ty, tw, 17.0f), juce::Justification::centredLeft, false);
    g.setColour (vol6Ink.withAlpha ((juce::uint8) 0xbf));
    g.setFont (vol6MonoFont (6.5f));
    g.drawText (packCardCaption (look), juce::Rectangle<float> (tx, ty + 19.0f, tw, 10.0f), juce::Justification::centredLeft, false);
    if (look.playing)
    {
        // Only the colour changes here; the word still uses the small mono font set for the
        // caption.
        g.setColour (vol6Cream);
        g.drawText ("PLAYING", juce::Rectangle<float> (tx, ty + 29.0f, tw, 10.0f), juce::Justification::centredLeft, false);
    }
}

void Vol6Skin::drawOverlay (juce::Graphics& g, juce::Rectangle<int>)
{
    // Matched to vol6Pictures by index alone, as the names there are not read. Reordering one list
    // without the other would put pictures in the wrong places. The places are fixed canvas
    // positions, so the rectangle passed in is not used.
    const juce::Image* images[7] { &catPortrait, &vase, &books, &turntable, &cat, &snake, &monstera };
    for (int i = 0; i < 7; ++i)
        drawImageCentred (g, *images[i], vol6Pictures[i].place);
}

void Vol6Skin::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
{
    const auto r = toFloat (area);
    g.setColour (lit ? vol6Mustard : vol6Graphite);
    g.fillEllipse (r);
    g.setColour (vol6Ink);
    g.drawEllipse (r, 1.0f);
}
}
