/*
 * Paints a soft, raised look from two building blocks: beads, which are rounded shapes with a
 * shadow and a vertical gradient, and tiles, which are pictures scaled so that their visible face
 * covers a given rectangle. Vol5Skin draws the canvas, panels, screen, pads and cards; the
 * Vol5LookAndFeel it owns draws JUCE's buttons, menus and knobs. Scaled pictures, panels, buttons
 * and whole pads go through LayerCache objects under keys that describe their look, and
 * releaseCaches empties them together. The panels ignore emphasis, and labels therefore ignore it
 * too.
 */
#include "ui/skins/Vol5Skin.h"

#include "ui/skins/LayerCache.h"
#include "ui/skins/SkinHelpers.h"
#include "ui/skins/SkinLookAndFeel.h"

#include <BinaryData.h>

namespace ui
{
namespace
{
// Where a picture goes so that its visible face covers r.
juce::Rectangle<float> tileBounds (const juce::Image& image, juce::Rectangle<float> r)
{
    // An empty result tells drawCachedTile that there is nothing to cache.
    if (! image.isValid())
        return {};
    // The pictures carry a margin of 6 left, 10 right, 4 above and 16 below their face, so a
    // picture must be larger than 16 by 20. A 116 by 120 picture for a 50 by 50 rectangle at 0, 0
    // is scaled by 0.5 and placed at -3, -2 with a size of 58 by 60, which puts its face exactly
    // on the rectangle.
    auto iw = (float) image.getWidth(), ih = (float) image.getHeight();
    auto sx = r.getWidth() / (iw - 16.0f), sy = r.getHeight() / (ih - 20.0f);
    return { r.getX() - 6.0f * sx, r.getY() - 4.0f * sy, iw * sx, ih * sy };
}
}

namespace vol5
{
juce::Font font (float height) { return makeFont ("Arial Rounded MT Bold", height, "Regular"); }

// Returns an index into Vol5Skin's pads, or -1 for an empty pad. Each row of four pads has its own
// group of three pictures, and the rows repeat every 16 pads.
int padFace (const PadLook& look)
{
    if (look.empty)
        return -1;
    // Pad 6 gives 5 / 4, so group 1, and pad 23 gives 6 / 4, also group 1.
    auto group = ((look.number - 1) % 16) / 4;
    // Lit wins over silenced, so a silenced pad still lights up. Pad 6 has index 3 at rest, 4 when
    // lit and 5 when silenced.
    auto state = look.lit ? 1 : look.silenced ? 2 : 0;
    // The limit keeps the index within the twelve pictures even for a negative pad number, where
    // the remainder is negative too.
    return juce::jlimit (0, 3, group) * 3 + state;
}

// Depth moves just the shadow, by 0.6 of its value: 2.5 puts it 1.5 lower and 1 puts it 0.6 lower.
// A caller that caches a bead needs that much room below it.
void drawBead (juce::Graphics& g, juce::Rectangle<float> r, float cornerSize, juce::Colour c, float depth)
{
    g.setColour (taupe.withAlpha ((juce::uint8) 0x40));
    g.fillRoundedRectangle (r.translated (0.0f, 0.6f * depth), cornerSize);
    // Both ends of the gradient share one x, so it runs straight down, from lighter at the top to
    // slightly darker at the bottom.
    g.setGradientFill (juce::ColourGradient (c.brighter (0.2f), r.getX(), r.getY(),
                                             c.darker (0.06f), r.getX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, cornerSize);
}

// Changes the opacity and the resampling quality of g even when the image is invalid, so set a
// colour again before drawing anything else.
void drawTile (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> r)
{
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    if (! image.isValid())
        return;
    // Stretching is right here because tileBounds has already scaled width and height separately
    // to make the face fit.
    g.drawImage (image, tileBounds (image, r), juce::RectanglePlacement::stretchToFit);
}
}

namespace
{
using namespace vol5;

// Pictures are shared through JUCE's image cache, and undecodable data gives an invalid image,
// which tileBounds and drawTile accept.
juce::Image loadImage (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }


// With alwaysLit the bead is there in both states and turns from cream to amber when on. Without
// it, on is a cream bead and off is just a pale letter. The screen uses the first form and the
// pads the second.
void drawLight (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, bool alwaysLit)
{
    auto area = r.toFloat();
    if (on || alwaysLit)
        drawBead (g, area, area.getWidth() / 2.0f, on && alwaysLit ? amber : cream, 1.0f);
    g.setColour (on || alwaysLit ? ink : ink.withAlpha ((juce::uint8) 0x8c));
    g.setFont (font (6.5f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) letter), area, juce::Justification::centred, false);
}

// A thin line through the middle is drawn first, so the waveform lies over it: in a rectangle 20
// high at 0 it covers 9.6 to 10.4.
void drawWave (juce::Graphics& g, const std::vector<float>& peaks, juce::Rectangle<float> r, float position, juce::Colour c)
{
    g.setColour (c.withAlpha ((juce::uint8) 0xd9));
    g.fillRect (juce::Rectangle<float> (r.getX(), r.getY() + r.getHeight() / 2.0f - 0.4f, r.getWidth(), 0.8f));
    drawWaveform (g, peaks, r, position, c.withAlpha ((juce::uint8) 0xd9), c.withAlpha ((juce::uint8) 0x4c));
}

// Pad 7 is written "07" and pad 16 "16".
juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }

// A picture scaled down to its face rectangle, through the cache: scaling a picture with high
// quality on every paint costs more than a whole frame may.
void drawCachedTile (LayerCache& layers, juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> r,
                     const juce::String& key)
{
    // The layer covers the whole picture with its margin, not just r, or the parts around the face
    // would be cut off.
    auto bounds = tileBounds (image, r);
    // Bounds are empty for an invalid image or a rectangle without size; these skip the cache, so
    // no empty layer is asked for.
    if (bounds.isEmpty())
        return drawTile (g, image, r);
    layers.draw (g, bounds, key, [&] (juce::Graphics& layer) { drawTile (layer, image, r); });
}

// Colours JUCE's menus, alert windows, editors and tooltips, and draws buttons as beads and
// sliders as a knob picture with a moving bead. Buttons in alert windows fall back to the stock V4
// drawing.
class Vol5LookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    Vol5LookAndFeel()
        : knob (loadImage (BinaryData::vol53dknob_png, BinaryData::vol53dknob_pngSize))
    {
        setColour (juce::PopupMenu::backgroundColourId, cream);
        setColour (juce::PopupMenu::textColourId, ink);
        setColour (juce::PopupMenu::headerTextColourId, caramel);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, amber);
        setColour (juce::PopupMenu::highlightedTextColourId, ink);
        setColour (juce::AlertWindow::backgroundColourId, cream);
        setColour (juce::AlertWindow::textColourId, ink);
        setColour (juce::AlertWindow::outlineColourId, caramel);
        // The stock drawing in alert windows uses these two; drawButtonBackground and
        // drawButtonText choose amber, cream and ink themselves.
        setColour (juce::TextButton::buttonColourId, cream);
        setColour (juce::TextButton::textColourOffId, ink);
        setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
        setColour (juce::TextEditor::textColourId, ink);
        setColour (juce::TextEditor::outlineColourId, caramel);
        setColour (juce::TextEditor::focusedOutlineColourId, amber);
        setColour (juce::TextEditor::highlightColourId, amber.withAlpha ((juce::uint8) 0x66));
        setColour (juce::CaretComponent::caretColourId, ink);
        setColour (juce::TooltipWindow::backgroundColourId, cream);
        setColour (juce::TooltipWindow::textColourId, ink);
        setColour (juce::TooltipWindow::outlineColourId, caramel);
    }

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override
    {
        if (isInsideAlertWindow (button))
            return LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);

        // The body leaves room for its shadow below: a button of 60 by 24 has a body of 58 by
        // 20.5.
        auto bw = (float) juce::jmax (0, button.getWidth() - 2);
        auto bh = bodyHeight (button);
        auto on = button.getToggleState();
        // On wins over hovered. Being pressed does not change the colour, but shows in the
        // position and the depth.
        auto colour = on ? amber : highlighted ? cream.brighter (0.3f) : cream;
        // Through the cache: a gradient fill costs several times a copy, and buttons repaint often.
        const juce::Rectangle<float> body (1.0f, top (down), bw, bh);
        // A raised button has depth 2.5; one that is pressed or on sits flatter at 1. In a button
        // 24 high the raised shadow ends at 23, just inside it.
        const auto depth = down || on ? 1.0f : 2.5f;
        // The shadow reaches 0.6 of the depth, so depth + 1 below the body is room enough. Colour
        // and depth are in the key, while the body's place and size come with the rectangle.
        layers.draw (g, body.expanded (1.0f).withBottom (body.getBottom() + depth + 1.0f),
                     "button " + colour.toString() + " " + juce::String (depth),
                     [&] (juce::Graphics& layer) { drawBead (layer, body, bh / 2.0f, colour, depth); });

        // The key above does not mention dropdowns, so the chevron must stay outside the layer;
        // otherwise plain buttons could be given one.
        if (isDropdownButton (button))
        {
            // With bw 58 the chevron runs from 47 to 53, at half the height of the body.
            auto cx = bw - 11.0f, cy = bh / 2.0f - 0.5f;
            juce::Path chevron;
            chevron.startNewSubPath (cx, cy);
            chevron.lineTo (cx + 3.0f, cy + 3.0f);
            chevron.lineTo (cx + 6.0f, cy);
            g.setColour (ink);
            g.strokePath (chevron, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override
    {
        if (isInsideAlertWindow (button))
            return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);

        // Width, height and top have to be worked out as in drawButtonBackground; using top (down)
        // makes the text sink with the pressed body.
        auto bw = (float) juce::jmax (0, button.getWidth() - 2);
        auto bh = bodyHeight (button);
        g.setFont (font (7.5f));
        g.setColour (button.isEnabled() ? ink : ink.withAlpha ((juce::uint8) 0x59));
        // The text of a dropdown ends at bw - 14, leaving 3 before the chevron: with bw 58 it
        // covers 10 to 44 and is shortened with an ellipsis if it is longer.
        if (isDropdownButton (button))
            g.drawText (button.getButtonText(), juce::Rectangle<float> (10.0f, top (down), juce::jmax (0.0f, juce::jmax (0.0f, bw - 9.0f) - 15.0f), bh),
                        juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), juce::Rectangle<float> (1.0f, top (down), bw, bh), juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return font (14.0f); }

    // The knob itself never turns, so one cached picture per size serves all positions, and just
    // the small bead is drawn anew. The slider's own start and end angles are ignored.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float position, float, float,
                           juce::Slider&) override
    {
        auto cx = (float) x + (float) w / 2.0f, cy = (float) y + (float) h / 2.0f;
        // In a 40 by 40 slider the face has radius 18; the picture's margin reaches beyond it.
        auto r = (float) juce::jmin (w, h) / 2.0f - 2.0f;
        drawCachedTile (layers, g, knob, { cx - r, cy - r, 2.0f * r, 2.0f * r }, "knob");

        // The pointer turns about the centre of the knob picture's face.
        auto a = position * 4.8f - 2.4f, d = r - 5.0f;
        // The bead is 5.5 wide, so 2.75 is taken off to centre it. Its circle lies 0.1 of r above
        // the slider's centre and has radius r - 5: with r 18 and position 0.5 the angle is 0 and
        // the bead sits 14.8 above the centre. The ends lie at 2.4 radians to either side.
        drawBead (g, { cx + std::sin (a) * d - 2.75f, cy - 0.1f * r - std::cos (a) * d - 2.75f, 5.5f, 5.5f },
                  2.75f, cream, 1.0f);
    }

    // The buttons' and the knob's layers, released with the skin's own.
    void releaseCaches() { layers.clear(); }
    // Counted into the skin's total, so it must cover the same caches as releaseCaches.
    size_t cachedLayers() const { return layers.size(); }

private:
    // The height less 3.5, clamped at 0: 24 gives 20.5. The background and the text share it so
    // that they stay aligned.
    static float bodyHeight (const juce::Button& b) { return juce::jmax (0.0f, (float) juce::jmax (0, b.getHeight() - 2) - 1.5f); }
    // A pressed button moves down by 1, which together with its smaller depth makes it look pushed
    // in.
    static float top (bool down) { return down ? 2.0f : 1.0f; }

    juce::Image knob;
    LayerCache layers { 32, 4u << 20 };
};

// Owns the pictures, the caches and the look-and-feel. Tiles and panels are kept in layers and
// finished pads in padLayers, whose drawing takes its tiles from layers.
class Vol5Skin : public Skin
{
public:
    // The twelve pad pictures must stay in groups of three, in the order rest, lit, faded, because
    // padFace works out their index as group * 3 + state.
    Vol5Skin()
        : title (loadImage (BinaryData::vol5title_png, BinaryData::vol5title_pngSize)),
          pads { loadImage (BinaryData::vol53dpadorangerest_png, BinaryData::vol53dpadorangerest_pngSize),
                 loadImage (BinaryData::vol53dpadorangelit_png, BinaryData::vol53dpadorangelit_pngSize),
                 loadImage (BinaryData::vol53dpadorangefaded_png, BinaryData::vol53dpadorangefaded_pngSize),
                 loadImage (BinaryData::vol53dpadbluerest_png, BinaryData::vol53dpadbluerest_pngSize),
                 loadImage (BinaryData::vol53dpadbluelit_png, BinaryData::vol53dpadbluelit_pngSize),
                 loadImage (BinaryData::vol53dpadbluefaded_png, BinaryData::vol53dpadbluefaded_pngSize),
                 loadImage (BinaryData::vol53dpadmintrest_png, BinaryData::vol53dpadmintrest_pngSize),
                 loadImage (BinaryData::vol53dpadmintlit_png, BinaryData::vol53dpadmintlit_pngSize),
                 loadImage (BinaryData::vol53dpadmintfaded_png, BinaryData::vol53dpadmintfaded_pngSize),
                 loadImage (BinaryData::vol53dpadlimerest_png, BinaryData::vol53dpadlimerest_pngSize),
                 loadImage (BinaryData::vol53dpadlimelit_png, BinaryData::vol53dpadlimelit_pngSize),
                 loadImage (BinaryData::vol53dpadlimefaded_png, BinaryData::vol53dpadlimefaded_pngSize) },
          blank (loadImage (BinaryData::vol53dpadblank_png, BinaryData::vol53dpadblank_pngSize)),
          screen (loadImage (BinaryData::vol53dscreen_png, BinaryData::vol53dscreen_pngSize)),
          logo (loadImage (BinaryData::vol53dlogo_png, BinaryData::vol53dlogo_pngSize))
    {
    }

    // The components that use this must let go of it before the skin is destroyed, since it is a
    // member.
    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // The gradient runs from 0 to the height of area, so area is expected to start at the top
        // of the canvas.
        fillVerticalGradient (g, area.toFloat(), juce::ColourGradient (juce::Colour (0xfff2e7d2), 0.0f, 0.0f,
                                                                       juce::Colour (0xffefe2c8), 0.0f, (float) area.getHeight(), false));
    }

    void drawLogo (juce::Graphics& g, juce::Rectangle<int> box) override
    {
        // The logo's area is the box grown by 14 at the sides and 12 above and below: a 40 by 40
        // box at 20, 20 becomes 68 by 64 at 6, 8.
        juce::Rectangle<float> area ((float) box.getX() - 14.0f, (float) box.getY() - 12.0f,
                                     (float) juce::jmax (0, box.getWidth() + 28), (float) juce::jmax (0, box.getHeight() + 24));
        layers.draw (g, area, "logo", [&] (juce::Graphics& layer) { drawImageCentred (layer, logo, area); });
    }

    // This skin names its pack itself; the subtitle is not used.
    void drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String&) override
    {
        auto px = (float) at.x, py = (float) at.y;
        g.setColour (grey);
        g.setFont (font (7.0f));
        g.drawText ("ZTR-1", juce::Rectangle<float> (px + 5.0f, py - 12.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
        juce::Rectangle<float> wordmark (px + 4.0f, py - 1.0f, 104.0f, 14.0f);
        layers.draw (g, wordmark, "title", [&] (juce::Graphics& layer) { drawImageCentred (layer, title, wordmark); });
        g.setColour (amber);
        g.setFont (font (9.5f));
        g.drawText ("VOLUME 5", juce::Rectangle<float> (px + 5.0f, py + 16.0f, 110.0f, 11.0f), juce::Justification::centredLeft, false);
    }

    // Returns the area for the panel's content, below the title row and 1 inside the other edges:
    // a 200 by 100 panel at 10, 20 gives 198 by 84 at 11, 35. The parameter is called panelTitle
    // because title is the picture member.
    juce::Rectangle<int> drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& panelTitle, bool) override
    {
        auto r = area.toFloat();
        juce::Path outline;
        outline.addRoundedRectangle (r, 14.0f);

        // The panel with its soft shadow (radius 18, 6 lower; it fades out within 10 of the sides,
        // 6 above and 17 below) is rendered once per size; each paint copies only its rim and fills
        // the middle with bands, which cost a fraction of a copy.
        const juce::ColourGradient body (cream.brighter (0.2f), r.getX(), r.getY(), cream.darker (0.06f), r.getX(), r.getBottom(), false);
        // The cross formed by the two leaves out the rim of 2 and the corners, whose 14 must
        // follow the radius of the outline.
        const auto wide = r.reduced (2.0f, 14.0f), tall = r.reduced (14.0f, 2.0f);
        // The margins are 1 more than the shadow's reach on each side and must grow with its
        // radius or offset, or the shadow would be cut off.
        layers.draw (g, r.expanded (11.0f).withTop (r.getY() - 7.0f).withBottom (r.getBottom() + 18.0f), "panel " + area.toString(),
                     [&] (juce::Graphics& layer)
                     {
                         juce::DropShadow (taupe.withAlpha ((juce::uint8) 0x4c), 18, { 0, 6 }).drawForPath (layer, outline);
                         layer.setGradientFill (body);
                         layer.fillPath (outline);
                     },
                     wide, tall);
        // The middle is filled from the same gradient, which is tied to the panel's top and bottom
        // rather than to each part, so it meets the rim without a step.
        fillCross (g, wide, tall, [&] (juce::Rectangle<float> part) { fillVerticalGradient (g, part, body); });
        g.setColour (caramel);
        g.setFont (font (8.5f));
        g.drawText (panelTitle, juce::Rectangle<float> (r.getX() + 12.0f, r.getY() + 3.0f, juce::jmax (0.0f, r.getWidth() - 24.0f), 11.0f),
                    juce::Justification::centredLeft, false);
        return { area.getX() + 1, area.getY() + 15, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 16) };
    }

    // Given lines of text replace everything else on the glass; otherwise the name, the waveform,
    // the lights and the status are drawn. An area of 200 by 120 has a glass of 184 by 100 at 8,
    // 14.
    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look) override
    {
        auto x = (float) area.getX(), y = (float) area.getY();
        auto gw = (float) juce::jmax (0, area.getWidth() - 16);
        auto gh = (float) glassHeight (area);
        drawCachedTile (layers, g, screen, { x + 8.0f, y + 14.0f, gw, gh }, "screen");

        auto tx = x + 18.0f, ty = y + 20.0f, tw = juce::jmax (0.0f, gw - 20.0f);
        if (! look.lines.isEmpty())
        {
            g.setFont (font (7.5f));
            for (int k = 0; k < look.lines.size(); ++k)
            {
                g.setColour (k == 0 ? ink : ink.withAlpha ((juce::uint8) 0xa6));
                g.drawText (look.lines[k], juce::Rectangle<float> (tx, ty + 11.0f * (float) k, tw, 10.0f),
                            juce::Justification::centredLeft, false);
            }
            // Leaving here keeps the lights and the status from being drawn over the lines.
            return;
        }

        // The lower tenth of the glass is left out of the text area, as is a border of 12 in
        // total: a glass 100 high gives 78.
        auto th = juce::jmax (0.0f, juce::jmax (0.0f, gh - 0.1f * gh) - 12.0f);
        juce::Rectangle<float> text (tx, ty, tw, th);
        if (look.name.isEmpty())
        {
            drawFittedText (g, look.fileMissing ? "FILE MISSING" : "NO SOUND", text, "Arial Rounded MT Bold", "Regular",
                            13.0f, 13.0f, ink.withAlpha ((juce::uint8) 0x80));
        }
        else
        {
            drawFittedText (g, look.name.toUpperCase(), text, "Arial Rounded MT Bold", "Regular", 13.0f, 8.0f, ink);
            // The waveform begins 20 below the name's top and stops 14 above the end of the text
            // area, which keeps it clear of the status row. With th 78 it is 44 high.
            drawWave (g, look.waveform, { tx, ty + 20.0f, tw, juce::jmax (0.0f, juce::jmax (0.0f, th - 20.0f) - 14.0f) },
                      look.position, graphite);
        }

        // Light values index this array, so it must list the states in the order of the enum.
        const bool on[] { look.locked, look.muted, look.soloed };
        for (auto light : allLights)
            drawLight (g, screenLightBounds (area, light), lightLetter (light)[0], on[(int) light], true);

        // A missing file is reported in place of the message, including when the name is known and
        // shown above.
        auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
        if (status.isNotEmpty())
        {
            g.setFont (font (6.5f));
            g.setColour (ink.withAlpha ((juce::uint8) 0xb2));
            g.drawText (status, juce::Rectangle<float> (tx, ty + th - 9.0f, tw, 9.0f), juce::Justification::centredRight, false);
        }
    }

    // The lights are 11 wide and 13 apart. In a 200 by 120 area at 0, 0 they start at x 18, 31 and
    // 44, with y 97; drawScreen paints them at these same bounds.
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getX() + 18 + 13 * (int) light, area.getY() + glassHeight (area) - 3, 11, 11 };
    }

    // A whole pad is one cached layer per look: a bank's pads mostly repaint unchanged.
    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        // The waveform is part of this layer, so the key must change with the sound as well as
        // with the pad's state, number and note name. Anything else read from look below needs to
        // be in the key too.
        padLayers.draw (g, area.toFloat().expanded (2.0f), padLayerKey (look), [&] (juce::Graphics& layer)
        {
            auto x = (float) area.getX(), y = (float) area.getY();
            auto bw = bodyWidth (area), bh = bodyHeight (area), fh = faceHeight (area);
            // A lit pad sinks by 0.8 and a hovered one rises by 0.6 unless it is selected; lit
            // wins if both apply. The face and the texts are laid out from b and move along.
            auto dy = look.lit ? 0.8f : look.hovered && ! look.selected ? -0.6f : 0.0f;
            juce::Rectangle<float> b (x + 0.5f, y + 0.5f + dy, bw, bh);

            auto face = padFace (look);
            // The test for a negative index keeps pads from being read at -1. The face's key has
            // no pad number, so pads that show the same picture at the same size can share the
            // scaled copy.
            drawCachedTile (layers, layer, face < 0 ? blank : pads[face], b, "face " + juce::String (face));

            // The waveform lies between the number and the bottom row: a face 54 high leaves it
            // 16. An empty pad has none, and the position -1 stands for no playback on a pad.
            if (! look.empty)
                drawWave (layer, look.waveform, { b.getX() + 6.0f, b.getY() + 23.0f, juce::jmax (0.0f, bw - 12.0f),
                                                  juce::jmax (0.0f, juce::jmax (0.0f, fh - 23.0f) - 15.0f) }, -1.0f, graphite);

            // This bead is the background of the selected pad's number, so it has to be drawn
            // before the number, which is then centred on it.
            if (look.selected)
                drawBead (layer, { b.getX() + 4.0f, b.getY() + 4.0f, 24.0f, 17.0f }, 8.5f, cream, 1.5f);

            layer.setColour (look.empty ? ink.withAlpha ((juce::uint8) 0x59) : ink);
            layer.setFont (font (15.0f));
            if (look.selected)
                layer.drawText (twoDigits (look.number), juce::Rectangle<float> (b.getX() + 4.0f, b.getY() + 4.0f, 24.0f, 18.0f),
                                juce::Justification::centred, false);
            else
                layer.drawText (twoDigits (look.number), juce::Rectangle<float> (b.getX() + 7.0f, b.getY() + 4.0f, 40.0f, 18.0f),
                                juce::Justification::centredLeft, false);

            layer.setColour (ink.withAlpha ((juce::uint8) 0xa6));
            layer.setFont (font (6.5f));
            // The note name hangs from the face height, not the body height, so it stays above the
            // lower edge of the tile.
            layer.drawText (look.noteName, juce::Rectangle<float> (b.getX() + 7.0f, b.getY() + fh - 13.0f, 30.0f, 10.0f),
                            juce::Justification::centredLeft, false);

            // Here the lights are not always lit, so a light that is off shows just its pale
            // letter.
            const bool on[] { look.locked, look.muted, look.soloed };
            for (auto light : allLights)
                drawLight (layer, padLightBounds (area, light), lightLetter (light)[0], on[(int) light], false);
        });
    }

    // The lights do not move with the pad's lit and hovered offsets.
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> area, Light light) override
    {
        // The parts are rounded before they are added, so the lights land on whole pixels. The
        // last one ends 7 before the body's right edge: with a body 78 wide they start 42, 52 and
        // 62 from its left.
        auto lx = juce::roundToInt ((float) area.getX() + 0.5f) + juce::roundToInt (bodyWidth (area)) - 36;
        auto ly = juce::roundToInt ((float) area.getY() + 0.5f) + juce::roundToInt (faceHeight (area)) - 12;
        return { lx + 10 * (int) light, ly, 9, 9 };
    }

    // The last parameter is ignored because this skin's panels look the same with and without
    // emphasis.
    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                    bool secondary, bool) override
    {
        g.setColour (secondary ? grey : ink);
        g.setFont (font (7.5f));
        // The text box is 2 taller at the top and at the bottom than the area, so 10 becomes 14.
        // Only a unit after a space is changed, as in "3 DB" to "3 dB".
        g.drawText (text.replace (" DB", " dB"), juce::Rectangle<int> (area.getX(), area.getY() - 2, juce::jmax (0, area.getWidth()),
                                                                      juce::jmax (0, area.getHeight() + 4)),
                    justification, false);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look) override
    {
        auto r = area.toFloat();
        // Hovering lifts the card by deepening its shadow from 1.5 to 2.4, whether or not it is
        // playing.
        drawBead (g, r, 10.0f, look.playing ? amber : cream, look.hovered ? 4.0f : 2.5f);
        // The rectangle returned by drawCardCover is where the texts go; the width is clamped so
        // that a narrow card cannot make it negative.
        auto text = drawCardCover (g, look, r, 5.0f, taupe.withAlpha ((juce::uint8) 0x66), ! look.installed);
        auto tx = text.getX() + 6.0f, ty = text.getY() + 7.0f, tw = juce::jmax (0.0f, text.getWidth() - 12.0f);

        g.setColour (look.playing ? ink : caramel);
        g.setFont (font (14.0f));
        g.drawText (look.title, juce::Rectangle<float> (tx, ty, tw, 17.0f), juce::Justification::centredLeft, false);
        g.setColour (ink.withAlpha ((juce::uint8) 0xb2));
        g.setFont (font (7.0f));
        g.drawText (packCardCaption (look), juce::Rectangle<float> (tx, ty + 19.0f, tw, 10.0f), juce::Justification::centredLeft, false);
        if (look.playing)
            g.drawText ("PLAYING", juce::Rectangle<float> (tx, ty + 29.0f, tw, 10.0f), juce::Justification::centredLeft, false);
    }

    void drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit) override
    {
        auto r = area.toFloat();
        // Half the width as the corner size makes a square area a round bead.
        drawBead (g, r, r.getWidth() / 2.0f, lit ? amber : cream, 1.0f);
    }

    // All three caches go together; the pictures stay loaded, so later paints can fill the caches
    // again.
    void releaseCaches() override { layers.clear(); padLayers.clear(); lookAndFeel.releaseCaches(); }
    size_t cachedLayers() const override { return layers.size() + padLayers.size() + lookAndFeel.cachedLayers(); }

private:
    // The height less 20, never below 0: 120 gives 100. The glass and the lights on it both depend
    // on it.
    static int glassHeight (juce::Rectangle<int> area) { return juce::jmax (0, juce::jmax (0, area.getHeight() - 12) - 8); }
    // The body is 2 narrower than its pad and, below, 3 lower, which leaves room around it: a pad
    // of 80 by 63 has a body of 78 by 60.
    static float bodyWidth (juce::Rectangle<int> area) { return (float) juce::jmax (0, juce::jmax (0, area.getWidth() - 1) - 1); }
    static float bodyHeight (juce::Rectangle<int> area) { return (float) juce::jmax (0, juce::jmax (0, area.getHeight() - 1) - 2); }
    // The face is the upper nine tenths of the body, 54 of 60; the note name and the lights are
    // placed against its lower edge.
    static float faceHeight (juce::Rectangle<int> area)
    {
        auto bh = bodyHeight (area);
        return juce::jmax (0.0f, bh - 0.1f * bh);
    }

    Vol5LookAndFeel lookAndFeel;
    juce::Image title;
    juce::Image pads[12];
    juce::Image blank, screen, logo;
    // The two caches are separate because drawing a pad layer also draws from layers.
    LayerCache layers, padLayers { 40 };
};
}

// Vol5Skin is visible just in this file, so others get it from here as a Skin that they own.
std::unique_ptr<Skin> makeVol5Skin() { return std::make_unique<Vol5Skin>(); }
}
