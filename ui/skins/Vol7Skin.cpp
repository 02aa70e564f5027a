/*
 * Paints the vol7 look onto the Graphics it is handed: ground, title, panels, labels, pads,
 * screen, pack cards and activity light. What to show arrives in the look structs; between calls
 * the skin keeps just its pictures, grain layers and look-and-feel. Geometry is shared, not
 * repeated: screenGlass feeds drawScreen and screenLightBounds, and the drawing methods place
 * their lights through the two bounds methods, so a moved light moves everywhere. Later layers
 * cover earlier ones, so the order of calls inside a method matters.
 */
#include "ui/skins/Vol7Skin.h"

#include "ui/skins/SkinHelpers.h"

#include <BinaryData.h>

namespace ui
{
// A height of 8 gives a 6.8 high font. The kerning factor is a share of the font's height, so it
// adds about 0.95 between letters here.
juce::Font vol7Font (float height) { return makeFont ("Avenir Next", 0.85f * height, "Demi Bold").withExtraKerningFactor (0.14f); }
juce::Font vol7HeavyFont (float height) { return makeFont ("Avenir Next", height, "Heavy"); }
juce::Font vol7BoldFont (float height) { return makeFont ("Avenir Next", height, "Bold"); }

namespace
{
// The cache is keyed by the data's address, so asking again for a resource it still holds shares
// the decoded pixels instead of decoding the PNG anew.
juce::Image art (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

// "OFF" counts as a number because it stands where a value would, and so gets the value font and
// colour in drawLabel.
bool isNumericLabel (const juce::String& text) { return text.containsAnyOf ("0123456789") || text == "OFF"; }

// Pads to at least two characters: 7 becomes "07", while 123 stays "123".
juce::String twoDigits (int number) { return juce::String (number).paddedLeft ('0', 2); }

// Insets the glass by 8 at the sides, 14 at the top and 6 at the bottom. An area of 200 x 100 at
// the origin gives (8, 14, 184, 80). The jmax calls keep a tiny area from producing a negative
// size.
juce::Rectangle<float> screenGlass (juce::Rectangle<int> area)
{
    return { (float) area.getX() + 8.0f, (float) area.getY() + 14.0f, juce::jmax (0.0f, (float) area.getWidth() - 16.0f),
             juce::jmax (0.0f, juce::jmax (0.0f, (float) area.getHeight() - 12.0f) - 8.0f) };
}
}

Vol7Skin::Vol7Skin()
    : character (art (BinaryData::vol7character_png, BinaryData::vol7character_pngSize)),
      crochet (art (BinaryData::vol7crochet_png, BinaryData::vol7crochet_pngSize)),
      title (art (BinaryData::vol7title_png, BinaryData::vol7title_pngSize))
{
}

Vol7Skin::~Vol7Skin()
{
    title = {};
    crochet = {};
    character = {};
}

void Vol7Skin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    grain.drawOnGround (g, area.toFloat(), vol7Paper, vol7Vine, 0.05f, {});
}

// The box is ignored: the picture sits at fixed coordinates, so moving the logo means changing
// them here.
void Vol7Skin::drawLogo (juce::Graphics& g, juce::Rectangle<int>)
{
    drawImageCentred (g, character, { 10.0f, 6.0f, 64.0f, 50.0f });
}

void Vol7Skin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String&)
{
    // The pack's name is the lettering picture, whatever subtitle is passed.
    const auto px = (float) at.x, py = (float) at.y;
    g.setColour (vol7Sage);
    g.setFont (vol7Font (7.0f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px + 4.0f, py - 7.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
    drawImageCentred (g, title, { px + 4.0f, py + 5.0f, 74.0f, 23.0f });

    // The vine has to be a named local, because drawVol7Vine takes it by non-const reference and
    // appends the curl to its stem.
    Vol7Vine vine { makeVol7Stem ({ { px + 10, py + 33 }, { px + 34, py + 31 }, { px + 60, py + 34 }, { px + 86, py + 29 }, { px + 95, py + 18 } }),
                    9.0f, 17.0f, true, 3.5f, false, true };
    drawVol7Vine (g, vine);
}

juce::Rectangle<int> Vol7Skin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& panelTitle, bool)
{
    const auto r = area.toFloat();
    g.setColour (vol7Shadow);
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f), 8.0f);
    g.setColour (vol7Panel);
    g.fillRoundedRectangle (r, 8.0f);

    g.setColour (vol7Sage);
    g.setFont (vol7Font (7.0f));
    // Three spaces in a title mark a separator and become a middle dot with two spaces on each
    // side.
    g.drawText (panelTitle.toUpperCase().replace ("   ", juce::String::fromUTF8 ("  \xc2\xb7  ")),
                juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 3.0f, juce::jmax (0.0f, r.getWidth() - 24.0f), 10.0f),
                juce::Justification::centredLeft, false);

    // The content area left for the caller: below the 14 high title strip and one pixel inside the
    // other edges. A 200 x 100 panel at the origin returns (1, 14, 198, 85).
    return { area.getX() + 1, area.getY() + 14, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, juce::jmax (0, area.getHeight() - 2) - 13) };
}

void Vol7Skin::drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area,
                          juce::Justification justification, bool secondary, bool)
{
    const bool numeric = isNumericLabel (text);
    const auto colour = numeric ? vol7Forest : vol7Sage;
    g.setColour (secondary ? colour.withAlpha ((juce::uint8) 0x8c) : colour);
    g.setFont (numeric ? vol7BoldFont (8.0f) : vol7Font (8.0f));
    // Values arrive in capitals, so "-6 DB" is shown as "-6 dB" and "OFF" as "off"; words pass
    // through unchanged.
    const auto shown = text == "OFF" ? juce::String ("off") : numeric ? text.replace (" DB", " dB") : text;
    const auto r = area.toFloat();
    // The box grows by 2 above and below, so a tight label area does not squeeze the text; its
    // vertical centre stays the same.
    g.drawText (shown, juce::Rectangle<float> (r.getX(), r.getY() - 2.0f, juce::jmax (0.0f, r.getWidth()), juce::jmax (0.0f, r.getHeight() + 4.0f)),
                justification, false);
}

// Lit outranks silenced and empty, so a triggered pad always shows the full moss colour. A dimmed
// face is olive moved 55% of the way to the paper colour, which makes it recede into the
// background.
juce::Colour Vol7Skin::padFace (const PadLook& look)
{
    const bool dimmed = (look.silenced || look.empty) && ! look.lit;
    return look.lit ? vol7Moss : dimmed ? vol7Olive.interpolatedWith (vol7Paper, 0.55f) : vol7Olive;
}

void Vol7Skin::drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look)
{
    const auto r = area.toFloat();
    const float x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    // The same test as in padFace. Keep the two in step, or the number would fade on a
    // full-strength face.
    const bool dimmed = (look.silenced || look.empty) && ! look.lit;
    const float d = look.lit ? 1.5f : 0.0f;
    // The body is 4 shorter than the area, leaving room for the shadow. With h = 60 it spans 1 to
    // 57 over a shadow from 3 to 59; lit, it moves down to 2.5 to 58.5 and leaves only 0.5 of the
    // shadow showing.
    const float bw = juce::jmax (0.0f, w - 2.0f), bh = juce::jmax (0.0f, juce::jmax (0.0f, h - 2.0f) - 2.0f);
    const juce::Rectangle<float> body (x + 1.0f, y + 1.0f + d, bw, bh);
    juce::Path face;
    face.addRoundedRectangle (body, 7.0f);

    // The shadow stays put, so a lit body sinks onto it.
    g.setColour (vol7Shadow);
    g.fillRoundedRectangle ({ x + 1.0f, y + 3.0f, bw, bh }, 7.0f);

    const auto faceColour = padFace (look);
    // The last argument differs from pad to pad so that neighbours do not share it: pad 3 gives
    // (69 % 64, 111 % 64) = (5, 47). Both factors are odd, so the pair repeats only after 64 pads.
    grain.drawSurface (g, body, 7.0f, faceColour, vol7Cream, 0.1f, { (float) ((look.number * 23) % 64), (float) ((look.number * 37) % 64) });

    if (look.selected)
    {
        juce::Graphics::ScopedSaveState outer (g);
        // fillDestination scales the picture to cover the body and may overhang it, so the clip
        // keeps it, and the strip below, inside the rounded corners.
        g.reduceClipRegion (face);
        {
            juce::Graphics::ScopedSaveState inner (g);
            g.reduceClipRegion (body.getSmallestIntegerContainer());
            // Images are drawn with the opacity of the current fill, which earlier drawing may
            // have left below 1.
            g.setOpacity (1.0f);
            g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
            g.drawImage (crochet, body, juce::RectanglePlacement (juce::RectanglePlacement::fillDestination | juce::RectanglePlacement::centred));
        }
        // A dark strip over the picture, as high as the note name's box, keeps the note and the
        // light letters readable.
        g.setColour (vol7Forest.withAlpha ((juce::uint8) 0xd9));
        g.fillRect (juce::Rectangle<float> (body.getX(), body.getY() + bh - 17.0f, bw, 17.0f));
    }

    const juce::Rectangle<float> ring (body.getX() + 2.5f, body.getY() + 2.5f, juce::jmax (0.0f, bw - 5.0f), juce::jmax (0.0f, bh - 5.0f));
    if (look.selected)
    {
        g.setColour (vol7Cream);
        g.drawRoundedRectangle (ring, 5.5f, 1.2f);
    }
    else if (look.hovered)
    {
        g.setColour (vol7Cream.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle (ring, 5.5f, 0.8f);
    }

    g.setFont (vol7HeavyFont (15.0f));
    const auto number = twoDigits (look.number);
    // The crochet picture makes an uneven ground, so the number gets a dark copy 0.8 down and to
    // the right, drawn first to lie underneath.
    if (look.selected)
    {
        g.setColour (vol7Black.withAlpha ((juce::uint8) 0x99));
        g.drawText (number, juce::Rectangle<float> (body.getX() + 8.8f, body.getY() + 5.8f, 40.0f, 20.0f), juce::Justification::centredLeft, false);
    }
    g.setColour (dimmed ? vol7Cream.withAlpha ((juce::uint8) 0x73) : vol7Cream);
    g.drawText (number, juce::Rectangle<float> (body.getX() + 8.0f, body.getY() + 5.0f, 40.0f, 20.0f), juce::Justification::centredLeft, false);

    g.setColour (vol7Cream.withAlpha ((juce::uint8) 0xbf));
    g.setFont (vol7Font (6.5f));
    g.drawText (look.noteName, juce::Rectangle<float> (body.getX() + 8.0f, body.getY() + bh - 17.0f, 30.0f, 17.0f), juce::Justification::centredLeft, false);

    // Indexed by (int) l, so the order here must follow the values of Light.
    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawVol7Light (g, padLightBounds (area, l), *lightLetter (l), states[(int) l], vol7Cream, look.selected ? vol7Forest : faceColour);
}

// Measured from the pad's area and not from its body, so the lights stay put when a lit pad sinks.
// Each is 8 wide at a step of 9; in a pad 80 wide, values 0, 1 and 2 start at 44, 53 and 62.
juce::Rectangle<int> Vol7Skin::padLightBounds (juce::Rectangle<int> a, Light light)
{
    return { a.getX() + a.getWidth() - 36 + 9 * (int) light, a.getY() + a.getHeight() - 15, 8, 9 };
}

// Rounds the glass first so that the lights land on whole pixels. For a 200 x 100 area at the
// origin, values 0, 1 and 2 start at x = 18, 30 and 42, with y = 79.
juce::Rectangle<int> Vol7Skin::screenLightBounds (juce::Rectangle<int> area, Light light)
{
    const auto glass = screenGlass (area);
    const int gx = juce::roundToInt (glass.getX()), gy = juce::roundToInt (glass.getY()), gH = juce::roundToInt (glass.getHeight());
    return { gx + 10 + 12 * (int) light, gy + gH - 15, 10, 10 };
}

void Vol7Skin::drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look)
{
    const auto glass = screenGlass (area);
    g.setColour (vol7Glass);
    g.fillRoundedRectangle (glass, 5.0f);

    const float x = (float) area.getX(), y = (float) area.getY();
    const float tw = juce::jmax (0.0f, glass.getWidth() - 20.0f), th = juce::jmax (0.0f, glass.getHeight() - 12.0f);
    g.setFont (vol7Font (8.0f));

    // Message lines take over the whole glass: the early return skips name, waveform, lights and
    // status.
    if (! look.lines.isEmpty())
    {
        for (int k = 0; k < look.lines.size(); ++k)
        {
            g.setColour (k == 0 ? vol7Cream : vol7Cream.withAlpha ((juce::uint8) 0xb2));
            g.drawText (look.lines[k].toUpperCase(), juce::Rectangle<float> (x + 18.0f, y + 20.0f + 11.0f * (float) k, tw, 10.0f),
                        juce::Justification::centredLeft, false);
        }
        return;
    }

    const juce::Rectangle<float> textArea (x + 18.0f, y + 20.0f, tw, th);
    if (look.name.isEmpty())
        drawFittedText (g, look.fileMissing ? "File missing" : "No sound", textArea, "Avenir Next", "Bold", 14.0f, 14.0f,
                        vol7Cream.withAlpha ((juce::uint8) 0x99));
    else
    {
        drawFittedText (g, look.name, textArea, "Avenir Next", "Bold", 14.0f, 9.0f, vol7Cream);
        // Starts 21 below the top of the text area and stops 14 above its bottom, clear of the
        // lights and status. In a 100 high screen th is 68, so the waveform is 33 high and runs
        // from 41 to 74.
        drawWaveform (g, look.waveform, { x + 18.0f, y + 41.0f, tw, juce::jmax (0.0f, juce::jmax (0.0f, th - 21.0f) - 14.0f) },
                      look.position, vol7Cream, vol7Cream.withAlpha ((juce::uint8) 0x59));
    }

    const bool states[3] { look.locked, look.muted, look.soloed };
    for (auto l : allLights)
        drawVol7Light (g, screenLightBounds (area, l), *lightLetter (l), states[(int) l], vol7Cream, vol7Glass);

    // A missing file replaces any message, and is reported here even when the name and waveform
    // are still drawn.
    const auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message.toUpperCase();
    if (status.isNotEmpty())
    {
        g.setColour (vol7Cream.withAlpha ((juce::uint8) 0xbf));
        g.setFont (vol7Font (7.0f));
        g.drawText (status, juce::Rectangle<float> (x + 18.0f, y + 20.0f + th - 10.0f, tw, 10.0f), juce::Justification::centredRight, false);
    }
}

void Vol7Skin::drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look)
{
    const auto r = area.toFloat();
    g.setColour (vol7Shadow);
    g.fillRoundedRectangle (r.translated (0.0f, 1.5f), 5.0f);
    g.setColour (look.playing ? vol7Olive : look.hovered ? vol7Linen.interpolatedWith (vol7Olive, 0.1f) : vol7Linen);
    g.fillRoundedRectangle (r, 5.0f);

    // The rectangle that comes back is where the text goes, so the cover has to be drawn before
    // the title and caption can be placed.
    const auto text = drawCardCover (g, look, r, 2.0f, vol7Olive, ! look.installed);
    const float tx = text.getX() + 6.0f, ty = text.getY() + 7.0f, tw = juce::jmax (0.0f, text.getWidth() - 12.0f);
    // A playing card turns olive, so its ink switches from dark to cream to keep contrast.
    auto colour = look.playing ? vol7Cream : vol7Forest;
    if (! look.installed)
        colour = colour.withAlpha ((juce::uint8) 0x99);

    g.setColour (colour);
    g.setFont (vol7HeavyFont (13.0f));
    g.drawText (look.title, juce::Rectangle<float> (tx, ty, tw, 17.0f), juce::Justification::centredLeft, false);
    g.setFont (vol7Font (7.0f));
    g.drawText (packCardCaption (look).toUpperCase(), juce::Rectangle<float> (tx, ty + 19.0f, tw, 10.0f), juce::Justification::centredLeft, false);
    if (look.playing)
        g.drawText ("PLAYING", juce::Rectangle<float> (tx, ty + 29.0f, tw, 10.0f), juce::Justification::centredLeft, false);
}

void Vol7Skin::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
{
    const auto r = area.toFloat();
    g.setColour (lit ? vol7Olive : vol7Linen);
    g.fillEllipse (r);
    // The rim is drawn in both states, so an unlit light still stands out from the paper. Its
    // stroke is centred on the edge and reaches 0.4 outside the area.
    g.setColour (vol7Olive);
    g.drawEllipse (r, 0.8f);
}
}
