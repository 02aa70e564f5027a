/*
 * Paints a sunset look for the canvas: Vol4Skin draws the background, panels, screen, pads and
 * cards, and the Vol4LookAndFeel it owns draws the buttons, menus and knobs that JUCE asks for.
 * Costly shapes and pictures are rendered into a LayerCache under a key that spells out their
 * look, and later paints copy the layer. There are three such caches, for general layers, for
 * whole pads and for buttons, and releaseCaches empties them together. Drawing code uses canvas
 * coordinates inside a layer too. The background has to be painted before the panels, and the
 * overlay after them.
 */
#include "ui/skins/Vol4Skin.h"

#include "ui/skins/LayerCache.h"
#include "ui/skins/SkinHelpers.h"
#include "ui/skins/SkinLookAndFeel.h"

#include <BinaryData.h>

namespace ui
{
namespace vol4
{
// The red flower left of UNDO; the drum machine between the DRIVE knob and the PADS panel, so
// the open shelf leaves it whole; the blue flower right of the last pad.
const Picture pictures[3] {
    { "flower red", { -2.0f, 322.0f, 29.0f, 33.0f } },
    { "drum machine", { 210.0f, 322.0f, 42.0f, 34.0f } },
    { "flower blue", { 552.0f, 325.0f, 28.0f, 30.0f } },
};

// The font's height is in pixels of the canvas, and the callers in this file ask for 5.5 to 14.
juce::Font font (float height) { return makeFont ("Avenir Next", height, "Demi Bold"); }
juce::Font roundFont (float height) { return makeFont ("Arial Rounded MT Bold", height, "Regular"); }

// The shadow is painted as a full plate 2 lower, so the face must follow it and leave just a strip
// showing below. The outline is centred on the edge of r and reaches half its thickness outside,
// which callers that cache the plate must leave room for.
void drawPlate (juce::Graphics& g, juce::Rectangle<float> r, float cornerSize, juce::Colour face,
                float outlineThickness)
{
    // The cast picks the 0 to 255 overload of withAlpha; a bare int would be ambiguous with the
    // float one. 0x2e is 46 of 255, about 18 percent.
    g.setColour (brown.withAlpha ((juce::uint8) 0x2e));
    g.fillRoundedRectangle (r.translated (0.0f, 2.0f), cornerSize);
    g.setColour (face);
    g.fillRoundedRectangle (r, cornerSize);
    g.setColour (brown.withAlpha ((juce::uint8) 0xd9));
    g.drawRoundedRectangle (r, cornerSize, outlineThickness);
}

// An unlit light is a ring with its letter in ink. A lit one is a disc of ink with the letter in
// onText, so passing the colour of the ground as onText makes the letter look cut out.
void drawLight (juce::Graphics& g, juce::Rectangle<int> r, char letter, bool on, juce::Colour ink,
                juce::Colour onText)
{
    auto area = r.toFloat();
    if (on)
    {
        g.setColour (ink);
        g.fillEllipse (area);
    }
    g.setColour (on ? ink : ink.withAlpha ((juce::uint8) 0xcc));
    g.drawEllipse (area, 0.9f);
    g.setColour (on ? onText : ink);
    g.setFont (font (5.5f));
    g.drawText (juce::String::charToString ((juce::juce_wchar) letter), area, juce::Justification::centred, false);
}
}

namespace
{
using namespace vol4;

// The image comes from JUCE's shared cache, so making the skin again can reuse decoded pictures.
// Data that cannot be decoded gives an invalid image, which drawBackground tests for.
juce::Image loadImage (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }


// Gives JUCE's own widgets the colours of this skin and replaces the drawing of buttons and rotary
// sliders. Buttons inside an alert window keep the stock V4 drawing, coloured by the ids set in
// the constructor.
class Vol4LookAndFeel : public SkinLookAndFeel<juce::LookAndFeel_V4>
{
public:
    Vol4LookAndFeel()
    {
        setColour (juce::PopupMenu::backgroundColourId, cream);
        setColour (juce::PopupMenu::textColourId, brown);
        setColour (juce::PopupMenu::headerTextColourId, coral);
        setColour (juce::PopupMenu::highlightedBackgroundColourId, gold);
        setColour (juce::PopupMenu::highlightedTextColourId, brown);
        setColour (juce::AlertWindow::backgroundColourId, cream);
        setColour (juce::AlertWindow::textColourId, brown);
        setColour (juce::AlertWindow::outlineColourId, brown);
        // The two TextButton colours matter where the stock drawing still runs, in alert windows;
        // the overrides below pick their own colours elsewhere.
        setColour (juce::TextButton::buttonColourId, cream);
        setColour (juce::TextButton::textColourOffId, brown);
        setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xffffffff));
        setColour (juce::TextEditor::textColourId, brown);
        setColour (juce::TextEditor::outlineColourId, brown);
        setColour (juce::TextEditor::focusedOutlineColourId, coral);
        setColour (juce::TextEditor::highlightColourId, gold.withAlpha ((juce::uint8) 0x66));
        setColour (juce::CaretComponent::caretColourId, brown);
        setColour (juce::TooltipWindow::backgroundColourId, cream);
        setColour (juce::TooltipWindow::textColourId, brown);
        setColour (juce::TooltipWindow::outlineColourId, brown);
    }

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& background,
                               bool highlighted, bool down) override
    {
        if (isInsideAlertWindow (button))
            return LookAndFeel_V4::drawButtonBackground (g, button, background, highlighted, down);

        // The body is inset by 1 on each side, so a 60 by 20 button has a 58 by 18 body with ends
        // of radius 9. The clamp keeps a button narrower than 2 from giving a negative size.
        auto bw = (float) juce::jmax (0, button.getWidth() - 2);
        auto bh = (float) juce::jmax (0, button.getHeight() - 2);
        juce::Rectangle<float> body (1.0f, 1.0f, bw, bh);

        // Pressed wins over toggled on, and toggled on wins over hovered; a hovered button that is
        // on still shows its hover through the thicker outline.
        auto fill = down ? gold.brighter (0.2f)
                  : button.getToggleState() ? gold
                  : highlighted ? cream.brighter (0.4f)
                  : cream;
        // Through the cache: stroking the outline costs more than copying the pill.
        const auto outline = highlighted ? 1.4f : 1.0f;
        // The margin of 1 holds the half of the outline that falls outside the body, 0.7 at most.
        // The key must name whatever changes the picture apart from its rectangle, here the fill
        // and the outline.
        layers.draw (g, body.expanded (1.0f), "button " + fill.toString() + " " + juce::String (outline),
                     [&] (juce::Graphics& layer)
                     {
                         layer.setColour (fill);
                         layer.fillRoundedRectangle (body, bh / 2.0f);
                         layer.setColour (brown);
                         layer.drawRoundedRectangle (body, bh / 2.0f, outline);
                     });

        // The chevron is stroked straight onto g because the key above does not tell a dropdown
        // from a plain button. Inside the layer it would turn up on plain buttons of the same
        // look.
        if (isDropdownButton (button))
        {
            // The chevron is 6 wide and 3 deep and ends 5 before bw: with bw 58 it runs from 47 to
            // 53.
            auto cx = bw - 11.0f, cy = bh / 2.0f - 0.5f;
            juce::Path chevron;
            chevron.startNewSubPath (cx, cy);
            chevron.lineTo (cx + 3.0f, cy + 3.0f);
            chevron.lineTo (cx + 6.0f, cy);
            g.setColour (brown);
            g.strokePath (chevron, juce::PathStrokeType (1.2f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool highlighted, bool down) override
    {
        if (isInsideAlertWindow (button))
            return LookAndFeel_V4::drawButtonText (g, button, highlighted, down);

        // These sizes must match the ones in drawButtonBackground, or the text would sit off the
        // pill.
        auto bw = (float) juce::jmax (0, button.getWidth() - 2);
        auto bh = (float) juce::jmax (0, button.getHeight() - 2);
        g.setFont (font (7.5f));
        g.setColour (button.isEnabled() ? brown : brown.withAlpha ((juce::uint8) 0x66));
        // A dropdown's text runs from 10 to bw - 14, which is 3 short of the chevron: with bw 58
        // it is 34 wide and ends at 44. It is shortened with an ellipsis, while a plain button's
        // text is centred and cut off.
        if (isDropdownButton (button))
            g.drawText (button.getButtonText(), juce::Rectangle<float> (10.0f, 1.0f, juce::jmax (0.0f, juce::jmax (0.0f, bw - 9.0f) - 15.0f), bh),
                        juce::Justification::centredLeft, true);
        else
            g.drawText (button.getButtonText(), juce::Rectangle<float> (1.0f, 1.0f, bw, bh), juce::Justification::centred, false);
    }

    juce::Font getPopupMenuFont() override { return font (14.0f); }

    // A daisy whose centre carries the pointer; the slider's own angles are not used.
    void drawRotarySlider (juce::Graphics& g, int x, int y, int w, int h, float position, float, float,
                           juce::Slider&) override
    {
        // The radius leaves 5 around the disc for the petals, which reach r + 4: a 40 by 40 slider
        // has a disc of radius 15 and petals from 16.5 to 19.
        auto cx = (float) x + (float) w / 2.0f, cy = (float) y + (float) h / 2.0f;
        auto r = (float) juce::jmin (w, h) / 2.0f - 5.0f;

        g.setColour (coral);
        for (int i = 0; i < 10; ++i)
        {
            // Angles count clockwise from straight up, hence sine for x and minus cosine for y.
            // Ten petals stand 36 degrees apart.
            auto a = (float) i * juce::MathConstants<float>::twoPi / 10.0f;
            g.drawLine (cx + std::sin (a) * (r + 1.5f), cy - std::cos (a) * (r + 1.5f),
                        cx + std::sin (a) * (r + 4.0f), cy - std::cos (a) * (r + 4.0f), 1.5f);
        }
        g.setColour (gold);
        g.fillEllipse (cx - r, cy - r, 2.0f * r, 2.0f * r);

        // Position 0 to 1 maps to -2.4 to 2.4 radians, about 137 degrees to either side, so 0.5
        // points straight up. The pointer stops 3 inside the rim.
        auto a = position * 4.8f - 2.4f;
        g.setColour (brown);
        g.drawLine (cx, cy, cx + std::sin (a) * (r - 3.0f), cy - std::cos (a) * (r - 3.0f), 2.0f);
    }

    // The buttons' layers, released with the skin's own.
    void releaseCaches() { layers.clear(); }
    // Vol4Skin adds this to its own count, so a new cache in this class has to be included here
    // and in releaseCaches.
    size_t cachedLayers() const { return layers.size(); }

private:
    // This cache is private to the look-and-feel, so the skin can reach it just through the two
    // methods above.
    LayerCache layers { 32, 4u << 20 };
};

// Pads 7 and 16 become "07" and "16"; a longer number is left as it is.
juce::String twoDigits (int n) { return juce::String (n).paddedLeft ('0', 2); }

// Holds the pictures and caches of the look and draws everything that is not a JUCE widget. The
// methods that report light bounds are also what the drawing uses, so a light is painted where its
// bounds say.
class Vol4Skin : public Skin
{
public:
    // The order of clouds and bees matters: placedClouds refers to clouds by index, bees 0 and 1
    // fly in the background, and bee 2 marks the selected pad.
    Vol4Skin()
        : logo (loadImage (BinaryData::vol4logo_png, BinaryData::vol4logo_pngSize)),
          clouds { loadImage (BinaryData::vol4clouda_png, BinaryData::vol4clouda_pngSize),
                   loadImage (BinaryData::vol4cloudb_png, BinaryData::vol4cloudb_pngSize),
                   loadImage (BinaryData::vol4cloudc_png, BinaryData::vol4cloudc_pngSize) },
          bees { loadImage (BinaryData::vol4beea_png, BinaryData::vol4beea_pngSize),
                 loadImage (BinaryData::vol4beeb_png, BinaryData::vol4beeb_pngSize),
                 loadImage (BinaryData::vol4beec_png, BinaryData::vol4beec_pngSize) },
          flowerRed (loadImage (BinaryData::vol4flowerred_png, BinaryData::vol4flowerred_pngSize)),
          flowerBlue (loadImage (BinaryData::vol4flowerblue_png, BinaryData::vol4flowerblue_pngSize)),
          drumMachine (loadImage (BinaryData::vol4mpc_png, BinaryData::vol4mpc_pngSize))
    {
    }

    // This refers to a member, so the skin must outlive the components that use the look-and-feel.
    juce::LookAndFeel& getLookAndFeel() override { return lookAndFeel; }

    // The sky in bands of one colour, and each picture through the cache: gradients and
    // pictures scaled far down cost more on every paint than a frame may.
    void drawBackground (juce::Graphics& g, juce::Rectangle<int> area) override
    {
        // The scene is laid out from 0, 0 and takes just the width and height of area for the
        // sky's gradient and the hill, so area is expected to start at the origin.
        auto w = (float) area.getWidth(), h = (float) area.getHeight();
        juce::ColourGradient sky (juce::Colour (0xffd75f3e), 0.0f, 0.0f, juce::Colour (0xfff3c272), 0.0f, h, false);
        // The middle colour sits at 55 percent of the height, at 220 in an area 400 high.
        sky.addColour (0.55, juce::Colour (0xffeb9550));
        fillVerticalGradient (g, area.toFloat(), sky);

        // Only a width is given, and the height follows from the picture's proportions: a 200 by
        // 100 picture at width 70 becomes 35 high.
        struct Placed { float left, top, width; int image; };
        static constexpr Placed placedClouds[] { { 150, 0, 70, 0 }, { 230, 50, 30, 1 }, { 516, -10, 70, 2 },
                                                 { 234, 240, 26, 1 }, { -16, 52, 40, 2 }, { 554, 140, 40, 0 } };
        // Negative places let a cloud run off the edge. Each of the three pictures is used twice
        // at different widths under one key, so only the rectangle tells those layers apart.
        for (auto& c : placedClouds)
        {
            auto& image = clouds[c.image];
            // This test must come before the height is worked out, because an invalid image has a
            // width of 0 and would be divided by.
            if (! image.isValid())
                continue;
            juce::Rectangle<float> r (c.left, c.top, c.width, c.width * (float) image.getHeight() / (float) image.getWidth());
            layers.draw (g, r, "cloud " + juce::String (c.image), [&] (juce::Graphics& layer)
            {
                // drawImage uses the opacity of the current fill, so it is set to full first.
                layer.setOpacity (1.0f);
                layer.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                layer.drawImage (image, r, juce::RectanglePlacement::centred);
            });
        }

        // The bees go over the clouds and before the hill; each needs its own key, since the key
        // is what names the picture in the cache.
        drawPicture (g, bees[0], { 168, 38, 12, 11 }, "bee a");
        drawPicture (g, bees[1], { 237, 150, 11, 10 }, "bee b");

        // The curve starts at 340, ends at 338 and is pulled towards 318 without reaching it:
        // halfway across it stands at 328.5.
        juce::Path hill;
        hill.startNewSubPath (0.0f, h);
        hill.lineTo (0.0f, 340.0f);
        hill.quadraticTo (w / 2.0f, 318.0f, w, 338.0f);
        hill.lineTo (w, h);
        hill.closeSubPath();
        // The key holds the area because the hill's shape depends on its width and height.
        layers.draw (g, hill.getBounds().expanded (1.0f), "hill " + area.toString(), [&] (juce::Graphics& layer)
        {
            layer.setColour (moss);
            layer.fillPath (hill);
        });
    }

    // With a 40 by 40 box at 10, 10 the picture's area starts at 1, 7 and measures 54 by 48, so it
    // spills over the box.
    void drawLogo (juce::Graphics& g, juce::Rectangle<int> box) override
    {
        // The daisy is drawn larger than its box, slightly left of and below its centre.
        juce::Rectangle<float> area ((float) box.getX() + (float) (box.getWidth() - 54) / 2.0f - 2.0f,
                                     (float) box.getY() + (float) (box.getHeight() - 48) / 2.0f + 1.0f, 54.0f, 48.0f);
        drawPicture (g, logo, area, "logo");
    }

    // A small fixed line starts 6 above the given point and the large subtitle 3 below it. The
    // subtitle has 110 to fit in and is cut off beyond that.
    void drawTitle (juce::Graphics& g, juce::Point<int> at, const juce::String& subtitle) override
    {
        auto px = (float) at.x, py = (float) at.y;
        g.setColour (cream);
        g.setFont (font (7.5f));
        g.drawText ("ZTR-1", juce::Rectangle<float> (px + 2.0f, py - 6.0f, 80.0f, 9.0f), juce::Justification::centredLeft, false);
        g.setFont (roundFont (24.0f));
        g.drawText (subtitle, juce::Rectangle<float> (px + 1.0f, py + 3.0f, 110.0f, 28.0f), juce::Justification::centredLeft, false);
    }

    // Returns the area left for the panel's content, below the title tab and 1 inside the other
    // edges: a 200 by 100 panel at 10, 20 gives 198 by 81 at 11, 38.
    juce::Rectangle<int> drawPanel (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool emphasised) override
    {
        auto r = area.toFloat();
        juce::Path outline;
        outline.addRoundedRectangle (r, 12.0f);

        // The panel with its soft shadow (radius 8, 3 lower; it fades out within 6 of the sides, 5
        // above and 10 below) is rendered once per size; each paint copies only its rim and fills
        // the plain middle, which costs a fraction of a copy.
        const auto face = emphasised ? green : cream;
        // Together the two rectangles form a cross that leaves out a rim of 2 and the four corners
        // of 12. The 12 must follow the corner radius above, and the rim of 2 must cover the inner
        // half of the 1.1 outline.
        const auto wide = r.reduced (2.0f, 12.0f), tall = r.reduced (12.0f, 2.0f);
        // The margins are the shadow's reach plus 1: 7 at the sides, 6 above and 11 below. A
        // larger or lower shadow needs larger margins, or it would end in a hard edge.
        layers.draw (g, r.expanded (7.0f).withTop (r.getY() - 6.0f).withBottom (r.getBottom() + 11.0f),
                     "panel " + area.toString() + (emphasised ? " emphasised" : ""),
                     [&] (juce::Graphics& layer)
                     {
                         juce::DropShadow (brown.withAlpha ((juce::uint8) 0x59), 8, { 0, 3 }).drawForPath (layer, outline);
                         layer.setColour (face);
                         layer.fillPath (outline);
                         layer.setColour (brown.withAlpha ((juce::uint8) 0xd9));
                         layer.strokePath (outline, juce::PathStrokeType (1.1f));
                     },
                     wide, tall);
        // The cross has to use the same face colour as the layer, or a seam would show where the
        // two meet.
        g.setColour (face);
        fillCross (g, wide, tall, [&] (juce::Rectangle<float> part) { g.fillRect (part); });

        // The replacement comes before measuring, because the tab is sized to the text as drawn. A
        // text 50 wide gives a tab of 68, which starts at 66 in a panel 200 wide.
        auto text = title.replace ("   ", juce::String::fromUTF8 ("  \xc2\xb7  "));
        auto tabFont = font (7.5f);
        auto tw = tabFont.getStringWidthFloat (text) + 18.0f;
        juce::Rectangle<float> tab (r.getX() + r.getWidth() / 2.0f - tw / 2.0f, r.getY() + 4.0f, tw, 11.0f);
        g.setColour (emphasised ? cream : brown);
        g.drawRoundedRectangle (tab, 5.5f, 0.9f);
        g.setFont (tabFont);
        g.drawText (text, tab, juce::Justification::centred, false);

        return { area.getX() + 1, area.getY() + 18, juce::jmax (0, area.getWidth() - 2), juce::jmax (0, area.getHeight() - 19) };
    }

    // Two contents share the glass: given lines of text replace all else, otherwise the sound's
    // name, waveform, lights and status are drawn. An area of 200 by 120 has a glass of 186 by 98
    // at 7, 16.
    void drawScreen (juce::Graphics& g, juce::Rectangle<int> area, const ScreenLook& look) override
    {
        auto x = (float) area.getX(), y = (float) area.getY();
        auto gw = (float) juce::jmax (0, area.getWidth() - 14);
        auto gh = (float) glassHeight (area);
        g.setColour (moss);
        g.fillRoundedRectangle (x + 7.0f, y + 16.0f, gw, gh, 9.0f);

        auto tw = juce::jmax (0.0f, gw - 20.0f), th = juce::jmax (0.0f, gh - 12.0f);
        juce::Rectangle<float> text (x + 17.0f, y + 22.0f, tw, th);

        if (! look.lines.isEmpty())
        {
            g.setFont (font (7.5f));
            for (int k = 0; k < look.lines.size(); ++k)
            {
                g.setColour (k == 0 ? cream : cream.withAlpha ((juce::uint8) 0xb2));
                g.drawText (look.lines[k], juce::Rectangle<float> (x + 17.0f, y + 22.0f + 11.0f * (float) k, tw, 10.0f),
                            juce::Justification::centredLeft, false);
            }
            // Returning here keeps the name, the lights and the status off a screen that shows
            // lines.
            return;
        }

        if (look.name.isEmpty())
        {
            drawFittedText (g, look.fileMissing ? "File missing" : "No sound", text, "Arial Rounded MT Bold", "Regular",
                            14.0f, 14.0f, cream.withAlpha ((juce::uint8) 0x99));
        }
        else
        {
            drawFittedText (g, look.name, text, "Arial Rounded MT Bold", "Regular", 14.0f, 9.0f, cream);
            // The waveform starts 21 below the top of the text area and ends 14 above its bottom,
            // leaving the last row to the lights and the status. With th 86 it is 51 high.
            drawWaveform (g, look.waveform, { x + 17.0f, y + 43.0f, tw, juce::jmax (0.0f, juce::jmax (0.0f, th - 21.0f) - 14.0f) },
                          look.position, cream, cream.withAlpha ((juce::uint8) 0x59));
        }

        // The array is indexed by the Light value, so its order must be that of the enum.
        const bool on[] { look.locked, look.muted, look.soloed };
        for (auto light : allLights)
            drawLight (g, screenLightBounds (area, light), lightLetter (light)[0], on[(int) light], cream, moss);

        // A missing file takes the place of any message, and is reported here even when the sound
        // still has a name.
        auto status = look.fileMissing ? juce::String ("FILE MISSING") : look.message;
        if (status.isNotEmpty())
        {
            g.setFont (font (6.5f));
            g.setColour (cream.withAlpha ((juce::uint8) 0xbf));
            g.drawText (status, juce::Rectangle<float> (x + 17.0f, y + 22.0f + th - 9.0f, tw, 9.0f),
                        juce::Justification::centredRight, false);
        }
    }

    // The lights stand 12 apart and are 10 wide. In a 200 by 120 area at 0, 0 they start at x 17,
    // 29 and 41, with y 99.
    juce::Rectangle<int> screenLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getX() + 17 + 12 * (int) light, area.getY() + 1 + glassHeight (area), 10, 10 };
    }

    // A whole pad is one cached layer per look: a bank's pads mostly repaint unchanged. The
    // waveform is not drawn, so a new sound on the pad needs no new layer.
    void drawPad (juce::Graphics& g, juce::Rectangle<int> area, const PadLook& look) override
    {
        // The key has to cover whatever the drawing below reads from look; a value left out of it
        // would leave an outdated pad on show.
        padLayers.draw (g, area.toFloat().expanded (1.0f).withBottom ((float) area.getBottom() + 3.0f), padStateKey (look),
                        [&] (juce::Graphics& layer)
        {
            auto x = (float) area.getX(), y = (float) area.getY();
            auto bw = (float) juce::jmax (0, area.getWidth() - 2);
            auto bh = (float) juce::jmax (0, juce::jmax (0, area.getHeight() - 2) - 1);
            juce::Rectangle<float> b (x + 1.0f, y + 1.0f, bw, bh);

            // Selected wins over lit. The same colour is handed to the lights further down, where
            // it becomes the letter of a lit light.
            auto face = look.selected ? gold : look.lit ? butter : cream;
            // The plate is kept in layers, a different cache from the one being filled, and its
            // key has no pad number, so pads of one size and state can share it.
            drawCachedPlate (layer, b, face, look.hovered && ! look.selected ? 1.6f : 1.0f);

            if (look.selected)
                drawPicture (layer, bees[2], { b.getX() + bw - 24.0f, b.getY() + 5.0f, 18.0f, 18.0f }, "bee c");

            // Selection and light override fading, so a silenced or empty pad still has a
            // full-strength number while it is selected or lit.
            auto faint = (look.silenced || look.empty) && ! look.selected && ! look.lit;
            layer.setColour (faint ? brown.withAlpha ((juce::uint8) 0x59) : brown);
            layer.setFont (roundFont (16.0f));
            layer.drawText (twoDigits (look.number), juce::Rectangle<float> (b.getX() + 8.0f, b.getY() + 5.0f, 40.0f, 19.0f),
                            juce::Justification::centredLeft, false);

            layer.setColour (brown.withAlpha ((juce::uint8) 0x99));
            layer.setFont (font (6.5f));
            layer.drawText (look.noteName, juce::Rectangle<float> (b.getX() + 8.0f, b.getY() + bh - 14.0f, 30.0f, 9.0f),
                            juce::Justification::centredLeft, false);

            const bool on[] { look.locked, look.muted, look.soloed };
            for (auto light : allLights)
                drawLight (layer, padLightBounds (area, light), lightLetter (light)[0], on[(int) light], brown, face);
    
        });
    }

    // The last light ends 8 before the right edge and the row 6 above the bottom: on an 80 by 60
    // pad at 0, 0 they start at x 43, 53 and 63, with y 45.
    juce::Rectangle<int> padLightBounds (juce::Rectangle<int> area, Light light) override
    {
        return { area.getRight() - 37 + 10 * (int) light, area.getBottom() - 15, 9, 9 };
    }

    void drawLabel (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> area, juce::Justification justification,
                    bool secondary, bool onEmphasis) override
    {
        auto colour = onEmphasis ? cream : brown;
        if (secondary)
            colour = colour.withAlpha ((juce::uint8) (onEmphasis ? 0xbf : 0x8c));
        g.setColour (colour);
        g.setFont (font (7.5f));
        // The text gets 2 more above and below than its area, so a row 10 high has 14 to draw in.
        // The unit is matched with its leading space, turning "-6 DB" into "-6 dB".
        g.drawText (text.replace (" DB", " dB"), juce::Rectangle<int> (area.getX(), area.getY() - 2, juce::jmax (0, area.getWidth()),
                                                                      juce::jmax (0, area.getHeight() + 4)),
                    justification, false);
    }

    void drawPackCard (juce::Graphics& g, juce::Rectangle<int> area, const PackCardLook& look) override
    {
        auto r = area.toFloat();
        // Playing decides the face and also suppresses the hover outline.
        drawCachedPlate (g, r, look.playing ? gold : cream, look.hovered && ! look.playing ? 1.6f : 1.0f);
        // drawCardCover returns the rectangle in which the title, the caption and the playing mark
        // are stacked at 0, 19 and 29.
        auto text = drawCardCover (g, look, r, 6.0f, brown.withAlpha ((juce::uint8) 0x99), ! look.installed);
        auto tx = text.getX() + 6.0f, ty = text.getY() + 7.0f, tw = juce::jmax (0.0f, text.getWidth() - 12.0f);

        g.setColour (brown);
        g.setFont (roundFont (14.0f));
        g.drawText (look.title, juce::Rectangle<float> (tx, ty, tw, 17.0f), juce::Justification::centredLeft, false);
        g.setColour (brown.withAlpha ((juce::uint8) 0xb2));
        g.setFont (font (7.0f));
        g.drawText (packCardCaption (look), juce::Rectangle<float> (tx, ty + 19.0f, tw, 10.0f), juce::Justification::centredLeft, false);
        if (look.playing)
            g.drawText ("PLAYING", juce::Rectangle<float> (tx, ty + 29.0f, tw, 10.0f), juce::Justification::centredLeft, false);
    }

    void drawOverlay (juce::Graphics& g, juce::Rectangle<int>) override
    {
        // The order must match the pictures table, which supplies the place and the cache key for
        // the same index.
        const juce::Image* images[] { &flowerRed, &drumMachine, &flowerBlue };
        for (int i = 0; i < 3; ++i)
            drawPicture (g, *images[i], pictures[i].place, pictures[i].name);
    }

    void drawActivityLed (juce::Graphics& g, juce::Rectangle<int> area, bool lit) override
    {
        auto r = area.toFloat();
        // An unlit light is a darker green with a pale rim, so it still stands out on a green
        // panel.
        g.setColour (lit ? gold : green.darker (0.2f));
        g.fillEllipse (r);
        g.setColour (cream.withAlpha ((juce::uint8) 0xcc));
        g.drawEllipse (r, 0.8f);
    }

    // The decoded pictures stay, so the next paint can render the layers again at the cost of one
    // slower frame.
    void releaseCaches() override { layers.clear(); padLayers.clear(); lookAndFeel.releaseCaches(); }
    size_t cachedLayers() const override { return layers.size() + padLayers.size() + lookAndFeel.cachedLayers(); }

private:
    // A picture fitted into its area, as drawImageCentred draws it, through the cache.
    void drawPicture (juce::Graphics& g, const juce::Image& image, juce::Rectangle<float> area, const juce::String& key)
    {
        layers.draw (g, area, key, [&] (juce::Graphics& layer) { drawImageCentred (layer, image, area); });
    }

    // A plate with corner size 10; its shadow lies 2 below it.
    void drawCachedPlate (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour face, float outline)
    {
        // The margins hold the outline, which reaches at most 0.8 outside, and the shadow 2 below.
        // The corner size is fixed here and therefore missing from the key.
        layers.draw (g, r.expanded (1.0f).withBottom (r.getBottom() + 3.0f),
                     "plate " + face.toString() + " " + juce::String (outline),
                     [&] (juce::Graphics& layer) { drawPlate (layer, r, 10.0f, face, outline); });
    }

    // Equals the height less 22, and 0 for anything lower: 120 gives 98. drawScreen and
    // screenLightBounds both use it, which keeps the lights inside the glass.
    static int glassHeight (juce::Rectangle<int> area) { return juce::jmax (0, juce::jmax (0, area.getHeight() - 12) - 10); }

    Vol4LookAndFeel lookAndFeel;
    juce::Image logo;
    juce::Image clouds[3];
    juce::Image bees[3];
    juce::Image flowerRed, flowerBlue, drumMachine;
    // Pads have their own cache because drawPad draws from layers while one of its own layers is
    // being rendered.
    LayerCache layers, padLayers { 40 };
};
}

// The class is local to this file, so a skin is obtained here. Each call makes a new one with
// empty caches, owned by the caller.
std::unique_ptr<Skin> makeVol4Skin() { return std::make_unique<Vol4Skin>(); }
}
