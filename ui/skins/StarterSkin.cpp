/*
 * Paints the starter pack's background, title, panels, pads, screen and pack cards from the look
 * structs passed with each call. The object itself holds pictures prepared in its constructor and
 * the grain drawer, not the state of pads or screen. A pad's number selects a colour row, padFace
 * and padText turn that row and the pad's state into colours, and drawPad layers the parts.
 * Geometry sits in small functions such as padBody, screenGlass and the light bounds, so parts
 * drawn separately stay aligned.
 */
#include "ui/skins/StarterSkin.h"

#include "ui/skins/SkinHelpers.h"

#include <BinaryData.h>

#include <cmath>
#include <vector>

namespace ui
{
juce::Font starterFont (float height) { return makeFont ("Futura", height, "Medium").withExtraKerningFactor (0.16f); }
juce::Font starterBoldFont (float height) { return makeFont ("Futura", height, "Bold"); }

namespace
{
juce::Image art (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }

// A weighted brightness from 0 to 1: the weights add up to 1, so white gives 1 and black 0, and
// green counts far more than blue.
float brightness (juce::Colour c)
{
    const float r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

struct Row
{
    juce::Colour colour;
    // How far the resting pad colour is mixed towards starterNight, from 0 to 1.
    float shade;
};

// Numbers start at 1 and each row takes four: 1 to 4 are pink, 5 to 8 yellow, 9 to 12 green, 13 to
// 16 beige, and 17 starts again at pink. The mask keeps the index valid for negative numbers as
// well: -3 gives -4 / 4 = -1, which becomes 3.
Row rowOf (int number)
{
    static const Row rows[4] { { starterPink, 0.06f }, { starterYellow, 0.2f }, { starterGreen, 0.2f }, { starterBeige, 0.04f } };
    return rows[((number - 1) % 16) / 4 & 3];
}

// Being lit overrides the rest, so a silenced or empty pad still shows at full colour while it is
// lit.
bool isDimmed (const PadLook& look) { return (look.silenced || look.empty) && ! look.lit; }

// In a 60 by 60 area the body spans y 1.5 to 56.5, or 3 to 58 when lit. The 2 units taken off the
// height leave room for that shift and for the shadow.
juce::Rectangle<float> padBody (juce::Rectangle<int> area, bool lit)
{
    const auto r = area.toFloat();
    return { r.getX() + 1.5f, r.getY() + 1.5f + (lit ? 1.5f : 0.0f), juce::jmax (0.0f, r.getWidth() - 3.0f),
             juce::jmax (0.0f, juce::jmax (0.0f, r.getHeight() - 3.0f) - 2.0f) };
}

// The glass leaves 9 units at each side, 14 above and 6 below: in an area 100 high it runs from 14
// to 94.
juce::Rectangle<float> screenGlass (juce::Rectangle<int> area)
{
    return { (float) area.getX() + 9.0f, (float) area.getY() + 14.0f, juce::jmax (0.0f, (float) area.getWidth() - 18.0f),
             juce::jmax (0.0f, juce::jmax (0.0f, (float) area.getHeight() - 12.0f) - 8.0f) };
}

// Runs of three spaces separate the parts of a panel title; each becomes a middle dot with two
// spaces on either side.
juce::String dotted (const juce::String& title) { return title.replace ("   ", juce::String::fromUTF8 ("  \xc2\xb7  ")); }
}

juce::Image makeStarterSticker (const juce::Image& source)
{
    if (! source.isValid())
        return {};
    // The rim is one pixel per 75 of the source's height: a 200 by 300 picture gets a rim of 4 and
    // grows to 208 by 308. A source under 75 high has no rim and is returned as it is.
    const int sw = source.getWidth(), sh = source.getHeight(), c = sh / 75;
    if (c == 0)
        return source;

    const int w = sw + 2 * c, h = sh + 2 * c;
    std::vector<float> alpha ((size_t) sw * (size_t) sh);
    {
        const juce::Image::BitmapData pixels (source, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
                alpha[(size_t) (y * sw + x)] = pixels.getPixelColour (x, y).getFloatAlpha();
    }

    // The source's shape stamped in cream at 24 shifts around a circle of radius c makes the
    // rim. Each stamp covers the others as a fill through the source's alpha would; composing
    // them over the pixels directly costs a fraction of 24 clips to an image's alpha.
    std::vector<float> cover ((size_t) w * (size_t) h, 0.0f);
    for (int i = 0; i < 24; ++i)
    {
        const double a = i * juce::MathConstants<double>::twoPi / 24.0;
        // Both shifts lie between 0 and 2c, so even the last row and column of the source land
        // inside the enlarged buffer and the loops need no bounds check.
        const int tx = c + juce::roundToInt (c * std::cos (a)), ty = c + juce::roundToInt (c * std::sin (a));
        for (int y = 0; y < sh; ++y)
        {
            const float* from = alpha.data() + (size_t) (y * sw);
            float* to = cover.data() + (size_t) ((y + ty) * w + tx);
            // Each stamp fills a share of what is still uncovered: two stamps of 0.5 give 0.5 and
            // then 0.75, so the coverage never passes 1.
            for (int x = 0; x < sw; ++x)
                to[x] += from[x] * (1.0f - to[x]);
        }
    }

    juce::Image sticker (juce::Image::ARGB, w, h, true);
    {
        // This block ends before the Graphics is made, so the direct pixel access is closed by the
        // time normal drawing starts on the same image.
        const juce::Image::BitmapData pixels (sticker, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (const auto coverage = cover[(size_t) (y * w + x)]; coverage > 0.0f)
                    pixels.setPixelColour (x, y, starterCream.withAlpha (coverage));
    }
    juce::Graphics g (sticker);
    // The picture goes on last, over the filled middle of the stamps, so that the cream shows only
    // around it and through its soft edges.
    g.drawImageAt (source, c, c);
    return sticker;
}

// Cream strokes stand out more on dark faces, so those get half the grain. drawPad calls this too,
// to match drawStarterSurface.
float starterGrainOpacity (juce::Colour face) { return brightness (face) < 0.35f ? 0.06f : 0.12f; }

void drawStarterSurface (juce::Graphics& g, const juce::Path& shape, juce::Colour face, juce::Point<float> offset)
{
    g.setColour (face);
    g.fillPath (shape);
    drawGrainTexture (g, shape, starterCream, starterGrainOpacity (face), offset);
}

void drawStarterLetter (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, juce::Colour onColour, juce::Colour offColour)
{
    g.setColour (on ? onColour : offColour);
    g.setFont (starterFont (5.5f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) letter), r, juce::Justification::centred, false);
}

// When on, the letter sits in onText on a box filled with ink; when off there is no box and the
// letter is ink at half alpha. drawPad passes the pad's face as onText, so a lit letter looks cut
// out of its box.
void drawStarterLight (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink, juce::Colour onText)
{
    if (on)
    {
        g.setColour (ink);
        g.fillRoundedRectangle ((float) r.getX() + 0.5f, (float) r.getY() + 0.5f, juce::jmax (0.0f, (float) r.getWidth() - 1.0f),
                                juce::jmax (0.0f, (float) r.getHeight() - 1.0f), 1.5f);
    }
    drawStarterLetter (g, r, letter, on, onText, ink.withAlpha ((juce::uint8) 0x80));
}

// The sticker is built here, once, because stamping the picture 24 times is too much work for a
// repaint.
StarterSkin::StarterSkin()
    : character (makeStarterSticker (art (BinaryData::startercharacter_png, BinaryData::startercharacter_pngSize))),
      flower (art (BinaryData::starterflower_png, BinaryData::starterflower_pngSize)),
      sparkle (art (BinaryData::startersparkle_png, BinaryData::startersparkle_pngSize))
{
}

StarterSkin::~StarterSkin()
{
    sparkle = {};
    flower = {};
    character = {};
}

void StarterSkin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    grain.drawOnGround (g, area.toFloat(), starterNight, starterCream, 0.03f, {});
}

void StarterSkin::drawLogo (juce::Graphics& g, juce::Rectangle<int>)
{
    // The place is fixed and the rectangle passed in is ignored, so moving the logo's area does
    // not move the picture.
    drawImageCentred (g, character, { 13.0f, 7.0f, 52.0f, 60.0f });
}

// The title string passed in is not used; only the position counts. The first line's box ends at
// py + 20, exactly where the second begins.
void StarterSkin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String&)
{
    const auto px = (float) at.x, py = (float) at.y;
    g.setColour (starterCream);
    g.setFont (starterBoldFont (24.0f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px, py - 8.0f, 110.0f, 28.0f), juce::Justification::centredLeft, false);
    g.setColour (starterPink);
    g.setFont (starterFont (7.0f));
    g.drawText ("NORVIK ZTR-1", juce::Rectangle<float> (px + 1.0f, py + 20.0f, 110.0f, 10.0f), juce::Justification::centredLeft, false);
}

juce::Rectangle<int> StarterSkin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool)
{
    const auto r = area.toFloat();
    grain.drawSurface (g, r, 8.0f, starterPanel, starterCream, 0.03f, {});
    g.setColour (starterOutline);
    g.drawRoundedRectangle (r, 8.0f, 0.8f);

    g.setColour (starterGrey);
    g.setFont (starterFont (6.0f));
    g.drawText (dotted (title), juce::Rectangle<float> (r.getX() + 10.0f, r.getY() + 5.0f, r.getWidth() - 20.0f, 9.0f),
                juce::Justification::centredLeft, false);

    // The space left for the panel's content: 4 units in at the sides and bottom and 18 down to
    // clear the title. A panel 200 by 100 at the origin gives 192 by 78 at (4, 18).
    return { area.getX() + 4, area.getY() + 18, juce::jmax (0, area.getWidth() - 8), juce::jmax (0, juce::jmax (0, area.getHeight() - 14) - 8) };
}

void StarterSkin::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                             juce::Justification justification, bool secondary, bool)
{
    const auto r = area.toFloat();
    const juce::Rectangle<float> box (r.getX(), r.getY() - 2.0f, juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight() + 4.0f));
    // Anything with a digit, and the exact word "OFF", is treated as a value and drawn bold in
    // cream; other text is a grey caption. For a value, secondary decides the alpha before "OFF"
    // does.
    if (text.containsAnyOf ("0123456789") || text == "OFF")
    {
        const auto alpha = secondary ? 0x80 : text == "OFF" ? 0x99 : 0xff;
        g.setColour (starterCream.withAlpha ((juce::uint8) alpha));
        g.setFont (starterBoldFont (8.0f));
        // The replacement needs the leading space and capitals, so "-12.0 DB" becomes "-12.0 dB".
        g.drawText (text == "OFF" ? juce::String ("off") : text.replace (" DB", " dB"), box, justification, false);
    }
    else
    {
        g.setColour (secondary ? starterGrey.withAlpha ((juce::uint8) 0x99) : starterGrey);
        g.setFont (starterFont (5.5f));
        g.drawText (text, box, justification, false);
    }
}

// A dimmed pad goes 60 percent of the way to starterNight whatever its row. Otherwise a lit pad is
// brightened and a resting one is mixed by its row's shade, so pad 5, in the yellow row, is 20
// percent starterNight.
juce::Colour StarterSkin::padFace (const PadLook& look)
{
    const auto row = rowOf (look.number);
    if (isDimmed (look))
        return row.colour.interpolatedWith (starterNight, 0.6f);
    return look.lit ? row.colour.brighter (0.15f) : row.colour.interpolatedWith (starterNight, row.shade);
}

juce::Colour StarterSkin::padText (const PadLook& look)
{
    const bool dim = isDimmed (look);
    // Dark text would be lost on dimmed faces, so they take cream, as the green row always does;
    // the other rows use starterNight.
    const auto text = rowOf (look.number).colour == starterGreen || dim ? starterCream : starterNight;
    return dim ? text.withAlpha ((juce::uint8) 0x80) : text;
}

juce::Rectangle<float> StarterSkin::flowerBadge (juce::Rectangle<float> b)
{
    return { b.getX() + b.getWidth() - 20.5f, b.getY() + 3.5f, 17.0f, 17.0f };
}

// On a selected pad the sparkle moves 17 units left, the width of the flower, so that the two sit
// side by side.
juce::Rectangle<float> StarterSkin::sparkleBadge (juce::Rectangle<float> b, bool selected)
{
    return { b.getX() + b.getWidth() - (selected ? 30.0f : 13.0f) - 10.0f, b.getY() + 3.0f, 20.0f, 20.0f };
}

void StarterSkin::drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look)
{
    const auto body = padBody (area, look.lit);
    const float bw = body.getWidth(), bh = body.getHeight();

    // The shadow stays put when the body sinks.
    g.setColour (starterShadow);
    // Measured from the area rather than the body: 2 units show below a resting pad and 0.5 below
    // a lit one.
    g.fillRoundedRectangle ({ (float) area.getX() + 1.5f, (float) area.getY() + 3.5f, bw, bh }, 8.0f);

    // The surface of drawStarterSurface, copied from a layer.
    const auto face = padFace (look);
    // The offset varies with the number so that neighbouring pads do not show identical grain: pad
    // 1 gets (23, 37) and pad 2 (46, 10). It wraps at 64, the size of the grain tile in units.
    grain.drawSurface (g, body, 8.0f, face, starterCream, starterGrainOpacity (face),
                       { (float) ((look.number * 23) % 64), (float) ((look.number * 37) % 64) });

    const juce::Rectangle<float> ring (body.getX() + 2.5f, body.getY() + 2.5f, juce::jmax (0.0f, bw - 5.0f), juce::jmax (0.0f, bh - 5.0f));
    if (look.selected)
    {
        g.setColour (starterCream);
        g.drawRoundedRectangle (ring, 7.0f, 1.2f);
        drawImageCentred (g, flower, flowerBadge (body));
    }
    else if (look.hovered)
    {
        g.setColour (starterCream.withAlpha ((juce::uint8) 0x99));
        g.drawRoundedRectangle (ring, 7.0f, 0.8f);
    }
    if (look.lit)
        drawImageCentred (g, sparkle, sparkleBadge (body, look.selected));

    const auto text = padText (look);
    g.setColour (text);
    g.setFont (starterBoldFont (15.0f));
    g.drawText (twoDigits (look.number), juce::Rectangle<float> (body.getX() + 8.0f, body.getY() + 5.0f, 40.0f, 18.0f),
                juce::Justification::centredLeft, false);
    g.setColour (text.withAlpha ((juce::uint8) 0xb2));
    g.setFont (starterFont (5.5f));
    g.drawText (look.noteName, juce::Rectangle<float> (body.getX() + 8.0f, body.getY() + bh - 13.0f, 30.0f, 9.0f),
                juce::Justification::centredLeft, false);

    // The array is indexed by the numeric value of Light, so its order has to follow that enum;
    // drawScreen relies on the same order.
    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawStarterLight (g, padLightBounds (area, l), *lightLetter (l), states[(int) l], text.withAlpha ((juce::uint8) 0xff), face);
}

// Based on the pad's area, not its body, so the lights stay in place when a lit pad sinks. They
// are 8 wide and 9 apart: in a 60 by 60 area they start at x 24, 33 and 42.
juce::Rectangle<int> StarterSkin::padLightBounds (juce::Rectangle<int> a, Light light)
{
    return { a.getX() + a.getWidth() - 36 + 9 * (int) light, a.getY() + a.getHeight() - 15, 8, 9 };
}

juce::Rectangle<int> StarterSkin::screenLightBounds (juce::Rectangle<int> area, Light light)
{
    const auto glass = screenGlass (area);
    // The glass is rounded first and the lights are placed from whole units. They are 9 wide and
    // 11 apart, with 4 units left below them.
    const int gx = juce::roundToInt (glass.getX()), gy = juce::roundToInt (glass.getY()), gH = juce::roundToInt (glass.getHeight());
    return { gx + 8 + 11 * (int) light, gy + gH - 13, 9, 9 };
}

void StarterSkin::drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look)
{
    const auto glass = screenGlass (area);
    g.setColour (starterGlass);
    g.fillRoundedRectangle (glass, 5.0f);

    const float x = (float) area.getX(), y = (float) area.getY();
    // Content starts 8 units in from the glass's left edge and 5 below its top, which makes the 17
    // and 19 used below; tw and th take those margins off both sides.
    const float tw = juce::jmax (0.0f, glass.getWidth() - 16.0f), th = juce::jmax (0.0f, glass.getHeight() - 10.0f);

    // Text lines take over the whole screen: while there are some, no name, waveform, light or
    // status is drawn.
    if (! look.lines.isEmpty())
    {
        g.setFont (starterFont (6.5f));
        for (int k = 0; k < look.lines.size(); ++k)
        {
            g.setColour (k == 0 ? starterPink : starterCream.withAlpha ((juce::uint8) 0x99));
            g.drawText (look.lines[k], juce::Rectangle<float> (x + 17.0f, y + 19.0f + 11.0f * (float) k, tw, 10.0f),
                        juce::Justification::centredLeft, false);
        }
        return;
    }

    const juce::Rectangle<float> textArea (x + 17.0f, y + 19.0f, tw, th);
    if (look.name.isEmpty())
        drawFittedText (g, look.fileMissing ? "File missing" : "No sound", textArea, "Futura", "Bold", 13.0f, 13.0f,
                        starterCream.withAlpha ((juce::uint8) 0x66));
    else
    {
        drawFittedText (g, look.name, textArea, "Futura", "Bold", 13.0f, 8.0f, starterCream);
        // The waveform starts 20 below the top of the name, which clears even a name wrapped at
        // height 8, as that takes 19.2. The 13 taken off at the end keeps the bottom row free: in
        // an area 100 high it spans 39 to 76, and the lights start at 81.
        drawWaveform (g, look.waveform, { x + 17.0f, y + 39.0f, tw, juce::jmax (0.0f, juce::jmax (0.0f, th - 20.0f) - 13.0f) },
                      look.position, starterPink, starterPink.withAlpha ((juce::uint8) 0x4c));
    }

    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawStarterLetter (g, screenLightBounds (area, l), *lightLetter (l), states[(int) l], starterPink,
                           starterCream.withAlpha ((juce::uint8) 0x66));

    // A missing file takes precedence over any message. The text is right aligned, away from the
    // lights at the left of the same row.
    const auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
    if (status.isNotEmpty())
    {
        g.setColour (starterPink.withAlpha ((juce::uint8) 0xcc));
        g.setFont (starterFont (5.5f));
        g.drawText (status, juce::Rectangle<float> (x + 17.0f, y + 19.0f + th - 9.0f, tw, 9.0f), juce::Justification::centredRight, false);
    }
}

float StarterSkin::cardTitleHeight (const juce::String& title, float width)
{
    // Whatever face stands in for the named one, the title stays whole inside its column.
    float height = 13.0f;
    // Shrinks by half a unit until the title fits, but not below 7, so the loop ends even when the
    // width is 0.
    while (height > 7.0f && starterBoldFont (height).getStringWidthFloat (title) > width)
        height -= 0.5f;
    return height;
}

void StarterSkin::drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look)
{
    const auto r = area.toFloat();
    g.setColour (starterShadow);
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f), 4.0f);
    g.setColour (look.hovered && ! look.playing ? starterCharcoal.brighter (0.12f) : starterCharcoal);
    g.fillRoundedRectangle (r, 4.0f);
    g.setColour (look.playing ? starterPink : starterOutline);
    g.drawRoundedRectangle (r, 4.0f, look.playing ? 1.2f : 0.7f);

    const auto text = drawCardCover (g, look, r, 3.0f, starterOutline, ! look.installed);
    // drawCardCover's remaining rectangle positions all the text, so a taller card, with its
    // larger cover, pushes the text further right.
    const float tx = text.getX() + 6.0f, ty = text.getY() + 7.0f, tw = juce::jmax (0.0f, text.getWidth() - 12.0f);

    g.setColour (look.installed ? starterCream : starterCream.withAlpha ((juce::uint8) 0x99));
    g.setFont (starterBoldFont (cardTitleHeight (look.title, tw)));
    g.drawText (look.title, juce::Rectangle<float> (tx, ty, tw, 16.0f), juce::Justification::centredLeft, false);
    g.setColour (starterGrey);
    g.setFont (starterFont (5.5f));
    g.drawText (packCardCaption (look), juce::Rectangle<float> (tx, ty + 19.0f, tw, 9.0f), juce::Justification::centredLeft, false);
    if (look.playing)
    {
        g.setColour (starterPink);
        // Uses the font set for the caption above, so it has to be drawn after it. Its row starts
        // at ty + 29, one unit below the caption's end.
        g.drawText ("PLAYING", juce::Rectangle<float> (tx, ty + 29.0f, tw, 9.0f), juce::Justification::centredLeft, false);
    }
}

void StarterSkin::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
{
    const auto r = area.toFloat();
    g.setColour (lit ? starterPink : starterCharcoal);
    g.fillEllipse (r);
    g.setColour (starterOutline);
    g.drawEllipse (r, 0.7f);
}
}
