/*
 * Paints a skin in flat ink, paper and teal, mostly by stacking a shifted shadow, a face and an
 * ink outline in that order. The constructor hands a style to the base class, and the overrides
 * turn the state flags they receive into colours and shapes. Most shapes are drawn directly, but
 * pad bodies and lights go through one shared surface cache, so whatever changes their picture has
 * to be part of the key passed with it. The panel and screen-area methods also return the
 * rectangle left for contents, which must match the frame drawn around it.
 */
#include "ui/skins/Vol2Skin.h"

#include "ui/skins/SkinHelpers.h"

#include "BinaryData.h"

#include <cmath>

namespace ui
{
namespace
{
DrawnSkin::Style vol2Style()
{
    DrawnSkin::Style s;
    s.fontName = "Arial Rounded MT Bold";
    s.numberFontName = "Arial Rounded MT Bold";
    s.padNumberHeight = 18.0f;
    s.labelColour = vol2Ink;
    s.labelSecondaryColour = vol2Grey;
    s.labelEmphasisColour = vol2Paper;
    s.screenTextColour = vol2Teal;
    s.menuBackgroundColour = vol2Paper;
    s.menuTextColour = vol2Ink;
    s.menuHighlightColour = vol2Teal;
    s.menuHighlightTextColour = vol2Ink;
    return s;
}

juce::PathStrokeType roundStroke (float thickness)
{
    return juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
}

// A block with a hard teal shadow and an ink outline.
void vol2Block (juce::Graphics& g, juce::Rectangle<float> r, float corner, juce::Colour face, float outlineThickness,
                float shadowOffset)
{
    // The order matters: each layer covers part of the one before, leaving only a strip of teal at
    // the right and bottom. The outline is centred on the edge, so half its thickness falls
    // outside r.
    g.setColour (vol2Teal);
    g.fillRoundedRectangle (r.translated (shadowOffset, shadowOffset), corner);
    g.setColour (face);
    g.fillRoundedRectangle (r, corner);
    g.setColour (vol2Ink);
    g.drawRoundedRectangle (r, corner, outlineThickness);
}
}

juce::Colour vol2PadFace (const PadLook& look)
{
    // Selection wins over the lit state, and both win over the row colour.
    if (look.selected)
        return vol2Coral;
    if (look.lit)
        return vol2Yellow;
    const juce::Colour rows[] { vol2Teal, vol2Paper, vol2Silver, vol2Teal };
    // Four pads share a row colour, repeating after 16: numbers 1 to 4 are teal, 5 to 8 paper, 9
    // to 12 silver, 13 to 16 teal. Adding 16 before the second remainder keeps the index in range
    // for numbers below 1: 0 gives -1, then 15, then row 3.
    return rows[(((look.number - 1) % 16 + 16) % 16) / 4];
}

juce::Rectangle<float> vol2TabArea (juce::Rectangle<int> panel, float tabWidth)
{
    // The shelf's panel starts at the top of the shelf, where a tab above it would be cut off.
    const float above = (float) panel.getY() - 6.0f;
    // A panel at y 40 puts its tab at 34 to 47, across the edge. A panel at y 0 would give -6, so
    // the tab goes to 4 instead; y 6 gives exactly 0 and still counts as fitting.
    return { (float) panel.getX() + 8.0f, above >= 0.0f ? above : (float) panel.getY() + 4.0f, tabWidth, 13.0f };
}

Vol2Skin::Vol2Skin()
    : DrawnSkin (vol2Style())
{
    character = juce::ImageCache::getFromMemory (BinaryData::vol2character_png, BinaryData::vol2character_pngSize);
}

void Vol2Skin::drawBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (vol2Ink);
    g.fillRect (area);
}

// A cap with a paper label, on a haloed silhouette.
void Vol2Skin::drawLogo (juce::Graphics& g, juce::Rectangle<int> box)
{
    // Restores the caller's transform on return, since the shapes below use fixed design
    // coordinates shifted to the box by the translation.
    juce::Graphics::ScopedSaveState state (g);
    const auto origin = logoDesignOrigin (box);
    g.addTransform (juce::AffineTransform::translation (origin.x, origin.y));

    juce::Path crown;
    crown.startNewSubPath (9.0f, 31.0f);
    crown.cubicTo (6.0f, 13.0f, 17.0f, 4.0f, 28.0f, 4.0f);
    crown.cubicTo (39.0f, 4.0f, 48.0f, 13.0f, 45.0f, 31.0f);
    crown.closeSubPath();

    juce::Path brim;
    brim.startNewSubPath (7.0f, 27.0f);
    brim.quadraticTo (27.0f, 32.0f, 47.0f, 27.0f);
    brim.lineTo (46.5f, 37.5f);
    brim.quadraticTo (27.0f, 43.0f, 7.5f, 37.5f);
    brim.closeSubPath();

    // Fills and strokes shifted copies of both shapes. The 5-unit stroke adds 2.5 units around
    // each outline, which is what shows once the cap is painted on top.
    const auto halo = [&] (juce::Colour colour, float offset)
    {
        g.setColour (colour);
        for (auto* path : { &crown, &brim })
        {
            auto moved = *path;
            moved.applyTransform (juce::AffineTransform::translation (offset, offset));
            g.fillPath (moved);
            g.strokePath (moved, roundStroke (5.0f));
        }
    };
    // The teal halo goes first so that the paper one hides all but its shifted edge.
    halo (vol2Teal, 2.5f);
    halo (vol2Paper, 0.0f);

    g.setColour (juce::Colour (0xfff07f7f));
    g.fillPath (crown);
    g.setColour (vol2Ink);
    g.strokePath (crown, roundStroke (1.9f));
    // The brim is painted after the crown because it covers the crown's lower edge.
    g.setColour (juce::Colour (0xffe0646a));
    g.fillPath (brim);
    g.setColour (vol2Ink);
    g.strokePath (brim, roundStroke (1.9f));

    juce::Path seam;
    seam.startNewSubPath (33.5f, 35.5f);
    seam.quadraticTo (38.0f, 34.6f, 42.5f, 33.2f);
    g.setColour (juce::Colour (0xffc63d48));
    g.strokePath (seam, roundStroke (1.8f));
    g.fillEllipse (29.4f, 34.9f, 2.2f, 2.2f);

    g.setColour (vol2Paper);
    g.fillRoundedRectangle (14.0f, 29.5f, 13.0f, 7.0f, 1.5f);
    g.setColour (vol2Ink);
    g.drawRoundedRectangle (14.0f, 29.5f, 13.0f, 7.0f, 1.5f, 1.4f);
    g.drawRoundedRectangle (17.0f, 31.7f, 7.0f, 2.6f, 0.8f, 0.9f);
}

void Vol2Skin::drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle)
{
    const float px = (float) at.x, py = (float) at.y;
    g.setColour (vol2Teal);
    g.setFont (mainFont (8.0f));
    g.drawText ("ZTR-1", juce::Rectangle<float> (px, py - 4.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
    g.setColour (vol2Paper);
    g.setFont (mainFont (25.0f));
    g.drawText (subtitle, juce::Rectangle<float> (px - 1.0f, py + 5.0f, 120.0f, 26.0f), juce::Justification::centredLeft, false);
}

juce::Rectangle<int> Vol2Skin::drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool emphasised)
{
    vol2Block (g, area.toFloat(), 8.0f, emphasised ? vol2Night : vol2Paper, 2.4f, 4.0f);

    const auto text = replaceTripleSpaces (title, "  ");
    const auto font = mainFont (8.0f);
    // The tab is measured with the replaced text and the same font that draws it, leaving 7 units
    // at each end. It is drawn after the block because it lies over the block's top edge.
    const auto tab = vol2TabArea (area, font.getStringWidthFloat (text) + 14.0f);
    g.setColour (vol2Coral);
    g.fillRoundedRectangle (tab, 6.5f);
    g.setColour (vol2Ink);
    g.drawRoundedRectangle (tab, 6.5f, 1.8f);
    g.setFont (font);
    g.drawText (text, tab, juce::Justification::centred, false);
    // The content area keeps 2 units free at the sides and bottom and 12 at the top: a 100 by 60
    // panel leaves 96 by 46. Panels too small for this get a size of 0, not a negative one.
    return { area.getX() + 2, area.getY() + 12, juce::jmax (0, area.getWidth() - 4), juce::jmax (0, area.getHeight() - 14) };
}

// Teal when lit and a faint paper dot when not: the label ink would vanish on the dark panel
// and the black ground.
void Vol2Skin::drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit)
{
    g.setColour (lit ? vol2Teal : vol2Paper.withAlpha ((juce::uint8) 0x40));
    g.fillEllipse (area.toFloat());
}

juce::Rectangle<float> Vol2Skin::screenInnerArea (juce::Rectangle<int> screen)
{
    const auto s = screen.toFloat();
    // Leaves 6 units at each side, 13 above and 7 below the inner area.
    return clampedRect (s.getX() + 6.0f, s.getY() + 13.0f, s.getWidth() - 12.0f, s.getHeight() - 20.0f);
}

void Vol2Skin::drawScreenBackground (juce::Graphics& g, juce::Rectangle<float> inner)
{
    g.setColour (vol2Ink);
    g.fillRoundedRectangle (inner, 7.0f);
}

void Vol2Skin::drawPadBody (juce::Graphics& g, juce::Rectangle<float> body, const PadLook& look)
{
    auto face = vol2PadFace (look);
    // An empty pad goes halfway to the dark colour, but a selected one keeps its full coral so
    // that the selection stays clear.
    if (look.empty && ! look.selected)
        face = face.interpolatedWith (vol2Night, 0.5f);
    const float thickness = look.hovered && ! look.selected ? 3.2f : 2.4f;
    const float w = body.getWidth(), h = body.getHeight();
    // The surface begins 1 unit left of and above the body and ends 3 beyond it, room for the
    // outline and the shadow. The leading 4.0 keeps these keys apart from the lights, which use
    // 5.0. The pad number needs no entry because it matters only through the face colour.
    surfaces.draw (g, body.getPosition() - juce::Point<float> (1.0f, 1.0f), { w + 4.0f, h + 4.0f },
                   { 4.0, (double) face.getARGB(), thickness }, [=] (juce::Graphics& sg)
    {
        vol2PadShape (sg, { 1.0f, 1.0f, w, h }, face, thickness);
    });
}

// The body has one unit of room on its left and top: a thicker outline moves inwards so that
// it stays inside the pad's view.
void vol2PadShape (juce::Graphics& g, juce::Rectangle<float> body, juce::Colour face, float thickness)
{
    g.setColour (vol2Ink);
    g.fillRoundedRectangle (body.translated (3.0f, 3.0f), 11.0f);
    g.setColour (face);
    g.fillRoundedRectangle (body, 11.0f);
    g.setColour (vol2Ink);
    // The inset cancels the extra thickness: 2.4 moves in by 0.2 and 3.2 by 0.6, so both outlines
    // end exactly 1 unit outside the body.
    g.drawRoundedRectangle (body.reduced (juce::jmax (0.0f, thickness / 2.0f - 1.0f)), 11.0f, thickness);
}

juce::Colour Vol2Skin::padTextColour (const PadLook&) { return vol2Ink; }
juce::Colour Vol2Skin::padLightColour (const PadLook&) { return vol2Paper; }

void Vol2Skin::drawButtonBody (juce::Graphics& g, juce::Rectangle<float> r, bool on, bool highlighted, bool down)
{
    const auto face = on ? vol2Teal : highlighted ? vol2Paper.darker (0.04f) : vol2Paper;
    // Gives up 2 units at the right and bottom so that the shadow stays within r.
    auto body = clampedRect (r.getX(), r.getY(), r.getWidth() - 2.0f, r.getHeight() - 2.0f);
    if (down)
        body = body.translated (1.5f, 1.5f);
    // A pressed body moves 1.5 and its shadow another 0.5, a total of 2, so the shadow stays where
    // it was and the button seems to sink into it.
    vol2Block (g, body, body.getHeight() / 2.0f, face, 1.8f, down ? 0.5f : 2.0f);
}

juce::Colour Vol2Skin::buttonTextColour (bool, bool enabled)
{
    return enabled ? vol2Ink : vol2Grey;
}

void Vol2Skin::drawKnob (juce::Graphics& g, juce::Point<float> centre, float r, float position)
{
    const float d = 2.0f * r, ox = centre.x - r, oy = centre.y - r;
    g.setColour (vol2Teal);
    g.fillEllipse (ox + 2.0f, oy + 2.0f, d, d);
    g.setColour (vol2Coral);
    g.fillEllipse (ox, oy, d, d);
    g.setColour (vol2Ink);
    g.drawEllipse (ox, oy, d, d, 2.0f);
    g.setColour (vol2Paper.withAlpha ((juce::uint8) 0xb2));
    g.fillEllipse (ox + 0.4f * r, oy + 0.3f * r, 0.55f * r, 0.3f * r);

    const float a = knobAngle (position);
    g.setColour (vol2Ink);
    // The angle runs clockwise from straight up, hence sine for x and minus cosine for y. The
    // pointer stops 3 units short of the rim.
    g.drawLine (centre.x, centre.y, centre.x + (r - 3.0f) * std::sin (a), centre.y - (r - 3.0f) * std::cos (a), 2.6f);
}

void Vol2Skin::drawCardBackground (juce::Graphics& g, juce::Rectangle<float> r, bool playing, bool hovered)
{
    vol2Block (g, r, 8.0f, playing ? vol2Teal : vol2Paper, hovered ? 3.0f : 2.2f, 3.0f);
}

juce::Colour Vol2Skin::cardTextColour (bool) { return vol2Ink; }

void Vol2Skin::drawLight (juce::Graphics& g, juce::Rectangle<float> r, char letter, bool on, juce::Colour, juce::Colour)
{
    const float w = r.getWidth(), h = r.getHeight();
    // The margin of 1 unit holds the outer half of the 1.2 outline. The two colour arguments are
    // ignored here, so the letter and the on state are enough for the key; a colour that starts to
    // matter has to be added to it.
    surfaces.draw (g, r.getPosition() - juce::Point<float> (1.0f, 1.0f), { w + 2.0f, h + 2.0f },
                   { 5.0, (double) letter, on ? 1.0 : 0.0 }, [=] (juce::Graphics& sg)
    {
        const juce::Rectangle<float> local (1.0f, 1.0f, w, h);
        sg.setColour (on ? vol2Coral : vol2Paper);
        sg.fillEllipse (local);
        sg.setColour (vol2Ink);
        sg.drawEllipse (local, 1.2f);
        sg.setFont (mainFont (6.0f));
        sg.drawText (juce::String::charToString ((juce::juce_wchar) letter), local, juce::Justification::centred, false);
    });
}
}
