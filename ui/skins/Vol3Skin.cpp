/*
 * Paints a skin of rounded boxes whose outlines stay within their bounds, so cached surfaces need
 * no margin. Colours follow from state flags in a fixed order of precedence, and the pad face, its
 * text and its outline have to agree on that order to stay readable. Pad bodies and lights are
 * rendered through one shared surface cache, under keys that begin with a different number for
 * each kind. Everything else is drawn directly at each call.
 */
#include "ui/skins/Vol3Skin.h"

#include "ui/skins/SkinHelpers.h"

#include "BinaryData.h"

#include <cmath>

namespace ui
{
namespace
{
DrawnSkin::Style vol3Style()
{
    DrawnSkin::Style s;
    s.fontName = "Arial Rounded MT Bold";
    s.numberFontName = "Arial Rounded MT Bold";
    s.padNumberHeight = 17.0f;
    // 2 is the same mode that vol3PanelTitle passes to styleText, so panel titles and labels
    // should be changed together.
    s.labelCase = 2;
    s.buttonCase = 0;
    s.screenCase = 2;
    s.labelColour = vol3Navy;
    s.labelSecondaryColour = vol3Navy.withAlpha ((juce::uint8) 0x73);
    s.labelEmphasisColour = vol3Navy;
    s.screenTextColour = vol3Paper;
    s.menuBackgroundColour = vol3Paper;
    s.menuTextColour = vol3Navy;
    s.menuHighlightColour = vol3Blue;
    s.menuHighlightTextColour = vol3Paper;
    return s;
}

// A rounded box whose outline lies inside it.
void vol3Box (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour fill, juce::Colour outline, float t)
{
    g.setColour (fill);
    g.fillRoundedRectangle (r, corner);
    // A fully transparent outline means fill only, which is how noOutline works.
    if (outline.getAlpha() != 0)
    {
        g.setColour (outline);
        // A stroke is centred on its path, so the path moves in by half the thickness: at 1.6 it
        // lies 0.8 inside and the outer edge of the stroke falls on r.
        g.drawRoundedRectangle (clampedRect (r.getX() + t / 2.0f, r.getY() + t / 2.0f, r.getWidth() - t, r.getHeight() - t), corner, t);
    }
}

const juce::Colour noOutline = juce::Colours::transparentBlack;
}

juce::Colour vol3PadFace (const PadLook& look)
{
    // The first match wins: selected, lit, then silenced or empty. The faded blue lies 55% of the
    // way to the ground colour. padTextColour tests the same states in the same order, so a change
    // here needs one there.
    if (look.selected)
        return vol3Coral;
    if (look.lit)
        return vol3Green;
    if (look.silenced || look.empty)
        return vol3Blue.interpolatedWith (vol3Mist, 0.55f);
    return vol3Blue;
}

juce::String vol3PanelTitle (const juce::String& title)
{
    // The case is applied first, to the title as given; the separator is put in afterwards and is
    // not restyled.
    return replaceTripleSpaces (styleText (title, 2), "  -  ");
}

Vol3Skin::Vol3Skin()
    : DrawnSkin (vol3Style())
{
    // Both images come from data built into the program. ImageCache shares decoded images, so
    // building the skin again soon need not decode them twice.
    character = juce::ImageCache::getFromMemory (BinaryData::vol3character_png, BinaryData::vol3character_pngSize);
    logo = juce::ImageCache::getFromMemory (BinaryData::vol3logo_png, BinaryData::vol3logo_pngSize);
}

void Vol3Skin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (vol3Mist);
    g.fillRect (area);
}

void Vol3Skin::drawLogo (juce::Graphics& g, juce::Rectangle<int> box)
{
    const auto origin = logoDesignOrigin (box);
    // The character picture stands in the logo's place; the logo image itself is painted by
    // drawOverlay.
    drawImageCentred (g, character, { origin.x, origin.y, 54.0f, 48.0f });
}

void Vol3Skin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle)
{
    const float px = (float) at.x, py = (float) at.y;
    g.setColour (vol3Coral);
    g.setFont (mainFont (8.0f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px + 2.0f, py - 4.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
    g.setColour (vol3Blue);
    g.setFont (mainFont (25.0f));
    g.drawText (subtitle, juce::Rectangle<float> (px + 1.0f, py + 5.0f, 120.0f, 26.0f), juce::Justification::centredLeft, false);
}

juce::Rectangle<int> Vol3Skin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool)
{
    const auto r = area.toFloat();
    vol3Box (g, r, 12.0f, vol3Paper, vol3Blue, 1.6f);
    const float titleWidth = r.getWidth() - 24.0f;
    // The title has 12 units free at each side, so a panel 24 units wide or less has no room and
    // is drawn without one.
    if (titleWidth > 0.0f)
    {
        g.setColour (vol3Navy);
        g.setFont (mainFont (8.5f));
        g.drawText (vol3PanelTitle (title), juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 5.0f, titleWidth, 11.0f),
                    juce::Justification::centredLeft, false);
    }
    // The title row ends at 16 and contents start at 19, with 3 units free at the sides and
    // bottom. A 100 by 60 panel leaves 94 by 38; smaller ones stop at 0.
    return { area.getX() + 3, area.getY() + 19, juce::jmax (0, area.getWidth() - 6), juce::jmax (0, area.getHeight() - 22) };
}

void Vol3Skin::drawOverlay (juce::Graphics& g, juce::Rectangle<int>)
{
    // The strip has a fixed place on the canvas, so the area passed in plays no part.
    drawImageCentred (g, logo, vol3LogoArea);
}

void Vol3Skin::drawScreenBackground (juce::Graphics& g, juce::Rectangle<float> inner)
{
    g.setColour (vol3Navy);
    g.fillRoundedRectangle (inner, 9.0f);
}

void vol3PadShape (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look)
{
    const bool faded = look.silenced || look.empty;
    const auto fill = vol3PadFace (look);
    // Selected and lit pads are told apart by their fill alone; the others also get a steel edge.
    const auto outline = look.selected || look.lit ? noOutline : vol3Steel;
    vol3Box (g, body, 10.0f, fill, outline, 1.6f);

    if (look.hovered && ! look.selected)
    {
        // The hover ring takes a colour that contrasts with the face below: dark green on a lit
        // pad, navy on a faded one, paper on plain blue.
        const auto ring = look.lit ? vol3Forest : faded ? vol3Navy : vol3Paper;
        g.setColour (ring.withAlpha ((juce::uint8) 0x80));
        g.drawRoundedRectangle (clampedRect (body.getX() + 3.0f, body.getY() + 3.0f, body.getWidth() - 6.0f, body.getHeight() - 6.0f),
                                7.5f, 0.9f);
    }
    if (look.lit && ! look.selected)
    {
        juce::Path leaf;
        leaf.addEllipse (0.0f, 0.0f, 10.0f, 5.0f);
        // Rotation comes before translation so that the leaf turns about its own corner and not
        // about the surface's origin. The negative angle, about 34 degrees, lifts its right end; a
        // body 50 wide puts that corner at x 34, y 14.
        leaf.applyTransform (juce::AffineTransform::rotation (-0.6f)
                                 .translated (body.getX() + body.getWidth() - 16.0f, body.getY() + 14.0f));
        g.setColour (vol3Leaf);
        g.fillPath (leaf);
    }
}

void Vol3Skin::drawPadBody (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look)
{
    // Only these flags change what a body looks like.
    const SurfaceCache::Look key { 6.0, look.selected ? 1.0 : 0.0, look.lit ? 1.0 : 0.0, look.hovered ? 1.0 : 0.0,
                                   look.silenced || look.empty ? 1.0 : 0.0 };
    const float w = body.getWidth(), h = body.getHeight();
    surfaces.draw (g, body.getPosition(), { w, h }, key, [=] (juce::Graphics& sg) { vol3PadShape (sg, { 0.0f, 0.0f, w, h }, look); });
}

juce::Colour Vol3Skin::padTextColour (const PadLook& look)
{
    // Light text goes on coral and plain blue, dark text on green and on the faded blue.
    if (look.selected)
        return vol3Paper;
    if (look.lit)
        return vol3Forest;
    if (look.silenced || look.empty)
        return vol3Navy;
    return vol3Paper;
}

juce::Colour Vol3Skin::padLightColour (const PadLook& look)
{
    return vol3PadFace (look);
}

void Vol3Skin::drawButtonBody (juce::Graphics& g, juce::Rectangle<float> r, bool on, bool highlighted, bool down)
{
    // Half the height as corner size gives a pill. Pressed and switched on look the same, and both
    // override the highlight.
    if (on || down)
        vol3Box (g, r, r.getHeight() / 2.0f, vol3Blue, noOutline, 1.4f);
    else
        vol3Box (g, r, r.getHeight() / 2.0f, highlighted ? vol3Paper.interpolatedWith (vol3Blue, 0.15f) : vol3Paper,
                 vol3Blue, 1.4f);
}

juce::Colour Vol3Skin::buttonTextColour (bool on, bool enabled)
{
    const auto c = on ? vol3Paper : vol3Navy;
    // A disabled button keeps its colour at 40% opacity.
    return enabled ? c : c.withAlpha ((juce::uint8) 0x66);
}

void Vol3Skin::drawKnob (juce::Graphics& g, juce::Point<float> centre, float r, float position)
{
    // The disc has a radius of r - 2, never below 0. With r at 12 the pointer ends 7 from the
    // centre and the coral dot is centred at 13.5, so the dot reaches 15.5, outside r.
    const float d = juce::jmax (0.0f, 2.0f * r - 4.0f);
    g.setColour (vol3Blue);
    g.fillEllipse (centre.x - r + 2.0f, centre.y - r + 2.0f, d, d);

    const float a = knobAngle (position), s = std::sin (a), c = std::cos (a);
    g.setColour (vol3Paper);
    g.drawLine (centre.x, centre.y, centre.x + (d / 2.0f - 3.0f) * s, centre.y - (d / 2.0f - 3.0f) * c, 2.4f);
    g.setColour (vol3Coral);
    g.fillEllipse (juce::Rectangle<float> (4.0f, 4.0f)
                       .withCentre ({ centre.x + (d / 2.0f + 3.5f) * s, centre.y - (d / 2.0f + 3.5f) * c }));
}

void Vol3Skin::drawCardBackground (juce::Graphics& g, juce::Rectangle<float> r, bool playing, bool hovered)
{
    // Playing hides the hover tint.
    if (playing)
        vol3Box (g, r, 10.0f, vol3Coral, noOutline, 1.4f);
    else
        vol3Box (g, r, 10.0f, hovered ? vol3Paper.interpolatedWith (vol3Blue, 0.15f) : vol3Paper, vol3Blue, 1.4f);
}

juce::Colour Vol3Skin::cardTextColour (bool playing)
{
    return playing ? vol3Paper : vol3Navy;
}

void Vol3Skin::drawLight (juce::Graphics& g, juce::Rectangle<float> r, char letter, bool on, juce::Colour colour,
                          juce::Colour onTextColour)
{
    const float w = r.getWidth(), h = r.getHeight();
    // Both colours are in the key because the caller chooses them and they change the picture. A
    // 32-bit colour fits a double exactly, so no two colours merge.
    const SurfaceCache::Look key { 7.0, (double) letter, on ? 1.0 : 0.0, (double) colour.getARGB(), (double) onTextColour.getARGB() };
    surfaces.draw (g, r.getPosition(), { w, h }, key, [=] (juce::Graphics& sg)
    {
        const juce::Rectangle<float> local (0.0f, 0.0f, w, h);
        if (on)
        {
            sg.setColour (colour);
            sg.fillRoundedRectangle (clampedRect (0.5f, 0.5f, w - 1.0f, h - 1.0f), 2.0f);
            // A fully transparent text colour stands for no choice and becomes navy.
            sg.setColour (onTextColour.getAlpha() == 0 ? vol3Navy : onTextColour);
        }
        else
        {
            // A light that is off has no box, only its letter at 60% opacity.
            sg.setColour (colour.withAlpha ((juce::uint8) 0x99));
        }
        sg.setFont (mainFont (5.5f));
        sg.drawText (juce::String::charToString ((juce::juce_wchar) letter), local, juce::Justification::centred, false);
    });
}
}
