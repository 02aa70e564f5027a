/*
 * Draws parts of the Starter skin into off-screen images and checks chosen pixels, next to direct
 * checks of the colours and boxes the skin reports. The images start transparent and are twice the
 * logical size, so render, at and darkPixels share the factor 2 and must change together. Tests
 * give positions in logical units, except where they walk an image's pixels themselves. The badge
 * functions say where to look, and the count of dark pixels there says whether a badge was drawn.
 */
#include "ui/skins/StarterSkin.h"
#include "support/SkinProbe.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// The transform lets the callback draw in logical units. The image is cleared on creation, which
// the checks for alpha 0 rely on: such a pixel was not drawn on.
juce::Image render (int width, int height, const std::function<void (juce::Graphics&)>& draw)
{
    juce::Image image (juce::Image::ARGB, width * 2, height * 2, true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));
    draw (g);
    return image;
}

// Reads the pixel under a logical point, rounding down: (30, 35) is pixel (60, 70).
juce::Colour at (const juce::Image& image, float x, float y) { return image.getPixelAt ((int) (x * 2.0f), (int) (y * 2.0f)); }

// Compares red, green and blue one by one and ignores alpha, so a caller that cares about empty
// pixels must test alpha itself.
bool near (juce::Colour a, juce::Colour b, int tolerance = 8)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
        && std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// Pixels near the night ink: the badges' outlines (the pad faces are all lighter).
int darkPixels (const juce::Image& image, juce::Rectangle<float> r)
{
    // The alpha test keeps empty pixels out: a cleared pixel reads as black, which is within 30 of
    // the night ink (0x16, 0x14, 0x14).
    int n = 0;
    for (int y = (int) (r.getY() * 2); y < (int) (r.getBottom() * 2); ++y)
        for (int x = (int) (r.getX() * 2); x < (int) (r.getRight() * 2); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 200 && near (image.getPixelAt (x, y), ui::starterNight, 30) ? 1 : 0;
    return n;
}

// Fields not set here keep their defaults, which the tests take as a pad at rest.
ui::PadLook pad (int number)
{
    ui::PadLook look;
    look.number = number;
    look.noteName = "F1";
    return look;
}
}

TEST (StarterSkin, StickerAddsACreamRim)
{
    // A 365 x 420 source, opaque only in a block in its middle.
    juce::Image source (juce::Image::ARGB, 365, 420, true);
    // The block covers columns 100 to 259 and rows 120 to 299 of the source.
    source.clear ({ 100, 120, 160, 180 }, juce::Colour (0xff3355aa));
    const auto sticker = ui::makeStarterSticker (source);
    ASSERT_EQ (sticker.getWidth(), 375);
    ASSERT_EQ (sticker.getHeight(), 430);

    // The sticker is 10 pixels wider and higher than the source, 5 on each side, so adding c turns
    // a source position into a sticker position. The rim points below lie 3 pixels outside the
    // block: 97 is 3 left of column 100, and 262 is 3 right of column 259.
    const int c = 5;
    EXPECT_EQ (sticker.getPixelAt (c + 180, c + 200), juce::Colour (0xff3355aa)) << "the source on top";
    // Just outside the block, where the source is clear next to opaque: cream.
    for (auto p : { juce::Point<int> (c + 97, c + 200), juce::Point<int> (c + 262, c + 200), juce::Point<int> (c + 180, c + 117),
                    juce::Point<int> (c + 180, c + 302) })
        EXPECT_EQ (sticker.getPixelAt (p.x, p.y), ui::starterCream) << p.toString();
    // Far from it the sticker stays clear.
    EXPECT_EQ (sticker.getPixelAt (c + 80, c + 200).getAlpha(), 0);
    EXPECT_EQ (sticker.getPixelAt (2, 2).getAlpha(), 0);

    // An invalid image comes back invalid, and one too small for a rim keeps its width, with no
    // margin added.
    EXPECT_FALSE (ui::makeStarterSticker ({}).isValid());
    juce::Image small (juce::Image::ARGB, 40, 60, true);
    EXPECT_EQ (ui::makeStarterSticker (small).getWidth(), 40) << "under 75 pixels high there is no rim";
}

TEST (StarterSkin, PadSixInEachState)
{
    // One state of the pad: set changes a resting look, face and text are the expected ARGB
    // colours, and sink is how far the body moves down in logical units.
    struct Case
    {
        const char* what;
        std::function<void (ui::PadLook&)> set;
        juce::uint32 face, text;
        float sink;
    };
    // Yellow mixed 20 % towards night with night text; brightened by 0.15 when lit; mixed 60 %
    // towards night with cream text at alpha 0x80 when silenced.
    const Case cases[] {
        { "at rest", [] (ui::PadLook&) {}, 0xffc9ae42, 0xff161414, 0.0f },
        { "lit", [] (ui::PadLook& l) { l.lit = true; }, 0xfff7da64, 0xff161414, 1.5f },
        { "silenced", [] (ui::PadLook& l) { l.silenced = true; }, 0xff70612b, 0x80f2ead8, 0.0f },
    };
    ui::StarterSkin skin;
    const juce::Rectangle<int> area (0, 0, 65, 62);
    const auto rest = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, pad (6)); });
    for (const auto& c : cases)
    {
        auto look = pad (6);
        c.set (look);
        // The reported face colour is held to a tolerance of 2, much tighter than the drawn pixel
        // below, which has grain over it.
        EXPECT_TRUE (test::sameColour (ui::StarterSkin::padFace (look), c.face, 2)) << c.what << " " << ui::StarterSkin::padFace (look).toString();
        EXPECT_TRUE (test::sameColour (ui::StarterSkin::padText (look), c.text)) << c.what << " " << ui::StarterSkin::padText (look).toString();

        const auto image = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, look); });
        // The grain lies over the face: compare loosely, in the middle of the body.
        EXPECT_TRUE (near (at (image, 30.0f, 35.0f), juce::Colour (c.face), 24)) << c.what << " " << at (image, 30.0f, 35.0f).toString();
        // The body's top edge sits 1.5 down, 3 when lit.
        EXPECT_GT (at (image, 32.0f, 1.6f + c.sink).getAlpha(), 0) << c.what;
        // 2.2 falls in pixel row 4. A body starting at 1.5 (row 3) covers that row, and a lit one
        // starting at 3 (row 6) leaves it empty.
        EXPECT_EQ (at (image, 32.0f, 2.2f).getAlpha() == 0, c.sink > 0.0f) << c.what;
        // Only the lit pad carries the sparkle.
        const auto body = juce::Rectangle<float> (1.5f, 1.5f + c.sink, 62.0f, 57.0f);
        // Comparing with look.lit checks both directions: dark pixels must be there when lit and
        // absent otherwise. The flag is false because none of these pads is selected.
        EXPECT_EQ (darkPixels (image, ui::StarterSkin::sparkleBadge (body, false)) > 0, look.lit) << c.what;
    }
    EXPECT_EQ (darkPixels (rest, ui::StarterSkin::flowerBadge ({ 1.5f, 1.5f, 62.0f, 57.0f })), 0);
}

TEST (StarterSkin, GreenRowAlwaysHasCreamText)
{
    // Cream on the green row, night on the pink and beige ones.
    struct Case { int number; juce::uint32 text; };
    // The pads are at rest, so the number alone decides the colour. Pads 9 to 12 form the green
    // row.
    const Case cases[] { { 9, 0xfff2ead8 }, { 10, 0xfff2ead8 }, { 11, 0xfff2ead8 }, { 12, 0xfff2ead8 },
                         { 1, 0xff161414 }, { 16, 0xff161414 } };
    for (const auto& c : cases)
        EXPECT_TRUE (test::sameColour (ui::StarterSkin::padText (pad (c.number)), c.text))
            << c.number << " " << ui::StarterSkin::padText (pad (c.number)).toString();
}

TEST (StarterSkin, SelectedLitPadShowsBothBadges)
{
    ui::StarterSkin skin;
    const juce::Rectangle<int> area (0, 0, 65, 62);
    auto both = pad (2);
    both.selected = both.lit = true;
    auto neither = both;
    neither.selected = neither.lit = false;
    const juce::Rectangle<float> body (1.5f, 3.0f, 62.0f, 57.0f); // sunk by 1.5

    const auto flower = ui::StarterSkin::flowerBadge (body), sparkle = ui::StarterSkin::sparkleBadge (body, true);
    // With the body's right edge at 63.5, the flower is centred on 51.5 and the sparkle's box
    // starts at 23.5.
    EXPECT_FLOAT_EQ (flower.getCentreX(), body.getRight() - 12.0f);
    EXPECT_FLOAT_EQ (sparkle.getX(), body.getRight() - 40.0f);
    // The two boxes may overlap a little at their margins, so the sparkle's box is shrunk by 4 on
    // each side first.
    EXPECT_FALSE (flower.intersects (sparkle.reduced (4.0f)));

    // Each badge by its dark outline; the sparkle's left part is kept clear of the number.
    auto ringOnly = both;
    // Selected but not lit, so this pad is not sunk and its badges are looked up from restBody,
    // 1.5 higher than body.
    ringOnly.lit = false;
    // Moves the left edge from 23.5 to 31 and keeps the right one, because the number's dark ink
    // would be counted too.
    const auto sparkleClear = [&] (juce::Rectangle<float> r) { return r.withLeft (31.0f); };
    const auto withBoth = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, both); });
    const auto selected = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, ringOnly); });
    const auto plain = render (70, 70, [&] (juce::Graphics& g) { skin.drawPad (g, area, neither); });
    const juce::Rectangle<float> restBody (1.5f, 1.5f, 62.0f, 57.0f);
    EXPECT_GT (darkPixels (withBoth, flower), 0);
    EXPECT_GT (darkPixels (withBoth, sparkleClear (sparkle)), 0);
    EXPECT_GT (darkPixels (selected, ui::StarterSkin::flowerBadge (restBody)), 0);
    // The sparkle's place must hold no dark pixels once the pad is unlit, or the count for the lit
    // pad would prove nothing.
    EXPECT_EQ (darkPixels (selected, sparkleClear (ui::StarterSkin::sparkleBadge (restBody, true))), 0);
    EXPECT_EQ (darkPixels (plain, ui::StarterSkin::flowerBadge (restBody)), 0);
}

TEST (StarterSkin, CardTitleFitsItsBox)
{
    ui::StarterSkin skin;
    // The shelf's cards are 143 wide and 56 high, or 50 with nine or ten cards.
    for (int height : { 56, 50 })
        for (const auto* title : { "Starter Kit", "Vol. 1", "Vol. 8", "Vol. 12", "Some Much Longer Pack Title" })
        {
            // The width left beside the cover: at height 56 the cover is 44 and the column 143 -
            // 54 - 12 = 77, at height 50 they are 38 and 83.
            const float cover = (float) height - 12.0f, column = 143.0f - (6.0f + cover + 4.0f) - 12.0f;
            const float h = ui::StarterSkin::cardTitleHeight (title, column);
            EXPECT_LE (h, 13.0f);
            // The 27-character title is exempt from the width check and is held only to the height
            // limit and the card's edge.
            if (juce::String (title).length() < 14)
            {
                EXPECT_LE (ui::starterBoldFont (h).getStringWidthFloat (title), column) << title;
            }

            ui::PackCardLook card;
            card.id = "starter";
            card.title = title;
            card.installed = true;
            card.soundCount = 12;
            // The image is 17 units wider than the card, so spilled text would show. The scan
            // starts one unit past the edge, at pixel 288, and the ASSERT ends the test at the
            // first stray pixel.
            const auto image = render (160, 70, [&] (juce::Graphics& g) { skin.drawPackCard (g, { 0, 0, 143, height }, card); });
            // Nothing of the title spills over the card's right edge.
            for (int y = 0; y < height * 2; ++y)
                for (int x = 143 * 2 + 2; x < 160 * 2; ++x)
                    ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << title;
        }
    EXPECT_EQ (ui::StarterSkin::cardTitleHeight ("Vol. 1", 77.0f), 13.0f) << "a short title keeps its size";
}

TEST (StarterSkin, LabelsScreenAndKnob)
{
    ui::StarterSkin skin;
    const auto label = [&skin] (const juce::String& text, bool secondary)
    {
        return render (80, 20, [&] (juce::Graphics& g) { skin.drawLabel (g, text, { 2, 5, 76, 8 }, juce::Justification::left, secondary, false); });
    };
    // Glyph edges are antialiased to lower alphas, so the highest alpha found is that of the ink
    // itself.
    int maxAlpha = 0;
    const auto off = label ("OFF", false);
    for (int y = 0; y < off.getHeight(); ++y)
        for (int x = 0; x < off.getWidth(); ++x)
            maxAlpha = juce::jmax (maxAlpha, (int) off.getPixelAt (x, y).getAlpha());
    EXPECT_NEAR (maxAlpha, 0x99, 2) << "\"off\" is drawn at alpha 0x99";

    ui::StarterLookAndFeel lookAndFeel;
    juce::Slider slider;
    // Counts the solid pink pixels of the knob at a position. The checks below expect none at 0
    // and more as the position rises, without fixing exact counts.
    const auto pinkPixels = [&] (float position)
    {
        const auto image = render (28, 28, [&] (juce::Graphics& g) { lookAndFeel.drawRotarySlider (g, 0, 0, 28, 28, position, 0.0f, 1.0f, slider); });
        int n = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                n += image.getPixelAt (x, y).getAlpha() > 200 && near (image.getPixelAt (x, y), ui::starterPink, 12) ? 1 : 0;
        return n;
    };
    EXPECT_EQ (pinkPixels (0.0f), 0);
    EXPECT_GT (pinkPixels (1.0f), pinkPixels (0.5f));
    EXPECT_GT (pinkPixels (0.5f), 0);
}
