/*
 * Checks the leaf layout and the drawing of vines, knobs, pads, panels and labels in the Vol7
 * skin. Leaf positions and pad face colours are read straight from the functions that compute
 * them; the rest is drawn by render() at two pixels per unit and judged through at(), near() and
 * countPixels(). Some tests draw variants of one picture and compare them, so that a difference
 * can be traced to the one thing changed.
 */
#include "ui/skins/Vol7Skin.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
// Has no margin, so anything drawn beyond width x height is cut off and cannot be tested.
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width * 2, height * 2, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    draw (g);
    return image;
}

// The cast drops the fraction, which picks the pixel holding the point for positions of zero or
// more: (1.6, 3.2) reads pixel (3, 6).
juce::Colour at (const juce::Image& image, float x, float y) { return image.getPixelAt ((int) (x * 2.0f), (int) (y * 2.0f)); }

// Ignores alpha, so a transparent pixel can pass for black; callers to whom this matters test
// alpha as well.
bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

ui::Vol7Vine straightVine (float length, bool startLeaf = false)
{
    // The values are matched to the struct's fields by position, so reordering those fields would
    // change this vine. The stem is level and starts at x = 10, which makes a leaf's distance
    // along it simply x - 10.
    return { ui::makeVol7Stem ({ { 10.0f, 50.0f }, { 10.0f + length, 50.0f } }), 12.0f, 20.0f, false, 0.0f, false, startLeaf };
}
}

TEST (Vol7Skin, LeavesAlternateAndEveryThirdIsLighter)
{
    const auto leaves = ui::vol7Leaves (straightVine (200.0f));
    ASSERT_EQ (leaves.size(), 10u); // at 12, 32, ... 192: stopping 6 before the tip
    for (size_t k = 0; k < leaves.size(); ++k)
    {
        // Leaves 1, 4 and 7 are the lighter ones.
        EXPECT_EQ (leaves[k].colour, k % 3 == 1 ? ui::vol7Leaf : ui::vol7Vine) << k;
        EXPECT_NEAR (leaves[k].angle, k % 2 == 0 ? 0.75f : -0.75f, 0.01f) << k;
        EXPECT_NEAR (leaves[k].at.x, 10.0f + 12.0f + 20.0f * (float) k, 0.2f) << k;
        // Size falls in a straight line to half at the tip: the first leaf, at 12, is 12 x 0.97 =
        // 11.64 and the last, at 192, is 12 x 0.52 = 6.24.
        EXPECT_NEAR (leaves[k].size, 12.0f * (1.0f - 0.5f * (12.0f + 20.0f * (float) k) / 200.0f), 0.05f) << k;
    }

    auto flipped = straightVine (200.0f);
    flipped.flipLeaves = true;
    EXPECT_NEAR (ui::vol7Leaves (flipped).front().angle, -0.75f, 0.01f);
}

TEST (Vol7Skin, ShortStemsHaveNoLeavesAlongThem)
{
    struct Case
    {
        float length;
        bool startLeaf;
        size_t leaves;
    };
    // Leaves need a stem longer than 0.9 x the spacing (20 here).
    const Case cases[] { { 17.8f, false, 0 }, { 17.8f, true, 1 }, { 19.0f, false, 1 }, { 0.0f, true, 1 } };
    // The limit is 0.9 x 20 = 18, so 17.8 and 19 lie on either side of it. The start leaf does not
    // depend on the length and appears even on a stem of length 0.
    for (const auto& c : cases)
    {
        const auto leaves = ui::vol7Leaves (straightVine (c.length, c.startLeaf));
        EXPECT_EQ (leaves.size(), c.leaves) << c.length;
        if (c.startLeaf)
        {
            // Pi and -pi are the same direction, hence the absolute value. In these cases the
            // start leaf is the sole leaf, so back() finds it.
            EXPECT_NEAR (std::abs (leaves.back().angle), juce::MathConstants<float>::pi, 0.01f) << "points back";
        }
    }

    // The curl is still drawn on a stem too short for leaves.
    auto vine = straightVine (17.8f);
    vine.curlRadius = 4.0f;
    // Must be read before drawing, because drawVol7Vine lengthens the vine's own stem when it adds
    // the curl.
    const float before = vine.stem.getLength();
    const auto image = render (60, 80, [&] (juce::Graphics& g) { ui::drawVol7Vine (g, vine); });
    EXPECT_GT (vine.stem.getLength(), before + 10.0f);
    EXPECT_GT (countPixels (image, [] (juce::Colour p) { return p.getAlpha() > 0; }), 0);
}

TEST (Vol7Skin, KnobValueArcRunsFromEmptyToFull)
{
    ui::Vol7LookAndFeel lookAndFeel;
    juce::Slider slider;
    const auto knob = [&] (float position)
    {
        // The angles passed are 0 and 1, yet the arc is sampled at -2.3 and 2.3, so the test
        // expects the look and feel to use a dial range of its own.
        return render (28, 28, [&] (juce::Graphics& g) { lookAndFeel.drawRotarySlider (g, 0, 0, 28, 28, position, 0.0f, 1.0f, slider); });
    };
    const auto olive = [] (juce::Colour p) { return p.getAlpha() > 200 && near (p, ui::vol7Olive, 10); };
    // A point on the arc near its end, at dial angle 2.3 (radius 12 around the centre).
    const float ex = 14.0f + 12.0f * std::sin (2.3f), ey = 14.0f - 12.0f * std::cos (2.3f);
    // The mirror image of the end point across the vertical axis, at about x = 5 against 23; the
    // cosine is the same for both angles, so y is shared.
    const float sx = 14.0f + 12.0f * std::sin (-2.3f), sy = ey;

    const auto empty = knob (0.0f);
    // Counts over the whole image, so no other part of the knob may use a solid olive either.
    EXPECT_EQ (countPixels (empty, olive), 0);
    EXPECT_TRUE (near (at (empty, ex, ey), ui::vol7Track, 30));

    const auto full = knob (1.0f);
    EXPECT_TRUE (olive (at (full, ex, ey)));
    EXPECT_TRUE (olive (at (full, sx, sy)));

    const auto half = knob (0.5f);
    // Half way, the arc has left its start but not reached its end.
    EXPECT_TRUE (olive (at (half, sx, sy)));
    EXPECT_FALSE (olive (at (half, ex, ey)));
}

TEST (Vol7Skin, PadStates)
{
    ui::Vol7Skin skin;
    struct Case
    {
        const char* what;
        std::function<void (ui::PadLook&)> set;
        juce::uint32 face;
    };
    // Olive, moss when lit, olive 55 % of the way to the paper colour when dimmed.
    const Case cases[] {
        { "at rest", [] (ui::PadLook&) {}, 0xff56693a },
        { "lit", [] (ui::PadLook& l) { l.lit = true; }, 0xff73884b },
        { "silenced", [] (ui::PadLook& l) { l.silenced = true; }, 0xffa1a585 },
        { "empty", [] (ui::PadLook& l) { l.empty = true; }, 0xffa1a585 },
        { "empty and lit is never dimmed", [] (ui::PadLook& l) { l.empty = l.lit = true; }, 0xff73884b },
    };
    for (const auto& c : cases)
    {
        ui::PadLook look;
        look.number = 7;
        c.set (look);
        EXPECT_TRUE (test::sameColour (ui::Vol7Skin::padFace (look), c.face, 2)) << c.what << " " << ui::Vol7Skin::padFace (look).toString();
    }

    // Selected and lit: sunk by 1.5, the crochet inside the rounded body, the dark strip.
    ui::PadLook look;
    look.number = 3;
    look.selected = look.lit = true;
    const juce::Rectangle<int> area (0, 0, 65, 62);
    const auto image = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, look); });
    // 1 + 1.5 + 58 - 4 = 56.5, where 1.5 is the distance the lit pad sinks.
    const float stripY = 1.0f + 1.5f + (62.0f - 4.0f) - 4.0f;
    EXPECT_TRUE (near (at (image, 50.0f, stripY), ui::vol7Forest, 40)) << at (image, 50.0f, stripY).toString();
    EXPECT_EQ (at (image, 1.6f, 3.2f).getAlpha(), 0) << "the crochet is cut to the rounded corner";

    // Differs from look in selection alone, so the pixels that change between the two images come
    // from it.
    auto litOnly = look;
    litOnly.selected = false;
    const auto plain = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, litOnly); });
    int crochet = 0;
    // Steps of 0.5 visit each pixel once: 50 samples, of which more than 20 must differ from the
    // plain face.
    for (float x = 20.0f; x < 45.0f; x += 0.5f)
        crochet += near (at (image, x, 32.0f), at (plain, x, 32.0f), 10) ? 0 : 1;
    EXPECT_GT (crochet, 20) << "the crochet shows, not the plain face";
}

TEST (Vol7Skin, PanelTitlesAndLabels)
{
    ui::Vol7Skin skin;
    // Three spaces in a title show as a middle dot between two spaces each side.
    const auto spaced = render (220, 40, [&] (juce::Graphics& g) { skin.drawPanel (g, { 0, 0, 216, 40 }, "PAD 01   KICK", false); });
    // fromUTF8 is needed because the dot, U+00B7, is written as two bytes that do not form ASCII
    // text.
    const auto dotted = render (220, 40, [&] (juce::Graphics& g) { skin.drawPanel (g, { 0, 0, 216, 40 }, juce::String::fromUTF8 ("PAD 01  \xc2\xb7  KICK"), false); });
    // The same five characters with a space for the dot; this must differ, or the equality above
    // could hold with no dot drawn.
    const auto undotted = render (220, 40, [&] (juce::Graphics& g) { skin.drawPanel (g, { 0, 0, 216, 40 }, "PAD 01     KICK", false); });
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    {
        // Takes b to be as large as a, as all the panels here are, and compares alpha as well as
        // colour, with no tolerance.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;
        return true;
    };
    EXPECT_TRUE (same (spaced, dotted));
    EXPECT_FALSE (same (spaced, undotted));

    const auto label = [&skin] (const juce::String& text)
    {
        return render (80, 20, [&] (juce::Graphics& g) { skin.drawLabel (g, text, { 2, 5, 76, 8 }, juce::Justification::left, false, false); });
    };
    const auto forest = [] (juce::Colour p) { return p.getAlpha() > 200 && near (p, ui::vol7Forest, 10); };
    const auto sage = [] (juce::Colour p) { return p.getAlpha() > 200 && near (p, ui::vol7Sage, 10); };
    EXPECT_GT (countPixels (label ("OFF"), forest), 0);
    EXPECT_EQ (countPixels (label ("LEVEL"), forest), 0);
    // Finding sage shows that the label was drawn, so the lack of forest above is not just an
    // empty image.
    EXPECT_GT (countPixels (label ("LEVEL"), sage), 0);
}
