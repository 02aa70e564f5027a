/*
 * Draws parts of the skin that PackSkins returns for "vol5" into off-screen images and checks
 * their pixels. The fixture supplies the skin, pad() a filled look that a test then alters, and
 * Render the picture, with lookups given in view units. Colour checks compare channels or
 * brightness with a tolerance, while the containment checks rely on the transparent margin round
 * the view, where a single inked pixel is a failure. The choice of pad face is also checked by
 * index, without drawing.
 */
#include "ui/skins/PackSkins.h"
#include "ui/skins/Vol5Skin.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Draw = std::function<void (juce::Graphics&)>;

// Renders at the scale into a transparent image that leaves a margin round the view.
struct Render
{
    juce::Image image;
    float scale;
    int margin;

    // The margin is in pixels and is not scaled: a 67 x 64 view at scale 2 gives an image of 150 x
    // 144.
    Render (int viewWidth, int viewHeight, float s, const Draw& draw, int m = 8)
        : image (juce::Image::ARGB, juce::roundToInt ((float) viewWidth * s) + 2 * m,
                 juce::roundToInt ((float) viewHeight * s) + 2 * m, true),
          scale (s), margin (m)
    {
        juce::Graphics g (image);
        // Scaling comes before the shift, so view point (0, 0) lands on pixel (m, m) at every
        // scale.
        g.addTransform (juce::AffineTransform::scale (s).translated ((float) m, (float) m));
        draw (g);
    }

    juce::Colour at (float x, float y) const
    {
        // floor, unlike a plain cast, sends slightly negative view positions into the margin
        // instead of onto the view's first pixel.
        return image.getPixelAt (margin + (int) std::floor (x * scale), margin + (int) std::floor (y * scale));
    }

    // Pixels with any ink outside the view's rectangle.
    int inkOutside (int viewWidth, int viewHeight) const
    {
        // Rounded just as in the constructor, so this rectangle and the margins fill the image
        // exactly.
        juce::Rectangle<int> view (margin, margin, juce::roundToInt ((float) viewWidth * scale),
                                   juce::roundToInt ((float) viewHeight * scale));
        int count = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (! view.contains (x, y) && image.getPixelAt (x, y).getAlpha() != 0)
                    ++count;
        return count;
    }

    // The first row, from the top, with ink in the given column.
    int firstInkRow (float x) const
    {
        // The row is in image pixels with the margin included, or -1 for a column without ink.
        // Alpha must pass 128, so faint shadows and thinly covered edge pixels do not count as the
        // top.
        auto px = margin + (int) std::floor (x * scale);
        for (int y = 0; y < image.getHeight(); ++y)
            if (image.getPixelAt (px, y).getAlpha() > 128)
                return y;
        return -1;
    }
};

struct Vol5 : ::testing::Test
{
    // Must be declared before skin, whose initialiser calls it; members are initialised in the
    // order of declaration.
    ui::PackSkins skins;
    ui::Skin& skin = *skins.skinFor ("vol5");
};

ui::PadLook pad (int number)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = "C1";
    look.waveform = { 0.2f, 0.8f, 1.0f, 0.5f, 0.3f, 0.1f };
    return look;
}

// The order matters: the values 0 to 3 are multiplied by 3 to give the first face index of each
// group.
enum Face { orange, blue, mint, lime };

TEST_F (Vol5, PadsOfABankUseTheirGroupsColourInEachState)
{
    struct Case { int number; Face group; };
    // The first and last pad of each group of four, where a wrong division would show.
    const Case cases[] { { 1, orange }, { 4, orange }, { 5, blue }, { 8, blue },
                         { 9, mint }, { 12, mint }, { 13, lime }, { 16, lime } };
    for (auto c : cases)
    {
        auto look = pad (c.number);
        EXPECT_EQ (ui::vol5::padFace (look), c.group * 3) << "pad " << c.number << " at rest";
        // The flags pile up on one look from here on, so each check also proves which state wins.
        // Pad 5 (blue, 1) goes from 3 at rest to 5 faded, then 4 lit although still silenced, and
        // -1 once empty.
        look.silenced = true;
        EXPECT_EQ (ui::vol5::padFace (look), c.group * 3 + 2) << "pad " << c.number << " faded";
        look.lit = true;
        look.hovered = look.selected = true;
        EXPECT_EQ (ui::vol5::padFace (look), c.group * 3 + 1) << "pad " << c.number << " lit wins";
        look.empty = true;
        EXPECT_EQ (ui::vol5::padFace (look), -1) << "pad " << c.number << " empty";
    }
}

TEST_F (Vol5, PadPicturesShowTheirGroupsColour)
{
    // In the middle of the face, above the waveform: orange is red-heavy, blue blue-heavy.
    auto middle = [this] (int number)
    {
        auto look = pad (number);
        // Without a waveform, no bars can reach the sampled point and tint it.
        look.waveform.clear();
        Render r (67, 64, 2.0f, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, look); });
        return r.at (50.0f, 18.0f);
    };
    auto o = middle (2), b = middle (6), m = middle (10), l = middle (14);
    EXPECT_GT (o.getRed(), o.getBlue() + 60);
    EXPECT_GT (b.getBlue(), b.getRed() + 40);
    EXPECT_GT (m.getGreen(), m.getRed() + 30);
    EXPECT_GT (l.getGreen(), l.getBlue() + 60);
}

// The face pictures keep clear the margins that the insets and the pad's offsets move to the
// view's edges, so no rim or shadow is cut off, at every window scale.
TEST_F (Vol5, PadsInEveryStateStayInsideTheirView)
{
    struct State { const char* name; std::function<void (ui::PadLook&)> set; };
    const State states[] {
        { "rest", [] (ui::PadLook&) {} },
        { "hovered", [] (ui::PadLook& l) { l.hovered = true; } },
        { "lit", [] (ui::PadLook& l) { l.lit = true; } },
        { "lit hovered", [] (ui::PadLook& l) { l.lit = l.hovered = true; } },
        { "selected", [] (ui::PadLook& l) { l.selected = true; } },
        { "faded", [] (ui::PadLook& l) { l.silenced = l.muted = true; } },
        { "empty hovered", [] (ui::PadLook& l) { l.empty = l.hovered = true; } },
        { "all lights", [] (ui::PadLook& l) { l.locked = l.muted = l.soloed = true; } },
    };
    // One pad from each group, in eight states at five scales. The 8 pixel margin is worth 8 view
    // units at scale 1 but only 2 at scale 4.
    for (int number : { 1, 6, 11, 16 })
        for (auto& state : states)
            for (float scale : { 1.0f, 1.5f, 2.0f, 2.5f, 4.0f })
            {
                // A fresh look for each render, so no flag carries over from the state before.
                auto look = pad (number);
                state.set (look);
                Render r (67, 64, scale, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, look); });
                EXPECT_EQ (r.inkOutside (67, 64), 0) << "pad " << number << " " << state.name << " at " << scale;
            }
}

TEST_F (Vol5, KnobStaysInsideItsSlider)
{
    // drawRotarySlider takes a slider by reference, so one must exist even though it is never
    // shown.
    juce::Slider slider;
    slider.setBounds (0, 0, 28, 28);
    for (float position : { 0.0f, 0.5f, 1.0f })
        for (float scale : { 1.0f, 1.5f, 2.5f, 4.0f })
        {
            Render r (28, 28, scale, [&] (juce::Graphics& g)
                      { skin.getLookAndFeel().drawRotarySlider (g, 0, 0, 28, 28, position, 0.0f, 1.0f, slider); });
            EXPECT_EQ (r.inkOutside (28, 28), 0) << "position " << position << " at " << scale;
        }
}

TEST_F (Vol5, LitPadsSitLowerAndHoveredPadsHigher)
{
    // At scale 10 one row is a tenth of a view unit, so the 8 rows expected below mean 0.8 units
    // down and the 6 rows mean 0.6 up.
    auto top = [this] (std::function<void (ui::PadLook&)> set)
    {
        auto look = pad (3);
        set (look);
        Render r (67, 64, 10.0f, [&] (juce::Graphics& g) { skin.drawPad (g, { 0, 0, 65, 62 }, look); });
        return r.firstInkRow (32.0f);
    };
    auto rest = top ([] (ui::PadLook&) {});
    // Stops the test if nothing was drawn: firstInkRow would give -1 and the offsets below would
    // mean nothing.
    ASSERT_GT (rest, 0);
    EXPECT_EQ (top ([] (ui::PadLook& l) { l.lit = true; }), rest + 8);
    EXPECT_EQ (top ([] (ui::PadLook& l) { l.lit = l.silenced = l.hovered = l.selected = true; }), rest + 8);
    EXPECT_EQ (top ([] (ui::PadLook& l) { l.hovered = true; }), rest - 6);
    // Selection cancels the lift that hovering gives.
    EXPECT_EQ (top ([] (ui::PadLook& l) { l.hovered = l.selected = true; }), rest);
    EXPECT_EQ (top ([] (ui::PadLook& l) { l.silenced = true; }), rest);
}

TEST_F (Vol5, ScreenLightsAreAlwaysBeads)
{
    ui::ScreenLook look;
    look.name = "Kick";
    Render r (214, 104, 4.0f, [&] (juce::Graphics& g) { skin.drawScreen (g, { 0, 0, 214, 104 }, look); });
    auto solo = skin.screenLightBounds ({ 0, 0, 214, 104 }, ui::Light::solo).toFloat();
    // The reference colour, taken 20 units to the right of the solo light's box, which each bead
    // must outshine.
    auto glass = r.at (solo.getRight() + 20.0f, solo.getCentreY() - 2.0f);
    for (auto light : ui::allLights)
    {
        auto b = skin.screenLightBounds ({ 0, 0, 214, 104 }, light).toFloat();
        auto bead = r.at (b.getX() + 2.0f, b.getCentreY() - 2.5f);
        EXPECT_GT (bead.getPerceivedBrightness(), glass.getPerceivedBrightness() + 0.03f) << (int) light;
    }
}

TEST_F (Vol5, TitleIsTheWordmarkAndVolumeFive)
{
    Render a (200, 60, 2.0f, [&] (juce::Graphics& g) { skin.drawTitle (g, { 10, 20 }, "VOL. 5"); });
    int wordmark = 0, amber = 0;
    for (int y = 0; y < a.image.getHeight(); ++y)
        for (int x = 0; x < a.image.getWidth(); ++x)
        {
            auto p = a.image.getPixelAt (x, y);
            // Back from pixels to view units: at scale 2, column 36 is (36 - 8) / 2 = 14, the left
            // edge of the wordmark's area.
            auto ux = (float) (x - a.margin) / a.scale, uy = (float) (y - a.margin) / a.scale;
            if (p.getAlpha() > 200 && uy >= 19.0f && uy < 33.0f && ux >= 14.0f && ux < 118.0f)
                ++wordmark;
            // Green is not tested; red and blue near the amber are enough here, and the alpha
            // limit leaves out soft edges.
            if (p.getAlpha() > 200 && uy >= 36.0f && uy < 47.0f && std::abs (p.getRed() - 0xf2) < 12 && std::abs (p.getBlue() - 0x55) < 24)
                ++amber;
        }
    // The wordmark's area is 208 x 28 = 5824 pixels, so a little over a sixth must be solid ink.
    EXPECT_GT (wordmark, 1000);
    EXPECT_GT (amber, 60);
}
}
