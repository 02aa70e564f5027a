/*
 * Paints a skin of paper cards with hard offset shadows and fine grain, plus a logo, a title and a
 * photograph with an arrow. Panels, pads, buttons and pack cards go through paperCard, which takes
 * a ready surface from the cache and runs vol1PaperCard only on a miss; the ground and the lights
 * are cached the same way, while the knobs, logo, title and overlay are drawn directly. Whatever a
 * cached painter reads and can change between calls has to be in its key. The title is fitted
 * beside the photograph, which drawOverlay paints afterwards.
 */
#include "ui/skins/Vol1Skin.h"

#include "ui/skins/SkinHelpers.h"

#include "BinaryData.h"

#include <cmath>

namespace ui
{
namespace
{
const char* const condensed = "Avenir Next Condensed";
constexpr float subtitleMaxHeight = 29.0f;
constexpr float photoGap = 2.0f; // between the subtitle's ink and the photograph

DrawnSkin::Style vol1Style()
{
    // Alpha 0x73 leaves secondary labels at about 45% ink. Highlighted menu rows swap the ink and
    // card colours of ordinary rows.
    DrawnSkin::Style s;
    s.fontName = condensed;
    s.fontStyle = "Demi Bold";
    s.numberFontName = condensed;
    s.numberFontStyle = "Bold";
    s.labelHeight = 8.0f;
    s.buttonTextHeight = 8.0f;
    s.padNumberHeight = 22.0f;
    s.nameMaxHeight = 15.0f;
    s.labelColour = vol1Ink;
    s.labelSecondaryColour = vol1Ink.withAlpha ((juce::uint8) 0x73);
    s.labelEmphasisColour = vol1Ink;
    s.screenTextColour = vol1Cream;
    s.menuBackgroundColour = vol1Card;
    s.menuTextColour = vol1Ink;
    s.menuHighlightColour = vol1Ink;
    s.menuHighlightTextColour = vol1Card;
    return s;
}

// x and y are the top-left corner of the disc's bounding square, not its centre.
void fillDisc (juce::Graphics& g, float x, float y, float d)
{
    g.fillEllipse (x, y, d, d);
}
}

void vol1PaperCard (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face, juce::Colour shadow,
                    juce::Colour grainColour, float grainOpacity, juce::Point<float> grainOffset)
{
    // The shadow goes first so that the face covers all but a strip at the right and bottom. It
    // reaches 1.5 beyond r on those sides, so callers that must stay inside an area have to shrink
    // r themselves.
    g.setColour (shadow);
    g.fillRoundedRectangle (r.translated (1.5f, 1.5f), 1.5f);
    g.setColour (face);
    g.fillRoundedRectangle (r, 1.5f);
    if (grainOpacity > 0.0f)
    {
        juce::Path area;
        area.addRoundedRectangle (r, 1.5f);
        drawGrainTexture (g, area, grainColour, grainOpacity, grainOffset);
    }
}

// The same card, copied from a surface rendered once for its look.
void Vol1Skin::paperCard (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face, juce::Colour shadow,
                          juce::Colour grainColour, float grainOpacity, juce::Point<float> grainOffset)
{
    const auto phase = SurfaceCache::tilePhase (grainOffset, r.getPosition());
    // The leading 1.0 marks a card, as 2.0 marks the ground and 3.0 a light, which keeps their
    // keys apart in the shared cache. The phase stands in for the position, so equal cards in
    // different places can use one surface.
    const SurfaceCache::Look look { 1.0, (double) face.getARGB(), (double) shadow.getARGB(), (double) grainColour.getARGB(),
                                    (double) grainOpacity, phase.x, phase.y };
    const float w = r.getWidth(), h = r.getHeight();
    // The extra 1.5 makes room for the shadow; without it the image would cut the shadow off.
    surfaces.draw (g, r.getPosition(), { w + 1.5f, h + 1.5f }, look, [=] (juce::Graphics& sg)
    {
        // The card sits at (0, 0) here, so the grain is shifted by the phase instead of the canvas
        // offset.
        vol1PaperCard (sg, { 0.0f, 0.0f, w, h }, face, shadow, grainColour, grainOpacity, phase);
    });
}

juce::Colour vol1PadFace (const PadLook& look)
{
    // The order sets the priority: a selected pad stays sage even while lit, and a lit one is
    // smoke even if silenced or empty. padTextColour relies on the same order.
    if (look.selected)
        return vol1Sage;
    if (look.lit)
        return vol1Smoke;
    if (look.silenced || look.empty)
        return vol1Charcoal.interpolatedWith (vol1Card, 0.6f);
    return vol1Charcoal;
}

juce::Point<float> vol1PadGrainOffset (int number)
{
    // The second modulo brings negative numbers into 0 to 63. Pad 3 gets (69, 111) wrapped to (5,
    // 47), and pad -1 gets (41, 27). As 23 and 37 are odd, 64 consecutive numbers give 64
    // different offsets.
    const auto wrap = [] (int v) { return (float) (((v % 64) + 64) % 64); };
    return { wrap (23 * number), wrap (37 * number) };
}

Vol1Skin::Vol1Skin()
    : DrawnSkin (vol1Style())
{
    photo = juce::ImageCache::getFromMemory (BinaryData::vol1photo_png, BinaryData::vol1photo_pngSize);
}

void Vol1Skin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto r = area.toFloat();
    const auto phase = SurfaceCache::tilePhase ({}, r.getPosition());
    // The sage fill covers the whole rectangle, which is what allows the opaque surface without
    // alpha.
    surfaces.draw (g, r.getPosition(), { r.getWidth(), r.getHeight() }, { 2.0, phase.x, phase.y }, [=] (juce::Graphics& sg)
    {
        sg.setColour (vol1Sage);
        sg.fillRect (0.0f, 0.0f, r.getWidth(), r.getHeight());
        juce::Path ground;
        ground.addRectangle (0.0f, 0.0f, r.getWidth(), r.getHeight());
        drawGrainTexture (sg, ground, vol1Cream, 0.07f, phase);
    }, true);
}

// A small speaker cabinet.
void Vol1Skin::drawLogo (juce::Graphics& g, juce::Rectangle<int> box)
{
    juce::Graphics::ScopedSaveState state (g);
    const auto origin = logoDesignOrigin (box);
    g.addTransform (juce::AffineTransform::translation (origin.x, origin.y));

    // The same cabinet shape 3 to the right and 3 down, painted first as its shadow.
    g.setColour (juce::Colour (0xff48604a));
    g.fillRoundedRectangle (18.0f, 6.0f, 26.0f, 41.0f, 3.0f);
    g.setColour (juce::Colour (0xfff6f3ee));
    g.fillRoundedRectangle (15.0f, 3.0f, 26.0f, 41.0f, 3.0f);
    g.setColour (vol1Ink);
    g.drawRoundedRectangle (15.0f, 3.0f, 26.0f, 41.0f, 3.0f, 1.3f);
    g.drawEllipse (24.0f, 9.0f, 8.0f, 8.0f, 1.2f);
    g.fillEllipse (26.5f, 11.5f, 3.0f, 3.0f);
    g.drawEllipse (18.5f, 20.5f, 19.0f, 19.0f, 1.3f);
    g.drawEllipse (22.0f, 24.0f, 12.0f, 12.0f, 0.8f);
    g.fillEllipse (25.5f, 27.5f, 5.0f, 5.0f);
}

float Vol1Skin::subtitleHeight (juce::Point<int> at, const juce::String& subtitle) const
{
    // The text starts at at.x - 1, as in drawTitle. With at.x 20 and a photograph starting at 130,
    // the room is 130 - 2 - 19 = 109.
    const float room = vol1PhotoArea.getX() - photoGap - ((float) at.x - 1.0f);
    // Tries 29, 28.5 and so on down to 8.5 and takes the first height that fits. 8 is the floor
    // and is returned unmeasured, so a very long subtitle can still be wider than the room.
    for (float height = subtitleMaxHeight; height > 8.0f; height -= 0.5f)
        if (makeFont (condensed, height, "Bold").getStringWidthFloat (subtitle) <= room)
            return height;
    return 8.0f;
}

void Vol1Skin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle)
{
    const float px = (float) at.x, py = (float) at.y;
    g.setColour (vol1Ink);
    g.fillRect (px - 1.0f, py - 9.0f, 50.0f, 1.2f);
    g.fillRect (px - 1.0f, py + 33.0f, 50.0f, 1.2f);

    g.setColour (vol1Cream);
    g.setFont (mainFont (8.0f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px, py - 7.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
    // Kept clear of the photograph, which is drawn over the title later.
    g.setFont (makeFont (condensed, subtitleHeight (at, subtitle), "Bold"));
    g.drawText (subtitle, juce::Rectangle<float> (px - 1.0f, py + 3.0f, 120.0f, 29.0f), juce::Justification::centredLeft, false);
}

juce::Rectangle<int> Vol1Skin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool)
{
    const auto r = area.toFloat();
    const float x = r.getX(), y = r.getY(), w = r.getWidth();
    // The grain is anchored at the panel's own corner, so its phase is (0, 0) and panels of one
    // size share a surface wherever they stand.
    paperCard (g, r, vol1Card, vol1Moss, vol1Ink, 0.05f, { x, y });

    g.setColour (vol1Ink);
    g.fillRect (x + 7.0f, y + 4.5f, w - 14.0f, 1.2f);
    g.fillRect (x + 7.0f, y + 15.0f, w - 14.0f, 1.2f);
    g.setFont (mainFont (8.0f));
    g.drawText (replaceTripleSpaces (title, "      "), juce::Rectangle<float> (x + 7.0f, y + 5.5f, w - 14.0f, 10.0f),
                juce::Justification::centredLeft, false);
    // The content area starts below the second rule and keeps 1 clear at the sides and bottom: a
    // 100 by 60 panel at (10, 20) returns 98 by 41 at (11, 38). Tiny panels give zero sizes, not
    // negative ones.
    return { area.getX() + 1, area.getY() + 18, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 19) };
}

void Vol1Skin::drawOverlay (juce::Graphics& g, juce::Rectangle<int>)
{
    g.setColour (vol1Moss);
    g.fillRect (vol1PhotoArea.translated (2.0f, 2.0f));
    drawImageCentred (g, photo, vol1PhotoArea);

    // A hand-drawn arrow from the photograph down to the pad panel.
    juce::Path curve;
    curve.startNewSubPath (150.0f, 53.0f);
    curve.quadraticTo (152.0f, 64.0f, 140.0f, 69.0f);
    g.setColour (vol1Ink);
    g.strokePath (curve, juce::PathStrokeType (0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    // The curve ends in the direction from its control point to its tip, (-12, 5), and a is that
    // direction as a clockwise angle from straight up. The barbs lie 5 away at 2.7 radians to
    // either side, so they point backwards. Moving the curve's tip or control point means changing
    // this angle and the triangle too.
    const float a = std::atan2 (-12.0f, -5.0f);
    juce::Path head;
    head.addTriangle (140.0f, 69.0f,
                      140.0f + 5.0f * std::sin (a + 2.7f), 69.0f - 5.0f * std::cos (a + 2.7f),
                      140.0f + 5.0f * std::sin (a - 2.7f), 69.0f - 5.0f * std::cos (a - 2.7f));
    g.fillPath (head);
}

juce::Rectangle<float> Vol1Skin::screenInnerArea (juce::Rectangle<int> screen)
{
    const auto s = screen.toFloat();
    // Margins are 7 at the sides, 16 above and 6 below: a 120 by 60 screen at (0, 0) gives 106 by
    // 38 at (7, 16).
    return clampedRect (s.getX() + 7.0f, s.getY() + 16.0f, s.getWidth() - 14.0f, s.getHeight() - 22.0f);
}

void Vol1Skin::drawScreenBackground (juce::Graphics& g, juce::Rectangle<float> inner)
{
    g.setColour (vol1Ink);
    g.fillRoundedRectangle (inner, 1.5f);
}

void Vol1Skin::drawPadBody (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look)
{
    // Made 1.5 smaller so that the card's shadow ends at the edge of the body.
    const auto card = clampedRect (body.getX(), body.getY(), body.getWidth() - 1.5f, body.getHeight() - 1.5f);
    paperCard (g, card, vol1PadFace (look), vol1Shadow, vol1Cream, look.selected ? 0.06f : 0.09f,
                   vol1PadGrainOffset (look.number));
    if (look.hovered && ! look.selected)
    {
        g.setColour (vol1Cream.withAlpha ((juce::uint8) 0x99));
        g.drawRect (clampedRect (card.getX() + 2.5f, card.getY() + 2.5f, card.getWidth() - 5.0f, card.getHeight() - 5.0f), 0.8f);
    }
}

juce::Colour Vol1Skin::padTextColour (const PadLook& look)
{
    // Ink is used just where vol1PadFace returns its pale mix; the other faces take cream. The two
    // conditions have to change together.
    return (look.silenced || look.empty) && ! look.lit && ! look.selected ? vol1Ink : vol1Cream;
}

juce::Colour Vol1Skin::padLightColour (const PadLook& look)
{
    return vol1PadFace (look);
}

void Vol1Skin::drawButtonBody (juce::Graphics& g, juce::Rectangle<float> r, bool on, bool highlighted, bool down)
{
    const bool dark = on || down;
    const auto face = dark ? vol1Ink : highlighted ? vol1Paper.interpolatedWith (vol1Sage, 0.12f) : vol1Paper;
    // The offset is the canvas origin, so the phase follows the button's position: equal buttons
    // at x 10 and x 74 in the same row share a surface. Opacity 0 skips the grain on the dark
    // face.
    paperCard (g, clampedRect (r.getX(), r.getY(), r.getWidth() - 1.0f, r.getHeight() - 1.0f), face, vol1Shadow,
                   vol1Ink, dark ? 0.0f : 0.05f, {});
}

juce::Colour Vol1Skin::buttonTextColour (bool on, bool enabled)
{
    // Tested before enabled, so a button that is on keeps full cream even when disabled.
    if (on)
        return vol1Cream;
    return enabled ? vol1Ink : vol1Ink.withAlpha ((juce::uint8) 0x59);
}

void Vol1Skin::drawKnob (juce::Graphics& g, juce::Point<float> centre, float r, float position)
{
    // The disc has radius r - 1 around the centre: r 10 gives a diameter of 18. A radius below 1
    // gives an empty disc.
    const float d = juce::jmax (0.0f, 2.0f * r - 2.0f);
    const float ox = centre.x - r + 1.0f, oy = centre.y - r + 1.0f;
    g.setColour (vol1Shadow);
    fillDisc (g, ox + 1.5f, oy + 1.5f, d);
    g.setColour (vol1Paper);
    fillDisc (g, ox, oy, d);

    const float a = knobAngle (position);
    g.setColour (vol1Ink);
    // The angle runs clockwise from the top, hence sine for x and minus cosine for y. With r 10
    // the pointer runs from 2 to 7 out from the centre.
    g.drawLine (centre.x + 2.0f * std::sin (a), centre.y - 2.0f * std::cos (a),
                centre.x + (r - 3.0f) * std::sin (a), centre.y - (r - 3.0f) * std::cos (a), 1.8f);
}

void Vol1Skin::drawCardBackground (juce::Graphics& g, juce::Rectangle<float> r, bool playing, bool hovered)
{
    // Playing wins over hovered, and its ink face goes with the cream that cardTextColour returns
    // for it.
    const auto face = playing ? vol1Ink : hovered ? vol1Paper.interpolatedWith (vol1Sage, 0.12f) : vol1Paper;
    paperCard (g, r, face, vol1Moss, vol1Ink, playing ? 0.0f : 0.05f, {});
}

juce::Colour Vol1Skin::cardTextColour (bool playing)
{
    return playing ? vol1Cream : vol1Ink;
}

void Vol1Skin::drawLight (juce::Graphics& g, juce::Rectangle<float> r, char letter, bool on, juce::Colour colour,
                          juce::Colour onTextColour)
{
    const float w = r.getWidth(), h = r.getHeight();
    const SurfaceCache::Look key { 3.0, (double) letter, on ? 1.0 : 0.0, (double) colour.getARGB(), (double) onTextColour.getARGB() };
    surfaces.draw (g, r.getPosition(), { w, h }, key, [=] (juce::Graphics& sg)
    {
        if (on)
        {
            sg.setColour (colour);
            sg.fillRect (clampedRect (0.5f, 0.5f, w - 1.0f, h - 1.0f));
            // A fully transparent onTextColour means that none was chosen, and the letter falls
            // back to ink.
            sg.setColour (onTextColour.getAlpha() == 0 ? vol1Ink : onTextColour);
        }
        else
        {
            // When off, there is no filled box, just the letter in the light's colour at 60%.
            sg.setColour (colour.withAlpha ((juce::uint8) 0x99));
        }
        sg.setFont (mainFont (7.0f));
        sg.drawText (juce::String::charToString ((juce::juce_wchar) letter), juce::Rectangle<float> (0.0f, 0.0f, w, h),
                     juce::Justification::centred, false);
    });
}
}
