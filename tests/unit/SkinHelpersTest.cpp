/*
 * Pins the text, font and drawing helpers that skins build on to expected results. Captions, unit
 * labels and face lookups run through tables of input and output, while the drawing tests paint at
 * scale 1 into a cleared image and read pixels back, or compare a returned position. Where a
 * result depends on text width, the test first measures the same font and derives its box from
 * that. The tests share no fixture and can run in any order.
 */
#include "ui/skins/SkinFonts.h"
#include "ui/skins/SkinHelpers.h"

#include <gtest/gtest.h>

namespace
{
ui::PackCardLook card (bool installed, int sounds)
{
    ui::PackCardLook look;
    look.id = "vol1";
    look.title = "Vol. 1";
    look.installed = installed;
    look.soundCount = sounds;
    return look;
}

// Rows of the image (scale 1) that hold any ink.
std::vector<int> inkedRows (const juce::Image& image)
{
    std::vector<int> rows;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                rows.push_back (y);
                // One inked pixel settles the row, so a row is listed once, from the top down.
                break;
            }
    return rows;
}
}

TEST (SkinHelpers, PackCardCaptions)
{
    // Not being installed outweighs the count: such a pack gets the same caption even with 250
    // sounds. For an installed pack a count of 0 or below means not found, and the plural stays at
    // 1.
    const struct { bool installed; int sounds; const char* caption; } cases[] {
        { false, 0, "GET THIS PACK" },
        { false, 250, "GET THIS PACK" },
        { true, 0, "NOT FOUND: CLICK" },
        { true, -3, "NOT FOUND: CLICK" },
        { true, 1, "1 SOUNDS" },
        { true, 1000, "1000 SOUNDS" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::packCardCaption (card (c.installed, c.sounds)), c.caption) << c.installed << " " << c.sounds;
}

TEST (SkinHelpers, UnitLabelText)
{
    // DB in either spelling becomes dB, while words around it go to lower case and double spaces
    // are kept. The note range keeps its capitals, although -INF, which also holds a hyphen, does
    // not.
    const struct { const char* text; const char* expected; } cases[] {
        { "SOFT CLIP DB", "soft clip dB" },
        { "", "" },
        { "LEVEL", "level" },
        { "-12.0 DB", "-12.0 dB" },
        { "-INF DB", "-inf dB" },
        { "C1-D#2", "C1-D#2" },
        { "100 %", "100 %" },
        { "A  DB", "a  dB" },
        { "dB Db", "dB dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ui::unitLabelText (c.text), c.expected) << c.text;
}

TEST (SkinHelpers, DropdownButtonIsMarkedByItsProperty)
{
    juce::TextButton plain, dropdown, off;
    dropdown.getProperties().set ("dropdown", true);
    off.getProperties().set ("dropdown", false);
    EXPECT_FALSE (ui::isDropdownButton (plain));
    EXPECT_TRUE (ui::isDropdownButton (dropdown));
    EXPECT_FALSE (ui::isDropdownButton (off));
}

TEST (SkinHelpers, WaveformOfSilenceIsAThinBandAndTooFewPeaksAFlatLine)
{
    {
        juce::Image image (juce::Image::ARGB, 120, 41, true);
        juce::Graphics g (image);
        ui::drawWaveform (g, std::vector<float> (200, 0.0f), { 10.0f, 0.0f, 100.0f, 40.0f }, -1.0f,
                          juce::Colours::white, juce::Colours::grey);
        // Half height 20: peaks floored at 0.02 give 0.4 units each side of the centre line (y 20).
        EXPECT_EQ (inkedRows (image), (std::vector<int> { 19, 20 }));
    }
    for (const auto& peaks : { std::vector<float> {}, std::vector<float> { 1.0f } })
    {
        juce::Image image (juce::Image::ARGB, 120, 41, true);
        juce::Graphics g (image);
        ui::drawWaveform (g, peaks, { 10.0f, 3.0f, 100.0f, 30.0f }, 0.5f, juce::Colours::white, juce::Colours::red);
        // The line sits at the centre, 3 + 30 / 2 = 18, and is one row high, which also rules out
        // a playhead. Position 0.5 would fall at x 60, yet x 50 to its left has the second colour,
        // so a flat line is not split. Ink ends before x 110.
        EXPECT_EQ (inkedRows (image), (std::vector<int> { 18 }));
        EXPECT_EQ (image.getPixelAt (50, 18), juce::Colours::red);
        EXPECT_EQ (image.getPixelAt (9, 18).getAlpha(), 0);
        EXPECT_EQ (image.getPixelAt (110, 18).getAlpha(), 0);
    }
}

TEST (SkinHelpers, WaveformSplitsAtThePlayPosition)
{
    const std::vector<float> peaks (50, 1.0f);
    // Position is a fraction of the width, so 0.5 puts the split at x 50. Values outside 0 to 1,
    // here -1 and 2, leave both sides in the first colour.
    const struct { float position; juce::Colour left, right; bool playhead; } cases[] {
        { -1.0f, juce::Colours::white, juce::Colours::white, false },
        { 0.5f, juce::Colours::white, juce::Colours::red, true },
        { 2.0f, juce::Colours::white, juce::Colours::white, false },
    };
    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::ARGB, 100, 40, true);
        juce::Graphics g (image);
        ui::drawWaveform (g, peaks, { 0.0f, 0.0f, 100.0f, 40.0f }, c.position, juce::Colours::white, juce::Colours::red);
        EXPECT_EQ (image.getPixelAt (20, 10), c.left) << c.position;
        EXPECT_EQ (image.getPixelAt (80, 10), c.right) << c.position;
        if (c.playhead)
            EXPECT_EQ (image.getPixelAt (50, 10), juce::Colours::white);
    }
}

TEST (SkinHelpers, FittedTextTakesTheLargestHeightThatFits)
{
    const juce::String name ("Dusty Kick 04");
    const auto at12 = ui::makeFont ("Avenir Next", 12.0f, "Bold").getStringWidthFloat (name);
    const auto at13 = ui::makeFont ("Avenir Next", 13.0f, "Bold").getStringWidthFloat (name);
    ASSERT_LT (at12, at13);

    juce::Image image (juce::Image::ARGB, 200, 60, true);
    juce::Graphics g (image);
    // Halfway between the two widths, so the name fits at 12 and not at 13. The result is a y
    // position from the top of the image, with the box's own y of 10 included.
    const auto width = (at12 + at13) / 2.0f;
    EXPECT_FLOAT_EQ (ui::drawFittedText (g, name, { 5.0f, 10.0f, width, 40.0f }, "Avenir Next", "Bold", 15.0f, 9.0f,
                                         juce::Colours::white),
                     10.0f + 14.0f);

    // Too long for one line even at the smallest height: two lines at minHeight, 2.4 x its height.
    EXPECT_FLOAT_EQ (ui::drawFittedText (g, "A very long sound name indeed", { 5.0f, 10.0f, 40.0f, 40.0f }, "Avenir Next",
                                         "Bold", 15.0f, 9.0f, juce::Colours::white),
                     10.0f + 9.0f * 2.4f);
    // With the maximum 8 below the minimum 9, even a short name in a wide box gives the two-line
    // result: 10 + 21.6 = 31.6.
    EXPECT_FLOAT_EQ (ui::drawFittedText (g, "Kick", { 5.0f, 10.0f, 150.0f, 40.0f }, "Avenir Next", "Bold", 8.0f, 9.0f,
                                         juce::Colours::white),
                     10.0f + 9.0f * 2.4f);
}

TEST (SkinHelpers, GrainTileRepeatsEvery64UnitsAndMovesWithItsOffset)
{
    auto render = [] (juce::Point<float> offset) {
        juce::Image image (juce::Image::ARGB, 200, 140, true);
        juce::Graphics g (image);
        juce::Path area;
        area.addRectangle (0.0f, 0.0f, 200.0f, 140.0f);
        ui::drawGrainTexture (g, area, juce::Colour (0xff3e481e), 1.0f, offset);
        return image;
    };

    const auto plain = render ({});
    const auto shifted = render ({ 5.0f, 3.0f });

    int inked = 0, wraps = 0, moves = 0;
    // The ranges keep the compared pixels inside the 200 x 140 image: x reaches 119 + 64 = 183 and
    // y reaches 59 + 64 = 123.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 120; ++x)
        {
            const auto p = plain.getPixelAt (x, y);
            inked += p.getAlpha() > 0 ? 1 : 0;
            wraps += p == plain.getPixelAt (x + 64, y + 64) ? 1 : 0;
            moves += p == shifted.getPixelAt (x + 5, y + 3) ? 1 : 0;
        }
    // Blank images would pass the two comparisons below, so a fair amount of ink is required as
    // well; those then ask for an exact match in all 7200 pixels.
    EXPECT_GT (inked, 1000);
    EXPECT_EQ (wraps, 120 * 60);
    EXPECT_EQ (moves, 120 * 60);
}

TEST (SkinFonts, EveryNamedFamilyIsEmbeddedWithCapitalsOfTheDesignedHeight)
{
    for (const auto& face : ui::embeddedFaces())
    {
        SCOPED_TRACE ((face.family + " " + face.style).toStdString());
        const auto font = ui::makeFont (face.family, 20.0f, face.style);
        auto* typeface = font.getTypefacePtr().get();
        ASSERT_NE (typeface, nullptr);

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, "H", 0.0f, 0.0f);
        juce::Path outline;
        glyphs.createPath (outline);
        // An H has a flat top and bottom, so its outline is as tall as the capitals. capHeight is
        // a fraction of the font height: 0.7 at 20 units would mean 14, give or take 0.3.
        EXPECT_NEAR (outline.getBounds().getHeight(), face.capHeight * 20.0f, 0.3f);
        EXPECT_GT (font.getStringWidthFloat ("KICK"), 10.0f);
    }
}

TEST (SkinFonts, StylesMapToTheNearestEmbeddedFace)
{
    // Styles without a face of their own take a near weight, so Regular can end in a medium or
    // bold face, and an empty style still finds one. Condensed ExtraBold leads to a different
    // resource than plain Bold of the same family.
    const struct { const char* family; const char* style; const char* resource; } cases[] {
        { "Avenir Next Condensed", "Demi Bold", "OpenSansCondBold_ttf" },
        { "Avenir Next", "Demi Bold", "ManropeSemiBold_ttf" },
        { "Avenir Next", "Heavy", "ManropeExtraBold_ttf" },
        { "Avenir Next", "Regular", "ManropeMedium_ttf" },
        { "Avenir Next", "ExtraBold", "ManropeExtraBold_ttf" },
        { "Arial Rounded MT Bold", "Regular", "QuicksandBold_ttf" },
        { "Arial Rounded MT Bold", "", "QuicksandBold_ttf" },
        { "Futura", "Condensed ExtraBold", "BebasNeueBold_otf" },
        { "Futura", "Medium", "LeagueSpartanMedium_otf" },
        { "Futura", "Bold", "LeagueSpartanBold_otf" },
        { "Menlo", "Bold", "DejaVuSansMonoBold_ttf" },
        { "Menlo", "Regular", "DejaVuSansMonoBold_ttf" },
    };
    for (const auto& c : cases)
    {
        auto* face = ui::findEmbeddedFace (c.family, c.style);
        ASSERT_NE (face, nullptr) << c.family << " " << c.style;
        EXPECT_EQ (face->resource, c.resource) << c.family << " " << c.style;
    }

    // An unknown or empty family gives null, not a default face, so a caller must check the result
    // before using it.
    EXPECT_EQ (ui::findEmbeddedFace ("Comic Sans", "Bold"), nullptr);
    EXPECT_EQ (ui::findEmbeddedFace ("", "Regular"), nullptr);
    // Not ours: JUCE's own matching, and still a usable font.
    EXPECT_GT (ui::makeFont ("", 12.0f, "Regular").getStringWidthFloat ("KICK"), 0.0f);
    EXPECT_GT (ui::makeFont ("No Such Family", 12.0f, "Bold").getStringWidthFloat ("KICK"), 0.0f);
}
